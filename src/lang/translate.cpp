// Looking a text up in the chosen language's catalogue.
#include "lang/text.hpp"

#include <algorithm>

#include "lang/catalogue.hpp"

namespace lang {

namespace {

Language chosen = Language::en;

// The order of a catalogue's key against the key of context and english:
// "context\x04english" with a context, as gettext keys them, else english.
int Compare(std::string_view key, std::string_view context, std::string_view english) {
    if (context.empty()) return key.compare(english);
    const std::size_t head = std::min(key.size(), context.size());
    if (const int order = key.substr(0, head).compare(context.substr(0, head)); order != 0) return order;
    if (key.size() <= context.size()) return -1;  // a key that ends within the context comes before
    const auto separator = static_cast<unsigned char>(key[context.size()]);
    if (separator != 0x04) return separator < 0x04 ? -1 : 1;
    return key.substr(context.size() + 1).compare(english);
}

}  // namespace

Text::operator std::string_view() const {
    return chosen == Language::en ? english : TranslateInto(chosen, english, context);
}

const char* Text::c_str() const { return std::string_view(*this).data(); }

std::string_view TranslateInto(Language language, std::string_view english, std::string_view context) {
    const catalogue::Catalogue& c = catalogue::kCatalogues[static_cast<int>(language)];
    int low = 0, high = c.count;  // binary search in [low, high)
    while (low < high) {
        const int middle = low + (high - low) / 2;
        const int order = Compare(c.entries[middle].english, context, english);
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
