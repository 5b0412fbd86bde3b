#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that every text of the sources has its English translation.

Usage: lupdate_check.py --lupdate PATH --ts keld_en.ts -- LUPDATE-OPTIONS-AND-SOURCES...

lupdate, given the options and source files that the build's update_translations target uses,
writes into a temporary copy of the .ts file. The check fails when a source text has no finished
English translation, when a translation is no longer used by the sources, or when a
translation's printf conversions (%.4g ...) differ from its source text's. To fix it, build the
target update_translations and fill in the new texts in the .ts file (Qt Linguist or an editor).
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

CONVERSION = re.compile(r"%[-+ #0]*\d*(?:\.\d+)?[a-zA-Z%]")


def problems(ts_file):
    found = []
    for context in ElementTree.parse(ts_file).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source") or ""
            translation = message.find("translation")
            kind = translation.get("type") if translation is not None else "unfinished"
            text = (translation.text or "") if translation is not None else ""
            where = "%s: %r" % (name, source)
            if kind in ("obsolete", "vanished"):
                found.append("no longer in the sources: " + where)
            elif kind == "unfinished" or not text:
                found.append("no English translation: " + where)
            elif CONVERSION.findall(source) != CONVERSION.findall(text):
                found.append("conversions differ from the source text: %s -> %r" % (where, text))
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--lupdate", required=True)
    parser.add_argument("--ts", required=True)
    parser.add_argument("arguments", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    lupdate_arguments = [a for a in args.arguments if a != "--"]

    with tempfile.TemporaryDirectory() as folder:
        copy = os.path.join(folder, os.path.basename(args.ts))
        shutil.copyfile(args.ts, copy)
        subprocess.run([args.lupdate, "-silent"] + lupdate_arguments + ["-ts", copy], check=True)
        found = problems(copy)
    for line in found:
        print(line)
    if found:
        print("%d problem(s): build the target update_translations, then translate the new texts "
              "in %s" % (len(found), args.ts))
        return 1
    print("every text has its English translation")
    return 0


if __name__ == "__main__":
    sys.exit(main())
