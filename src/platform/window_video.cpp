// The window back end's picture: the window's icon and zoom, showing the
// frame where it changed (through the renderer's texture, or straight into
// the window's surface when the renderer draws in software), redrawing, and
// full screen.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/window_backend.hpp"
#include "platform/window_icon.hpp"

namespace platform::window {

namespace {

constexpr int kDecorationAllowance = 32;  // room left for the title bar when choosing the zoom
constexpr int kMaxRects = 4;             // changed rectangles handed to the window at once
constexpr long kBoxShare = 3;            // a box this many times the rectangles' area is sent whole
constexpr int kRectSlack = 16;            // columns a rectangle may widen by to take in the next row
constexpr int kBlock = 16;                // columns compared at once with what the window shows
static_assert(kWidth % kBlock == 0);

// The name of the OpenGL driver behind the current context, or "".
std::string_view GlRenderer() {
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    if (SDL_GL_GetCurrentContext() == nullptr) return {};
    const auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get != nullptr ? get(kGlRenderer) : nullptr;
    return name != nullptr ? std::string_view(reinterpret_cast<const char*>(name)) : std::string_view();
}

// Whether the renderer draws in software: SDL's own, or OpenGL on Mesa's
// software drivers.
bool SoftwareRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    if (std::string_view(info.name) == "software") return true;
    const std::string_view gl = GlRenderer();
    for (const std::string_view soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"}) {
        if (gl.find(soft) != std::string_view::npos) return true;
    }
    return false;
}

// The rectangles of the frame handed to the window: a row's changed span
// joins the rectangle that ends on the row above when the two together are
// hardly wider than the span (a slanting line makes a stair of narrow
// rectangles, not one box around it), else makes one of its own; once there
// are as many as the window takes at once, it joins the last one.
struct ChangedRects {
    std::array<SDL_Rect, kMaxRects> rects{};
    int count = 0;
    // Rectangles that cover most of the box around them are handed on as
    // that box: each rectangle costs the X server a request of its own.
    void Settle() {
        if (count < 2) return;
        SDL_Rect box = rects[0];
        long area = 0;
        for (int i = 0; i < count; ++i) {
            const SDL_Rect& r = rects[static_cast<std::size_t>(i)];
            area += static_cast<long>(r.w) * r.h;
            const int x1 = std::min(box.x, r.x), y1 = std::min(box.y, r.y);
            const int x2 = std::max(box.x + box.w, r.x + r.w), y2 = std::max(box.y + box.h, r.y + r.h);
            box = {x1, y1, x2 - x1, y2 - y1};
        }
        if (static_cast<long>(box.w) * box.h > kBoxShare * area) return;
        rects[0] = box;
        count = 1;
    }
    void Add(int y, int lo, int hi) {
        for (int i = count - 1; i >= 0; --i) {
            SDL_Rect& r = rects[static_cast<std::size_t>(i)];
            if (r.y + r.h != y) continue;
            const int width = std::max(r.x + r.w - 1, hi) - std::min(r.x, lo) + 1;
            if (width <= std::max(r.w, hi - lo + 1) + kRectSlack && lo <= r.x + r.w && hi + 1 >= r.x) {
                return Join(r, y, lo, hi);
            }
        }
        if (count < kMaxRects) {
            rects[static_cast<std::size_t>(count++)] = {lo, y, hi - lo + 1, 1};
            return;
        }
        Join(rects[static_cast<std::size_t>(count - 1)], y, lo, hi);
    }
    static void Join(SDL_Rect& r, int y, int lo, int hi) {
        const int x1 = std::min(r.x, lo), x2 = std::max(r.x + r.w - 1, hi);
        r = {x1, r.y, x2 - x1 + 1, y - r.y + 1};
    }
};

// Sixteen pixels as one vector (SSE2 or NEON, else plain words).
using Block = std::uint8_t __attribute__((vector_size(kBlock)));

bool BlockDiffers(const std::uint8_t* a, const std::uint8_t* b) {
    Block u, v;
    std::memcpy(&u, a, sizeof u);
    std::memcpy(&v, b, sizeof v);
    const Block d = u ^ v;
    std::uint64_t w[2];
    std::memcpy(w, &d, sizeof w);
    return (w[0] | w[1]) != 0;
}

// The pixels of the marked rows that differ from what the window shows, in
// runs of blocks of kBlock columns, as span(y, x1, x2), top to bottom; each
// run is taken into `shown`. The marks are a superset: a moved block marks
// its whole rows, of which only the ends and the lines change. With `whole`,
// every row whole.
template <class Span>
void ForEachChange(const base::Frame& frame, base::Frame& shown, const base::ChangedRows& marked, bool whole,
                   Span span) {
    if (whole) {
        shown = frame;
        for (int y = 0; y < kHeight; ++y) span(y, 0, kWidth - 1);
        return;
    }
    for (int y = marked.first; y <= marked.last; ++y) {
        const auto r = static_cast<std::size_t>(y);
        if (marked.lo[r] > marked.hi[r]) continue;
        const std::uint8_t* now = frame.data() + r * kWidth;
        std::uint8_t* was = shown.data() + r * kWidth;
        int runFrom = 0, runTo = -1;
        const auto flush = [&] {
            if (runTo < runFrom) return;
            std::memcpy(was + runFrom, now + runFrom, static_cast<std::size_t>(runTo - runFrom + 1));
            span(y, runFrom, runTo);
            runTo = -1;
        };
        for (int x = marked.lo[r] / kBlock * kBlock; x <= marked.hi[r]; x += kBlock) {
            if (!BlockDiffers(now + x, was + x)) {
                flush();
                continue;
            }
            if (runTo < runFrom) runFrom = x;
            runTo = x + kBlock - 1;
        }
        flush();
    }
}

}  // namespace

