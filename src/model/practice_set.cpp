// Practice sets: the tasks of a set, drawn from its number.
#include "model/angles.hpp"
#include "model/practice.hpp"

namespace model::practice {

namespace {

constexpr int kMinDip = 20, kMaxDip = 85, kMinOverturned = 95, kMaxOverturned = 110;
constexpr int kMinPart = 10, kMaxPart = 40;
constexpr int kRakeStep = 5;  // asked rakes are multiples of this

enum class Slip : std::uint8_t { dip, strike, diagonal };
// The kinds of slip of a set, shuffled over its tasks: each kind comes at least three times.
constexpr std::array<Slip, kTasks> kSlipMix = {Slip::dip,    Slip::dip,    Slip::dip,      Slip::strike,
                                               Slip::strike, Slip::strike, Slip::diagonal, Slip::diagonal,
                                               Slip::diagonal, Slip::diagonal};

// The kinds the numbered sets take in turn: the rows mixed into them.
constexpr std::size_t kMixedKinds = [] {
    std::size_t n = 0;
    for (const TaskKindRow& row : kTaskKinds) n += row.mixed ? 1 : 0;
    return n;
}();
constexpr TaskKind MixedKind(std::size_t index) {
    for (const TaskKindRow& row : kTaskKinds) {
        if (!row.mixed) continue;
        if (index == 0) return row.kind;
        --index;
    }
    return TaskKind::name;
}

// The rake a task of diagonal slip asks for: a make-it task the rake of its
// movement to a multiple of kRakeStep; a name-it task none (its picture shows it).
int16 RakeAsked(const Task& t) {
    switch (t.kind) {
        case TaskKind::name:
        case TaskKind::separation:
        case TaskKind::ball: return 0;
        case TaskKind::make: {
            const int shown = RakeOfNetSlip(t.strikeSlip, t.dipSlip);
            return static_cast<int16>((shown + kRakeStep / 2) / kRakeStep * kRakeStep);
        }
    }
    return 0;
}

}  // namespace

std::uint64_t Generator::Next() {
    state_ += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

int Generator::Between(int low, int high) {
    // The top 32 bits scaled to the range's size: no division, the same on every platform.
    const auto size = static_cast<std::uint64_t>(high - low + 1);
    return low + static_cast<int>(((Next() >> 32) * size) >> 32);
}

void GenerateSet(int set, TaskSet& tasks) {
    Generator g(static_cast<std::uint64_t>(set) * 0xD1B54A32D192ED03ULL + 0x5EEDFA017ULL);
    const int firstOverturned = g.Between(0, kTasks - 1);
    int secondOverturned = g.Between(0, kTasks - 2);
    if (secondOverturned >= firstOverturned) ++secondOverturned;

    std::array<Slip, kTasks> slips = kSlipMix;
    for (int i = kTasks - 1; i > 0; --i) {
        const int j = g.Between(0, i);
        const Slip t = slips[static_cast<std::size_t>(i)];
        slips[static_cast<std::size_t>(i)] = slips[static_cast<std::size_t>(j)];
        slips[static_cast<std::size_t>(j)] = t;
    }

    for (int i = 0; i < kTasks; ++i) {
        Task& t = tasks[static_cast<std::size_t>(i)];
        t = Task{};
        t.number = i + 1;
        t.kind = MixedKind(static_cast<std::size_t>(i) % kMixedKinds);
        const bool overturned = i == firstOverturned || i == secondOverturned;
        t.dip = static_cast<int16>(overturned ? g.Between(kMinOverturned, kMaxOverturned) : g.Between(kMinDip, kMaxDip));
        const Slip slip = slips[static_cast<std::size_t>(i)];
        const int strike = g.Between(kMinPart, kMaxPart) * (g.Between(0, 1) == 0 ? 1 : -1);
        const int dip = g.Between(kMinPart, kMaxPart) * (g.Between(0, 1) == 0 ? 1 : -1);
        t.strikeSlip = static_cast<int16>(slip == Slip::dip ? 0 : strike);
        t.dipSlip = static_cast<int16>(slip == Slip::strike ? 0 : dip);
        t.rake = slip == Slip::diagonal ? RakeAsked(t) : int16{0};
    }
}

int SetFromClock(std::uint64_t milliseconds) {
    Generator g(milliseconds);
    return g.Between(kFirstSet, kLastSet);
}

}  // namespace model::practice
