// Dialogs from templates: the base units of the dialog font, where the controls land and what they
// are, the dialog's own size and place, its font, and templates that must be refused.
#include <array>
#include <string>

#include "platform/user/DialogUnits.h"
#include "platform/user/FontResolution.h"
#include "platform/user/Resources.h"
#include "platform/user/WindowManager.h"
#include "tests/comctl/DialogFixture.h"

namespace dialog_test {
namespace {

using platform::user::DialogBaseUnits;

// "MS Shell Dlg" 8 pt is DejaVu Sans here: its 52 letters measure 343 px at 96 dpi, so the average
// width is (343 / 26 + 1) / 2 = 7, and its line is 13 px high.
constexpr DialogBaseUnits kShellDlg8{7, 13};

// The buffer starts zeroed, so a call that fails without writing gives an empty string. A class
// name longer than 63 characters would be cut to leave room for the terminator.
std::u16string classOf(HWND hwnd) {
    std::array<WCHAR, 64> name{};
    GetClassNameW(hwnd, name.data(), static_cast<int>(name.size()));
    return name.data();
}

// Works like classOf with a larger buffer: text past 127 characters is cut, so longer captions
// cannot be compared with it.
std::u16string textOf(HWND hwnd) {
    std::array<WCHAR, 128> text{};
    GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()));
    return text.data();
}

