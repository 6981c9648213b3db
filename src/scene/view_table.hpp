// The views that F9 turns the panel through, in the order it turns them.
// One row a view: a new view is a row here, its drawing (render's switch over
// View flags a view without one) and its help text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "lang/text.hpp"

namespace scene {

// The scene's showView: which view the panel shows.
enum class View : std::uint8_t { off, faultPlane, stereonet, map, section };

struct ViewRow {
    View view;
    lang::Text name;          // the page's key pad and keys table name it so
    lang::Text title;         // drawn at the top of the panel
    std::uint8_t helpRecord;  // the help page that tells of it (0: none)
    lang::Text spoken;        // what the scene's words add for it
};

inline constexpr std::array<ViewRow, 5> kViews{{
    {View::off, lang::Tr("view", "off"), lang::Text{}, 0, lang::Text{}},
    {View::faultPlane, lang::Tr("the fault plane"), lang::Tr("FAULT PLANE"), 7,
     lang::Tr(" The panel shows the fault plane.")},
    {View::stereonet, lang::Tr("the stereonet"), lang::Tr("STEREONET (lower hemisphere)"), 7,
     lang::Tr(" The panel shows the stereonet.")},
    {View::map, lang::Tr("the map"), lang::Tr("MAP (north up)"), 9, lang::Tr(" The panel shows the map.")},
    {View::section, lang::Tr("the section"), lang::Tr("SECTION (across the strike)"), 9,
     lang::Tr(" The panel shows the section.")},
}};

inline constexpr std::size_t kViewCount = kViews.size();

constexpr const ViewRow& RowOf(View view) { return kViews[static_cast<std::size_t>(view)]; }

// The view F9 turns to from this one: the next row, after the last the first.
constexpr View NextView(View view) {
    return kViews[(static_cast<std::size_t>(view) + 1) % kViewCount].view;
}

// A view's number as the scene keeps it (showView), and back; a number of no
// row is no view.
constexpr std::uint8_t NumberOf(View view) { return static_cast<std::uint8_t>(view); }
constexpr View ViewOf(std::uint8_t number) { return number < kViewCount ? kViews[number].view : View::off; }

static_assert([] {
    for (std::size_t i = 0; i < kViewCount; ++i) {
        if (static_cast<std::size_t>(kViews[i].view) != i) return false;
    }
    return true;
}(), "the rows stand in the order of View");

}  // namespace scene
