#!/usr/bin/env python3
"""Makes the cleaning jobs' surfaces: the car body mesh with its texture layout, the car's
clean and dirty pictures drawn on that layout, and the wall's unpainted picture.

    assets/meshes/car_body.json       low body and tapered cabin, each face its own patch
    assets/textures/car_clean.png     glossy paint, glass, lights  (CAR_SIZE square)
    assets/textures/car_dirty.png     the same under mud splashes and grime
    assets/textures/wall_dirty.png    shabby plaster over brick    (WALL_W x WALL_H)

The car's faces share one texture without overlapping, so the jet washes only the face it
hits, and every patch has the same pixels per metre, so the round brush stays round on the
body. Run it again after changing a shape; the outputs are committed, the game never runs it.
"""
import json
import math
import os

from make_icons import png

ROOT = os.path.join(os.path.dirname(__file__), "..", "assets")
CAR_SIZE = 256
WALL_W, WALL_H = 256, 128  # the wall is twice as wide as it is high: round spray spots
GUTTER = 3  # pixels between patches, filled with their edge, so filtering never mixes faces

# The body in metres, origin in the middle of the lower body, front towards +x.
LOW = dict(x=(-1.1, 1.1), y=(-0.275, 0.275), z=(-0.55, 0.55))
CABIN_BASE = dict(x=(-0.62, 0.48), z=(-0.47, 0.47))
CABIN_ROOF = dict(x=(-0.45, 0.22), z=(-0.40, 0.40))
CABIN_TOP = 0.74


# ---- small vector helpers --------------------------------------------------------------

def sub(a, b):
    return [a[i] - b[i] for i in range(3)]


def dot(a, b):
    return sum(a[i] * b[i] for i in range(3))


def cross(a, b):
    return [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]


def normalize(a):
    n = math.sqrt(dot(a, a))
    return [v / n for v in a]


# ---- the mesh ----------------------------------------------------------------------------

def faces():
    """(kind, corners) for every visible face; corners go round the face."""
    (x0, x1), (y0, y1), (z0, z1) = LOW["x"], LOW["y"], LOW["z"]
    (bx0, bx1), (bz0, bz1) = CABIN_BASE["x"], CABIN_BASE["z"]
    (rx0, rx1), (rz0, rz1) = CABIN_ROOF["x"], CABIN_ROOF["z"]
    y2 = CABIN_TOP
    return [
        ("side", [(x0, y0, z0), (x0, y1, z0), (x1, y1, z0), (x1, y0, z0)]),
        ("side", [(x1, y0, z1), (x1, y1, z1), (x0, y1, z1), (x0, y0, z1)]),
        ("front", [(x1, y0, z0), (x1, y1, z0), (x1, y1, z1), (x1, y0, z1)]),
        ("back", [(x0, y0, z1), (x0, y1, z1), (x0, y1, z0), (x0, y0, z0)]),
        ("hood", [(x0, y1, z0), (x0, y1, z1), (x1, y1, z1), (x1, y1, z0)]),
        ("window", [(bx0, y1, bz0), (rx0, y2, rz0), (rx1, y2, rz0), (bx1, y1, bz0)]),
        ("window", [(bx1, y1, bz1), (rx1, y2, rz1), (rx0, y2, rz1), (bx0, y1, bz1)]),
        ("windscreen", [(bx1, y1, bz0), (rx1, y2, rz0), (rx1, y2, rz1), (bx1, y1, bz1)]),
        ("rear", [(bx0, y1, bz1), (rx0, y2, rz1), (rx0, y2, rz0), (bx0, y1, bz0)]),
        ("roof", [(rx0, y2, rz0), (rx0, y2, rz1), (rx1, y2, rz1), (rx1, y2, rz0)]),
    ]


def face_frame(corners):
    """Outward normal, and the face's own right and up axes (up: the world's up laid on the
    face; on flat tops, towards the front), right = up x view direction as the engine's."""
    centre = [sum(c[i] for c in corners) / len(corners) for i in range(3)]
    normal = normalize(cross(sub(corners[1], corners[0]), sub(corners[2], corners[0])))
    if dot(normal, centre) < 0:  # the body's origin is inside it
        normal = [-v for v in normal]
    if abs(normal[1]) > 0.9:
        up = [1.0, 0.0, 0.0]
    else:
        along = dot([0, 1, 0], normal)
        up = normalize([0 - normal[0] * along, 1 - normal[1] * along, 0 - normal[2] * along])
    right = cross(up, [-v for v in normal])
    return normal, right, up


