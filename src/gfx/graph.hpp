// The graphics layer: a 640x480 frame of 16 colour indexes with the drawing
// operations the program uses (viewports with clipping, lines, rectangles,
// polygons, bars, pattern fills, bitmap and stroked text).
//
// All settings (colour, line style, fill style, viewport, text settings) are
// global, as the callers expect. Coordinates are relative to the current
// viewport. Drawing before initgraph succeeded prints
// "Graphics error: graphics not initialized" and ends the program with exit code 1
// (raised as GraphicsNotInitialized so that the entry point can clean up).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/frame.hpp"

namespace gfx {

inline constexpr int kScreenWidth = base::kFrameWidth;
inline constexpr int kScreenHeight = base::kFrameHeight;

// Driver and mode numbers.
inline constexpr int kDetect = 0;
inline constexpr int kDriverCga = 1;
inline constexpr int kDriverVga = 9;
inline constexpr int kModeVgaHi = 2;  // 640x480, 16 colours

// Result codes reported by graphresult (reading it resets it to kGrOk).
inline constexpr int kGrOk = 0;
inline constexpr int kGrNotInitialized = -1;     // drawing attempted without graphics mode
inline constexpr int kGrNotDetected = -2;     // initgraph: the display could not be opened
inline constexpr int kGrFontNotFound = -8;    // a stroked font file could not be loaded
inline constexpr int kGrError = -11;          // a value refused (fill pattern, colour, style, viewport, ...)
inline constexpr int kGrInvalidFontNum = -14; // a font number other than 0, 1, 2

// Line styles and thickness.
inline constexpr int kSolidLine = 0;
inline constexpr int kDottedLine = 1;
inline constexpr int kCenterLine = 2;
inline constexpr int kDashedLine = 3;
inline constexpr int kUserBitLine = 4;  // the pattern passed to setlinestyle
inline constexpr int kNormWidth = 1;
inline constexpr int kThickWidth = 3;

// Fill patterns 0..11.
inline constexpr int kEmptyFill = 0;
inline constexpr int kSolidFill = 1;
inline constexpr int kWideDotFill = 10;
inline constexpr int kCloseDotFill = 11;
inline constexpr int kMaxFillPattern = 11;

// Fonts and text justification.
inline constexpr int kDefaultFont = 0;   // 8x8 bitmap font, code page 437
inline constexpr int kTriplexFont = 1;   // stroked, loaded from the graphics file directory
inline constexpr int kSmallFont = 2;     // stroked, built into the program
inline constexpr int kHorizDir = 0;
inline constexpr int kLeftText = 0, kCenterText = 1, kRightText = 2;
inline constexpr int kBottomText = 0, kCenterVertText = 1, kTopText = 2;  // vertical

struct Point {
    std::int16_t x;
    std::int16_t y;
    friend bool operator==(const Point&, const Point&) = default;
};

using base::Frame;
using base::Palette;
using base::kEgaPalette;

// Raised by the first drawing call when graphics mode was not entered.
struct GraphicsNotInitialized {
    std::string reason;  // the display back end's reason
};

// The display back end that initgraph opens and closegraph closes.
struct DisplayHooks {
    bool (*open)(std::string& reason) = nullptr;  // false with a reason when no display could be had
    void (*close)() = nullptr;
};
void setdisplayhooks(DisplayHooks hooks);

// Graphics file directory: where the triplex font file is looked for first.
void registerdriver();   // the built-in display driver: always succeeds
void registerfont();     // the built-in small stroked font: always succeeds
void detectgraph(int& driver, int& mode);
void initgraph(int& driver, int& mode, std::string_view graphicsDir);
int graphresult();
void restorecrtmode();
void closegraph();
bool graphicsActive();

// The frame and how it looks.
const Frame& screen();                 // colour indexes
Palette displaypalette();              // the EGA palette with index 0 showing as the background colour
std::uint32_t displayedcolor(int screenX, int screenY);  // 0xRRGGBB of a screen pixel as displayed
int getpixel(int x, int y);            // colour index, viewport-relative; -1 outside the screen

// Settings.
struct ViewPortType {
    int left, top, right, bottom;  // screen coordinates
    bool clip;
};
void setviewport(int x1, int y1, int x2, int y2, bool clip);
void getviewsettings(ViewPortType& viewport);
void clearviewport();
// The clip rectangle in screen coordinates. narrowclip narrows it to its part
// inside the box x1..x2, y1..y2 (viewport coordinates; empty when they do not
// meet) until restoreclip puts back what it returns, or until setviewport.
struct ClipBox {
    int left, top, right, bottom;
};
ClipBox narrowclip(int x1, int y1, int x2, int y2);
void restoreclip(const ClipBox& clip);
void setbkcolor(int color);
int getbkcolor();
void setcolor(int color);
int getcolor();
void setlinestyle(int style, unsigned pattern, int thickness);
void setfillstyle(int pattern, int color);  // patterns above 11 are refused; the fill style stays as it was
void setwritemode(int mode);                // only the lowest bit counts; drawing stays overwrite
void settextstyle(int font, int direction, int size);
void settextjustify(int horiz, int vert);
int getmaxx();
int getmaxy();
int getx();
int gety();

// Drawing.
void putpixel(int x, int y, int color);
void moveto(int x, int y);
void lineto(int x, int y);
void line(int x1, int y1, int x2, int y2);
void rectangle(int x1, int y1, int x2, int y2);
void drawpoly(std::span<const Point> points);
void bar(int x1, int y1, int x2, int y2);
void fillpoly(std::span<const Point> points);
// Writes colour 0, once, to every pixel that fillpoly with a solid 1-pixel
// outline writes for any of the polygons (at most 8): their interiors and the
// pixels of their edges. Blanks what several polygons covered without going
// over their overlaps again.
void clearpolys(std::span<const std::span<const Point>> polygons);
// Writes colour 0 to the box x1..x2, y1..y2 (viewport coordinates, clipped),
// leaving the fill style as it is.
void clearbox(int x1, int y1, int x2, int y2);
void outtextxy(int x, int y, std::string_view text);  // characters as setcharset says
int textwidth(std::string_view text);
int textheight(std::string_view text);

// What the bytes of a text stand for. Code page 437, the default, is the
// English texts' own; UTF-8 is the translations', drawn in the bitmap font
// through its second glyph table (the accented letters, and code page 437's
// characters by their code points). In UTF-8 a byte that starts no
// well-formed character is taken as code page 437, so that a degree sign
// passed in as 248 still shows. The stroked fonts draw ASCII alone in either.
// Kept across initgraph.
enum class Charset : std::uint8_t { cp437, utf8 };
void setcharset(Charset charset);
Charset getcharset();

}  // namespace gfx
