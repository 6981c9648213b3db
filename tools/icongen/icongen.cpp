// Draws the program's icon with the graphics layer: two blocks of layered
// rock offset along a normal fault, in oblique view, like the diagram the
// program shows. Writes the 48 and 64 pixel pictures as drawn, the 64 pixel
// one doubled and quadrupled pixel for pixel, and the 64 pixel colour indexes
// as a C++ source for the window icon.
//
//   faultblock_icongen OUT_DIR
//
// writes OUT_DIR/icon-48.png, icon-64.png, icon-128.png, icon-256.png and
// OUT_DIR/window_icon.cpp.
#include <png.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "gfx/graph.hpp"

namespace {

constexpr int kTransparent = 0;  // colour index left as the background: not drawn on
constexpr int kEdge = 8;         // dark grey outlines
constexpr int kGrass = 2;        // top faces
constexpr int kScarp = 7;        // the exposed fault plane
constexpr int kGrid = 64;        // the picture is laid out on a 64 x 64 grid

// Bedding from the top down: colour and lower boundary (grid rows below the
// block's top). The throw of the fault is kThrow rows.
struct Layer {
    int color;
    int bottom;
};
constexpr std::array<Layer, 3> kLayers = {{{14, 8}, {12, 17}, {6, 27}}};
constexpr int kBlockHeight = kLayers.back().bottom;
constexpr int kThrow = 9;
constexpr int kDepthX = 12, kDepthY = -9;  // the back edges, up and to the right
constexpr int kFaultRun = 9;               // the fault plane's horizontal run over the block height

// Grid to pixels for an icon of `size` pixels.
struct Scale {
    int size;
    gfx::Point operator()(int x, int y) const {
        auto at = [this](int v) { return static_cast<std::int16_t>(std::lround(v * size / double(kGrid))); };
        return {at(x), at(y)};
    }
};

void Fill(const Scale& s, int color, std::initializer_list<std::array<int, 2>> corners) {
    std::array<gfx::Point, 8> points{};
    std::size_t n = 0;
    for (const auto& [x, y] : corners) points[n++] = s(x, y);
    gfx::setcolor(kEdge);
    gfx::setfillstyle(gfx::kSolidFill, color);
    gfx::fillpoly(std::span(points.data(), n));
}

// The x of the fault trace on the front face at depth d below the footwall's top.
constexpr int FaultX(int left, int d) { return left + kFaultRun * d / kBlockHeight; }

void DrawIcon(const Scale& s) {
    const int top = 24, left = 2, faultTop = 22, right = 48;
    const int dx = kDepthX, dy = kDepthY;
    const int shiftX = kFaultRun * kThrow / kBlockHeight;  // the hanging wall moved down the dip

    // Footwall: top, the whole fault face (mostly hidden later), front bands.
    Fill(s, kGrass, {{left, top}, {faultTop, top}, {faultTop + dx, top + dy}, {left + dx, top + dy}});
    Fill(s, kScarp, {{faultTop, top}, {faultTop + dx, top + dy},
                     {FaultX(faultTop, kBlockHeight) + dx, top + kBlockHeight + dy},
                     {FaultX(faultTop, kBlockHeight), top + kBlockHeight}});
    int upper = 0;
    for (const Layer& layer : kLayers) {
        Fill(s, layer.color, {{left, top + upper}, {FaultX(faultTop, upper), top + upper},
                              {FaultX(faultTop, layer.bottom), top + layer.bottom}, {left, top + layer.bottom}});
        upper = layer.bottom;
    }

    // Hanging wall, dropped by the throw along the fault: top, outer face, front.
    const int hwTop = top + kThrow, hwFault = faultTop + shiftX;
    Fill(s, kGrass, {{hwFault, hwTop}, {right, hwTop}, {right + dx, hwTop + dy}, {hwFault + dx, hwTop + dy}});
    upper = 0;
    for (const Layer& layer : kLayers) {
        Fill(s, layer.color, {{right, hwTop + upper}, {right + dx, hwTop + upper + dy},
                              {right + dx, hwTop + layer.bottom + dy}, {right, hwTop + layer.bottom}});
        Fill(s, layer.color, {{FaultX(hwFault, upper), hwTop + upper}, {right, hwTop + upper},
                              {right, hwTop + layer.bottom}, {FaultX(hwFault, layer.bottom), hwTop + layer.bottom}});
        upper = layer.bottom;
    }
}

// The icon of `size` pixels as colour indexes, row by row.
std::vector<std::uint8_t> Render(int size) {
    gfx::setviewport(0, 0, gfx::getmaxx(), gfx::getmaxy(), true);
    gfx::clearviewport();
    DrawIcon(Scale{size});
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) pixels[static_cast<std::size_t>(y) * size + x] = gfx::getpixel(x, y) & 15;
    }
    return pixels;
}

