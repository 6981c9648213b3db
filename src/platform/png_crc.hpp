// The checksums of PNG files, shared by the PNG writers that form their
// chunks themselves: the chunks' CRC-32 and the zlib data's Adler-32, each
// updated over the bytes as they come.
#pragma once

#include <array>
#include <cstddef>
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

// The running CRC (start 0xFFFFFFFF, the chunk's CRC is it XOR 0xFFFFFFFF)
// after n more bytes.
constexpr std::uint32_t Update(std::uint32_t crc, const std::uint8_t* bytes, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) crc = kTable[(crc ^ bytes[i]) & 0xFFu] ^ (crc >> 8);
    return crc;
}

// The two sums of Adler-32 (start 1 and 0; the checksum is b << 16 | a) after n more bytes.
constexpr void UpdateAdler(std::uint32_t& a, std::uint32_t& b, const std::uint8_t* bytes, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        a = (a + bytes[i]) % 65521u;
        b = (b + a) % 65521u;
    }
}

}  // namespace platform::png_crc
