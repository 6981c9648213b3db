// Practice's marks: the reasons of a name-it answer and of a movement made
// for a make-it task, right or wrong, worked out from the task's geometry.
#include "model/practice.hpp"

#include "lang/text.hpp"
#include "model/angles.hpp"
#include "model/classify.hpp"
#include "model/naming.hpp"
#include "model/practice_words.hpp"

namespace model::practice {

namespace {

using words::FirstMistake;
using words::Geometry;
using words::GeometryOf;
using words::HangingWallDown;
using words::kDegree;
using words::kRakeTolerance;
using words::kVertical;
using words::Mistake;
using words::NameOf;
using words::Slip;
using words::SlipOf;

std::string_view AlongDip(const Geometry& g) { return g.dipSlip > 0 ? lang::Tr("down the plane") : lang::Tr("up the plane"); }
std::string_view AlongStrike(const Geometry& g) { return g.strikeSlip > 0 ? lang::Tr("away from you") : lang::Tr("towards you"); }
std::string_view RightBlockIs(const Geometry& g) { return g.overturned ? lang::Tr("footwall") : lang::Tr("hanging wall"); }
std::string_view DipName(const Geometry& g) { return DipSenseWord(NameOf(g).dip); }
// The strike-slip part's sense alone: the movement may be oblique, so not a strike-slip fault.
std::string_view StrikeName(const Geometry& g) {
    return NameOf(g).strike == StrikeSense::right ? lang::Tr("short", "RIGHT SLIP") : lang::Tr("short", "LEFT SLIP");
}
// Standing on the left block and facing the fault, "towards you" lies to the right.
// TRANSLATORS: the side the block went to, as in "moved to the right".
std::string_view StrikeSide(const Geometry& g) { return g.strikeSlip < 0 ? lang::Tr("side", "right") : lang::Tr("side", "left"); }
// TRANSLATORS: the colon between a mark's reason and the name it gives, as in "went down: NORMAL."
std::string_view Colon() { return lang::Tr("separator", ": "); }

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
            << (HangingWallDown(g) ? lang::Tr("down") : lang::Tr("up")) << Colon() << DipName(g) << ".";
    } else {
        out << lang::Tr("Right: the hanging wall went ") << AlongDip(g) << Colon() << DipName(g) << ".";
    }
}

void DipPartReason(const Geometry& g, Text& out) {
    const bool down = HangingWallDown(g);
    out << lang::Tr("No: the right block went ") << AlongDip(g) << lang::Tr(", and it is the ") << RightBlockIs(g)
        << lang::Tr(": the hanging wall went ") << (down ? lang::Tr("down") : lang::Tr("up"))
        // TRANSLATORS: the part's sense, whole: the part is not itself a fault.
        << (NameOf(g).dip == DipSense::normal ? lang::Tr(", so the dip-slip part is NORMAL.")
                                              : lang::Tr(", so the dip-slip part is REVERSE."));
}

// The strike-slip part, right; also the mark of a strike slip made right.
void StrikePartRight(const Geometry& g, Text& out) {
    out << lang::Tr("Right: seen from either block, the other went to the ") << StrikeSide(g) << Colon() << StrikeName(g) << ".";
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
        << StrikeSide(made)
        // TRANSLATORS: a sense of the strike-slip part, whole: the movement made may be oblique, so not a strike-slip fault.
        << (NameOf(made).strike == StrikeSense::right ? lang::Tr("sense", ", so that makes RIGHT SLIP.")
                                                      : lang::Tr("sense", ", so that makes LEFT SLIP."));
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

}  // namespace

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
        case Question::separation:
        case Question::couldBe:
        case Question::movement: words::MarkSeparation(task, question, mark.right, mark.text); break;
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

}  // namespace model::practice
