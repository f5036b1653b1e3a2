// pelliton_make_icon OUTPUT.ico [PREVIEW_DIR]: writes Pelliton's application icon, 13 images in the
// order the resources carry them; with a directory, also a PNG of each size drawn, to look at.
#include <cairo.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "tools/icon/IcoFile.h"
#include "tools/icon/IconImageEncoder.h"
#include "tools/icon/IconPainter.h"

using namespace tools::icon;

namespace {

// Builds the icon file in memory, writes it to the first argument and, if a second is given, draws
// the preview PNGs into that directory. Everything is drawn before the output is opened, so an
// existing file is truncated only once its replacement is ready.
constexpr int kSizes[] = {48, 32, 24, 16};
constexpr int kLargeSize = 256;

// Eight palettised images come first, then the large PNG, then four 32-bit ones: 8 + 1 + 4 = 13.
std::vector<IcoImage> iconImages() {
    std::vector<IcoImage> images;
    for (int bitCount : {4, 8})
        for (int size : kSizes)
            images.push_back({size, bitCount, IconImageEncoder::dib(IconPainter::paint(size), bitCount)});
    images.push_back({kLargeSize, 32, IconImageEncoder::png(kLargeSize)});
    for (int size : kSizes) images.push_back({size, 32, IconImageEncoder::dib(IconPainter::paint(size), 32)});
    return images;
}

bool writePreviews(const std::string& directory) {
    for (int size : {256, 48, 32, 24, 16}) {
        cairo_surface_t* surface = IconPainter::paintSurface(size);
        const std::string path = directory + "/icon-" + std::to_string(size) + ".png";
        const bool written = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
        // Released before the result is checked, so the failure return does not leak it.
        cairo_surface_destroy(surface);
        if (!written) {
            std::cerr << "pelliton_make_icon: cannot write " << path << '\n';
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: pelliton_make_icon OUTPUT.ico [PREVIEW_DIR]\n";
        return 2;
    }
    const std::vector<std::byte> file = IcoFile::write(iconImages());
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    // Closing flushes buffered bytes, so a late write error shows in the test below.
    out.close();
    if (!out) {
        std::cerr << "pelliton_make_icon: cannot write " << argv[1] << '\n';
        return 1;
    }
    // A failed preview also exits with 1, though the icon is already written by then.
    return argc == 3 && !writePreviews(argv[2]) ? 1 : 0;
}
