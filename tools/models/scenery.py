"""The levels' props: the fuel station, the finish gate, signs, cargo, the
container, the delivery van, rocks, the guard rail, the dinosaur and the
dragon, pickups, and the parking lot's walls and gates.

Each model stands on its origin (y = 0 is the ground) unless its docstring
says otherwise. Models that scenes repeat many times (trees, lamps, walls)
are kept to a few dozen faces, so the renderer can draw them as instances
of one mesh; the scenery beside the roads is in roadside.py."""
import math
import random

from gltf_writer import Mesh, Node, write_gltf
from palette import COMMON, GLASS, LAMP, RIM, RUBBER, TRIM
from lettering import sign_texture
from textures import checker_texture, planks_texture, stripes_texture

WHITE = ((0.95, 0.95, 0.95, 1), None)
RED = ((0.85, 0.1, 0.08, 1), None)


def face(mesh, material, points, towards):
    """A flat polygon whose normal points along `towards` (its winding is
    turned round when it would face away)."""
    a, b, c = points[0], points[1], points[2]
    u = [b[i] - a[i] for i in range(3)]
    v = [c[i] - a[i] for i in range(3)]
    n = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
    if sum(n[i] * towards[i] for i in range(3)) < 0:
        points = list(reversed(points))
    mesh.polygon(material, points)


def fuel_station(out):
    """Canopy: the roof over the pumps, its origin at the roof's centre (the
    scenes hang it 4.5 m up), held by two pillars on its +x side so the road
    under the other half stays clear. Kiosk: the shop, front facing +z.
    Shelter: a 7 x 6 m roof on four corner pillars, its origin at the roof's
    centre 5 m up."""
    canopy = Mesh()
    canopy.box("White", (0, 0, 0), (10, 0.5, 6))
    canopy.box("Brand", (0, -0.02, 0), (10.06, 0.28, 6.06))
    for x in (-3, 0, 3):
        canopy.box(LAMP, (x, -0.27, 0), (1.4, 0.04, 0.5))
    for z in (-2.2, 2.2):
        canopy.box("White", (3.0, -2.25, z), (0.45, 4.5, 0.45))
        canopy.box("Brand", (3.0, -4.1, z), (0.5, 0.8, 0.5))
    kiosk = Mesh()
    kiosk.box("White", (0, 1.6, 0), (5, 3.2, 4))
    kiosk.box("Brand", (0, 3.35, 0), (5.2, 0.4, 4.2))
    kiosk.box(GLASS, (-0.8, 1.4, 2.01), (2.6, 1.8, 0.04))
    kiosk.box(TRIM, (1.6, 1.1, 2.01), (1.0, 2.2, 0.04))
    # the price sign beside the shop
    kiosk.box(TRIM, (3.4, 2.0, 1.8), (0.2, 4.0, 0.2))
    kiosk.box("Brand", (3.4, 4.4, 1.8), (0.3, 1.6, 1.4))
    kiosk.box("White", (3.4, 4.6, 1.8), (0.34, 0.5, 1.2))
    shelter = Mesh()  # the inspection bay's roof, origin at its centre, a pillar at each corner
    shelter.box("White", (0, 0, 0), (7, 0.3, 6))
    shelter.box("Brand", (0, -0.02, 0), (7.06, 0.18, 6.06))
    for x in (-3.3, 3.3):
        for z in (-2.8, 2.8):
            shelter.box(TRIM, (x, -2.5, z), (0.25, 5.0, 0.25))
    mats = dict(COMMON, White=WHITE, Brand=((0.1, 0.55, 0.2, 1), None))
    write_gltf(out / "fuel_station.gltf", [Node("Canopy", canopy), Node("Kiosk", kiosk), Node("Shelter", shelter)],
               mats)


def finish_gate(out):
    """Gate: two poles 8.8 m apart and a chequered banner 4.6 m up.
    Line: a chequered strip across the road, a hair above the ground."""
    gate = Mesh()
    for s in (-1, 1):
        gate.box("White", (s * 4.4, 2.4, 0), (0.3, 4.8, 0.3))
        gate.box("Red", (s * 4.4, 0.3, 0), (0.4, 0.6, 0.4))
    gate.box("Chequer", (0, 4.6, 0), (9.0, 0.9, 0.2), uv_scale=0.9)
    line = Mesh()
    line.box("Chequer", (0, 0.065, 0), (8.0, 0.01, 1.2), uv_scale=1.2)
    mats = {"White": WHITE, "Red": RED, "Chequer": ((1, 1, 1, 1), "chequer")}
    write_gltf(out / "finish_gate.gltf", [Node("Gate", gate), Node("Line", line)], mats,
               {"chequer": checker_texture()})


