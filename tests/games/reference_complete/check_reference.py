#!/usr/bin/env python3
"""Compares the names the reference documents with the names the engine has.

    check_reference.py <reference.md> <names file>

The names file holds one name a line (kivo.graphics.draw, Image:getWidth,
kivo.load, t.screen.width). The reference documents a name with a heading
"### <name>" or "### <name>(<arguments>)". A type's section ("## <Type>")
may name its supertypes in a line "Supertypes: A, B"; it then also has
every method documented for A and B (and for their supertypes). A section
that is only a supertype and no engine type of its own (Object, Data)
documents its methods for the types that name it.

Prints every name missing from the reference, every documented name the
engine does not have, and every name documented twice; exits with status 1
if there is any.
"""
import re
import sys

SECTION = re.compile(r"^## (\S+)\s*$")
ENTRY = re.compile(r"^### ([A-Za-z_][\w.:]*)")
SUPERTYPES = re.compile(r"^Supertypes: (.+)$")


def read_reference(path):
    """The documented names in order, and each section's supertypes."""
    entries = []
    supertypes = {}
    section = None
    with open(path, encoding="utf-8") as f:
        for line in f:
            m = SECTION.match(line)
            if m:
                section = m.group(1)
                continue
            m = SUPERTYPES.match(line)
            if m and section:
                supertypes[section] = [s.strip() for s in m.group(1).split(",")]
                continue
            m = ENTRY.match(line)
            if m:
                entries.append(m.group(1))
    return entries, supertypes


def ancestors(typename, supertypes):
    """Every supertype of a type, however far up."""
    found = []
    pending = list(supertypes.get(typename, []))
    while pending:
        parent = pending.pop()
        if parent not in found and parent != typename:
            found.append(parent)
            pending.extend(supertypes.get(parent, []))
    return found


def claimed_names(entries, supertypes, engine_types):
    """The names the reference says the engine has."""
    methods = {}
    for name in entries:
        if ":" in name:
            typename, method = name.split(":", 1)
            methods.setdefault(typename, set()).add(method)

    named_as_supertype = {p for parents in supertypes.values() for p in parents}

    def only_supertype(typename):
        return typename in named_as_supertype and typename not in engine_types

    claimed = set()
    for name in entries:
        if ":" not in name or not only_supertype(name.split(":", 1)[0]):
            claimed.add(name)
    for typename in supertypes:
        if only_supertype(typename):
            continue
        for parent in ancestors(typename, supertypes):
            claimed |= {typename + ":" + m for m in methods.get(parent, set())}
    return claimed


def main():
    entries, supertypes = read_reference(sys.argv[1])
    with open(sys.argv[2], encoding="utf-8") as f:
        actual = {line.strip() for line in f if line.strip()}
    engine_types = {name.split(":", 1)[0] for name in actual if ":" in name}

    claimed = claimed_names(entries, supertypes, engine_types)
    seen = set()
    repeated = sorted({e for e in entries if e in seen or seen.add(e)})

    problems = ["missing from the reference: " + n for n in sorted(actual - claimed)]
    problems += ["documented but not in the engine: " + n for n in sorted(claimed - actual)]
    problems += ["documented more than once: " + n for n in repeated]
    for line in problems:
        print(line)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
