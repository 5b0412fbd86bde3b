#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The SUBCOMMANDS section of keld-calc's manual page, for help2man's --include: each subcommand
that `keld-calc --help` lists, with what `keld-calc SUBCOMMAND --help` says, turned into roff.

Usage: subcommand-pages.py KELD_CALC OUTPUT.h2m

The help texts are read from the program itself, so that the page says what the program says.
A help text is blocks parted by blank lines: the usage lines ("Usage: ..."), paragraphs, and
lists of options, each "  --option ARG   text" with its text going on in deeper-indented lines.
"""
import re
import subprocess
import sys

OPTION = re.compile(r"^ {1,6}(-[\w-]+)((?: [^\s]+)?)(?:\s{2,}(.*))?$")
CONTINUED = re.compile(r"^\s{3,}\S")
# An option named in running text: --name, not "-" alone or a negative number.
NAMED_OPTION = re.compile(r"(?<![\w-])(--?[a-z][\w-]*)")


def run_help(program, *arguments):
    result = subprocess.run([program, *arguments, "--help"], capture_output=True, text=True,
                            check=True)
    return result.stdout


def subcommands(main_help):
    """(name, summary) of each subcommand in the list that follows the "Subcommands" heading."""
    found = []
    lines = main_help.splitlines()
    start = next((i for i, line in enumerate(lines) if line.lower().startswith("subcommands")),
                 None)
    if start is None:
        return found
    for line in lines[start + 1:]:
        if not line.strip():
            break
        entry = re.match(r"^ {1,4}([a-z][\w-]*)\s{2,}(.*)$", line)
        if entry:
            found.append([entry.group(1), entry.group(2).strip()])
        elif found and CONTINUED.match(line):
            found[-1][1] += " " + line.strip()
    return [tuple(entry) for entry in found]


def escape(text):
    """Text for a roff line: backslashes and hyphens escaped, no control character first."""
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return "\\&" + text if text.startswith((".", "'")) else text


def running_text(text):
    """Escaped text with the options it names in bold."""
    parts = NAMED_OPTION.split(text)
    return "".join(f"\\fB{escape(p)}\\fR" if i % 2 else escape(p) for i, p in enumerate(parts))


def blocks(text):
    block = []
    for line in text.splitlines():
        if line.strip():
            block.append(line.rstrip())
        elif block:
            yield block
            block = []
    if block:
        yield block


def section(name, summary, help_text):
    out = [f'.SS "keld\\-calc {escape(name)}"', running_text(summary[:1].upper() + summary[1:])
           + ("" if summary.endswith(".") else ".")]
    for block in blocks(help_text):
        if block[0].startswith("Usage:"):
            usage = " ".join(line.strip() for line in block)[len("Usage:"):].strip()
            command = f"keld-calc {name}"
            if usage.startswith(command):
                usage = usage[len(command):].strip()
            out += [".PP", f"\\fBkeld\\-calc {escape(name)}\\fR {running_text(usage)}"]
        elif OPTION.match(block[0]):
            for line in block:
                option = OPTION.match(line)
                if option:
                    flag, argument, text = option.group(1), option.group(2).strip(), option.group(3)
                    head = f"\\fB{escape(flag)}\\fR"
                    if argument:
                        head += f" \\fI{escape(argument)}\\fR"
                    out += [".TP", head]
                    if text:
                        out.append(running_text(text))
                else:
                    out.append(running_text(line.strip()))
        else:
            out += [".PP"] + [running_text(line.strip()) for line in block]
    return out


def main(program, output):
    names = subcommands(run_help(program))
    if not names:
        sys.exit(f"{sys.argv[0]}: {program} --help lists no subcommands")
    lines = ["[SUBCOMMANDS]",
             "The tool windows of KELD\\-2 are subcommands, named before the other options."]
    for name, summary in names:
        lines += section(name, summary, run_help(program, name))
    with open(output, "w", encoding="utf-8") as file:
        file.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__.split("\n\n")[1])
    main(sys.argv[1], sys.argv[2])
