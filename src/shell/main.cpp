// Entry point: reads the command line, chooses the back end and runs the program.
#include <cstdio>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>

#include "platform/headless.hpp"
#include "platform/key_script.hpp"
#include "shell/options.hpp"
#include "shell/run.hpp"
#ifdef FAULTBLOCK_HAVE_WINDOW
#include "platform/window.hpp"
#endif

namespace {

constexpr int kUsageError = 2;

int UsageError(const std::string& message) {
    std::fprintf(stderr, "faultblock: %s (try --help)\n", message.c_str());
    return kUsageError;
}

int Run(int argc, char** argv) {
    shell::Options options;
    std::string error;
    if (!shell::ParseOptions(argc, argv, options, error)) return UsageError(error);
    if (options.showHelp) {
        const std::string_view text = shell::HelpText();
        std::fwrite(text.data(), 1, text.size(), stdout);
        return 0;
    }
    if (options.showVersion) {
        std::printf("faultblock %s\n", FAULTBLOCK_VERSION);
        return 0;
    }

    platform::KeyScript script;
    if (options.haveKeys && !platform::LoadKeyScript(options.keys, script, error)) return UsageError(error);

    std::unique_ptr<platform::Backend> backend;
    if (options.headless) {
        backend = std::make_unique<platform::HeadlessBackend>();
    } else {
#ifdef FAULTBLOCK_HAVE_WINDOW
        backend = platform::MakeWindowBackend({options.scale, options.fullscreen});
#else
        return UsageError("this build has no window; use --headless");
#endif
    }
    return shell::RunProgram(*backend, options, std::move(script));
}

}  // namespace

int main(int argc, char** argv) {
    // Whatever escapes the run still ends it with one line.
    try {
        return Run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fputs("faultblock: out of memory\n", stderr);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "faultblock: %s\n", error.what());
    }
    return 1;
}
