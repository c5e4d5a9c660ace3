#!/usr/bin/env python3
"""Writes a TrueType font without what the browser build's text drawing never reads, to keep its
download small: SDL_ttf draws glyph outlines with their hints and the 'kern' table's kerning, and
never shapes text (no GSUB, GPOS, GDEF or MATH) nor asks for glyph names (the 'post' table keeps
its header, as version 3). Glyphs, metrics and hints stay byte for byte as they were.

    slim_font.py IN.ttf OUT.ttf
"""
import struct
import sys

DROPPED = {b"GSUB", b"GPOS", b"GDEF", b"MATH"}


def checksum(data: bytes) -> int:
    data += b"\0" * (-len(data) % 4)
    return sum(struct.unpack(f">{len(data) // 4}I", data)) & 0xFFFFFFFF


def slim(src: bytes) -> bytes:
    version, count = struct.unpack(">IH", src[:6])
    tables = {}
    for i in range(count):
        tag, _, offset, length = struct.unpack(">4sIII", src[12 + 16 * i:28 + 16 * i])
        tables[tag] = src[offset:offset + length]
    for tag in DROPPED:
        tables.pop(tag, None)
    if b"post" in tables:
        tables[b"post"] = struct.pack(">I", 0x00030000) + tables[b"post"][4:32]
    if b"head" in tables:
        head = bytearray(tables[b"head"])
        head[8:12] = b"\0\0\0\0"  # checkSumAdjustment, set again below
        tables[b"head"] = bytes(head)
    tags = sorted(tables)
    n = len(tags)
    entry = 1 << (n.bit_length() - 1)
    header = struct.pack(">IHHHH", version, n, entry * 16, entry.bit_length() - 1, n * 16 - entry * 16)
    offset = 12 + 16 * n
    directory, body = b"", b""
    for tag in tags:
        data = tables[tag]
        directory += struct.pack(">4sIII", tag, checksum(data), offset + len(body), len(data))
        body += data + b"\0" * (-len(data) % 4)
    out = bytearray(header + directory + body)
    if b"head" in tables:
        at = out.find(tables[b"head"], 12 + 16 * n)
        struct.pack_into(">I", out, at + 8, (0xB1B0AFBA - checksum(bytes(out))) & 0xFFFFFFFF)
    return bytes(out)


if __name__ == "__main__":
    with open(sys.argv[1], "rb") as f:
        data = slim(f.read())
    with open(sys.argv[2], "wb") as f:
        f.write(data)
