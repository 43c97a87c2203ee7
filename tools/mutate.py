#!/usr/bin/env python3
"""Mutation run: breaks one shipped file at a time and plays the game headless on it.

Each mutant is a copy of assets/ with one file changed (an asset, the preferences file or, given
with --progress, the progress file) by a byte-level or a structural mutation: a number set to
an extreme, a string to a path that leaves the assets folder, a value to another type, a key
dropped, an array grown, deep nesting. The game runs on it with a timeout and is sorted into
  crash            killed by a signal, or a sanitizer report
  hang             still running at the timeout
  level lost       ran, but the stored level is not what it was
  clean error      the game said what is wrong (an error or warning line; exit 0 or not)
  silent           ran and said nothing (the mutation did not matter, or was taken silently)
For the progress file the silent ones are told apart: those whose values are the original's
(spacing, key order) and those taken silently, a value changed and nothing said.

  tools/mutate.py [--mutants 5000] [--jobs 4] [--seconds 2] [--binary build/app/brightyard]
                  [--progress FILE]   # a progress file to mutate as data.json
                  [--level N]         # the stored level (default: the record's, else 3)
Crashes, hangs and lost levels are kept under --keep with the command that shows them.
"""
import argparse
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
import threading
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
LEVEL = 3  # the level every run starts with unless told; it must still be there afterwards

EXTREME_NUMBERS = [0, -1, 1, 2, 0.5, -0.5, 3.0, 1e9, -1e9, 2147483647, -2147483648,
                   4294967297, 9223372036854775807, 1e30, -1e30, 1e300, -1e300, 1e-300,
                   3.4028235e38, 1e39]
RAW_NUMBERS = ["0." + "0" * 348 + "1", "1" + "0" * 400, "-0", "1e308", "-1.8e308"]
STRINGS = ["", "/", ".", "..", "prefabs", "data", "scenes", "/dev/zero", "/etc/passwd",
           "../../../../etc/passwd", "prefabs/../../README.md", "#missing", "Missing/Path",
           "x" * 5000, "\u00e9\u0000\u00ff", "prefabs/items/Battery.json",
           "data/GameData.json", "textures/ring.png", "Box", "Nope::Type"]


def other_values(rng):
    return [None, True, False, [], {}, "x", 7, -7, [1, 2, 3], {"x": 1}, rng.choice(STRINGS),
            rng.choice(EXTREME_NUMBERS)]


def nodes(value, path=()):
    """Every (container, key) slot in a parsed JSON value."""
    if isinstance(value, dict):
        for key, child in value.items():
            yield value, key
            yield from nodes(child, path + (key,))
    elif isinstance(value, list):
        for index, child in enumerate(value):
            yield value, index
            yield from nodes(child, path + (index,))


RAW_MARK = "\u0001raw\u0001"


def structural(text, rng):
    """A mutation of one value of a JSON document, or None when the text is not JSON."""
    try:
        document = json.loads(text)
    except ValueError:
        return None
    raw = None
    for _ in range(rng.choice([1, 1, 1, 2, 3])):
        try:
            slots = list(nodes(document))  # afresh: an earlier step may have dropped some
        except RecursionError:  # an earlier step nested it deeper than Python walks
            break
        if not slots:
            return None
        container, key = rng.choice(slots)
        value = container[key]
        choice = rng.random()
        if isinstance(value, bool) or value is None:
            container[key] = rng.choice(other_values(rng))
        elif isinstance(value, (int, float)):
            if choice < 0.75:
                container[key] = rng.choice(EXTREME_NUMBERS)
            elif choice < 0.85:
                raw = rng.choice(RAW_NUMBERS)
                container[key] = RAW_MARK
            else:
                container[key] = rng.choice(other_values(rng))
        elif isinstance(value, str):
            container[key] = rng.choice(STRINGS) if choice < 0.8 else rng.choice(other_values(rng))
        elif isinstance(value, list):
            if value and choice < 0.3:
                container[key] = value * rng.choice([2, 50, 2000])
            elif value and choice < 0.5:
                del value[rng.randrange(len(value))]
            elif choice < 0.6:
                nest = []
                for _ in range(rng.choice([200, 5000])):
                    nest = [nest]
                container[key] = nest
            else:
                container[key] = rng.choice(other_values(rng))
        elif isinstance(value, dict):
            if value and choice < 0.4:
                del value[rng.choice(list(value))]
            elif value and choice < 0.6:
                old = rng.choice(list(value))
                value[old + rng.choice(["x", "_", "s"])] = value.pop(old)
            else:
                container[key] = rng.choice(other_values(rng))
    try:
        out = json.dumps(document, indent=rng.choice([None, 2]))
    except (RecursionError, ValueError):
        return None
    if raw is not None:
        out = out.replace(json.dumps(RAW_MARK), raw)
    return out.encode("utf-8", "surrogatepass")