// False when SDL chose a video driver that shows nothing (off-screen, dummy)
// without being asked for it by name.
bool RealDisplay() {
    const char* current = SDL_GetCurrentVideoDriver();
    if (current == nullptr) return false;
    const std::string_view driver(current);
    if (driver != "offscreen" && driver != "dummy") return true;
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return asked != nullptr && std::string_view(asked).find(driver) != std::string_view::npos;
}

// The program's icon, built in; a build without the icons keeps SDL's.
void SetIcon(SDL_Window* window) {
#ifdef FAULTBLOCK_WINDOW_ICON
    std::array<Uint32, kWindowIconSize * kWindowIconSize> argb{};
    for (std::size_t i = 0; i < argb.size(); ++i) {
        const std::uint8_t index = kWindowIcon[i];
        argb[i] = index == kWindowIconTransparent ? 0u : 0xFF000000u | base::kEgaPalette[index & 15u];
    }
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(argb.data(), kWindowIconSize, kWindowIconSize, 32,
                                                           kWindowIconSize * 4, SDL_PIXELFORMAT_ARGB8888);
    if (icon == nullptr) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
#else
    (void)window;
#endif
}

int WindowBackend::FittingScale() const {
    SDL_Rect usable{};
    const int display = window_ != nullptr ? SDL_GetWindowDisplayIndex(window_) : 0;
    if (SDL_GetDisplayUsableBounds(std::max(display, 0), &usable) != 0) return 1;
    const int fit = std::min(usable.w / kWidth, (usable.h - kDecorationAllowance) / kHeight);
    return std::max(fit, 1);
}

