// The window back end on SDL's off-screen video driver: real SDL event
// queues and waits, no display needed.
#include "platform/window.hpp"

#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "base/changed_rows.hpp"
#include "base/frame.hpp"
#include "platform/key_script.hpp"
#include "platform/scripted.hpp"
#include "platform/signals.hpp"

namespace platform {
namespace {

void PushText(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
    ASSERT_EQ(SDL_PushEvent(&event), 1);
}

void PushKey(SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = sym;
    event.key.keysym.scancode = scancode;
    event.key.keysym.mod = mod;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
}

void PushQuit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
}

class WindowBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    std::unique_ptr<Backend> OpenWindow(WindowOptions options = {1, false}) {
        auto backend = MakeWindowBackend(options);
        std::string reason;
        EXPECT_TRUE(backend->Open(reason)) << reason;
        return backend;
    }

    static int CloseCode(Backend& backend, bool delay = false) {
        try {
            if (delay) {
                backend.Delay(1000);
            } else {
                backend.ReadKey();
            }
        } catch (const CloseRequested& close) {
            return close.exitCode;
        }
        return -1;
    }
};

TEST_F(WindowBackendTest, KeysWaitInTheirOrder) {
    auto backend = OpenWindow();
    const std::string typed = "abcdefghijklmnopqrst";  // more than 16 key presses
    for (char c : typed) PushText(std::string(1, c).c_str());
    PushKey(SDLK_F6, SDL_SCANCODE_F6, KMOD_LSHIFT);
    PushKey(SDLK_F11, SDL_SCANCODE_F11, KMOD_NONE);  // switches full screen, types nothing
    PushText("\xC3\xA9");
    for (char c : typed) EXPECT_EQ(backend->ReadKey(), static_cast<std::uint8_t>(c));
    EXPECT_EQ(backend->ReadKey(), 0);
    EXPECT_EQ(backend->ReadKey(), 89);
    EXPECT_EQ(backend->ReadKey(), 130);
    backend->Close();
}

TEST_F(WindowBackendTest, ScriptPlaysFirstThenTheKeyboard) {
    const std::string snap = "platform_window_snap.png";
    KeyScript script;
    std::string error;
    ASSERT_TRUE(ParseKeyScript("Esc snap:" + snap, script, error)) << error;
    auto window = OpenWindow();
    static int snaps = 0;
    snaps = 0;
    ScriptedBackend backend(*window, script, [](const std::string&) { ++snaps; });
    PushText("n");
    EXPECT_EQ(backend.ReadKey(), 27);
    EXPECT_EQ(backend.ReadKey(), 'n');
    EXPECT_EQ(snaps, 1);
}

TEST_F(WindowBackendTest, ClosingEndsTheWait) {
    auto backend = OpenWindow();
    PushQuit();
    EXPECT_EQ(CloseCode(*backend), 0);
    EXPECT_EQ(CloseCode(*backend, true), 0);  // and every later wait
    backend->Close();
}

TEST_F(WindowBackendTest, SignalsEndTheWaitWithShellCodes) {
    struct Case {
        int signal;
        int code;
        bool delay;
    };
    for (const Case c : {Case{SIGTERM, 143, false}, Case{SIGINT, 130, true}, Case{SIGHUP, 129, false}}) {
        struct sigaction before {};
        sigaction(c.signal, nullptr, &before);
        signals::Catch();
        auto backend = OpenWindow();
        raise(c.signal);
        EXPECT_EQ(CloseCode(*backend, c.delay), c.code);
        backend->Close();
        signals::Release();
        struct sigaction after {};
        sigaction(c.signal, nullptr, &after);
        EXPECT_EQ(after.sa_handler, before.sa_handler) << "handler restored";
    }
}

TEST_F(WindowBackendTest, DelayWaitsAndKeepsKeys) {
    auto backend = OpenWindow();
    PushText("k");
    const auto start = std::chrono::steady_clock::now();
    backend->ToneOn(500);
    backend->Delay(60);
    backend->ToneOff();
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(60));
    EXPECT_LT(waited, std::chrono::milliseconds(1000));
    EXPECT_EQ(backend->ReadKey(), 'k');
}

