// Key scripts: the key presses of a run written as text, for headless runs
// and window demonstrations.
//
// Tokens are separated by white space:
//   Enter Esc Tab Backspace Up Down Left Right Home End PgUp PgDn Ins Del F1..F12
//                      a named key (names in any letter case)
//   Shift+K Ctrl+K Alt+K
//                      a named key or a letter (Alt also digits, - and =) with a modifier
//   x                  a token of exactly one character types it (UTF-8 is taken
//                      as its code page 437 character)
//   code:N             the raw character N (0..255)
//   ext:N              the extended key with scan code N: 0, then N
//   snap:FILE.png      writes the screen to FILE.png when the program next takes a key
//   TOKEN*K            any of these K times (Down*33)
//
// The whole script is parsed before the program starts; the script player
// (scripted.hpp) then plays the fixed plan without allocating. A script is at
// most 16 MiB of text and 10 million key presses and snaps, of which at most
// 10,000 snaps, repeats counted.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_keys.hpp"

namespace platform {

struct ScriptStep {
    enum class Kind : std::uint8_t { key, snap };
    Kind kind = Kind::key;
    dos::KeyChars key{};       // key: its one or two characters
    std::uint32_t repeat = 1;  // how many times the step is played
    std::uint32_t snap = 0;    // snap: index of its file in KeyScript::snapPaths
};

// Consecutive presses of the same key are kept as one step.
struct KeyScript {
    std::vector<ScriptStep> steps;
    std::vector<std::string> snapPaths;  // where the snaps write the screen
    std::uint64_t keyPresses = 0;        // key presses and snaps, repeats counted
    std::uint64_t snaps = 0;             // repeats counted
};

inline constexpr std::uint32_t kMaxRepeat = 1'000'000;  // of one token
inline constexpr std::size_t kMaxScriptBytes = 16u << 20;
inline constexpr std::uint64_t kMaxScriptKeyPresses = 10'000'000;  // snaps included
inline constexpr std::uint64_t kMaxScriptSnaps = 10'000;

// Parses a script. False with a one-line message naming the bad token.
bool ParseKeyScript(std::string_view text, KeyScript& script, std::string& error);

// The text of a script source: "@FILE" reads the file, "-" standard input,
// anything else is the script itself. False with a one-line message, also
// for more than kMaxScriptBytes. The file is opened without blocking and
// must not be a directory; a pipe is read to its end.
bool ReadScriptSource(std::string_view source, std::string& text, std::string& error);

// ReadScriptSource, then ParseKeyScript.
bool LoadKeyScript(std::string_view source, KeyScript& script, std::string& error);

}  // namespace platform
