// Input and sound services shared by the screens and the two modes: waiting
// for a key, reading one key character, the error beep, probing for a file,
// and the help hook through which F1 reaches the help viewer.
#pragma once

#include <cstdint>
#include <string_view>

namespace input {

// What the program is waiting for when it takes a new key press (for the trace).
enum class Wait { title, dip, move, quit, help, report, description,
                  practiceSet, question, mark, score, endPractice, marker, earthquakes, mechanism };
// Its name in the trace and for a listener: "title", "dip", ...
std::string_view WaitName(Wait wait);

// How a mode takes typed characters: as typed (the dip-setting mode) or
// upper-cased (the block-moving mode). The boxes a mode opens read keys the same way.
enum class KeyCase { asTyped, upperCased };

// Called just before the program takes each new key press (not for the scan
// code that follows a 0), and at every beep. The entry point points them at
// the trace writer; by default they do nothing.
using WaitObserver = void (*)(Wait);
using BeepObserver = void (*)();
void SetObservers(WaitObserver onWait, BeepObserver onBeep);

// Initialises the services: no key half-read.
void InitServices();

// Reads one key character (blocking). A 0 announces an extended key: the next
// ReadChar returns its scan code and counts as the same key press.
std::uint8_t ReadChar(Wait wait);

// Reads one key press as a code: the character, upper-cased when asked, or
// for an extended key the scan code that follows its 0, as it stands.
std::uint8_t ReadKey(Wait wait, KeyCase keyCase);

// One key press: a typed character, or an extended key's scan code (the code
// that follows its 0), which is no character even where it shares one's code
// (End's 79 is not an O).
struct KeyPress {
    std::uint8_t code = 0;
    bool extended = false;
};
KeyPress ReadKeyPress(Wait wait);

// Returns once a key has been pressed; the key, both characters of an extended one, is consumed.
void WaitForKey(Wait wait);

// The error tone: 500 Hz for 100 ms; the caller is blocked meanwhile.
void Beep();

// True when an ordinary file (not a directory, not hidden) of that name can
// be found. No name in the path may be longer than 255 bytes; the path as a
// whole may be as long as the system allows.
bool FileExists(std::string_view name);

}  // namespace input
