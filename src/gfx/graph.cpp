// The graphics layer: graphics mode, settings, pixels, lines and fills.
// Text is in text.cpp.
//
// Rasterisation rules:
// - A line is rasterised from the endpoint with the smaller coordinate along
//   its major axis (x when |dx| >= |dy|), so that A-B and B-A set the same
//   pixels; the line style's 16-bit pattern runs along it from that end, bit
//   15 first.
// - Thick (3-pixel) lines: for each pixel of the 1-pixel line, the rows
//   y-1..y+1 when the line is more horizontal than vertical (|dx| > |dy|),
//   otherwise the columns x-1..x+1.
// - Fills use 8x8 patterns anchored to screen coordinates: bit 7 of row
//   (y & 7) is column x & 7 == 0. 1-bits take the fill colour, 0-bits colour 0.
// - fillpoly fills the pixel centres inside the polygon (even-odd rule) and
//   every pixel of the 1-pixel rasterisation of its edges, then draws the
//   closed outline in the current colour and line style.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "gfx/graph.hpp"
#include "gfx/internal.hpp"

namespace gfx {
namespace detail {

State g;

void RequireActive() {
    if (!g.active) {
        g.result = kGrNotInitialized;
        throw GraphicsNotInitialized{g.inactiveReason};
    }
}

namespace {

constexpr std::uint8_t kFillPatterns[kMaxFillPattern + 1][8] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // 0 empty: colour 0 everywhere
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // 1 solid
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},  // 2 lines (horizontal, 2 on 2 off)
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // 3 light slashes  ///
    {0x07, 0x0E, 0x1C, 0x38, 0x70, 0xE0, 0xC1, 0x83},  // 4 slashes, 3 pixels wide
    {0xE0, 0x70, 0x38, 0x1C, 0x0E, 0x07, 0x83, 0xC1},  // 5 backslashes, 3 pixels wide
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // 6 light backslashes  \\\.
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},  // 7 hatch (square grid)
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // 8 cross-hatch (diagonal grid)
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},  // 9 interleave
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00},  // 10 wide dots
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},  // 11 close dots
};

constexpr std::uint16_t kLinePatterns[4] = {
    0xFFFF,  // solid
    0xCCCC,  // dotted: 2 on, 2 off
    0xFC78,  // centre line
    0xF8F8,  // dashed
};

constexpr int kMaxPolyVertices = 32;
// Coordinates further out than this are refused by the line and polygon code
// (no pixel of such a figure could be reached without overflow risks).
constexpr int kCoordLimit = 1 << 20;

// The fill pattern expanded to colours, per row: cycle[r][k] = cycle[r][k + 8]
// is the colour of column k (mod 8) of screen rows r (mod 8); and the rows' bits.
std::uint8_t fillCycle[8][16];
std::uint8_t fillBits[8];

void PrepareFill() {
    const std::uint8_t on = static_cast<std::uint8_t>(g.fillColor);
    for (int r = 0; r < 8; ++r) {
        const std::uint8_t bits = kFillPatterns[g.fillPattern][r];
        fillBits[r] = bits;
        for (int k = 0; k < 8; ++k) fillCycle[r][k] = fillCycle[r][k + 8] = ((bits >> (7 - k)) & 1) ? on : 0;
    }
}

void ResetSettings() {
    g.color = 15;
    g.bkcolor = 0;
    g.lineStyle = kSolidLine;
    g.linePattern = 0xFFFF;
    g.thickness = kNormWidth;
    g.fillPattern = kSolidFill;
    g.fillColor = 15;
    PrepareFill();
    g.writeMode = 0;
    g.vx1 = 0;
    g.vy1 = 0;
    g.vx2 = kScreenWidth - 1;
    g.vy2 = kScreenHeight - 1;
    g.clip = true;
    g.cx1 = 0;
    g.cy1 = 0;
    g.cx2 = kScreenWidth - 1;
    g.cy2 = kScreenHeight - 1;
    g.cpx = 0;
    g.cpy = 0;
    g.font = kDefaultFont;
    g.direction = kHorizDir;
    g.charSize = 1;
    g.horizJustify = kLeftText;
    g.vertJustify = kTopText;
    g.frame.fill(0);
}

