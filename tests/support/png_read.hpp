// Reads a PNG written by the program into 0xRRGGBB pixels.
#pragma once

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace testing_support {

// Loads a PNG through libpng's simplified API into a row-major vector of pixels, which tests then
// read with At or search for a colour with Find. A file that cannot be read yields a picture
// without pixels, so callers check Empty before using it.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    // Only the combined index is checked, so x itself must be below width.
    std::uint32_t At(int x, int y) const { return pixels.at(static_cast<std::size_t>(y * width + x)); }
    bool Empty() const { return pixels.empty(); }
};

// Where the pixels of one colour lie inside a screen rectangle.
struct Extent {
    int left = 10000, right = -1, top = 10000, bottom = -1, count = 0;
};

// Both corners are inclusive. Matches at (3, 5) and (7, 5) give left 3, right 7, top and bottom 5,
// count 2; with no match count stays 0 and left stays above right.
inline Extent Find(const Picture& p, std::uint32_t colour, int x1, int y1, int x2, int y2) {
    Extent e;
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            if (p.At(x, y) != colour) continue;
            e.left = x < e.left ? x : e.left;
            e.right = x > e.right ? x : e.right;
            e.top = y < e.top ? y : e.top;
            e.bottom = y > e.bottom ? y : e.bottom;
            ++e.count;
        }
    }
    return e;
}

// The standard colours as they show on screen.
inline constexpr std::uint32_t kBlue = 0x0000AA, kBrown = 0xAA5500, kGrey = 0x555555, kLightBlue = 0x5555FF,
                               kLightGreen = 0x55FF55, kLightCyan = 0x55FFFF, kLightRed = 0xFF5555,
                               kYellow = 0xFFFF55, kWhite = 0xFFFFFF;

inline Picture ReadPng(const std::string& path) {
    Picture picture;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return picture;
    // Set after the header is read, which fills in the file's own format, and before
    // PNG_IMAGE_SIZE, which depends on it.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> buffer(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, buffer.data(), 0, nullptr) == 0) return picture;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.pixels.resize(static_cast<std::size_t>(picture.width * picture.height));
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        // Bytes FF, 55, 55 become 0xFF5555, which equals kLightRed.
        picture.pixels[i] = (std::uint32_t{buffer[3 * i]} << 16) | (std::uint32_t{buffer[3 * i + 1]} << 8) | buffer[3 * i + 2];
    }
    return picture;
}

}  // namespace testing_support
