// Writes the harnesses' seed corpora from compiled .res files, one resource to a seed, read with the
// platform's own reader: make_seeds <fuzz folder> <name>=<file.res>...
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/FuzzResources.h"
#include "platform/user/Resources.h"

using platform::user::ResourceEntry;
using platform::user::ResourceId;
using platform::user::Resources;

namespace {

fuzz::Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> chars{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    fuzz::Bytes bytes;
    for (char c : chars) bytes.push_back(std::byte(static_cast<unsigned char>(c)));
    return bytes;
}

bool writeFile(const std::string& path, std::span<const std::byte> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// A group directory followed by its images in the directory's order, as the icon_group harness reads it.
fuzz::Bytes groupWithImages(const Resources& resources, std::span<const std::byte> group) {
    // The directory stays as it is, since the harness reads the count and the image lengths from
    // it to cut the images apart again.
    fuzz::Bytes seed(group.begin(), group.end());
    const unsigned count = fuzz::u16At(group, 4);
    for (unsigned i = 0; i < count; ++i) {
        // An entry's last two bytes name its RT_ICON. Entry 1 starts at 6 + 14 = 20, so its id is
        // read at 32.
        const auto image =
            resources.find(ResourceId(fuzz::kIconType), ResourceId(WORD(fuzz::u16At(group, 6 + i * 14 + 12))));
        if (image) seed.insert(seed.end(), image->begin(), image->end());
    }
    return seed;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: make_seeds <fuzz folder> <name>=<file.res>...\n";
        return 2;
    }
    const std::string fuzzDir = argv[1];
    int written = 0;
    bool ok = true;
    // Adds the harness's corpus folder and the seed- prefix to every name. A failure only clears
    // ok, so the remaining seeds are still tried.
    const auto write = [&](const std::string& harness, const std::string& name, std::span<const std::byte> bytes) {
        const std::string path = fuzzDir + "/" + harness + "/corpus/seed-" + name;
        if (!writeFile(path, bytes)) {
            std::cerr << "make_seeds: cannot write " << path << '\n';
            ok = false;
        }
        ++written;
    };
    for (int arg = 2; arg < argc; ++arg) {
        const std::string argument = argv[arg];
        // Splits at the first equals sign, so demo=a=b.res gives the label demo and the path
        // a=b.res.
        const std::size_t equals = argument.find('=');
        if (equals == std::string::npos) {
            std::cerr << "make_seeds: expected <name>=<file.res>, got " << argument << '\n';
            return 2;
        }
        const std::string label = argument.substr(0, equals);
        const fuzz::Bytes file = readFile(argument.substr(equals + 1));
        Resources resources;
        std::string error;
        if (!resources.load(file, error)) {
            std::cerr << "make_seeds: " << argument << ": " << error << '\n';
            return 1;
        }
        write("res_file", label + ".res", file);
        for (const ResourceEntry& entry : resources.entries()) {
            // Seed names and the rebuilt entries are made from numbers, so a resource with a
            // string type or name is left to the whole-file seed.
            if (!entry.type.isNumber() || !entry.name.isNumber()) continue;
            const WORD type = entry.type.number();
            const std::string name = std::to_string(entry.name.number());
            // Entry offsets count from the start of the file, so the data is a view into file,
            // which has to outlive it.
            const auto data = std::span<const std::byte>(file).subspan(entry.dataOffset, entry.dataSize);
            // Label demo, type 5 and name 101 give demo-5-101.
            const std::string id = label + "-" + std::to_string(type) + "-" + name;
            write("res_file", id + ".res",
                  fuzz::ResBuilder().add(type, entry.name.number(), entry.language, data).bytes());
            if (type == fuzz::kStringType) write("string_table", id, data);
            if (type == fuzz::kDialogType) write("dialog_template", id, data);
            if (type == fuzz::kIconType) write("icon_image", id, data);
            if (type == fuzz::kGroupIconType) write("icon_group", id, groupWithImages(resources, data));
            if (type == fuzz::kVersionType) write("version_block", id, data);
        }
    }
    std::cout << "make_seeds: " << written << " seeds written\n";
    return ok ? 0 : 1;
}