// Visits the pixels of the 1-pixel line from (x0, y0) to (x1, y1), in the
// direction-independent order described at the top: plot(x, y, index).
template <class PlotFn>
inline void Rasterize(int x0, int y0, int x1, int y1, PlotFn&& plot) {
    const int dx = std::abs(x1 - x0);
    const int dy = std::abs(y1 - y0);
    if (dx >= dy) {
        if (x0 > x1) {
            std::swap(x0, x1);
            std::swap(y0, y1);
        }
        const int sy = y1 >= y0 ? 1 : -1;
        long long err = 2LL * dy - dx;
        int y = y0;
        for (int i = 0, x = x0; i <= dx; ++i, ++x) {
            plot(x, y, i);
            if (err > 0) {
                y += sy;
                err -= 2LL * dx;
            }
            err += 2LL * dy;
        }
    } else {
        if (y0 > y1) {
            std::swap(x0, x1);
            std::swap(y0, y1);
        }
        const int sx = x1 >= x0 ? 1 : -1;
        long long err = 2LL * dx - dy;
        int x = x0;
        for (int i = 0, y = y0; i <= dy; ++i, ++y) {
            plot(x, y, i);
            if (err > 0) {
                x += sx;
                err -= 2LL * dy;
            }
            err += 2LL * dx;
        }
    }
}

bool OutOfRange(int v) { return v < -kCoordLimit || v > kCoordLimit; }

// Fills the pixels x1..x2 of screen row y (already clipped) with the fill pattern.
inline void FillSpan(int y, int x1, int x2) {
    if (x1 > x2) return;
    std::uint8_t* row = g.frame.data() + static_cast<std::size_t>(y) * kScreenWidth;
    const std::uint8_t bits = fillBits[y & 7];
    const std::size_t n = static_cast<std::size_t>(x2 - x1 + 1);
    if (n <= 8) {  // short spans (edge pixels): no call
        const std::uint8_t* src = fillCycle[y & 7];
        for (int x = x1; x <= x2; ++x) row[x] = src[x & 7];
        return;
    }
    if (bits == 0xFF) {
        std::memset(row + x1, g.fillColor, n);
        return;
    }
    if (bits == 0x00) {
        std::memset(row + x1, 0, n);
        return;
    }
    const std::uint8_t* src = fillCycle[y & 7] + (x1 & 7);  // src[k] is the colour of column x1 + k (period 8)
    int x = x1;
    for (; x + 7 <= x2; x += 8) std::memcpy(row + x, src, 8);
    for (int k = 0; x <= x2; ++x, ++k) row[x] = src[k];
}

// Fills x1..x2 of row y, clipped to the clip rectangle.
inline void FillSpanClipped(int y, int x1, int x2) {
    if (y < g.cy1 || y > g.cy2) return;
    FillSpan(y, std::max(x1, g.cx1), std::min(x2, g.cx2));
}

// Fills, with the fill pattern, every pixel of the 1-pixel rasterisation of a segment.
void FillSegmentPixels(int x0, int y0, int x1, int y1) {
    int runY = 0;
    int runX1 = 0;
    int runX2 = -1;
    bool open = false;
    Rasterize(x0, y0, x1, y1, [&](int x, int y, int) {
        if (open && y == runY && x == runX2 + 1) {
            runX2 = x;
            return;
        }
        if (open) FillSpanClipped(runY, runX1, runX2);
        open = true;
        runY = y;
        runX1 = runX2 = x;
    });
    if (open) FillSpanClipped(runY, runX1, runX2);
}

std::uint16_t CurrentPattern() { return g.linePattern; }

// A line in viewport coordinates with the current colour and line style.
void StyledLine(int x1, int y1, int x2, int y2) {
    DrawLine(x1 + g.vx1, y1 + g.vy1, x2 + g.vx1, y2 + g.vy1, static_cast<std::uint8_t>(g.color), CurrentPattern(),
             g.thickness == kThickWidth);
}

long long FloorDiv(long long a, long long b) {
    long long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

}  // namespace

void DrawLine(int x1, int y1, int x2, int y2, std::uint8_t color, std::uint16_t pattern, bool thick) {
    if (OutOfRange(x1) || OutOfRange(y1) || OutOfRange(x2) || OutOfRange(y2)) return;
    const int m = thick ? 1 : 0;
    // Trivial rejection: both ends beyond the same side of the clip rectangle.
    if ((x1 < g.cx1 - m && x2 < g.cx1 - m) || (x1 > g.cx2 + m && x2 > g.cx2 + m) ||
        (y1 < g.cy1 - m && y2 < g.cy1 - m) || (y1 > g.cy2 + m && y2 > g.cy2 + m))
        return;
    const bool rows = std::abs(x2 - x1) > std::abs(y2 - y1);  // more horizontal than vertical
    if (!thick) {
        if (pattern == 0xFFFF) {
            Rasterize(x1, y1, x2, y2, [&](int x, int y, int) { Plot(x, y, color); });
        } else {
            Rasterize(x1, y1, x2, y2, [&](int x, int y, int i) {
                if ((pattern >> (15 - (i & 15))) & 1) Plot(x, y, color);
            });
        }
        return;
    }
    Rasterize(x1, y1, x2, y2, [&](int x, int y, int i) {
        if (!((pattern >> (15 - (i & 15))) & 1)) return;
        if (rows) {
            Plot(x, y - 1, color);
            Plot(x, y, color);
            Plot(x, y + 1, color);
        } else {
            Plot(x - 1, y, color);
            Plot(x, y, color);
            Plot(x + 1, y, color);
        }
    });
}

}  // namespace detail

