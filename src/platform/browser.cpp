// The browser back end: the WebAssembly program's screen, keys, sound and time, through browser.js.
#include "platform/browser.hpp"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "base/frame.hpp"
#include "platform/browser_keys.hpp"

// The page's half of the back end is Module.page (browser.js); these are the
// calls into it. Reading a key and sleeping suspend the program (asyncify)
// until the promise they await is settled.
EM_JS(void, fb_page_present, (const std::uint8_t* rgba, int width, int height), {
    Module.page.present(rgba, width, height);
});
EM_JS(void, fb_page_key_wait, (), { Module.page.keyWait(); });
EM_ASYNC_JS(int, fb_page_read_key, (), { return await Module.page.readKey(); });
EM_ASYNC_JS(void, fb_page_sleep, (int milliseconds), { await Module.page.sleep(milliseconds); });
EM_JS(void, fb_page_tone, (int hertz), { Module.page.tone(hertz); });
EM_JS(void, fb_page_message, (const char* text, int length), {
    Module.page.message(UTF8ToString(text, length));
});
EM_JS(void, fb_page_ended, (int code), { Module.page.ended(code); });

// The page writes a key's DOM key and code names here (each NUL-terminated,
// cut to fit) before it calls fb_map_key. Calls into the program during a
// suspended read go straight to the export, without allocating.
namespace {
constexpr std::size_t kKeyNameSize = 32;
std::array<char, 2 * kKeyNameSize> keyNames{};
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE char* fb_key_names() { return keyNames.data(); }

// Called by the page for every keydown event and every key pad button: maps
// the key and returns, packed, what the page does with it: bits 0-7 and 8-15
// the key characters, 16-17 their number, bit 18 prevent the browser's
// action, bit 19 switch full screen. flags: 1 Shift, 2 Ctrl, 4 Alt,
// 8 AltGraph, 16 Meta.
extern "C" EMSCRIPTEN_KEEPALIVE int fb_map_key(int flags) {
    keyNames[kKeyNameSize - 1] = '\0';
    keyNames[2 * kKeyNameSize - 1] = '\0';
    const platform::browser::DomKey event{keyNames.data(), keyNames.data() + kKeyNameSize, (flags & 1) != 0,
                                          (flags & 2) != 0, (flags & 4) != 0, (flags & 8) != 0, (flags & 16) != 0};
    const platform::browser::PageKey mapped = platform::browser::MapDomKey(event);
    return mapped.chars.chars[0] | mapped.chars.chars[1] << 8 | mapped.chars.length << 16 |
           (mapped.prevent ? 1 << 18 : 0) | (mapped.toggleFullscreen ? 1 << 19 : 0);
}

namespace platform {

namespace {

constexpr int kWidth = base::kFrameWidth;
constexpr int kHeight = base::kFrameHeight;
constexpr std::size_t kPixels = static_cast<std::size_t>(kWidth) * kHeight;

class BrowserBackend final : public Backend {
public:
    bool Open(std::string&) override {
        shownValid_ = false;
        return true;
    }
    void Close() override { ToneOff(); }
    void Present(const base::Frame& frame, const base::Palette& palette) override {
        frame_ = &frame;
        palette_ = palette;
    }
    std::uint8_t ReadKey() override;
    void Played(std::uint8_t c) override;
    void ToneOn(int hertz) override {
        if (hertz <= 0) return ToneOff();
        fb_page_tone(hertz);
    }
    void ToneOff() override { fb_page_tone(0); }
    void Delay(int milliseconds) override {
        Show();
        fb_page_sleep(std::max(milliseconds, 0));
    }

private:
    void Show();
    void KeyPress(std::uint8_t c);

    bool scanCodeNext_ = false;  // the last character read was the 0 of an extended key
    const base::Frame* frame_ = nullptr;  // the picture to show, the caller's
    base::Palette palette_{};
    // The frame as last drawn, and its RGBA pixels as the canvas takes them.
    std::unique_ptr<base::Frame> shown_ = std::make_unique<base::Frame>();
    base::Palette shownPalette_{};
    bool shownValid_ = false;
    std::unique_ptr<std::array<std::uint32_t, kPixels>> rgba_ = std::make_unique<std::array<std::uint32_t, kPixels>>();
};

// Converts and draws the frame, unless it is the one already on the canvas.
void BrowserBackend::Show() {
    if (frame_ == nullptr) return;
    const base::Frame& frame = *frame_;
    const base::Palette& palette = palette_;
    if (shownValid_ && palette == shownPalette_ && std::memcmp(frame.data(), shown_->data(), kPixels) == 0) return;
    std::array<std::uint32_t, 16> colours{};  // RGBA bytes in memory order, opaque
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const std::uint32_t rgb = palette[i];
        colours[i] = 0xFF000000u | (rgb & 0xFFu) << 16 | (rgb & 0xFF00u) | (rgb >> 16 & 0xFFu);
    }
    std::uint32_t* out = rgba_->data();
    for (std::size_t i = 0; i < kPixels; ++i) out[i] = colours[frame.data()[i] & 15u];
    std::memcpy(shown_->data(), frame.data(), kPixels);
    shownPalette_ = palette;
    shownValid_ = true;
    fb_page_present(reinterpret_cast<const std::uint8_t*>(out), kWidth, kHeight);
}

// A new key press is one key wait for the page, be it the script's or the
// keyboard's; the scan code after a 0 belongs to the same press.
void BrowserBackend::KeyPress(std::uint8_t c) { scanCodeNext_ = !scanCodeNext_ && c == 0; }

void BrowserBackend::Played(std::uint8_t c) {
    Show();
    if (!scanCodeNext_) fb_page_key_wait();
    KeyPress(c);
}

std::uint8_t BrowserBackend::ReadKey() {
    Show();
    if (!scanCodeNext_) fb_page_key_wait();
    const auto c = static_cast<std::uint8_t>(fb_page_read_key());
    KeyPress(c);
    return c;
}

}  // namespace

std::unique_ptr<Backend> MakeBrowserBackend() { return std::make_unique<BrowserBackend>(); }

namespace browser {

void ShowMessage(std::string_view text) { fb_page_message(text.data(), static_cast<int>(text.size())); }

void Ended(int exitCode) { fb_page_ended(exitCode); }

}  // namespace browser

}  // namespace platform