def byte_level(data, rng):
    data = bytearray(data)
    if not data:
        return bytes(rng.randrange(256) for _ in range(rng.randrange(1, 64)))
    kind = rng.randrange(6)
    at = rng.randrange(len(data))
    if kind == 0:  # flip bits
        for _ in range(rng.randrange(1, 8)):
            data[rng.randrange(len(data))] ^= 1 << rng.randrange(8)
    elif kind == 1:  # truncate
        del data[at:]
    elif kind == 2:  # delete a run
        del data[at:at + rng.randrange(1, 256)]
    elif kind == 3:  # duplicate a run
        run = data[at:at + rng.randrange(1, 256)]
        data[at:at] = run * rng.choice([1, 2, 10])
    elif kind == 4:  # insert punctuation and digits where they hurt
        for _ in range(rng.randrange(1, 6)):
            data.insert(rng.randrange(len(data) + 1), rng.choice(b'{}[]",:-.0123456789e\\\x00'))
    else:  # overwrite with random bytes
        for i in range(at, min(len(data), at + rng.randrange(1, 32))):
            data[i] = rng.randrange(256)
    return bytes(data)


def mutate(data, is_json, rng):
    if is_json and rng.random() < 0.7:
        out = structural(data.decode("utf-8", "replace"), rng)
        if out is not None:
            return out
    return byte_level(data, rng)


def classify(returncode, output, timed_out, level_kept):
    if timed_out:
        return "hang"
    if returncode < 0 or returncode in (134, 136, 139) or "Sanitizer" in output or \
            "runtime error:" in output or "terminate called" in output:
        return "crash"
    if not level_kept:
        return "level lost"
    if "[error]" in output or "[warning]" in output or returncode != 0:
        return "clean error"
    return "silent"


def same_values(original, mutated):
    """Whether a mutant parses to the very values of the original (only its spacing changed)."""
    try:
        return json.loads(original) == json.loads(mutated)
    except (ValueError, RecursionError, UnicodeDecodeError):
        return False


def record_level(progress):
    """The level a progress record names, or None."""
    try:
        level = json.loads(progress).get("level")
    except (ValueError, AttributeError, RecursionError):
        return None
    return level if isinstance(level, int) and not isinstance(level, bool) and level >= 1 else None


def stored_level(data_dir):
    try:
        return json.loads((data_dir / "preferences.json").read_text()).get("level")
    except (OSError, ValueError):
        return None


