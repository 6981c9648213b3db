// --worksheet SET --output DIR: the practice set's worksheet and answers as
// two HTML files, without a window.
#pragma once

#include <string>

#include "lang/language.hpp"
#include "platform/backend.hpp"

namespace worksheets {

// Draws the set's pictures as practice shows them (on the given back end,
// which shows nothing) and writes DIR/worksheet-SET.html and
// DIR/answers-SET.html in the language given, which it chooses as the
// program's: both files or neither. 0, 1 with a one-line message on standard
// error, or a signal's exit code (128 + its number) when one ended the run.
// A read-the-ball set (ball) writes DIR/ball-worksheet-SET.html and DIR/ball-answers-SET.html.
int WriteWorksheets(platform::Backend& backend, int set, lang::Language language, const std::string& dir,
                    bool marker = false, bool ball = false);

// Checks the output directory before the run: it is there, or it is made
// when its parent is; neither document's name is a directory. False with a
// one-line message.
bool PrepareOutput(int set, const std::string& dir, bool ball, std::string& error);

// The two documents themselves, for a caller that keeps them in memory.
bool MakeWorksheets(platform::Backend& backend, int set, lang::Language language, std::string& worksheet,
                    std::string& answers, std::string& error, bool marker = false, bool ball = false);

}  // namespace worksheets
