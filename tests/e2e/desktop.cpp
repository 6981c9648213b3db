/*
 * Runs programs on a private X display and examines what they show, write and play. Child starts
 * and reaps one process; RunTool and VirtualDisplay are built on it and read from a pipe whose
 * write end the child holds. TraceWatch follows the lines a program writes to a file, and
 * WindowReader turns windows into pictures that ScaleBack and Compare then check. Waits share a
 * Deadline passed down by the caller, so a chain of steps has one time limit. Failures come back
 * as empty values or a reason text, not as exceptions.
 */
#include "desktop.hpp"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

// POSIX leaves this declaration to the program.
extern char** environ;

namespace e2e {

// Never negative, because poll takes a negative timeout as waiting for ever. With 250 ms left and
// a cap of 100 the result is 100; past the end it is 0.
int Deadline::RemainingMs(int cap) const {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end_ - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, cap));
}

// Done in the parent because execve does not search PATH. An empty entry means the current
// directory, as in a shell; an empty result means not found.
std::string FindOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

namespace {

// A process ended by a signal gets 128 plus its number, as shells report it: SIGKILL gives 137.
int ExitCodeOf(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }

// The parent's environment without the names being unset or set anew, followed by the new
// settings. Dropping the old entries first matters: with two entries for one name, which of them a
// program sees is up to its library.
std::vector<std::string> ChildEnvironment(const SpawnSpec& spec) {
    std::vector<std::string> env;
    auto named = [](const std::string& entry, const std::string& name) {
        // The '=' must follow directly, so that "PATH" does not match "PATH_INFO=x".
        return entry.size() > name.size() && entry.compare(0, name.size(), name) == 0 && entry[name.size()] == '=';
    };
    auto overridden = [&](const std::string& entry) {
        for (const std::string& name : spec.unsetEnv) {
            if (named(entry, name)) return true;
        }
        for (const std::string& set : spec.setEnv) {
            if (named(entry, set.substr(0, set.find('=')))) return true;
        }
        return false;
    };
    for (char** e = environ; *e != nullptr; ++e) {
        if (!overridden(*e)) env.emplace_back(*e);
    }
    env.insert(env.end(), spec.setEnv.begin(), spec.setEnv.end());
    return env;
}

}  // namespace

// If nothing can be started, it returns before pid_ is set. A failure after the fork, such as a
// missing working directory or a failed execve, shows only as exit code 127.
Child::Child(const SpawnSpec& spec) {
    // Everything the child needs is made before fork: after it, only
    // async-signal-safe calls.
    std::vector<std::string> args = spec.argv;
    if (args.empty()) return;
    if (args[0].find('/') == std::string::npos) args[0] = FindOnPath(args[0]);
    if (args[0].empty()) return;
    std::vector<std::string> env = ChildEnvironment(spec);
    std::vector<char*> argv;
    // These pointers lead into the strings of args, and those below into env, so neither vector
    // may change before execve.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string cwd = spec.cwd.string();
    const std::string output = spec.output.empty() ? std::string("/dev/null") : spec.output.string();

    const pid_t pid = fork();
    if (pid < 0) return;
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);  // nothing outlives a test process that crashed
        if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(127);
        const int in = open("/dev/null", O_RDONLY);
        const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0) _exit(127);
        // The standard descriptors are filled before descriptor 3 is, since open may have returned
        // 3 for in or out and the dup2 below would replace it. The copies made by dup2 lack the
        // close-on-exec flag, which is how a pipe made with O_CLOEXEC survives as standard output.
        dup2(in, 0);
        dup2(spec.stdoutPipe >= 0 ? spec.stdoutPipe : out, 1);
        dup2(out, 2);
        if (spec.passFd >= 0) {
            // Copying a descriptor onto itself changes nothing and would leave its close-on-exec
            // flag set, so the flag is cleared by hand.
            if (spec.passFd == 3) {
                fcntl(3, F_SETFD, 0);
            } else {
                dup2(spec.passFd, 3);
            }
        }
        // Other descriptors of the test process must not leak in: a stray copy of a pipe's write
        // end would keep its reader from ever seeing the end.
        close_range(spec.passFd >= 0 ? 4 : 3, ~0U, 0);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    pid_ = pid;
}

