// The run log: the JSON Lines record of every wait, beep and the exit.
#include "record/run_log.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "base/files.hpp"
#include "base/quote.hpp"
#include "scene/scene.hpp"

namespace record::run_log {

using scene::scene;
using numbers::byte;
using numbers::int16;
using numbers::Real;

namespace {

std::FILE* traceFile = nullptr;  // null once a write failed: the trace stops there
std::FILE* openFile = nullptr;
std::string traceName;  // escaped, for messages
bool writeFailed = false;

void ReportFailure(int reason) {
    if (writeFailed) return;
    traceFile = nullptr;
    // A write that a signal cut short (a pipe whose reader took no more while
    // the run was ending) ends the trace there: the signal's exit, no failure.
    if (reason == EINTR) return;
    writeFailed = true;
    std::fprintf(stderr, "faultblock: cannot write the trace %s: %s\n", traceName.c_str(), std::strerror(reason));
}

// The records not yet written, gathered so that the system is called once
// for many of them; always whole records, so that a file read while the run
// goes on ends at the end of one.
constexpr std::size_t kGatherCapacity = 64 * 1024;
std::array<char, kGatherCapacity> gathered{};
std::size_t gatheredSize = 0;

void Write(std::string_view text) {
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), traceFile) == text.size() && std::fflush(traceFile) == 0 &&
        std::ferror(traceFile) == 0)
        return;
    ReportFailure(errno != 0 ? errno : EIO);
}

void WriteGathered() {
    const std::size_t size = gatheredSize;
    gatheredSize = 0;
    if (size > 0 && traceFile != nullptr) Write(std::string_view(gathered.data(), size));
}

// Makes room for a record of `size` bytes; false when it is written at once,
// being larger than the whole buffer.
bool MakeRoom(std::size_t size) {
    if (size > gathered.size() - gatheredSize) WriteGathered();
    return size <= gathered.size();
}

void Gather(std::string_view text) {
    std::memcpy(gathered.data() + gatheredSize, text.data(), text.size());
    gatheredSize += text.size();
}


// One record, formatted into a buffer and written at once. The longest is a
// wait with a help page, or a description, of bytes that are all escaped
// (\u00xx, 6 characters each) beside some 2 KB of fields.
constexpr std::size_t kRecordCapacity =
    6 * std::max<std::size_t>(scene::kHelpPageSize, model::kDescriptionLines * (model::kDescriptionColumns + 4)) + 4096;

class Record {
public:
    void Put(std::string_view text) {
        const std::size_t n = std::min(text.size(), data_.size() - size_);
        std::memcpy(data_.data() + size_, text.data(), n);
        size_ += n;
    }
    // A literal: its length known here, so that the copy is a few moves.
    template <std::size_t N>
    void Put(const char (&text)[N]) {
        if (data_.size() - size_ < N - 1) return Put(std::string_view(text, N - 1));
        std::memcpy(data_.data() + size_, text, N - 1);
        size_ += N - 1;
    }
    void Put(char c) {
        if (size_ < data_.size()) data_[size_++] = c;
    }
    void Int(int value) { size_ = static_cast<std::size_t>(std::to_chars(At(), End(), value).ptr - data_.data()); }
    // Every stored Real has at most 40 significant bits, so it is a double
    // exactly, and its decimal expansion is finite: printed in full, it is
    // the exact value. (Through snprintf: not every C++ library the program
    // is built with has to_chars for doubles with a precision.)
    void Exact(double value) {
        // A whole number below 2^53, the usual case, has the same digits as an
        // integer; a negative zero prints its sign.
        const bool negativeZero = value == 0 && std::signbit(value);
        if (value == std::trunc(value) && std::fabs(value) < 0x1p53 && !negativeZero) {
            size_ = static_cast<std::size_t>(std::to_chars(At(), End(), static_cast<long long>(value)).ptr - data_.data());
            return;
        }
        const int n = std::snprintf(At(), data_.size() - size_, "%.60g", value);
        if (n > 0) size_ = std::min(size_ + static_cast<std::size_t>(n), data_.size() - 1);
    }
    // The byte's code as four hexadecimal digits.
    void Hex4(unsigned value) {
        constexpr char kDigits[] = "0123456789abcdef";
        for (int shift = 12; shift >= 0; shift -= 4) Put(kDigits[(value >> shift) & 15u]);
    }
    void Clear() { size_ = 0; }
    std::string_view Text() const { return {data_.data(), size_}; }

private:
    char* At() { return data_.data() + size_; }
    char* End() { return data_.data() + data_.size(); }
    std::array<char, kRecordCapacity> data_{};
    std::size_t size_ = 0;
};

Record record;

// Writes field separators and names; first field of an object without the comma.
class ObjectWriter {
public:
    explicit ObjectWriter(Record& out) : out_(out) { out_.Put('{'); }
    ~ObjectWriter() { out_.Put('}'); }
    ObjectWriter(const ObjectWriter&) = delete;
    ObjectWriter& operator=(const ObjectWriter&) = delete;

    // Field names are literals.
    template <std::size_t N>
    Record& Name(const char (&name)[N]) {
        if (first_) {
            out_.Put('"');
        } else {
            out_.Put(", \"");
        }
        out_.Put(name);
        out_.Put("\": ");
        first_ = false;
        return out_;
    }
    template <std::size_t N>
    void Int(const char (&name)[N], int value) {
        Name(name).Int(value);
    }
    template <std::size_t N>
    void Bool(const char (&name)[N], bool value) {
        if (value) {
            Name(name).Put("true");
        } else {
            Name(name).Put("false");
        }
    }
    template <std::size_t N>
    void Null(const char (&name)[N]) {
        Name(name).Put("null");
    }
    template <std::size_t N>
    void IntOrNull(const char (&name)[N], bool set, int value) {
        set ? Int(name, value) : Null(name);
    }
    template <std::size_t N>
    void RealOrNull(const char (&name)[N], bool set, const Real& value) {
        if (!set) return Null(name);
        Name(name).Exact(value.value().ToDouble());
    }

private:
    Record& out_;
    bool first_ = true;
};

