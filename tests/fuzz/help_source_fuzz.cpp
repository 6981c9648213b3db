// Help page sources as a translator writes them: compiled (the first byte
// chooses English or a translation's character set) and, when they compile,
// turned into the web site's help page.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "helpc.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const helpc::Charset charset = data[0] % 2 == 0 ? helpc::Charset::ascii : helpc::Charset::latin9;
    const std::string_view source(reinterpret_cast<const char*>(data + 1), size - 1);
    const helpc::Result result = helpc::Compile(source, charset);
    if (!result.ok) {
        if (result.error.message.empty() || result.error.line < 0) std::abort();
        helpc::Describe(result.error, "tectoblk.txt");
        return 0;
    }
    if (result.bytes.size() % helpc::kRecordSize != 0 ||
        result.bytes.size() < static_cast<std::size_t>(helpc::kMinimumPageCount) * helpc::kRecordSize) {
        std::abort();
    }
    helpc::PagesAsHtml(result.bytes, "Help", charset == helpc::Charset::ascii ? "en" : "de");
    return 0;
}