// Chooses how the picture reaches the window and makes what it needs. A
// renderer that draws in software (SDL's own, or OpenGL on an X server
// without direct rendering or on Mesa's software drivers) only adds its own
// copies, and its threads and memory, to the window's: the window's surface
// is used instead (in SDL 2 the two cannot share a window, so such a
// renderer is destroyed first). FAULTBLOCK_PRESENT=texture or surface
// chooses for tests and benchmarks. False when neither can be had.
bool WindowBackend::StartPicture() {
    const char* asked = std::getenv("FAULTBLOCK_PRESENT");
    const std::string_view choice = asked != nullptr ? asked : "";
    onSurface_ = choice == "surface" || (choice != "texture" && WithoutDirectRendering(window_));
    if (!onSurface_) {
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
        if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (renderer_ == nullptr) return false;
        // Whole-factor zoom, centred, black bars around it.
        SDL_RenderSetLogicalSize(renderer_, kWidth, kHeight);
        SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight);
        if (texture_ == nullptr) return false;
        if (choice != "texture" && SoftwareRenderer(renderer_)) {
            SDL_DestroyTexture(texture_);
            SDL_DestroyRenderer(renderer_);
            texture_ = nullptr;
            renderer_ = nullptr;
            onSurface_ = true;
        }
    }
    if (onSurface_) {
        // The display's own framebuffer (shared memory on X11), not one that
        // SDL would emulate with a renderer of its own.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (surface == nullptr || surface->format->BytesPerPixel != 4) return false;
    }
    picture_.pending = base::ChangedRows::All();
    shownFrame_ = nullptr;  // nothing shown yet
    const char* log = std::getenv("FAULTBLOCK_PRESENT_LOG");
    if (log != nullptr && *log != '\0') {
        presentLog_ = std::fopen(log, "w");
        if (presentLog_ != nullptr) setvbuf(presentLog_, nullptr, _IOLBF, 0);
    }
    return true;
}

void WindowBackend::Present(const base::Frame& frame, const base::Palette& palette,
                            const base::ChangedRows& changed) {
    picture_.Take(frame, palette, changed);
}

// Shows the rows that changed since the last time (all of them when forced).
// Nothing changed: nothing to do, the window still shows the picture.
void WindowBackend::Show(bool force) {
    if (!open_ || picture_.frame == nullptr) return;
    // Another frame or palette, or a window to draw anew: all of it, else
    // what differs from what it shows.
    const bool whole = force || picture_.frame != shownFrame_ || picture_.palette != shownPalette_;
    if (whole) picture_.pending = base::ChangedRows::All();
    if (picture_.pending.Empty()) return;
    const auto start = std::chrono::steady_clock::now();
    const int rows = picture_.pending.last - picture_.pending.first + 1;
    shownFrame_ = picture_.frame;
    shownPalette_ = picture_.palette;
    const long pixels = onSurface_ ? ShowOnSurface(whole) : ShowOnTexture(whole);
    picture_.pending.Clear();
    if (presentLog_ != nullptr) {
        const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
        std::fprintf(presentLog_, "%s rows %d pixels %ld us %lld\n", onSurface_ ? "surface" : "texture", rows, pixels,
                     static_cast<long long>(took.count()));
    }
}

// Converts the changed pixels of the frame and uploads the rectangles around
// them. The pixels shown.
long WindowBackend::ShowOnTexture(bool whole) {
    const base::Frame& frame = *picture_.frame;
    std::array<Uint32, 16> argb{};
    for (std::size_t i = 0; i < argb.size(); ++i) argb[i] = 0xFF000000u | picture_.palette[i];
    Uint32* converted = converted_->data();
    ChangedRects rects;
    long pixels = 0;
    ForEachChange(frame, *shown_, picture_.pending, whole, [&](int y, int lo, int hi) {
        const std::size_t at = static_cast<std::size_t>(y) * kWidth;
        for (int x = lo; x <= hi; ++x) {
            converted[at + static_cast<std::size_t>(x)] = argb[frame[at + static_cast<std::size_t>(x)] & 15u];
        }
        rects.Add(y, lo, hi);
        pixels += hi - lo + 1;
    });
    if (rects.count == 0) return 0;
    for (int i = 0; i < rects.count; ++i) {
        const SDL_Rect& rect = rects.rects[static_cast<std::size_t>(i)];
        SDL_UpdateTexture(texture_, &rect,
                          converted + static_cast<std::size_t>(rect.y) * kWidth + static_cast<std::size_t>(rect.x),
                          kWidth * static_cast<int>(sizeof(Uint32)));
    }
    Redraw();
    return pixels;
}

