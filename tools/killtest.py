#!/usr/bin/env python3
"""Kill test of the progress file: the bot plays from level 8 (every job, the largest record) on
a mobile platform with a pause and a resume every half second, so saves follow one another,
and the game is killed (SIGKILL) at a random moment. After each kill a short start on the same
folder must find the last record whole: no file kept aside as bad, no warning about it, the
stored level not below 8. The level is stored once: a headless bot finishes a level in well
under a second, so a kill may land levels later, and the record then names that level (a
stored level set back to 8 beside it would rightly be refused). Prints "N of N recovered".

  tools/killtest.py [--kills 200] [--binary build/app/brightyard] [--seed 1]
"""
import argparse
import json
import random
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
LEVEL = 8


def script(path):
    events = []
    t = 3.5
    while t < 900:
        events.append({"t": round(t, 2), "type": "pause"})
        events.append({"t": round(t + 0.25, 2), "type": "resume"})
        t += 0.5
    path.write_text(json.dumps({"screen": [540, 960], "events": events}))


def recovered(binary, folder):
    """A short start on the folder: the record loads, nothing is kept aside, the level holds."""
    done = subprocess.run([str(binary), "--headless", "--seconds", "0.05", "--data-dir", str(folder)],
                          capture_output=True, text=True, timeout=120)
    bad = list(folder.glob("data.json.bad-*"))
    level = json.loads((folder / "preferences.json").read_text()).get("level")
    problems = []
    if done.returncode != 0:
        problems.append(f"exit {done.returncode}")
    if bad:
        problems.append("kept aside: " + ", ".join(p.name for p in bad))
    if not isinstance(level, int) or level < LEVEL:  # a completed level moves it on, no more
        problems.append(f"level {level}")
    problems += [line for line in done.stdout.splitlines() + done.stderr.splitlines()
                 if "[warning]" in line or "[error]" in line]
    return problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--kills", type=int, default=200)
    parser.add_argument("--binary", type=Path, default=ROOT / "build/app/brightyard")
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    good = records = temporaries = 0
    with tempfile.TemporaryDirectory() as work:
        work = Path(work)
        inputs = work / "pauses.json"
        script(inputs)
        folder = work / "data"
        folder.mkdir()
        (folder / "preferences.json").write_text(json.dumps({"level": LEVEL}))
        for kill in range(args.kills):
            game = subprocess.Popen([str(args.binary), "--headless", "--autoplay", "--mobile",
                                     "--seconds", "900", "--input", str(inputs),
                                     "--data-dir", str(folder)],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(rng.uniform(0.05, 2.0))
            game.send_signal(signal.SIGKILL)
            game.wait()
            saved = folder / "data.json"
            records += saved.exists() and saved.stat().st_size > 0
            temporaries += any(p.name.startswith(".data.json.tmp.") for p in folder.iterdir())
            problems = recovered(args.binary, folder)
            if problems:
                print(f"kill {kill + 1}: " + "; ".join(problems))
            else:
                good += 1
    print(f"{records} kills found a record on disk, {temporaries} a save cut short beside it")
    print(f"{good} of {args.kills} recovered")
    return 0 if good == args.kills else 1


if __name__ == "__main__":
    sys.exit(main())
