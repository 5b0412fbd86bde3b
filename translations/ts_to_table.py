#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the C++ table of the core's English texts from a Qt Linguist .ts file.

Usage: ts_to_table.py keld_en.ts OUTPUT.cpp

Only the context "keld" (the texts the toolkit-free core composes) goes into the table; texts
without a finished translation and translations the sources no longer use are left out, so the
core shows their Japanese source text, as Qt's translator does.
"""
import sys
import xml.etree.ElementTree as ElementTree


def literal(text):
    """A C++ string literal of text's UTF-8 bytes; octal escapes never run into the next one."""
    out = []
    for byte in text.encode("utf-8"):
        char = chr(byte)
        if char in '"\\':
            out.append("\\" + char)
        elif 32 <= byte < 127:
            out.append(char)
        else:
            out.append("\\%03o" % byte)
    return '"' + "".join(out) + '"'


def core_texts(path):
    pairs = {}
    for context in ElementTree.parse(path).getroot().iter("context"):
        if context.findtext("name") != "keld":
            continue
        for message in context.iter("message"):
            translation = message.find("translation")
            kind = translation.get("type") if translation is not None else "unfinished"
            if kind in ("unfinished", "obsolete", "vanished") or not (translation.text or ""):
                continue
            pairs[message.findtext("source")] = translation.text
    return sorted(pairs.items(), key=lambda pair: pair[0].encode("utf-8"))


def main():
    ts_file, output = sys.argv[1], sys.argv[2]
    pairs = core_texts(ts_file)
    lines = [
        "// Made from %s by translations/ts_to_table.py: do not edit." % ts_file.split("/")[-1],
        '#include "engine/Translation.h"',
        "",
        "namespace keld::detail {",
        "",
        "const TextPair EnglishTexts[] = {",
    ]
    lines += ["    {%s, %s}," % (literal(source), literal(english)) for source, english in pairs]
    if not pairs:
        lines.append("    {{}, {}},")
    lines += [
        "};",
        "const std::size_t EnglishTextCount = %d;" % len(pairs),
        "",
        "} // namespace keld::detail",
        "",
    ]
    with open(output, "w", encoding="utf-8") as file:
        file.write("\n".join(lines))


if __name__ == "__main__":
    main()