using detail::g;
using detail::RequireActive;

// ---------------------------------------------------------------- graphics mode

void setdisplayhooks(DisplayHooks hooks) { g.hooks = hooks; }

void registerdriver() { g.result = kGrOk; }

void registerfont() {
    g.smallFontRegistered = true;
    g.result = kGrOk;
}

void detectgraph(int& driver, int& mode) {
    driver = kDriverVga;
    mode = kModeVgaHi;
    g.result = kGrOk;
}

void initgraph(int& driver, int& mode, std::string_view graphicsDir) {
    if (g.active) closegraph();
    if (driver == kDetect) detectgraph(driver, mode);
    // Whatever was asked, the mode is VGA 640x480 in 16 colours.
    driver = kDriverVga;
    mode = kModeVgaHi;
    g.graphicsDir.assign(graphicsDir);
    detail::ResetLoadedFonts();
    std::string reason;
    const bool opened = g.hooks.open ? g.hooks.open(reason) : true;
    if (!opened) {
        g.active = false;
        g.inactiveReason = reason.empty() ? std::string("the display could not be opened") : reason;
        g.result = kGrNotDetected;
        return;
    }
    detail::ResetSettings();
    g.active = true;
    g.result = kGrOk;
}

int graphresult() {
    const int r = g.result;
    g.result = kGrOk;
    return r;
}

void restorecrtmode() {}

void closegraph() {
    if (!g.active) return;
    g.active = false;
    g.inactiveReason = "graphics mode was closed";
    if (g.hooks.close) g.hooks.close();
}

bool graphicsActive() { return g.active; }

// ---------------------------------------------------------------- frame

const Frame& screen() { return g.frame; }

Palette displaypalette() {
    Palette p = kEgaPalette;
    p[0] = kEgaPalette[static_cast<std::size_t>(g.bkcolor)];
    return p;
}

std::uint32_t displayedcolor(int screenX, int screenY) {
    if (screenX < 0 || screenX >= kScreenWidth || screenY < 0 || screenY >= kScreenHeight) return 0;
    const std::uint8_t index = g.frame[static_cast<std::size_t>(screenY) * kScreenWidth + screenX];
    return index == 0 ? kEgaPalette[static_cast<std::size_t>(g.bkcolor)] : kEgaPalette[index & 15];
}

int getpixel(int x, int y) {
    const int sx = x + g.vx1;
    const int sy = y + g.vy1;
    if (sx < 0 || sx >= kScreenWidth || sy < 0 || sy >= kScreenHeight) return -1;
    return g.frame[static_cast<std::size_t>(sy) * kScreenWidth + sx];
}

// ---------------------------------------------------------------- settings

void setviewport(int x1, int y1, int x2, int y2, bool clip) {
    RequireActive();
    if (x1 < 0 || y1 < 0 || x2 >= kScreenWidth || y2 >= kScreenHeight || x1 > x2 || y1 > y2) {
        g.result = kGrError;
        return;
    }
    g.vx1 = x1;
    g.vy1 = y1;
    g.vx2 = x2;
    g.vy2 = y2;
    g.clip = clip;
    if (clip) {
        g.cx1 = x1;
        g.cy1 = y1;
        g.cx2 = x2;
        g.cy2 = y2;
    } else {
        g.cx1 = 0;
        g.cy1 = 0;
        g.cx2 = kScreenWidth - 1;
        g.cy2 = kScreenHeight - 1;
    }
    g.cpx = 0;
    g.cpy = 0;
}

void getviewsettings(ViewPortType& viewport) { viewport = {g.vx1, g.vy1, g.vx2, g.vy2, g.clip}; }

