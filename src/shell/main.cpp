// Entry point: reads the command line, chooses the back end and runs the program.
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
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

#ifdef __EMSCRIPTEN__
// Node opens /dev/null, for reading and writing, on a standard descriptor
// that it was started without, before the program can look: a descriptor
// found so is taken for a closed one.
bool WasClosed(int fd) {
    std::array<char, 64> target{};
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = readlink(link.c_str(), target.data(), target.size() - 1);
    if (length <= 0 || std::string_view(target.data(), static_cast<std::size_t>(length)) != "/dev/null") return false;
    std::FILE* info = std::fopen(("/proc/self/fdinfo/" + std::to_string(fd)).c_str(), "r");
    if (info == nullptr) return false;
    unsigned flags = 0;
    bool found = false;
    for (std::array<char, 128> line{}; !found && std::fgets(line.data(), line.size(), info) != nullptr;) {
        found = std::sscanf(line.data(), "flags: %o", &flags) == 1;
    }
    std::fclose(info);
    return found && (flags & O_ACCMODE) == O_RDWR;
}
#else
bool WasClosed(int fd) { return fcntl(fd, F_GETFD) < 0 && errno == EBADF; }
#endif

// A standard descriptor the program was started without is opened on
// /dev/null, so that no file opened later takes its number (a trace on
// descriptor 2 would receive the error messages).
void FillClosedStandardDescriptors() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
        const int opened = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != fd) {
            dup2(opened, fd);
            close(opened);
        }
    }
}

// Which standard descriptors the program was started without.
struct ClosedAtStart {
    bool input = false;
    bool output = false;
};

// Writes the text on standard output; 1 with a message when it cannot.
int Print(std::string_view text, const ClosedAtStart& closed) {
    int failure = EBADF;
    if (!closed.output) {
        errno = 0;
        std::fwrite(text.data(), 1, text.size(), stdout);
        failure = std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? 0 : (errno != 0 ? errno : EIO);
    }
    if (failure == 0) return 0;
    std::fprintf(stderr, "faultblock: cannot write to standard output: %s\n", std::strerror(failure));
    return 1;
}

int Run(int argc, char** argv, const ClosedAtStart& closed) {
    shell::Options options;
    std::string error;
    if (!shell::ParseOptions(argc, argv, options, error)) return UsageError(error);
    if (options.showHelp) return Print(shell::HelpText(), closed);
    if (options.showVersion) return Print(std::string("faultblock ") + FAULTBLOCK_VERSION + "\n", closed);

    platform::KeyScript script;
    if (options.haveKeys && options.keys == "-" && closed.input) {
        return UsageError(std::string("cannot read the key script from standard input: ") + std::strerror(EBADF));
    }
    if (options.haveKeys && !platform::LoadKeyScript(options.keys, script, error)) return UsageError(error);
    if (!shell::CheckOutputFiles(options, script.snapPaths, error)) return UsageError(error);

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
    const ClosedAtStart closed{WasClosed(STDIN_FILENO), WasClosed(STDOUT_FILENO)};
    FillClosedStandardDescriptors();
    // Whatever escapes the run still ends it with one line.
    try {
        return Run(argc, argv, closed);
    } catch (const std::bad_alloc&) {
        std::fputs("faultblock: out of memory\n", stderr);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "faultblock: %s\n", error.what());
    }
    return 1;
}
