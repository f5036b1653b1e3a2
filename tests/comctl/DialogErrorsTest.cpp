// A dialog that cannot be made says why on standard error, for each way it can fail, and makes nothing.
#include <gtest/gtest.h>

#include <string>

#include "tests/comctl/DialogFixture.h"

namespace dialog_test {
namespace {

using DialogErrorsTest = DialogTest;

struct FailedDialog {
    const char* what;
    DialogShape shape;
    // Looked for with `find`, so other text may stand around it.
    const char* said;  // a part of what standard error must hold
};

// A dialog with a single control, so a failure can only concern that control. The title is what
// the messages quote to identify the dialog.
DialogShape withItem(NameOrNumber windowClass, DWORD id) {
    DialogShape shape;
    shape.title = u"Files";
    shape.items.push_back({windowClass, std::u16string(u""), WS_CHILD | WS_VISIBLE, 5, 5, 50, 20, id});
    return shape;
}

// Has no controls, which leaves the dialog's own class as the only thing that can fail.
DialogShape ofClass(std::u16string windowClass) {
    DialogShape shape;
    shape.title = u"Files";
    shape.windowClass = windowClass;
    return shape;
}

TEST_F(DialogErrorsTest, ADialogThatCannotBeMadeSaysWhyAndMakesNoWindow) {
    const FailedDialog cases[] = {
        {"a control of an unknown class", withItem(std::u16string(u"NoSuchList"), 1001),
         "The dialog \"Files\" cannot be made: its control 1001 names the window class \"NoSuchList\", which is not "
         "registered"},
        {"a dialog of an unknown class", ofClass(u"NoSuchDialog"),
         "The dialog \"Files\" cannot be made: names the window class \"NoSuchDialog\", which is not registered"},
    };
    for (const FailedDialog& c : cases) {
        SCOPED_TRACE(c.what);
        const TemplateBuffer buffer(extendedTemplate(c.shape));
        // One capture spans both attempts, so the text must hold the message twice.
        testing::internal::CaptureStderr();
        const HWND modeless = CreateDialogIndirectParamW(nullptr, buffer.get(), nullptr, dialogProc, 0);
        const INT_PTR modal = DialogBoxIndirectParamW(nullptr, buffer.get(), nullptr, dialogProc, 0);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(modeless, nullptr);
        // The modal call reports failure as -1 and the modeless one as a null handle.
        EXPECT_EQ(modal, -1);
        // Once for each attempt.
        const std::size_t first = said.find(c.said);
        // Must stop here on failure: `npos + 1` wraps to 0, and the next search would start from
        // the beginning again.
        ASSERT_NE(first, std::string::npos) << said;
        EXPECT_NE(said.find(c.said, first + 1), std::string::npos) << said;
        // Neither attempt may leave a half-made dialog behind as the active window.
        EXPECT_EQ(GetActiveWindow(), nullptr);
    }
}

TEST_F(DialogErrorsTest, AMissingTemplateIsNamedByNumberOrName) {
    // A template is named by a number packed into the pointer or by a real string. The message
    // shows the number bare and the string in quotes, so the number must not be read as text.
    const struct {
        LPCWSTR name;
        const char* said;
    } cases[] = {
        {MAKEINTRESOURCEW(4321), "The program's resources hold no dialog template 4321"},
        {u"FILES", "The program's resources hold no dialog template \"FILES\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        testing::internal::CaptureStderr();
        EXPECT_EQ(DialogBoxParamW(nullptr, c.name, nullptr, dialogProc, 0), -1);
        EXPECT_EQ(CreateDialogParamW(nullptr, c.name, nullptr, dialogProc, 0), nullptr);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
    }
}

TEST_F(DialogErrorsTest, AnUnreadableTemplateSaysSo) {
    ResFile file;
    // Type 5 is the dialog resource type. Six bytes are fewer than any dialog header takes, so the
    // template is found but cannot be parsed, which is a different failure from a missing one.
    file.add(5, 77, Bytes(6, std::byte{0xFF}));
    const LoadedResources loaded(file);
    testing::internal::CaptureStderr();
    EXPECT_EQ(DialogBoxParamW(nullptr, MAKEINTRESOURCEW(77), nullptr, dialogProc, 0), -1);
    const std::string said = testing::internal::GetCapturedStderr();
    // Stops at the colon: the reason that follows is left open.
    EXPECT_NE(said.find("The dialog template 77 cannot be read: "), std::string::npos) << said;
}

// The counterpart of the failing cases: the same shape with a registered control class must
// succeed without a word.
TEST_F(DialogErrorsTest, ADialogThatCanBeMadeSaysNothing) {
    const TemplateBuffer buffer(extendedTemplate(withItem(std::u16string(WC_LISTVIEWW), 1001)));
    testing::internal::CaptureStderr();
    const HWND dialog = CreateDialogIndirectParamW(nullptr, buffer.get(), nullptr, dialogProc, 0);
    // The capture is ended before the assertion below, which could otherwise leave the test with
    // standard error still captured.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(GetDlgItem(dialog, 1001), nullptr);
    // A modeless dialog lasts until it is destroyed, so the test does that itself.
    DestroyWindow(dialog);
}

}  // namespace
}  // namespace dialog_test