// The source gives up its process, so that only one object signals and reaps it.
Child::Child(Child&& other) noexcept : pid_(other.pid_), status_(other.status_) { other.pid_ = -1; }

// The process held so far is stopped first, which can take up to three seconds if it ignores
// SIGTERM.
Child& Child::operator=(Child&& other) noexcept {
    if (this != &other) {
        Stop();
        pid_ = other.pid_;
        status_ = other.status_;
        other.pid_ = -1;
    }
    return *this;
}

std::optional<int> Child::Poll() {
    // Once reaped, the kept status is the answer. The process number is free for reuse after that
    // and must not be waited for again.
    if (pid_ <= 0 || status_) return status_;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) status_ = ExitCodeOf(status);
    return status_;
}

// Gives nothing if the deadline passes first; the child then keeps running, and the caller decides
// whether to stop it.
std::optional<int> Child::Wait(const Deadline& deadline) {
    if (pid_ <= 0) return std::nullopt;
    // A process descriptor becomes readable when the child ends: no polling
    // loop while it runs.
    const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
    // The child is looked at before the clock, so one that has already ended yields its code even
    // after the deadline.
    while (!Poll()) {
        if (deadline.Passed()) break;
        if (pidfd >= 0) {
            pollfd p{pidfd, POLLIN, 0};
            poll(&p, 1, deadline.RemainingMs());
        } else {
            // Without a process descriptor, as on a kernel that lacks the call, it looks again
            // every 5 ms.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    if (pidfd >= 0) close(pidfd);
    return status_;
}

// Asks first and forces after three seconds. The last waitpid may block, since SIGKILL cannot be
// ignored, and it leaves no zombie behind.
void Child::Stop() {
    if (pid_ <= 0 || Poll()) return;
    kill(pid_, SIGTERM);
    if (!Wait(Deadline(std::chrono::seconds(3)))) {
        kill(pid_, SIGKILL);
        int status = 0;
        if (waitpid(pid_, &status, 0) == pid_) status_ = ExitCodeOf(status);
    }
}

// Gives the tool's standard output only if it exits with 0 in time; its error output is discarded.
// A partial result is never returned.
std::optional<std::string> RunTool(const std::vector<std::string>& argv, const std::vector<std::string>& setEnv,
                                   const Deadline& deadline) {
    std::array<int, 2> fds{};
    if (pipe2(fds.data(), O_CLOEXEC) != 0) return std::nullopt;
    Child tool(SpawnSpec{.argv = argv, .setEnv = setEnv, .stdoutPipe = fds[1]});
    // The parent's copy of the write end must go, or read would not report the end when the tool
    // exits.
    close(fds[1]);
    std::string out;
    // The output is read to its end before waiting for the exit: a tool that fills the pipe would
    // otherwise block in its write and never finish.
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, deadline.RemainingMs()) <= 0) break;  // the deadline passed
        std::array<char, 4096> buffer{};
        const ssize_t got = read(fds[0], buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;  // end of its output
        out.append(buffer.data(), static_cast<std::size_t>(got));
    }
    close(fds[0]);
    const std::optional<int> code = tool.Wait(deadline);
    if (!code || *code != 0) return std::nullopt;
    return out;
}

