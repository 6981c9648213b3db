#include "shell/run.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "gfx/graph.hpp"
#include "input/services.hpp"
#include "numbers/runtime.hpp"
#include "platform/png.hpp"
#include "screens/help.hpp"
#include "shell/modes.hpp"
#include "shell/trace.hpp"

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
int Finish(const Options& options, int code) {
    if (!WriteScreenshot(options) && code == 0) code = 1;
    ShutDown();
    trace::Exit(code);
    return code;
}

}  // namespace

int RunProgram(platform::Backend& backend, const Options& options) {
    platform::Install(&backend);
    gfx::setdisplayhooks({OpenDisplay, CloseDisplay});

    std::FILE* traceFile = nullptr;
    if (!options.tracePath.empty()) {
        traceFile = std::fopen(options.tracePath.c_str(), "w");
        if (traceFile == nullptr) {
            std::fprintf(stderr, "faultblock: cannot write the trace %s: %s\n", options.tracePath.c_str(),
                         std::strerror(errno));
            return 1;
        }
        trace::Start(traceFile);
        input::SetObservers(trace::Wait, trace::Beep);
    }

    int code = 0;
    try {
        StartUp(GraphicsDirectory());
        MainLoop();
        code = Finish(options, 0);
    } catch (const platform::ScriptEnded&) {
        trace::KeysEnded();
        code = Finish(options, 0);
    } catch (const platform::CloseRequested& close) {
        code = Finish(options, close.exitCode);
    } catch (const numbers::RuntimeError& error) {
        ShutDown();
        std::fprintf(stderr, "Runtime error %d at %s:%u\n", error.code, error.where.file, error.where.line);
        trace::Exit(error.code);
        code = error.code;
    } catch (const gfx::GraphicsNotInitialized& error) {
        screens::CloseHelpFile();
        std::fprintf(stderr, "Graphics error: graphics not initialized\n%s\n", error.reason.c_str());
        trace::Exit(1);
        code = 1;
    }
    if (traceFile != nullptr) {
        trace::Start(nullptr);
        input::SetObservers(nullptr, nullptr);
        std::fclose(traceFile);
    }
    return code;
}

}  // namespace shell
