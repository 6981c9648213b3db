// Entry point of the web page: the program in a browser tab. The page passes
// its language as --lang=CODE, the key script of its address (?keys= or
// #keys=) as an argument, and --practice=SET or --worksheet=SET for
// ?practice= and ?worksheet= (and --resume=ANSWERS for a set taken up again
// in a learning platform); a malformed one, or a script of more than
// 100,000 key presses, is shown on the page and the program starts without it.
#include <emscripten.h>

#include <array>
#include <string>
#include <string_view>

#include "lang/language.hpp"
#include "platform/browser.hpp"
#include "platform/key_script.hpp"
#include "shell/earthquake_file.hpp"
#include "shell/options.hpp"
#include "shell/run.hpp"
#include "record/scene_link.hpp"
#include "worksheets/worksheet.hpp"

namespace {

// What a link may ask of a page: a browser tab plays about a million key
// presses a minute.
constexpr std::uint64_t kMaxLinkPresses = 100'000;

// The script without its snaps: a page writes no files.
platform::KeyScript KeysOnly(const platform::KeyScript& script) {
    platform::KeyScript keys;
    for (const platform::ScriptStep& step : script.steps) {
        if (step.kind == platform::ScriptStep::Kind::key) keys.steps.push_back(step);
    }
    keys.keyPresses = script.keyPresses;
    return keys;
}

std::array<char, 65536> sceneKeys{};

}  // namespace

// "Copy link to this scene": the key script that rebuilds the scene (empty
// on the title), or null when a link cannot hold the scene.
extern "C" EMSCRIPTEN_KEEPALIVE const char* fb_scene_keys() {
    return record::scene_link::Script(sceneKeys) ? sceneKeys.data() : nullptr;
}

int main(int argc, char** argv) {
    platform::KeyScript script;
    shell::Options options;
    for (int i = 1; i < argc; ++i) {
        std::string error;
        if (std::string_view(argv[i]).substr(0, 2) == "--") {
            const char* const one[] = {"faultblock", argv[i]};
            shell::Options parsed;
            if (!shell::ParseOptions(2, one, parsed, error)) {
                platform::browser::ShowMessage("faultblock: " + error);
            } else {
                if (parsed.practiceSet >= 0) options.practiceSet = parsed.practiceSet;
                if (parsed.worksheetSet != 0) options.worksheetSet = parsed.worksheetSet;
                if (parsed.language) options.language = parsed.language;
                if (!parsed.resumeAnswers.empty()) options.resumeAnswers = parsed.resumeAnswers;
                if (parsed.practiceMarker) options.practiceMarker = true;
                if (parsed.ballSet) options.ballSet = true;
            }
        } else if (!platform::ParseKeyScript(argv[i], script, error)) {
            platform::browser::ShowMessage("faultblock: " + error);
            script = {};
        } else if (script.keyPresses > kMaxLinkPresses) {
            platform::browser::ShowMessage("faultblock: the link's key script has " +
                                           std::to_string(script.keyPresses) +
                                           " key presses; a page plays at most 100000");
            script = {};
        }
    }
    if (std::string error; !shell::CheckResumeFits(options, error)) {
        platform::browser::ShowMessage("faultblock: " + error);
        options.resumeAnswers.clear();
    }
    const auto backend = platform::MakeBrowserBackend();
    if (options.worksheetSet != 0) {
        // The worksheets of a set, made as --worksheet makes them, for the page
        // to show; the page keeps them in place of an ended program's message.
        std::string worksheet, answers, error;
        if (!worksheets::MakeWorksheets(*backend, options.worksheetSet,
                                        options.language.value_or(lang::Language::en), worksheet, answers, error,
                                        options.practiceMarker, options.ballSet)) {
            platform::browser::ShowMessage("faultblock: " + error);
            platform::browser::Ended(1);
            return 1;
        }
        // The page keeps the links in place of the message of a program that has ended.
        platform::browser::ShowWorksheets(options.worksheetSet, worksheet, answers);
        return 0;
    }
    platform::browser::ScriptLength(script.keyPresses);
    // The earthquakes' list, embedded beside the help file, for F4.
    if (std::string error; !shell::PrepareEarthquakes(options, error)) platform::browser::ShowMessage("faultblock: " + error);
    // The page ends the program itself: a return from main after the program
    // has waited for a key would not reach it.
    const int code = shell::RunProgram(*backend, options, KeysOnly(script));
    platform::browser::Ended(code);
    return code;
}
