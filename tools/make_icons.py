#!/usr/bin/env python3
"""Draws the game's flat icons and UI shapes as PNG files under assets/textures/.

Shapes are signed-distance functions sampled 4x4 per pixel, so edges are smooth at any size.
Run it again after changing a shape; the PNGs are committed, the game never runs this.
"""
import math
import os
import struct
import zlib

SIZE = 128
OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "textures")


def png(path, pixels, size, height=None):
    # `pixels` row by row from the top, RGBA bytes; square unless a height is given.
    width, height = size, height or size
    rows = b"".join(b"\x00" + bytes(pixels[y * width * 4:(y + 1) * width * 4]) for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def box(px, py, cx, cy, hw, hh, r=0.0):
    dx, dy = abs(px - cx) - hw + r, abs(py - cy) - hh + r
    return math.hypot(max(dx, 0), max(dy, 0)) + min(max(dx, dy), 0) - r


def circle(px, py, cx, cy, r):
    return math.hypot(px - cx, py - cy) - r


def drop(px, py):
    # A water drop: a circle at the bottom joined to a point at the top.
    body = circle(px, py, 0.5, 0.62, 0.26)
    tip_y = 0.1
    t = max(0.0, min(1.0, (py - tip_y) / (0.62 - tip_y)))
    half = 0.26 * t ** 0.8
    cone = abs(px - 0.5) - half if py <= 0.62 else 1.0
    return min(body, max(cone, tip_y - py))


def layers_battery(px, py):
    return [
        (box(px, py, 0.5, 0.14, 0.1, 0.06, 0.02), (60, 60, 60, 255)),
        (box(px, py, 0.5, 0.56, 0.24, 0.38, 0.08), (40, 40, 40, 255)),
        (box(px, py, 0.5, 0.56, 0.2, 0.34, 0.06), (255, 255, 255, 255)),
        (box(px, py, 0.5, 0.68, 0.2, 0.22, 0.0) if py > 0.46 else 1.0, (120, 220, 90, 255)),
        (min(box(px, py, 0.5, 0.4, 0.09, 0.025), box(px, py, 0.5, 0.4, 0.025, 0.09)), (40, 40, 40, 255)),
    ]


def layers_water(px, py):
    return [
        (drop(px, py), (30, 110, 200, 255)),
        (drop((px - 0.5) * 1.18 + 0.5, (py - 0.62) * 1.18 + 0.62), (80, 170, 255, 255)),
        (circle(px, py, 0.42, 0.62, 0.06), (220, 240, 255, 255)),
    ]


def layers_paint(px, py):
    rim = box(px, py, 0.5, 0.3, 0.3, 0.05, 0.03)
    # A bucket slightly narrower at the bottom.
    t = (py - 0.3) / 0.55
    body = max(abs(px - 0.5) - (0.28 - 0.05 * t), abs(py - 0.575) - 0.275) if 0.0 <= t <= 1.0 else 1.0
    return [
        (min(rim, body), (60, 60, 60, 255)),
        (max(abs(px - 0.5) - (0.24 - 0.05 * t), abs(py - 0.6) - 0.23) if 0.0 <= t <= 1.0 else 1.0, (240, 240, 240, 255)),
        (box(px, py, 0.5, 0.5, 0.22, 0.07), (235, 80, 150, 255)),
        (circle(px, py, 0.62, 0.56, 0.05), (235, 80, 150, 255)),
    ]


def rotate(px, py, degrees, cx=0.5, cy=0.5):
    a = math.radians(degrees)
    dx, dy = px - cx, py - cy
    return cx + dx * math.cos(a) - dy * math.sin(a), cy + dx * math.sin(a) + dy * math.cos(a)


def layers_leaf(px, py):
    qx, qy = rotate(px, py, 45)
    # Where two circles overlap: a pointed blade along x.
    blade = max(circle(qx, qy, 0.5, 0.8, 0.5), circle(qx, qy, 0.5, 0.2, 0.5))
    return [
        (box(qx, qy, 0.9, 0.5, 0.1, 0.025), (150, 75, 30, 255)),
        (blade, (232, 137, 43, 255)),
        (max(box(qx, qy, 0.5, 0.5, 0.36, 0.018), blade + 0.04), (150, 75, 30, 255)),
    ]


def layers_car(px, py):
    return [
        (box(px, py, 0.47, 0.42, 0.22, 0.12, 0.07), (235, 95, 80, 255)),
        (box(px, py, 0.47, 0.44, 0.17, 0.07, 0.03), (185, 225, 255, 255)),
        (box(px, py, 0.5, 0.6, 0.4, 0.13, 0.06), (220, 60, 55, 255)),
        (circle(px, py, 0.3, 0.74, 0.1), (50, 50, 50, 255)),
        (circle(px, py, 0.7, 0.74, 0.1), (50, 50, 50, 255)),
        (circle(px, py, 0.3, 0.74, 0.045), (200, 200, 200, 255)),
        (circle(px, py, 0.7, 0.74, 0.045), (200, 200, 200, 255)),
    ]


def layers_roller(px, py):
    return [
        (box(px, py, 0.5, 0.66, 0.04, 0.22, 0.02), (70, 70, 70, 255)),
        (box(px, py, 0.5, 0.4, 0.04, 0.06), (70, 70, 70, 255)),
        (box(px, py, 0.5, 0.27, 0.34, 0.11, 0.05), (235, 80, 150, 255)),
        (box(px, py, 0.5, 0.23, 0.3, 0.03, 0.02), (250, 160, 200, 255)),
    ]


def layers_joystick_ring(px, py):
    ring = abs(circle(px, py, 0.5, 0.5, 0.44)) - 0.04
    return [(circle(px, py, 0.5, 0.5, 0.48), (255, 255, 255, 70)), (ring, (255, 255, 255, 230))]


def layers_joystick_knob(px, py):
    return [(circle(px, py, 0.5, 0.5, 0.46), (80, 80, 80, 120)), (circle(px, py, 0.5, 0.5, 0.42), (255, 255, 255, 245))]


def layers_circle(px, py):
    return [(circle(px, py, 0.5, 0.5, 0.47), (255, 255, 255, 255))]


def layers_ring(px, py):
    return [(abs(circle(px, py, 0.5, 0.5, 0.43)) - 0.05, (255, 255, 255, 255))]


def layers_tile(px, py):
    return [(box(px, py, 0.5, 0.5, 0.46, 0.46, 0.14), (255, 255, 255, 255))]


def layers_panel(px, py):
    return [(box(px, py, 0.5, 0.5, 0.48, 0.48, 0.1), (255, 255, 255, 255))]


def layers_button(px, py):
    return [(box(px, py, 0.5, 0.5, 0.48, 0.3, 0.18), (255, 255, 255, 255))]


def segment(px, py, ax, ay, bx, by, r):
    # Distance to the segment from a to b, widened by r.
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy) - r


