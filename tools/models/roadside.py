"""Roadside scenery strips: 160 m of one level style's scenery beside a
road as one model, so a level places a whole side of its road with one
object (a level layout keeps its object count, and so its load time, low).
Each strip is a node per item over a few shared item meshes, so the renderer
draws every tree of a strip as instances of one tree. A strip's origin is on the road's centre line at the middle of the
strip; its scenery stands on the +x side, fronts facing the road, so a
level turns a strip half round for the other side.

    roadside_country.gltf  Country: trees and pines, a fence along the verge
    roadside_snow.gltf     Snow: frosted pines and boulders
    roadside_desert.gltf   Desert: cacti and rocks
    roadside_town.gltf     Town: houses and shops; Lamps: street lights
    roadside_harbour.gltf  Harbour: stacked containers and sheds; Lamps

Items stay 16 m or more from the centre line (lamps 9.5 m, fences 14.5 m),
clear of the road, its verge props and the parked trucks."""
import math
import random

from gltf_writer import Mesh, Node, write_gltf
from palette import COMMON, GLASS, LAMP, TRIM
from textures import facade_texture, ribs_texture

LENGTH = 160

CONTAINER_COLOURS = {"BoxRed": (0.78, 0.24, 0.14, 1), "BoxBlue": (0.15, 0.38, 0.72, 1),
                     "BoxGreen": (0.2, 0.55, 0.3, 1), "BoxYellow": (0.9, 0.65, 0.15, 1)}

MATERIALS = dict(
    COMMON,
    Bark=((0.38, 0.25, 0.14, 1), None), Leaves=((0.2, 0.5, 0.2, 1), None), Needles=((0.12, 0.36, 0.2, 1), None),
    Snow=((0.94, 0.96, 1.0, 1), None), Cactus=((0.3, 0.55, 0.25, 1), None), Stone=((0.56, 0.52, 0.47, 1), None),
    Wood=((0.55, 0.38, 0.22, 1), None), Steel=((0.6, 0.62, 0.65, 1), None),
    Walls=((0.92, 0.86, 0.72, 1), None), Roof=((0.62, 0.22, 0.15, 1), None), Door=((0.38, 0.24, 0.14, 1), None),
    Facade=((1, 1, 1, 1), "facade"), Cornice=((0.85, 0.82, 0.76, 1), None), Awning=((0.2, 0.45, 0.7, 1), None),
    Sheet=((0.5, 0.58, 0.64, 1), None), ShedRoof=((0.35, 0.38, 0.42, 1), None),
    **{name: (rgba, "ribs") for name, rgba in CONTAINER_COLOURS.items()})


class Strip:
    """The placements of one strip: each a shared item mesh at (x, y, z),
    turned by `yaw` degrees (+90 takes +z to +x) and scaled."""

    def __init__(self, name):
        self.name, self.items = name, []

    def put(self, mesh, x, z, yaw=0.0, scale=1.0, y=0.0):
        self.items.append((mesh, (x, y, z), round(yaw, 1), round(scale, 3)))

    def node(self):
        return Node(self.name, children=[Node("%s%d" % (self.name, i), mesh, at, yaw=yaw, scale=scale)
                                         for i, (mesh, at, yaw, scale) in enumerate(self.items)])


# Items are seen from the road, above the ground: the ends of trunks and
# the undersides of crowns are left open.

def tree():
    m = Mesh()
    m.cylinder("Bark", (0, 1.4, 0), 0.22, 2.8, sides=4, ends=False)
    m.cylinder("Leaves", (0, 3.2, 0), 1.7, 2.4, sides=6, radius2=0.9, ends=False)
    m.cylinder("Leaves", (0, 4.7, 0), 1.2, 1.5, sides=6, radius2=0.1)
    return m


def pine(snow=False):
    """A pine of three tiers; a frosted one has its top tier in snow."""
    m = Mesh()
    m.cylinder("Bark", (0, 0.8, 0), 0.22, 1.6, sides=4, ends=False)
    for tier, (y, r, h) in enumerate(((2.2, 2.0, 2.6), (3.7, 1.5, 2.3), (5.1, 1.0, 2.0))):
        m.cylinder("Snow" if snow and tier == 2 else "Needles", (0, y, 0), r, h, sides=6, radius2=0.0, ends=False)
    return m


def cactus():
    m = Mesh()
    m.cylinder("Cactus", (0, 1.75, 0), 0.32, 3.5, sides=7, radius2=0.26)
    for s, y in ((-1, 1.6), (1, 2.1)):
        m.cylinder("Cactus", (s * 0.7, y, 0), 0.18, 0.8, axis="x", sides=5)
        m.cylinder("Cactus", (s * 1.05, y + 0.55, 0), 0.18, 1.2, sides=5, radius2=0.14)
    return m


