#!/usr/bin/env python3
"""Writes every character the game can show on screen, for the font subset.

The characters come from the string values of the design data (JSON), the string
literals of the C++ sources, printable ASCII and a few symbols texts are built from.
The output file is rewritten only when the set changed, so the subset step after it
runs only then.

    collect_text_characters.py --out chars.txt --json-dir content/data --source-dir game ...
"""
import argparse
import json
import os
import re
import sys

# Always in: printable ASCII, the labels the game builds from numbers, and symbols that
# formatted numbers and rich texts use.
ALWAYS = "".join(chr(c) for c in range(0x20, 0x7F)) + "关卡等级.奖励关卡打开关闭" + "×−→—…·°%’“”€£¥"

STRING_LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inc")


def json_strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for key, item in value.items():
            yield key
            yield from json_strings(item)
    elif isinstance(value, list):
        for item in value:
            yield from json_strings(item)


def walk(directory, suffixes):
    for root, dirs, files in os.walk(directory):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(suffixes):
                yield os.path.join(root, name)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    parser.add_argument("--json-dir", action="append", default=[])
    parser.add_argument("--source-dir", action="append", default=[])
    args = parser.parse_args()

    characters = set(ALWAYS)
    for directory in args.json_dir:
        for path in walk(directory, (".json",)):
            try:
                with open(path, encoding="utf-8") as f:
                    data = json.load(f)
            except (OSError, ValueError) as error:
                print(f"collect_text_characters: skipping {path}: {error}", file=sys.stderr)
                continue
            for text in json_strings(data):
                characters.update(text)
    for directory in args.source_dir:
        for path in walk(directory, SOURCE_SUFFIXES):
            with open(path, encoding="utf-8", errors="replace") as f:
                for literal in STRING_LITERAL.findall(f.read()):
                    characters.update(literal)

    # Control characters never draw; the replacement character marks undecodable bytes.
    text = "".join(sorted(c for c in characters if c >= " " and c != "\ufffd" and not 0xD800 <= ord(c) <= 0xDFFF))
    try:
        with open(args.out, encoding="utf-8") as f:
            if f.read() == text:
                return 0
    except OSError:
        pass
    with open(args.out + ".tmp", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(args.out + ".tmp", args.out)
    print(f"collect_text_characters: {len(text)} characters -> {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