bool VirtualDisplay::Start(const std::filesystem::path& logFile, const std::string& screen, const Deadline& deadline,
                           std::string& why) {
    // The server picks a free display number itself and writes it to the
    // descriptor once it accepts clients: no guessing, no race with other
    // servers started at the same time.
    std::array<int, 2> fds{};
    if (pipe2(fds.data(), O_CLOEXEC) != 0) {
        why = "pipe failed";
        return false;
    }
    // The write end of the pipe becomes descriptor 3 in the server, which is the number given
    // after -displayfd.
    server_ = Child(SpawnSpec{
        .argv = {"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"},
        .output = logFile,
        .passFd = fds[1]});
    // With this copy closed, a server that dies early ends the read below at once instead of using
    // up the deadline.
    close(fds[1]);
    std::string number;
    // Read byte by byte up to the newline, which marks the number as complete: after "12" alone
    // another digit could follow.
    while (number.find('\n') == std::string::npos) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, deadline.RemainingMs()) <= 0) break;
        char c = 0;
        const ssize_t got = read(fds[0], &c, 1);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;  // the server ended
        number.push_back(c);
    }
    close(fds[0]);
    // A lone newline has size 1 and is no number either. The server's log goes into the reason, as
    // it usually says what was missing.
    if (number.find('\n') == std::string::npos || number.size() < 2) {
        std::ifstream log(logFile);
        std::stringstream text;
        text << log.rdbuf();
        why = "Xvfb did not report a display: " + text.str();
        server_.Stop();
        return false;
    }
    // "99" and its newline become the display name ":99".
    number.pop_back();
    name_ = ":" + number;
    return true;
}

TraceWatch::TraceWatch(std::filesystem::path file) : file_(std::move(file)) {
    notify_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (notify_ >= 0) {
        // The folder is watched and not the file, because the file may not exist yet; its creation
        // then wakes the waiter as well.
        inotify_add_watch(notify_, file_.parent_path().c_str(), IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE);
    }
}

TraceWatch::~TraceWatch() {
    if (notify_ >= 0) close(notify_);
}

// Reads the whole file again on each call, so the list starts at the first line. A file that is
// not there yet gives an empty list.
std::vector<std::string> TraceWatch::Lines() const {
    std::ifstream in(file_, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;  // a line still being written is left out
}

// True as soon as the condition holds for the lines so far, false when the program ends or time
// runs out without that.
bool TraceWatch::WaitFor(const std::function<bool(const std::vector<std::string>&)>& done, Child& program,
                         const Deadline& deadline) const {
    for (;;) {
        if (done(Lines())) return true;
        // The file is read once more after the end is seen, since the program may have written its
        // last lines between the first read and the check.
        if (program.Poll()) return done(Lines());  // it ended: what it wrote is all there is
        if (deadline.Passed()) return false;
        if (notify_ >= 0) {
            // Woken by the next write; the cap lets a program that ends
            // without writing be noticed.
            pollfd p{notify_, POLLIN, 0};
            if (poll(&p, 1, deadline.RemainingMs(100)) > 0) {
                std::array<char, 4096> events{};
                // The events serve only to wake, so their content is thrown away. The descriptor
                // does not block, which ends this loop once the queue is empty. A write that comes
                // after the file was read stays queued and makes the next poll return at once.
                while (read(notify_, events.data(), events.size()) > 0) {
                }
            }
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
}

std::size_t CountWaits(const std::vector<std::string>& lines) {
    // Searching backwards from position 0 tests only the start of the line, so a "wait" further in
    // does not count.
    return static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("{\"wait\"", 0) == 0; }));
}

// The count runs from the start of the trace, not from the call: to await the next one, pass the
// present count plus one.
bool TraceWatch::WaitForWaits(std::size_t count, Child& program, const Deadline& deadline) const {
    return WaitFor([count](const std::vector<std::string>& lines) { return CountWaits(lines) >= count; }, program,
                   deadline);
}

