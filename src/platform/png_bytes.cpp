// PNG bytes of a frame in memory: a 16-colour palette, deflate with fixed codes and runs.
#include "platform/png_bytes.hpp"
#include "platform/png_crc.hpp"

#include <array>
#include <cstddef>

namespace platform {

namespace {

std::uint32_t Crc(const std::uint8_t* bytes, std::size_t n) { return png_crc::Update(0xFFFFFFFFu, bytes, n) ^ 0xFFFFFFFFu; }

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (const int shift : {24, 16, 8, 0}) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void Chunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::vector<std::uint8_t>& data) {
    Put32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    Put32(out, Crc(out.data() + start, out.size() - start));
}

// A deflate stream of one block with the fixed codes, bits packed from the least significant.
class BitWriter {
public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    void Bits(std::uint32_t value, int count) {  // the value's low bits, least significant first
        for (int i = 0; i < count; ++i) Bit((value >> i) & 1u);
    }
    void Code(std::uint32_t code, int length) {  // a Huffman code, most significant bit first
        for (int i = length - 1; i >= 0; --i) Bit((code >> i) & 1u);
    }
    void Flush() {
        if (used_ > 0) out_.push_back(current_);
        current_ = 0;
        used_ = 0;
    }

private:
    void Bit(std::uint32_t b) {
        current_ = static_cast<std::uint8_t>(current_ | (b << used_));
        if (++used_ == 8) Flush();
    }
    std::vector<std::uint8_t>& out_;
    std::uint8_t current_ = 0;
    int used_ = 0;
};

void Literal(BitWriter& w, int symbol) {
    if (symbol <= 143) w.Code(static_cast<std::uint32_t>(0x30 + symbol), 8);
    else if (symbol <= 255) w.Code(static_cast<std::uint32_t>(0x190 + symbol - 144), 9);
    else if (symbol <= 279) w.Code(static_cast<std::uint32_t>(symbol - 256), 7);
    else w.Code(static_cast<std::uint32_t>(0xC0 + symbol - 280), 8);
}

constexpr std::array<int, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                             31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};

// A copy of `length` (3..258) bytes from distance 1 (distance code 0, no extra bits).
void Match(BitWriter& w, int length) {
    int i = 28;
    while (kLengthBase[static_cast<std::size_t>(i)] > length) --i;
    Literal(w, 257 + i);
    w.Bits(static_cast<std::uint32_t>(length - kLengthBase[static_cast<std::size_t>(i)]),
           kLengthExtra[static_cast<std::size_t>(i)]);
    w.Code(0, 5);
}

std::uint32_t Adler32(const std::vector<std::uint8_t>& data) {
    std::uint32_t a = 1, b = 0;
    png_crc::UpdateAdler(a, b, data.data(), data.size());
    return (b << 16) | a;
}

// zlib data of the image rows: runs of one byte as copies at distance 1, the
// rest as literals; matches of the row above are not looked for.
std::vector<std::uint8_t> Deflate(const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> out = {0x78, 0x01};
    BitWriter w(out);
    w.Bits(1, 1);  // the last block
    w.Bits(1, 2);  // fixed codes
    std::size_t i = 0;
    while (i < data.size()) {
        Literal(w, data[i]);
        std::size_t run = 0;
        while (i + 1 + run < data.size() && data[i + 1 + run] == data[i] && run < 258) ++run;
        if (run >= 3) {
            Match(w, static_cast<int>(run));
            i += 1 + run;
        } else {
            ++i;
        }
    }
    Literal(w, 256);
    w.Flush();
    Put32(out, Adler32(data));
    return out;
}

}  // namespace

std::vector<std::uint8_t> EncodePngBytes(const base::Frame& frame, const base::Palette& palette) {
    constexpr int w = base::kFrameWidth, h = base::kFrameHeight;
    std::vector<std::uint8_t> rows;
    rows.reserve(static_cast<std::size_t>(h) * (1 + w / 2));
    for (int y = 0; y < h; ++y) {
        rows.push_back(0);  // no filter
        const std::uint8_t* p = frame.data() + static_cast<std::size_t>(y) * w;
        for (int x = 0; x < w; x += 2) rows.push_back(static_cast<std::uint8_t>(((p[x] & 15u) << 4) | (p[x + 1] & 15u)));
    }

    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    Put32(header, w);
    Put32(header, h);
    header.insert(header.end(), {4, 3, 0, 0, 0});  // 4 bits, palette, deflate, no filter, no interlace
    Chunk(png, "IHDR", header);
    std::vector<std::uint8_t> colours;
    for (const std::uint32_t rgb : palette) {
        colours.insert(colours.end(), {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                                       static_cast<std::uint8_t>(rgb)});
    }
    Chunk(png, "PLTE", colours);
    Chunk(png, "IDAT", Deflate(rows));
    Chunk(png, "IEND", {});
    return png;
}

}  // namespace platform
