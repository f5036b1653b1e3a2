// Fuzzes icon groups with their images. The input is a group directory (reserved, type, count, and 14
// bytes an entry) and then each entry's image, as long as the entry says, one after the other; each
// image becomes the RT_ICON of the id its entry names. The group is loaded at several sizes through the
// icon loader, LoadIconW and LoadImageW, and drawn: with DrawIcon, in a caption and as a minimised window.
// A malformed group or image gives no icon; one that loads has a sane size.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzResources.h"
#include "platform/user/IconLoader.h"

using platform::user::IconLoader;
using platform::user::ResourceId;
using platform::user::Resources;

namespace {

constexpr WORD kGroup = 1;
constexpr std::size_t kDirectoryHeader = 6;
constexpr std::size_t kDirectoryEntry = 14;

fuzz::HeadlessSession& session() {
    static fuzz::HeadlessSession headless;
    return headless;
}

// The directory as the group resource, and each entry's bytes as its image.
fuzz::ResBuilder resourcesFrom(std::span<const std::byte> input) {
    const std::size_t count = fuzz::u16At(input, 4);
    const std::size_t directory = std::min(input.size(), kDirectoryHeader + count * kDirectoryEntry);
    fuzz::ResBuilder file;
    file.add(fuzz::kGroupIconType, kGroup, Resources::kUsEnglish, input.first(directory));
    std::size_t next = directory;
    for (std::size_t i = 0; i < count && kDirectoryHeader + (i + 1) * kDirectoryEntry <= directory; ++i) {
        const std::size_t entry = kDirectoryHeader + i * kDirectoryEntry;
        const std::size_t length = std::min<std::size_t>(fuzz::u32At(input, entry + 8), input.size() - next);
        file.add(fuzz::kIconType, static_cast<WORD>(fuzz::u16At(input, entry + 12)), Resources::kUsEnglish,
                 input.subspan(next, length));
        next += length;
    }
    return file;
}

LRESULT CALLBACK windowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The icon drawn the ways the program draws its own.
void draw(HICON icon) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &windowProcedure;
    wc.lpszClassName = u"FuzzIconWindow";
    RegisterClassExW(&wc);
    const HWND window = CreateWindowExW(0, u"FuzzIconWindow", u"Icon", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200,
                                        120, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    PELLITON_FUZZ_CHECK(window != nullptr);
    SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    session().pump();
    if (HDC dc = GetDC(window)) {
        DrawIcon(dc, 4, 4, icon);
        ReleaseDC(window, dc);
    }
    ShowWindow(window, SW_MINIMIZE);
    session().pump();
    DestroyWindow(window);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto input = fuzz::asBytes(data, size);
    session().begin();
    PELLITON_FUZZ_CHECK(fuzz::loadProgramResources(resourcesFrom(input).bytes()));

    for (int wanted : {16, 32, 48, 256}) {
        if (const auto image = IconLoader::load(Resources::instance(), ResourceId(kGroup), wanted)) {
            const auto extent = image->size();
            PELLITON_FUZZ_CHECK(extent.width > 0 && extent.height > 0 && extent.width <= 1024 && extent.height <= 1024);
            image->pixel(extent.width - 1, extent.height - 1);
        }
    }
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    const HICON icon = LoadIconW(instance, MAKEINTRESOURCEW(kGroup));
    PELLITON_FUZZ_CHECK(icon == LoadIconW(instance, MAKEINTRESOURCEW(kGroup)));  // shared
    const HICON small =
        static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kGroup), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
    if (icon) draw(icon);
    if (small) {
        draw(small);
        DestroyIcon(small);
    }
    session().end();
    return 0;
}
