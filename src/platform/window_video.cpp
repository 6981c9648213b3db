// The window back end's picture: the window's icon and zoom, uploading the
// frame where it changed, redrawing, and full screen.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "platform/window_backend.hpp"
#include "platform/window_icon.hpp"

namespace platform::window {

namespace {

constexpr int kDecorationAllowance = 32;  // room left for the title bar when choosing the zoom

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

void WindowBackend::Present(const base::Frame& frame, const base::Palette& palette) {
    frame_ = &frame;
    palette_ = palette;
}

// Uploads the rows that changed since the last time (all of them when forced
// or when the palette changed) and shows the picture. Nothing changed:
// nothing to do, the window still shows it.
void WindowBackend::Show(bool force) {
    if (!open_ || frame_ == nullptr) return;
    const base::Frame& frame = *frame_;
    const base::Palette& palette = palette_;
    auto row = [](const base::Frame& f, int y) { return f.data() + static_cast<std::size_t>(y) * kWidth; };
    int first = 0;
    int last = kHeight - 1;
    if (!force && shownValid_ && palette == shownPalette_) {
        while (first < kHeight && std::memcmp(row(frame, first), row(*shown_, first), kWidth) == 0) ++first;
        if (first == kHeight) return;
        while (std::memcmp(row(frame, last), row(*shown_, last), kWidth) == 0) --last;
    }
    std::array<Uint32, 16> argb{};
    for (std::size_t i = 0; i < argb.size(); ++i) argb[i] = 0xFF000000u | palette[i];
    const SDL_Rect band{0, first, kWidth, last - first + 1};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, &band, &pixels, &pitch) == 0) {
        for (int y = first; y <= last; ++y) {
            auto* out = reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(pixels) +
                                                  static_cast<std::ptrdiff_t>(y - first) * pitch);
            const std::uint8_t* indexes = row(frame, y);
            for (int x = 0; x < kWidth; ++x) out[x] = argb[indexes[x] & 15u];
        }
        SDL_UnlockTexture(texture_);
        std::memcpy(shown_->data() + static_cast<std::size_t>(first) * kWidth, row(frame, first),
                    static_cast<std::size_t>(last - first + 1) * kWidth);
        shownPalette_ = palette;
        shownValid_ = true;
    }
    Redraw();
}

void WindowBackend::Redraw() {
    if (!open_) return;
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
