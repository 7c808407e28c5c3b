#!/usr/bin/env python3
"""Writes a Windows icon file holding one PNG picture as it is, which every
Windows since Vista reads: the game's icon, for the program's resources.

  icon_from_png.py PNG ICO
"""

import struct
import sys


def png_size(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        sys.exit("icon_from_png.py: not a PNG picture")
    return struct.unpack(">II", data[16:24])


def icon(data):
    width, height = png_size(data)
    if width > 256 or height > 256:
        sys.exit("icon_from_png.py: an icon is at most 256 x 256")
    header = struct.pack("<HHH", 0, 1, 1)
    # A size of 256 is written as 0; 32 bits a pixel; the picture follows.
    entry = struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(data),
                        len(header) + 16)
    return header + entry + data


def main(argv):
    if len(argv) != 2:
        sys.exit(__doc__)
    with open(argv[0], "rb") as f:
        data = f.read()
    with open(argv[1], "wb") as f:
        f.write(icon(data))


if __name__ == "__main__":
    main(sys.argv[1:])