// A RECT is laid out as two POINTs, which is why it can be passed to MapWindowPoints with a count
// of 2. The null source window means screen coordinates, and the result is relative to the
// parent's client area, the same origin that template coordinates use.
RECT rectInParent(HWND hwnd) {
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// An About box's kind of template: an icon, a label, and the OK button.
DialogShape aboutBox() {
    DialogShape shape;
    shape.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_FIXEDSYS;
    shape.cx = 170;
    shape.cy = 62;
    shape.title = u"About";
    // Other tests reach into these items by index: 0 is the label, 1 the list and 2 the OK button.
    // Reordering them changes what the layout and malformed template tests check. The label names
    // no id, and the layout test expects it to report -1.
    shape.items = {
        {kStaticAtom, u"Version 1.0", WS_CHILD | WS_VISIBLE | WS_GROUP | SS_NOPREFIX, 42, 14, 114, 8},
        {u"SysListView32", u"", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT, 7, 26, 30, 20, 1000},
        {kButtonAtom, u"OK", WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON, 113, 41, 50, 14, IDOK},
    };
    return shape;
}

TEST_F(DialogTest, ShellDialogFontHasPinnedBaseUnits) {
    // The other tests compute their expected pixels from kShellDlg8, so a change in the font or
    // its measurement shows up here first.
    EXPECT_EQ(platform::user::baseUnitsOf(platform::gfx::Font{"MS Shell Dlg", 8.0, false}), kShellDlg8);
    EXPECT_EQ(GetDialogBaseUnits(), MAKELONG(7, 13)) << "dialogs without a font of their own use the same face";
    // The expected positions below are computed with MulDiv, so its rounding is pinned as well: 21
    // / 4 goes to the nearest integer, and a tie such as -21 / 2 moves away from zero.
    EXPECT_EQ(MulDiv(7, 3, 4), 5) << "5.25 rounds down";
    EXPECT_EQ(MulDiv(-7, 3, 2), -11) << "-10.5 rounds away from zero";
    // A zero divisor is reported as -1 instead of faulting. That value is also a possible
    // quotient, so a caller cannot tell the two apart.
    EXPECT_EQ(MulDiv(1, 1, 0), -1);
}

TEST_F(DialogTest, ControlsLandWhereTheirDialogUnitsSay) {
    const DialogShape shape = aboutBox();
    const HWND dialog = createModeless(shape);
    ASSERT_NE(dialog, nullptr);
    struct Expected {
        int id;
        std::u16string className;
        std::u16string text;
        DWORD style;
    };
    // Listed in template order, because the loop compares entry i with item i and with the i-th
    // child window. The styles are taken from the shape itself, so a style bit added or lost while
    // creating the control fails the test.
    const Expected expected[] = {
        {-1, u"Static", u"Version 1.0", shape.items[0].style},
        {1000, u"SysListView32", u"", shape.items[1].style},
        {IDOK, u"Button", u"OK", shape.items[2].style},
    };
    HWND control = GetWindow(dialog, GW_CHILD);
    // The sibling step runs together with the index, so after the last item control should have
    // run off the end. A surplus child window would leave it non-null for the check after the
    // loop.
    for (std::size_t i = 0; i < shape.items.size(); ++i, control = GetWindow(control, GW_HWNDNEXT)) {
        SCOPED_TRACE(i);
        ASSERT_NE(control, nullptr);
        const ItemShape& item = shape.items[i];
        EXPECT_EQ(GetDlgCtrlID(control), expected[i].id);
        EXPECT_EQ(classOf(control), expected[i].className);
        EXPECT_EQ(textOf(control), expected[i].text);
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE)), expected[i].style);
        const RECT at = rectInParent(control);
        EXPECT_EQ(at.left, MulDiv(item.x, kShellDlg8.x, 4));
        EXPECT_EQ(at.top, MulDiv(item.y, kShellDlg8.y, 8));
        // Position and size are converted separately and then added; converting the right edge in
        // one go can differ by a pixel. For the OK button 113 gives 198 and 50 gives 88, so the
        // edge is 286, while 163 units converted at once would give 285.
        EXPECT_EQ(at.right, MulDiv(item.x, kShellDlg8.x, 4) + MulDiv(item.cx, kShellDlg8.x, 4));
        EXPECT_EQ(at.bottom, MulDiv(item.y, kShellDlg8.y, 8) + MulDiv(item.cy, kShellDlg8.y, 8));
    }
    EXPECT_EQ(control, nullptr) << "one window per item";
    EXPECT_EQ(classOf(dialog), u"#32770");
    WNDCLASSEXW dialogClass{};
    // The structure size has to be filled in before the call, since the Ex form uses it to
    // identify the structure's version.
    dialogClass.cbSize = sizeof dialogClass;
    ASSERT_TRUE(GetClassInfoExW(nullptr, WC_DIALOG, &dialogClass));
    // Applications may register classes of their own on top of the dialog class, so its procedure
    // and its count of extra window bytes are part of what they can rely on.
    EXPECT_EQ(dialogClass.lpfnWndProc, &DefDlgProcW);
    EXPECT_EQ(dialogClass.cbWndExtra, DLGWINDOWEXTRA);
    // The OK button of a 113,41 50x14 item: 197.75 and 66.6 round to 198,67; 87.5 by 22.75 to 88x23.
    const RECT ok = rectInParent(GetDlgItem(dialog, IDOK));
    EXPECT_EQ(ok.left, 198);
    EXPECT_EQ(ok.top, 67);
    EXPECT_EQ(ok.right, 286);
    EXPECT_EQ(ok.bottom, 90);
    DestroyWindow(dialog);
}

