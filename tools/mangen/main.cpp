// faultblock_mangen: writes the manual page and the --help source from README.md.
//
//   faultblock_mangen README VERSION MONTH SUMMARY MAN_OUT HELP_CPP_OUT
#include <cstdio>
#include <fstream>
#include <string>

#include "mangen.hpp"

namespace {

bool Write(const std::string& path, const std::string& text) {
    // Binary, so that newlines go out unchanged on every platform.
    std::ofstream out(path, std::ios::binary);
    out << text;
    // Closing first flushes the buffer, so that a disk that fills up at the very end is also
    // caught by the test below.
    out.close();
    if (out) return true;
    std::fprintf(stderr, "faultblock_mangen: cannot write %s\n", path.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 7) {
        std::fputs("usage: faultblock_mangen README VERSION MONTH SUMMARY MAN_OUT HELP_CPP_OUT\n", stderr);
        return 2;
    }
    std::ifstream readme(argv[1]);
    if (!readme) {
        std::fprintf(stderr, "faultblock_mangen: cannot read %s\n", argv[1]);
        return 1;
    }
    const auto sections = mangen::ReadSections(readme);
    // ManPage and HelpText use the options section without testing that it exists, so this check
    // has to come before them.
    if (!mangen::HasOptionsTable(sections)) {
        std::fprintf(stderr, "faultblock_mangen: %s has no options table under \"%s\"\n", argv[1],
                     std::string(mangen::kOptionsHeading).c_str());
        return 1;
    }
    std::string error;
    const std::string man = mangen::ManPage(sections, argv[2], argv[3], argv[4], error);
    if (!error.empty()) {
        std::fprintf(stderr, "faultblock_mangen: %s\n", error.c_str());
        return 1;
    }
    // Both texts are complete before the first file is written: a README that lacks a section
    // leaves the two outputs untouched.
    const std::string help = mangen::HelpSource(mangen::HelpText(sections, argv[2], argv[4]));
    return Write(argv[5], man) && Write(argv[6], help) ? 0 : 1;
}
