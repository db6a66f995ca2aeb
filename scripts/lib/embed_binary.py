#!/usr/bin/env python3
"""Writes a C++ source holding a file's bytes behind a function returning a span.

    embed_binary.py --in font.ttf --out font.cpp --function Engine::EmbeddedFontData --header engine/draw/text/EmbeddedFont.h

The output is rewritten only when it would change.
"""
import argparse
import os
import sys


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--in", dest="source", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--function", required=True, help="qualified name, e.g. Engine::EmbeddedFontData")
    parser.add_argument("--header", required=True)
    args = parser.parse_args()

    with open(args.source, "rb") as f:
        data = f.read()
    namespace, _, function = args.function.rpartition("::")
    rows = []
    for start in range(0, len(data), 24):
        rows.append("    " + ",".join(str(b) for b in data[start:start + 24]) + ",")
    body = "\n".join(rows)
    text = (
        f"// Generated at build time from {os.path.basename(args.source)}; do not edit.\n"
        f"#include \"{args.header}\"\n\n"
        f"namespace {namespace} {{\n\n"
        f"namespace {{\nalignas(4) const unsigned char kData[] = {{\n{body}\n}};\n}}  // namespace\n\n"
        f"std::span<const unsigned char> {function}() {{ return {{kData, sizeof kData}}; }}\n\n"
        f"}}  // namespace {namespace}\n"
    )
    try:
        with open(args.out, encoding="utf-8") as f:
            if f.read() == text:
                return 0
    except OSError:
        pass
    with open(args.out + ".tmp", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(args.out + ".tmp", args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
