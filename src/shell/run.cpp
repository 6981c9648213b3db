#include "shell/run.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "gfx/graph.hpp"
#include "input/services.hpp"
#include "numbers/runtime.hpp"
#include "platform/png.hpp"
#include "platform/signals.hpp"
#include "screens/help.hpp"
#include "shell/modes.hpp"
#include "shell/run_log.hpp"

namespace shell {

namespace {

bool OpenDisplay(std::string& reason) { return platform::Current().Open(reason); }
void CloseDisplay() { platform::Current().Close(); }

std::string GraphicsDirectory() {
    const char* dir = std::getenv("FAULTBLOCK_GRAPHICS_DIR");
    return dir != nullptr && *dir != '\0' ? std::string(dir) : std::string(FAULTBLOCK_DEFAULT_GRAPHICS_DIR);
}

// Writes the screen as displayed, if asked, while graphics mode is still on.
bool WriteScreenshot(const Options& options) {
    if (options.screenshotPath.empty() || !gfx::graphicsActive()) return true;
    std::string error;
    if (platform::WriteScreenPng(options.screenshotPath, error)) return true;
    std::fprintf(stderr, "faultblock: %s\n", error.c_str());
    return false;
}

// Ends the run: screenshot, graphics left, help file closed, exit recorded.
// A snap or screenshot that could not be written makes a clean end exit 1.
int Finish(const platform::Backend& backend, const Options& options, int code) {
    if (!WriteScreenshot(options) && code == 0) code = 1;
    if (backend.SnapFailures() > 0 && code == 0) code = 1;
    ShutDown();
    run_log::Exit(code);
    return code;
}

}  // namespace

int RunProgram(platform::Backend& backend, const Options& options) {
    platform::Install(&backend);
    gfx::setdisplayhooks({OpenDisplay, CloseDisplay});

    if (!options.tracePath.empty()) {
        std::string error;
        if (!run_log::Open(options.tracePath, error)) {
            std::fprintf(stderr, "faultblock: %s\n", error.c_str());
            return 1;
        }
        input::SetObservers(run_log::Wait, run_log::Beep);
    }
    platform::signals::Catch();

    int code = 0;
    try {
        StartUp(GraphicsDirectory());
        MainLoop();
        code = Finish(backend, options, 0);
    } catch (const platform::ScriptEnded&) {
        run_log::KeysEnded();
        code = Finish(backend, options, 0);
    } catch (const platform::CloseRequested& close) {
        code = Finish(backend, options, close.exitCode);
    } catch (const numbers::RuntimeError& error) {
        ShutDown();
        std::fprintf(stderr, "Runtime error %d at %s:%u\n", error.code, error.where.file, error.where.line);
        run_log::Exit(error.code);
        code = error.code;
    } catch (const gfx::GraphicsNotInitialized& error) {
        screens::CloseHelpFile();
        std::fprintf(stderr, "Graphics error: graphics not initialized\n%s\n", error.reason.c_str());
        run_log::Exit(1);
        code = 1;
    }
    platform::signals::Release();
    input::SetObservers(nullptr, nullptr);
    if (!run_log::Close() && code == 0) code = 1;
    return code;
}

}  // namespace shell
