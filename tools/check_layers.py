#!/usr/bin/env python3
"""Fails when a file includes a header of a layer above its own.

The layers and what each builds on are in tools/layers.txt. Every tracked .h/.cpp file belongs
to the layer whose folder is the longest prefix of its path; each of its quoted or bracketed
includes that names a file of this tree must belong to its own layer or to one it builds on,
directly or through others. Includes of system and library headers are not this check's
business. A file in a folder that holds layers but in none of them (a new engine module without
its line in the table) is a finding too. Prints one line per finding; exits 1 when there is any.

    tools/check_layers.py [--root DIR] [--table FILE]
"""

import argparse
import pathlib
import re
import subprocess
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".inl"}


def read_table(path):
    """The layers in the table's order, each with the layers right below it."""
    below = {}
    for number, raw in enumerate(path.read_text().splitlines(), 1):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        name, colon, rest = line.partition(":")
        name = name.strip()
        if not colon or not name or name in below:
            raise SystemExit(f"{path}:{number}: expected one 'layer: layers below' per layer")
        below[name] = rest.split()
    return below


def expand(names, layers):
    """The layers `names` stands for: "Engine/*" is every layer under Engine/."""
    out = []
    for name in names:
        if name.endswith("/*"):
            prefix = name[:-1]
            matches = [layer for layer in layers if layer.startswith(prefix)]
            if not matches:
                raise SystemExit(f"layers: {name} matches no layer")
            out.extend(matches)
        elif name in layers:
            out.append(name)
        else:
            raise SystemExit(f"layers: {name} is not a layer")
    return out


def reachable(below):
    """For each layer, every layer it may include: itself and all it builds on."""
    direct = {layer: expand(names, below) for layer, names in below.items()}
    allowed = {}
    for layer in below:
        seen, stack = {layer}, [layer]
        while stack:
            for lower in direct[stack.pop()]:
                if lower not in seen:
                    seen.add(lower)
                    stack.append(lower)
        allowed[layer] = seen
    for layer, seen in allowed.items():
        for lower in seen - {layer}:
            if layer in allowed[lower]:
                raise SystemExit(f"layers: {layer} and {lower} build on each other")
    return allowed


def layer_of(path, layers):
    """The layer whose folder is the longest prefix of `path` (a posix path), or None."""
    best = None
    for layer in layers:
        if path == layer or path.startswith(layer + "/"):
            if best is None or len(layer) > len(best):
                best = layer
    return best


def tracked_sources(root):
    """The tree's C++ files: git's list when the root is a checkout's top, else every file."""
    def git(*args):
        return subprocess.run(["git", "-C", str(root), *args], check=True, capture_output=True,
                              text=True).stdout
    try:
        top = pathlib.Path(git("rev-parse", "--show-toplevel").strip())
        checkout = top.resolve() == root.resolve()
    except (OSError, subprocess.CalledProcessError):
        checkout = False
    if checkout:
        files = [name for name in git("ls-files", "-z").split("\0") if name]
    else:
        files = [p.relative_to(root).as_posix() for p in root.rglob("*") if p.is_file()]
    return sorted(f for f in files if pathlib.PurePosixPath(f).suffix in SOURCE_SUFFIXES)


def resolve(root, source, included):
    """The tree-relative path of the file an include names: beside the including file first,
    then from the root and from tests/, as the build's include folders have it."""
    for base in (pathlib.PurePosixPath(source).parent, pathlib.PurePosixPath(),
                 pathlib.PurePosixPath("tests")):
        candidate = root / base / included
        if candidate.is_file():
            return candidate.resolve().relative_to(root.resolve()).as_posix()
    return None


def upward_includes(root, below):
    """(file, line number, included path, file's layer, included layer) for each bad include,
    and (file, 0, None, None, None) for a file beside the layers but in none of them."""
    allowed = reachable(below)
    missing = [layer for layer in below if not (root / layer).is_dir()]
    if missing:
        # A folder moved without its line in the table would leave its files unchecked.
        raise SystemExit(f"layers: no folder for {' '.join(missing)} under {root}")
    holders = {layer.split("/")[0] for layer in below}
    found = []
    for source in tracked_sources(root):
        layer = layer_of(source, below)
        if layer is None:
            if source.split("/")[0] in holders:
                found.append((source, 0, None, None, None))
            continue
        text = (root / source).read_text(errors="replace").splitlines()
        for number, line in enumerate(text, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = resolve(root, source, match.group(1))
            if target is None:
                continue
            target_layer = layer_of(target, below)
            if target_layer is not None and target_layer not in allowed[layer]:
                found.append((source, number, target, layer, target_layer))
    return found


def main():
    here = pathlib.Path(__file__).resolve().parent
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", type=pathlib.Path, default=here.parent)
    parser.add_argument("--table", type=pathlib.Path, default=here / "layers.txt")
    args = parser.parse_args()
    found = upward_includes(args.root, read_table(args.table))
    for source, number, target, layer, target_layer in found:
        if layer is None:
            print(f"{source}: in no layer; give its folder a line in {args.table.name}")
        else:
            print(f"{source}:{number}: {layer} includes {target} of {target_layer}, "
                  "a layer above it")
    if found:
        print(f"check_layers: {len(found)} finding(s)", file=sys.stderr)
        return 1
    print("check_layers: every include stays within its layer or below")
    return 0


if __name__ == "__main__":
    sys.exit(main())