TEST_F(WindowBackendTest, NoAudioDeviceIsSilent) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto backend = OpenWindow();
    ::testing::internal::CaptureStderr();
    backend->ToneOn(500);
    backend->Delay(10);
    backend->ToneOff();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

// The two ways the picture reaches the window: the renderer's texture (SDL's
// software renderer, whose pixels can be read back) and the window's surface.
class WindowPictureTest : public WindowBackendTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        WindowBackendTest::SetUp();
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("FAULTBLOCK_PRESENT", GetParam(), 1);
    }
    void TearDown() override {
        unsetenv("SDL_RENDER_DRIVER");
        unsetenv("FAULTBLOCK_PRESENT");
    }

    static SDL_Window* TheWindow() {
        SDL_Window* window = nullptr;
        for (Uint32 id = 1; id < 100 && window == nullptr; ++id) window = SDL_GetWindowFromID(id);
        return window;
    }

    // 0xRRGGBB of a pixel of the window, unscaled.
    static std::uint32_t Shown(SDL_Window* window, int x, int y) {
        if (SDL_Renderer* renderer = SDL_GetRenderer(window)) {
            SDL_RenderSetLogicalSize(renderer, 0, 0);
            SDL_RenderSetViewport(renderer, nullptr);
            Uint32 value = 0;
            const SDL_Rect rect{x, y, 1, 1};
            SDL_RenderReadPixels(renderer, &rect, SDL_PIXELFORMAT_RGB888, &value, 4);
            SDL_RenderSetLogicalSize(renderer, base::kFrameWidth, base::kFrameHeight);
            return value & 0xFFFFFFu;
        }
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        if (surface == nullptr) return 0xFFFFFFFFu;
        const Uint32 value = *reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                              y * surface->pitch + x * 4);
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(value, surface->format, &r, &g, &b);
        return static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 | b;
    }

    // What changed in a frame: its first pixel.
    static base::ChangedRows FirstPixel() {
        base::ChangedRows changed;
        changed.Mark(0, 0, 0);
        return changed;
    }
};

INSTANTIATE_TEST_SUITE_P(Paths, WindowPictureTest, ::testing::Values("texture", "surface"));

// The frame is shown through the display palette, zoomed by a whole factor
// and centred with black bars when the window is larger.
TEST_P(WindowPictureTest, PresentShowsTheFrameLetterboxed) {
    auto frame = std::make_unique<base::Frame>();
    (*frame)[0] = 14;
    base::Palette palette = base::kEgaPalette;
    palette[0] = base::kEgaPalette[1];
    auto backend = OpenWindow({2, false});
    backend->Present(*frame, palette, base::ChangedRows::All());
    SDL_Window* window = TheWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(window), "faultblock");
    EXPECT_EQ(SDL_GetRenderer(window) == nullptr, std::string(GetParam()) == "surface");
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 960);

    SDL_SetWindowSize(window, 1400, 1000);
    backend->Delay(0);  // presents and handles the resize
    // Zoom 2 in 1400x1000: the picture spans x 60..1339, y 20..979.
    EXPECT_EQ(Shown(window, 59, 20), 0x000000u);
    EXPECT_EQ(Shown(window, 60, 20), 0xFFFF55u);
    EXPECT_EQ(Shown(window, 61, 21), 0xFFFF55u);
    EXPECT_EQ(Shown(window, 62, 20), 0x0000AAu);
    EXPECT_EQ(Shown(window, 1339, 979), 0x0000AAu);
    EXPECT_EQ(Shown(window, 1340, 979), 0x000000u);
    // A change shows where it was made, and only what was marked is taken.
    (*frame)[1] = 12;
    (*frame)[640 * 479] = 10;  // not marked: stays as it was shown
    base::ChangedRows changed;
    changed.Mark(0, 1, 1);
    backend->Present(*frame, palette, changed);
    backend->Delay(0);
    EXPECT_EQ(Shown(window, 62, 20), 0xFF5555u);
    EXPECT_EQ(Shown(window, 63, 21), 0xFF5555u);
    EXPECT_EQ(Shown(window, 60, 20), 0xFFFF55u);
    EXPECT_EQ(Shown(window, 60, 978), 0x0000AAu);
    // A whole row marked and changed at its two ends only, as a moved block
    // changes it: both ends are shown.
    (*frame)[640 * 2] = 9;
    (*frame)[640 * 2 + 639] = 9;
    changed.Clear();
    changed.Mark(2, 0, 639);
    backend->Present(*frame, palette, changed);
    backend->Delay(0);
    EXPECT_EQ(Shown(window, 60, 24), 0x5555FFu);
    EXPECT_EQ(Shown(window, 1338, 25), 0x5555FFu);
    EXPECT_EQ(Shown(window, 62, 24), 0x0000AAu);
    // Another palette: all of it shown anew, the pixel never marked too.
    palette[0] = base::kEgaPalette[0];
    backend->Present(*frame, palette, base::ChangedRows());
    backend->Delay(0);
    EXPECT_EQ(Shown(window, 62, 24), 0x000000u);
    EXPECT_EQ(Shown(window, 60, 978), 0x55FF55u);
    backend->Close();
}

