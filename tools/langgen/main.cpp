// faultblock_langgen: the build-time side of the translations.
//
//   faultblock_langgen tables --out FILE.cpp CODE=FILE.po...
//       writes the built-in catalogues (src/lang/catalogue.hpp) of the PO
//       files: each translated, not fuzzy entry, keyed by its English text in
//       code page 437, sorted by those bytes; what only the web page shows
//       (its texts, context "page", and the views' names) is left out.
//   faultblock_langgen sources --root DIR --out-dir DIR FILE...
//       copies the sources (paths relative to the root) with their \xHH
//       escapes written as the code page 437 characters they stand for, in
//       UTF-8, for xgettext to read.
//   faultblock_langgen page-marks --root DIR --out-dir DIR LIST
//       writes the list of the page's texts (page.hpp) as xgettext reads it,
//       each text marked with the context "page".
//   faultblock_langgen page --texts LIST --out-dir DIR TEMPLATE.in... CODE=FILE.po...
//       writes each template into DIR without its ".in", with
//       @FAULTBLOCK_PAGE_TEXTS@ replaced by the languages and the page's texts
//       in each (the object lang.js reads) and @FAULTBLOCK_VIEWS@ by the
//       English of the keys table's row for F9, made from the views table.
// Exits 1 with a message on any failure.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "lang/language.hpp"
#include "page.hpp"
#include "po.hpp"

namespace {

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "faultblock_langgen: %s\n", message.c_str());
    std::exit(1);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail("cannot open " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::error_code failed;
    if (!path.parent_path().empty()) std::filesystem::create_directories(path.parent_path(), failed);
    if (failed) Fail("cannot write " + path.string() + ": " + failed.message());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) Fail("cannot write " + path.string());
}

int LanguageIndex(const std::string& code) {
    std::string codes;
    for (int i = 0; i < lang::kLanguageCount; ++i) {
        if (code == lang::kCodes[static_cast<std::size_t>(i)]) return i;
        codes += (i ? ", " : "") + std::string(lang::kCodes[static_cast<std::size_t>(i)]);
    }
    Fail("no language " + code + " (" + codes + ")");
}

langgen::PoFile ReadPo(const std::string& path) {
    langgen::PoFile po = langgen::ParsePo(ReadFile(path));
    if (!po.error.empty()) Fail(path + ": " + po.error);
    for (const langgen::PoEntry& e : po.entries) {
        if (e.fuzzy || e.msgstr.empty()) continue;
        const std::vector<std::string> english = langgen::FormatDirectives(e.msgid);
        const std::vector<std::string> translated = langgen::FormatDirectives(e.msgstr);
        if (translated == english) continue;
        const auto joined = [](const std::vector<std::string>& list) {
            std::string text;
            for (const std::string& d : list) text += d;
            return text.empty() ? std::string("none") : text;
        };
        Fail(path + ":" + std::to_string(e.line) + ": the translation's format directives " + joined(translated) +
             " are not the English's " + joined(english));
    }
    return po;
}

struct Pair {
    std::string english;     // code page 437
    std::string translated;  // UTF-8
};

std::vector<Pair> Catalogue(const std::string& path) {
    const langgen::PoFile po = ReadPo(path);
    std::vector<Pair> pairs;
    for (const langgen::PoEntry& e : po.entries) {
        if (e.fuzzy || e.msgstr.empty()) continue;  // the English shows, as gettext would
        if (langgen::IsThePagesAlone(e)) continue;
        Pair p;
        char32_t bad = 0;
        if (!langgen::Utf8ToCp437(e.msgid, p.english, &bad)) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(bad));
            Fail(path + ":" + std::to_string(e.line) + ": the English text has " + code +
                 ", which code page 437 lacks");
        }
        // A context goes before the English, as gettext keys them.
        if (!e.msgctxt.empty()) p.english = e.msgctxt + '\x04' + p.english;
        p.translated = e.msgstr;
        pairs.push_back(std::move(p));
    }
    std::sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) { return a.english < b.english; });
    for (std::size_t i = 1; i < pairs.size(); ++i) {
        if (pairs[i].english == pairs[i - 1].english) Fail(path + ": two entries for " + pairs[i].english);
    }
    return pairs;
}

int Tables(int argc, char** argv) {
    std::string out;
    std::vector<std::vector<Pair>> languages(lang::kLanguageCount);
    std::vector<std::string> sources(lang::kLanguageCount);
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--out" && i + 1 < argc) {
            out = argv[++i];
            continue;
        }
        const std::size_t eq = a.find('=');
        if (eq == std::string::npos) Fail("expected CODE=FILE.po, not " + a);
        const int index = LanguageIndex(a.substr(0, eq));
        sources[index] = a.substr(eq + 1);
        languages[index] = Catalogue(sources[index]);
    }
    if (out.empty()) Fail("usage: faultblock_langgen tables --out FILE.cpp CODE=FILE.po...");

    std::ostringstream s;
    s << "// Generated by faultblock_langgen from the PO files: do not edit.\n"
      << "#include \"lang/catalogue.hpp\"\n\nnamespace lang::catalogue {\nnamespace {\n\n";
    for (int l = 1; l < lang::kLanguageCount; ++l) {
        if (languages[l].empty()) continue;
        s << "// " << sources[l] << "\nconstexpr Entry k_" << lang::kCodes[static_cast<std::size_t>(l)] << "[] = {\n";
        for (const Pair& p : languages[l])
            s << "    {" << langgen::CLiteral(p.english) << ", " << langgen::CLiteral(p.translated) << "},\n";
        s << "};\n\n";
    }
    s << "}  // namespace\n\nextern const Catalogue kCatalogues[kLanguageCount] = {\n";
    for (int l = 0; l < lang::kLanguageCount; ++l) {
        if (languages[l].empty()) s << "    {nullptr, 0},\n";
        else s << "    {k_" << lang::kCodes[static_cast<std::size_t>(l)] << ", " << languages[l].size() << "},\n";
    }
    s << "};\n\n}  // namespace lang::catalogue\n";
    WriteFile(out, s.str());
    return 0;
}

