// What the screen says, as text, for a reader who cannot see it: the modes
// and screens hand over the strings they draw, and a back end that can say
// them (the web page's live region) listens; elsewhere nobody listens and
// they go nowhere.
#pragma once

#include <cstdint>
#include <string_view>

namespace base::spoken {

enum class Channel : std::uint8_t {
    said,   // something new on the screen, one line (code page 437, or UTF-8: see SetUtf8)
    scene,  // the scene as it stands, in words (ASCII, or UTF-8)
    wait,   // what the program waits for now: title, dip, move, quit, help or report
    legend, // "name:line", a line of the keys' legend named dip, move, nameIt or makeIt: said once in a mode
    mark,   // practice's mark of the answer just given: said before the next question
    brief,  // "topic:text", a short summary of what a key changed: a reader says the latest of each topic
};

using Listener = void (*)(Channel channel, std::string_view text);

// nullptr: nobody listens.
void Listen(Listener listener);
bool Listening();

// Whether the texts are UTF-8, as a translation's are (a byte that starts
// no well-formed character is still code page 437's, as the screen draws
// it), rather than code page 437.
void SetUtf8(bool utf8);
bool Utf8();

void Say(std::string_view line);
void Describe(std::string_view scene);
void Waiting(std::string_view wait);
// line: "name:text", the legend's name first.
void SayLegend(std::string_view line);
void SayMark(std::string_view line);
// topic: a word of ASCII letters naming what changed ("movement", "bedding"...).
void SayBrief(std::string_view topic, std::string_view text);

}  // namespace base::spoken
