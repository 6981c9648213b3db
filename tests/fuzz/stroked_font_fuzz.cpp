// Stroked font files as the program finds them in the graphics file
// directory: loaded on first use and drawn, every character at two sizes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "gfx/graph.hpp"

namespace {

std::string fontDir;
std::string fontPath;

std::string AllCharacters() {
    std::string text;
    for (int c = 0; c < 256; ++c) text += static_cast<char>(c);
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fontDir = (std::filesystem::temp_directory_path() / ("faultblock-fuzz-font." + std::to_string(getpid()))).string();
    std::filesystem::create_directories(fontDir);
    fontPath = fontDir + "/rowmant.jhf";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(fontPath.c_str(), "wb");
    if (file == nullptr) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    static const std::string text = AllCharacters();
    int driver = gfx::kDetect, mode = 0;
    gfx::initgraph(driver, mode, fontDir);  // forgets the font loaded before
    for (const int charSize : {1, 10}) {
        gfx::settextstyle(gfx::kTriplexFont, gfx::kHorizDir, charSize);
        gfx::settextjustify(gfx::kCenterText, gfx::kCenterVertText);
        gfx::outtextxy(320, 240, text);
        gfx::textwidth(text);
        gfx::textheight(text);
    }
    gfx::closegraph();
    return 0;
}
