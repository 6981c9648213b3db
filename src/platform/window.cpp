#include "platform/window.hpp"

#include <SDL.h>
#include <SDL_syswm.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "gfx/graph.hpp"
#include "platform/png.hpp"
#include "platform/signals.hpp"
#include "platform/window_icon.hpp"
#ifdef FAULTBLOCK_HAVE_X11
#include "platform/x_display.hpp"
#endif
#include "platform/window_keys.hpp"

namespace platform {

namespace {

constexpr int kWidth = gfx::kScreenWidth;
constexpr int kHeight = gfx::kScreenHeight;
constexpr int kDecorationAllowance = 32;  // room left for the title bar when choosing the zoom

// Key characters typed but not yet read, oldest first.
class KeyQueue {
public:
    static constexpr std::size_t kCapacity = 64;

    bool Empty() const { return count_ == 0; }
    std::size_t Free() const { return kCapacity - count_; }
    void Push(std::uint8_t c) {
        buffer_[(head_ + count_) % kCapacity] = c;
        ++count_;
    }
    std::uint8_t Pop() {
        const std::uint8_t c = buffer_[head_];
        head_ = (head_ + 1) % kCapacity;
        --count_;
        return c;
    }
    // Queues a mapped event's characters; a key press that does not fit is
    // dropped whole (an extended key needs room for both of its characters).
    void PushKeys(const window::KeyOutput& keys) {
        for (std::size_t i = 0; i < keys.length;) {
            const std::size_t need = keys.chars[i] == 0 && i + 1 < keys.length ? 2 : 1;
            if (Free() < need) return;
            for (std::size_t k = 0; k < need; ++k) Push(keys.chars[i + k]);
            i += need;
        }
    }

private:
    std::array<std::uint8_t, kCapacity> buffer_{};
    std::size_t head_ = 0;
    std::size_t count_ = 0;
};

// SIGINT, SIGTERM and SIGHUP: the handler notes the signal and writes a byte
// into a pipe; a watcher thread blocked on the pipe turns it into an SDL
// event, which wakes the wait the program is in.
int signalPipe[2] = {-1, -1};
constexpr std::uint8_t kStopWatcher = 0;

// How often a key wait looks up from the event queue to see whether the
// display is still there.
constexpr int kLookUpMilliseconds = 250;

// Wakes the wait from a signal or an Xlib error handler.
void WakeWait() {
    if (signalPipe[1] < 0) return;
    const std::uint8_t byte = 1;
    [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
}

bool DisplayLost();

void WatchSignals(Uint32 eventType) {
    for (;;) {
        std::uint8_t byte = 0;
        const ssize_t got = read(signalPipe[0], &byte, 1);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0 || byte == kStopWatcher) return;
        // With the display gone, pushing an event would make SDL write to its
        // second X connection from this thread, and Xlib would end the
        // process there; the waiting thread finds the loss by itself.
        if (DisplayLost()) continue;
        SDL_Event event{};
        event.type = eventType;
        SDL_PushEvent(&event);
    }
}

// The square wave of the speaker tone, filled in on SDL's audio thread.
struct ToneGenerator {
    std::atomic<int> hertz{0};  // 0: silence
    int sampleRate = 48000;
    double phase = 0.0;  // 0..1 through the current period
};

constexpr Sint16 kToneAmplitude = 6000;

void SDLCALL FillTone(void* userdata, Uint8* stream, int length) {
    auto* tone = static_cast<ToneGenerator*>(userdata);
    auto* samples = reinterpret_cast<Sint16*>(stream);
    const int count = length / static_cast<int>(sizeof(Sint16));
    const int hertz = std::min(tone->hertz.load(std::memory_order_relaxed), tone->sampleRate / 2);
    if (hertz <= 0) {
        std::fill(samples, samples + count, Sint16{0});
        return;
    }
    const double step = static_cast<double>(hertz) / tone->sampleRate;
    for (int i = 0; i < count; ++i) {
        samples[i] = tone->phase < 0.5 ? kToneAmplitude : static_cast<Sint16>(-kToneAmplitude);
        tone->phase += step;
        if (tone->phase >= 1.0) tone->phase -= 1.0;
    }
}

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

// Runs `open` with standard error sent to /dev/null: some audio libraries
// print their failures there, and a machine without sound stays silent.
template <typename F>
void WithQuietStderr(F open) {
    const int saved = dup(STDERR_FILENO);
    const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved >= 0 && devNull >= 0) dup2(devNull, STDERR_FILENO);
    open();
    if (saved >= 0 && devNull >= 0) dup2(saved, STDERR_FILENO);
    if (devNull >= 0) close(devNull);
    if (saved >= 0) close(saved);
}

// Xlib's errors, when SDL shows the window through X11.
#ifdef FAULTBLOCK_HAVE_X11
void WatchDisplay() { xdisplay::Catch(WakeWait); }
void UnwatchDisplay() { xdisplay::Release(); }
void WatchConnection(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        xdisplay::WatchConnection(info.info.x11.display, info.info.x11.window);
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);  // to see the window's DestroyNotify
    }
}
void NoteSystemEvent(const SDL_Event& event) {
    if (event.syswm.msg != nullptr && event.syswm.msg->subsystem == SDL_SYSWM_X11) {
        xdisplay::NoteEvent(&event.syswm.msg->msg.x11.event);
    }
}
bool WindowGone() { return xdisplay::WindowGone(); }
bool DisplayLost() { return xdisplay::DisplayLost(); }
#else
void WatchDisplay() {}
void UnwatchDisplay() {}
void WatchConnection(SDL_Window*) {}
void NoteSystemEvent(const SDL_Event&) {}
bool WindowGone() { return false; }
bool DisplayLost() { return false; }
#endif