def layers_tick(px, py):
    # A met requirement: a white check on a green disc.
    check = min(segment(px, py, 0.28, 0.52, 0.44, 0.68, 0.07), segment(px, py, 0.44, 0.68, 0.74, 0.34, 0.07))
    return [
        (circle(px, py, 0.5, 0.5, 0.46), (76, 190, 80, 255)),
        (check, (255, 255, 255, 255)),
    ]


def layers_arrow(px, py):
    # The guide arrow, pointing down: a shaft and a head, white with a dark rim.
    def shape(grow):
        shaft = box(px, py, 0.5, 0.3, 0.12 + grow, 0.22 + grow)
        head = max(py - 0.92 - grow, max(abs(px - 0.5) * 1.1 - (0.92 - py) * 0.62 - grow, 0.48 - grow - py))
        return min(shaft, head)
    return [
        (shape(0.05), (60, 60, 60, 255)),
        (shape(0.0), (255, 214, 64, 255)),
    ]


def layers_road(px, py):
    # u (across) is x, v (along the road) is y: grey asphalt, white edge lines and a yellow
    # centre dash that repeats once per tile along the road.
    return [
        (box(px, py, 0.5, 0.5, 0.5, 0.5), (88, 94, 104, 255)),
        (min(box(px, py, 0.06, 0.5, 0.02, 0.5), box(px, py, 0.94, 0.5, 0.02, 0.5)), (235, 235, 235, 255)),
        (box(px, py, 0.5, 0.5, 0.025, 0.25), (245, 205, 70, 255)),
    ]


def render(layers):
    pixels = [0] * (SIZE * SIZE * 4)
    samples = 4
    for y in range(SIZE):
        for x in range(SIZE):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(samples):
                for sx in range(samples):
                    # Image row 0 is the top; y grows downwards in these shapes too.
                    px = (x + (sx + 0.5) / samples) / SIZE
                    py = (y + (sy + 0.5) / samples) / SIZE
                    color = (0, 0, 0, 0)
                    for distance, paint in layers(px, py):
                        if distance <= 0:
                            color = paint
                    alpha = color[3] / 255.0
                    acc[0] += color[0] * alpha
                    acc[1] += color[1] * alpha
                    acc[2] += color[2] * alpha
                    acc[3] += alpha
            n = samples * samples
            a = acc[3] / n
            i = (y * SIZE + x) * 4
            if a > 0:
                pixels[i:i + 4] = [round(acc[0] / acc[3]), round(acc[1] / acc[3]), round(acc[2] / acc[3]), round(a * 255)]
    return pixels


ICONS = {
    "battery": layers_battery,
    "water": layers_water,
    "paint": layers_paint,
    "leaf": layers_leaf,
    "car": layers_car,
    "roller": layers_roller,
    "joystick_ring": layers_joystick_ring,
    "joystick_knob": layers_joystick_knob,
    "circle": layers_circle,
    "ring": layers_ring,
    "tile": layers_tile,
    "panel": layers_panel,
    "button": layers_button,
    "road": layers_road,
    "tick": layers_tick,
    "arrow": layers_arrow,
}

if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    for name, layers in ICONS.items():
        png(os.path.join(OUT, name + ".png"), render(layers), SIZE)
        print("wrote", name + ".png")
