// Looking a text up in the chosen language's catalogue.
#include "lang/text.hpp"

#include "lang/catalogue.hpp"

namespace lang {

namespace {

// Keeps the chosen language for the whole program and finds translations in its catalogue. Reading
// a Text goes through Translate, which skips the search when English is chosen.
Language chosen = Language::en;

}  // namespace

Text::operator std::string_view() const { return Translate(english); }

// Drops the length, so a reader of the pointer relies on a zero after the text.
const char* Text::c_str() const { return Translate(english).data(); }

std::string_view TranslateInto(Language language, std::string_view english) {
    const catalogue::Catalogue& c = catalogue::kCatalogues[static_cast<int>(language)];
    // The entries must be sorted by their English in compare order, or the halving misses texts
    // that are there.
    int low = 0, high = c.count;  // binary search in [low, high)
    while (low < high) {
        const int middle = low + (high - low) / 2;
        const int order = c.entries[middle].english.compare(english);
        if (order == 0) return c.entries[middle].translated;
        if (order < 0) low = middle + 1;
        else high = middle;
    }
    return english;
}

std::string_view Translate(std::string_view english) {
    return chosen == Language::en ? english : TranslateInto(chosen, english);
}

void Choose(Language language) { chosen = language; }

Language Chosen() { return chosen; }

}  // namespace lang
