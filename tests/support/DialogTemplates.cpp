// Writing dialog templates, icon groups and .res files byte by byte, little-endian.
#include "tests/support/DialogTemplates.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "platform/user/Resources.h"

namespace dialog_test {

namespace {

// Writes binary resources into byte vectors for tests, makes them current, and supplies the window
// that steps a modal dialog along. The put helpers append little-endian fields, and everything
// larger is a fixed run of such calls, so the order of calls is the format. LoadedResources hands
// finished bytes to the shared resource instance and clears it when destroyed. ModalOwner takes
// one queued step for each WM_ENTERIDLE that reaches it.
void put16(Bytes& out, unsigned value) {
    out.push_back(std::byte(value & 0xFF));
    out.push_back(std::byte((value >> 8) & 0xFF));
}

// The low word goes first: 0x12345678 ends up as the bytes 78 56 34 12.
void put32(Bytes& out, unsigned value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

void putString(Bytes& out, std::u16string_view text) {
    for (char16_t unit : text) put16(out, unit);
    put16(out, 0);
}

// The word 0xFFFF tells a number from text, so 0x0080 is stored as FF FF 80 00. An empty string is
// a lone terminator.
void putName(Bytes& out, const NameOrNumber& name) {
    if (const WORD* number = std::get_if<WORD>(&name)) {
        put16(out, 0xFFFF);
        put16(out, *number);
    } else {
        putString(out, std::get<std::u16string>(name));
    }
}

// Padding counts from the start of the vector, so it is right only for data whose first byte will
// itself lie on a DWORD boundary.
void align(Bytes& out) {
    while (out.size() % 4) out.push_back(std::byte{0});
}

void putCoordinates(Bytes& out, short x, short y, short cx, short cy) {
    for (short v : {x, y, cx, cy}) put16(out, static_cast<unsigned short>(v));
}

}  // namespace

Bytes extendedTemplate(const DialogShape& shape) {
    Bytes out;
    put16(out, 1);
    put16(out, 0xFFFF);
    put32(out, 0);  // help id
    put32(out, shape.exStyle);
    put32(out, shape.style);
    put16(out, static_cast<unsigned>(shape.items.size()));
    putCoordinates(out, shape.x, shape.y, shape.cx, shape.cy);
    put16(out, 0);  // no menu
    if (shape.windowClass.empty()) put16(out, 0);  // the dialog class
    else putString(out, shape.windowClass);
    putString(out, shape.title);
    // A reader looks for the font fields only when this style bit is set; writing them without it
    // would shift every item.
    if (shape.style & DS_SETFONT) {
        put16(out, shape.pointSize);
        put16(out, shape.weight);
        out.push_back(std::byte(shape.italic));
        out.push_back(std::byte(shape.charset));
        putString(out, shape.typeface);
    }
    for (const ItemShape& item : shape.items) {
        // The padding precedes each item, so none trails the last one.
        align(out);
        put32(out, 0);  // help id
        put32(out, item.exStyle);
        put32(out, item.style);
        putCoordinates(out, item.x, item.y, item.cx, item.cy);
        put32(out, item.id);
        putName(out, item.windowClass);
        putName(out, item.text);
        put16(out, 0);  // no creation data
    }
    return out;
}

// Rounds up to whole DWORDs and adds a zeroed one: 13 bytes take 5 words, leaving 7 zero bytes
// after the template.
TemplateBuffer::TemplateBuffer(const Bytes& bytes) : m_words((bytes.size() + 3) / 4 + 1, 0) {
    std::memcpy(m_words.data(), bytes.data(), bytes.size());
}

ResFile::ResFile() {
    // The leading empty record.
    put32(m_bytes, 0);
    put32(m_bytes, 32);
    put16(m_bytes, 0xFFFF);
    put16(m_bytes, 0);
    put16(m_bytes, 0xFFFF);
    put16(m_bytes, 0);
    // These 16 bytes bring the header to the 32 it announces.
    for (int i = 0; i < 4; ++i) put32(m_bytes, 0);
}

ResFile& ResFile::add(WORD type, WORD name, const Bytes& data) {
    // The size leaves out the padding added at the end. The header is 32 bytes only because type
    // and name are both numbers, four bytes each.
    put32(m_bytes, static_cast<unsigned>(data.size()));
    put32(m_bytes, 32);
    put16(m_bytes, 0xFFFF);
    put16(m_bytes, type);
    put16(m_bytes, 0xFFFF);
    put16(m_bytes, name);
    put32(m_bytes, 0);  // data version
    put16(m_bytes, 0x1030);  // memory flags
    put16(m_bytes, 0x0409);  // language
    put32(m_bytes, 0);  // version
    put32(m_bytes, 0);  // characteristics
    m_bytes.insert(m_bytes.end(), data.begin(), data.end());
    // Keeps the next record's header on a DWORD boundary.
    align(m_bytes);
    return *this;
}

ResFile& ResFile::addSolidIcon(WORD name, WORD imageId, unsigned rgb) {
    constexpr int kSize = 32;
    Bytes image;
    put32(image, 40);
    put32(image, kSize);
    put32(image, kSize * 2);  // colour and mask
    put16(image, 1);
    put16(image, 32);
    for (int i = 0; i < 6; ++i) put32(image, 0);
    // The top byte is full alpha; 0x00A000 is stored as 00 A0 00 FF.
    for (int i = 0; i < kSize * kSize; ++i) put32(image, 0xFF000000u | rgb);
    for (int i = 0; i < kSize * kSize / 8; ++i) image.push_back(std::byte{0});  // opaque everywhere
    Bytes group;
    put16(group, 0);
    put16(group, 1);
    put16(group, 1);
    group.push_back(std::byte(kSize));
    group.push_back(std::byte(kSize));
    group.push_back(std::byte{0});
    group.push_back(std::byte{0});
    put16(group, 1);
    put16(group, 32);
    // Must equal the image record's length, here 40 + 4096 + 128 = 4264.
    put32(group, static_cast<unsigned>(image.size()));
    put16(group, imageId);
    add(3, imageId, image);
    return add(14, name, group);
}

// The copy is made before loading and outlives the clear() in the destructor. A failed load is
// recorded as a test failure, but construction completes.
LoadedResources::LoadedResources(const ResFile& file) : m_bytes(file.bytes()) {
    std::string error;
    if (!platform::user::Resources::instance().load(m_bytes, error)) ADD_FAILURE() << error;
}

LoadedResources::~LoadedResources() { platform::user::Resources::instance().clear(); }

ModalOwner::ModalOwner(int x, int y, int width, int height) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &ModalOwner::procedure;
    wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    wc.lpszClassName = u"PellitonModalOwner";
    RegisterClassW(&wc);
    m_hwnd = CreateWindowExW(0, wc.lpszClassName, u"Owner", WS_POPUP | WS_VISIBLE, x, y, width, height, nullptr,
                             nullptr, nullptr, nullptr);
    // Set only after creation, so messages sent during it find no object and take the default
    // path.
    SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

ModalOwner::~ModalOwner() {
    if (IsWindow(m_hwnd)) {
        // Detaches the object first, so the messages of destruction no longer touch its counters
        // or script.
        SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, 0);
        DestroyWindow(m_hwnd);
    }
}

void ModalOwner::script(std::vector<Step> steps) {
    m_steps = std::move(steps);
    m_next = 0;
}

LRESULT ModalOwner::procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<ModalOwner*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self) {
        if (message == WM_ENTERIDLE) {
            ++self->m_idles;
            if (self->m_next < self->m_steps.size()) {
                // Copied and counted off before it runs, since a step may replace the script or
                // bring on another idle message.
                const Step step = self->m_steps[self->m_next++];
                step();
            }
            return 0;
        }
        if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_NCLBUTTONDOWN) ++self->m_presses;
        if (message >= WM_KEYFIRST && message <= WM_KEYLAST) ++self->m_keys;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace dialog_test
