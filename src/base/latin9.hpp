// ISO 8859-15, the character set of the translated help pages: the eight
// characters where it differs from ISO 8859-1, whose codes are the Unicode
// code points of the rest.
#pragma once

namespace base::latin9 {

constexpr char32_t ToUnicode(unsigned char c) {
    switch (c) {
        case 0xA4: return 0x20AC;
        case 0xA6: return 0x0160;
        case 0xA8: return 0x0161;
        case 0xB4: return 0x017D;
        case 0xB8: return 0x017E;
        case 0xBC: return 0x0152;
        case 0xBD: return 0x0153;
        case 0xBE: return 0x0178;
        default: return c;
    }
}

}  // namespace base::latin9
