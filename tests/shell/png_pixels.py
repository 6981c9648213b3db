"""The pixels of a PNG as the program writes them (8-bit RGB or a palette of
up to 8 bits, not interlaced), as rows of (r, g, b), without any library
beyond zlib."""

import struct
import zlib


def _unfilter(raw, width_bytes, height, bpp):
    rows, prev, at = [], bytearray(width_bytes), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + width_bytes])
        at += 1 + width_bytes
        for i in range(width_bytes):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return rows


def pixels(data):
    assert data[:8] == b'\x89PNG\r\n\x1a\n', 'not a PNG'
    at, idat, palette = 8, b'', None
    while at < len(data):
        length, kind = struct.unpack('>I4s', data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        assert zlib.crc32(data[at + 4:at + 8 + length]) == struct.unpack('>I', data[at + 8 + length:at + 12 + length])[0]
        if kind == b'IHDR':
            width, height, depth, colour, _, _, interlace = struct.unpack('>IIBBBBB', body)
            assert interlace == 0
        elif kind == b'PLTE':
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b'IDAT':
            idat += body
        at += 12 + length
    raw = zlib.decompress(idat)
    if colour == 2:
        assert depth == 8
        rows = _unfilter(raw, width * 3, height, 3)
        return [[tuple(r[3 * x:3 * x + 3]) for x in range(width)] for r in rows]
    assert colour == 3 and depth in (1, 2, 4, 8)
    rows = _unfilter(raw, (width * depth + 7) // 8, height, 1)
    per = 8 // depth
    out = []
    for r in rows:
        line = []
        for x in range(width):
            byte = r[x // per]
            index = (byte >> (8 - depth * (x % per + 1))) & ((1 << depth) - 1)
            line.append(palette[index])
        out.append(line)
    return out