// A frame is presented when the program must wait for it to be seen: not
// while further keys are already waiting, always before a read that waits,
// and before a tone starts.
TEST_P(WindowPictureTest, PresentsOnlyTheFramesThatAreSeen) {
    auto frame = std::make_unique<base::Frame>();
    auto backend = OpenWindow();
    backend->Present(*frame, base::kEgaPalette, base::ChangedRows::All());
    SDL_Window* window = TheWindow();
    ASSERT_NE(window, nullptr);
    auto shown = [&] { return Shown(window, 0, 0); };
    auto change = [&](std::uint8_t color) {
        (*frame)[0] = color;
        backend->Present(*frame, base::kEgaPalette, FirstPixel());
    };

    change(14);
    backend->Delay(0);
    EXPECT_EQ(shown(), 0xFFFF55u);

    PushText("a");
    PushText("b");
    change(12);
    EXPECT_EQ(backend->ReadKey(), 'a');
    EXPECT_EQ(shown(), 0xFFFF55u) << "presented though a key was waiting";
    EXPECT_EQ(backend->ReadKey(), 'b');
    EXPECT_EQ(shown(), 0xFFFF55u) << "presented though a key was waiting";

    // Nothing waiting: the frame is shown, then the read waits for the key.
    change(10);
    std::thread typist([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        PushText("c");
    });
    EXPECT_EQ(backend->ReadKey(), 'c');
    typist.join();
    EXPECT_EQ(shown(), 0x55FF55u);

    change(9);
    backend->ToneOn(500);
    EXPECT_EQ(shown(), 0x5555FFu);
    backend->ToneOff();

    backend->Close();
}

// Without a display the open fails quietly with SDL's reason, and does not
// fall back on SDL's off-screen driver, where the program would wait for ever.
TEST(WindowBackendOpen, FailsWithoutADisplay) {
    const char* display = std::getenv("DISPLAY");
    const std::string savedDisplay = display != nullptr ? display : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    for (const char* driver : {"", "x11"}) {
        if (*driver != 0) {
            setenv("SDL_VIDEODRIVER", driver, 1);
        } else {
            unsetenv("SDL_VIDEODRIVER");
        }
        auto backend = MakeWindowBackend(WindowOptions{});
        std::string reason;
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(backend->Open(reason)) << driver;
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << driver;
        EXPECT_FALSE(reason.empty()) << driver;
    }
    if (display != nullptr) setenv("DISPLAY", savedDisplay.c_str(), 1);
    // A failed open leaves nothing behind: the next one may succeed.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    auto second = MakeWindowBackend(WindowOptions{1, false});
    std::string reason;
    EXPECT_TRUE(second->Open(reason)) << reason;
}

}  // namespace
}  // namespace platform
