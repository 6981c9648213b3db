// What the end-to-end tests need around the real program: child processes
// with bounded waits, a virtual X display, the key tool, the trace as it is
// written, and the window's pixels.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "png_read.hpp"

namespace e2e {

using Clock = std::chrono::steady_clock;

// A point in time after which every wait gives up.
class Deadline {
public:
    explicit Deadline(std::chrono::milliseconds span) : end_(Clock::now() + span) {}
    bool Passed() const { return Clock::now() >= end_; }
    // What is left, in whole milliseconds, at most `cap`.
    int RemainingMs(int cap = 1 << 30) const;

private:
    Clock::time_point end_;
};

// The path of an executable found on PATH, empty when there is none.
std::string FindOnPath(const std::string& name);

struct SpawnSpec {
    std::vector<std::string> argv;                // argv[0] is looked up on PATH when it has no slash
    std::vector<std::string> setEnv = {};         // NAME=value, added to the test's environment
    std::vector<std::string> unsetEnv = {};       // names removed from it
    std::filesystem::path cwd = {};               // empty: the test's own
    std::filesystem::path output = {};            // standard output and error; empty: /dev/null
    int stdoutPipe = -1;                          // when set, standard output goes here instead
    int passFd = -1;                              // when set, handed to the child as descriptor 3
};

// A child process. It is stopped (SIGTERM, then SIGKILL) and reaped when the
// object goes, so that nothing outlives a failed test.
class Child {
public:
    Child() = default;
    explicit Child(const SpawnSpec& spec);
    ~Child() { Stop(); }
    Child(Child&& other) noexcept;
    Child& operator=(Child&& other) noexcept;
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool Started() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }
    // The exit code (128 + signal when killed) once the child has ended.
    std::optional<int> Poll();
    std::optional<int> Wait(const Deadline& deadline);
    void Stop();

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// Runs a short-lived tool to its end and returns its standard output, or
// nothing when it failed or outlived the deadline.
std::optional<std::string> RunTool(const std::vector<std::string>& argv, const std::vector<std::string>& setEnv,
                                   const Deadline& deadline);

// An X server of its own on a free display number, with one screen.
class VirtualDisplay {
public:
    // Starts the server and waits until it takes clients. False with a reason.
    bool Start(const std::filesystem::path& logFile, const std::string& screen, const Deadline& deadline,
               std::string& why);
    const std::string& Name() const { return name_; }  // ":N"
    void Stop() { server_.Stop(); }                    // the server goes away under its clients
    std::string EnvEntry() const { return "DISPLAY=" + name_; }

private:
    Child server_;
    std::string name_;
};

// Reads the trace file whenever it changes (inotify on its directory).
class TraceWatch {
public:
    explicit TraceWatch(std::filesystem::path file);
    ~TraceWatch();
    TraceWatch(const TraceWatch&) = delete;
    TraceWatch& operator=(const TraceWatch&) = delete;

    // The complete lines written so far.
    std::vector<std::string> Lines() const;
    // Waits until `done` holds for the lines, the program ends, or the deadline.
    bool WaitFor(const std::function<bool(const std::vector<std::string>&)>& done, Child& program,
                 const Deadline& deadline) const;
    // Waits until at least `count` wait records are there.
    bool WaitForWaits(std::size_t count, Child& program, const Deadline& deadline) const;

private:
    std::filesystem::path file_;
    int notify_ = -1;
};

std::size_t CountWaits(const std::vector<std::string>& lines);

// A connection to the display for looking at windows.
class WindowReader {
public:
    explicit WindowReader(const std::string& display);
    ~WindowReader();
    WindowReader(const WindowReader&) = delete;
    WindowReader& operator=(const WindowReader&) = delete;

    bool Connected() const { return display_ != nullptr; }
    // The window's contents as 0xRRGGBB pixels; empty when it cannot be read.
    testing_support::Picture Capture(unsigned long window) const;
    // The window's icon as the window manager sees it (_NET_WM_ICON, the
    // first image): 0xAARRGGBB pixels; empty when it has none.
    testing_support::Picture Icon(unsigned long window) const;
    // Destroys another client's window, as a window manager may. False when it failed.
    bool Destroy(unsigned long window) const;

private:
    void* display_ = nullptr;  // Display*, kept out of this header
};

// Undoes the window's whole-factor zoom: finds the factor and the centred
// letterbox offset from the picture's size, checks that every zoomed pixel is
// a uniform square and returns the 640x480 picture. Empty with a reason when
// the picture is no such zoom.
testing_support::Picture ScaleBack(const testing_support::Picture& shot, int width, int height, int& factor,
                                   std::string& why);

// Where two pictures of the same size differ: count and first position.
struct Difference {
    int count = 0;
    int x = -1, y = -1;
    std::uint32_t expected = 0, actual = 0;
};
Difference Compare(const testing_support::Picture& expected, const testing_support::Picture& actual);

// Writes a picture as an RGB PNG, for looking at after a failure.
bool WritePicture(const std::filesystem::path& path, const testing_support::Picture& picture);

// A stretch of sound in a mono sample stream.
struct Tone {
    std::size_t start = 0;   // first non-silent sample
    std::size_t length = 0;  // samples up to the last non-silent one
    double hertz = 0;        // from the rising zero crossings
    int lowest = 0, highest = 0;
};
// The non-silent stretches; silences shorter than `gap` samples belong to a tone.
std::vector<Tone> FindTones(const std::vector<std::int16_t>& samples, int sampleRate, std::size_t gap);

}  // namespace e2e
