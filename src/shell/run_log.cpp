// The run log: the JSON Lines record of every wait, beep and the exit.
#include "shell/run_log.hpp"

#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "base/files.hpp"
#include "platform/quote.hpp"
#include "shell/state.hpp"

namespace shell::run_log {

namespace {

std::FILE* traceFile = nullptr;  // null once a write failed: the trace stops there
// Owns the stream until Close. A failed write clears traceFile alone, so this handle is what still
// lets Close release the file afterwards.
std::FILE* openFile = nullptr;
std::string traceName;  // escaped, for messages
// Set by the first failure that counts and cleared by Open. It keeps later failures from being
// printed again, and Close takes its result from it.
bool writeFailed = false;

// Clearing traceFile is what stops the trace: each record function returns at once when it is
// null. The reason is an errno value.
void ReportFailure(int reason) {
    if (writeFailed) return;
    traceFile = nullptr;
    // A write that a signal cut short (a pipe whose reader took no more while
    // the run was ending) ends the trace there: the signal's exit, no failure.
    if (reason == EINTR) return;
    writeFailed = true;
    std::fprintf(stderr, "faultblock: cannot write the trace %s: %s\n", traceName.c_str(), std::strerror(reason));
}

// Ends a record: the trace is flushed after each one, so that a watcher of a
// live window sees it at once and a write error shows at the record it hit.
void EndRecord() {
    // Cleared first so that a value left by an earlier call is not taken for this flush's reason.
    // If the stream's error flag is set but errno stays 0, EIO is reported instead.
    errno = 0;
    if (std::fflush(traceFile) == 0 && std::ferror(traceFile) == 0) return;
    ReportFailure(errno != 0 ? errno : EIO);
}

// Indexed by the numeric value of input::Wait, so the names must stand in the order of its
// enumerators. The assertion below compares only the count, and relies on endPractice being the
// last one; two swapped names would still compile.
constexpr std::array<const char*, 12> kWaitNames = {
    "title", "dip", "move", "quit", "help", "report", "description", "practiceSet", "question", "mark", "score",
    "endPractice"};
static_assert(kWaitNames.size() == static_cast<std::size_t>(input::Wait::endPractice) + 1, "a name for every wait");

// Writes field separators and names; first field of an object without the comma.
class ObjectWriter {
public:
    // The braces follow the object's lifetime: the closing one is written when the writer goes out
    // of scope, so anything that belongs after the object must wait until then.
    explicit ObjectWriter(std::FILE* out) : out_(out) { std::fputc('{', out_); }
    ~ObjectWriter() { std::fputc('}', out_); }
    // A copy would write a second closing brace when destroyed.
    ObjectWriter(const ObjectWriter&) = delete;
    ObjectWriter& operator=(const ObjectWriter&) = delete;

