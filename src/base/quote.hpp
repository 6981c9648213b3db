// Text from outside (key script tokens, arguments, file names) as it is put
// into a one-line message: every byte that is not printable ASCII written as
// a C escape, so that no control sequence reaches the terminal and a NUL
// does not cut the message.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace base {

inline constexpr std::size_t kQuotedLength = 40;
inline constexpr std::size_t kWhole = static_cast<std::size_t>(-1);  // a limit that cuts nothing

// The text with its bytes escaped: \" \\ \n \r \t, \xHH for other bytes
// outside 0x20..0x7e. At most `limit` characters of the escaped form are
// kept, whole escapes only, and "..." follows when some were cut.
std::string Escaped(std::string_view text, std::size_t limit = kQuotedLength);

// Escaped, in double quotes.
std::string Quoted(std::string_view text, std::size_t limit = kQuotedLength);

// The text with &, <, > and " written as XML and HTML read them, added to `out`.
void AppendMarkup(std::string_view text, std::string& out);

}  // namespace base