def signs(out):
    """Left and Right: turn signs (a board with chevrons, origin at its
    centre). Chevron: one flat arrow pointing along +z, 1.2 m wide, for the
    chasing arrows. Board: the mission notice board on two legs."""
    nodes = []
    for name, d in (("Left", -1), ("Right", 1)):
        m = Mesh()
        m.box("Board", (0, 0, 0), (2.2, 1.1, 0.12))
        for i in (-0.45, 0.35):
            tip, back = i + d * 0.3, i - d * 0.1
            for side in (-1, 1):
                z = side * 0.065
                # each chevron is two quads (its outline is not convex)
                face(m, "Arrow", [(back, 0.4, z), (tip, 0.0, z), (tip - d * 0.25, 0.0, z),
                                  (back - d * 0.25, 0.4, z)], (0, 0, side))
                face(m, "Arrow", [(tip, 0.0, z), (back, -0.4, z), (back - d * 0.25, -0.4, z),
                                  (tip - d * 0.25, 0.0, z)], (0, 0, side))
        nodes.append(Node(name, m))
    chevron = Mesh()
    for sx in (-1, 1):
        for y in (0.05, -0.05):
            face(chevron, "Arrow", [(0, y, 0.3), (sx * 0.6, y, -0.3), (sx * 0.35, y, -0.3), (0, y, 0.0)],
                 (0, 1 if y > 0 else -1, 0))
    nodes.append(Node("Chevron", chevron))
    board = Mesh()
    for s in (-1, 1):
        board.box("Wood", (s * 1.2, 1.6, 0), (0.15, 3.2, 0.15))
    board.box("Wood", (0, 3.2, 0), (3.1, 1.7, 0.1))
    board.box("Paper", (0, 3.2, -0.06), (2.8, 1.4, 0.02))
    board.box("Paper", (0, 3.2, 0.06), (2.8, 1.4, 0.02))
    board.box("Board", (-0.6, 3.45, -0.075), (1.2, 0.12, 0.01))
    board.box("Board", (0.2, 3.15, -0.075), (2.0, 0.08, 0.01))
    board.box("Board", (0.2, 2.95, -0.075), (2.0, 0.08, 0.01))
    nodes.append(Node("Board", board))
    mats = {"Board": ((0.1, 0.16, 0.35, 1), None), "Arrow": ((1.0, 0.85, 0.1, 1), None),
            "Wood": ((0.45, 0.3, 0.18, 1), None), "Paper": ((0.95, 0.94, 0.86, 1), None)}
    write_gltf(out / "signs.gltf", nodes, mats)


def cargo(out):
    """Loads for the player's truck, each centred on its origin: Crates
    (2 x 1 x 2.5 m), Pipes (1.8 x 0.6 x 3.5 m) and Boat (1.6 x 0.8 x 4 m)."""
    crates = Mesh()
    for x, z, y, s in ((-0.5, -0.62, -0.25, 0.95), (0.5, -0.62, -0.25, 0.95), (-0.5, 0.62, -0.25, 0.95),
                       (0.5, 0.62, -0.25, 0.95), (0.0, -0.3, 0.27, 0.9)):
        crates.box("Wood", (x, y, z), (s, s * 0.5, 1.2), uv_scale=0.5)
    crates.box("Strap", (0, 0, -0.62), (2.04, 1.02, 0.08))
    pipes = Mesh()
    for x in (-0.6, 0.0, 0.6):
        pipes.cylinder("Steel", (x, 0, 0), 0.29, 3.5, axis="z", sides=10, cap="Dark")
    pipes.box("Strap", (0, 0, -1.0), (1.84, 0.62, 0.08))
    pipes.box("Strap", (0, 0, 1.0), (1.84, 0.62, 0.08))
    boat = Mesh()
    boat.box("Hull", (0, -0.1, -0.4), (1.6, 0.6, 3.2))
    boat.wedge("Hull", (0, -0.4, 1.6), (1.6, 0.6, 0.8))
    boat.box("Stripe", (0, 0.05, -0.4), (1.62, 0.1, 3.22))
    boat.box(GLASS, (0, 0.35, 0.2), (1.2, 0.3, 0.05))
    boat.box("Dark", (0, 0.25, -1.7), (0.3, 0.6, 0.3))  # outboard motor
    mats = dict(COMMON, Wood=((0.78, 0.58, 0.34, 1), "planks"), Strap=((0.1, 0.1, 0.12, 1), None),
                Steel=((0.62, 0.64, 0.68, 1), None), Dark=((0.2, 0.2, 0.22, 1), None),
                Hull=((0.95, 0.95, 0.97, 1), None), Stripe=((0.1, 0.35, 0.75, 1), None))
    write_gltf(out / "cargo.gltf", [Node("Crates", crates), Node("Pipes", pipes), Node("Boat", boat)], mats,
               {"planks": planks_texture()})


