#!/usr/bin/env python3
"""Checks, or brings, every name of the tree to the project's naming convention.

  scripts/naming.py --check [BUILD]   clang-tidy over every translation unit;
                                      prints what fails, exits 1 if any does.
  scripts/naming.py --fix [BUILD]     renames to the convention across the tree.

BUILD is a configured build folder (default build/) whose
compile_commands.json lists the translation units of src/, tests/ and bench/;
the fuzzers, built only with clang, are added with the flags of a test.

The fix runs clang-tidy with --export-fixes on each unit, maps the paths of the
headers seen through build/src/layers/<folder>/<folder>/ back to src/<folder>/,
drops the duplicates that every unit including a header brings, and applies
them with clang-apply-replacements. What clang-tidy does not rename (members
reached through a template parameter, names spelled in strings, uses it cannot
see from any unit) is renamed after, with the table of every old name and its
new one, but only where the old name is reached as a member (`.name`,
`->name`, `::name` outside std::) and is no member of the standard library's
types. Then clang-format lays out every changed file.
"""

import argparse
import concurrent.futures
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path


ROOT = Path(__file__).resolve().parent.parent
FOLDERS = ("src", "tests", "bench", "fuzz")
JOBS = 2
CHECK = "readability-identifier-naming"

# Members of the standard library's types: a use `.name` may be one of theirs,
# so the table pass leaves these to clang-tidy, which tells them apart.
STANDARD_MEMBERS = {
    "append", "at", "back", "begin", "c_str", "clear", "close", "count", "data", "empty", "end", "erase",
    "error", "find", "first", "front", "get", "index", "insert", "load", "message", "open", "read", "reset",
    "second", "size", "store", "str", "string", "swap", "type", "value", "wait", "what", "write",
    "resize", "now", "milliseconds", "seconds", "reserve", "push_back", "emplace_back",
}

# Where the case change alone would read badly or clash with another name: a
# member named as its type (GCC refuses `Timer Timer;` in a class that names
# the type before), a getter named as what it returns, a macro. Old name ->
# new name; the table pass uses these too.
CHOSEN = {
    "bars_": "StatusBars",
    "cell": "CellAt",
    "codePage": "CurrentCodePage",
    "command": "Action",
    "egaInformation": "QueryEgaInformation",
    "in": "ReadPort",
    "input_": "InputKeys",
    "layout": "ScreenLayout",
    "line": "TextLine",
    "lineEnds": "LineEndings",
    "lineNumber": "NumberOfLine",
    "modifiers": "ModifierKeys",
    "navigation": "Navigator",
    "navigation_": "Navigator",
    "out": "WritePort",
    "outWord": "WritePortWord",
    "outsideCharacter": "OutsideCharacterAt",
    "palette": "ChosenPalette",
    "printing_": "Printout",
    "real": "RealDos",
    "screen": "TextScreen",
    "screen_": "TextScreen",
    "settings": "ActiveSettings",
    "shape": "CursorShape",
    "timer": "SystemTimer",
    "words": "Words",
}

# clang-tidy takes the k of a constant named `keys` for the prefix.
MISTAKEN = {"kEys": "kKeys"}

IDENTIFIER = re.compile(r"[A-Za-z_]\w*")
DIAGNOSTIC = re.compile(r"^(/[^:]+):(\d+):(\d+): (error|warning): (.*) \[([^\]]*)\]$")
INVALID = re.compile(r"invalid case style for ([\w ]+) '(\w+)'")


def real(path):
    """The file under the tree that `path`, maybe seen through a layer's link, is."""
    return os.path.realpath(path)


def in_tree(path):
    path = Path(real(path))
    return any(path.is_relative_to(ROOT / folder) for folder in FOLDERS)


def units(build, workdir):
    """Writes the compile database of every unit to check into `workdir`."""
    entries = json.loads((Path(build) / "compile_commands.json").read_text())
    # The layer tests' sources that must not compile are no units of the tree.
    entries = [e for e in entries if in_tree(e["file"]) and "/tests/layers/compile/" not in e["file"]]
    known = {real(e["file"]) for e in entries}
    template = next((e for e in entries if "/tests/" in e["file"]), None)
    for source in sorted((ROOT / "fuzz").glob("*.cpp")):
        if str(source) in known or template is None:
            continue
        command = template["command"].rsplit(" -o ", 1)[0]
        entries.append({
            "directory": template["directory"],
            "command": f"{command} -c {source}",
            "file": str(source),
        })
    (Path(workdir) / "compile_commands.json").write_text(json.dumps(entries, indent=1))
    return sorted({e["file"] for e in entries})


def tidy(database, files, export=None):
    """Runs clang-tidy on each file, JOBS at once; returns the outputs in order."""

    def one(index, source):
        command = ["clang-tidy", "-p", database, "--quiet", source]
        if export:
            command.insert(1, f"--export-fixes={export}/{index}.yaml")
        done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        return done.stdout

    with concurrent.futures.ThreadPoolExecutor(JOBS) as pool:
        return list(pool.map(one, range(len(files)), files))


def failures(outputs):
    """Each failing place once, with the file's own path."""
    found = {}
    for output in outputs:
        lines = output.splitlines()
        for i, line in enumerate(lines):
            match = DIAGNOSTIC.match(line)
            if not match or match.group(4) != "error":
                continue
            path = os.path.relpath(real(match.group(1)), ROOT)
            key = (path, int(match.group(2)), int(match.group(3)))
            context = "\n".join(lines[i + 1:i + 4])
            found[key] = f"{path}:{key[1]}:{key[2]}: {match.group(5)} [{match.group(6)}]\n{context}"
    return [found[key] for key in sorted(found)]