template <std::size_t N>
void WriteOutline(ObjectWriter& w, const char (&name)[N], bool set, const scene::BlockOutline& outline) {
    if (!set) return w.Null(name);
    Record& out = w.Name(name);
    out.Put('[');
    for (int i = 1; i <= 8; ++i) {
        if (i == 1) {
            out.Put('[');
        } else {
            out.Put(", [");
        }
        out.Int(outline[i].x);
        out.Put(", ");
        out.Int(outline[i].y);
        out.Put(']');
    }
    out.Put(']');
}

void WriteBedding(ObjectWriter& w, bool set) {
    if (!set) return w.Null("beddingLayers");
    Record& out = w.Name("beddingLayers");
    out.Put('[');
    for (int i = 1; i <= 4; ++i) {
        const scene::BeddingLayer& layer = scene.beddingLayers[i];
        if (i == 1) {
            out.Put("{\"traceOffset\": ");
        } else {
            out.Put(", {\"traceOffset\": ");
        }
        out.Int(layer.traceOffset);
        out.Put(", \"anchorX\": ");
        out.Int(layer.anchorX);
        out.Put(", \"depth\": ");
        out.Int(layer.depth);
        out.Put('}');
    }
    out.Put(']');
}

// A text of code page 437 bytes as a JSON string: each byte outside
// printable ASCII as the code point of its own code.
void WriteString(Record& out, std::string_view text) {
    out.Put('"');
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out.Put('\\');
            out.Put(ch);
        } else if (c >= 32 && c < 127) {
            out.Put(ch);
        } else {
            out.Put("\\u");
            out.Hex4(c);
        }
    }
    out.Put('"');
}

void WriteHelpBuffer(ObjectWriter& w, bool set) {
    if (!set) return w.Null("helpPageBuffer");
    const auto& page = scene.helpPageBuffer.items;
    WriteString(w.Name("helpPageBuffer"), std::string_view(page.data(), page.size()));
}

void WriteState(Record& out) {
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
    if (s) {
        Record& colors = w.Name("layerColors");
        colors.Put('[');
        colors.Int(scene.layerColors[2]);
        colors.Put(", ");
        colors.Int(scene.layerColors[3]);
        colors.Put(']');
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

void WriteRecord() {
    const std::string_view text = record.Text();
    if (MakeRoom(text.size())) return Gather(text);
    if (traceFile != nullptr) Write(text);
}

}  // namespace

void WriteState(std::FILE* out) {
    record.Clear();
    WriteState(record);
    const std::string_view text = record.Text();
    std::fwrite(text.data(), 1, text.size(), out);
}

bool Open(const std::string& path, std::string& error, bool& inUse) {
    traceName = base::Escaped(path, base::kWhole);
    writeFailed = false;
    const int failure = base::files::OpenWriting(path, true, openFile);
    inUse = failure == EWOULDBLOCK;
    if (inUse) error = "the trace " + traceName + " is in use";
    if (failure != 0 && !inUse) error = "cannot write the trace " + traceName + ": " + std::strerror(failure);
    if (failure != 0) return false;
    // Unbuffered: the records are gathered here, and each write goes whole to the system.
    std::setvbuf(openFile, nullptr, _IONBF, 0);
    gatheredSize = 0;
    traceFile = openFile;
    return true;
}

void Flush() { WriteGathered(); }

bool Close() {
    WriteGathered();
    if (openFile == nullptr) return true;
    errno = 0;
    const bool closed = std::fclose(openFile) == 0;
    if (!closed) ReportFailure(errno != 0 ? errno : EIO);
    openFile = nullptr;
    traceFile = nullptr;
    return !writeFailed;
}

bool Active() { return traceFile != nullptr; }

void Wait(input::Wait wait) {
    if (traceFile == nullptr) return;
    record.Clear();
    record.Put("{\"wait\": \"");
    record.Put(input::WaitName(wait));
    record.Put("\", \"state\": ");
    WriteState(record);
    record.Put("}\n");
    WriteRecord();
}

void Record(std::string_view json) {
    if (traceFile == nullptr) return;
    if (MakeRoom(json.size() + 1)) {
        Gather(json);
        Gather("\n");
        return;
    }
    if (traceFile == nullptr) return;
    Write(json);
    if (traceFile != nullptr) Write("\n");
}

void Beep() {
    if (traceFile == nullptr) return;
    record.Clear();
    record.Put("{\"event\": \"beep\"}\n");
    WriteRecord();
}

void Description(const model::Description& description) {
    if (traceFile == nullptr) return;
    record.Clear();
    record.Put("{\"event\": \"description\", \"lines\": [");
    for (int i = 0; i < description.count; ++i) {
        if (i > 0) record.Put(", ");
        WriteString(record, description.Line(i));
    }
    record.Put("]}\n");
    WriteRecord();
}

void KeysEnded() {
    if (traceFile == nullptr) return;
    record.Clear();
    record.Put("{\"end\": \"keys\"}\n");
    WriteRecord();
}

void Exit(int code) {
    if (traceFile == nullptr) return;
    record.Clear();
    record.Put("{\"exit\": ");
    record.Int(code);
    record.Put("}\n");
    WriteRecord();
}

}  // namespace record::run_log
