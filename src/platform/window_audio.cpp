// The window back end's sound: the speaker tone as a square wave through
// SDL's audio device, opened at the first tone.
#include <SDL.h>

#include <algorithm>
#include <atomic>

#include "platform/window_backend.hpp"

namespace platform::window {

// Produces the speaker tone and manages the audio device behind it. ToneOn opens the device when
// needed and resets the tone's counters, then SDL calls FillTone on its own thread to generate
// samples until ToneOff, the limit set by Delay, or CloseAudio ends the sound. The program's
// thread and the callback share tone_, through atomics and the device lock. Without a usable
// device the calls do nothing audible.
constexpr Sint16 kToneAmplitude = 6000;

void SDLCALL FillTone(void* userdata, Uint8* stream, int length) {
    auto* tone = static_cast<ToneGenerator*>(userdata);
    auto* samples = reinterpret_cast<Sint16*>(stream);
    const int count = length / static_cast<int>(sizeof(Sint16));
    // Capping at half the sample rate keeps the phase step at 0.5 or less, so one subtraction
    // brings the phase back below 1.
    const int hertz = std::min(tone->hertz.load(std::memory_order_acquire), tone->sampleRate / 2);
    if (hertz <= 0) {
        std::fill(samples, samples + count, Sint16{0});
        return;
    }
    const long long limit = tone->limit.load(std::memory_order_acquire);
    long long played = tone->played.load(std::memory_order_relaxed);
    // At 48000 samples a second, 480 Hz gives a step of 0.01: about 50 samples high, then 50 low.
    const double step = static_cast<double>(hertz) / tone->sampleRate;
    for (int i = 0; i < count; ++i) {
        // Silence past the limit is not counted, so played stops exactly at the limit Delay waits
        // for.
        if (limit >= 0 && played >= limit) {
            samples[i] = 0;
            continue;
        }
        samples[i] = tone->phase < 0.5 ? kToneAmplitude : static_cast<Sint16>(-kToneAmplitude);
        tone->phase += step;
        if (tone->phase >= 1.0) tone->phase -= 1.0;
        ++played;
    }
    // Pairs with the acquire load in Delay, which polls this count.
    tone->played.store(played, std::memory_order_release);
}

void WindowBackend::CloseAudio() {
    if (audioDevice_ == 0) return;
    tone_.hertz.store(0, std::memory_order_relaxed);
    // Returns only once the callback has finished, so nothing touches tone_ afterwards.
    SDL_CloseAudioDevice(audioDevice_);
    audioDevice_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool WindowBackend::EnsureAudio() {
    if (audioDevice_ != 0) return true;
    if (audioUnavailable_) return false;
    // Set before trying, so that each early return below leaves it set; only success clears it,
    // and a failure is not retried until Close resets it.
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
        // The device may run at another rate than asked. It opens paused, so the callback cannot
        // run before the rate is stored.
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
    Show(false);
    if (!open_ || !EnsureAudio()) return;
    // The lock keeps the callback out, so it never sees the new pitch with the old tone's count or
    // limit.
    SDL_LockAudioDevice(audioDevice_);
    tone_.played.store(0, std::memory_order_relaxed);
    tone_.limit.store(-1, std::memory_order_relaxed);
    tone_.hertz.store(hertz, std::memory_order_relaxed);
    SDL_UnlockAudioDevice(audioDevice_);
    SDL_PauseAudioDevice(audioDevice_, 0);
}

void WindowBackend::ToneOff() {
    tone_.hertz.store(0, std::memory_order_relaxed);
    // The device stays open, paused, for the next tone; ReadKey closes it before a long wait.
    if (audioDevice_ != 0) SDL_PauseAudioDevice(audioDevice_, 1);
}

}  // namespace platform::window