TEST_F(DialogTest, ClientAreaIsTheTemplateSizeAndTheFrameComesFromTheStyle) {
    struct Case {
        const char* name;
        DWORD style;
        DWORD exStyleAdded;  // by the dialog manager
    };
    // DS_MODALFRAME is a dialog style, and the dialog manager turns it into the extended style
    // WS_EX_DLGMODALFRAME. The other two cases must not gain that bit.
    const Case cases[] = {
        {"captioned, modal frame", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
         WS_EX_DLGMODALFRAME},
        {"resizable", WS_POPUP | WS_CAPTION | WS_THICKFRAME | DS_SETFONT, 0},
        {"bordered popup", WS_POPUP | WS_BORDER | DS_SETFONT, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogShape shape;
        shape.style = c.style;
        shape.cx = 320;
        shape.cy = 200;
        const HWND dialog = createModeless(shape);
        ASSERT_NE(dialog, nullptr);
        RECT client{};
        GetClientRect(dialog, &client);
        // With base units of 7 by 13, 320 * 7 / 4 is 560 and 200 * 13 / 8 is 325. The template's
        // size therefore describes the client area, and the frame is added around it.
        EXPECT_EQ(client.right, 560);
        EXPECT_EQ(client.bottom, 325);
        RECT expected = client;
        // The extended style is read back from the window and not taken from the case, because the
        // bit added for DS_MODALFRAME can widen the frame. Leaving it out would compare against a
        // different frame.
        AdjustWindowRectEx(&expected, c.style, FALSE, static_cast<DWORD>(GetWindowLongW(dialog, GWL_EXSTYLE)));
        RECT outer{};
        GetWindowRect(dialog, &outer);
        EXPECT_EQ(outer.right - outer.left, expected.right - expected.left);
        EXPECT_EQ(outer.bottom - outer.top, expected.bottom - expected.top);
        // Masked to the one bit under test, so other extended styles the window may carry do not
        // affect the result.
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(dialog, GWL_EXSTYLE)) & WS_EX_DLGMODALFRAME, c.exStyleAdded);
        DestroyWindow(dialog);
    }
}

TEST_F(DialogTest, AdjustWindowRectAddsTheFrameTheWindowManagerGives) {
    struct Case {
        const char* name;
        DWORD style;
    };
    const Case cases[] = {
        {"child with a border", WS_CHILD | WS_BORDER},
        {"child with scroll bars, which count as client", WS_CHILD | WS_BORDER | WS_VSCROLL | WS_HSCROLL},
        {"plain popup", WS_POPUP},
        {"captioned popup", WS_POPUP | WS_CAPTION | WS_THICKFRAME},
    };
    WNDCLASSW probeClass{};
    probeClass.lpfnWndProc = &DefWindowProcW;
    probeClass.lpszClassName = u"PellitonAdjustProbe";
    RegisterClassW(&probeClass);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A client area of 100 by 50, kept off the origin so that the left and top edges have room
        // to move outwards. The call replaces it with the outer rectangle, and a window of that
        // size must have the 100 by 50 client area again.
        RECT rect{10, 20, 110, 70};
        ASSERT_TRUE(AdjustWindowRectEx(&rect, c.style, FALSE, 0));
        // A WS_CHILD window cannot be created without a parent, so the child cases get a temporary
        // one. The popup cases pass null.
        const HWND parent = (c.style & WS_CHILD)
                                ? CreateWindowExW(0, u"PellitonAdjustProbe", u"", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300,
                                                  nullptr, nullptr, nullptr, nullptr)
                                : nullptr;
        // AdjustWindowRectEx leaves no room for scroll bars, whatever the style says. Creating the
        // probe with them would take their width and height out of the client area, so the two
        // bits are masked off and just the border is compared.
        const HWND probe =
            CreateWindowExW(0, u"PellitonAdjustProbe", u"", c.style & ~(WS_HSCROLL | WS_VSCROLL), rect.left, rect.top,
                            rect.right - rect.left, rect.bottom - rect.top, parent, nullptr, nullptr, nullptr);
        RECT client{};
        GetClientRect(probe, &client);
        EXPECT_EQ(client.right, 100);
        EXPECT_EQ(client.bottom, 50);
        DestroyWindow(probe);
        // The parent goes after the probe, because destroying it first would destroy the child
        // with it and leave a stale handle to destroy.
        if (parent) DestroyWindow(parent);
    }
    EXPECT_FALSE(AdjustWindowRectEx(nullptr, WS_POPUP, FALSE, 0));
}

TEST_F(DialogTest, TopLevelDialogAtTheOriginSitsInTheScreensTopLeftCorner) {
    DialogShape shape = aboutBox();
    const HWND dialog = createModeless(shape);
    RECT outer{};
    GetWindowRect(dialog, &outer);
    // The outer rectangle is measured, so the caption and the frame have to be on the screen as
    // well, not just the client area.
    EXPECT_EQ(outer.left, 0);
    EXPECT_EQ(outer.top, 0);
    DestroyWindow(dialog);
}

