#!/usr/bin/env python3
"""Makes the yard's machine models as glTF 2.0 binaries, built from primitives:

    assets/meshes/battery_producer.glb   a generator: battery bay on top, red and black cables,
                                         a gauge, a lightning bolt, a board for the progress lights
    assets/meshes/water_producer.glb     a pump with a conveyor, a frame round the glass tank,
                                         pipes down to a tap on the output side
    assets/meshes/paint_producer.glb     a mixer's stand: two conveyors, a collar, paint cans
    assets/meshes/paint_mixer.glb        the drum that turns: striped so the turning shows
    assets/meshes/bicycle_station.glb    a bike on a trainer stand with a dynamo
    assets/meshes/bicycle_wheel.glb      one of its wheels, apart so the scene can turn the back one
    assets/meshes/ride_car.glb           the closing ride: body, windows, wheels, lights, sign
    assets/meshes/gate_post.glb          a brick post with a cap and a lamp

Shapes are written in the engine's frame (left-handed, +Y up, +Z forward, the camera's side of a
machine is its -Z face) and stored the glTF way: X mirrored, counter-clockwise fronts. Each
colour is one primitive with its own material, whose base colour is the hex value as the
engine's materials hold it (so the yard's palette carries over unchanged). The game merges the
primitives into one mesh coloured per vertex. Run it again after changing a shape; the outputs
are committed, the game never runs it. Standard library only.
"""
import json
import math
import os
import struct

OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "meshes")

# The yard's palette (the same hex values as assets/materials/).
BATTERY = "#5FCB4A"
DARK = "#2E2E2E"
CHARCOAL = "#2B2F3A"
YELLOW = "#F7D038"
RIDE = "#F4B63A"
PINK = "#EE5FA0"
WATER = "#3DA5F5"
WHITE = "#F2F2F2"
LIGHT = "#E6E6E6"
STEEL = "#9AA0A6"
RED = "#E5533D"
GLASS = "#BFE6FA"
CREAM = "#FFF6C8"
TYRE = "#26262B"
BRICK = "#C8674A"
STONE = "#D9D2C3"
ORANGE = "#E8892B"


# ---- vectors and rotations ----------------------------------------------------------------

def add(a, b):
    return [a[i] + b[i] for i in range(3)]


def sub(a, b):
    return [a[i] - b[i] for i in range(3)]


def mul(a, s):
    return [v * s for v in a]


def dot(a, b):
    return sum(a[i] * b[i] for i in range(3))


def cross(a, b):
    return [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]


def norm(a):
    n = math.sqrt(dot(a, a))
    return [v / n for v in a] if n > 0 else [0.0, 1.0, 0.0]


def matmul(a, b):
    return [[sum(a[r][k] * b[k][c] for k in range(3)) for c in range(3)] for r in range(3)]


def apply(m, v):
    return [sum(m[r][k] * v[k] for k in range(3)) for r in range(3)]


IDENTITY = [[1, 0, 0], [0, 1, 0], [0, 0, 1]]


