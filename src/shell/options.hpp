// The command line. Without options the program runs in a window exactly as
// designed; the options serve demonstrations, headless renders and tests.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lang/language.hpp"
#include "model/mechanism.hpp"

namespace shell {

struct Options {
    bool headless = false;
    bool fullscreen = false;
    int scale = 0;                // 0: the largest whole factor that fits the desktop
    bool haveKeys = false;
    std::string keys;             // the key script: text, @FILE or - (standard input)
    std::string screenshotPath;   // written when the program ends
    std::string tracePath;        // JSON Lines trace
    int practiceSet = -1;         // --practice: the set, 0 to ask for it; -1 without practice
    bool practiceMarker = false;  // --marker: practice's sets of slip or separation, of a marker bed
    bool ballSet = false;         // --ball: practice's and the worksheets' sets of reading the ball
    int worksheetSet = 0;         // --worksheet: the set whose worksheets are written; 0 without
    std::string outputDir;        // --output: where the worksheets or the package go
    int scormSet = 0;             // --scorm: the set packaged for a learning platform; 0 without
    bool scorm2004 = false;       // --scorm-version 2004; else 1.2
    int mastery = 80;             // --mastery: the percentage of right tasks that passes
    bool scormDetails = false;    // --scorm-version or --mastery given
    std::string resumeAnswers;    // --resume: the answers a practice set is taken up again with
    std::optional<lang::Language> language;  // --lang; else the environment decides
    std::optional<model::Mechanism> mechanism;  // --mechanism STRIKE/DIP/RAKE, or --earthquake's fault plane
    std::string earthquake;      // --earthquake NAME: a word of its name
    int earthquakeRow = -1;      // the row of the list it names
    std::string mechanismsFile;  // --mechanisms FILE: a list of one's own
    bool showHelp = false;
    bool showVersion = false;
};

// Parses argv. False with a one-line message in error for a bad command line.
bool ParseOptions(int argc, const char* const* argv, Options& options, std::string& error);

// A file the run reads: what it is, for messages ("the key script"), and its name.
struct InputFile {
    std::string what;
    std::string path;
};

// False with a one-line message when an output (the trace, the screenshot,
// a snap) names one of the files the run reads, or when the trace names the
// same regular file as a picture (after following symbolic links; by device
// and inode where the files exist), since one would overwrite the other.
// Devices and pipes may be named twice.
bool CheckOutputFiles(const Options& options, const std::vector<std::string>& snapPaths,
                      const std::vector<InputFile>& inputs, std::string& error);

// The options that need or exclude each other: --worksheet or --scorm and
// --output go together, without --practice; --resume needs --practice SET. False with a one-line message in error.
bool CheckOptionsTogether(const Options& options, std::string& error);

// False with a one-line message when --resume's answers do not answer the
// first tasks of the --practice set, one by one as each task asks, or when
// no set is given to take up.
bool CheckResumeFits(const Options& options, std::string& error);

// What --help prints: the options as the README lists them (the source is
// generated from it at build time).
std::string_view HelpText();
// --help's text with the address for reports (and the home page, when there
// is one) after it; --version's: name, version, copyright, licence, address.
std::string FullHelpText();
std::string VersionText();
// The lines that say where reports go.
std::string ReportText();

}  // namespace shell
