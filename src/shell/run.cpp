// Runs the whole program on a given back end and returns its exit code.
#include "shell/run.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "base/files.hpp"
#include "base/quote.hpp"
#include "base/spoken.hpp"
#include "gfx/changed.hpp"
#include "gfx/graph.hpp"
#include "input/services.hpp"
#include "lang/text.hpp"
#include "modes/modes.hpp"
#include "modes/focal.hpp"
#include "modes/start.hpp"
#include "numbers/runtime.hpp"
#include "platform/png_file.hpp"
#include "platform/scripted.hpp"
#include "platform/signals.hpp"
#include "record/run_log.hpp"
#include "screens/help.hpp"
#include "shell/startup.hpp"

namespace shell {

namespace run_log = record::run_log;

namespace {

// The back end as the program uses it: every wait first hands it the frame
// as drawn, through the palette it is displayed with, and what changed.
class Display final : public platform::Backend {
public:
    explicit Display(platform::Backend& inner) : inner_(inner), realTime_(inner.WaitsInRealTime()) {}

    bool Open(std::string& reason) override { return inner_.Open(reason); }
    void Close() override { inner_.Close(); }
    void Present(const base::Frame& frame, const base::Palette& palette, const base::ChangedRows& changed) override {
        inner_.Present(frame, palette, changed);
    }
    std::uint8_t ReadKey() override {
        Show();
        BeforeWaiting();
        return inner_.ReadKey();
    }
    void Played(std::uint8_t c) override { inner_.Played(c); }
    void ToneOn(int hertz) override {
        Show();
        inner_.ToneOn(hertz);
    }
    void ToneOff() override { inner_.ToneOff(); }
    void Delay(int milliseconds) override {
        Show();
        BeforeWaiting();
        inner_.Delay(milliseconds);
    }
    std::uint64_t ClockMilliseconds() const override { return inner_.ClockMilliseconds(); }
    bool WaitsInRealTime() const override { return realTime_; }
    void Announce(std::string_view json) override { inner_.Announce(json); }

private:
    // With what changed since the last wait, which the graphics layer then starts afresh.
    void Show() {
        inner_.Present(gfx::screen(), gfx::displaypalette(), gfx::Changed());
        gfx::ForgetChanged();
    }

    // A wait that may take real time (for a person at the keyboard, or on
    // the clock) writes the trace's gathered records first, so that a
    // watcher has every one of them while the program waits.
    void BeforeWaiting() const {
        if (realTime_) run_log::Flush();
    }

    platform::Backend& inner_;
    bool realTime_;
};

int snapFailures = 0;

constexpr int kTraceInUse = 2;           // as a bad command line: nothing was done
constexpr std::size_t kReasonLength = 200;  // of a back end's reason, escaped

// Writes the screen as displayed, if asked, while graphics mode is still on.
// False when it could not be written, reported unless a signal cut it short.
bool WriteScreenshot(const Options& options, bool& cutShort) {
    cutShort = false;
    if (options.screenshotPath.empty() || !gfx::graphicsActive()) return true;
    std::string error;
    if (WriteSnap(options.screenshotPath, error)) return true;
    cutShort = error.empty();
    if (!cutShort) std::fprintf(stderr, "faultblock: %s\n", error.c_str());
    return false;
}

// A window that cannot open while DISPLAY names a server: most likely none runs there.
const char* DisplayHint(const Options& options) {
    const char* display = std::getenv("DISPLAY");
    if (options.headless || display == nullptr || *display == '\0') return "";
    return " (is DISPLAY set to a running X server? --headless runs without one)";
}

// A signal noted while the program waits on a pipe ends that wait soon.
bool Ending() { return platform::signals::Pending() != 0; }

// Ends the run: screenshot, graphics left, help file closed, exit recorded.
// A snap or screenshot that could not be written makes a clean end exit 1;
// one that a signal cut short makes it the signal's exit.
int Finish(const Options& options, int code) {
    bool cutShort = false;
    if (!WriteScreenshot(options, cutShort) && code == 0) code = 1;
    if (snapFailures > 0 && code == 0) code = 1;
    if (const int signalled = platform::signals::PendingExitCode(); cutShort && signalled >= 0) code = signalled;
    ShutDown();
    run_log::Exit(code);
    return code;
}

}  // namespace

bool WriteSnap(const std::string& path, std::string& error) {
    run_log::Flush();  // a picture may go to a pipe that keeps the program waiting
    return platform::WritePng(path, gfx::screen(), gfx::displaypalette(), error);
}

int RunProgram(platform::Backend& backend, const Options& options, platform::KeyScript script) {
    // A snap that cannot be written is reported and skipped; the run then ends with 1.
    snapFailures = 0;
    platform::ScriptedBackend scripted(backend, std::move(script), [](const std::string& path) {
        std::string error;
        if (WriteSnap(path, error) || error.empty()) return;  // cut short by a signal: the run ends next
        ++snapFailures;
        std::fprintf(stderr, "faultblock: %s\n", error.c_str());
    });
    Display display(scripted);
    platform::Install(&display);
    // The translations are UTF-8; English keeps its code page 437 bytes.
    const lang::Language language = options.language.value_or(lang::Language::en);
    lang::Choose(language);
    gfx::setcharset(language == lang::Language::en ? gfx::Charset::cp437 : gfx::Charset::utf8);
    base::spoken::SetUtf8(language != lang::Language::en);
    modes::SetDisplayHooks();

    if (!options.tracePath.empty()) {
        std::string error;
        bool inUse = false;
        if (!run_log::Open(options.tracePath, error, inUse)) {
            std::fprintf(stderr, "faultblock: %s\n", error.c_str());
            platform::Install(nullptr);
            return inUse ? kTraceInUse : 1;
        }
        input::SetObservers(run_log::Wait, run_log::Beep);
    }
    platform::signals::Catch();
    base::files::SetEndingCheck(Ending);

    int code = 0;
    try {
        StartUp(modes::GraphicsDirectory());
        modes::ResumePractice(options.resumeAnswers);
        if (options.mechanism) modes::TakeMechanism(*options.mechanism, options.earthquakeRow);
        MainLoop(options.practiceSet, options.practiceMarker, options.ballSet);
        code = Finish(options, 0);
    } catch (const platform::ScriptEnded&) {
        run_log::KeysEnded();
        code = Finish(options, 0);
    } catch (const platform::CloseRequested& close) {
        code = Finish(options, close.exitCode);
    } catch (const numbers::RuntimeError& error) {
        ShutDown();
        std::fprintf(stderr, "Runtime error %d at %s:%u\n", error.code, error.where.file, error.where.line);
        run_log::Exit(error.code);
        code = error.code;
    } catch (const gfx::GraphicsNotInitialized& error) {
        screens::CloseHelpFile();
        std::fprintf(stderr, "faultblock: graphics not initialized: %s%s\n",
                     base::Escaped(error.reason, kReasonLength).c_str(), DisplayHint(options));
        run_log::Exit(1);
        code = 1;
    } catch (...) {
        run_log::Flush();
        throw;
    }
    // Written while a signal still cuts a blocked write short and SIGPIPE is still ignored.
    run_log::Flush();
    base::files::SetEndingCheck(nullptr);
    platform::signals::Release();
    input::SetObservers(nullptr, nullptr);
    platform::Install(nullptr);
    if (!run_log::Close() && code == 0) code = 1;
    return code;
}

}  // namespace shell
