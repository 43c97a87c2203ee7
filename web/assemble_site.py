#!/usr/bin/env python3
"""Lays out the web page in one folder: the page's own files, the game's brightyard.js, .wasm and
.data, the icons, and the offline copy's version (a hash of every file it caches).

    web/assemble_site.py GAME_DIR SITE_DIR
"""
import hashlib
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
PAGE = os.path.join(HERE, "page")
ICONS = ("icon-192.png", "icon-512.png", "icon-maskable-512.png")


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: assemble_site.py GAME_DIR SITE_DIR")
    game, site = sys.argv[1], sys.argv[2]
    os.makedirs(site, exist_ok=True)
    for name in ("index.html", "main.js", "manifest.webmanifest"):
        shutil.copyfile(os.path.join(PAGE, name), os.path.join(site, name))
    for name in ("brightyard.js", "brightyard.wasm", "brightyard.data"):
        shutil.copyfile(os.path.join(game, name), os.path.join(site, name))
    if not all(os.path.exists(os.path.join(site, name)) for name in ICONS):
        subprocess.run([sys.executable, os.path.join(HERE, "..", "tools", "make_web_icons.py"), site],
                       check=True)
    digest = hashlib.sha256()
    for name in sorted(os.listdir(site)):
        if name != "sw.js" and os.path.isfile(os.path.join(site, name)):
            with open(os.path.join(site, name), "rb") as f:
                digest.update(name.encode() + b"\0" + f.read())
    with open(os.path.join(PAGE, "sw.js")) as f:
        worker = f.read().replace("@BRIGHTYARD_SITE_VERSION@", digest.hexdigest()[:16])
    with open(os.path.join(site, "sw.js"), "w") as f:
        f.write(worker)


if __name__ == "__main__":
    main()