// Converts the changed pixels straight into the window's surface, zoomed by
// the largest whole factor that fits and centred with black bars, as the
// renderer's texture path shows it, and hands the window those rectangles.
// The pixels shown.
long WindowBackend::ShowOnSurface(bool whole) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr || surface->format->BytesPerPixel != 4) return 0;
    const int scale = std::max(1, std::min(surface->w / kWidth, surface->h / kHeight));
    const int ox = (surface->w - kWidth * scale) / 2, oy = (surface->h - kHeight * scale) / 2;
    std::array<Uint32, 16> mapped{};
    for (std::size_t i = 0; i < mapped.size(); ++i) {
        const std::uint32_t rgb = picture_.palette[i];
        mapped[i] = SDL_MapRGB(surface->format, static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                               static_cast<Uint8>(rgb));
    }
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return 0;
    auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
    if (whole) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    }
    const base::Frame& frame = *picture_.frame;
    ChangedRects rects;
    long shown = 0;
    ForEachChange(frame, *shown_, picture_.pending, whole, [&](int y, int lo, int hi) {
        const std::uint8_t* indexes = frame.data() + static_cast<std::size_t>(y) * kWidth;
        auto* out = reinterpret_cast<Uint32*>(pixels + static_cast<std::ptrdiff_t>(oy + y * scale) * surface->pitch) + ox;
        if (scale == 1) {
            for (int x = lo; x <= hi; ++x) out[x] = mapped[indexes[x] & 15u];
        } else if (scale == 2) {
            for (int x = lo; x <= hi; ++x) {
                const std::uint64_t c = mapped[indexes[x] & 15u];
                const std::uint64_t pair = c | c << 32;
                std::memcpy(out + 2 * x, &pair, sizeof pair);
            }
            std::memcpy(reinterpret_cast<std::uint8_t*>(out + lo * 2) + surface->pitch, out + lo * 2,
                        static_cast<std::size_t>(hi - lo + 1) * 8);
        } else {
            for (int x = lo; x <= hi; ++x) {
                const Uint32 c = mapped[indexes[x] & 15u];
                for (int k = 0; k < scale; ++k) out[x * scale + k] = c;
            }
            for (int k = 1; k < scale; ++k) {
                std::memcpy(reinterpret_cast<std::uint8_t*>(out + lo * scale) + static_cast<std::ptrdiff_t>(k) * surface->pitch,
                            out + lo * scale, static_cast<std::size_t>(hi - lo + 1) * static_cast<std::size_t>(scale) * 4);
            }
        }
        rects.Add(y, lo, hi);
        shown += hi - lo + 1;
    });
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (whole) {
        SDL_UpdateWindowSurface(window_);
    } else if (rects.count > 0) {
        rects.Settle();
        std::array<SDL_Rect, kMaxRects> zoomed{};
        for (int i = 0; i < rects.count; ++i) {
            const SDL_Rect& f = rects.rects[static_cast<std::size_t>(i)];
            zoomed[static_cast<std::size_t>(i)] = {ox + f.x * scale, oy + f.y * scale, f.w * scale, f.h * scale};
        }
        SDL_UpdateWindowSurfaceRects(window_, zoomed.data(), rects.count);
    }
    return shown;
}

void WindowBackend::Redraw() {
    if (!open_) return;
    if (onSurface_) {
        SDL_UpdateWindowSurface(window_);
        return;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

void WindowBackend::ToggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    needRedraw_ = true;
}

}  // namespace platform::window
