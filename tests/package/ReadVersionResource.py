#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads a Windows program's resources back from the file, as Explorer's properties show them.

Usage: ReadVersionResource.py PROGRAM.exe

Prints one "key=value" line for each string of the version resource, "FixedFileVersion" and
"FixedProductVersion" from its binary part, and "IconSizes" (the sizes the icon group lists, in
pixels). Exits with status 1 when the file is no PE program or has no version resource.
"""
import struct
import sys

RT_GROUP_ICON = 14
RT_VERSION = 16


class PeFile:
    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ":
            raise ValueError("no MZ header")
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            raise ValueError("no PE signature")
        sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
        optional = pe + 24
        magic = struct.unpack_from("<H", data, optional)[0]
        directories = optional + (112 if magic == 0x20B else 96)  # PE32+ or PE32
        self.resource_rva = struct.unpack_from("<I", data, directories + 2 * 8)[0]
        self.sections = []
        table = optional + optional_size
        for i in range(sections):
            size, rva, raw_size, raw = struct.unpack_from("<IIII", data, table + 40 * i + 8)
            self.sections.append((rva, max(size, raw_size), raw))
        if not self.resource_rva:
            raise ValueError("no resources")

    def offset(self, rva):
        for start, size, raw in self.sections:
            if start <= rva < start + size:
                return raw + rva - start
        raise ValueError(f"address {rva:#x} is in no section")

    def resources(self, type_id):
        """The data of every resource of the type, over all names and languages."""
        base = self.offset(self.resource_rva)
        found = []

        def walk(directory, level):
            named, numbered = struct.unpack_from("<12xHH", self.data, base + directory)
            for i in range(named + numbered):
                ident, target = struct.unpack_from("<II", self.data, base + directory + 16 + 8 * i)
                if level == 0 and ident != type_id:
                    continue
                if target & 0x80000000:
                    walk(target & 0x7FFFFFFF, level + 1)
                else:
                    rva, size = struct.unpack_from("<II", self.data, base + target)
                    start = self.offset(rva)
                    found.append(self.data[start:start + size])

        walk(0, 0)
        return found


def version_nodes(block, start, end):
    """The nodes of a VS_VERSIONINFO tree: (key, value bytes, value type, children range)."""
    position = start
    while position + 6 <= end:
        length, value_length, value_type = struct.unpack_from("<HHH", block, position)
        if length == 0:
            break
        key_end = position + 6
        while block[key_end:key_end + 2] != b"\0\0":
            key_end += 2
        key = block[position + 6:key_end].decode("utf-16-le")
        value_start = (key_end + 2 + 3) & ~3
        if value_type == 1 and value_length:
            # Text to its terminating zero: compilers disagree on whether wValueLength counts
            # its characters or its bytes.
            text_end = value_start
            while text_end + 2 <= position + length and block[text_end:text_end + 2] != b"\0\0":
                text_end += 2
            value = block[value_start:text_end]
            value_bytes = text_end + 2 - value_start
        else:
            value_bytes = value_length
            value = block[value_start:value_start + value_bytes]
        children = ((value_start + value_bytes + 3) & ~3, position + length)
        yield key, value, value_type, children
        position = (position + length + 3) & ~3


def version_strings(block):
    fields = {}
    for key, value, _, (start, end) in version_nodes(block, 0, len(block)):
        if key != "VS_VERSION_INFO":
            continue
        if len(value) >= 52 and struct.unpack_from("<I", value)[0] == 0xFEEF04BD:
            file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<4I", value, 8)
            for name, ms, ls in (("FixedFileVersion", file_ms, file_ls),
                                 ("FixedProductVersion", product_ms, product_ls)):
                fields[name] = f"{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF}"
        for child, _, _, (table_start, table_end) in version_nodes(block, start, end):
            if child != "StringFileInfo":
                continue
            for _, _, _, (strings_start, strings_end) in version_nodes(block, table_start,
                                                                        table_end):
                for name, text, _, _ in version_nodes(block, strings_start, strings_end):
                    fields[name] = text.decode("utf-16-le")
    return fields


def icon_sizes(group):
    """The sizes a GRPICONDIR lists: its entries' widths, 0 standing for 256."""
    count = struct.unpack_from("<4xH", group)[0]
    return sorted(group[6 + 14 * i] or 256 for i in range(count))


def main(path):
    with open(path, "rb") as file:
        pe = PeFile(file.read())
    versions = pe.resources(RT_VERSION)
    if not versions:
        sys.exit(f"{path}: no version resource")
    fields = version_strings(versions[0])
    groups = pe.resources(RT_GROUP_ICON)
    fields["IconSizes"] = ",".join(str(s) for s in icon_sizes(groups[0])) if groups else ""
    for key in sorted(fields):
        print(f"{key}={fields[key]}")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__.split("\n\n")[1])
    try:
        main(sys.argv[1])
    except (ValueError, struct.error) as error:
        sys.exit(f"{sys.argv[1]}: {error}")