namespace {

// A failed request (a window that went away, say) must not end the test
// process, which is what the default handler does.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// The shift that brings a colour mask down to bit 0: 0xFF00 gives 8. A zero mask gives 0 and does
// not loop for ever.
int LowestBit(unsigned long mask) {
    int shift = 0;
    while (mask != 0 && (mask & 1u) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

}  // namespace

WindowReader::WindowReader(const std::string& display) {
    // The handler belongs to the whole process, not to this connection.
    XSetErrorHandler(IgnoreXError);
    display_ = XOpenDisplay(display.c_str());
}

WindowReader::~WindowReader() {
    if (display_ != nullptr) XCloseDisplay(static_cast<Display*>(display_));
}

// An empty picture stands for no connection, no such property or a malformed one.
testing_support::Picture WindowReader::Icon(unsigned long window) const {
    testing_support::Picture icon;
    auto* display = static_cast<Display*>(display_);
    if (display == nullptr) return icon;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom property = XInternAtom(display, "_NET_WM_ICON", False);
    if (XGetWindowProperty(display, window, property, 0, 1L << 20, False, AnyPropertyType, &type, &format, &count,
                           &after, &data) != Success || data == nullptr) {
        return icon;
    }
    // Format 32 properties come as longs: width, height, then the pixels.
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    // The count is tested before 2 is taken from it, as it is unsigned and would wrap. A 16 x 16
    // icon needs 256 + 2 values. Only the first image of the property is read.
    if (format == 32 && count >= 2 && values[0] * values[1] <= count - 2) {
        icon.width = static_cast<int>(values[0]);
        icon.height = static_cast<int>(values[1]);
        for (unsigned long i = 0; i < values[0] * values[1]; ++i) {
            // A long has 64 bits on common Linux systems, with the pixel in the low 32.
            icon.pixels.push_back(static_cast<std::uint32_t>(values[2 + i]));
        }
    }
    XFree(data);
    return icon;
}

// XSync sends the request and waits until the server has handled it. True means only that it was
// sent: a window that no longer exists also gives true, because X errors are ignored.
bool WindowReader::Destroy(unsigned long window) const {
    auto* display = static_cast<Display*>(display_);
    if (display == nullptr) return false;
    XDestroyWindow(display, window);
    XSync(display, False);
    return true;
}

testing_support::Picture WindowReader::Capture(unsigned long window) const {
    testing_support::Picture picture;
    auto* display = static_cast<Display*>(display_);
    if (display == nullptr) return picture;
    XWindowAttributes attributes{};
    // XGetImage fails for a window that is not on the screen, so only a viewable one is read.
    if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.map_state != IsViewable) return picture;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) return picture;
    // The masks describe how the server packs a pixel, so the code works at any true-colour depth.
    // A red mask of 0xF800 gives shift 11 and maximum 31.
    const std::array<unsigned long, 3> masks = {image->red_mask, image->green_mask, image->blue_mask};
    std::array<int, 3> shifts{};
    std::array<unsigned long, 3> maxima{};
    for (std::size_t c = 0; c < 3; ++c) {
        shifts[c] = LowestBit(masks[c]);
        maxima[c] = masks[c] >> shifts[c];
    }
    picture.width = image->width;
    picture.height = image->height;
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            std::uint32_t rgb = 0;
            for (std::size_t c = 0; c < 3; ++c) {
                // Stretches each channel to 0..255: at five bits 31 gives 255, and 16 gives 16 *
                // 255 / 31 = 131. Taking red first makes the result 0xRRGGBB.
                const unsigned long level = maxima[c] == 0 ? 0 : ((pixel & masks[c]) >> shifts[c]) * 255 / maxima[c];
                rgb = (rgb << 8) | static_cast<std::uint32_t>(level);
            }
            picture.pixels[static_cast<std::size_t>(y * picture.width + x)] = rgb;
        }
    }
    XDestroyImage(image);
    return picture;
}

