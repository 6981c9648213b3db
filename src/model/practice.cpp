// Practice sets: the questions and marks, the make-it check and the score.
#include "model/practice.hpp"

#include "lang/text.hpp"
#include "model/angles.hpp"
#include "model/classify.hpp"
#include "model/naming.hpp"

namespace model::practice {

namespace {

constexpr std::string_view kDegree = "\xF8";  // code page 437, as the report writes it
constexpr int kRakeTolerance = 5;  // a made rake this close to the asked one is right
constexpr int kVertical = 90;
constexpr std::size_t kScoreMarkColumn = 35;  // where the score's mark begins

enum class Slip : std::uint8_t { dip, strike, diagonal };

// The words the reasons are made of, from the task's geometry.
struct Geometry {
    bool overturned;  // the plane leans over the right block, which is then the footwall
    int16 dip, strikeSlip, dipSlip;
};
Geometry GeometryOf(int16 dip, int16 strikeSlip, int16 dipSlip) { return {dip > kVertical, dip, strikeSlip, dipSlip}; }

std::string_view AlongDip(const Geometry& g) { return g.dipSlip > 0 ? lang::Tr("down the plane") : lang::Tr("up the plane"); }
std::string_view AlongStrike(const Geometry& g) { return g.strikeSlip > 0 ? lang::Tr("away from you") : lang::Tr("towards you"); }
std::string_view RightBlockIs(const Geometry& g) { return g.overturned ? lang::Tr("footwall") : lang::Tr("hanging wall"); }
MovementName NameOf(const Geometry& g) { return NameMovement(g.dip, g.strikeSlip, g.dipSlip); }
bool HangingWallDown(const Geometry& g) { return NameOf(g).dip == DipSense::normal; }
std::string_view DipName(const Geometry& g) { return DipSenseWord(NameOf(g).dip); }
std::string_view StrikeName(const Geometry& g) { return StrikeSenseWord(NameOf(g).strike); }
// Standing on the left block and facing the fault, "towards you" lies to the right.
// TRANSLATORS: the side the block went to, as in "moved to the right".
std::string_view StrikeSide(const Geometry& g) { return g.strikeSlip < 0 ? lang::Tr("side", "right") : lang::Tr("side", "left"); }

Slip SlipOf(int16 strikeSlip, int16 dipSlip) {
    if (dipSlip == 0) return Slip::strike;
    if (strikeSlip == 0) return Slip::dip;
    return Slip::diagonal;
}
Slip SlipOf(const Task& task) { return SlipOf(task.strikeSlip, task.dipSlip); }
bool HasDipPart(const Task& task) { return task.dipSlip != 0; }
bool HasStrikePart(const Task& task) { return task.strikeSlip != 0; }

// The reasons of a right answer: one line each, and, like the wrong ones,
// nothing that answers a question still to come in the task.
void HangingWallRight(const Geometry& g, Text& out) {
    if (g.overturned) {
        out << lang::Tr("Right: the plane leans over the right block; the left block lies above it.");
    } else if (g.dip == kVertical) {
        out << lang::Tr("Right: the plane is vertical; the program takes the right block as it.");
    } else {
        out << lang::Tr("Right: the plane dips under the right block, which lies above it.");
    }
}

void HangingWallReason(const Geometry& g, Text& out) {
    out << lang::Tr("No: the hanging wall is the block above the fault plane. Here the plane ");
    if (g.overturned) {
        out << lang::Tr("leans over the right block, so the left block is the hanging wall.");
    } else if (g.dip == kVertical) {
        out << lang::Tr("is vertical, and the program takes the right block as the hanging wall.");
    } else {
        out << lang::Tr("dips under the right block, so the right block is the hanging wall.");
    }
}

// The kind: along the strike, along the dip or both, and never which way,
// which the questions on the parts still ask.
void KindReason(const Geometry& g, int answer, Text& out) {
    const auto said = static_cast<byte>(answer);
    const byte kind = NameOf(g).geometric;
    if (said == kind) {
        if (kind == kDiagonalSlip) out << lang::Tr("Right: it moved both along the strike and along the dip: DIAGONAL SLIP.");
        if (kind == kStrikeSlip) out << lang::Tr("Right: it moved level, along the strike only: STRIKE SLIP.");
        if (kind == kDipSlip) out << lang::Tr("Right: it moved only along the dip, not along the strike: DIP SLIP.");
        return;
    }
    if (kind == kDiagonalSlip) {
        if (said == kDipSlip) {
            out << lang::Tr("No: the right block also moved along the strike, not only along the dip: with both parts it is "
                            "DIAGONAL SLIP.");
        } else {
            out << lang::Tr("No: the right block also moved along the dip, not only along the strike: with both parts it is "
                            "DIAGONAL SLIP.");
        }
    } else if (kind == kStrikeSlip) {
        if (said == kDipSlip) {
            // What the picture shows: the front face drawn higher or lower, its beds with it.
            out << (DrawnHigher(g.strikeSlip)
                        ? lang::Tr("No: the right block moved level, along the strike; the beds only look higher on the front "
                                   "face: STRIKE SLIP.")
                        : lang::Tr("No: the right block moved level, along the strike; the beds only look lower on the front "
                                   "face: STRIKE SLIP."));
        } else {
            out << lang::Tr("No: the right block moved only along the strike, with no part along the dip: STRIKE SLIP.");
        }
    } else {
        if (said == kStrikeSlip) {
            out << lang::Tr("No: the right block moved along the dip, at right angles to the strike, not along it: DIP SLIP.");
        } else {
            out << lang::Tr("No: the right block moved only along the dip, with no part along the strike: DIP SLIP.");
        }
    }
}

// The dip-slip part, right: which block went which way along the dip, and the
// hanging wall's sense. Also the mark of a dip slip made right.
void DipPartRight(const Geometry& g, Text& out) {
    if (g.overturned) {
        out << lang::Tr("Right: the footwall went ") << AlongDip(g) << lang::Tr(", the hanging wall ")
            << (HangingWallDown(g) ? lang::Tr("down") : lang::Tr("up")) << ": " << DipName(g) << ".";
    } else {
        out << lang::Tr("Right: the hanging wall went ") << AlongDip(g) << ": " << DipName(g) << ".";
    }
}

void DipPartReason(const Geometry& g, Text& out) {
    const bool down = HangingWallDown(g);
    out << lang::Tr("No: the right block went ") << AlongDip(g) << lang::Tr(", and it is the ") << RightBlockIs(g)
        << lang::Tr(": the hanging wall went ") << (down ? lang::Tr("down") : lang::Tr("up")) << lang::Tr(", so the dip-slip part is ") << DipName(g)
        << ".";
}

// The strike-slip part, right; also the mark of a strike slip made right.
void StrikePartRight(const Geometry& g, Text& out) {
    out << lang::Tr("Right: seen from either block, the other went to the ") << StrikeSide(g) << ": " << StrikeName(g) << ".";
}

void StrikePartReason(const Geometry& g, Text& out) {
    out << lang::Tr("No: seen from the left block, the right block moved to the ") << StrikeSide(g) << lang::Tr(" (")
        << AlongStrike(g) << lang::Tr("): ") << StrikeName(g) << lang::Tr(". From the right block, the left one went ") << StrikeSide(g)
        << lang::Tr(" too.");
}

std::string_view KindName(byte geometric) { return geometricClassNames[geometric]; }

// A movement made as asked: what it is, in the words of the report.
void MadeRight(const Geometry& made, Text& out) {
    const MovementName name = NameOf(made);
    switch (SlipOf(made.strikeSlip, made.dipSlip)) {
        case Slip::dip: DipPartRight(made, out); break;
        case Slip::strike: StrikePartRight(made, out); break;
        case Slip::diagonal:
            out << lang::Tr("Right: ") << ClassWords(name) << lang::Tr(", rake ") << name.rake << kDegree << ".";
            break;
    }
}

void MadeKindReason(const Geometry& made, byte asked, Text& out) {
    out << lang::Tr("No: you moved the right block ");
    if (made.dipSlip != 0 && made.strikeSlip != 0) {
        out << lang::Tr("along the strike and the dip");
    } else if (made.strikeSlip != 0) {
        out << lang::Tr("only along the strike");
    } else {
        out << lang::Tr("only up or down the plane");
    }
    out << lang::Tr(": that is ") << KindName(NameOf(made).geometric) << lang::Tr(", not ") << KindName(asked) << ".";
    if (asked == kDipSlip) out << lang::Tr(" Dip slip: Up and Down only.");
    if (asked == kStrikeSlip) out << lang::Tr(" Strike slip: Left and Right only.");
    if (asked == kDiagonalSlip) out << lang::Tr(" Diagonal slip has both parts.");
}

void MadeDipReason(const Geometry& made, Text& out) {
    out << lang::Tr("No: you moved the right block ") << AlongDip(made) << lang::Tr(". Here it is the ") << RightBlockIs(made)
        << lang::Tr(", so that makes a ") << DipName(made) << lang::Tr(" fault.");
}

void MadeStrikeReason(const Geometry& made, Text& out) {
    out << lang::Tr("No: you moved the right block ") << AlongStrike(made) << lang::Tr(": seen from the left block it went to the ")
        << StrikeSide(made) << lang::Tr(", so that makes ") << StrikeName(made) << ".";
}

void MadeRakeReason(int16 made, int16 asked, Text& out) {
    out << lang::Tr("No: the rake is ") << made << kDegree << lang::Tr(", more than ") << kRakeTolerance << kDegree << lang::Tr(" from ") << asked
        << kDegree << lang::Tr(": the slip is too ");
    if (made > asked) {
        out << lang::Tr("steep; make the strike-slip part larger or the dip-slip part smaller.");
    } else {
        out << lang::Tr("flat; make the dip-slip part larger or the strike-slip part smaller.");
    }
}

// The fault a task asks for or shows, in short: "REVERSE LEFT SLIP 30*". A
// name with both parts is one text, so that each language can word it whole.
void FormFault(const Task& task, Text& out) {
    const Classes c = ClassesOf(task.dip, task.strikeSlip, task.dipSlip);
    // TRANSLATORS: short names, for the score's column of what was asked (room for 17 characters and the rake).
    const bool normal = c.genetic == kNormal, right = c.strikeSense == Sense::right;
    if (HasDipPart(task) && HasStrikePart(task)) {
        if (normal) out << (right ? lang::Tr("short", "NORMAL RIGHT SLIP") : lang::Tr("short", "NORMAL LEFT SLIP"));
        else out << (right ? lang::Tr("short", "REVERSE RIGHT SLIP") : lang::Tr("short", "REVERSE LEFT SLIP"));
    } else if (HasDipPart(task)) {
        out << (normal ? lang::Tr("short", "NORMAL") : lang::Tr("short", "REVERSE"));
    } else if (HasStrikePart(task)) {
        out << (right ? lang::Tr("short", "RIGHT SLIP") : lang::Tr("short", "LEFT SLIP"));
    }
    if (task.rake != 0) out << " " << task.rake << kDegree;  // only a make-it task asks for a rake
}

// The first mistake of a make-it answer, in a word or two for the score.
enum class Mistake : std::uint8_t { none, still, kind, dipPart, strikePart, rake };

Mistake FirstMistake(const Task& task, int16 strikeSlip, int16 dipSlip) {
    const Classes asked = ClassesOf(task.dip, task.strikeSlip, task.dipSlip);
    const Classes made = ClassesOf(task.dip, strikeSlip, dipSlip);
    if (made.geometric == kNoFaulting) return Mistake::still;
    if (made.geometric != asked.geometric) return Mistake::kind;
    if (HasDipPart(task) && made.genetic != asked.genetic) return Mistake::dipPart;
    if (made.strikeSense != asked.strikeSense) return Mistake::strikePart;
    if (task.rake != 0) {
        const int off = RakeOfNetSlip(strikeSlip, dipSlip) - task.rake;
        if (off > kRakeTolerance || off < -kRakeTolerance) return Mistake::rake;
    }
    return Mistake::none;
}

// To a column: in a translation's UTF-8 a character's continuation bytes
// take no column.
std::size_t Columns(std::string_view text) {
    if (lang::Chosen() == lang::Language::en) return text.size();
    std::size_t columns = 0;
    for (const char c : text) columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return columns;
}

void Pad(Text& out, std::size_t from, std::size_t width) {
    while (Columns(out.view().substr(from)) < width && out.view().size() < Text::kCapacity) out << " ";
}

}  // namespace

Classes ClassesOf(int16 dip, int16 strikeSlip, int16 dipSlip) {
    const MovementName name = NameMovement(dip, strikeSlip, dipSlip);
    Classes c;
    c.geometric = name.geometric;
    c.genetic = name.genetic;
    switch (name.strike) {
        case StrikeSense::none: c.strikeSense = Sense::none; break;
        case StrikeSense::right: c.strikeSense = Sense::right; break;
        case StrikeSense::left: c.strikeSense = Sense::left; break;
    }
    return c;
}

Questions QuestionsOf(const Task& task) {
    Questions q;
    q.items[static_cast<std::size_t>(q.count++)] = Question::hangingWall;
    q.items[static_cast<std::size_t>(q.count++)] = Question::kind;
    if (HasDipPart(task)) q.items[static_cast<std::size_t>(q.count++)] = Question::dipPart;
    if (HasStrikePart(task)) q.items[static_cast<std::size_t>(q.count++)] = Question::strikePart;
    return q;
}

// TRANSLATORS: the digits are the keys that answer: keep them as they are.
std::string_view QuestionText(Question question) {
    switch (question) {
        case Question::hangingWall: return lang::Tr("Which block is the hanging wall?  1 LEFT  2 RIGHT");
        case Question::kind: return lang::Tr("What kind of slip?  1 DIP SLIP  2 STRIKE SLIP  3 DIAGONAL SLIP");
        case Question::dipPart: return lang::Tr("Dip-slip part?  1 NORMAL  2 REVERSE");
        case Question::strikePart: return lang::Tr("Strike-slip part?  1 RIGHT SLIP  2 LEFT SLIP");
    }
    return {};
}

std::string_view QuestionName(Question question) {
    switch (question) {
        case Question::hangingWall: return "hangingWall";
        case Question::kind: return "kind";
        case Question::dipPart: return "dipPart";
        case Question::strikePart: return "strikePart";
    }
    return {};
}

int OptionCount(Question question) { return question == Question::kind ? 3 : 2; }

int RightAnswer(const Task& task, Question question) {
    const Geometry g = GeometryOf(task.dip, task.strikeSlip, task.dipSlip);
    switch (question) {
        case Question::hangingWall: return g.overturned ? 1 : 2;
        case Question::kind: return ClassesOf(task.dip, task.strikeSlip, task.dipSlip).geometric;
        case Question::dipPart: return HangingWallDown(g) ? 1 : 2;
        case Question::strikePart: return NameOf(g).strike == StrikeSense::right ? 1 : 2;
    }
    return 0;
}

void FormInstruction(const Task& task, Text& out) {
    const Classes c = ClassesOf(task.dip, task.strikeSlip, task.dipSlip);
    const bool normal = c.genetic == kNormal, right = c.strikeSense == Sense::right;
    switch (SlipOf(task)) {
        case Slip::dip:
            out << (normal ? lang::Tr("Make a NORMAL dip-slip fault.") : lang::Tr("Make a REVERSE dip-slip fault."));
            break;
        case Slip::strike:
            out << (right ? lang::Tr("Make a RIGHT SLIP strike-slip fault.") : lang::Tr("Make a LEFT SLIP strike-slip fault."));
            break;
        case Slip::diagonal: {
            // Named at the rake asked, the larger part first, as the report will name it.
            const MovementName name = NameAtRake(NameMovement(task.dip, task.strikeSlip, task.dipSlip), task.rake);
            // TRANSLATORS: the report's words of a diagonal slip follow, then ", rake about " and the rake asked.
            out << lang::Tr("Make a fault that is ") << ClassWords(name) << lang::Tr(", rake about ") << task.rake << kDegree
                << ".";
            break;
        }
    }
}

void MarkAnswer(const Task& task, Question question, int answer, Mark& mark) {
    mark.text.clear();
    mark.right = answer == RightAnswer(task, question);
    const Geometry g = GeometryOf(task.dip, task.strikeSlip, task.dipSlip);
    switch (question) {
        case Question::hangingWall:
            if (mark.right) HangingWallRight(g, mark.text);
            else HangingWallReason(g, mark.text);
            break;
        case Question::kind: KindReason(g, answer, mark.text); break;
        case Question::dipPart:
            if (mark.right) DipPartRight(g, mark.text);
            else DipPartReason(g, mark.text);
            break;
        case Question::strikePart:
            if (mark.right) StrikePartRight(g, mark.text);
            else StrikePartReason(g, mark.text);
            break;
    }
}

void MarkMade(const Task& task, int16 strikeSlip, int16 dipSlip, Mark& mark) {
    mark.text.clear();
    const Mistake mistake = FirstMistake(task, strikeSlip, dipSlip);
    mark.right = mistake == Mistake::none;
    const Geometry made = GeometryOf(task.dip, strikeSlip, dipSlip);
    switch (mistake) {
        case Mistake::none: MadeRight(made, mark.text); break;
        case Mistake::still:
            mark.text << lang::Tr("No: you did not move the block. Move it with the arrow keys, then Enter.");
            break;
        case Mistake::kind:
            MadeKindReason(made, ClassesOf(task.dip, task.strikeSlip, task.dipSlip).geometric, mark.text);
            break;
        case Mistake::dipPart: MadeDipReason(made, mark.text); break;
        case Mistake::strikePart: MadeStrikeReason(made, mark.text); break;
        case Mistake::rake: MadeRakeReason(RakeOfNetSlip(strikeSlip, dipSlip), task.rake, mark.text); break;
    }
}

void FormPartsReadout(int16 strikeSlip, int16 dipSlip, int step, Text& out) {
    const auto units = [&out](int count) {
        out << count << (count == 1 ? lang::Tr("readout", " unit") : lang::Tr("readout", " units"));
    };
    out << lang::Tr("readout", "Strike slip: ");
    units(strikeSlip < 0 ? -strikeSlip : strikeSlip);
    if (strikeSlip != 0) out << (strikeSlip > 0 ? lang::Tr("readout", " away from you") : lang::Tr("readout", " towards you"));
    out << lang::Tr("readout", "   Dip slip: ");
    units(dipSlip < 0 ? -dipSlip : dipSlip);
    if (dipSlip != 0) out << (dipSlip > 0 ? lang::Tr("readout", " down") : lang::Tr("readout", " up"));
    out << lang::Tr("readout", "   Step: ") << step;
}

int SplitLines(std::string_view text, std::size_t width, std::span<std::string_view> lines) {
    int count = 0;
    while (!text.empty()) {
        // width characters: in a translation's UTF-8, the bytes up to the one after them.
        std::size_t limit = 0;
        for (std::size_t columns = 0; limit < text.size() && columns <= width; ++limit) {
            if (Columns(text.substr(limit, 1)) == 1 && columns++ == width) break;
        }
        std::size_t cut = text.size();
        if (limit < text.size()) {
            cut = text.rfind(' ', limit);
            if (cut == std::string_view::npos || cut == 0) cut = limit;
        }
        if (static_cast<std::size_t>(count) < lines.size()) lines[static_cast<std::size_t>(count)] = text.substr(0, cut);
        ++count;
        text.remove_prefix(cut);
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    }
    return count;
}

Outcome NameOutcome(const Task& task, std::span<const int> answers) {
    Outcome o;
    o.answered = true;
    o.right = true;
    const Questions q = QuestionsOf(task);
    for (int i = 0; i < q.count; ++i) {
        const int given = i < static_cast<int>(answers.size()) ? answers[static_cast<std::size_t>(i)] : 0;
        o.answers[static_cast<std::size_t>(i)] = given;
        if (given != RightAnswer(task, q.items[static_cast<std::size_t>(i)])) o.right = false;
    }
    return o;
}

Outcome MakeOutcome(const Task& task, int16 strikeSlip, int16 dipSlip) {
    Outcome o;
    o.answered = true;
    o.madeStrikeSlip = strikeSlip;
    o.madeDipSlip = dipSlip;
    o.right = FirstMistake(task, strikeSlip, dipSlip) == Mistake::none;
    return o;
}

namespace {

// What a task's answer got wrong, for the score: the answers that were
// wrong of a name-it task, the first mistake of a make-it one.
void FormWhatWasWrong(const Task& task, const Outcome& outcome, Text& out) {
    switch (task.kind) {
        case TaskKind::name: {
            out << lang::Tr("No:");
            const Questions q = QuestionsOf(task);
            constexpr std::array<lang::Text, 4> kShort = {lang::Tr(" wall"), lang::Tr(" kind"), lang::Tr(" dip"),
                                                          lang::Tr(" strike")};
            for (int i = 0; i < q.count; ++i) {
                const Question question = q.items[static_cast<std::size_t>(i)];
                if (outcome.answers[static_cast<std::size_t>(i)] != RightAnswer(task, question)) {
                    out << kShort[static_cast<std::size_t>(question)];
                }
            }
            return;
        }
        case TaskKind::make:
            switch (FirstMistake(task, outcome.madeStrikeSlip, outcome.madeDipSlip)) {
                case Mistake::still: out << lang::Tr("No: no movement"); break;
                case Mistake::kind: out << lang::Tr("No: kind"); break;
                case Mistake::dipPart: out << lang::Tr("No: dip part"); break;
                case Mistake::strikePart: out << lang::Tr("No: strike part"); break;
                case Mistake::rake:
                    out << lang::Tr("No: rake ") << RakeOfNetSlip(outcome.madeStrikeSlip, outcome.madeDipSlip)
                        << kDegree;
                    break;
                case Mistake::none: out << lang::Tr("right"); break;
            }
            return;
    }
}

}  // namespace

void FormScoreLine(const Task& task, const Outcome& outcome, Text& out) {
    const std::size_t start = out.view().size();
    if (task.number < 10) out << " ";
    out << task.number << RowOf(task.kind).scoreWord;
    if (!outcome.answered) {
        // Nothing of what it asks: set again, the task is still to be answered.
        Pad(out, start, kScoreMarkColumn);
        out << lang::Tr("not answered");
        return;
    }
    if (task.dip < 100) out << " ";
    out << task.dip << kDegree << " ";
    FormFault(task, out);
    out << " ";
    Pad(out, start, kScoreMarkColumn);
    if (outcome.right) {
        out << lang::Tr("right");
    } else {
        FormWhatWasWrong(task, outcome, out);
    }
}

}  // namespace model::practice
