// PO catalogues as a translator hands them in: parsed, each translated text
// taken through what the generator does with it (code page 437 for the
// English, the format directives of both, the C literal).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "po.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const langgen::PoFile po = langgen::ParsePo(text);
    if (!po.error.empty() && !po.error.starts_with("line ")) std::abort();  // errors say where
    for (const langgen::PoEntry& e : po.entries) {
        std::string english;
        char32_t bad = 0;
        langgen::Utf8ToCp437(e.msgid, english, &bad);
        for (const std::string& directive : langgen::FormatDirectives(e.msgstr)) {
            if (directive.size() < 2 || directive.front() != '%') std::abort();
        }
        langgen::FormatDirectives(e.msgid);
        const std::string literal = langgen::CLiteral(e.msgstr);
        if (literal.size() < 2 || literal.front() != '"' || literal.back() != '"') std::abort();
    }
    return 0;
}
