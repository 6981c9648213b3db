// The window back end: opening and closing the window, key reads and delays.
#include "platform/window.hpp"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>

#include "platform/window_backend.hpp"

namespace platform {

namespace window {

namespace {

std::atomic<bool> windowOpen{false};  // the signal pipe serves one window at a time

}  // namespace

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
    if (!StartPicture()) return fail("cannot draw in the window: ");
    WatchConnection(window_);  // the renderer may have made the window anew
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
    if (presentLog_ != nullptr) std::fclose(presentLog_);
    presentLog_ = nullptr;
    picture_.frame = nullptr;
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

// A scripted key is no wait: the events that came meanwhile are taken, the
// frame stays unshown.
void WindowBackend::Played(std::uint8_t) { Drain(); }

std::uint8_t WindowBackend::ReadKey() {
    // A frame followed at once by the next key would never be seen: it is
    // presented only when this read has to wait, so that a burst of queued
    // or repeated keys costs one present, that of the last frame.
    Drain();
    if (!queue_.Empty()) return queue_.Pop();
    Show(false);
    // A paused audio device still wakes its thread to play silence: close it
    // while the program waits for a key, so that waiting costs nothing.
    CloseAudio();
    while (queue_.Empty()) {
        // A lost X server cannot send the event that would end this wait, and
        // SDL's wake-up from another thread would end the process there: the
        // wait looks up now and then instead, which costs nothing measurable.
        // A quiet look-up also asks whether the window is still there.
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, kLookUpMilliseconds) != 0) {
            Handle(event);
        } else {
            LookAtWindow();
        }
        Drain();
    }
    return queue_.Pop();
}

void WindowBackend::Delay(int milliseconds) {
    // The wait counts from the call: presenting is part of it, so that a tone
    // switched on before the delay lasts the time asked.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::max(milliseconds, 0));
    // A sounding tone lasts the delay's samples: the wait also lasts until
    // the device has taken them, within a bound for a device that stalls.
    const bool sounding = audioDevice_ != 0 && tone_.hertz.load(std::memory_order_relaxed) > 0;
    long long samplesDue = 0;
    if (sounding) {
        const long long samples = static_cast<long long>(std::max(milliseconds, 0)) * tone_.sampleRate / 1000;
        const long long limit = tone_.limit.load(std::memory_order_relaxed);
        // A tone's first delay counts from the tone's start: the samples the
        // device took between ToneOn and this call are part of it.
        samplesDue = (limit >= 0 ? limit : 0) + samples;
        tone_.limit.store(samplesDue, std::memory_order_release);
    }
    const Clock::time_point latest = deadline + std::chrono::milliseconds(kLateAudioMilliseconds);
    const auto audioDue = [&] { return sounding && tone_.played.load(std::memory_order_acquire) < samplesDue; };
    Show(false);
    Drain();
    for (Clock::time_point now = Clock::now(); now < deadline || (audioDue() && now < latest); now = Clock::now()) {
        // Whole milliseconds, rounded up, so that the wait never ends early;
        // past the deadline, short looks at the device's count.
        const auto left = now < deadline ? std::chrono::ceil<std::chrono::milliseconds>(deadline - now)
                                         : std::chrono::milliseconds(1);
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, static_cast<int>(left.count())) != 0) Handle(event);
        Drain();
    }
}

}  // namespace window

std::unique_ptr<Backend> MakeWindowBackend(const WindowOptions& options) {
    return std::make_unique<window::WindowBackend>(options);
}

}  // namespace platform