def flat(corners, right, up):
    """The corners in the face's plane, metres, with the lowest at 0."""
    points = [(dot(c, right), dot(c, up)) for c in corners]
    low_u, low_v = min(p[0] for p in points), min(p[1] for p in points)
    return [(p[0] - low_u, p[1] - low_v) for p in points]


def pack(sizes, side):
    """Skyline packing of (w, h) pixel rectangles into a side x side square, tallest first, each
    upright or turned a quarter, wherever it sits lowest. Returns (x, y, turned) for each, or
    None if they do not fit."""
    order = sorted(range(len(sizes)), key=lambda i: -max(sizes[i]))
    skyline = [0] * side  # the height filled so far in each pixel column
    places = [None] * len(sizes)
    for i in order:
        best = None
        for turned in (False, True):
            w, h = sizes[i][::-1] if turned else sizes[i]
            w, h = w + GUTTER, h + GUTTER
            for x in range(GUTTER, side - w + 1):
                y = max(skyline[x:x + w])
                if y + h + GUTTER <= side and (best is None or y < best[1]):
                    best = (x, y, turned, w)
        if best is None:
            return None
        x, y, turned, w = best
        h = (sizes[i][0] if turned else sizes[i][1]) + GUTTER
        for column in range(x, x + w):
            skyline[column] = y + h
        places[i] = (x, y + GUTTER, turned)
    return places


def layout(side):
    """Every face with its plane coordinates and its patch; one scale (pixels per metre) for
    all, the largest that fits."""
    shaped = []
    for kind, corners in faces():
        normal, right, up = face_frame(corners)
        points = flat(corners, right, up)
        size = (max(p[0] for p in points), max(p[1] for p in points))
        shaped.append(dict(kind=kind, corners=corners, normal=normal, points=points, size=size))
    scale = side / 2.0
    while True:
        sizes = [(math.ceil(f["size"][0] * scale), math.ceil(f["size"][1] * scale)) for f in shaped]
        places = pack(sizes, side)
        if places:
            break
        scale *= 0.99
    for face, (x, y, turned), size in zip(shaped, places, sizes):
        face["origin"], face["turned"] = (x, y), turned
        face["pixels"] = size[::-1] if turned else size
    return shaped, scale


def to_atlas(face, point, scale):
    """A point of the face's plane (metres) in atlas pixels."""
    ox, oy = face["origin"]
    u, v = point
    if face["turned"]:  # the face's up runs along the atlas's -x
        return ox + (face["size"][1] - v) * scale, oy + u * scale
    return ox + u * scale, oy + v * scale


def from_atlas(face, x, y, scale):
    """The atlas pixel centre (x, y) as a point of the face's plane, clamped to the face."""
    ox, oy = face["origin"]
    fw, fh = face["size"]
    a, b = (x + 0.5 - ox) / scale, (y + 0.5 - oy) / scale
    u, v = (b, fh - a) if face["turned"] else (a, b)
    return min(max(u, 0.0), fw), min(max(v, 0.0), fh)


def mesh(shaped, scale, side):
    vertices, uv, triangles = [], [], []
    for face in shaped:
        first = len(vertices)
        for corner, point in zip(face["corners"], face["points"]):
            vertices.append([round(c, 5) for c in corner])
            x, y = to_atlas(face, point, scale)
            uv.append([round(x / side, 6), round(y / side, 6)])
        for a, b, c in ((0, 1, 2), (0, 2, 3)):
            ia, ib, ic = first + a, first + b, first + c
            # Front faces wind clockwise seen from the front: cross(b - a, c - a) points out.
            facing = cross(sub(vertices[ib], vertices[ia]), sub(vertices[ic], vertices[ia]))
            if dot(facing, face["normal"]) < 0:
                ib, ic = ic, ib
            triangles += [ia, ib, ic]
    return {"vertices": vertices, "uv": uv, "triangles": triangles}


# ---- noise -------------------------------------------------------------------------------

