// Entry point of the web page: the program in a browser tab. The page passes
// the key script of its address (?keys=) as the one argument; a malformed one
// is shown on the page and the program starts without it.
#include <string>

#include "platform/browser.hpp"
#include "platform/key_script.hpp"
#include "shell/options.hpp"
#include "shell/run.hpp"

int main(int argc, char** argv) {
    platform::KeyScript script;
    bool haveScript = false;
    if (argc > 1) {
        std::string error;
        haveScript = platform::ParseKeyScript(argv[1], script, error);
        if (!haveScript) platform::browser::ShowMessage("faultblock: " + error);
    }
    const auto backend = platform::MakeBrowserBackend(haveScript ? &script : nullptr);
    // The page ends the program itself: a return from main after the program
    // has waited for a key would not reach it.
    const int code = shell::RunProgram(*backend, shell::Options{});
    platform::browser::Ended(code);
    return code;
}
