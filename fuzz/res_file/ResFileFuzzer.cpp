// Fuzzes the .res reader: a file is either refused with a reason or every entry it yields lies inside it
// and can be found again, and every string of its string tables reads within its block.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzResources.h"
#include "platform/user/Resources.h"

using platform::user::ResourceEntry;
using platform::user::Resources;

namespace {

void readStrings(const Resources& resources, const ResourceEntry& entry) {
    if (!entry.type.isNumber() || entry.type.number() != fuzz::kStringType || !entry.name.isNumber()) return;
    const WORD block = entry.name.number();
    if (block == 0) return;
    for (UINT index = 0; index < 16; ++index) {
        const UINT id = (block - 1u) * 16 + index;
        if (const auto text = resources.stringView(id, entry.language)) {
            PELLITON_FUZZ_CHECK(!text->empty());
            // The copy touches every unit, so a view past the data shows up as an out-of-bounds read.
            PELLITON_FUZZ_CHECK(resources.loadString(id, entry.language) == *text);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::byte> file(reinterpret_cast<const std::byte*>(data), size);
    Resources resources;
    std::string error;
    if (!resources.load(file, error)) {
        PELLITON_FUZZ_CHECK(!error.empty());
        PELLITON_FUZZ_CHECK(resources.entries().empty());
        return 0;
    }
    for (const ResourceEntry& entry : resources.entries()) {
        PELLITON_FUZZ_CHECK(entry.dataOffset <= size && entry.dataSize <= size - entry.dataOffset);
        const auto found = resources.find(entry.type, entry.name, entry.language);
        PELLITON_FUZZ_CHECK(found.has_value());
        PELLITON_FUZZ_CHECK(found->size() <= size);
        readStrings(resources, entry);
    }
    return 0;
}