def check(build):
    with tempfile.TemporaryDirectory() as workdir:
        files = units(build, workdir)
        found = failures(tidy(workdir, files))
    for failure in found:
        print(failure)
    print(f"naming: {len(found)} names off the convention in {len(files)} units", file=sys.stderr)
    return 1 if found else 0


def skeleton(name):
    return name.lower().replace("_", "")


def collect(export):
    """Every renaming replacement once, by real path; and the table old -> new."""
    import yaml  # only renaming reads clang-tidy's fixes: the check runs on the standard library alone
    replacements = {}
    table = {}
    for exported in Path(export).glob("*.yaml"):
        # Every scalar a string: YAML 1.1 would read a name like On or No as a boolean.
        document = yaml.load(exported.read_text(), Loader=yaml.BaseLoader) or {}
        for diagnostic in document.get("Diagnostics") or []:
            if diagnostic.get("DiagnosticName") != CHECK:
                continue
            message = diagnostic.get("DiagnosticMessage", {})
            for replacement in message.get("Replacements") or []:
                path = real(replacement["FilePath"])
                if not in_tree(path):
                    continue
                key = (path, int(replacement["Offset"]), int(replacement["Length"]))
                replacements.setdefault(key, set()).add(replacement["ReplacementText"])
    texts = {}
    for (path, offset, length), news in list(replacements.items()):
        if path not in texts:
            texts[path] = Path(path).read_bytes()
        old = texts[path][offset:offset + length].decode()
        # A template's argument may lend its name to the parameter's uses:
        # the one that only changes the case of the name spelled there wins.
        new = min(news, key=lambda n: (skeleton(n) != skeleton(old), n))
        if not IDENTIFIER.fullmatch(old):
            # A place inside a macro's expansion, not a name spelled in the file.
            del replacements[(path, offset, length)]
            continue
        new = MISTAKEN.get(new, new)
        if old in CHOSEN and new[:1] != "k":
            new = CHOSEN[old]
        replacements[(path, offset, length)] = new
        if old != new:
            table.setdefault(old, set()).add(new)
    return replacements, table


def apply(replacements, workdir):
    """Writes the replacements per file and lets clang-apply-replacements make them."""
    import yaml
    folder = Path(workdir) / "fixes"
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir()
    by_file = {}
    for (path, offset, length), text in sorted(replacements.items()):
        kept = by_file.setdefault(path, [])
        if kept and kept[-1]["Offset"] + kept[-1]["Length"] > offset:
            continue  # overlaps the one before: the same name seen twice
        kept.append({"FilePath": path, "Offset": offset, "Length": length, "ReplacementText": text})
    for index, (path, kept) in enumerate(sorted(by_file.items())):
        document = {
            "MainSourceFile": path,
            "Diagnostics": [{
                "DiagnosticName": CHECK,
                "DiagnosticMessage": {"Message": "rename", "FilePath": path, "FileOffset": kept[0]["Offset"],
                                      "Replacements": kept},
                "Level": "Warning",
                "BuildDirectory": str(ROOT),
            }],
        }
        (folder / f"{index}.yaml").write_text(yaml.safe_dump(document, sort_keys=False))
    subprocess.run(["clang-apply-replacements", str(folder)], check=True)
    return set(by_file)


def tree_files():
    for folder in FOLDERS:
        for path in sorted((ROOT / folder).rglob("*")):
            if path.suffix in (".cpp", ".h") and path.is_file():
                yield path


def rename_by_table(table):
    """Renames the uses clang-tidy left: reached as a member, or in a string naming one."""
    changed = set()
    namespaces = set()
    for path in tree_files():
        for match in re.finditer(r"\bnamespace\s+([\w:]+)", path.read_text()):
            namespaces.update(match.group(1).split("::"))
    single = {
        old: next(iter(news))
        for old, news in table.items()
        if len(news) == 1 and old not in STANDARD_MEMBERS and old not in namespaces
    }
    if not single:
        return changed
    names = "|".join(sorted(map(re.escape, single), key=len, reverse=True))
    # A name followed by :: qualifies: a namespace or a type, which keep their names.
    member = re.compile(r"(\.|->|(?<!std)::)(" + names + r")\b(?!\s*::|\s*;)")
    for path in tree_files():
        text = path.read_text()
        new = member.sub(lambda m: m.group(1) + single[m.group(2)], text)
        if new != text:
            path.write_text(new)
            changed.add(str(path))
    return changed


def fix(build):
    changed = set()
    table = {}
    with tempfile.TemporaryDirectory() as workdir:
        files = units(build, workdir)
        # A second round catches the uses that the first one's renames made visible.
        for round_ in range(1, 3):
            export = Path(workdir) / f"export{round_}"
            export.mkdir()
            tidy(workdir, files, export)
            replacements, found = collect(export)
            for old, news in found.items():
                table.setdefault(old, set()).update(news)
            print(f"naming: round {round_}: {len(replacements)} replacements", file=sys.stderr)
            if not replacements:
                break
            changed |= apply(replacements, workdir)
        changed |= rename_by_table(table)
    if changed:
        subprocess.run(["clang-format", "-i", *sorted(changed)], check=True)
    print(f"naming: {len(changed)} files changed", file=sys.stderr)
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    mode = parser.add_mutually_exclusive_group(required=True)
    mode.add_argument("--check", action="store_true")
    mode.add_argument("--fix", action="store_true")
    parser.add_argument("build", nargs="?", default=str(ROOT / "build"))
    arguments = parser.parse_args()
    if not (Path(arguments.build) / "compile_commands.json").exists():
        sys.exit(f"naming: no compile_commands.json in {arguments.build}: configure first")
    sys.exit(check(arguments.build) if arguments.check else fix(arguments.build))


if __name__ == "__main__":
    main()
