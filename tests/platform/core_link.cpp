// Links against the core library alone and runs a headless key read: the
// core must need no SDL, neither at link time nor loaded at run time.
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/headless.hpp"
#include "platform/key_script.hpp"
#include "platform/scripted.hpp"

int main() {
    platform::KeyScript script;
    std::string error;
    if (!platform::ParseKeyScript("Enter", script, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    platform::HeadlessBackend headless;
    platform::ScriptedBackend backend(headless, script, nullptr);
    platform::Install(&backend);
    if (platform::Current().ReadKey() != 13) return 1;
    try {
        platform::Current().ReadKey();
        return 1;
    } catch (const platform::ScriptEnded&) {
    }
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        if (line.find("libSDL2") != std::string::npos) {
            std::fprintf(stderr, "SDL is loaded: %s\n", line.c_str());
            return 1;
        }
    }
    return 0;
}
