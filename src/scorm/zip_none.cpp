// A build without a zip library (the WebAssembly one) makes no packages.
#include "scorm/package.hpp"

namespace scorm {

bool Zip(std::span<const Entry>, std::string&, std::string& error) {
    error = "this build of faultblock makes no packages: it has no zip library";
    return false;
}

}  // namespace scorm
