// The manual page and --help generator: small Markdown inputs against the
// roff and the --help text they give (dashes, backslashes, UTF-8,
// placeholders, wrapping), and the README sections it refuses to do without.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "mangen.hpp"

namespace {

// A README with every section the page is made from. `options` are the rows
// of the options table, `keys` the body of the keys section, `examples` the
// body of the examples section.
std::string Readme(const std::string& options, const std::string& keys = "", const std::string& examples = "text\n") {
    // Short marker texts such as "Intro.", "Sets." and "How." show in the tests which sections
    // reached the page and which stayed out. The rows and bodies passed in must end with their own
    // line ends, or the next heading would not be set apart by a blank line.
    return "# faultblock\n\nIntro.\n\n![A picture](docs/screenshot.png)\n\n"
           "## Using the program\n\n" + keys +
           "\n## Practice and worksheets\n\nSets.\n" +
           "\n## Command-line options\n\n| option | meaning |\n|---|---|\n" + options +
           "\n### Key scripts and headless pictures\n\nScripts.\n"
           "\n### Exit status\n\nCodes.\n"
           "\n### Examples\n\n" + examples +
           "\n## Languages\n\nIn English.\n\n### Terms and translations\n\nHow.\n"
           "\n## Settings and files\n\n### Environment\n\nNone.\n\n### Files\n\nNone.\n"
           "\n## See also\n\nMore.\n";
}

std::vector<mangen::Section> Sections(const std::string& markdown) {
    std::istringstream in(markdown);
    return mangen::ReadSections(in);
}

// An error is recorded as a failure but does not stop the test, so the caller goes on with
// whatever page came back.
std::string Man(const std::string& markdown) {
    std::string error;
    const std::string page = mangen::ManPage(Sections(markdown), "1.2.3", "May 2026", "Learn faults", error);
    EXPECT_EQ(error, "");
    return page;
}

// The roff between ".SH EXAMPLES\n" and the next section heading.
std::string ExamplesRoff(const std::string& body) {
    const std::string page = Man(Readme("| `--x` | x |\n", "", body));
    // ".SH EXAMPLES" and its line end are 13 characters, so start is the first character of the
    // section's body.
    const auto start = page.find(".SH EXAMPLES\n") + 13;
    return page.substr(start, page.find(".SH ", start) - start);
}

TEST(Mangen, MarkdownToRoff) {
    struct Case {
        const char* name;
        const char* markdown;
        const char* roff;
    };
    // In roff "\-" is a minus sign, "\e" prints a backslash and "\&" in front of a dot keeps the
    // line from being read as a request. Characters beyond ASCII are written by code point with at
    // least four hex digits, so U+00B0 gives \[u00B0] and U+1F600 gives \[u1F600]. A table's
    // heading and ruling rows produce nothing.
    const Case cases[] = {
        {"prose hyphen stays a hyphen", "a - b and well-known\n", ".PP\na - b and well-known\n"},
        {"code hyphens are minus signs", "run `--scale 2`\n", ".PP\nrun \\fB\\-\\-scale 2\\fR\n"},
        {"backslash in prose", "a\\b\n", ".PP\na\\eb\n"},
        {"backslash in code", "`C:\\x`\n", ".PP\n\\fBC:\\ex\\fR\n"},
        {"bold", "**Dip** mode\n", ".PP\n\\fBDip\\fR mode\n"},
        {"emphasis", "*Name it* shows; 2 * 3 stays\n", ".PP\n\\fIName it\\fR shows; 2 * 3 stays\n"},
        {"two-byte UTF-8", "12\xC2\xB0 to 110\xC2\xB0\n", ".PP\n12\\[u00B0] to 110\\[u00B0]\n"},
        {"three-byte UTF-8", "+ / \xE2\x88\x92\n", ".PP\n+ / \\[u2212]\n"},
        {"four-byte UTF-8", "\xF0\x9F\x98\x80\n", ".PP\n\\[u1F600]\n"},
        {"UTF-8 in code", "`640\xC3\x97" "480`\n", ".PP\n\\fB640\\[u00D7]480\\fR\n"},
        {"paragraph lines joined, a leading dot guarded", "first\n. second\n", ".PP\nfirst\n\\&. second\n"},
        {"indented code kept as lines", "    make run   # a\n    make -j2\n",
         ".PP\n.RS 4\n.nf\nmake run   # a\nmake \\-j2\n.fi\n.RE\n"},
        {"bullet", "- one\n  more\n", ".IP \\(bu 2\none\nmore\n"},
        {"tagged item, the colon dropped", "- `FILE`: what it is\n", ".TP\n\\fBFILE\\fR\nwhat it is\n"},
        {"table row, no placeholders outside the options", "| a | b |\n|---|---|\n| `--keys FILE` | c |\n",
         ".TP\n\\fB\\-\\-keys FILE\\fR\nc\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(ExamplesRoff(c.markdown), c.roff) << c.name;
}

TEST(Mangen, OptionPlaceholdersAreItalicInTheTableAndTheSynopsis) {
    const std::string page = Man(Readme("| `--scale N` | zoom |\n| `--screenshot FILE.png` | picture |\n| `--help` | help |\n"));
    // Only the capital placeholder is italic: in "FILE.png" the font goes back to bold for ".png".
    // The synopsis lists the options in the order of the table, each in brackets of its own.
    EXPECT_NE(page.find(".SH SYNOPSIS\n.B faultblock\n"
                        "[\\fB\\-\\-scale \\fIN\\fR]\n"
                        "[\\fB\\-\\-screenshot \\fIFILE\\fB.png\\fR]\n"
                        "[\\fB\\-\\-help\\fR]\n"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find(".SH OPTIONS\n.TP\n\\fB\\-\\-scale \\fIN\\fR\nzoom\n"), std::string::npos) << page;
    // The search from position 0 ties this text to the very start of the page. The NAME line has
    // the summary with its first letter in lower case.
    EXPECT_EQ(page.rfind(".TH FAULTBLOCK 1 \"May 2026\" \"faultblock 1.2.3\" \"User Commands\"\n"
                         ".SH NAME\nfaultblock \\- learn faults\n",
                         0),
              0u)
        << page;
}

TEST(Mangen, HelpText) {
    // Only the bold part of the line above a keys table becomes the heading in the help text, so
    // ", the first mode" is left out.
    const std::string keys =
        "**Setting the dip**, the first mode:\n\n"
        "| key | what it does |\n|---|---|\n"
        "| `+` / `\xE2\x88\x92` | step 1\xC2\xB0 |\n"
        "| `F1` | help page: faults and how to use the program, and a great deal more besides, until the line is full |\n";
    const std::string options =
        "| `--scale N` | window zoom, a `whole` number |\n"
        "| `--screenshot FILE.png` | write the **screen** |\n"
        "| `--a-very-long-option NAME` | on a line of its own |\n";
    const std::string help = mangen::HelpText(Sections(Readme(options, keys)), "1.2.3", "Learn faults");
    // Meanings start after 25 columns. "--screenshot FILE.png" ends at column 23 and just leaves
    // two blanks, while "--a-very-long-option NAME" ends at 27, so its meaning moves to the next
    // line. The text for F1 breaks after 76 columns because the word "great" would bring it to 82.
    // Padding counts characters and not bytes, or the three-byte minus sign would shift its row.
    EXPECT_EQ(help,
              "faultblock 1.2.3: Learn faults.\n"
              "usage: faultblock [OPTION]...\n"
              "\n"
              "  --scale N              window zoom, a whole number\n"
              "  --screenshot FILE.png  write the screen\n"
              "  --a-very-long-option NAME\n"
              "                         on a line of its own\n"
              "\n"
              "Setting the dip:\n"
              // the minus sign and the degree sign are one column each
              "  + / \xE2\x88\x92                  step 1\xC2\xB0\n"
              "  F1                     help page: faults and how to use the program, and a\n"
              "                         great deal more besides, until the line is full\n"
              "\n"
              "The keys, key scripts, files and exit codes: man faultblock\n");
}

TEST(Mangen, HelpSourceEscapesQuotesBackslashesAndLineEnds) {
    // Each line of the text becomes a literal of its own, with its line end written as an escape.
    // The compiler joins adjacent literals, so the empty one at the end adds nothing.
    EXPECT_EQ(mangen::HelpSource("a \"b\" \\c\nd\n"),
              "// Generated by faultblock_mangen from README.md.\n"
              "#include \"shell/options.hpp\"\n\n"
              "namespace shell {\n\n"
              "std::string_view HelpText() {\n    return\n"
              "        \"a \\\"b\\\" \\\\c\\n\"\n"
              "        \"d\\n\"\n"
              "        \"\";\n}\n\n}  // namespace shell\n");
}

// The page says which language it is in: the README's Languages section
// comes along, up to its first subsection (how the translations are made).
TEST(Mangen, CarriesTheLanguagesUpToTheirSubsection) {
    const std::string page = Man(Readme("| `--x` | x |\n"));
    EXPECT_NE(page.find(".SH LANGUAGES\n.PP\nIn English.\n.SH FILES\n"), std::string::npos) << page;
    // "How." occurs in the sample README only below "Terms and translations", so finding it
    // anywhere would mean that the subsection came along.
    EXPECT_EQ(page.find("How."), std::string::npos) << page;
}

// The page stands alone: practice has a section of its own, SEE ALSO ends
// it, and the README's picture stays out.
TEST(Mangen, SectionsOfItsOwnAndNoPicture) {
    const std::string page = Man(Readme("| `--x` | x |\n"));
    // The man page has its own order: in the README the command-line options stand between these
    // two sections.
    EXPECT_NE(page.find(".SH PRACTICE AND WORKSHEETS\n.PP\nSets.\n.SH KEY SCRIPTS\n"), std::string::npos) << page;
    // The picture follows "Intro." in the README, so the OPTIONS heading directly after that
    // paragraph shows that it was dropped.
    EXPECT_NE(page.find(".SH DESCRIPTION\n.PP\nIntro.\n.SH OPTIONS\n"), std::string::npos) << page;
    // The expected ending is 23 characters long, so nothing may follow the last section.
    EXPECT_EQ(page.substr(page.size() - 23), ".SH SEE ALSO\n.PP\nMore.\n") << page;
}

TEST(Mangen, RefusesAReadmeWithoutWhatThePageIsMadeFrom) {
    EXPECT_TRUE(mangen::HasOptionsTable(Sections(Readme("| `--x` | x |\n"))));
    // The heading and ruling rows are still there, but a table without a single option counts as
    // no table.
    EXPECT_FALSE(mangen::HasOptionsTable(Sections(Readme(""))));
    EXPECT_FALSE(mangen::HasOptionsTable(Sections("# faultblock\n\nIntro.\n")));

    std::string readme = Readme("| `--x` | x |\n");
    // "### Exit status" is 15 characters, so just the heading is replaced and the section's text
    // stays.
    readme.replace(readme.find("### Exit status"), 15, "### Exit codes");
    std::string error;
    // On a missing section ManPage gives back an empty page and puts the section's name in the
    // error, so a caller can tell failure from either.
    EXPECT_EQ(mangen::ManPage(Sections(readme), "1", "May", "S", error), "");
    EXPECT_EQ(error, "README has no section \"Exit status\"");
}

}  // namespace