def container(out):
    """A 6 m shipping container, 2.4 x 2.6 m, white so scenes tint it."""
    m = Mesh()
    m.box("Paint", (0, 1.3, 0), (2.4, 2.6, 6.0))
    for i in range(9):  # ribs along both sides
        z = -2.6 + i * 0.65
        for s in (-1, 1):
            m.box("Paint", (s * 1.22, 1.3, z), (0.05, 2.4, 0.12))
    for s in (-1, 1):  # door bars and the frame at each end
        m.box(TRIM, (s * 0.45, 1.3, 3.01), (0.06, 2.4, 0.04))
        m.box("Frame", (0, 1.3, s * 2.98), (2.44, 2.64, 0.08))
    mats = dict(COMMON, Paint=((1, 1, 1, 1), None), Frame=((0.8, 0.8, 0.8, 1), None))
    write_gltf(out / "container.gltf", [Node("Container", m)], mats)


def van(out):
    """The delivery van of the closing cut-scenes: a box body and a cab,
    7 m long, front towards +z."""
    m = Mesh()
    m.box("Body", (0, 1.85, -0.9), (2.4, 2.6, 5.0))
    m.box("Stripe", (0, 1.4, -0.9), (2.42, 0.3, 5.02))
    m.box("Cab", (0, 1.35, 2.45), (2.3, 1.9, 1.7))
    m.box(GLASS, (0, 1.75, 3.31), (2.0, 0.75, 0.04))
    for s in (-1, 1):
        m.box(GLASS, (s * 1.16, 1.75, 2.5), (0.04, 0.6, 1.0))
        m.box(LAMP, (s * 0.8, 0.85, 3.31), (0.3, 0.2, 0.04))
    m.box(TRIM, (0, 0.45, 0), (2.0, 0.3, 6.8))
    m.box(TRIM, (0, 0.5, 3.35), (2.4, 0.3, 0.15))
    for z in (2.3, -2.3):
        for s in (-1, 1):
            m.cylinder(RUBBER, (s * 1.05, 0.45, z), 0.45, 0.32, axis="x", sides=12)
            m.cylinder(RIM, (s * 1.07, 0.45, z), 0.24, 0.34, axis="x", sides=8)
    mats = dict(COMMON, Body=((0.95, 0.95, 0.97, 1), None), Stripe=((0.9, 0.45, 0.1, 1), None),
                Cab=((0.9, 0.45, 0.1, 1), None))
    write_gltf(out / "van.gltf", [Node("Van", m)], mats)


def rock(out):
    """A lumpy boulder about 3 m across and 2 m high, from three jittered rings."""
    rnd = random.Random(21)
    sides = 7
    rings = [(0.0, 1.5), (0.9, 1.45), (1.6, 1.0), (2.0, 0.35)]
    pts = []
    for y, r in rings:
        ring = []
        for i in range(sides):
            a = 2 * math.pi * (i + rnd.uniform(-0.2, 0.2)) / sides
            rr = r * rnd.uniform(0.8, 1.1)
            ring.append((rr * math.cos(a), y + rnd.uniform(-0.1, 0.1) * (y > 0), rr * math.sin(a)))
        pts.append(ring)
    m = Mesh()
    m.lofted("Stone", pts)
    write_gltf(out / "rock.gltf", [Node("Rock", m)], {"Stone": ((0.55, 0.52, 0.48, 1), None)})


def street(out):
    """Rail: an 18 m guard rail along z."""
    rail = Mesh()
    for z in (-8.5, 0, 8.5):
        rail.box(TRIM, (0, 0.4, z), (0.12, 0.8, 0.12))
    rail.box("Steel", (0.08, 0.62, 0), (0.05, 0.32, 18))
    mats = dict(COMMON, Steel=((0.6, 0.62, 0.65, 1), None))
    write_gltf(out / "street.gltf", [Node("Rail", rail)], mats)


