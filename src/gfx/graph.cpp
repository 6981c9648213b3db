// The graphics layer's mode and settings: initgraph and closegraph, the frame
// and its palette, the viewport, colours, line and fill styles, and pixels.
// Lines are in lines.cpp, fills and polygons in fill.cpp, clearpolys in
// clearpolys.cpp, text in text.cpp.
#include <algorithm>
#include <cstring>

#include "gfx/graph.hpp"
#include "gfx/internal.hpp"

namespace gfx {
namespace detail {

// The one state behind every function here. Drawing calls and setters check it through
// RequireActive before they touch it, while the getters read it unchecked, so they still answer
// after closegraph with the last values. Each successful initgraph resets the drawing settings;
// the hooks and the registered font flag outlive it.
State g;

// The result is stored before the throw, so graphresult still reports kGrNotInitialized to a
// caller that catches the exception.
void RequireActive() {
    if (!g.active) {
        g.result = kGrNotInitialized;
        throw GraphicsNotInitialized{g.inactiveReason};
    }
}

namespace {

// Indexed by line style, with bit 15 as the first pixel: 0xF8F8 is 5 on, 3 off, twice.
// kUserBitLine (4) lies past the end and must never be used as an index.
constexpr std::uint16_t kLinePatterns[4] = {
    0xFFFF,  // solid
    0xCCCC,  // dotted: 2 on, 2 off
    0xFC78,  // centre line
    0xF8F8,  // dashed
};

void ResetSettings() {
    g.color = 15;
    g.bkcolor = 0;
    g.lineStyle = kSolidLine;
    g.linePattern = 0xFFFF;
    g.thickness = kNormWidth;
    g.fillPattern = kSolidFill;
    g.fillColor = 15;
    // Has to follow the two fill settings above, because it expands them for the span writers.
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
    // Drawing goes back to the screen and its own record, even if a layer was the target or a
    // capture was running when the mode was last left.
    g.target = g.frame.data();
    g.marks = &g.changed;
    g.capture = nullptr;
    // The fill above wrote the frame without marking anything, so the whole screen is recorded as
    // changed here.
    g.changed.MarkRows(0, kScreenHeight - 1, 0, kScreenWidth - 1);
}

}  // namespace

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
    // A running session is closed first, so the close hook runs before the open hook is called
    // again.
    if (g.active) closegraph();
    if (driver == kDetect) detectgraph(driver, mode);
    // Whatever was asked, the mode is VGA 640x480 in 16 colours.
    driver = kDriverVga;
    mode = kModeVgaHi;
    g.graphicsDir.assign(graphicsDir);
    detail::ResetLoadedFonts();
    std::string reason;
    // With no open hook installed the mode counts as opened, so the layer can draw into its frame
    // without a display.
    const bool opened = g.hooks.open ? g.hooks.open(reason) : true;
    if (!opened) {
        g.active = false;
        // RequireActive hands this text on in its exception. The settings and the frame keep their
        // old contents on this path.
        g.inactiveReason = reason.empty() ? std::string("the display could not be opened") : reason;
        g.result = kGrNotDetected;
        return;
    }
    detail::ResetSettings();
    g.active = true;
    g.result = kGrOk;
}

// A setter that succeeds leaves the result alone, so an earlier refusal stays readable until this
// call or until a function that stores kGrOk.
int graphresult() {
    const int r = g.result;
    g.result = kGrOk;
    return r;
}

void restorecrtmode() {}

void closegraph() {
    // A second call does nothing, so the close hook runs once for each successful opening.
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
    // Only the palette entry changes, not the frame: after setbkcolor(1) every pixel of index 0
    // shows as blue without being redrawn.
    p[0] = kEgaPalette[static_cast<std::size_t>(g.bkcolor)];
    return p;
}

std::uint32_t displayedcolor(int screenX, int screenY) {
    if (screenX < 0 || screenX >= kScreenWidth || screenY < 0 || screenY >= kScreenHeight) return 0;
    const std::uint8_t index = g.frame[static_cast<std::size_t>(screenY) * kScreenWidth + screenX];
    return index == 0 ? kEgaPalette[static_cast<std::size_t>(g.bkcolor)] : kEgaPalette[index & 15];
}

// Only the screen bounds count, not the viewport's or the clip rectangle's: with the viewport at
// 100, 50, getpixel(-10, 0) reads screen pixel 90, 50.
int getpixel(int x, int y) {
    const int sx = x + g.vx1;
    const int sy = y + g.vy1;
    if (sx < 0 || sx >= kScreenWidth || sy < 0 || sy >= kScreenHeight) return -1;
    return g.frame[static_cast<std::size_t>(sy) * kScreenWidth + sx];
}

// ---------------------------------------------------------------- settings

void setviewport(int x1, int y1, int x2, int y2, bool clip) {
    RequireActive();
    // A bad rectangle is refused whole, so the stored viewport always lies on the screen with its
    // corners in order. clearviewport relies on that.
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
        // Without clipping the viewport still moves the origin, but drawing may reach the whole
        // screen.
        g.cx1 = 0;
        g.cy1 = 0;
        g.cx2 = kScreenWidth - 1;
        g.cy2 = kScreenHeight - 1;
    }
    g.cpx = 0;
    g.cpy = 0;
}

