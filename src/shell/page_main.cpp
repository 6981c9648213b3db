// Entry point of the web page: the program in a browser tab. The page passes
// the key script of its address (?keys=) as the one argument; a malformed one
// is shown on the page and the program starts without it.
#include <string>

#include "platform/browser.hpp"
#include "platform/key_script.hpp"
#include "shell/options.hpp"
#include "shell/run.hpp"

namespace {

// The script without its snaps: a page writes no files.
platform::KeyScript KeysOnly(const platform::KeyScript& script) {
    platform::KeyScript keys;
    for (const platform::ScriptStep& step : script.steps) {
        if (step.kind == platform::ScriptStep::Kind::key) keys.steps.push_back(step);
    }
    return keys;
}

}  // namespace

int main(int argc, char** argv) {
    platform::KeyScript script;
    if (argc > 1) {
        std::string error;
        if (!platform::ParseKeyScript(argv[1], script, error)) {
            platform::browser::ShowMessage("faultblock: " + error);
            script = {};
        }
    }
    const auto backend = platform::MakeBrowserBackend();
    // The page ends the program itself: a return from main after the program
    // has waited for a key would not reach it.
    const int code = shell::RunProgram(*backend, shell::Options{}, KeysOnly(script));
    platform::browser::Ended(code);
    return code;
}