void clearviewport() {
    RequireActive();
    for (int y = g.vy1; y <= g.vy2; ++y)
        std::memset(g.frame.data() + static_cast<std::size_t>(y) * kScreenWidth + g.vx1, 0,
                    static_cast<std::size_t>(g.vx2 - g.vx1 + 1));
    g.cpx = 0;
    g.cpy = 0;
}

void setbkcolor(int color) {
    RequireActive();
    if (color < 0 || color > 15) {
        g.result = kGrError;
        return;
    }
    g.bkcolor = color;
}

int getbkcolor() { return g.bkcolor; }

void setcolor(int color) {
    RequireActive();
    if (color < 0 || color > 15) {
        g.result = kGrError;
        return;
    }
    g.color = color;
}

int getcolor() { return g.color; }

void setlinestyle(int style, unsigned pattern, int thickness) {
    RequireActive();
    if (style < kSolidLine || style > kUserBitLine || (thickness != kNormWidth && thickness != kThickWidth)) {
        g.result = kGrError;
        return;
    }
    g.lineStyle = style;
    g.linePattern = style == kUserBitLine ? static_cast<std::uint16_t>(pattern & 0xFFFF)
                                          : detail::kLinePatterns[style];
    g.thickness = thickness;
}

void setfillstyle(int pattern, int color) {
    RequireActive();
    if (pattern < 0 || pattern > kMaxFillPattern || color < 0 || color > 15) {
        g.result = kGrError;
        return;
    }
    g.fillPattern = pattern;
    g.fillColor = color;
    detail::PrepareFill();
}

void setwritemode(int mode) {
    RequireActive();
    g.writeMode = mode & 1;  // recorded only: drawing always overwrites
}

int getmaxx() { return kScreenWidth - 1; }
int getmaxy() { return kScreenHeight - 1; }
int getx() { return g.cpx; }
int gety() { return g.cpy; }

// ---------------------------------------------------------------- drawing

void putpixel(int x, int y, int color) {
    RequireActive();
    detail::Plot(x + g.vx1, y + g.vy1, static_cast<std::uint8_t>(color & 15));
}

void moveto(int x, int y) {
    RequireActive();
    g.cpx = x;
    g.cpy = y;
}

void lineto(int x, int y) {
    RequireActive();
    detail::StyledLine(g.cpx, g.cpy, x, y);
    g.cpx = x;
    g.cpy = y;
}

void line(int x1, int y1, int x2, int y2) {
    RequireActive();
    detail::StyledLine(x1, y1, x2, y2);
}

void rectangle(int x1, int y1, int x2, int y2) {
    RequireActive();
    detail::StyledLine(x1, y1, x2, y1);
    detail::StyledLine(x2, y1, x2, y2);
    detail::StyledLine(x2, y2, x1, y2);
    detail::StyledLine(x1, y2, x1, y1);
    // A thick frame is a full band one pixel beyond each edge: the four edges
    // leave the outer corner pixels out, so they are set here (when the line
    // pattern starts with a dot, as each edge does at its corners).
    if (g.thickness == kThickWidth && (g.linePattern & 0x8000)) {
        const int lx = std::min(x1, x2) - 1 + g.vx1, hx = std::max(x1, x2) + 1 + g.vx1;
        const int ly = std::min(y1, y2) - 1 + g.vy1, hy = std::max(y1, y2) + 1 + g.vy1;
        const auto c = static_cast<std::uint8_t>(g.color);
        detail::Plot(lx, ly, c);
        detail::Plot(hx, ly, c);
        detail::Plot(lx, hy, c);
        detail::Plot(hx, hy, c);
    }
}