void getviewsettings(ViewPortType& viewport) { viewport = {g.vx1, g.vy1, g.vx2, g.vy2, g.clip}; }

// Taking the larger start and the smaller end can only shrink the rectangle. With the viewport at
// 100, a box 10..50 becomes 110..150. If nothing is left, a start exceeds its end and Plot rejects
// every pixel. Nested calls must be undone in reverse order.
ClipBox narrowclip(int x1, int y1, int x2, int y2) {
    const ClipBox kept{g.cx1, g.cy1, g.cx2, g.cy2};
    g.cx1 = std::max(g.cx1, x1 + g.vx1);
    g.cy1 = std::max(g.cy1, y1 + g.vy1);
    g.cx2 = std::min(g.cx2, x2 + g.vx1);
    g.cy2 = std::min(g.cy2, y2 + g.vy1);
    return kept;
}

void restoreclip(const ClipBox& clip) {
    g.cx1 = clip.left;
    g.cy1 = clip.top;
    g.cx2 = clip.right;
    g.cy2 = clip.bottom;
}

namespace {

// Colour 0 over left..right, top..bottom (screen coordinates, on the screen, not empty).
void BlankRect(int left, int top, int right, int bottom) {
    // Both ends are inclusive, so 10..12 clears 3 bytes in each row. The caller guarantees a box
    // that is not empty.
    detail::MarkRows(top, bottom, left, right);
    for (int y = top; y <= bottom; ++y)
        std::memset(g.target + static_cast<std::size_t>(y) * kScreenWidth + left, 0, static_cast<std::size_t>(right - left + 1));
}

}  // namespace

void clearbox(int x1, int y1, int x2, int y2) {
    RequireActive();
    // The corners may come in any order: with the viewport at 100 and no tighter clip, x values 50
    // and 10 give 110..150.
    const int left = std::max(std::min(x1, x2) + g.vx1, g.cx1), right = std::min(std::max(x1, x2) + g.vx1, g.cx2);
    const int top = std::max(std::min(y1, y2) + g.vy1, g.cy1), bottom = std::min(std::max(y1, y2) + g.vy1, g.cy2);
    // An empty box must stop here, as a negative width would turn into a huge memset length.
    if (left <= right && top <= bottom) BlankRect(left, top, right, bottom);
}

void clearviewport() {
    RequireActive();
    // Uses the viewport itself, so a rectangle set by narrowclip does not limit the clearing.
    BlankRect(g.vx1, g.vy1, g.vx2, g.vy2);
    g.cpx = 0;
    g.cpy = 0;
}

void setbkcolor(int color) {
    RequireActive();
    // The colour later indexes the palette without another check, so nothing outside 0..15 may be
    // stored.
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
    // The pattern argument counts for kUserBitLine alone, and only its low 16 bits; other styles
    // take theirs from the table.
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
    // The span writers work from the expanded pattern, so each change of pattern or colour must be
    // followed by this call.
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
    // The colour is wrapped rather than refused, unlike in setcolor: 17 draws as 1. Plot does the
    // clipping.
    detail::Plot(x + g.vx1, y + g.vy1, static_cast<std::uint8_t>(color & 15));
}

}  // namespace gfx