// Each pixel repeated `factor` times across and down: no smoothing.
std::vector<std::uint8_t> Enlarge(const std::vector<std::uint8_t>& pixels, int size, int factor) {
    const int big = size * factor;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(big) * big);
    for (int y = 0; y < big; ++y) {
        for (int x = 0; x < big; ++x) {
            out[static_cast<std::size_t>(y) * big + x] = pixels[static_cast<std::size_t>(y / factor) * size + x / factor];
        }
    }
    return out;
}

bool WriteIconPng(const std::filesystem::path& path, const std::vector<std::uint8_t>& pixels, int size) {
    std::vector<png_byte> rgba(pixels.size() * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const std::uint32_t rgb = gfx::kEgaPalette[pixels[i]];
        rgba[4 * i + 0] = static_cast<png_byte>(rgb >> 16);
        rgba[4 * i + 1] = static_cast<png_byte>(rgb >> 8);
        rgba[4 * i + 2] = static_cast<png_byte>(rgb);
        rgba[4 * i + 3] = pixels[i] == kTransparent ? 0 : 255;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(size);
    image.height = static_cast<png_uint_32>(size);
    image.format = PNG_FORMAT_RGBA;
    if (png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) != 0) return true;
    std::fprintf(stderr, "faultblock_icongen: cannot write %s: %s\n", path.c_str(), image.message);
    return false;
}

bool WriteWindowIconSource(const std::filesystem::path& path, const std::vector<std::uint8_t>& pixels) {
    std::ofstream out(path);
    out << "// Generated by faultblock_icongen: the 64 pixel icon as colour indexes.\n"
           "#include \"platform/window_icon.hpp\"\n\n"
           "namespace platform {\n\n"
           "const WindowIcon kWindowIcon = {\n";
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        out << (i % 32 == 0 ? "    " : " ") << int(pixels[i]) << ',';
        if (i % 32 == 31) out << '\n';
    }
    out << "};\n\n}  // namespace platform\n";
    out.close();
    if (out) return true;
    std::fprintf(stderr, "faultblock_icongen: cannot write %s\n", path.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: faultblock_icongen OUT_DIR\n", stderr);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);

    int driver = gfx::kDetect, mode = 0;
    gfx::initgraph(driver, mode, "");
    if (gfx::graphresult() != gfx::kGrOk) {
        std::fputs("faultblock_icongen: the graphics layer did not start\n", stderr);
        return 1;
    }
    const auto small = Render(48);
    const auto icon = Render(64);
    gfx::closegraph();

    bool ok = WriteIconPng(dir / "icon-48.png", small, 48);
    ok = WriteIconPng(dir / "icon-64.png", icon, 64) && ok;
    ok = WriteIconPng(dir / "icon-128.png", Enlarge(icon, 64, 2), 128) && ok;
    ok = WriteIconPng(dir / "icon-256.png", Enlarge(icon, 64, 4), 256) && ok;
    ok = WriteWindowIconSource(dir / "window_icon.cpp", icon) && ok;
    return ok ? 0 : 1;
}
