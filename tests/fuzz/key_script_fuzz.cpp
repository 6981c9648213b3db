// Key scripts as they come from the command line or a file: parsed, played
// through to the end (long repeats cut short), and quoted for a message.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/quote.hpp"
#include "platform/key_script.hpp"
#include "platform/scripted.hpp"

namespace {

constexpr int kMaxSteps = 100'000;  // of one script's playing, so that repeats stay quick

// What a message shows of outside text is printable and short.
void CheckQuoted(std::string_view text) {
    const std::string quoted = base::Quoted(text);
    if (quoted.size() > base::kQuotedLength + 5) std::abort();
    for (const char c : quoted) {
        if (c < 0x20 || c > 0x7e) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckQuoted(text);
    platform::KeyScript script;
    std::string error;
    if (!platform::ParseKeyScript(text, script, error)) {
        if (error.empty() || error.find('\n') != std::string::npos) std::abort();
        return 0;
    }
    if (script.keyPresses > platform::kMaxScriptKeyPresses) std::abort();
    platform::ScriptPlayer player(std::move(script));
    for (int i = 0; i < kMaxSteps; ++i) {
        const platform::ScriptPlayer::Step step = player.Next();
        if (step.kind == platform::ScriptPlayer::Step::Kind::end) break;
        if (step.kind == platform::ScriptPlayer::Step::Kind::snap &&
            (step.snapPath == nullptr || step.snapPath->empty())) {
            std::abort();
        }
    }
    return 0;
}
