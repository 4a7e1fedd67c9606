#!/usr/bin/env python3
"""Fails when a file of src/ includes a header of a layer above its own.

The layers, lowest first: engine, platform, common, game, app. A layer may include its own
headers and those of the layers below it; tests, bench and fuzz may include anything and are not
scanned. Prints every wrong include as FILE:LINE and exits 1 if there is one.
"""
import pathlib
import re
import sys

LAYERS = ["engine", "platform", "common", "game", "app"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_0-9]+)/')


def main() -> int:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".") / "src"
    if not root.is_dir():
        print(f"check-layers: no source folder: {root}", file=sys.stderr)
        return 2
    wrong = 0
    for path in sorted(root.rglob("*")):
        if path.suffix not in (".cpp", ".hpp", ".h", ".cc") or not path.is_file():
            continue
        layer = path.relative_to(root).parts[0]
        if layer not in LAYERS:
            continue
        rank = LAYERS.index(layer)
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if match and match.group(1) in LAYERS and LAYERS.index(match.group(1)) > rank:
                print(f"{path}:{number}: {layer} includes {match.group(1)}: {line.strip()}")
                wrong += 1
    if wrong:
        print(f"check-layers: {wrong} include(s) across layers the wrong way "
              f"(order: {' <- '.join(LAYERS)})", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