// Undoes a whole-number enlargement centred in the window. A 1300 x 1000 shot of a 640 x 480
// screen has factor 2, with margins of 10 at the left and 20 at the top. On failure the picture is
// empty and why says what was wrong.
testing_support::Picture ScaleBack(const testing_support::Picture& shot, int width, int height, int& factor,
                                   std::string& why) {
    testing_support::Picture picture;
    factor = std::min(shot.width / width, shot.height / height);
    if (shot.Empty() || factor < 1) {
        why = "the window (" + std::to_string(shot.width) + "x" + std::to_string(shot.height) +
              ") is smaller than the screen";
        return picture;
    }
    const int left = (shot.width - width * factor) / 2;
    const int top = (shot.height - height * factor) / 2;
    picture.width = width;
    picture.height = height;
    picture.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The top left pixel speaks for its square and all the others must equal it, so
            // smoothing or a wrong offset is reported and not averaged away.
            const std::uint32_t colour = shot.At(left + x * factor, top + y * factor);
            for (int dy = 0; dy < factor; ++dy) {
                for (int dx = 0; dx < factor; ++dx) {
                    if (shot.At(left + x * factor + dx, top + y * factor + dy) == colour) continue;
                    why = "screen pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                          ") is not a uniform square of " + std::to_string(factor) + "x" + std::to_string(factor);
                    return {};
                }
            }
            picture.pixels[static_cast<std::size_t>(y * width + x)] = colour;
        }
    }
    return picture;
}

// Goes over the expected picture's area only, so the sizes should be compared beforehand. All
// differing pixels are counted, but the position and colours are those of the first, row by row.
Difference Compare(const testing_support::Picture& expected, const testing_support::Picture& actual) {
    Difference d;
    for (int y = 0; y < expected.height; ++y) {
        for (int x = 0; x < expected.width; ++x) {
            if (expected.At(x, y) == actual.At(x, y)) continue;
            if (d.count++ == 0) {
                d.x = x;
                d.y = y;
                d.expected = expected.At(x, y);
                d.actual = actual.At(x, y);
            }
        }
    }
    return d;
}

bool WritePicture(const std::filesystem::path& path, const testing_support::Picture& picture) {
    std::vector<png_byte> rgb;
    rgb.reserve(picture.pixels.size() * 3);
    for (const std::uint32_t p : picture.pixels) {
        // Each cast keeps the low eight bits, so 0x123456 becomes 12 34 56 and anything above the
        // red byte is dropped.
        rgb.insert(rgb.end(), {static_cast<png_byte>(p >> 16), static_cast<png_byte>(p >> 8), static_cast<png_byte>(p)});
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGB;
    // A row stride of 0 tells libpng that the rows follow each other without padding.
    return png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
}

// Splits the samples into tones at silences longer than gap. Shorter runs of zeros stay inside a
// tone, and the silence after it is not part of its length.
std::vector<Tone> FindTones(const std::vector<std::int16_t>& samples, int sampleRate, std::size_t gap) {
    std::vector<Tone> tones;
    std::vector<std::size_t> rises;
    auto finish = [&](Tone& tone) {
        for (std::size_t i = tone.start; i < tone.start + tone.length; ++i) {
            tone.lowest = std::min<int>(tone.lowest, samples[i]);
            tone.highest = std::max<int>(tone.highest, samples[i]);
        }
        // Between n rises lie n - 1 periods: rises at 100, 200 and 300 at 44100 samples per second
        // give 44100 * 2 / 200 = 441 Hz. With fewer than two, the pitch stays 0.
        if (rises.size() >= 2) {
            tone.hertz = static_cast<double>(sampleRate) * static_cast<double>(rises.size() - 1) /
                         static_cast<double>(rises.back() - rises.front());
        }
        tones.push_back(tone);
        // The list is shared by successive tones, so it must be empty before the next one starts.
        rises.clear();
    };
    std::optional<Tone> current;
    std::size_t lastSound = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (samples[i] == 0) {
            // With a gap of 2 and the last sound at 10, zeros at 11 and 12 are tolerated and the
            // one at 13 ends the tone.
            if (current && i - lastSound > gap) {
                finish(*current);
                current.reset();
            }
            continue;
        }
        if (!current) current = Tone{i, 0, 0.0, 0, 0};
        // A rise is a step straight from negative to positive. The first sample of a tone never
        // counts, which also keeps i - 1 within the samples.
        if (i > current->start && samples[i - 1] < 0 && samples[i] > 0) rises.push_back(i);
        lastSound = i;
        current->length = i - current->start + 1;
    }
    // A tone that sounds up to the last sample has no silence after it to end it.
    if (current) finish(*current);
    return tones;
}

}  // namespace e2e
