// helpc [--html] [--latin9] [--lang CODE] [--title TEXT] INPUT OUTPUT:
// compiles the help page source INPUT into the record file OUTPUT, or with
// --html into a web page of the pages' text (in language CODE, titled TEXT).
// --latin9 reads a translation's pages, stored in ISO 8859-15. On any error
// it prints "INPUT:line[:column]: error: ..." on standard error, leaves
// OUTPUT untouched and exits with status 1.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

#include "helpc.hpp"

int main(int argc, char** argv) {
    bool html = false;
    helpc::Charset charset = helpc::Charset::ascii;
    std::string lang = "en", title = "faultblock help pages";
    int i = 1;
    for (; i < argc - 2; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--html") html = true;
        else if (arg == "--latin9") charset = helpc::Charset::latin9;
        else if (arg == "--lang" && i + 1 < argc - 2) lang = argv[++i];
        else if (arg == "--title" && i + 1 < argc - 2) title = argv[++i];
        else break;
    }
    if (i != argc - 2) {
        std::cerr << "usage: helpc [--html] [--latin9] [--lang CODE] [--title TEXT] INPUT OUTPUT\n";
        return 2;
    }
    const std::string input = argv[argc - 2];
    const std::filesystem::path output = argv[argc - 1];

    std::ifstream in(input, std::ios::binary);
    if (!in) {
        std::cerr << input << ": error: cannot read the file\n";
        return 1;
    }
    const std::string source{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        std::cerr << input << ": error: read failed\n";
        return 1;
    }

    const helpc::Result result = helpc::Compile(source, charset);
    if (!result.ok) {
        std::cerr << helpc::Describe(result.error, input) << '\n';
        return 1;
    }

    // Write beside the target and rename, so a failed run never leaves a
    // half-written file that looks up to date.
    std::filesystem::path temporary = output;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (html) {
            out << helpc::PagesAsHtml(result.bytes, title, lang);
        } else {
            out.write(result.bytes.data(), static_cast<std::streamsize>(result.bytes.size()));
        }
        out.close();
        if (!out) {
            std::cerr << temporary.string() << ": error: cannot write the file\n";
            std::filesystem::remove(temporary);
            return 1;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, output, error);
    if (error) {
        std::cerr << output.string() << ": error: " << error.message() << '\n';
        std::filesystem::remove(temporary);
        return 1;
    }
    return 0;
}