def boulder(rnd, size):
    sides = 6
    rings = [(0.0, 1.0), (0.5, 0.95), (0.85, 0.6), (1.0, 0.2)]
    pts = []
    for y, r in rings:
        ring = []
        for i in range(sides):
            a = 2 * math.pi * (i + rnd.uniform(-0.2, 0.2)) / sides
            rr = r * rnd.uniform(0.8, 1.1) * size
            ring.append((rr * math.cos(a), y * size * 0.7, rr * math.sin(a)))
        pts.append(ring)
    m = Mesh()
    m.lofted("Stone", pts)
    return m


def fence(length):
    """Two posts and the rails to the next post, `length` long along z."""
    m = Mesh()
    for z in (-length / 2, 0):
        m.box("Wood", (0, 0.6, z), (0.14, 1.2, 0.14))
    for y in (0.45, 0.95):
        m.box("Wood", (-0.08, y, 0), (0.05, 0.16, length))
    return m


def lamp():
    """A street light, its arm reaching 1.8 m towards -x (the road)."""
    m = Mesh()
    m.cylinder("Steel", (0, 3.5, 0), 0.1, 7.0, sides=6)
    m.box("Steel", (-0.9, 6.95, 0), (1.8, 0.1, 0.1))
    m.box("Steel", (-1.75, 6.85, 0), (0.6, 0.16, 0.3))
    m.box(LAMP, (-1.75, 6.76, 0), (0.5, 0.03, 0.24))
    m.box(TRIM, (0, 0.3, 0), (0.3, 0.6, 0.3))
    return m