    // Writes the separator and the key, then hands back the stream so that the caller can write
    // exactly one value. The name is not escaped, so it must need no escaping in JSON.
    std::FILE* Name(const char* name) {
        std::fprintf(out_, "%s\"%s\": ", first_ ? "" : ", ", name);
        first_ = false;
        return out_;
    }
    // Name runs while the arguments are evaluated, before fprintf itself, so the key always comes
    // out ahead of the value.
    void Int(const char* name, int value) { std::fprintf(Name(name), "%d", value); }
    void Bool(const char* name, bool value) { std::fputs(value ? "true" : "false", Name(name)); }
    void Null(const char* name) { std::fputs("null", Name(name)); }
    // An unset value still gets its key, with null, so a reader can tell "not assigned yet" from a
    // real 0.
    void IntOrNull(const char* name, bool set, int value) { set ? Int(name, value) : Null(name); }
    void RealOrNull(const char* name, bool set, const Real& value) {
        if (!set) return Null(name);
        // Every stored Real has at most 40 significant bits, so it is a double
        // exactly, and its decimal expansion is finite: printed in full, it is
        // the exact value.
        std::fprintf(Name(name), "%.60g", value.value().ToDouble());
    }

private:
    std::FILE* out_;
    bool first_ = true;
};

// The corners are numbered from 1 to 8, and go out in that order as [x, y] pairs; the corner at
// index 1 becomes element 0 of the JSON array.
void WriteOutline(ObjectWriter& w, const char* name, bool set, const scene::BlockOutline& outline) {
    if (!set) return w.Null(name);
    std::FILE* out = w.Name(name);
    std::fputc('[', out);
    for (int i = 1; i <= 8; ++i) std::fprintf(out, "%s[%d, %d]", i == 1 ? "" : ", ", outline[i].x, outline[i].y);
    std::fputc(']', out);
}

// One flag covers all four layers: they are written together, from index 1 to 4, or the whole
// field is null.
void WriteBedding(ObjectWriter& w, bool set) {
    if (!set) return w.Null("beddingLayers");
    std::FILE* out = w.Name("beddingLayers");
    std::fputc('[', out);
    for (int i = 1; i <= 4; ++i) {
        const scene::BeddingLayer& layer = scene.beddingLayers[i];
        std::fprintf(out, "%s{\"traceOffset\": %d, \"anchorX\": %d, \"depth\": %d}", i == 1 ? "" : ", ",
                     layer.traceOffset, layer.anchorX, layer.depth);
    }
    std::fputc(']', out);
}

// A text of code page 437 bytes as a JSON string: each byte outside
// printable ASCII as the code point of its own code.
void WriteString(std::FILE* out, std::string_view text) {
    std::fputc('"', out);
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') std::fprintf(out, "\\%c", c);
        else if (c >= 32 && c < 127) std::fputc(c, out);
        else std::fprintf(out, "\\u%04x", c);
    }
    std::fputc('"', out);
}

void WriteHelpBuffer(ObjectWriter& w, bool set) {
    if (!set) return w.Null("helpPageBuffer");
    const auto& page = scene.helpPageBuffer.items;
    WriteString(w.Name("helpPageBuffer"), std::string_view(page.data(), page.size()));
}

}  // namespace

// Writes one object with the same keys in the same order each time. The fields under startValues
// turn from null to values together; the others follow flags of their own, except quitRequested,
// which is always written. No newline is added: the caller ends the line.
void WriteState(std::FILE* out) {
    const scene::SceneState::Assigned& a = scene.assigned;
    const bool s = a.startValues;
    ObjectWriter w(out);
    w.IntOrNull("blockWidth", s, scene.blockWidth);
    w.IntOrNull("blockHeight", s, scene.blockHeight);
    w.IntOrNull("depthDx", s, scene.depthDx);
    w.IntOrNull("depthDy", s, scene.depthDy);
    w.IntOrNull("footwallX", s, scene.footwallX);
    w.IntOrNull("footwallY", s, scene.footwallY);
    w.IntOrNull("hangingWallX", s, scene.hangingWallX);
    w.IntOrNull("hangingWallY", s, scene.hangingWallY);
    w.IntOrNull("faultOffset", a.faultOffset, scene.faultOffset);
    WriteOutline(w, "footwallOutline", a.footwallOutline, scene.footwallOutline);
    WriteOutline(w, "hangingWallOutline", a.hangingWallOutline, scene.hangingWallOutline);
    WriteBedding(w, a.beddingLayers);
    w.IntOrNull("dipAngle", s, scene.dipAngle);
    w.RealOrNull("dipComplement", s, scene.dipComplement);
    w.RealOrNull("strikeLineAngle", a.strikeLineAngle, scene.strikeLineAngle);
    w.IntOrNull("strikeSlip", s, scene.strikeSlip);
    w.IntOrNull("dipSlip", s, scene.dipSlip);
    w.IntOrNull("stepSize", s, scene.stepSize);
    w.IntOrNull("strikeShiftX", s, scene.strikeShiftX);
    w.IntOrNull("strikeShiftY", s, scene.strikeShiftY);
    w.IntOrNull("dipShiftX", s, scene.dipShiftX);
    w.IntOrNull("dipShiftY", s, scene.dipShiftY);
    w.IntOrNull("rakeAngle", s, scene.rakeAngle);
    w.IntOrNull("classGeometric", a.classGeometric, scene.classGeometric);
    w.IntOrNull("classGenetic", a.classGenetic, scene.classGenetic);
    w.IntOrNull("drawColor", s, scene.drawColor);
    w.IntOrNull("backColor", a.backColor, scene.backColor);
    w.IntOrNull("panelColor", s, scene.panelColor);
    // Only the elements at 2 and 3 are recorded, so they become elements 0 and 1 of the JSON
    // array.
    if (s) {
        std::fprintf(w.Name("layerColors"), "[%d, %d]", scene.layerColors[2], scene.layerColors[3]);
    } else {
        w.Null("layerColors");
    }
    w.IntOrNull("beddingPatternBase", s, scene.beddingPatternBase);
    s ? w.Bool("showBedding", scene.showBedding) : w.Null("showBedding");
    s ? w.Bool("showHiddenLines", scene.showHiddenLines) : w.Null("showHiddenLines");
    s ? w.Bool("showLabels", scene.showLabels) : w.Null("showLabels");
    w.IntOrNull("showView", s, scene.showView);
    s ? w.Bool("enterDipMode", scene.enterDipMode) : w.Null("enterDipMode");
    w.Bool("quitRequested", scene.quitRequested);
    w.IntOrNull("lastKey", a.lastKey, scene.lastKey);
    w.IntOrNull("helpPage", a.helpPage, scene.helpPage);
    a.helpFileOpen ? w.Bool("helpFileOpen", scene.helpFileOpen) : w.Null("helpFileOpen");
    WriteHelpBuffer(w, a.helpPageBuffer);
    w.IntOrNull("graphMode", a.graphMode, scene.graphMode);
}

