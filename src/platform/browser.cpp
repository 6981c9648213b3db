// The browser back end: the WebAssembly program's screen, keys, sound and time, through browser.js.
#include "platform/browser.hpp"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "base/changed_rows.hpp"
#include "base/cp437.hpp"
#include "base/utf8.hpp"
#include "base/frame.hpp"
#include "base/spoken.hpp"
#include "platform/browser_keys.hpp"
#include "platform/png_file.hpp"

// The page's half of the back end is Module.page (browser.js); these are the
// calls into it. Reading a key and sleeping suspend the program (asyncify)
// until the promise they await is settled.
EM_JS(void, fb_page_present, (const std::uint8_t* rgba, int width, int height, int x, int y, int w, int h), {
    Module.page.present(rgba, width, height, x, y, w, h);
});
EM_JS(void, fb_page_key_wait, (), { Module.page.keyWait(); });
EM_ASYNC_JS(int, fb_page_read_key, (), { return await Module.page.readKey(); });
EM_ASYNC_JS(void, fb_page_sleep, (int milliseconds), { await Module.page.sleep(milliseconds); });
EM_JS(void, fb_page_tone, (int hertz), { Module.page.tone(hertz); });
EM_JS(void, fb_page_message, (const char* text, int length), {
    Module.page.message(UTF8ToString(text, length));
});
EM_JS(void, fb_page_ended, (int code), { Module.page.ended(code); });
EM_JS(void, fb_page_spoken, (int channel, const char* text, int length), {
    const said = UTF8ToString(text, length);
    if (channel === 0) Module.page.say(said);
    else if (channel === 1) Module.page.describe(said);
    else if (channel === 2) Module.page.wait(said);
    else Module.page.heard(channel === 3 ? 'legend' : channel === 4 ? 'mark' : 'brief', said);
});
EM_JS(void, fb_page_playing, (double done, double total), { Module.page.playing(done, total); });
EM_JS(void, fb_page_practice, (const char* json, int length), { Module.page.practice(UTF8ToString(json, length)); });
EM_JS(void, fb_page_event, (const char* json, int length), {
    const detail = JSON.parse(UTF8ToString(json, length));
    window.dispatchEvent(new CustomEvent(detail.type, {detail: detail}));
});
constexpr std::string_view kScoreMessage = "{\"type\": \"faultblock-practice\"";
EM_JS(void, fb_page_worksheets, (int set, const char* worksheet, int worksheetLength, const char* answers,
                                 int answersLength), {
    Module.page.worksheets(set, UTF8ToString(worksheet, worksheetLength), UTF8ToString(answers, answersLength));
});
// 1 when the page asks for the rest of the script to be dropped.
EM_ASYNC_JS(int, fb_page_yield, (), { return await Module.page.yieldToBrowser(); });

// The page writes a key's DOM key and code names here (each NUL-terminated,
// cut to fit) before it calls fb_map_key. Calls into the program during a
// suspended read go straight to the export, without allocating.
namespace {
constexpr std::size_t kKeyNameSize = 32;
std::array<char, 2 * kKeyNameSize> keyNames{};
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE char* fb_key_names() { return keyNames.data(); }

// "Save picture": writes the picture shown to /faultblock.png in the
// program's file system, for the page to take. 0 when it is written.
extern "C" EMSCRIPTEN_KEEPALIVE int fb_save_picture();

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
// A script's keys are played for at most this long before the browser runs again.
constexpr double kPlayMilliseconds = 16;
constexpr const char* kPicturePath = "/faultblock.png";  // as browser.js

std::uint64_t scriptPresses = 0;  // of the script being played, for its progress

// Hands what the screen says to the page, as UTF-8.
void Spoken(base::spoken::Channel channel, std::string_view text) {
    static_assert(static_cast<int>(base::spoken::Channel::brief) == 5, "fb_page_spoken knows the channels by number");
    std::array<char, 1024> utf8{};
    std::size_t n = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        // A translation's text is UTF-8, and what is not well formed in it code page 437.
        const std::size_t at = pos;
        char32_t c = 0;
        if (!base::spoken::Utf8() || static_cast<unsigned char>(text[at]) < 0x80 || !base::utf8::Decode(text, pos, c)) {
            c = base::cp437::kToUnicode[static_cast<unsigned char>(text[at])];
            pos = at + 1;
        }
        if (c == 0) continue;
        if (n + 4 > utf8.size()) break;
        n += base::utf8::Encode(c, &utf8[n]);
    }
    fb_page_spoken(static_cast<int>(channel), utf8.data(), static_cast<int>(n));
}

class BrowserBackend;
BrowserBackend* shownBy = nullptr;  // the back end whose picture "Save picture" writes

class BrowserBackend final : public Backend {
public:
    BrowserBackend() {
        shownBy = this;
        base::spoken::Listen(Spoken);
    }
    ~BrowserBackend() override {
        shownBy = nullptr;
        base::spoken::Listen(nullptr);
    }
    bool Open(std::string&) override {
        picture_.frame = nullptr;
        return true;
    }
    void Close() override { ToneOff(); }
    void Present(const base::Frame& frame, const base::Palette& palette, const base::ChangedRows& changed) override {
        picture_.Take(frame, palette, changed);
    }
    std::uint8_t ReadKey() override;
    void Played(std::uint8_t c) override;
    // A script's keys are played at full speed: without their tones and pauses.
    void ToneOn(int hertz) override {
        if (hertz <= 0) return ToneOff();
        if (!playing_) fb_page_tone(hertz);
    }
    void ToneOff() override { fb_page_tone(0); }
    void Delay(int milliseconds) override {
        if (playing_) {
            stopAsked_ = LetTheBrowserRun() || stopAsked_;
            return;
        }
        Show();
        fb_page_sleep(std::max(milliseconds, 0));
        ranSince_ = emscripten_get_now();
    }
    // A practice set's score, for the page to show and pass on.
    // Practice's other messages (a question answered, a task done) go to the
    // page as events of their type, for a learning platform's part of it.
    void Announce(std::string_view json) override {
        if (json.starts_with(kScoreMessage)) {
            fb_page_practice(json.data(), static_cast<int>(json.size()));
        } else {
            fb_page_event(json.data(), static_cast<int>(json.size()));
        }
    }

