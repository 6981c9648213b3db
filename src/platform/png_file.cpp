// PNG pictures of the screen as it is displayed, written whole or not at all.
#include "platform/png_file.hpp"

#include <cstdio>

#include "base/png.hpp"
#include "platform/whole_file.hpp"

namespace platform {

namespace {

base::png::Picture picture;  // the last picture encoded: fixed storage, reused

}  // namespace

bool WritePng(const std::string& path, const base::Frame& frame, const base::Palette& palette, std::string& error) {
    base::png::Encode(frame, palette, picture);
    return WriteWhole(path, error, [&](std::FILE* stream, std::string&) {
        return std::fwrite(picture.bytes.data(), 1, picture.size, stream) == picture.size;
    });
}

}  // namespace platform