def hash2(ix, iy, seed):
    h = (ix * 374761393 + iy * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0


def value_noise(x, y, seed):
    ix, iy = math.floor(x), math.floor(y)
    fx, fy = x - ix, y - iy
    fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
    a, b = hash2(ix, iy, seed), hash2(ix + 1, iy, seed)
    c, d = hash2(ix, iy + 1, seed), hash2(ix + 1, iy + 1, seed)
    return a + (b - a) * fx + (c - a) * fy + (a - b - c + d) * fx * fy


def fbm(x, y, seed, octaves=4):
    total, amplitude, norm = 0.0, 1.0, 0.0
    for o in range(octaves):
        total += value_noise(x, y, seed + o * 17) * amplitude
        norm += amplitude
        x, y, amplitude = x * 2.03, y * 2.03, amplitude * 0.5
    return total / norm


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return [a[i] + (b[i] - a[i]) * t for i in range(3)]


def smooth(e0, e1, x):
    t = max(0.0, min(1.0, (x - e0) / (e1 - e0)))
    return t * t * (3 - 2 * t)


# ---- the car's pictures ------------------------------------------------------------------

PAINT = [214, 44, 52]  # a bright red that reads from afar
GLASS = [46, 74, 104]
TRIM = [40, 40, 46]
MUD = [104, 78, 50]
DUST = [150, 134, 110]


def clean_colour(kind, u, v, w, h):
    """The washed car at (u, v) metres on a face of w x h metres: paint, glass and lights,
    with a soft sheen so a washed patch shines."""
    colour = list(PAINT)
    shine = 0.0
    if kind in ("window", "windscreen", "rear"):
        colour = list(GLASS)
        inset = 0.05
        if u < inset or v < inset or u > w - inset or v > h - inset:
            colour = list(TRIM)
        # A bright diagonal streak across the glass.
        streak = abs((u - v * 0.8) - w * 0.35)
        shine = 0.55 * (1 - smooth(0.03, 0.12, streak))
    elif kind == "side":
        if abs(v - h * 0.62) < 0.012:  # a crease along the body
            colour = mix(PAINT, [255, 255, 255], 0.35)
        for door in (0.92, 1.48):
            if abs(u - door) < 0.01 and v > 0.08:
                colour = mix(PAINT, [0, 0, 0], 0.45)
        for wheel in (0.45, 1.75):  # dark arches over the wheels
            if math.hypot(u - wheel, v + 0.05) < 0.3:
                colour = list(TRIM)
        if abs(u - 1.2) < 0.07 and abs(v - h * 0.74) < 0.015:  # a door handle
            colour = [200, 200, 205]
        shine = 0.3 * (1 - smooth(0.0, 0.08, abs(v - h * 0.82)))
    elif kind == "front":
        for lamp in (0.2, w - 0.2):
            if math.hypot(u - lamp, v - h * 0.62) < 0.1:
                colour = [255, 244, 200]
        if abs(u - w / 2) < 0.28 and abs(v - h * 0.45) < 0.07:
            colour = list(TRIM)
        if v < 0.08:
            colour = list(TRIM)
    elif kind == "back":
        for lamp in (0.16, w - 0.16):
            if abs(u - lamp) < 0.1 and abs(v - h * 0.62) < 0.06:
                colour = [250, 60, 40]
        if abs(u - w / 2) < 0.2 and abs(v - h * 0.4) < 0.06:  # the number plate
            colour = [235, 235, 225]
        if v < 0.08:
            colour = list(TRIM)
    else:  # hood and roof: paint with a long highlight
        shine = 0.3 * (1 - smooth(0.0, 0.3, abs(u - w * 0.3)))
    return mix(colour, [255, 255, 255], shine)


def dirt_amount(kind, u, v, w, h, seed):
    """How much grime covers (u, v), and how much mud: a dusty film over everything, thick and
    splashed with mud low on the body where the wheels throw it, drips down the glass."""
    low = 1 - smooth(0.0, 0.4, v) if kind in ("side", "front", "back") else 0.0
    film = 0.42 + 0.35 * fbm(u * 2.5, v * 2.5, seed) + 0.4 * low
    if kind in ("window", "windscreen", "rear"):
        drips = smooth(0.45, 0.7, fbm(u * 14.0, v * 1.2, seed + 5, 3))
        film = 0.35 + 0.45 * drips
    # Splashes: blobs where a fine noise peaks, the more of them the lower on the body.
    blobs = fbm(u * 10.0 + 3.1, v * 10.0 - 1.7, seed + 7, 3)
    threshold = 0.64 - 0.16 * low
    splash = smooth(threshold, threshold + 0.04, blobs)
    return min(1.0, film), splash


def dirty_colour(kind, u, v, w, h, seed):
    base = clean_colour(kind, u, v, w, h)
    grey = sum(base) / 3.0
    dull = [c * 0.75 for c in mix([grey, grey, grey], base, 0.55)]  # faded, no shine left
    film, splash = dirt_amount(kind, u, v, w, h, seed)
    grime = mix(DUST, MUD, fbm(u * 5.0, v * 5.0, seed + 3))
    colour = mix(dull, grime, film)
    mud = [c * (0.6 + 0.25 * value_noise(u * 30.0, v * 30.0, seed + 9)) for c in MUD]
    return mix(colour, mud, splash)


def render_car(shaped, scale, side, dirty):
    """Pixels row by row from the bottom (texture order); each pixel takes the face whose patch
    (with its gutter) holds it, at the clamped point of that face."""
    owner = [None] * (side * side)
    for index, face in enumerate(shaped):
        ox, oy = face["origin"]
        w, h = face["pixels"]
        for y in range(max(0, oy - GUTTER), min(side, oy + h + GUTTER)):
            for x in range(max(0, ox - GUTTER), min(side, ox + w + GUTTER)):
                if owner[y * side + x] is None or (ox <= x < ox + w and oy <= y < oy + h):
                    owner[y * side + x] = index
    pixels = []
    for y in range(side):
        for x in range(side):
            index = owner[y * side + x]
            if index is None:
                colour = dirty_colour("hood", x / scale, y / scale, 1, 1, 11) if dirty else PAINT
            else:
                face = shaped[index]
                fw, fh = face["size"]
                u, v = from_atlas(face, x, y, scale)
                seed = 11 + index * 5
                if dirty:
                    colour = dirty_colour(face["kind"], u, v, fw, fh, seed)
                else:
                    colour = clean_colour(face["kind"], u, v, fw, fh)
            pixels.append([int(round(max(0, min(255, c)))) for c in colour] + [255])
    return pixels


# ---- the wall ----------------------------------------------------------------------------

def wall_colour(x, y):
    """Tired plaster over brick at (x, y) metres on a 6 x 3 m wall, y up: blotchy stains, bare
    brick where plaster fell off, streaks running down from the top, grime at the foot."""
    plaster = mix([172, 164, 148], [120, 112, 98], smooth(0.3, 0.7, fbm(x * 1.2, y * 1.2, 5)))
    bare = fbm(x * 0.7 + 4.0, y * 0.7, 9)
    if bare > 0.57:
        row = math.floor(y / 0.15)
        shift = 0.15 if row % 2 else 0.0
        mortar = (y % 0.15) < 0.02 or ((x + shift) % 0.3) < 0.02
        brick = mix([150, 84, 62], [118, 66, 50], hash2(math.floor((x + shift) / 0.3), row, 3))
        plaster = [150, 146, 136] if mortar else brick
    streaks = fbm(x * 9.0, y * 0.6, 13, 3)
    run = smooth(0.5, 0.75, streaks) * smooth(0.0, 2.6, y)  # longer from the top down
    colour = mix(plaster, [92, 86, 74], run * 0.6)
    colour = mix(colour, [84, 74, 60], (1 - smooth(0.0, 0.5, y)) * 0.7)  # splashed foot
    # Cracks: thin lines along a noise's middle, only where a second noise allows.
    crack = abs(fbm(x * 1.6, y * 1.6, 21, 3) - 0.5)
    if crack < 0.006 and fbm(x * 0.7, y * 0.7, 29, 2) > 0.55:
        colour = [c * 0.5 for c in colour]
    return colour


def render_wall():
    pixels = []
    for y in range(WALL_H):
        for x in range(WALL_W):
            colour = wall_colour((x + 0.5) / WALL_W * 6.0, (y + 0.5) / WALL_H * 3.0)
            pixels.append([int(round(max(0, min(255, c)))) for c in colour] + [255])
    return pixels


def write_png(name, pixels, width, height):
    # The PNG stores the top row first; these pixels start at the bottom row.
    flat_rows = []
    for y in reversed(range(height)):
        for p in pixels[y * width:(y + 1) * width]:
            flat_rows += p
    png(os.path.join(ROOT, "textures", name), flat_rows, width, height)
    print("wrote textures/" + name)


if __name__ == "__main__":
    os.makedirs(os.path.join(ROOT, "meshes"), exist_ok=True)
    shaped, scale = layout(CAR_SIZE)
    with open(os.path.join(ROOT, "meshes", "car_body.json"), "w") as f:
        json.dump(mesh(shaped, scale, CAR_SIZE), f, separators=(",", ":"))
        f.write("\n")
    print("wrote meshes/car_body.json (%.1f pixels per metre)" % scale)
    write_png("car_clean.png", render_car(shaped, scale, CAR_SIZE, False), CAR_SIZE, CAR_SIZE)
    write_png("car_dirty.png", render_car(shaped, scale, CAR_SIZE, True), CAR_SIZE, CAR_SIZE)
    write_png("wall_dirty.png", render_wall(), WALL_W, WALL_H)