    // The frame and palette last given, as a PNG file.
    bool WritePicture(const char* path, std::string& error) const {
        if (picture_.frame == nullptr) {
            error = "no picture yet";
            return false;
        }
        return WritePng(path, *picture_.frame, picture_.palette, error);
    }

private:
    void Show();
    void KeyPress(std::uint8_t c);
    bool LetTheBrowserRun();

    bool playing_ = false;    // the keys come from the script
    bool stopAsked_ = false;  // Stop came during a pause: the script ends at its next key
    std::uint64_t played_ = 0;  // key presses of the script so far
    double ranSince_ = emscripten_get_now();  // when the browser last ran

    bool scanCodeNext_ = false;  // the last character read was the 0 of an extended key
    GivenPicture picture_;  // pending: what changed since the canvas last took the frame
    // The frame's RGBA pixels as the canvas takes them.
    std::unique_ptr<std::array<std::uint32_t, kPixels>> rgba_ = std::make_unique<std::array<std::uint32_t, kPixels>>();
};

// Converts what changed since the canvas last took the frame and has the
// canvas take the rectangle around it; nothing changed, nothing to do.
void BrowserBackend::Show() {
    if (picture_.frame == nullptr || picture_.pending.Empty()) return;
    const base::Frame& frame = *picture_.frame;
    std::array<std::uint32_t, 16> colours{};  // RGBA bytes in memory order, opaque
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const std::uint32_t rgb = picture_.palette[i];
        colours[i] = 0xFF000000u | (rgb & 0xFFu) << 16 | (rgb & 0xFF00u) | (rgb >> 16 & 0xFFu);
    }
    std::uint32_t* out = rgba_->data();
    int left = 0, right = -1;
    picture_.pending.Convert(frame, colours, out, left, right);
    const int top = picture_.pending.first, bottom = picture_.pending.last;
    picture_.pending.Clear();
    if (left > right) return;
    fb_page_present(reinterpret_cast<const std::uint8_t*>(out), kWidth, kHeight, left, top, right - left + 1,
                    bottom - top + 1);
}

// A new key press is one key wait for the page, be it the script's or the
// keyboard's; the scan code after a 0 belongs to the same press.
void BrowserBackend::KeyPress(std::uint8_t c) { scanCodeNext_ = !scanCodeNext_ && c == 0; }

// Every 16 ms of a script's playing the page shows the latest picture and
// the progress, and the browser runs. True when Stop was pressed meanwhile.
bool BrowserBackend::LetTheBrowserRun() {
    if (emscripten_get_now() - ranSince_ < kPlayMilliseconds) return false;
    Show();
    fb_page_playing(static_cast<double>(played_), static_cast<double>(std::max(scriptPresses, played_ + 1)));
    const bool stop = fb_page_yield() != 0;
    ranSince_ = emscripten_get_now();
    return stop;
}

// A stop drops the rest of the script before this key (ScriptStopped), and
// the keyboard takes over.
void BrowserBackend::Played(std::uint8_t c) {
    playing_ = true;
    if (!scanCodeNext_) {
        if (LetTheBrowserRun() || stopAsked_) {
            stopAsked_ = false;
            throw ScriptStopped{};
        }
        ++played_;
        fb_page_key_wait();
    }
    KeyPress(c);
}

std::uint8_t BrowserBackend::ReadKey() {
    if (playing_) {
        playing_ = false;
        fb_page_playing(0, 0);
    }
    Show();
    if (!scanCodeNext_) fb_page_key_wait();
    const auto c = static_cast<std::uint8_t>(fb_page_read_key());
    KeyPress(c);
    ranSince_ = emscripten_get_now();
    return c;
}

}  // namespace

std::unique_ptr<Backend> MakeBrowserBackend() { return std::make_unique<BrowserBackend>(); }

}  // namespace platform

extern "C" EMSCRIPTEN_KEEPALIVE int fb_save_picture() {
    std::string error;
    if (platform::shownBy != nullptr && platform::shownBy->WritePicture(platform::kPicturePath, error)) return 0;
    platform::browser::ShowMessage("faultblock: the picture could not be made: " + error);
    return 1;
}

namespace platform {

namespace browser {

void ShowMessage(std::string_view text) { fb_page_message(text.data(), static_cast<int>(text.size())); }

void Ended(int exitCode) { fb_page_ended(exitCode); }

void ScriptLength(std::uint64_t keyPresses) { scriptPresses = keyPresses; }

void ShowWorksheets(int set, std::string_view worksheet, std::string_view answers) {
    fb_page_worksheets(set, worksheet.data(), static_cast<int>(worksheet.size()), answers.data(),
                       static_cast<int>(answers.size()));
}

}  // namespace browser

}  // namespace platform