def house(w, h, d, both_sides=False):
    """A house with a pitched roof, front door and windows facing +z; with
    `both_sides` also windows at the back and a ceiling under the roof, for a
    house seen from all round."""
    m = Mesh()
    m.box("Walls", (0, h / 2, 0), (w, h, d))
    r = h * 0.45
    a, b = (-w / 2 - 0.3, h, -d / 2 - 0.3), (w / 2 + 0.3, h, -d / 2 - 0.3)
    c, e = (w / 2 + 0.3, h, d / 2 + 0.3), (-w / 2 - 0.3, h, d / 2 + 0.3)
    ra, rb = (-w / 2 - 0.3, h + r, 0), (w / 2 + 0.3, h + r, 0)
    m.quad("Roof", a, ra, rb, b)
    m.quad("Roof", c, rb, ra, e)
    m.polygon("Walls", [b, rb, c])
    m.polygon("Walls", [e, ra, a])
    if both_sides:
        m.quad("Roof", a, b, c, e)
    m.box("Door", (0, 1.0, d / 2 + 0.02), (1.0, 2.0, 0.05))
    for f in range(max(1, int(h // 3))):
        for x in (-w * 0.3, w * 0.3):
            m.box(GLASS, (x, 1.6 + f * 3, d / 2 + 0.02), (1.1, 1.0, 0.05))
            if both_sides:
                m.box(GLASS, (x, 1.6 + f * 3, -d / 2 - 0.02), (1.1, 1.0, 0.05))
    return m


def shop(w):
    m = Mesh()
    m.box("Facade", (0, 3.5, 0), (w, 7, 7), uv_scale=3.0)
    m.box("Cornice", (0, 7.1, 0), (w + 0.3, 0.3, 7.3))
    m.box(GLASS, (-1.0, 1.3, 3.51), (w * 0.55, 2.0, 0.04))
    m.box("Door", (w * 0.3, 1.15, 3.51), (1.2, 2.3, 0.04))
    m.box("Awning", (-1.0, 2.75, 4.0), (w * 0.6, 0.15, 1.0))
    return m


def container(colour):
    """A 6 m container, its corrugation drawn by the ribbed texture."""
    m = Mesh()
    m.box(colour, (0, 1.3, 0), (2.4, 2.6, 6.0), uv_scale=1.0)
    return m


def shed():
    """A harbour shed, 10 m along the road and 9 m deep, doors facing +z."""
    m = Mesh()
    m.box("Sheet", (0, 3.0, 0), (10, 6, 9))
    a, b = (-5.2, 6, -4.7), (5.2, 6, -4.7)
    c, d = (5.2, 6, 4.7), (-5.2, 6, 4.7)
    ra, rb = (-5.2, 7.4, 0), (5.2, 7.4, 0)
    m.quad("ShedRoof", a, ra, rb, b)
    m.quad("ShedRoof", c, rb, ra, d)
    m.polygon("Sheet", [(5.0, 6, -4.5), (5.0, 7.3, 0), (5.0, 6, 4.5)])
    m.polygon("Sheet", [(-5.0, 6, 4.5), (-5.0, 7.3, 0), (-5.0, 6, -4.5)])
    m.box("Door", (-1.5, 2.2, 4.51), (4.0, 4.4, 0.05))
    m.box(TRIM, (-1.5, 4.5, 4.53), (4.3, 0.2, 0.06))
    return m


def along(rnd, step):
    """Positions along the strip, `step` = (shortest, longest) gap."""
    z = -LENGTH / 2 + rnd.uniform(0, step[0])
    while z < LENGTH / 2:
        yield z
        z += rnd.uniform(*step)


FACING_ROAD = -90  # turns a front that faces +z towards -x, the road


class Items:
    """One mesh of each item, shared by every strip that places it."""

    def __init__(self):
        rnd = random.Random(53)
        self.tree, self.pine, self.snow_pine, self.cactus = tree(), pine(), pine(True), cactus()
        self.boulders = [boulder(rnd, 1.0) for _ in range(3)]
        self.fence, self.lamp, self.shed = fence(12.0), lamp(), shed()
        self.houses = [house(6, 4, 6), house(7, 4, 6), house(6, 6.5, 6)]
        self.shops = {w: shop(w) for w in (7, 8, 9)}
        self.containers = [container(c) for c in sorted(CONTAINER_COLOURS)]


def country(it):
    rnd = random.Random(31)
    s = Strip("Country")
    for z in along(rnd, (7, 12)):
        s.put(it.tree if rnd.random() < 0.6 else it.pine, rnd.uniform(17, 24), z, rnd.uniform(0, 360),
              rnd.uniform(0.85, 1.2))
        if rnd.random() < 0.6:
            s.put(it.pine if rnd.random() < 0.5 else it.tree, rnd.uniform(27, 40), z + rnd.uniform(-3, 3),
                  rnd.uniform(0, 360), rnd.uniform(0.9, 1.3))
    for i in range(LENGTH // 12):
        s.put(it.fence, 14.5, -LENGTH / 2 + 6 + i * 12)
    return s


def snow(it):
    rnd = random.Random(37)
    s = Strip("Snow")
    for z in along(rnd, (7, 11)):
        s.put(it.snow_pine, rnd.uniform(17, 25), z, rnd.uniform(0, 360), rnd.uniform(0.85, 1.25))
        if rnd.random() < 0.5:
            if rnd.random() < 0.7:
                s.put(it.snow_pine, rnd.uniform(28, 40), z + rnd.uniform(-3, 3), rnd.uniform(0, 360),
                      rnd.uniform(0.9, 1.3))
            else:
                s.put(rnd.choice(it.boulders), rnd.uniform(28, 40), z, rnd.uniform(0, 360), rnd.uniform(1.2, 1.8))
    return s


def desert(it):
    rnd = random.Random(41)
    s = Strip("Desert")
    for z in along(rnd, (8, 14)):
        if rnd.random() < 0.6:
            s.put(it.cactus, rnd.uniform(16, 32), z, rnd.uniform(0, 360), rnd.uniform(0.8, 1.3))
        else:
            s.put(rnd.choice(it.boulders), rnd.uniform(18, 36), z, rnd.uniform(0, 360), rnd.uniform(1.0, 2.2))
    return s


def town(it):
    rnd = random.Random(43)
    s = Strip("Town")
    z = -LENGTH / 2 + 4
    while z < LENGTH / 2 - 4:
        if rnd.random() < 0.5:
            w = rnd.choice((7, 8, 9))
            s.put(it.shops[w], 20.5, z + w / 2, FACING_ROAD)
            z += w + rnd.uniform(2, 5)
        else:
            k = rnd.randrange(3)
            w = (6, 7, 6)[k]
            s.put(it.houses[k], 20, z + w / 2, FACING_ROAD)
            if rnd.random() < 0.5:
                s.put(it.tree, 26, z + w / 2 + 1, rnd.uniform(0, 360), 0.9)
            z += w + rnd.uniform(3, 6)
    return s


def harbour(it):
    rnd = random.Random(47)
    s = Strip("Harbour")
    z = -LENGTH / 2 + 4
    while z < LENGTH / 2 - 6:
        if rnd.random() < 0.25:
            s.put(it.shed, 26, z + 5, FACING_ROAD)
            z += 12
        else:
            for row in range(rnd.choice((1, 2, 2))):
                x = 19 + row * 2.6
                s.put(rnd.choice(it.containers), x, z + 3)
                if rnd.random() < 0.5:
                    s.put(rnd.choice(it.containers), x, z + 3, y=2.6)
            z += 6.6
    return s


def lamps(it):
    s = Strip("Lamps")
    for i in range(LENGTH // 24):
        s.put(it.lamp, 9.5, -LENGTH / 2 + 12 + i * 24)
    return s


def write_all(out):
    it = Items()
    textures = {"facade": facade_texture((214, 180, 140)), "ribs": ribs_texture()}
    for name, strips in (("country", [country]), ("snow", [snow]), ("desert", [desert]), ("town", [town, lamps]),
                         ("harbour", [harbour, lamps])):
        nodes = [make(it).node() for make in strips]
        used = {m for n in nodes for c in n.children for m in c.mesh.groups}
        write_gltf(out / f"roadside_{name}.gltf", nodes, {k: v for k, v in MATERIALS.items() if k in used},
                   {k: v for k, v in textures.items() if any(MATERIALS[m][1] == k for m in used)})
