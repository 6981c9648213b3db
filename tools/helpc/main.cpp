// helpc INPUT OUTPUT: compiles the help page source INPUT into the record
// file OUTPUT. On any error it prints "INPUT:line[:column]: error: ..." on
// standard error, leaves OUTPUT untouched and exits with status 1.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <system_error>

#include "helpc.hpp"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: helpc INPUT OUTPUT\n";
        return 2;
    }
    const std::string input = argv[1];
    const std::filesystem::path output = argv[2];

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

    const helpc::Result result = helpc::Compile(source);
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
        out.write(result.bytes.data(), static_cast<std::streamsize>(result.bytes.size()));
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