class WindowBackend final : public Backend {
public:
    WindowBackend(const WindowOptions& options, const KeyScript* script)
        : options_(options), scriptActive_(script != nullptr) {
        if (script != nullptr) player_ = ScriptPlayer(*script);
    }
    ~WindowBackend() override { Close(); }
    WindowBackend(const WindowBackend&) = delete;
    WindowBackend& operator=(const WindowBackend&) = delete;

    bool Open(std::string& reason) override;
    void Close() override;
    void Present() override;
    std::uint8_t ReadKey() override;
    void ToneOn(int hertz) override;
    void ToneOff() override;
    void Delay(int milliseconds) override;
    int SnapFailures() const override { return player_.SnapFailures(); }

private:
    int FittingScale() const;
    bool StartSignalWatch();
    void StopSignalWatch();
    bool EnsureAudio();
    void CloseAudio();
    void Show(bool force);
    void Redraw();
    void ToggleFullscreen();
    void Handle(const SDL_Event& event);
    void Drain();
    void AfterEvents();
    std::optional<std::uint8_t> NextScriptKey();

    WindowOptions options_;
    ScriptPlayer player_;
    bool scriptActive_;
    bool open_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    Uint32 signalEvent_ = 0;
    std::thread signalWatcher_;
    window::KeyMapState keyState_{};
    KeyQueue queue_;
    int exitCode_ = -1;  // set once the window was closed or a signal came
    bool needRedraw_ = false;   // the window needs its picture drawn again
    bool needUpload_ = false;   // the texture was lost: upload the whole frame
    std::unique_ptr<gfx::Frame> shown_ = std::make_unique<gfx::Frame>();  // the frame as last uploaded
    gfx::Palette shownPalette_{};
    bool shownValid_ = false;
    bool audioUnavailable_ = false;  // opening the audio device failed once: stay silent
    SDL_AudioDeviceID audioDevice_ = 0;
    ToneGenerator tone_;
};