int Sources(int argc, char** argv) {
    std::filesystem::path root;
    std::filesystem::path outDir;
    std::vector<std::string> files;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--root" && i + 1 < argc) root = argv[++i];
        else if (a == "--out-dir" && i + 1 < argc) outDir = argv[++i];
        else files.push_back(a);
    }
    if (root.empty() || outDir.empty()) Fail("usage: faultblock_langgen sources --root DIR --out-dir DIR FILE...");
    for (const std::string& file : files) WriteFile(outDir / file, langgen::SourceForXgettext(ReadFile(root / file)));
    return 0;
}

langgen::PageTexts ReadPageTexts(const std::string& path) {
    langgen::PageTexts list = langgen::ParsePageTexts(ReadFile(path));
    if (!list.error.empty()) Fail(path + ": " + list.error);
    return list;
}

int PageMarks(int argc, char** argv) {
    std::filesystem::path root;
    std::filesystem::path outDir;
    std::string list;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--root" && i + 1 < argc) root = argv[++i];
        else if (a == "--out-dir" && i + 1 < argc) outDir = argv[++i];
        else list = a;
    }
    if (root.empty() || outDir.empty() || list.empty())
        Fail("usage: faultblock_langgen page-marks --root DIR --out-dir DIR LIST");
    ReadPageTexts((root / list).string());  // a list that the page could not use is no template's either
    WriteFile(outDir / list, langgen::PageTextsForXgettext(ReadFile(root / list)));
    return 0;
}

// text with every name in it replaced by value.
std::string Filled(std::string text, const std::string& name, const std::string& value) {
    for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + value.size()))
        text.replace(at, name.size(), value);
    return text;
}

int Page(int argc, char** argv) {
    std::string textsPath;
    std::filesystem::path outDir;
    std::vector<std::string> templates;
    std::vector<langgen::PoFile> catalogues(lang::kLanguageCount);
    std::vector<bool> given(lang::kLanguageCount, false);
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--texts" && i + 1 < argc) {
            textsPath = argv[++i];
        } else if (a == "--out-dir" && i + 1 < argc) {
            outDir = argv[++i];
        } else if (a.ends_with(".in")) {
            templates.push_back(a);
        } else {
            const std::size_t eq = a.find('=');
            if (eq == std::string::npos) Fail("expected TEMPLATE.in or CODE=FILE.po, not " + a);
            const int index = LanguageIndex(a.substr(0, eq));
            catalogues[index] = ReadPo(a.substr(eq + 1));
            given[index] = true;
        }
    }
    if (textsPath.empty() || outDir.empty() || templates.empty())
        Fail("usage: faultblock_langgen page --texts LIST --out-dir DIR TEMPLATE.in... CODE=FILE.po...");
    const langgen::PageTexts list = ReadPageTexts(textsPath);
    bool hasViews = false;
    for (const langgen::PageText& t : list.texts) hasViews = hasViews || t.english == langgen::kViewsForm;
    if (!hasViews) Fail(textsPath + ": the keys table's row for F9, \"" + std::string(langgen::kViewsForm) + "\", is missing");

    std::vector<langgen::PageLanguage> languages;
    for (int l = 0; l < lang::kLanguageCount; ++l) {
        const auto i = static_cast<std::size_t>(l);
        languages.push_back({lang::kCodes[i], lang::kNames[i], given[i] ? &catalogues[i] : nullptr});
    }
    const std::string data = langgen::PageScriptData(list, languages);
    const std::string views = langgen::HtmlText(langgen::ViewsRow(langgen::kViewsForm, langgen::ViewNames(nullptr)));
    for (const std::string& path : templates) {
        std::string text = ReadFile(path);
        text = Filled(text, "@FAULTBLOCK_PAGE_TEXTS@", data);
        text = Filled(text, "@FAULTBLOCK_VIEWS@", views);
        const std::string name = std::filesystem::path(path).filename().string();
        WriteFile(outDir / name.substr(0, name.size() - 3), text);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "tables") return Tables(argc, argv);
    if (command == "sources") return Sources(argc, argv);
    if (command == "page-marks") return PageMarks(argc, argv);
    if (command == "page") return Page(argc, argv);
    Fail("usage: faultblock_langgen tables|sources|page-marks|page ...");
}