// The escaped name is stored first because the messages here and in ReportFailure both use it.
// Records are accepted only once traceFile is set, after a successful open; inUse lets the caller
// tell a file held elsewhere from other failures.
bool Open(const std::string& path, std::string& error, bool& inUse) {
    traceName = platform::Escaped(path, platform::kWhole);
    writeFailed = false;
    const int failure = base::files::OpenWriting(path, true, openFile);
    inUse = failure == EWOULDBLOCK;
    if (inUse) error = "the trace " + traceName + " is in use";
    if (failure != 0 && !inUse) error = "cannot write the trace " + traceName + ": " + std::strerror(failure);
    if (failure != 0) return false;
    traceFile = openFile;
    return true;
}

// True when nothing is open, so a second call is harmless. Closing can still fail on buffered
// data, which is reported unless a failure already was; an earlier failed write makes the result
// false even if the close succeeds.
bool Close() {
    if (openFile == nullptr) return true;
    errno = 0;
    const bool closed = std::fclose(openFile) == 0;
    if (!closed) ReportFailure(errno != 0 ? errno : EIO);
    openFile = nullptr;
    traceFile = nullptr;
    return !writeFailed;
}

// Also false after a failed write, although the file stays open until Close.
bool Active() { return traceFile != nullptr; }

// WriteState's object is already closed when it returns, so the brace written here ends the outer
// record.
void Wait(input::Wait wait) {
    if (traceFile == nullptr) return;
    std::fprintf(traceFile, "{\"wait\": \"%s\", \"state\": ", kWaitNames[static_cast<std::size_t>(wait)]);
    WriteState(traceFile);
    std::fputs("}\n", traceFile);
    EndRecord();
}

// The text is written by its length and unchecked, so it must be a complete JSON value without
// line breaks to keep one record per line.
void Record(std::string_view json) {
    if (traceFile == nullptr) return;
    std::fwrite(json.data(), 1, json.size(), traceFile);
    std::fputc('\n', traceFile);
    EndRecord();
}

void Beep() {
    if (traceFile == nullptr) return;
    std::fputs("{\"event\": \"beep\"}\n", traceFile);
    EndRecord();
}

// Lines are counted from 0; a description with none gives an empty array.
void Description(const model::Description& description) {
    if (traceFile == nullptr) return;
    std::fputs("{\"event\": \"description\", \"lines\": [", traceFile);
    for (int i = 0; i < description.count; ++i) {
        if (i > 0) std::fputs(", ", traceFile);
        WriteString(traceFile, description.Line(i));
    }
    std::fputs("]}\n", traceFile);
    EndRecord();
}

void KeysEnded() {
    if (traceFile == nullptr) return;
    std::fputs("{\"end\": \"keys\"}\n", traceFile);
    EndRecord();
}

// Must come before Close, which clears traceFile and would make this do nothing.
void Exit(int code) {
    if (traceFile == nullptr) return;
    std::fprintf(traceFile, "{\"exit\": %d}\n", code);
    EndRecord();
}

}  // namespace shell::run_log
