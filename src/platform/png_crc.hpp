// The CRC-32 table of PNG chunks, shared by the PNG writers that form their
// chunks themselves.
#pragma once

#include <array>
#include <cstdint>

namespace platform::png_crc {

constexpr std::array<std::uint32_t, 256> MakeTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}
inline constexpr std::array<std::uint32_t, 256> kTable = MakeTable();

}  // namespace platform::png_crc
