// Running the checkers and packaging tools from the install tests, and what
// those tests share: the icon sizes, the application id, the run of an
// installed program with a help page and a title picture.
#pragma once

#include <png.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "run_program.hpp"

namespace install_test {

namespace fs = std::filesystem;

struct CommandResult {
    int exitCode = -1;
    std::string output;  // standard output and error
};

// Runs a shell command, its output and errors collected.
inline CommandResult RunCommand(const std::string& command) {
    CommandResult result;
    std::FILE* pipe = popen(("(" + command + ") 2>&1 </dev/null").c_str(), "r");
    if (pipe == nullptr) return result;
    std::array<char, 4096> buffer{};
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) result.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

inline std::string Quote(const fs::path& path) { return "'" + path.string() + "'"; }

inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline constexpr std::array<int, 8> kIconSizes = {16, 22, 24, 32, 48, 64, 128, 256};
inline const std::string kAppId = FAULTBLOCK_APP_ID;

// RGBA pixels of a PNG, as 0xAARRGGBB.
struct RgbaPicture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t At(int x, int y) const { return pixels.at(static_cast<std::size_t>(y) * width + x); }
};

inline RgbaPicture ReadRgba(const fs::path& path) {
    RgbaPicture picture;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return picture;
    image.format = PNG_FORMAT_ARGB;
    std::vector<png_byte> buffer(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, buffer.data(), 0, nullptr) == 0) return picture;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    for (std::size_t i = 0; i + 3 < buffer.size(); i += 4) {
        picture.pixels.push_back(std::uint32_t{buffer[i]} << 24 | std::uint32_t{buffer[i + 1]} << 16 |
                                 std::uint32_t{buffer[i + 2]} << 8 | buffer[i + 3]);
    }
    return picture;
}

// An installed program, run headless from a directory of its own: F1 on
// the dip screen, with a picture of the title screen first.
inline testing_support::ProgramRun RunInstalled(const std::string& name, const fs::path& binary,
                                                std::vector<std::string> env = {}) {
    testing_support::RunSpec spec{"snap:title.png x F1 x"};
    spec.binary = binary.string();
    spec.env = std::move(env);
    if (spec.env.empty()) spec.unsetEnv = {"FAULTBLOCK_GRAPHICS_DIR"};  // the default graphics directory
    return testing_support::RunProgram(name, spec);
}

// The state at the help page's wait, or null when F1 showed none.
inline const testing_support::Json* HelpState(const testing_support::ProgramRun& run) {
    const auto waits = run.Waits("help");
    return waits.size() == 1 ? &(*waits[0])["state"] : nullptr;
}

}  // namespace install_test
