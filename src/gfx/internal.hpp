// Shared inner state of the graphics layer (graph.cpp, lines.cpp, fill.cpp,
// clearpolys.cpp and text.cpp). Not part of the interface: the callers use
// graph.hpp.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "gfx/layers.hpp"
#include "gfx/graph.hpp"

namespace gfx::detail {

struct State {
    Frame frame{};
    // Where drawing writes (the frame, or a layer), and the record of what it wrote.
    std::uint8_t* target = frame.data();
    ChangedRows changed;  // the screen's, until ForgetChanged
    ChangedRows* marks = &changed;
    ChangedRows* capture = nullptr;  // BeginCapture's record while it runs

    // Graphics mode.
    bool active = false;
    std::string inactiveReason = "initgraph was not called";
    int result = kGrOk;
    DisplayHooks hooks{};
    std::string graphicsDir;
    bool smallFontRegistered = false;

    // Colours.
    int color = 15;
    int bkcolor = 0;

    // Line style.
    int lineStyle = kSolidLine;
    std::uint16_t linePattern = 0xFFFF;
    int thickness = kNormWidth;

    // Fill style.
    int fillPattern = kSolidFill;
    int fillColor = 15;
    int writeMode = 0;

    // Viewport (screen coordinates) and the rectangle drawing is clipped to.
    int vx1 = 0, vy1 = 0, vx2 = kScreenWidth - 1, vy2 = kScreenHeight - 1;
    bool clip = true;
    int cx1 = 0, cy1 = 0, cx2 = kScreenWidth - 1, cy2 = kScreenHeight - 1;

    // Current position, viewport-relative.
    int cpx = 0, cpy = 0;

    // Text settings.
    int font = kDefaultFont;
    int direction = kHorizDir;
    int charSize = 1;
    int horizJustify = kLeftText;
    int vertJustify = kTopText;
};

extern State g;

constexpr int kMaxPolyVertices = 32;
// Coordinates further out than this are refused by the line and polygon code
// (no pixel of such a figure could be reached without overflow risks).
constexpr int kCoordLimit = 1 << 20;

inline bool OutOfRange(int v) { return v < -kCoordLimit || v > kCoordLimit; }

// Throws GraphicsNotInitialized unless graphics mode is on.
void RequireActive();

// Marks x1..x2 of row y (on the screen) as written.
inline void MarkSpan(int y, int x1, int x2) {
    g.marks->Mark(y, x1, x2);
    if (g.capture != nullptr) g.capture->Mark(y, x1, x2);
}
inline void MarkRows(int y1, int y2, int x1, int x2) {
    g.marks->MarkRows(y1, y2, x1, x2);
    if (g.capture != nullptr) g.capture->MarkRows(y1, y2, x1, x2);
}

// Marks the box of a polygon's vertices (screen coordinates) on the clip
// rectangle: everything filling or clearing it writes. Fills and clears mark
// so, not span by span.
void MarkPolygon(const int* xs, const int* ys, int n);
// Marks the rows of a line's pixels, each row's run widened by m on every
// side (a thick line's), on the clip rectangle.
void MarkLine(int x1, int y1, int x2, int y2, int m);

// A pixel inside the clip rectangle, or nothing; Put leaves the marking to its caller.
inline void Put(int x, int y, std::uint8_t color) {
    if (x < g.cx1 || x > g.cx2 || y < g.cy1 || y > g.cy2) return;
    g.target[static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x)] = color;
}
inline void Plot(int x, int y, std::uint8_t color) {
    if (x < g.cx1 || x > g.cx2 || y < g.cy1 || y > g.cy2) return;
    g.target[static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x)] = color;
    MarkSpan(y, x, x);
}

// A line in screen coordinates, clipped; pattern bit 15 is the first pixel.
void DrawLine(int x1, int y1, int x2, int y2, std::uint8_t color, std::uint16_t pattern, bool thick);
// The same line with every pixel tested against the clip rectangle: what
// DrawLine does when an end lies outside it.
void DrawLineClipped(int x1, int y1, int x2, int y2, std::uint8_t color, std::uint16_t pattern, bool thick);

// A line in viewport coordinates with the current colour and line style.
void StyledLine(int x1, int y1, int x2, int y2);

// Expands the current fill pattern and colour for the span writers (fill.cpp).
void PrepareFill();

// fillpoly's interior (screen coordinates, the fill pattern) by its two ways:
// the sorted list of the edges on each row, and the two edges of a polygon
// whose outline runs down once and up once (false, nothing drawn, for others).
void FillInteriorGeneral(std::span<const int> xs, std::span<const int> ys);
bool FillInteriorTwoEdges(std::span<const int> xs, std::span<const int> ys);

// Calls span(y, x1, x2) for runs that together cover, once or more, every
// pixel that fillpoly with a solid 1-pixel outline writes for any of the
// polygons, clipped, after marking their boxes. False, with nothing done,
// when there are more than 8 polygons or one has more than 32 vertices.
bool CoverPolys(std::span<const std::span<const Point>> polygons, void (*span)(int y, int x1, int x2));

// Text (text.cpp): forget the loaded triplex font (initgraph does, as the
// graphics file directory may have changed).
void ResetLoadedFonts();

}  // namespace gfx::detail