// The program's icon, built in; a build without the icons keeps SDL's.
void SetIcon(SDL_Window* window) {
#ifdef FAULTBLOCK_WINDOW_ICON
    std::array<Uint32, kWindowIconSize * kWindowIconSize> argb{};
    for (std::size_t i = 0; i < argb.size(); ++i) {
        const std::uint8_t index = kWindowIcon[i];
        argb[i] = index == kWindowIconTransparent ? 0u : 0xFF000000u | gfx::kEgaPalette[index & 15u];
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

std::atomic<bool> windowOpen{false};  // the signal pipe serves one window at a time

bool WindowBackend::Open(std::string& reason) {
    if (open_) return true;
    if (windowOpen.exchange(true)) {
        reason = "a window is already open";
        return false;
    }
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    auto fail = [&](const char* what) {
        reason = std::string(what) + SDL_GetError();
        open_ = true;  // let Close release what was made
        Close();
        return false;
    };
    // Display libraries tried on the way may print their own failures; the
    // reason is SDL's.
    int videoResult = -1;
    WatchDisplay();
    WithQuietStderr([&] { videoResult = SDL_InitSubSystem(SDL_INIT_VIDEO); });
    if (videoResult != 0) {
        reason = SDL_GetError();
        UnwatchDisplay();
        windowOpen = false;
        return false;
    }
    if (!RealDisplay()) {
        // SDL falls back on drivers that show nothing: a window there would
        // wait for keys that can never come.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Quit();
        UnwatchDisplay();
        reason = "No available video device";
        windowOpen = false;
        return false;
    }
    const int scale = options_.scale > 0 ? options_.scale : FittingScale();
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("faultblock", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth * scale,
                               kHeight * scale, flags);
    if (window_ == nullptr) return fail("cannot create the window: ");
    SetIcon(window_);
    SDL_SetWindowMinimumSize(window_, kWidth, kHeight);
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) return fail("cannot draw in the window: ");
    WatchConnection(window_);  // the renderer may have made the window anew
    // Whole-factor zoom, centred, black bars around it.
    SDL_RenderSetLogicalSize(renderer_, kWidth, kHeight);
    SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight);
    if (texture_ == nullptr) return fail("cannot draw in the window: ");
    shownValid_ = false;
    signalEvent_ = SDL_RegisterEvents(1);
    if (signalEvent_ == static_cast<Uint32>(-1) || !StartSignalWatch()) return fail("cannot watch for signals: ");
    // Events the program never uses would only wake the waits.
    for (const Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL, SDL_KEYUP,
                              SDL_TEXTEDITING, SDL_FINGERMOTION, SDL_FINGERDOWN, SDL_FINGERUP}) {
        SDL_EventState(type, SDL_IGNORE);
    }
    SDL_StartTextInput();
    open_ = true;
    return true;
}

void WindowBackend::Close() {
    if (!open_) return;
    open_ = false;
    CloseAudio();
    audioUnavailable_ = false;
    StopSignalWatch();
    if (DisplayLost()) {
        // Every call on a broken display fails or waits for it: SDL is left
        // as it is, the program is ending.
        texture_ = nullptr;
        renderer_ = nullptr;
        window_ = nullptr;
        windowOpen = false;
        return;
    }
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    SDL_StopTextInput();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
    UnwatchDisplay();
    windowOpen = false;
}

int WindowBackend::FittingScale() const {
    SDL_Rect usable{};
    const int display = window_ != nullptr ? SDL_GetWindowDisplayIndex(window_) : 0;
    if (SDL_GetDisplayUsableBounds(std::max(display, 0), &usable) != 0) return 1;
    const int fit = std::min(usable.w / kWidth, (usable.h - kDecorationAllowance) / kHeight);
    return std::max(fit, 1);
}

bool WindowBackend::StartSignalWatch() {
    if (pipe2(signalPipe, O_CLOEXEC) != 0) return false;
    fcntl(signalPipe[1], F_SETFL, O_NONBLOCK);  // the handler must never block
    signalWatcher_ = std::thread(WatchSignals, signalEvent_);
    signals::SetWakeDescriptor(signalPipe[1]);
    return true;
}

void WindowBackend::StopSignalWatch() {
    signals::SetWakeDescriptor(-1);
    if (signalWatcher_.joinable()) {
        const std::uint8_t stop = kStopWatcher;
        [[maybe_unused]] const ssize_t written = write(signalPipe[1], &stop, 1);
        signalWatcher_.join();
    }
    for (int& fd : signalPipe) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
}

void WindowBackend::Present() { Show(false); }

// Uploads the rows that changed since the last time (all of them when forced
// or when the palette changed) and shows the picture. Nothing changed:
// nothing to do, the window still shows it.
void WindowBackend::Show(bool force) {
    if (!open_) return;
    const gfx::Frame& frame = gfx::screen();
    const gfx::Palette palette = gfx::displaypalette();
    auto row = [](const gfx::Frame& f, int y) { return f.data() + static_cast<std::size_t>(y) * kWidth; };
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

void WindowBackend::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            if (exitCode_ < 0) exitCode_ = 0;
            return;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                if (exitCode_ < 0) exitCode_ = 0;
            } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                       event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                needRedraw_ = true;
            }
            return;
        case SDL_SYSWMEVENT:
            NoteSystemEvent(event);
            return;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            needUpload_ = true;  // the texture may have been lost: upload the frame again
            return;
        case SDL_KEYDOWN:
        case SDL_TEXTINPUT: {
            const window::KeyOutput keys = window::MapKeyEvent(event, keyState_);
            if (keys.toggleFullscreen) ToggleFullscreen();
            queue_.PushKeys(keys);
            return;
        }
        default:
            return;  // the signal event only wakes the wait: AfterEvents looks at the signal
    }
}

