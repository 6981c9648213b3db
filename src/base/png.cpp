// PNG bytes of a frame: a 16-colour palette, deflate with fixed codes and runs.
#include "base/png.hpp"

namespace base::png {

namespace {

constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}
constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

// The bytes as they are written, with what a chunk's CRC needs.
class Out {
public:
    explicit Out(Picture& picture) : p_(picture) { p_.size = 0; }
    void Byte(std::uint8_t b) { p_.bytes[p_.size++] = b; }
    void Put32(std::uint32_t v) {
        for (const int shift : {24, 16, 8, 0}) Byte(static_cast<std::uint8_t>(v >> shift));
    }
    // A chunk's length and type; its data follows, then EndChunk.
    void BeginChunk(std::uint32_t length, const char (&type)[5]) {
        Put32(length);
        chunkStart_ = p_.size;
        for (int i = 0; i < 4; ++i) Byte(static_cast<std::uint8_t>(type[i]));
    }
    void EndChunk() {
        std::uint32_t crc = 0xFFFFFFFFu;
        for (std::size_t i = chunkStart_; i < p_.size; ++i) crc = kCrcTable[(crc ^ p_.bytes[i]) & 0xFFu] ^ (crc >> 8);
        Put32(crc ^ 0xFFFFFFFFu);
    }
    std::size_t Size() const { return p_.size; }
    // The chunk's length, once its data is known.
    void PatchLength(std::size_t at, std::uint32_t length) {
        for (const int shift : {24, 16, 8, 0}) p_.bytes[at++] = static_cast<std::uint8_t>(length >> shift);
    }

private:
    Picture& p_;
    std::size_t chunkStart_ = 0;
};

// Deflate's bits, packed from the least significant.
class BitWriter {
public:
    explicit BitWriter(Out& out) : out_(out) {}
    void Bits(std::uint32_t value, int count) {  // the value's low bits, least significant first
        for (int i = 0; i < count; ++i) Bit((value >> i) & 1u);
    }
    void Code(std::uint32_t code, int length) {  // a Huffman code, most significant bit first
        for (int i = length - 1; i >= 0; --i) Bit((code >> i) & 1u);
    }
    void Flush() {
        if (used_ > 0) out_.Byte(current_);
        current_ = 0;
        used_ = 0;
    }

private:
    void Bit(std::uint32_t b) {
        current_ = static_cast<std::uint8_t>(current_ | (b << used_));
        if (++used_ == 8) Flush();
    }
    Out& out_;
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

// The image data, byte i of kImageBytes: each row its filter byte 0, then
// two pixels a byte, the left one in the high half.
struct Image {
    const Frame& frame;
    std::uint8_t operator[](std::size_t i) const {
        const std::size_t row = i / kRowBytes, column = i % kRowBytes;
        if (column == 0) return 0;
        const std::uint8_t* p = frame.data() + row * kFrameWidth + 2 * (column - 1);
        return static_cast<std::uint8_t>(((p[0] & 15u) << 4) | (p[1] & 15u));
    }
};

// zlib data of the image: runs of one byte as copies at distance 1, the rest
// as literals; matches of the row above are not looked for.
void Deflate(const Image& image, Out& out) {
    out.Byte(0x78);
    out.Byte(0x01);
    BitWriter w(out);
    w.Bits(1, 1);  // the last block
    w.Bits(1, 2);  // fixed codes
    std::uint32_t a = 1, b = 0;  // Adler-32
    const auto sum = [&](std::uint8_t byte) {
        a = (a + byte) % 65521u;
        b = (b + a) % 65521u;
    };
    std::size_t i = 0;
    while (i < kImageBytes) {
        const std::uint8_t byte = image[i];
        Literal(w, byte);
        sum(byte);
        std::size_t run = 0;
        while (i + 1 + run < kImageBytes && image[i + 1 + run] == byte && run < 258) ++run;
        if (run >= 3) {
            Match(w, static_cast<int>(run));
            for (std::size_t k = 0; k < run; ++k) sum(byte);
            i += 1 + run;
        } else {
            ++i;
        }
    }
    Literal(w, 256);
    w.Flush();
    out.Put32((b << 16) | a);
}

}  // namespace

void Encode(const Frame& frame, const Palette& palette, Picture& picture) {
    Out out(picture);
    constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (const std::uint8_t b : kSignature) out.Byte(b);

    out.BeginChunk(13, "IHDR");
    out.Put32(kFrameWidth);
    out.Put32(kFrameHeight);
    constexpr std::array<std::uint8_t, 5> kHeader = {4, 3, 0, 0, 0};  // 4 bits, palette, deflate, no filter, no interlace
    for (const std::uint8_t b : kHeader) out.Byte(b);
    out.EndChunk();

    out.BeginChunk(3 * palette.size(), "PLTE");
    for (const std::uint32_t rgb : palette) {
        for (const int shift : {16, 8, 0}) out.Byte(static_cast<std::uint8_t>(rgb >> shift));
    }
    out.EndChunk();

    const std::size_t lengthAt = out.Size();
    out.BeginChunk(0, "IDAT");
    const std::size_t dataStart = out.Size();
    Deflate(Image{frame}, out);
    out.PatchLength(lengthAt, static_cast<std::uint32_t>(out.Size() - dataStart));
    out.EndChunk();

    out.BeginChunk(0, "IEND");
    out.EndChunk();
}

}  // namespace base::png