TEST_F(DialogTest, PlacementFollowsTheOwnerAndStaysOnTheScreen) {
    const ModalOwner owner(100, 50, 600, 400);
    // Says which point of the dialog a case pins: the client area's origin, the frame's top left
    // corner, or the frame's bottom right corner.
    enum class Check { ClientAt, OuterAt, OuterEndsAt };
    struct Case {
        const char* name;
        short x, y;
        DWORD extraStyle;
        bool owned;
        Check check;
        // For a W x H outer rectangle on the 1024x768 screen.
        POINT (*expected)(int w, int h);
    };
    const Case cases[] = {
        {"the client area relative to the owner's (10,8 units are 18,13 px)", 10, 8, 0, true, Check::ClientAt,
         [](int, int) {
             // 10 * 7 / 4 is 17.5, which rounds to 18, and 8 * 13 / 8 is 13. Both are added to the
             // owner's corner at 100,50.
             return POINT{100 + 18, 50 + 13};
         }},
        {"centred on the owner", 0, 0, DS_CENTER, true, Check::OuterAt,
         [](int w, int h) {
             // Half of the space left over goes on either side. A dialog 300 px wide would start
             // at 100 + (600 - 300) / 2 = 250; an odd remainder is dropped by the integer
             // division.
             return POINT{100 + (600 - w) / 2, 50 + (400 - h) / 2};
         }},
        {"centred on the screen", 0, 0, DS_CENTER, false, Check::OuterAt,
         [](int w, int h) {
             // Without an owner, DS_CENTER falls back to the middle of the screen, so the owner's
             // offset is absent here.
             return POINT{(1024 - w) / 2, (768 - h) / 2};
         }},
        {"pushed back onto the screen", 500, 500, 0, false, Check::OuterEndsAt,
         [](int, int) {
             // 500 units across are 875 px, and the 170 units of client width are 298 px, so the
             // dialog would end at 1173, beyond 1024. Downwards 500 units are 813 px, already
             // below the screen. Both edges are pulled back to the screen's limits.
             return POINT{1024, 768};
         }},
        {"never above or left of it", -40, -40, 0, false, Check::OuterAt,
         [](int, int) {
             // -40 units would be -70 px across and -65 px down, so both coordinates have to be
             // raised to zero.
             return POINT{0, 0};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogShape shape = aboutBox();
        shape.style = (shape.style & ~DS_MODALFRAME) | c.extraStyle;
        shape.x = c.x;
        shape.y = c.y;
        const HWND dialog = createModeless(shape, c.owned ? owner.hwnd() : nullptr);
        ASSERT_NE(dialog, nullptr);
        RECT outer{};
        GetWindowRect(dialog, &outer);
        POINT client{0, 0};
        ClientToScreen(dialog, &client);
        // The expected point is computed from the size the dialog really got, so the cases need no
        // knowledge of border or caption thickness.
        const POINT expected = c.expected(outer.right - outer.left, outer.bottom - outer.top);
        const POINT actual = c.check == Check::ClientAt  ? client
                             : c.check == Check::OuterAt ? POINT{outer.left, outer.top}
                                                         : POINT{outer.right, outer.bottom};
        EXPECT_EQ(actual.x, expected.x);
        EXPECT_EQ(actual.y, expected.y);
        EXPECT_EQ(GetWindow(dialog, GW_OWNER), c.owned ? owner.hwnd() : nullptr);
        DestroyWindow(dialog);
    }
}

TEST_F(DialogTest, EveryControlGetsTheTemplatesFont) {
    DialogShape shape = aboutBox();
    shape.weight = FW_BOLD;
    shape.italic = 1;
    std::vector<std::pair<HWND, WPARAM>> fontsSent;
    // Installed before the dialog is created, because both messages arrive while the creating call
    // is still running.
    handler() = [&](HWND hwnd, UINT message, WPARAM wParam, LPARAM) -> std::optional<INT_PTR> {
        if (message == WM_SETFONT) fontsSent.emplace_back(hwnd, wParam);
        // The null entry marks when WM_INITDIALOG came, so a single vector records the order of
        // the two messages. The font has to arrive first, since a procedure may measure text or
        // read the font during initialisation.
        if (message == WM_INITDIALOG) fontsSent.emplace_back(nullptr, 0);
        return std::nullopt;
    };
    const HWND dialog = createModeless(shape);
    ASSERT_NE(dialog, nullptr);
    const auto font = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    ASSERT_EQ(fontsSent.size(), 2u) << "WM_SETFONT, then WM_INITDIALOG";
    EXPECT_EQ(fontsSent[0], std::make_pair(dialog, reinterpret_cast<WPARAM>(font)));
    EXPECT_EQ(fontsSent[1].first, nullptr);
    // The controls share the dialog's handle and hold no copies, which makes the font's lifetime
    // at the end of this test matter to them too.
    for (HWND control = GetWindow(dialog, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT))
        EXPECT_EQ(SendMessageW(control, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(font));
    LOGFONTW description{};
    ASSERT_EQ(GetObjectW(font, sizeof description, &description), static_cast<int>(sizeof description));
    EXPECT_EQ(std::u16string(description.lfFaceName), u"MS Shell Dlg");
    // 8 * 96 / 72 is 10.67, rounded to 11. The minus sign asks for that character height instead
    // of a line height including internal leading.
    EXPECT_EQ(description.lfHeight, -11) << "8 points at 96 dpi";
    EXPECT_EQ(description.lfWeight, FW_BOLD);
    EXPECT_EQ(description.lfItalic, 1);
    DestroyWindow(dialog);
    // The dialog owns the font it made from the template. Code that keeps the handle beyond
    // DestroyWindow holds a dead object, which GetObjectW reports by returning 0.
    EXPECT_EQ(GetObjectW(font, sizeof description, &description), 0) << "the dialog's font goes with it";
}

// A template's point size of 51657 reached pango unclamped: freetype refused the face, and cairo
// leaked the scaled font it could not make.
TEST_F(DialogTest, TemplateFontOfTensOfThousandsOfPointsIsClampedToTheLargestFont) {
    DialogShape shape = aboutBox();
    // Still fits the template's 16-bit point size field, so the value reaches the dialog manager
    // unchanged. Unclamped it would ask for 51657 * 96 / 72 = 68876 px.
    shape.pointSize = 51657;
    const HWND dialog = createModeless(shape);
    ASSERT_NE(dialog, nullptr);
    LOGFONTW description{};
    const auto font = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
    ASSERT_EQ(GetObjectW(font, sizeof description, &description), static_cast<int>(sizeof description));
    EXPECT_EQ(description.lfHeight, -platform::user::kMaxFontEmPixels);
    // 750 points at 96 dpi are 1000 px, the size the clamp is expected to arrive at.
    const DialogBaseUnits largest = platform::user::baseUnitsOf(platform::gfx::Font{"MS Shell Dlg", 750.0, false});
    // 4 by 8 dialog units are exactly one base unit each way, so after mapping the bottom edge is
    // the font's vertical base unit with no rounding.
    RECT rect{0, 0, 4, 8};
    ASSERT_TRUE(MapDialogRect(dialog, &rect));
    EXPECT_EQ(rect.bottom, largest.y) << "the dialog's units come from the clamped font";
    DestroyWindow(dialog);
}

TEST_F(DialogTest, MapDialogRectUsesTheDialogsUnits) {
    DialogShape shape = aboutBox();
    shape.pointSize = 16;
    const HWND dialog = createModeless(shape);
    const DialogBaseUnits units = platform::user::baseUnitsOf(platform::gfx::Font{"MS Shell Dlg", 16.0, false});
    // Multiples of 4 across and 8 down map to whole base units, so the four results come out as
    // one or two units without rounding.
    RECT rect{4, 8, 8, 16};
    ASSERT_TRUE(MapDialogRect(dialog, &rect));
    EXPECT_EQ(rect.left, units.x);
    EXPECT_EQ(rect.top, units.y);
    EXPECT_EQ(rect.right, 2 * units.x);
    EXPECT_EQ(rect.bottom, 2 * units.y);
    // Guards the test itself: if a 16 point font measured like the 8 point one, the checks above
    // could not tell the dialog's own units from the default ones.
    EXPECT_GT(units.x, kShellDlg8.x);
    DestroyWindow(dialog);
    EXPECT_FALSE(MapDialogRect(dialog, &rect)) << "a stale handle";
}

TEST_F(DialogTest, MalformedTemplatesMakeNoDialog) {
    const Bytes good = extendedTemplate(aboutBox());
    Bytes badVersion = good;
    // An extended template begins with a little-endian version word of 1, followed by a signature.
    // Changing the low byte gives version 2 and leaves the signature intact, so the bytes are
    // still recognised as extended.
    badVersion[0] = std::byte{2};
    DialogShape unknownClass = aboutBox();
    // The bad class sits in the second item, after a valid one, so the refusal also has to hold
    // for a dialog that is partly described by good items.
    unknownClass.items[1].windowClass = std::u16string(u"NoSuchClass");
    DialogShape unknownAtom = aboutBox();
    // The predefined control classes have the atoms 0x0080 to 0x0085, so this one lies outside
    // them.
    unknownAtom.items[0].windowClass = WORD{0x0099};
    struct Case {
        const char* name;
        Bytes bytes;
    };
    const Case cases[] = {
        {"unknown version", badVersion},
        {"a control class nobody registered", extendedTemplate(unknownClass)},
        {"an atom that names no class", extendedTemplate(unknownAtom)},
    };
    // Counted before the loop, so that a window left over from any failed attempt shows up as a
    // difference in that case and the ones after it.
    const std::size_t windowsBefore = host().surfaces().size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TemplateBuffer buffer(c.bytes);
        // The two calls report failure differently: the modeless one returns null, the modal one
        // -1. The modal call also has to return at once, as there is no dialog that could end its
        // loop.
        EXPECT_EQ(CreateDialogIndirectParamW(nullptr, buffer.get(), nullptr, &DialogTest::dialogProc, 0), nullptr);
        EXPECT_EQ(DialogBoxIndirectParamW(nullptr, buffer.get(), nullptr, &DialogTest::dialogProc, 0), -1);
        EXPECT_EQ(host().surfaces().size(), windowsBefore) << "nothing left behind";
    }
    EXPECT_EQ(CreateDialogIndirectParamW(nullptr, nullptr, nullptr, nullptr, 0), nullptr);
    // A good template with an owner that is gone.
    const TemplateBuffer buffer(good);
    // Creating and destroying a real dialog gives a handle that was once valid, which is the case
    // of an owner that closed before its dialog opened.
    const HWND gone = createModeless(aboutBox());
    DestroyWindow(gone);
    EXPECT_EQ(CreateDialogIndirectParamW(nullptr, buffer.get(), gone, &DialogTest::dialogProc, 0), nullptr);
    EXPECT_EQ(DialogBoxIndirectParamW(nullptr, buffer.get(), gone, &DialogTest::dialogProc, 0), -1);
}

TEST_F(DialogTest, TruncatedResourceTemplatesAreRefusedWithinTheirBounds) {
    const Bytes good = extendedTemplate(aboutBox());
    ResFile file;
    // Each cut's length doubles as its resource id under type 5, RT_DIALOG. Three bytes end inside
    // the fixed header, 30 end shortly after its 26 bytes, and the longest cut ends near the close
    // of the last item.
    for (std::size_t cut : {std::size_t{3}, std::size_t{30}, good.size() - 5})
        file.add(5, static_cast<WORD>(cut), Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut)));
    file.add(5, 1, good);
    const LoadedResources resources(file);
    for (WORD cut : {WORD{3}, WORD{30}, static_cast<WORD>(good.size() - 5)}) {
        SCOPED_TRACE(cut);
        EXPECT_EQ(CreateDialogParamW(nullptr, MAKEINTRESOURCEW(cut), nullptr, &DialogTest::dialogProc, 0), nullptr);
        EXPECT_EQ(DialogBoxParamW(nullptr, MAKEINTRESOURCEW(cut), nullptr, &DialogTest::dialogProc, 0), -1);
        // The same bytes by address are bounded by the resource they lie in.
        const auto bytes = platform::user::Resources::instance().find(platform::user::ResourceId(WORD{5}),
                                                                      platform::user::ResourceId(cut));
        // Stops here if the lookup fails, because the next call takes its address from the result.
        ASSERT_TRUE(bytes);
        EXPECT_EQ(CreateDialogIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATE>(bytes->data()), nullptr,
                                             &DialogTest::dialogProc, 0),
                  nullptr);
    }
    EXPECT_EQ(DialogBoxParamW(nullptr, MAKEINTRESOURCEW(77), nullptr, &DialogTest::dialogProc, 0), -1)
        << "no such template";
    // Loading the uncut bytes from the same file shows that the refusals above come from the cuts
    // and not from the resource lookup.
    const HWND made = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(1), nullptr, &DialogTest::dialogProc, 0);
    EXPECT_NE(made, nullptr) << "the whole template from the resources";
    DestroyWindow(made);
}