def creatures(out):
    """Dino: a long-necked dinosaur, 9 m long, head towards +z. Dragon:
    wings spread 7 m, origin at its body's centre."""
    dino = Mesh()
    dino.box("Skin", (0, 2.5, 0), (2.0, 2.2, 4.4))
    dino.box("Belly", (0, 1.55, 0), (1.7, 0.4, 3.6))
    for x in (-0.7, 0.7):
        for z in (-1.5, 1.5):
            dino.box("Skin", (x, 0.75, z), (0.65, 1.5, 0.65))
    dino.box("Skin", (0, 4.2, 2.5), (0.8, 3.6, 0.8))
    dino.box("Skin", (0, 6.1, 3.0), (0.9, 0.8, 1.7))
    for s in (-1, 1):
        dino.box(TRIM, (s * 0.46, 6.25, 3.4), (0.04, 0.16, 0.16))
    dino.box("Skin", (0, 2.7, -2.9), (1.2, 1.1, 1.6))
    dino.box("Skin", (0, 2.4, -4.2), (0.7, 0.6, 1.4))
    dino.box("Skin", (0, 2.1, -5.2), (0.35, 0.3, 1.0))
    dragon = Mesh()
    dragon.box("Scales", (0, 0, 0), (1.2, 1.0, 3.2))
    dragon.box("Scales", (0, 0.4, 2.0), (0.8, 0.8, 1.2))
    dragon.box(LAMP, (0, 0.55, 2.62), (0.6, 0.12, 0.04))
    dragon.cylinder("Scales", (0, 0, -2.6), 0.4, 2.2, axis="z", sides=6, radius2=0.05)
    for s in (-1, 1):
        wing = [(s * 0.6, 0.2, 1.0), (s * 3.6, 0.9, 0.2), (s * 3.2, 0.5, -1.4), (s * 0.6, 0.2, -1.2)]
        face(dragon, "Wing", wing, (0, 1, 0))
        face(dragon, "Wing", [(x, y - 0.01, z) for x, y, z in wing], (0, -1, 0))
    mats = dict(COMMON, Skin=((0.35, 0.6, 0.3, 1), None), Belly=((0.75, 0.8, 0.5, 1), None),
                Scales=((0.7, 0.12, 0.1, 1), None), Wing=((0.45, 0.08, 0.1, 1), None))
    write_gltf(out / "creatures.gltf", [Node("Dino", dino), Node("Dragon", dragon)], mats)


def pickups(out):
    """Small spinning pickups, each about 0.8 m and centred: Heart, Roadblock
    (a striped trestle board), Bot (the pursuer) and Burst (its explosion)."""
    heart = Mesh()
    outline = []
    for i in range(16):
        t = 2 * math.pi * i / 16
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        outline.append((x / 40, y / 40 + 0.05))
    # fan each face from its centre: the outline is not convex at the top
    for z in (0.12, -0.12):
        ring = [(x, y, z) for x, y in outline]
        for a, b in zip(ring, ring[1:] + ring[:1]):
            face(heart, "Pink", [(0, 0, z), a, b], (0, 0, 1 if z > 0 else -1))
    for i in range(16):
        a, b = outline[i], outline[(i + 1) % 16]
        face(heart, "Pink", [(a[0], a[1], 0.12), (a[0], a[1], -0.12), (b[0], b[1], -0.12), (b[0], b[1], 0.12)],
             ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2 - 0.05, 0))
    block = Mesh()
    block.box("Stripes", (0, 0.1, 0), (1.2, 0.35, 0.08), uv_scale=0.35)
    for s in (-1, 1):
        block.box(TRIM, (s * 0.45, -0.2, 0), (0.08, 0.6, 0.3))
    bot = Mesh()
    bot.cylinder("BotShell", (0, 0, 0), 0.6, 0.9, sides=8, radius2=0.45)
    bot.box("Eye", (0, 0.15, 0.52), (0.5, 0.16, 0.06))
    for s in (-1, 1):
        bot.cylinder(RUBBER, (s * 0.55, -0.35, 0), 0.25, 0.15, axis="x", sides=8)
    burst = Mesh()
    for axis in ("x", "y", "z"):
        for s in (-1, 1):
            c = {"x": (s * 0.7, 0, 0), "y": (0, s * 0.7, 0), "z": (0, 0, s * 0.7)}[axis]
            r1, r2 = (0.5, 0.02) if s > 0 else (0.02, 0.5)
            burst.cylinder("Flame", c, r1, 1.4, axis=axis, sides=5, radius2=r2)
    burst.box("Core", (0, 0, 0), (0.9, 0.9, 0.9))
    mats = dict(COMMON, Pink=((0.95, 0.3, 0.55, 1), None), Stripes=((1, 1, 1, 1), "stripes"),
                BotShell=((0.25, 0.25, 0.28, 1), None), Eye=((1.0, 0.15, 0.1, 1), None),
                Flame=((1.0, 0.55, 0.1, 1), None), Core=((1.0, 0.85, 0.3, 1), None))
    write_gltf(out / "pickups.gltf", [Node("Heart", heart), Node("Roadblock", block), Node("Bot", bot),
                                      Node("Burst", burst)], mats, {"stripes": stripes_texture()})


