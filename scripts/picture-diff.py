#!/usr/bin/env python3
"""Two pictures of the same size side by side with their difference, for the docs.

    scripts/picture-diff.py BEFORE.png AFTER.png [OUT.png]

Prints one line: the pixels of AFTER that differ from BEFORE at all, by more than 8 of 255 in
some channel, and the largest difference. With OUT, writes BEFORE | AFTER | the difference
times 8, red where it passes 8. Reads 8-bit RGB and RGBA PNGs (what the game writes); exits
with status 1 and one line on anything else.
"""
import struct
import sys
import zlib

THRESHOLD = 8


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    at, idat, header = 8, [], None
    while at + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        at += 12 + length
    if not header:
        raise ValueError(f"{path}: no header")
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError(f"{path}: only 8-bit RGB or RGBA without interlacing is read")
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        unfilter(kind, row, previous, channels)
        rows.append(bytes(row[x * channels + c] for x in range(width) for c in range(3)))
        previous = row
    return width, height, rows


def unfilter(kind, row, previous, bpp):
    for i in range(len(row)):
        left = row[i - bpp] if i >= bpp else 0
        up = previous[i]
        corner = previous[i - bpp] if i >= bpp else 0
        if kind == 1:
            row[i] = (row[i] + left) & 255
        elif kind == 2:
            row[i] = (row[i] + up) & 255
        elif kind == 3:
            row[i] = (row[i] + (left + up) // 2) & 255
        elif kind == 4:
            p = left + up - corner
            pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
            pred = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
            row[i] = (row[i] + pred) & 255


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
    raw = b"".join(b"\x00" + row for row in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height,
                                                                 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main(argv):
    if len(argv) not in (3, 4):
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    try:
        w, h, before = read_png(argv[1])
        w2, h2, after = read_png(argv[2])
    except (OSError, ValueError, IndexError, struct.error, zlib.error) as e:
        print(f"picture-diff: {e}", file=sys.stderr)
        return 1
    if (w, h) != (w2, h2):
        print(f"picture-diff: {w}x{h} against {w2}x{h2}", file=sys.stderr)
        return 1
    changed = past = largest = 0
    diff_rows = []
    for a, b in zip(before, after):
        out = bytearray()
        for x in range(w):
            d = max(abs(a[3 * x + c] - b[3 * x + c]) for c in range(3))
            changed += d > 0
            past += d > THRESHOLD
            largest = max(largest, d)
            out += bytes((255, 0, 0)) if d > THRESHOLD else bytes((min(255, d * 8),) * 3)
        diff_rows.append(bytes(out))
    total = w * h
    print(f"{argv[2]}: {changed} of {total} pixels differ ({100 * changed / total:.2f} %), "
          f"{past} by more than {THRESHOLD} ({100 * past / total:.2f} %), largest {largest}")
    if len(argv) == 4:
        gap = bytes((255, 255, 255)) * 4
        rows = [a + gap + b + gap + d for a, b, d in zip(before, after, diff_rows)]
        write_png(argv[3], 3 * w + 8, h, rows)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
