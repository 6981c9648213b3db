// The help pages: the page file tectoblk.hlp of 885-byte records, and the
// viewer that F1 reaches through the help hook.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "input/services.hpp"
#include "lang/language.hpp"
#include "lang/text.hpp"
#include "model/description.hpp"

namespace screens {

inline constexpr std::string_view kHelpFileName = "tectoblk.hlp";

// Looks for the help file in the current directory, beside the executable,
// in the data directory relative to the executable (../share/faultblock),
// then in the data directory configured at build time, and opens the first
// one found that can be opened. Sets helpFileOpen. False, with a one-line
// message for each file found that could not be opened (the next place was
// tried; the last message says when the help pages are off).
// A file too short for its first page is passed over, with a message.
bool OpenHelpFile(std::vector<std::string>& problems);

// The help file OpenHelpFile would open for the language; empty for none.
std::string FindHelpFile(lang::Language language);

// Closes the help file if it is open.
void CloseHelpFile();

// The line below a help page: its number N, the pages M, and the keys.
inline constexpr lang::Text kCounterLine = lang::Tr("page %d of %d \xFA PgDn/PgUp turn \xFA any other key closes");

// Shows record helpPage in a box in the current viewport with the counter line
// below it, M the pages the file holds after record 0. PgDn and Down turn to
// the next page, PgUp and Up to the one before, reading keys as the calling
// mode does (so the typed Q, P, I and H turn them too); beyond the first or the
// last page they beep; any other key blanks the box and returns. A page the
// file is too short for, or that cannot be read, shows one line saying so.
// Without a help file only the blanking takes place.
void ShowHelpPage(input::KeyCase keyCase);

// Lines in the help box's place and style (at most 15), a key awaited with
// the wait given, then the box blanked: the full description and the score.
void ShowTextBox(std::span<const std::string_view> lines, input::Wait wait);
void ShowDescription(const model::Description& description);

}  // namespace screens
