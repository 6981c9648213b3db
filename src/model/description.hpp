// The full description of a movement, as a geologist writes it: the dip, the
// two parts of the slip and their senses, the net slip, the rake in both
// conventions, throw and heave, and the fault's name in the scheme of
// Rickard (1972). The lines are formed here as text; the screens draw them.
#pragma once

#include <array>
#include <string_view>

#include "lang/language.hpp"
#include "model/convention.hpp"
#include "model/mechanism.hpp"
#include "scene/marker.hpp"

namespace model {

inline constexpr int kDescriptionPageRows = 15;  // the text rows of the box it is drawn in, a page
inline constexpr int kDescriptionRows = 30;      // the lines it may have, on pages of the box
inline constexpr int kDescriptionColumns = 59;   // and its columns

// The lines as drawn: code page 437 in English, UTF-8 in the other
// languages (up to kDescriptionColumns characters in twice as many bytes),
// the degree sign as code 248 in either. cut tells that a line was too long.
struct Description {
    std::array<std::array<char, 2 * kDescriptionColumns>, kDescriptionRows> text{};
    std::array<byte, kDescriptionRows> lengths{};
    int count = 0;
    lang::Language language = lang::Language::en;
    bool cut = false;

    std::string_view Line(int index) const {
        return {text[static_cast<std::size_t>(index)].data(), lengths[static_cast<std::size_t>(index)]};
    }
};

// The description of the movement strikeSlip, dipSlip of the right block on
// a plane set at dipAngle (12..110), with the program's conventions: the
// right block is the hanging wall up to 90 degrees inclusive, the footwall
// beyond; Right moves it away from the viewer, Down down the plane. Every
// figure is computed in the model's numbers and shown with one decimal,
// rounded half to even, so that it reads the same on every machine.
// The texts are in the given language; the trace keeps the English.
// With a marker bed: its attitude, its separations on the map and in the
// section with their senses, and which of the names is the movement's.
//
// With a movement it ends with the two nodal planes as strike/dip/rake and
// the P and T axes as trend/plunge, in the frame's true orientation: the
// strike 000 without a focal frame; with one (a mechanism taken in), its
// strike, the dip's direction, its own vectors where the scene stands as it
// set them, and the rake it asked where the movement made has another.
struct FocalFrame {
    int16 strike = 0;
    bool exact = false;
    FocalVectors fault{};
    int16 rakeAsked = 0;
};
Description DescribeFault(int16 dipAngle, int16 strikeSlip, int16 dipSlip, lang::Language language = lang::Language::en,
                          const scene::MarkerSetting& marker = {}, const FocalFrame* focal = nullptr);

}  // namespace model
