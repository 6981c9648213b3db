// PNG pictures of the screen as it is displayed, written with libpng.
#include "platform/png.hpp"

#include <png.h>

#include <array>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "platform/whole_file.hpp"

namespace platform {

namespace {

// libpng reports errors through a callback that must not return; the message
// is kept here and the write unwinds through setjmp/longjmp.
struct ErrorSink {
    std::array<char, 200> message{};
};

void OnPngError(png_structp png, png_const_charp message) {
    auto* sink = static_cast<ErrorSink*>(png_get_error_ptr(png));
    std::snprintf(sink->message.data(), sink->message.size(), "%s", message);
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

using Row = std::array<png_byte, base::kFrameWidth * 3>;

// The libpng part, kept free of objects with destructors because an error
// leaves it by longjmp. True when the whole image was written.
bool Encode(std::FILE* file, const base::Frame& frame, const base::Palette& palette, Row& row, ErrorSink& sink) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, OnPngError, OnPngWarning);
    if (png == nullptr) {
        std::snprintf(sink.message.data(), sink.message.size(), "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        std::snprintf(sink.message.data(), sink.message.size(), "out of memory");
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    // The picture is 16 flat colours: fast compression already packs it well.
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, base::kFrameWidth, base::kFrameHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < base::kFrameHeight; ++y) {
        const std::uint8_t* indexes = frame.data() + static_cast<std::size_t>(y) * base::kFrameWidth;
        for (int x = 0; x < base::kFrameWidth; ++x) {
            const std::uint32_t rgb = palette[indexes[x] & 15u];
            png_byte* out = row.data() + 3 * x;
            out[0] = static_cast<png_byte>(rgb >> 16);
            out[1] = static_cast<png_byte>(rgb >> 8);
            out[2] = static_cast<png_byte>(rgb);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool WritePng(const std::string& path, const base::Frame& frame, const base::Palette& palette, std::string& error) {
    return WriteWhole(path, error, [&](std::FILE* stream, std::string& why) {
        Row row{};
        ErrorSink sink;
        errno = 0;
        if (Encode(stream, frame, palette, row, sink)) return true;
        why = sink.message.data();
        if (errno != 0) why += std::string(" (") + std::strerror(errno) + ")";
        return false;
    });
}

}  // namespace platform