TEST_F(DialogTest, AListInATwelvePointDialogIsLaidOutInThatFont) {
    struct Figures {
        int header = 0;
        int row = 0;
    };
    // Opens a dialog with the given font size, measures its list and destroys it again, so the two
    // sizes are measured independently. The figures are copied out as plain heights and stay valid
    // afterwards.
    auto open = [&](WORD pointSize) {
        DialogShape shape;
        shape.pointSize = pointSize;
        shape.cy = 120;
        shape.items = {ItemShape{std::u16string(WC_LISTVIEWW), std::u16string(),
                                 WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT, 4, 4, 150, 100, 1000}};
        const HWND dialog = createModeless(shape);
        // The lambda returns a value, so ASSERT_NE, which leaves by a plain return, would not
        // compile here.
        EXPECT_NE(dialog, nullptr);
        const HWND list = GetDlgItem(dialog, 1000);
        // A writable array, because pszText in both structures is a pointer to non-const
        // characters. The column and the item share it.
        WCHAR text[] = u"item";
        LVCOLUMNW column{};
        column.mask = LVCF_WIDTH | LVCF_TEXT;
        column.cx = 80;
        column.pszText = text;
        SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.pszText = text;
        SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        RECT header{};
        GetWindowRect(reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0)), &header);
        // LVM_GETITEMRECT reads the kind of rectangle wanted from the left field before
        // overwriting the structure. LVIR_BOUNDS asks for the whole row.
        RECT row{LVIR_BOUNDS, 0, 0, 0};
        SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
        EXPECT_EQ(SendMessageW(list, WM_GETFONT, 0, 0), SendMessageW(dialog, WM_GETFONT, 0, 0));
        DestroyWindow(dialog);
        return Figures{header.bottom - header.top, row.bottom - row.top};
    };
    const Figures eight = open(8);
    const Figures twelve = open(12);
    // The 8 point heights are pinned exactly, while the 12 point ones just have to be larger,
    // which is enough to show that the list measured the font it was sent.
    EXPECT_EQ(eight.header, 21);
    EXPECT_EQ(eight.row, 17);
    EXPECT_GT(twelve.header, eight.header);
    EXPECT_GT(twelve.row, eight.row);
}

}  // namespace
}  // namespace dialog_test
