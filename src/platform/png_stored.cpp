// The PNG writer of the WebAssembly builds, which have no zlib: the same
// pictures as png.cpp, with the image data in stored (uncompressed) deflate
// blocks. The file is written as it is formed, whole or not at all.
#include <array>
#include <cstdint>
#include <cstdio>

#include "platform/png.hpp"
#include "platform/png_crc.hpp"
#include "platform/whole_file.hpp"

namespace platform {

namespace {

constexpr std::size_t kRowBytes = 1 + 3 * base::kFrameWidth;  // filter type 0, then RGB
constexpr std::size_t kImageBytes = kRowBytes * base::kFrameHeight;
constexpr std::size_t kMaxStored = 65535;                     // the most one stored block holds
constexpr std::size_t kBlocks = (kImageBytes + kMaxStored - 1) / kMaxStored;
constexpr std::size_t kZlibBytes = 2 + kBlocks * 5 + kImageBytes + 4;

// Writes bytes to the file, keeping the running CRC of the chunk and the
// Adler-32 of the image data.
struct Sink {
    std::FILE* file;
    std::uint32_t crc = 0xFFFFFFFFu;
    std::uint32_t adlerA = 1, adlerB = 0;
    bool ok = true;

    void Put(const std::uint8_t* bytes, std::size_t n) {
        crc = png_crc::Update(crc, bytes, n);
        ok = ok && std::fwrite(bytes, 1, n, file) == n;
    }
    void PutImage(const std::uint8_t* bytes, std::size_t n) {
        png_crc::UpdateAdler(adlerA, adlerB, bytes, n);
        Put(bytes, n);
    }
    void Put32(std::uint32_t v) {
        const std::array<std::uint8_t, 4> b = {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                                               static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
        Put(b.data(), b.size());
    }
    void BeginChunk(std::uint32_t length, const char (&type)[5]) {
        Put32(length);
        crc = 0xFFFFFFFFu;
        Put(reinterpret_cast<const std::uint8_t*>(type), 4);
    }
    void EndChunk() { Put32(crc ^ 0xFFFFFFFFu); }
};

void FillRow(const base::Frame& frame, const base::Palette& palette, int y, std::array<std::uint8_t, kRowBytes>& row) {
    row[0] = 0;
    const std::uint8_t* indexes = frame.data() + static_cast<std::size_t>(y) * base::kFrameWidth;
    for (int x = 0; x < base::kFrameWidth; ++x) {
        const std::uint32_t rgb = palette[indexes[x] & 15u];
        row[1 + 3 * x] = static_cast<std::uint8_t>(rgb >> 16);
        row[2 + 3 * x] = static_cast<std::uint8_t>(rgb >> 8);
        row[3 + 3 * x] = static_cast<std::uint8_t>(rgb);
    }
}

// The image data: the rows, cut into stored blocks of at most kMaxStored bytes.
void PutImageData(Sink& sink, const base::Frame& frame, const base::Palette& palette) {
    std::array<std::uint8_t, kRowBytes> row{};
    std::size_t written = 0;
    std::size_t rowUsed = kRowBytes;  // bytes of the current row already written
    int y = -1;
    while (written < kImageBytes) {
        const std::size_t blockBytes = kImageBytes - written < kMaxStored ? kImageBytes - written : kMaxStored;
        const bool last = written + blockBytes == kImageBytes;
        const std::array<std::uint8_t, 5> header = {
            static_cast<std::uint8_t>(last ? 1 : 0), static_cast<std::uint8_t>(blockBytes),
            static_cast<std::uint8_t>(blockBytes >> 8), static_cast<std::uint8_t>(~blockBytes),
            static_cast<std::uint8_t>(~blockBytes >> 8)};
        sink.Put(header.data(), header.size());
        for (std::size_t left = blockBytes; left > 0;) {
            if (rowUsed == kRowBytes) {
                FillRow(frame, palette, ++y, row);
                rowUsed = 0;
            }
            const std::size_t n = left < kRowBytes - rowUsed ? left : kRowBytes - rowUsed;
            sink.PutImage(row.data() + rowUsed, n);
            rowUsed += n;
            left -= n;
        }
        written += blockBytes;
    }
}

bool Encode(std::FILE* file, const base::Frame& frame, const base::Palette& palette) {
    Sink sink{file};
    static constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    sink.Put(kSignature.data(), kSignature.size());

    sink.BeginChunk(13, "IHDR");
    sink.Put32(base::kFrameWidth);
    sink.Put32(base::kFrameHeight);
    static constexpr std::array<std::uint8_t, 5> kFormat = {8, 2, 0, 0, 0};  // 8 bits, RGB, deflate, no filter, no interlace
    sink.Put(kFormat.data(), kFormat.size());
    sink.EndChunk();

    sink.BeginChunk(static_cast<std::uint32_t>(kZlibBytes), "IDAT");
    static constexpr std::array<std::uint8_t, 2> kZlibHeader = {0x78, 0x01};
    sink.Put(kZlibHeader.data(), kZlibHeader.size());
    PutImageData(sink, frame, palette);
    sink.Put32(sink.adlerB << 16 | sink.adlerA);
    sink.EndChunk();

    sink.BeginChunk(0, "IEND");
    sink.EndChunk();
    return sink.ok;
}

}  // namespace

bool WritePng(const std::string& path, const base::Frame& frame, const base::Palette& palette, std::string& error) {
    return WriteWhole(path, error, [&](std::FILE* stream, std::string&) { return Encode(stream, frame, palette); });
}

}  // namespace platform
