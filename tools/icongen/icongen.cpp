// Draws the program's icon with the graphics layer: two blocks of layered
// rock offset along a normal fault, in oblique view, like the diagram the
// program shows. Writes the pictures of 16 to 64 pixels as drawn, the 64
// pixel one doubled and quadrupled pixel for pixel, the same polygons as a
// scalable SVG, and the 64 pixel colour indexes as a C++ source for the
// window icon.
//
//   faultblock_icongen OUT_DIR
//
// writes OUT_DIR/icon-N.png for N = 16, 22, 24, 32, 48, 64, 128 and 256,
// OUT_DIR/icon.svg and OUT_DIR/window_icon.cpp.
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

// Where the polygons of the icon go: the graphics layer at a pixel size, or
// the SVG's text on the 64 x 64 grid.
class Sink {
public:
    virtual ~Sink() = default;
    virtual void Fill(int color, std::initializer_list<std::array<int, 2>> corners) = 0;
};

class Raster final : public Sink {
public:
    explicit Raster(int size) : scale_{size} {}
    void Fill(int color, std::initializer_list<std::array<int, 2>> corners) override {
        std::array<gfx::Point, 8> points{};
        std::size_t n = 0;
        for (const auto& [x, y] : corners) points[n++] = scale_(x, y);
        gfx::setcolor(kEdge);
        gfx::setfillstyle(gfx::kSolidFill, color);
        gfx::fillpoly(std::span(points.data(), n));
    }

private:
    Scale scale_;
};

std::string Rgb(int color) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(gfx::kEgaPalette[static_cast<std::size_t>(color)]));
    return text;
}

class Svg final : public Sink {
public:
    void Fill(int color, std::initializer_list<std::array<int, 2>> corners) override {
        text_ += "  <polygon fill=\"" + Rgb(color) + "\" points=\"";
        bool first = true;
        for (const auto& [x, y] : corners) {
            text_ += (first ? "" : " ") + std::to_string(x) + "," + std::to_string(y);
            first = false;
        }
        text_ += "\"/>\n";
    }
    std::string Text() const {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 " +
               std::to_string(kGrid) + " " + std::to_string(kGrid) +
               "\">\n"
               " <g stroke=\"" + Rgb(kEdge) + "\" stroke-width=\"1\" stroke-linejoin=\"round\">\n" + text_ +
               " </g>\n</svg>\n";
    }

private:
    std::string text_;
};

// The x of the fault trace on the front face at depth d below the footwall's top.
constexpr int FaultX(int left, int d) { return left + kFaultRun * d / kBlockHeight; }

void DrawIcon(Sink& s) {
    const int top = 24, left = 2, faultTop = 22, right = 48;
    const int dx = kDepthX, dy = kDepthY;
    const int shiftX = kFaultRun * kThrow / kBlockHeight;  // the hanging wall moved down the dip

    // Footwall: top, the whole fault face (mostly hidden later), front bands.
    s.Fill(kGrass, {{left, top}, {faultTop, top}, {faultTop + dx, top + dy}, {left + dx, top + dy}});
    s.Fill(kScarp, {{faultTop, top}, {faultTop + dx, top + dy},
                     {FaultX(faultTop, kBlockHeight) + dx, top + kBlockHeight + dy},
                     {FaultX(faultTop, kBlockHeight), top + kBlockHeight}});
    int upper = 0;
    for (const Layer& layer : kLayers) {
        s.Fill(layer.color, {{left, top + upper}, {FaultX(faultTop, upper), top + upper},
                              {FaultX(faultTop, layer.bottom), top + layer.bottom}, {left, top + layer.bottom}});
        upper = layer.bottom;
    }

    // Hanging wall, dropped by the throw along the fault: top, outer face, front.
    const int hwTop = top + kThrow, hwFault = faultTop + shiftX;
    s.Fill(kGrass, {{hwFault, hwTop}, {right, hwTop}, {right + dx, hwTop + dy}, {hwFault + dx, hwTop + dy}});
    upper = 0;
    for (const Layer& layer : kLayers) {
        s.Fill(layer.color, {{right, hwTop + upper}, {right + dx, hwTop + upper + dy},
                              {right + dx, hwTop + layer.bottom + dy}, {right, hwTop + layer.bottom}});
        s.Fill(layer.color, {{FaultX(hwFault, upper), hwTop + upper}, {right, hwTop + upper},
                              {right, hwTop + layer.bottom}, {FaultX(hwFault, layer.bottom), hwTop + layer.bottom}});
        upper = layer.bottom;
    }
}

// The icon of `size` pixels as colour indexes, row by row.
std::vector<std::uint8_t> Render(int size) {
    gfx::setviewport(0, 0, gfx::getmaxx(), gfx::getmaxy(), true);
    gfx::clearviewport();
    Raster raster(size);
    DrawIcon(raster);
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

bool WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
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
    // Drawn at each size up to 64, so that the small ones keep their edges.
    bool ok = true;
    for (const int size : {16, 22, 24, 32, 48}) {
        ok = WriteIconPng(dir / ("icon-" + std::to_string(size) + ".png"), Render(size), size) && ok;
    }
    const auto icon = Render(64);
    gfx::closegraph();

    ok = WriteIconPng(dir / "icon-64.png", icon, 64) && ok;
    ok = WriteIconPng(dir / "icon-128.png", Enlarge(icon, 64, 2), 128) && ok;
    ok = WriteIconPng(dir / "icon-256.png", Enlarge(icon, 64, 4), 256) && ok;
    ok = WriteWindowIconSource(dir / "window_icon.cpp", icon) && ok;
    Svg svg;
    DrawIcon(svg);
    ok = WriteText(dir / "icon.svg", svg.Text()) && ok;
    return ok ? 0 : 1;
}