void WindowBackend::AfterEvents() {
    if (needUpload_) {
        Show(true);
    } else if (needRedraw_) {
        Redraw();
    }
    needUpload_ = false;
    needRedraw_ = false;
    if (exitCode_ < 0) exitCode_ = signals::PendingExitCode();
    if (exitCode_ < 0 && DisplayLost()) {
        std::fputs("faultblock: lost the display\n", stderr);
        exitCode_ = 1;
    }
    if (exitCode_ < 0 && WindowGone()) exitCode_ = 0;  // destroyed from outside: as if closed
    if (exitCode_ >= 0) throw CloseRequested{exitCode_};
}

void WindowBackend::Drain() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
    // A key's text is queued together with the key itself, so a keypad key
    // that has typed nothing by now is a navigation key.
    queue_.PushKeys(window::FlushPending(keyState_));
    AfterEvents();
}

std::optional<std::uint8_t> WindowBackend::NextScriptKey() {
    if (!scriptActive_) return std::nullopt;
    const auto key = player_.NextKey();
    scriptActive_ = key.has_value();  // once the script is used up, the keyboard takes over
    return key;
}

std::uint8_t WindowBackend::ReadKey() {
    // A frame followed at once by the next key would never be seen: it is
    // presented only when this read has to wait, so that a burst of queued
    // or repeated keys costs one present, that of the last frame.
    Drain();
    if (const auto scripted = NextScriptKey()) return *scripted;
    if (!queue_.Empty()) return queue_.Pop();
    Present();
    // A paused audio device still wakes its thread to play silence: close it
    // while the program waits for a key, so that waiting costs nothing.
    CloseAudio();
    while (queue_.Empty()) {
        // A lost X server cannot send the event that would end this wait, and
        // SDL's wake-up from another thread would end the process there: the
        // wait looks up now and then instead, which costs nothing measurable.
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, kLookUpMilliseconds) != 0) Handle(event);
        Drain();
    }
    return queue_.Pop();
}

void WindowBackend::Delay(int milliseconds) {
    // The wait counts from the call: presenting is part of it, so that a tone
    // switched on before the delay lasts the time asked.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::max(milliseconds, 0));
    Present();
    Drain();
    for (Clock::time_point now = Clock::now(); now < deadline; now = Clock::now()) {
        // Whole milliseconds, rounded up, so that the wait never ends early.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, static_cast<int>(left.count())) != 0) Handle(event);
        Drain();
    }
}

void WindowBackend::CloseAudio() {
    if (audioDevice_ == 0) return;
    tone_.hertz.store(0, std::memory_order_relaxed);
    SDL_CloseAudioDevice(audioDevice_);
    audioDevice_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool WindowBackend::EnsureAudio() {
    if (audioDevice_ != 0) return true;
    if (audioUnavailable_) return false;
    audioUnavailable_ = true;
    WithQuietStderr([this] {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
        SDL_AudioSpec want{};
        want.freq = tone_.sampleRate;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = 512;
        want.callback = FillTone;
        want.userdata = &tone_;
        SDL_AudioSpec have{};
        audioDevice_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (audioDevice_ == 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return;
        }
        tone_.sampleRate = have.freq;
        audioUnavailable_ = false;
    });
    return audioDevice_ != 0;
}

void WindowBackend::ToneOn(int hertz) {
    if (hertz <= 0) {
        ToneOff();
        return;
    }
    // The beep's delay is a wait: its picture is shown before the tone starts.
    Present();
    if (!open_ || !EnsureAudio()) return;
    tone_.hertz.store(hertz, std::memory_order_relaxed);
    SDL_PauseAudioDevice(audioDevice_, 0);
}

void WindowBackend::ToneOff() {
    tone_.hertz.store(0, std::memory_order_relaxed);
    if (audioDevice_ != 0) SDL_PauseAudioDevice(audioDevice_, 1);
}

}  // namespace

std::unique_ptr<Backend> MakeWindowBackend(const WindowOptions& options, const KeyScript* script) {
    return std::make_unique<WindowBackend>(options, script);
}

}  // namespace platform
