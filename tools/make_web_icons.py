#!/usr/bin/env python3
"""Draws the web page's app icons (a leaf on the lawn) as PNG files into a folder.

    tools/make_web_icons.py OUT_DIR

The web build runs it; nothing it writes is committed. It reuses the shapes of make_icons.py.
The maskable icon fills its square, with the leaf inside the middle 80% that launchers keep.
"""
import importlib.util
import os
import sys

_HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("make_icons", os.path.join(_HERE, "make_icons.py"))
icons = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(icons)

LAWN = (63, 143, 58, 255)
LAWN_DARK = (45, 107, 42, 255)


def layers(rounded, leaf_scale):
    def at(px, py):
        edge = 0.18 if rounded else 0.0
        yield icons.box(px, py, 0.5, 0.5, 0.5, 0.5, edge), LAWN
        # Mown stripes across the lawn.
        if int(py * 6) % 2 == 0:
            yield icons.box(px, py, 0.5, 0.5, 0.5, 0.5, edge), LAWN_DARK
        # The leaf, scaled about the middle.
        lx = 0.5 + (px - 0.5) / leaf_scale
        ly = 0.5 + (py - 0.5) / leaf_scale
        for distance, paint in icons.layers_leaf(lx, ly):
            yield distance * leaf_scale, paint
    return at


def render(size, shape, samples=2):
    pixels = [0] * (size * size * 4)
    for y in range(size):
        for x in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(samples):
                for sx in range(samples):
                    px = (x + (sx + 0.5) / samples) / size
                    py = (y + (sy + 0.5) / samples) / size
                    color = (0, 0, 0, 0)
                    for distance, paint in shape(px, py):
                        if distance <= 0:
                            color = paint
                    alpha = color[3] / 255.0
                    for c in range(3):
                        acc[c] += color[c] * alpha
                    acc[3] += alpha
            a = acc[3] / (samples * samples)
            if a > 0:
                i = (y * size + x) * 4
                pixels[i:i + 4] = [round(acc[0] / acc[3]), round(acc[1] / acc[3]),
                                   round(acc[2] / acc[3]), round(a * 255)]
    return pixels


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_web_icons.py OUT_DIR")
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for name, size, rounded, scale in (("icon-192.png", 192, True, 0.9),
                                       ("icon-512.png", 512, True, 0.9),
                                       ("icon-maskable-512.png", 512, False, 0.7)):
        icons.png(os.path.join(out, name), render(size, layers(rounded, scale)), size)


if __name__ == "__main__":
    main()
