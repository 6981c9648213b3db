// What --version and the end of --help say about the program: its version,
// copyright and licence, and where reports go.
#include <string>

#include "base/metadata.hpp"
#include "shell/options.hpp"

namespace shell {

std::string ReportText() {
    std::string text = "Report bugs to: " + std::string(base::metadata::kContact) + "\n";
    if (!base::metadata::kHomepage.empty()) text += "faultblock home page: <" + std::string(base::metadata::kHomepage) + ">\n";
    return text;
}

std::string VersionText() {
    return "faultblock " + std::string(base::metadata::kVersion) + "\n" + std::string(base::metadata::kCopyright) +
           "\nLicense " + std::string(base::metadata::kLicense) + ": <https://spdx.org/licenses/" +
           std::string(base::metadata::kLicense) +
           ".html>.\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n\n" +
           ReportText();
}

std::string FullHelpText() { return std::string(HelpText()) + "\n" + ReportText(); }

}  // namespace shell