class Worker:
    def __init__(self, index, base, args):
        self.folder = base / f"worker{index}"
        self.assets = self.folder / "assets"
        shutil.copytree(ROOT / "assets", self.assets)
        self.data = self.folder / "data"
        self.args = args

    def run(self, target, original, mutated, mutant):
        """Plays the game on one mutant; the category and what it printed."""
        if self.data.exists():
            shutil.rmtree(self.data)
        self.data.mkdir()
        preferences = json.dumps({"level": self.args.level}).encode()
        if target == "preferences.json":
            preferences = mutated
        elif target == "data.json":
            (self.data / "data.json").write_bytes(mutated)
        else:
            (self.assets / target).write_bytes(mutated)
        (self.data / "preferences.json").write_bytes(preferences)
        command = [str(self.args.binary), "--headless", "--seconds", str(self.args.seconds),
                   "--data-dir", str(self.data)]
        env = dict(os.environ, BRIGHTYARD_ASSETS=str(self.assets), SDL_VIDEODRIVER="dummy",
                   ASAN_OPTIONS="abort_on_error=1:detect_leaks=0")
        timed_out = False
        try:
            done = subprocess.run(command, env=env, capture_output=True, timeout=self.args.timeout)
            returncode, output = done.returncode, (done.stdout + done.stderr).decode("utf-8", "replace")
        except subprocess.TimeoutExpired as expired:
            timed_out, returncode = True, 0
            output = ((expired.stdout or b"") + (expired.stderr or b"")).decode("utf-8", "replace")
        finally:
            if target not in ("preferences.json", "data.json"):
                (self.assets / target).write_bytes(original)
        kept = target == "preferences.json" or stored_level(self.data) == self.args.level
        category = classify(returncode, output, timed_out, kept)
        if category in ("crash", "hang", "level lost"):
            keep = self.args.keep / f"{mutant:05d}-{category.replace(' ', '-')}"
            keep.mkdir(parents=True, exist_ok=True)
            (keep / Path(target).name).write_bytes(mutated)
            (keep / "output.txt").write_text(output[-20000:])
            (keep / "target.txt").write_text(target + "\n")
        return category, output


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--mutants", type=int, default=5000)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--seconds", type=float, default=2.0, help="game time per run")
    parser.add_argument("--timeout", type=float, default=30.0, help="wall seconds per run")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--binary", type=Path, default=ROOT / "build/app/brightyard")
    parser.add_argument("--progress", type=Path, help="a progress file to mutate as data.json")
    parser.add_argument("--keep", type=Path, default=ROOT / "build/mutants")
    parser.add_argument("--level", type=int, help="the stored level the runs start with")
    args = parser.parse_args()
    if not args.binary.exists():
        sys.exit(f"mutate: no game at {args.binary}; build first")

    targets = {}
    for file in sorted((ROOT / "assets").rglob("*")):
        if file.is_file():
            targets[str(file.relative_to(ROOT / "assets"))] = file.read_bytes()
    if args.progress:
        targets["data.json"] = args.progress.read_bytes()
    if args.level is None:  # a record is played on its own level, or it is refused as another's
        args.level = (record_level(targets["data.json"]) if args.progress else None) or LEVEL
    targets["preferences.json"] = json.dumps({"level": args.level}, indent=2).encode()
    names = sorted(targets)
    # The yard scene, the preferences and the progress file are where most can go wrong.
    weights = [20 if n in ("scenes/Game.json", "preferences.json", "data.json") else 1 for n in names]

    rng = random.Random(args.seed)
    plan = []
    for mutant in range(args.mutants):
        target = rng.choices(names, weights)[0]
        plan.append((mutant, target, mutate(targets[target], target.endswith(".json"), rng)))

    base = Path(tempfile.mkdtemp(prefix="brightyard-mutants-"))
    workers = [Worker(i, base, args) for i in range(args.jobs)]
    counts = {k: 0 for k in ("crash", "hang", "level lost", "clean error", "silent")}
    by_target = {}
    progress_unchanged = 0  # silent progress mutants whose values are the original's
    try:
        lock = threading.Lock()
        pending = iter(plan)
        done = 0

        def lane(index):
            """Worker `index` takes the next mutant of the plan whenever it is free: it owns its
            copy of the assets, and it never waits for another worker's slow mutant."""
            nonlocal done, progress_unchanged
            while True:
                with lock:
                    item = next(pending, None)
                if item is None:
                    return
                mutant, target, mutated = item
                category = workers[index].run(target, targets[target], mutated, mutant)[0]
                unchanged = target == "data.json" and category == "silent" and \
                    same_values(targets[target], mutated)
                with lock:
                    counts[category] += 1
                    progress_unchanged += unchanged
                    by_target.setdefault(target, {}).setdefault(category, 0)
                    by_target[target][category] += 1
                    if category in ("crash", "hang", "level lost"):
                        print(f"mutate: mutant {mutant} of {target}: {category.upper()}", flush=True)
                    done += 1
                    if done % 500 == 0 or done == len(plan):
                        print(f"mutate: {done} of {len(plan)}: " +
                              ", ".join(f"{v} {k}" for k, v in counts.items()), flush=True)

        with ThreadPoolExecutor(max_workers=args.jobs) as pool:
            for finished in [pool.submit(lane, index) for index in range(args.jobs)]:
                finished.result()
    finally:
        shutil.rmtree(base, ignore_errors=True)

    print(f"\nmutate: {len(plan)} mutants of {len(names)} files, {args.seconds} s of play each")
    for category, count in counts.items():
        print(f"  {category:12s} {count}")
    print("  by file (crash / hang / level lost / clean error / silent):")
    for target in sorted(by_target):
        c = by_target[target]
        print(f"    {target:40s} " + " / ".join(str(c.get(k, 0)) for k in counts))
    if "data.json" in by_target:
        c = by_target["data.json"]
        total = sum(c.values())
        silent = c.get("silent", 0)
        print(f"  progress file (level {args.level}): {total} mutants, "
              f"{silent - progress_unchanged} taken silently (a value changed, nothing said), "
              f"{progress_unchanged} silent with the original's values, "
              f"{c.get('clean error', 0)} refused with a message")
    bad = counts["crash"] + counts["hang"] + counts["level lost"]
    if bad:
        print(f"mutate: kept under {args.keep}")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
