// The window back end's inner parts, shared by its files (window.cpp: open,
// close, reads and delays; window_video.cpp; window_events.cpp;
// window_audio.cpp; window_x11.cpp). Not part of the interface: the program
// uses window.hpp.
#pragma once

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "base/changed_rows.hpp"
#include "base/frame.hpp"
#include "platform/backend.hpp"
#include "platform/window.hpp"
#include "platform/window_keys.hpp"

namespace platform::window {

constexpr int kWidth = base::kFrameWidth;
constexpr int kHeight = base::kFrameHeight;

// How often a key wait looks up from the event queue to see whether the
// display is still there.
constexpr int kLookUpMilliseconds = 250;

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

// The square wave of the speaker tone, filled in on SDL's audio thread. A
// tone lasts as many samples as the program waited while it sounded, counted
// here as they are handed to the device: a loaded machine may stretch the
// wait, never the beep.
struct ToneGenerator {
    std::atomic<int> hertz{0};  // 0: silence
    int sampleRate = 48000;
    double phase = 0.0;  // 0..1 through the current period
    std::atomic<long long> played{0};  // samples of the current tone handed to the device
    std::atomic<long long> limit{-1};  // the tone falls silent after this many; -1: when switched off
};

// How long a wait during a tone waits past its time for a device that takes
// its samples late, before it gives up on them.
constexpr int kLateAudioMilliseconds = 1000;

void SDLCALL FillTone(void* userdata, Uint8* stream, int length);

// False when SDL chose a video driver that shows nothing (off-screen, dummy)
// without being asked for it by name.
bool RealDisplay();

// Gives the window the program's icon, built in; a build without the icons keeps SDL's.
void SetIcon(SDL_Window* window);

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

// Wakes the wait from a signal or an Xlib error handler.
void WakeWait();

// The X11 shim (window_x11.cpp): Xlib's errors and the window's destruction,
// when SDL shows the window through X11; nothing elsewhere.
void WatchDisplay();
void UnwatchDisplay();
void WatchConnection(SDL_Window* window);
// Asks whether the window is still there: a window destroyed from outside
// sends nothing that SDL passes on, so the idle wait looks now and then.
void LookAtWindow();
// An X11 display without direct rendering, where OpenGL draws in software.
bool WithoutDirectRendering(SDL_Window* window);
bool WindowGone();
bool DisplayLost();

class WindowBackend final : public Backend {
public:
    explicit WindowBackend(const WindowOptions& options) : options_(options) {}
    ~WindowBackend() override { Close(); }
    WindowBackend(const WindowBackend&) = delete;
    WindowBackend& operator=(const WindowBackend&) = delete;

    bool Open(std::string& reason) override;
    void Close() override;
    void Present(const base::Frame& frame, const base::Palette& palette, const base::ChangedRows& changed) override;
    std::uint8_t ReadKey() override;
    void Played(std::uint8_t c) override;
    void ToneOn(int hertz) override;
    void ToneOff() override;
    void Delay(int milliseconds) override;

private:
    int FittingScale() const;
    bool StartSignalWatch();
    void StopSignalWatch();
    bool EnsureAudio();
    void CloseAudio();
    bool StartPicture();
    void Show(bool force);
    long ShowOnTexture(bool whole);
    long ShowOnSurface(bool whole);
    void Redraw();
    void ToggleFullscreen();
    void Handle(const SDL_Event& event);
    void Drain();
    void AfterEvents();

    WindowOptions options_;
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
    bool needUpload_ = false;   // the texture or the surface was lost: show the whole frame
    GivenPicture picture_;  // pending: what changed since the window last showed the frame
    // How the picture reaches the window: through SDL's renderer and a
    // texture, or, when the renderer would draw in software anyway, straight
    // into the window's surface, which costs only the rows that changed.
    bool onSurface_ = false;
    // The frame converted to the texture's pixels, kept so that a changed
    // rectangle can be uploaded from it.
    std::unique_ptr<std::array<Uint32, static_cast<std::size_t>(kWidth) * kHeight>> converted_ =
        std::make_unique<std::array<Uint32, static_cast<std::size_t>(kWidth) * kHeight>>();
    // The frame as the window shows it, and which frame and palette: the
    // marked rows are compared with it, and only what differs is shown.
    std::unique_ptr<base::Frame> shown_ = std::make_unique<base::Frame>();
    const base::Frame* shownFrame_ = nullptr;
    base::Palette shownPalette_{};
    std::FILE* presentLog_ = nullptr;  // FAULTBLOCK_PRESENT_LOG: one line per present
    bool audioUnavailable_ = false;  // opening the audio device failed once: stay silent
    SDL_AudioDeviceID audioDevice_ = 0;
    ToneGenerator tone_;
};

}  // namespace platform::window
