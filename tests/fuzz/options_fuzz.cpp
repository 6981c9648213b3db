// Command lines: the bytes split at NUL into arguments, parsed and checked
// together; a refusal is one line that shows what was typed only escaped.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "shell/options.hpp"

namespace {

void CheckMessage(const std::string& error) {
    if (error.empty()) std::abort();
    for (const char c : error) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> words{"faultblock"};
    std::string word;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word.push_back(static_cast<char>(data[i]));
        }
    }
    if (size > 0) words.push_back(word);
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());
    shell::Options options;
    std::string error;
    if (!shell::ParseOptions(static_cast<int>(argv.size()), argv.data(), options, error)) {
        CheckMessage(error);
        return 0;
    }
    if (!shell::CheckOptionsTogether(options, error)) CheckMessage(error);
    return 0;
}
