// The window back end's events and wake-ups: the signal pipe and its
// watcher thread, the events of a wait, and what they end.
#include <SDL.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/signals.hpp"
#include "platform/window_backend.hpp"

namespace platform::window {

namespace {

// SIGINT, SIGTERM and SIGHUP: the handler notes the signal and writes a byte
// into a pipe; a watcher thread blocked on the pipe turns it into an SDL
// event, which wakes the wait the program is in.
int signalPipe[2] = {-1, -1};
constexpr std::uint8_t kStopWatcher = 0;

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

}  // namespace

void WakeWait() {
    if (signalPipe[1] < 0) return;
    const std::uint8_t byte = 1;
    [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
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

void WindowBackend::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            if (exitCode_ < 0) exitCode_ = 0;
            return;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                if (exitCode_ < 0) exitCode_ = 0;
            } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // The window's surface is made anew at its new size: all of it is drawn.
                if (onSurface_) {
                    needUpload_ = true;
                } else {
                    needRedraw_ = true;
                }
            } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
                needRedraw_ = true;
            } else if (event.window.event == SDL_WINDOWEVENT_HIDDEN) {
                LookAtWindow();  // a window destroyed from outside is unmapped first
            }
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

}  // namespace platform::window
