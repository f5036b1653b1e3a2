// Fuzzes string tables: the input is one block (strings 0 to 15) of the program's resources, read back
// through both forms of LoadStringW at several buffer sizes and through CString::LoadString. A string is
// either missing (0, an empty buffer) or read whole within its block; no buffer is written past its size.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzResources.h"
#include "platform/afx/String.h"

using platform::user::Resources;

namespace {

constexpr WORD kFirstBlock = 1;  // strings 0 to 15
constexpr WCHAR kGuard = 0xA5A5;

void checkBufferForm(UINT id, std::optional<std::u16string_view> expected, int capacity) {
    std::vector<WCHAR> buffer(static_cast<std::size_t>(capacity) + 8, kGuard);
    const int length = LoadStringW(GetModuleHandleW(nullptr), id, buffer.data(), capacity);
    const std::size_t whole = expected ? expected->size() : 0;
    PELLITON_FUZZ_CHECK(length >= 0 && static_cast<std::size_t>(length) == std::min<std::size_t>(whole, capacity - 1));
    PELLITON_FUZZ_CHECK(buffer[static_cast<std::size_t>(length)] == 0);
    PELLITON_FUZZ_CHECK(!expected || std::u16string_view(buffer.data(), length) == expected->substr(0, length));
    PELLITON_FUZZ_CHECK(std::all_of(buffer.begin() + capacity, buffer.end(), [](WCHAR c) { return c == kGuard; }));
}

void checkPointerForm(UINT id, std::optional<std::u16string_view> expected) {
    LPCWSTR inPlace = nullptr;
    const int length = LoadStringW(GetModuleHandleW(nullptr), id, reinterpret_cast<LPWSTR>(&inPlace), 0);
    if (!expected) {
        PELLITON_FUZZ_CHECK(length == 0);
        return;
    }
    PELLITON_FUZZ_CHECK(static_cast<std::size_t>(length) == expected->size());
    // Reads every unit where the pointer says the string is: past the block shows as an overflow.
    PELLITON_FUZZ_CHECK(std::u16string_view(inPlace, static_cast<std::size_t>(length)) == *expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::ResBuilder file =
        fuzz::ResBuilder().add(fuzz::kStringType, kFirstBlock, Resources::kUsEnglish, fuzz::asBytes(data, size));
    PELLITON_FUZZ_CHECK(fuzz::loadProgramResources(file.bytes()));
    const Resources& resources = Resources::instance();
    // One id past the block: it names a block that is not there.
    for (UINT id = 0; id <= 16; ++id) {
        const auto expected = resources.stringView(id);
        PELLITON_FUZZ_CHECK(!expected || !expected->empty());
        PELLITON_FUZZ_CHECK(id < 16 || !expected);
        checkPointerForm(id, expected);
        for (int capacity : {1, 2, 5, 64}) checkBufferForm(id, expected, capacity);
        CString text;
        const BOOL loaded = text.LoadString(id);
        PELLITON_FUZZ_CHECK((loaded != FALSE) == expected.has_value());
        PELLITON_FUZZ_CHECK(!loaded || std::u16string_view(text.GetString(), text.GetLength()) == *expected);
    }
    return 0;
}
