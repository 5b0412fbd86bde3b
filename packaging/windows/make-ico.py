#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the program's picture into a Windows icon without Qt: rsvg-convert renders each size
as a PNG, and the icon file holds those PNGs (an icon format every Windows since Vista reads).

make-ico.py --rsvg-convert PROGRAM --sizes 16,24,32,48,64,256 PICTURE.svg OUT.ico
"""
import argparse
import struct
import subprocess
import sys


def png_size(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        raise ValueError("not a PNG")
    return struct.unpack(">II", data[16:24])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rsvg-convert", default="rsvg-convert")
    parser.add_argument("--sizes", default="16,24,32,48,64,256")
    parser.add_argument("picture")
    parser.add_argument("out")
    args = parser.parse_args()
    sizes = [int(s) for s in args.sizes.split(",")]
    if not sizes or any(s < 1 or s > 256 for s in sizes):
        sys.exit("make-ico.py: sizes are 1 to 256 pixels")
    images = []
    for size in sizes:
        png = subprocess.run(
            [args.rsvg_convert, "--width", str(size), "--height", str(size), "--format", "png",
             args.picture],
            check=True, stdout=subprocess.PIPE).stdout
        if png_size(png) != (size, size):
            sys.exit(f"make-ico.py: rsvg-convert drew {png_size(png)}, not {size} x {size}")
        images.append((size, png))
    # ICONDIR, one ICONDIRENTRY per image (a width or height of 256 is written as 0), the PNGs.
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries = b""
    for size, png in images:
        side = 0 if size == 256 else size
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(png), offset)
        offset += len(png)
    with open(args.out, "wb") as out:
        out.write(header + entries + b"".join(png for _, png in images))


if __name__ == "__main__":
    main()