def parking_props(out):
    """Wall: a 1 m cube of kerb wall centred on its origin (scenes size it to
    their collider), concrete with a red and white cap. Post and Bar: a
    checkpoint gate's post (0.2 x 2.4 x 0.2) and its bar (1 m along x,
    scenes stretch it across the lane), both centred."""
    wall = Mesh()
    wall.box("Concrete", (0, -0.08, 0), (1, 0.84, 1))
    wall.box("Cap", (0, 0.42, 0), (1.02, 0.16, 1.02), uv_scale=0.5)
    post = Mesh()
    for i in range(6):
        post.box("Cyan" if i % 2 == 0 else "White", (0, -1.0 + i * 0.4, 0), (0.2, 0.4, 0.2))
    bar = Mesh()
    for i in range(4):
        bar.box("Cyan" if i % 2 == 0 else "White", (-0.375 + i * 0.25, 0, 0), (0.25, 0.2, 0.2))
    mats = {"Concrete": ((0.68, 0.68, 0.66, 1), None), "Cap": ((1, 1, 1, 1), "stripes"),
            "Cyan": ((0.15, 0.75, 0.95, 1), None), "White": WHITE}
    write_gltf(out / "parking_props.gltf", [Node("Wall", wall), Node("Post", post), Node("Bar", bar)], mats,
               {"stripes": stripes_texture()})


SIGN_TEXTS = [  # node, text, board colour (0..255), board size (w, h)
    ("GoodJob", "GOOD JOB!", (230, 170, 20), (6.0, 1.2)),
    ("Filling", "REFUELLING", (20, 120, 200), (4.4, 0.8)),
    ("Teleport", "TELEPORT", (110, 60, 190), (5.0, 2.0)),
    ("LegTwo", "LEG 2", (20, 160, 170), (6.0, 1.0)),
    ("Check", "CHECK", (230, 120, 20), (4.0, 1.0)),
]


def banners(out):
    """Lettered signs centred on their origin, readable from both faces:
    GoodJob, Filling, Teleport, LegTwo and Check; and Star, a 1 m star."""
    picture, boxes = sign_texture([(text, rgb) for _, text, rgb, _ in SIGN_TEXTS])
    nodes, mats = [], {"Letters": ((1, 1, 1, 1), "letters"), "Star": ((1.0, 0.85, 0.2, 1), None)}
    for (name, _, rgb, (w, h)), (u0, v0, u1, v1) in zip(SIGN_TEXTS, boxes):
        m = Mesh()
        edge = "Edge" + name
        mats[edge] = (tuple(c / 255 * 0.7 for c in rgb) + (1,), None)
        m.box(edge, (0, 0, 0), (w, h, 0.16))
        # the lettered faces, a hair proud of the board, left to right as seen from each side
        hw, hh = w / 2 - 0.05, h / 2 - 0.05
        uv = ((u0, v1), (u0, v0), (u1, v0), (u1, v1))
        m.polygon("Letters", [(-hw, -hh, -0.085), (-hw, hh, -0.085), (hw, hh, -0.085), (hw, -hh, -0.085)], uv)
        m.polygon("Letters", [(hw, -hh, 0.085), (hw, hh, 0.085), (-hw, hh, 0.085), (-hw, -hh, 0.085)], uv)
        nodes.append(Node(name, m))
    star = Mesh()
    points = []
    for i in range(10):
        a = math.pi / 2 + i * math.pi / 5
        r = 0.5 if i % 2 == 0 else 0.22
        points.append((r * math.cos(a), r * math.sin(a)))
    for z in (0.12, -0.12):
        ring = [(x, y, z) for x, y in points]
        for a, b in zip(ring, ring[1:] + ring[:1]):
            face(star, "Star", [(0, 0, z), a, b], (0, 0, 1 if z > 0 else -1))
    for a, b in zip(points, points[1:] + points[:1]):
        face(star, "Star", [(a[0], a[1], 0.12), (a[0], a[1], -0.12), (b[0], b[1], -0.12), (b[0], b[1], 0.12)],
             ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2, 0))
    nodes.append(Node("Star", star))
    write_gltf(out / "banners.gltf", nodes, mats, {"letters": picture})


def write_all(out):
    for make in (fuel_station, finish_gate, signs, cargo, container, van, rock, street, creatures, pickups,
                 parking_props, banners):
        make(out)