void drawpoly(std::span<const Point> points) {
    RequireActive();
    for (std::size_t i = 1; i < points.size(); ++i)
        detail::StyledLine(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
}

void bar(int x1, int y1, int x2, int y2) {
    RequireActive();
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    x1 += g.vx1;
    x2 += g.vx1;
    y1 += g.vy1;
    y2 += g.vy1;
    const int ya = std::max(y1, g.cy1);
    const int yb = std::min(y2, g.cy2);
    const int xa = std::max(x1, g.cx1);
    const int xb = std::min(x2, g.cx2);
    for (int y = ya; y <= yb; ++y) detail::FillSpan(y, xa, xb);
}

void fillpoly(std::span<const Point> points) {
    RequireActive();
    const int n = static_cast<int>(points.size());
    if (n == 0) return;
    if (n > detail::kMaxPolyVertices) {
        g.result = kGrError;
        return;
    }
    int xs[detail::kMaxPolyVertices];
    int ys[detail::kMaxPolyVertices];
    int ymin = 0;
    int ymax = 0;
    for (int i = 0; i < n; ++i) {
        xs[i] = points[static_cast<std::size_t>(i)].x + g.vx1;
        ys[i] = points[static_cast<std::size_t>(i)].y + g.vy1;
        if (i == 0 || ys[i] < ymin) ymin = ys[i];
        if (i == 0 || ys[i] > ymax) ymax = ys[i];
    }

    // Interior: pixel centres inside the polygon, even-odd rule, edges
    // half-open in y. Each edge's x on the current row is kept exactly as
    // xi + ri / den (0 <= ri < den) and stepped row by row without division.
    struct Edge {
        int ybot;            // first row past the edge
        long long xi, ri;    // x on the current row
        long long den;       // yb - ya > 0
        long long qi, qr;    // step per row: qi + qr / den
    };
    Edge edges[detail::kMaxPolyVertices];
    int edgeTop[detail::kMaxPolyVertices];
    int edgeCount = 0;
    const int rowFirst = std::max(ymin, g.cy1);
    const int rowLast = std::min(ymax, g.cy2);
    for (int i = 0; i < n; ++i) {
        const int j = i + 1 == n ? 0 : i + 1;
        int xa = xs[i], ya = ys[i], xb = xs[j], yb = ys[j];
        if (ya == yb) continue;
        if (ya > yb) {
            std::swap(xa, xb);
            std::swap(ya, yb);
        }
        if (yb <= rowFirst || ya > rowLast) continue;
        Edge& e = edges[edgeCount];
        e.ybot = yb;
        e.den = yb - ya;
        const long long dx = xb - xa;
        e.qi = detail::FloorDiv(dx, e.den);
        e.qr = dx - e.qi * e.den;
        const int start = std::max(ya, rowFirst);
        const long long num = dx * (start - ya);
        const long long q = detail::FloorDiv(num, e.den);
        e.xi = xa + q;
        e.ri = num - q * e.den;
        edgeTop[edgeCount] = start;
        ++edgeCount;
    }
    int order[detail::kMaxPolyVertices];
    for (int y = rowFirst; y <= rowLast && edgeCount > 0; ++y) {
        int count = 0;
        for (int k = 0; k < edgeCount; ++k) {
            Edge& e = edges[k];
            if (y < edgeTop[k] || y >= e.ybot) continue;
            // insertion by exact value: a < b  <=>  xa + ra/da < xb + rb/db
            int m = count++;
            while (m > 0) {
                const Edge& p = edges[order[m - 1]];
                const bool greater = p.xi != e.xi ? p.xi > e.xi : p.ri * e.den > e.ri * p.den;
                if (!greater) break;
                order[m] = order[m - 1];
                --m;
            }
            order[m] = k;
        }
        for (int k = 0; k + 1 < count; k += 2) {
            const Edge& a = edges[order[k]];
            const Edge& b = edges[order[k + 1]];
            const long long left = a.xi + (a.ri > 0 ? 1 : 0);  // ceil
            const long long right = b.xi;                      // floor
            const long long lo = std::max<long long>(left, g.cx1);
            const long long hi = std::min<long long>(right, g.cx2);
            if (lo <= hi) detail::FillSpan(y, static_cast<int>(lo), static_cast<int>(hi));
        }
        for (int k = 0; k < edgeCount; ++k) {
            Edge& e = edges[k];
            if (y < edgeTop[k] || y >= e.ybot) continue;
            e.xi += e.qi;
            e.ri += e.qr;
            if (e.ri >= e.den) {
                e.ri -= e.den;
                ++e.xi;
            }
        }
    }

    // Boundary: every pixel that the (1-pixel) outline covers.
    for (int i = 0; i < n; ++i) {
        const int j = i + 1 == n ? 0 : i + 1;
        if (detail::OutOfRange(xs[i]) || detail::OutOfRange(ys[i]) || detail::OutOfRange(xs[j]) ||
            detail::OutOfRange(ys[j]))
            continue;
        detail::FillSegmentPixels(xs[i], ys[i], xs[j], ys[j]);
    }

    // The closed outline in the current colour and line style.
    for (int i = 0; i < n; ++i) {
        const int j = i + 1 == n ? 0 : i + 1;
        detail::StyledLine(points[static_cast<std::size_t>(i)].x, points[static_cast<std::size_t>(i)].y,
                           points[static_cast<std::size_t>(j)].x, points[static_cast<std::size_t>(j)].y);
    }
}

}  // namespace gfx