def rot_x(deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return [[1, 0, 0], [0, c, -s], [0, s, c]]


def rot_y(deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return [[c, 0, s], [0, 1, 0], [-s, 0, c]]


def rot_z(deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return [[c, -s, 0], [s, c, 0], [0, 0, 1]]


def euler(deg):
    """The engine's Euler degrees: Z first, then X, then Y."""
    return matmul(rot_y(deg[1]), matmul(rot_x(deg[0]), rot_z(deg[2])))


def align_y(direction):
    """A rotation that turns +Y onto `direction`."""
    d = norm(direction)
    axis = cross([0, 1, 0], d)
    s = math.sqrt(dot(axis, axis))
    c = d[1]
    if s < 1e-9:
        return IDENTITY if c > 0 else rot_x(180)
    k = mul(axis, 1 / s)
    x, y, z = k
    t = 1 - c
    return [[t * x * x + c, t * x * y - s * z, t * x * z + s * y],
            [t * x * y + s * z, t * y * y + c, t * y * z - s * x],
            [t * x * z - s * y, t * y * z + s * x, t * z * z + c]]


# ---- the model: polygons per colour -------------------------------------------------------

class Model:
    """Polygons grouped by colour; each polygon is (positions, normals), convex, any winding:
    the writer turns each triangle to face its normals."""

    def __init__(self):
        self.parts = {}

    def polygon(self, color, points, normals):
        self.parts.setdefault(color, []).append((points, normals))

    def place(self, color, polygons, rotation=IDENTITY, at=(0, 0, 0)):
        for points, normals in polygons:
            self.polygon(color, [add(apply(rotation, p), at) for p in points],
                         [norm(apply(rotation, n)) for n in normals])

    # Shapes, each built round the origin, then turned by `rotation` and moved to `at`.

    def box(self, color, size, at, rotation=IDENTITY):
        hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
        faces = []
        for axis in range(3):
            for sign in (-1, 1):
                n = [0, 0, 0]
                n[axis] = sign
                u, v = [(1, 2), (0, 2), (0, 1)][axis]
                corners = []
                for a, b in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                    p = [0, 0, 0]
                    p[axis] = sign * [hx, hy, hz][axis]
                    p[u] = a * [hx, hy, hz][u]
                    p[v] = b * [hx, hy, hz][v]
                    corners.append(p)
                faces.append((corners, [n] * 4))
        self.place(color, faces, rotation, at)

    def cylinder(self, color, radius, height, at, rotation=IDENTITY, segments=10,
                 top_radius=None, caps=True):
        """Along +Y, centred; `top_radius` tapers it into a cone or a frustum."""
        r0, r1 = radius, radius if top_radius is None else top_radius
        h = height / 2
        slope = (r0 - r1) / height
        ring = [(math.cos(2 * math.pi * i / segments), math.sin(2 * math.pi * i / segments))
                for i in range(segments)]
        faces = []
        for i in range(segments):
            (c0, s0), (c1, s1) = ring[i], ring[(i + 1) % segments]
            n0, n1 = norm([c0, slope, s0]), norm([c1, slope, s1])
            faces.append(([[c0 * r0, -h, s0 * r0], [c1 * r0, -h, s1 * r0],
                           [c1 * r1, h, s1 * r1], [c0 * r1, h, s0 * r1]], [n0, n1, n1, n0]))
        if caps:
            faces.append(([[c * r0, -h, s * r0] for c, s in ring], [[0, -1, 0]] * segments))
            if r1 > 0:
                faces.append(([[c * r1, h, s * r1] for c, s in ring], [[0, 1, 0]] * segments))
        self.place(color, faces, rotation, at)

    def sphere(self, color, radius, at, scale=(1, 1, 1), segments=10, rings=6):
        faces = []
        for j in range(rings):
            t0, t1 = math.pi * j / rings, math.pi * (j + 1) / rings
            for i in range(segments):
                p0, p1 = 2 * math.pi * i / segments, 2 * math.pi * (i + 1) / segments
                unit = [[math.sin(t) * math.cos(p), math.cos(t), math.sin(t) * math.sin(p)]
                        for t, p in ((t0, p0), (t0, p1), (t1, p1), (t1, p0))]
                points = [[u[k] * radius * scale[k] for k in range(3)] for u in unit]
                normals = [norm([u[k] / scale[k] for k in range(3)]) for u in unit]
                if j == 0:
                    points, normals = points[1:], normals[1:]
                elif j == rings - 1:
                    points, normals = points[:3], normals[:3]
                faces.append((points, normals))
        self.place(color, faces, IDENTITY, at)

    def torus(self, color, radius, tube, at, rotation=IDENTITY, segments=18, sides=8):
        """A ring round +Y (a tyre lying flat before `rotation`)."""
        def point(i, j):
            a, b = 2 * math.pi * i / segments, 2 * math.pi * j / sides
            centre = [math.cos(a) * radius, 0, math.sin(a) * radius]
            n = [math.cos(a) * math.cos(b), math.sin(b), math.sin(a) * math.cos(b)]
            return add(centre, mul(n, tube)), n
        faces = []
        for i in range(segments):
            for j in range(sides):
                quad = [point(i, j), point(i + 1, j), point(i + 1, j + 1), point(i, j + 1)]
                faces.append(([q[0] for q in quad], [q[1] for q in quad]))
        self.place(color, faces, rotation, at)

    def rod(self, color, a, b, radius, segments=8, caps=True):
        """A round bar from point a to point b."""
        length = math.sqrt(dot(sub(b, a), sub(b, a)))
        self.cylinder(color, radius, length, mul(add(a, b), 0.5), align_y(sub(b, a)), segments,
                      caps=caps)

    def pipe(self, color, points, radius, segments=6):
        """Rods through the points with a ball at every bend, so the joints stay closed. The
        rods are open: their ends sit in a ball or in the machine a pipe runs into."""
        for a, b in zip(points, points[1:]):
            self.rod(color, a, b, radius, segments, caps=False)
        for p in points[1:-1]:
            self.sphere(color, radius, p, segments=segments, rings=4)

    def slab(self, color, outline, z0, z1, at=(0, 0, 0), rotation=IDENTITY):
        """A convex outline in the XY plane pushed from z0 to z1: a flat sign or a plate."""
        area = sum(outline[i][0] * outline[(i + 1) % len(outline)][1] -
                   outline[(i + 1) % len(outline)][0] * outline[i][1] for i in range(len(outline)))
        if area < 0:  # counter-clockwise, so the side normals below point outwards
            outline = outline[::-1]
        back = [[x, y, z1] for x, y in outline]
        front = [[x, y, z0] for x, y in outline]
        faces = [(front, [[0, 0, -1]] * len(outline)), (back, [[0, 0, 1]] * len(outline))]
        for i in range(len(outline)):
            j = (i + 1) % len(outline)
            edge = sub(front[j], front[i])
            n = norm(cross(edge, [0, 0, 1]))
            faces.append(([front[i], front[j], back[j], back[i]], [n] * 4))
        self.place(color, faces, rotation, at)


# ---- glTF writer --------------------------------------------------------------------------

def hex_color(text):
    return [int(text[i:i + 2], 16) / 255 for i in (1, 3, 5)] + [1.0]


def write_glb(model, path):
    """One mesh, one primitive per colour; X mirrored into glTF's right-handed frame."""
    chunks = bytearray()
    views, accessors, primitives, materials = [], [], [], []

    def blob(data, target):
        while len(chunks) % 4:
            chunks.append(0)
        views.append({"buffer": 0, "byteOffset": len(chunks), "byteLength": len(data),
                      "target": target})
        chunks.extend(data)
        return len(views) - 1

    for color, polygons in sorted(model.parts.items()):
        positions, normals, indices = [], [], []
        for points, pnormals in polygons:
            base = len(positions)
            for p, n in zip(points, pnormals):
                positions.append([-p[0], p[1], p[2]])
                normals.append([-n[0], n[1], n[2]])
            for k in range(1, len(points) - 1):
                a, b, c = base, base + k, base + k + 1
                facing = cross(sub(positions[b], positions[a]), sub(positions[c], positions[a]))
                mean = add(add(normals[a], normals[b]), normals[c])
                indices.extend((a, b, c) if dot(facing, mean) >= 0 else (a, c, b))
        big = len(positions) > 65535
        pos_view = blob(b"".join(struct.pack("<3f", *p) for p in positions), 34962)
        nrm_view = blob(b"".join(struct.pack("<3f", *n) for n in normals), 34962)
        idx_view = blob(struct.pack("<%d%s" % (len(indices), "I" if big else "H"), *indices),
                        34963)
        lo = [min(p[k] for p in positions) for k in range(3)]
        hi = [max(p[k] for p in positions) for k in range(3)]
        accessors += [
            {"bufferView": pos_view, "componentType": 5126, "count": len(positions),
             "type": "VEC3", "min": lo, "max": hi},
            {"bufferView": nrm_view, "componentType": 5126, "count": len(normals), "type": "VEC3"},
            {"bufferView": idx_view, "componentType": 5125 if big else 5123,
             "count": len(indices), "type": "SCALAR"},
        ]
        first = len(accessors) - 3
        materials.append({"name": color, "pbrMetallicRoughness": {
            "baseColorFactor": hex_color(color), "metallicFactor": 0.0, "roughnessFactor": 0.8}})
        primitives.append({"attributes": {"POSITION": first, "NORMAL": first + 1},
                           "indices": first + 2, "material": len(materials) - 1})
    while len(chunks) % 4:
        chunks.append(0)
    name = os.path.splitext(os.path.basename(path))[0]
    document = {
        "asset": {"version": "2.0", "generator": "Brightyard tools/make_models.py"},
        "scene": 0, "scenes": [{"nodes": [0]}], "nodes": [{"name": name, "mesh": 0}],
        "meshes": [{"name": name, "primitives": primitives}], "materials": materials,
        "accessors": accessors, "bufferViews": views, "buffers": [{"byteLength": len(chunks)}],
    }
    text = json.dumps(document, separators=(",", ":")).encode()
    text += b" " * (-len(text) % 4)
    body = struct.pack("<II", len(text), 0x4E4F534A) + text
    body += struct.pack("<II", len(chunks), 0x004E4942) + bytes(chunks)
    with open(path, "wb") as out:
        out.write(struct.pack("<III", 0x46546C67, 2, 12 + len(body)) + body)


# ---- the models ---------------------------------------------------------------------------

def lightning(model, color, at, size):
    """A lightning bolt standing on the XY plane, facing -Z."""
    s = size
    model.slab(color, [(-0.10 * s, 0.50 * s), (0.22 * s, 0.50 * s), (0.05 * s, 0.08 * s),
                       (-0.28 * s, 0.08 * s)], -0.02, 0.0, at)
    model.slab(color, [(-0.05 * s, 0.12 * s), (0.28 * s, 0.12 * s), (-0.12 * s, -0.50 * s)],
               -0.02, 0.0, at)


def battery_producer():
    """Footprint 2.4 x 2.4; batteries slide along the bay at y 1.75 from z -0.9 to 0.9; the
    progress lights hang at y 2.35, x -0.6 to 0.6, z 0.75 in front of the light board."""
    m = Model()
    m.box(CHARCOAL, [2.5, 0.16, 2.3], [0, 0.08, 0])
    m.box(YELLOW, [2.3, 1.08, 2.1], [0, 0.7, 0])
    m.box(BATTERY, [2.34, 0.12, 2.14], [0, 1.3, 0])  # the green lid
    # The battery bay: a dark bed between two steel rails, the whole depth of the machine.
    m.box(CHARCOAL, [0.9, 0.22, 2.3], [0, 1.47, 0])
    for x in (-0.34, 0.34):
        m.box(STEEL, [0.1, 0.16, 2.3], [x, 1.66, 0])
    # Terminals on the lid, like the battery it makes: red plus, black minus.
    m.cylinder(RED, 0.14, 0.2, [-0.8, 1.46, -0.65])
    m.box(WHITE, [0.16, 0.04, 0.05], [-0.8, 1.57, -0.65])
    m.box(WHITE, [0.05, 0.04, 0.16], [-0.8, 1.57, -0.65])
    m.cylinder(DARK, 0.14, 0.2, [0.8, 1.46, -0.65])
    m.box(WHITE, [0.16, 0.04, 0.05], [0.8, 1.57, -0.65])
    # The face towards the camera: a bolt, a gauge, a vent.
    lightning(m, BATTERY, [-0.45, 0.78, -1.05], 0.95)
    m.cylinder(WHITE, 0.26, 0.05, [0.5, 0.9, -1.06], rot_x(90), 12)
    m.cylinder(CHARCOAL, 0.29, 0.03, [0.5, 0.9, -1.05], rot_x(90), 12)
    m.box(RED, [0.04, 0.2, 0.02], [0.56, 0.96, -1.1], rot_z(-30))
    for i in range(3):
        m.box(CHARCOAL, [0.6, 0.05, 0.02], [0.5, 0.42 - i * 0.1, -1.06])
    # Cables out of the left side to the output stack, red and black.
    for z, color in ((-0.45, RED), (0.15, DARK)):
        m.pipe(color, [[-1.1, 0.95, z], [-1.4, 0.9, z], [-1.55, 0.35, z], [-1.75, 0.07, z],
                       [-2.3, 0.07, z]], 0.07)
        m.box(STEEL, [0.2, 0.2, 0.24], [-1.16, 0.95, z])
    # The light board behind the progress lights, on two posts, with a socket for each light.
    for x in (-0.95, 0.95):
        m.box(CHARCOAL, [0.1, 1.2, 0.1], [x, 1.95, 0.95])
    m.box(CHARCOAL, [1.9, 0.46, 0.12], [0, 2.35, 0.95])
    for i in range(4):
        m.cylinder(LIGHT, 0.15, 0.04, [-0.6 + 0.4 * i, 2.35, 0.88], rot_x(90), 12)
    return m


def water_producer():
    """Footprint 2.4 x 3 round (0, -0.4); the belt carries batteries at y 0.95 from z -1.6 to
    -0.3 at x -0.2; the glass tank (kept apart, transparent) is 1.3 x 1.7 x 1.3 round
    (0.4, 1.75, 0.2); water drops appear at (1.2, 0.2, 0)."""
    m = Model()
    m.box(CHARCOAL, [2.5, 0.12, 2.3], [0, 0.06, 0])
    m.box(WHITE, [2.4, 0.72, 2.2], [0, 0.48, 0])
    m.box(WATER, [2.42, 0.1, 2.22], [0, 0.8, 0])
    # The conveyor: a dark belt with rollers at each end, on legs.
    m.box(CHARCOAL, [0.62, 0.08, 1.7], [-0.2, 0.87, -1.2])
    for z in (-2.0, -0.4):
        m.cylinder(STEEL, 0.07, 0.7, [-0.2, 0.85, z], rot_z(90), 10)
    for x in (-0.45, 0.05):
        m.box(STEEL, [0.06, 0.8, 0.06], [x, 0.42, -1.95])
    # The tank's frame: corner posts, a base ring and a lid with a dome.
    for x in (-0.25, 1.05):
        for z in (-0.45, 0.85):
            m.box(WATER, [0.1, 1.8, 0.1], [x, 1.75, z])
    m.box(WATER, [1.42, 0.1, 1.42], [0.4, 0.88, 0.2])
    m.box(WATER, [1.42, 0.12, 1.42], [0.4, 2.66, 0.2])
    m.sphere(WHITE, 0.35, [0.4, 2.72, 0.2], (1, 0.5, 1))
    # Pipes: from the tank's side down to a tap over the output, and a return pipe at the back.
    m.pipe(STEEL, [[1.05, 1.3, 0.2], [1.4, 1.3, 0.2], [1.4, 0.75, 0.2], [1.4, 0.55, 0.0]], 0.08)
    m.cylinder(RED, 0.1, 0.06, [1.4, 1.42, 0.2], segments=10)
    m.pipe(WATER, [[-0.25, 2.3, 0.85], [-0.8, 2.3, 0.85], [-0.8, 0.9, 0.85]], 0.09)
    # A water drop on the front face.
    m.sphere(WATER, 0.2, [-0.75, 0.45, -1.12], (1, 1, 0.3))
    m.cylinder(WATER, 0.17, 0.2, [-0.75, 0.66, -1.12], top_radius=0.0, segments=12)
    m.box(WATER, [0.55, 0.08, 0.04], [0.55, 0.55, -1.11])
    m.box(WATER, [0.55, 0.08, 0.04], [0.55, 0.38, -1.11])
    return m


def paint_can(m, color, at, radius=0.2, height=0.32):
    x, y, z = at
    m.cylinder(LIGHT, radius, height, [x, y + height / 2, z])
    m.cylinder(color, radius + 0.01, height * 0.5, [x, y + height * 0.45, z])
    m.cylinder(color, radius * 0.9, 0.04, [x, y + height + 0.02, z])
    m.torus(STEEL, radius * 0.8, 0.015, [x, y + height + 0.05, z], rot_x(90), 12, 4)


def paint_producer():
    """Footprint 3.8 x 2; water rides in at y 0.95 from x -1.8, paint out to x 1.8; the mixer
    (its own model, turning) stands at (0, 1.4, 0)."""
    m = Model()
    m.box(CHARCOAL, [2.5, 0.12, 2.1], [0, 0.06, 0])
    m.box(WHITE, [2.4, 0.72, 2.0], [0, 0.48, 0])
    m.box(PINK, [2.42, 0.1, 2.02], [0, 0.8, 0])
    # Splashes of paint down the front.
    for x, color, h in ((-0.8, PINK, 0.35), (-0.55, YELLOW, 0.22), (0.7, WATER, 0.3)):
        m.box(color, [0.2, h, 0.02], [x, 0.8 - h / 2, -1.01])
        m.sphere(color, 0.1, [x, 0.8 - h, -1.01], (1, 1, 0.2), 8, 4)
    # Conveyors in and out, with rollers.
    for x in (-1.3, 1.3):
        m.box(CHARCOAL, [1.2, 0.08, 0.62], [x, 0.87, 0])
        for end in (-0.6, 0.6):
            m.cylinder(STEEL, 0.07, 0.66, [x + end, 0.85, 0], rot_x(90), 10)
    # The collar the drum turns in.
    m.cylinder(STEEL, 0.62, 0.16, [0, 0.92, 0], segments=14)
    m.cylinder(CHARCOAL, 0.15, 0.5, [0, 1.1, 0], segments=10)
    # Paint cans waiting at the back corners.
    paint_can(m, PINK, [-0.85, 0.85, 0.6])
    paint_can(m, YELLOW, [0.85, 0.85, 0.6])
    paint_can(m, WATER, [0.85, 1.17, 0.6], 0.17, 0.26)
    return m


def paint_mixer():
    """Round the mixer's pivot (the drum's axis is +Y): a drum with a rim and stripes, a whisk
    on top, so its turning shows from above."""
    m = Model()
    m.cylinder(PINK, 0.5, 1.0, [0, 0.3, 0], segments=14, top_radius=0.45)
    m.torus(WHITE, 0.47, 0.05, [0, 0.8, 0], segments=14, sides=5)
    m.cylinder(LIGHT, 0.44, 0.02, [0, 0.8, 0], segments=14)
    for i in range(6):
        a = 60 * i
        m.box(YELLOW if i % 2 else WHITE, [0.08, 0.9, 0.04],
              [0.49 * math.sin(math.radians(a)), 0.3, -0.49 * math.cos(math.radians(a))],
              rot_y(180 - a))
    m.cylinder(STEEL, 0.05, 0.45, [0, 1.0, 0], segments=8)
    m.box(STEEL, [1.1, 0.08, 0.16], [0, 1.12, 0])
    m.sphere(RED, 0.1, [0, 1.25, 0], segments=8, rings=5)
    return m


# The bike's wheels, in its own frame before it is turned: axles along X, radius BIKE_WHEEL_RADIUS.
BIKE_WHEELS = ([0, 0.42, -0.5], [0, 0.42, 0.5])
BIKE_WHEEL_RADIUS = 0.34
BIKE_SEAT = [0, 0.88, -0.22]
BIKE_TURN = 38  # degrees about Y, so the camera sees the bike's side


def bike_placement():
    """Where the bike's frame goes in the station: turned by BIKE_TURN and moved so that its
    seat sits over (0, -0.1)."""
    turn = rot_y(BIKE_TURN)
    at = sub([0, 0, -0.1], apply(turn, [0, 0, BIKE_SEAT[2]]))
    at[1] = 0
    return turn, at


def wheel_places():
    """The wheels' centres in the station's frame, where the scene puts its Wheel objects
    (rotation [0, BIKE_TURN, 0])."""
    turn, at = bike_placement()
    return [add(apply(turn, centre), at) for centre in BIKE_WHEELS]


def bicycle_wheel():
    """One bike wheel round its hub, the axle along X, drawn apart from the frame so it can
    turn: a tyre, three bars for six spokes and an orange reflector on one of them, so the
    turning reads from the follow camera even when a frame step nears a spoke's spacing."""
    m = Model()
    r = BIKE_WHEEL_RADIUS
    side = rot_z(90)  # the torus and the hub are built round +Y
    m.torus(TYRE, r, 0.055, [0, 0, 0], side, 16, 4)
    for i in range(3):
        m.box(STEEL, [0.02, 0.035, 2 * (r - 0.04)], [0, 0, 0], rot_x(60 * i))
    m.box(ORANGE, [0.05, 0.06, 0.1], [0, 0, r * 0.6])
    m.cylinder(CHARCOAL, 0.06, 0.1, [0, 0, 0], side, 6)
    return m


def bicycle_station():
    """A compact bike on a trainer stand, turned BIKE_TURN degrees off the Z axis so the
    camera sees its side, inside the footprint (1 x 2.1 round x 0.15); its seat is under the
    rider, who sits at y 0.92 over (0, -0.1). The wheels are bicycle_wheel.glb, at
    wheel_places(): the back one, on the trainer's axle, turns while the rider pedals; the
    front one rests on its block."""
    bike = Model()
    side = rot_z(90)  # round parts built along +Y, turned onto X
    back, front = BIKE_WHEELS
    crank, seat, head = [0, 0.4, -0.05], BIKE_SEAT, [0, 0.9, 0.34]
    for a, b in ((back, crank), (back, seat), (crank, seat), (crank, head), (seat, head),
                 (head, front)):
        bike.rod(PINK, a, b, 0.05, 8)
    bike.box(CHARCOAL, [0.22, 0.07, 0.32], add(seat, [0, 0.06, 0]))
    bike.rod(PINK, head, [0, 1.08, 0.4], 0.04, 6)
    bike.rod(CHARCOAL, [-0.3, 1.08, 0.4], [0.3, 1.08, 0.4], 0.035, 6)
    for x in (-0.32, 0.32):
        bike.cylinder(CHARCOAL, 0.05, 0.12, [x, 1.08, 0.4], rot_z(90), 8)
    bike.cylinder(STEEL, 0.1, 0.05, crank, side, 12)
    for s in (-1, 1):
        pedal = add(crank, [0.1 * s, 0.13 * s, 0])
        bike.rod(STEEL, add(crank, [0.05 * s, 0, 0]), pedal, 0.02, 4)
        bike.box(CHARCOAL, [0.12, 0.03, 0.09], add(pedal, [0.06 * s, 0, 0]))
    # The trainer stand: an A-frame holding the back axle, a block under the front wheel.
    for x in (-0.26, 0.26):
        bike.rod(STEEL, [x, 0.03, -0.78], [x * 0.35, 0.42, -0.5], 0.03, 6)
        bike.rod(STEEL, [x, 0.03, -0.22], [x * 0.35, 0.42, -0.5], 0.03, 6)
    bike.box(STEEL, [0.6, 0.05, 0.1], [0, 0.025, -0.78])
    bike.box(STEEL, [0.6, 0.05, 0.1], [0, 0.025, -0.22])
    bike.box(CHARCOAL, [0.3, 0.08, 0.4], [0, 0.04, 0.5])
    # The dynamo on the back wheel, with a battery mark.
    bike.box(BATTERY, [0.22, 0.22, 0.22], [0.2, 0.42, -0.5])
    bike.box(CHARCOAL, [0.24, 0.05, 0.24], [0.2, 0.55, -0.5])
    bike.box(WHITE, [0.02, 0.1, 0.04], [0.315, 0.42, -0.5])
    bike.box(WHITE, [0.02, 0.04, 0.1], [0.315, 0.42, -0.5])
    turn, at = bike_placement()
    m = Model()
    for color, polygons in bike.parts.items():
        m.place(color, polygons, turn, at)
    return m


def ride_car():
    """The closing ride, front towards +X, wheels on the ground: the body of the washing cars'
    shape (2.2 long, 1.1 wide, cabin up to y 1.29), in the ride's yellow with a roof sign."""
    m = Model()
    # Lower body, with a bonnet step and rounded-off ends.
    m.box(RIDE, [2.2, 0.42, 1.08], [0, 0.5, 0])
    m.box(RIDE, [2.1, 0.12, 1.04], [0, 0.77, 0])
    m.box(CHARCOAL, [2.24, 0.1, 1.1], [0, 0.33, 0])  # a dark skirt between the wheels
    # The cabin: a frustum of glass and yellow pillars, and the roof.
    cabin = [(-0.62, 0.83), (0.48, 0.83), (0.22, 1.27), (-0.45, 1.27)]
    m.slab(GLASS, cabin, -0.44, 0.44)
    for x0, x1 in ((-0.64, -0.46), (0.46, 0.2)):  # the pillars at the glass's four corners
        for z0, z1 in ((-0.45, -0.37), (0.37, 0.45)):
            m.slab(RIDE, [(x0, 0.83), (x0 + 0.1, 0.83), (x1 + 0.1, 1.27), (x1, 1.27)], z0, z1)
    m.box(RIDE, [0.2, 0.44, 0.9], [-0.12, 1.05, 0])
    m.box(RIDE, [0.75, 0.06, 0.86], [-0.115, 1.3, 0])
    # The roof sign, white with a dark band.
    m.box(WHITE, [0.42, 0.14, 0.36], [-0.12, 1.4, 0])
    m.box(CHARCOAL, [0.44, 0.04, 0.38], [-0.12, 1.37, 0])
    # Bumpers, lights, a chequered stripe along each side.
    m.box(CHARCOAL, [0.1, 0.14, 1.14], [1.12, 0.4, 0])
    m.box(CHARCOAL, [0.1, 0.14, 1.14], [-1.12, 0.4, 0])
    for z in (-0.36, 0.36):
        m.box(CREAM, [0.04, 0.12, 0.22], [1.11, 0.62, z])
        m.box(RED, [0.04, 0.1, 0.2], [-1.11, 0.62, z])
    for side in (-0.55, 0.55):
        for i in range(10):
            x = -0.9 + 0.2 * i
            m.box(CHARCOAL if i % 2 == 0 else WHITE, [0.1, 0.07, 0.02], [x, 0.6, side])
            m.box(WHITE if i % 2 == 0 else CHARCOAL, [0.1, 0.07, 0.02], [x, 0.53, side])
        m.box(CHARCOAL, [0.02, 0.3, 0.02], [-0.05, 0.55, side])  # the door's gap
    # Wheels: tyre, hubcap.
    for x in (-0.65, 0.65):
        for z in (-0.5, 0.5):
            m.cylinder(TYRE, 0.28, 0.2, [x, 0.28, z], rot_x(90), 16)
            m.cylinder(LIGHT, 0.14, 0.22, [x, 0.28, z], rot_x(90), 12)
    return m


def gate_post():
    """A brick post 0.4 square and 1.5 high round its middle, with a stone cap and a lamp."""
    m = Model()
    m.box(STONE, [0.5, 0.16, 0.5], [0, -0.67, 0])
    m.box(BRICK, [0.4, 1.18, 0.4], [0, 0.0, 0])
    for i in range(5):  # mortar lines
        m.box(STONE, [0.42, 0.025, 0.42], [0, -0.45 + 0.22 * i, 0])
    m.box(STONE, [0.52, 0.1, 0.52], [0, 0.63, 0])
    m.box(STONE, [0.4, 0.06, 0.4], [0, 0.71, 0])
    m.cylinder(CHARCOAL, 0.05, 0.14, [0, 0.8, 0], segments=8)
    m.sphere(YELLOW, 0.14, [0, 0.98, 0], segments=10, rings=6)
    m.cylinder(CHARCOAL, 0.08, 0.05, [0, 1.12, 0], segments=8)
    return m


MODELS = {
    "battery_producer": battery_producer,
    "water_producer": water_producer,
    "paint_producer": paint_producer,
    "paint_mixer": paint_mixer,
    "bicycle_station": bicycle_station,
    "bicycle_wheel": bicycle_wheel,
    "ride_car": ride_car,
    "gate_post": gate_post,
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, build in MODELS.items():
        path = os.path.join(OUT, name + ".glb")
        write_glb(build(), path)
        print("%-40s %6d bytes" % (os.path.relpath(path), os.path.getsize(path)))
    for place in wheel_places():
        print("bicycle wheel at [%.4f, %.4f, %.4f]" % tuple(place))


if __name__ == "__main__":
    main()
