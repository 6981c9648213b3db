// Code page 437 from Unicode: a search of the table's upper half.
#include "base/cp437.hpp"

namespace base::cp437 {

int FromUnicode(char32_t codePoint) {
    if (codePoint >= 0x20 && codePoint < 0x7F) return static_cast<int>(codePoint);
    if (codePoint < 0xA0) return -1;  // control characters
    for (std::size_t i = 128; i < kToUnicode.size(); ++i) {
        if (kToUnicode[i] == codePoint) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace base::cp437
