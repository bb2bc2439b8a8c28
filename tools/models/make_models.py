#!/usr/bin/env python3
"""Writes the game's low-poly models to assets/models/ (glTF 2.0, one file
each) and its tiling ground textures to assets/textures/ (PNG).

    python3 tools/models/make_models.py

Vehicle models keep their wheels as separate nodes (WheelFL, WheelFR, WheelRL,
WheelRR for cars and trucks, FrontWheel and RearWheel for bikes) so a prefab
can draw each wheel on its own object, where the vehicle turns and steers it.
A bike's Rider node is a child of its Body node. Output is deterministic."""
import math
from pathlib import Path

from gltf_writer import Mesh, Node, write_gltf
from palette import COMMON, GLASS, LAMP, RIM, RUBBER, TAIL, TRIM
from textures import planks_texture, png, write_textures
import roadside
import scenery

ROOT = Path(__file__).resolve().parents[2]
MODELS = ROOT / "assets" / "models"
TEXTURES = ROOT / "assets" / "textures"


# ---------------------------------------------------------------- vehicles

def wheel(name, radius, width, at, rim_scale=0.62):
    m = Mesh()
    m.cylinder(RUBBER, (0, 0, 0), radius, width, axis="x", sides=14)
    m.cylinder(RIM, (0, 0, 0), radius * rim_scale, width * 1.08, axis="x", sides=10)
    # spokes make the turning visible
    for i in range(3):
        a = math.pi * i / 3
        m.box(TRIM, (0, 0, 0), (width * 1.12, radius * 0.12 + abs(math.sin(a)) * radius * rim_scale * 1.6,
                                radius * 0.12 + abs(math.cos(a)) * radius * rim_scale * 1.6))
    return Node(name, m, at)


def car(name, paint, body, cabin, wheels, radius=0.35, width=0.25, bed=None):
    """body (w, h, l) centred at the origin; cabin (w, h, l, y, z); wheels (x, y, z_front, z_rear)."""
    w, h, l = body
    m = Mesh()
    # lower body with a slimmer top edge, bumpers, lamps
    m.box("Paint", (0, -h * 0.1, 0), (w, h * 0.8, l))
    m.box("Paint", (0, h * 0.4, 0), (w * 0.96, h * 0.2, l * 0.97))
    m.box(TRIM, (0, -h * 0.38, l / 2 + 0.04), (w * 0.98, h * 0.22, 0.1))
    m.box(TRIM, (0, -h * 0.38, -l / 2 - 0.04), (w * 0.98, h * 0.22, 0.1))
    for s in (-1, 1):
        m.box(LAMP, (s * w * 0.34, h * 0.12, l / 2 + 0.01), (w * 0.2, h * 0.16, 0.04))
        m.box(TAIL, (s * w * 0.36, h * 0.14, -l / 2 - 0.01), (w * 0.18, h * 0.14, 0.04))
    m.box(TRIM, (0, h * 0.05, l / 2 + 0.015), (w * 0.34, h * 0.2, 0.03))  # grille
    cw, ch, cl, cy, cz = cabin
    m.box(GLASS, (0, cy - 0.02, cz), (cw, ch * 0.86, cl))
    m.box("Paint", (0, cy + ch * 0.45, cz), (cw * 1.02, ch * 0.12, cl * 0.92))
    for s in (-1, 1):  # pillars
        m.box("Paint", (s * cw * 0.5, cy, cz + cl * 0.48), (0.06, ch * 0.86, 0.08))
        m.box("Paint", (s * cw * 0.5, cy, cz - cl * 0.48), (0.06, ch * 0.86, 0.12))
    if bed:
        bw, bh, bl, by, bz = bed
        m.box(TRIM, (0, by, bz), (bw, bh, bl))
        for s in (-1, 1):
            m.box("Paint", (s * bw / 2, by + 0.15, bz), (0.08, 0.3, bl))
    wx, wy, zf, zr = wheels
    nodes = [Node("Body", m)]
    for label, x, z in (("FL", -wx, zf), ("FR", wx, zf), ("RL", -wx, zr), ("RR", wx, zr)):
        nodes.append(wheel("Wheel" + label, radius, width, (x, wy, z)))
    mats = dict(COMMON, Paint=(paint, None))
    write_gltf(MODELS / f"{name}.gltf", nodes, mats)


def rider(suit, helmet):
    m = Mesh()
    m.box("Suit", (0, 0.62, -0.22), (0.36, 0.5, 0.26))            # torso, leaning forward a little
    m.box("Suit", (0, 0.34, -0.12), (0.34, 0.16, 0.42))           # hips on the seat
    for s in (-1, 1):
        m.box("Suit", (s * 0.2, 0.2, 0.08), (0.12, 0.36, 0.14))   # shins
        m.box("Boot", (s * 0.2, 0.02, 0.12), (0.12, 0.1, 0.22))
        m.box("Suit", (s * 0.22, 0.72, 0.1), (0.1, 0.1, 0.5))     # arms to the bar
        m.box("Boot", (s * 0.24, 0.7, 0.36), (0.1, 0.1, 0.1))     # gloves
    m.cylinder("Helmet", (0, 1.02, -0.18), 0.17, 0.3, axis="y", sides=10)
    m.box(GLASS, (0, 1.02, -0.02), (0.26, 0.1, 0.04))             # visor
    mats = {"Suit": (suit, None), "Boot": ((0.1, 0.1, 0.1, 1), None), "Helmet": (helmet, None)}
    return Node("Rider", m, (0, 0.1, 0)), mats


def bike(name, paint, length, suit, helmet, knobbly=False, scooter=False):
    half = length / 2
    m = Mesh()
    if scooter:
        m.box("Paint", (0, -0.25, 0), (0.36, 0.12, length * 0.7))      # floor board
        m.box("Paint", (0, 0.0, -half * 0.45), (0.4, 0.45, length * 0.42))
        m.box("Paint", (0, 0.05, half * 0.68), (0.34, 0.7, 0.14))      # leg shield
    else:
        m.box("Paint", (0, 0.12, half * 0.2), (0.3, 0.26, length * 0.36))  # tank
        m.box(TRIM, (0, -0.16, 0), (0.22, 0.3, length * 0.5))            # engine
        m.box(RIM, (0.14, -0.28, -half * 0.4), (0.08, 0.08, length * 0.5))  # exhaust
    m.box(TRIM, (0, 0.22, -half * 0.3), (0.28, 0.08, length * 0.36))     # seat
    m.box("Paint", (0, 0.18, -half * 0.75), (0.24, 0.12, length * 0.2))  # tail
    for s in (-1, 1):  # fork
        m.box(RIM, (s * 0.08, -0.12, half * 0.86), (0.05, 0.7, 0.05))
    m.box(TRIM, (0, 0.36, half * 0.78), (0.7, 0.05, 0.05))               # handlebar
    m.box(LAMP, (0, 0.24, half * 0.96), (0.16, 0.12, 0.06))
    m.box(TAIL, (0, 0.2, -half * 0.86), (0.12, 0.06, 0.04))
    rider_node, rider_mats = rider(suit, helmet)
    rider_node.translation = (0, 0.1, -0.1)
    body = Node("BikeBody", m, children=[rider_node])
    r = 0.33
    wheels = [wheel("FrontWheel", r, 0.14 if knobbly else 0.12, (0, -0.57, half), 0.5),
              wheel("RearWheel", r, 0.16 if knobbly else 0.13, (0, -0.57, -half), 0.5)]
    mats = dict(COMMON, Paint=(paint, None), **rider_mats)
    write_gltf(MODELS / f"{name}.gltf", [body] + wheels, mats)


def truck():
    """The player's truck: cab, chassis, a cargo deck, four big wheels."""
    m = Mesh()
    m.box(TRIM, (0, -0.15, 0), (2.0, 0.3, 6.0))                   # chassis
    m.box("Deck", (0, 0.2, -1.0), (2.2, 0.2, 4.0), uv_scale=1.0)
    for s in (-1, 1):
        m.box("Paint", (s * 1.08, 0.45, -1.0), (0.06, 0.3, 4.0))
    m.box("Paint", (0, 0.9, 2.0), (2.2, 1.2, 1.8))                # cab
    m.box("Paint", (0, 1.55, 1.9), (2.1, 0.12, 1.6))
    m.box(GLASS, (0, 1.1, 2.91), (1.9, 0.55, 0.04))
    for s in (-1, 1):
        m.box(GLASS, (s * 1.11, 1.1, 2.2), (0.04, 0.5, 1.0))
        m.box(LAMP, (s * 0.8, 0.25, 2.92), (0.3, 0.2, 0.05))
        m.box(TAIL, (s * 0.9, 0.1, -3.02), (0.2, 0.14, 0.04))
    m.box(TRIM, (0, -0.3, 3.0), (2.3, 0.3, 0.2))                  # bumper
    m.box(TRIM, (0, 0.6, 2.93), (1.2, 0.4, 0.04))                 # grille
    m.cylinder(RIM, (1.0, 1.4, 1.2), 0.07, 1.0, sides=8)          # exhaust stack
    nodes = [Node("Body", m)]
    for label, x, z in (("FL", -1.1, 2.2), ("FR", 1.1, 2.2), ("RL", -1.1, -2.2), ("RR", 1.1, -2.2)):
        nodes.append(wheel("Wheel" + label, 0.45, 0.3, (x, -0.6, z)))
    mats = dict(COMMON, Paint=((0.2, 0.35, 0.7, 1), None), Deck=((0.55, 0.4, 0.25, 1), "planks"))
    write_gltf(MODELS / "truck.gltf", nodes, mats, {"planks": planks_texture()})


def flatbed():
    """The flat-bed transporter of the levels: cab, bed, a loading plank and wheels."""
    cab = Mesh()
    cab.box("Paint", (0, -0.2, 0), (2.8, 2.8, 2.2))
    cab.box("Paint", (0, 1.3, -0.1), (2.7, 0.3, 2.0))
    cab.box(GLASS, (0, 0.5, 1.11), (2.5, 0.9, 0.04))
    for s in (-1, 1):
        cab.box(LAMP, (s * 1.05, -1.0, 1.12), (0.4, 0.25, 0.04))
        cab.box(GLASS, (s * 1.41, 0.5, 0.3), (0.04, 0.8, 1.0))
    cab.box(TRIM, (0, -1.5, 1.15), (2.9, 0.3, 0.2))
    bed = Mesh()
    bed.box("Deck", (0, 0, 0), (2.8, 0.4, 10), uv_scale=1.4)
    for s in (-1, 1):
        bed.box(TRIM, (s * 1.35, 0.3, 0), (0.1, 0.2, 10))
    plank = Mesh()  # the tail board that closes the bed
    plank.box("Deck", (0, 0, 0), (2.8, 1.2, 0.1), uv_scale=1.2)
    wheels = Mesh()
    for z in (-3.5, -2.3, 6.2):
        for s in (-1, 1):
            wheels.cylinder(RUBBER, (s * 1.2, 0, z), 0.45, 0.4, axis="x", sides=10)
            wheels.cylinder(RIM, (s * 1.21, 0, z), 0.25, 0.44, axis="x", sides=6)
    nodes = [Node("Cab", cab), Node("Bed", bed), Node("Plank", plank), Node("Wheels", wheels)]
    mats = dict(COMMON, Paint=((0.85, 0.55, 0.1, 1), None), Deck=((0.6, 0.45, 0.3, 1), "planks"))
    write_gltf(MODELS / "flatbed.gltf", nodes, mats, {"planks": planks_texture()})


def trailer():
    m = Mesh()
    m.box("Paint", (0, 0.9, 0), (2.4, 2.2, 8.0))
    m.box(TRIM, (0, -0.3, 0), (2.0, 0.3, 8.0))
    for z in (-3.0, -1.8):
        for s in (-1, 1):
            m.cylinder(RUBBER, (s * 1.1, -0.55, z), 0.5, 0.35, axis="x", sides=14)
            m.cylinder(RIM, (s * 1.11, -0.55, z), 0.28, 0.38, axis="x", sides=10)
    mats = dict(COMMON, Paint=((0.92, 0.92, 0.9, 1), None))
    write_gltf(MODELS / "trailer.gltf", [Node("Trailer", m)], mats)


def ship():
    m = Mesh()
    m.box("Hull", (0, 0, 0), (10, 3, 36))
    m.wedge("Hull", (0, -1.5, 18 + 3), (10, 3, 6))
    m.box("Deck", (0, 1.55, 0), (9.6, 0.1, 35.6))
    m.box("Cabin", (0, 4.0, -12), (8, 5, 6))
    m.box(GLASS, (0, 5.2, -8.98), (7, 1.2, 0.04))
    m.cylinder("Funnel", (0, 8.0, -14), 1.0, 3.0, sides=10)
    m.box("Stripe", (0, -0.8, 0), (10.05, 0.4, 36.05))
    for i in range(4):
        m.box("Container%d" % (i % 2), (0, 2.8, 4 + i * 3.2 - 4), (6, 2.4, 2.8))
    mats = dict(COMMON, Hull=((0.15, 0.2, 0.35, 1), None), Deck=((0.55, 0.5, 0.45, 1), None),
                Cabin=((0.95, 0.95, 0.95, 1), None), Funnel=((0.85, 0.2, 0.1, 1), None),
                Stripe=((0.9, 0.9, 0.9, 1), None), Container0=((0.8, 0.3, 0.1, 1), None),
                Container1=((0.2, 0.5, 0.3, 1), None))
    write_gltf(MODELS / "ship.gltf", [Node("Ship", m)], mats)


# ---------------------------------------------------------------- props

def pump():
    m = Mesh()
    m.box("Paint", (0, 0, 0), (1.0, 2.2, 0.8))
    m.box("White", (0, 0.55, 0.41), (0.8, 0.5, 0.04))
    m.box(GLASS, (0, 0.55, 0.43), (0.6, 0.3, 0.02))
    m.box(TRIM, (0.52, 0.0, 0), (0.06, 0.5, 0.2))     # nozzle holder
    m.cylinder(TRIM, (0.56, -0.5, 0.2), 0.03, 1.0, sides=6)
    m.box("White", (0, 1.15, 0), (1.05, 0.12, 0.85))
    mats = dict(COMMON, Paint=((0.85, 0.1, 0.1, 1), None), White=((0.95, 0.95, 0.95, 1), None))
    write_gltf(MODELS / "pump.gltf", [Node("Pump", m)], mats)


def barrier():
    post = Mesh()
    post.box("Red", (0, 0, 0), (0.5, 1.2, 0.5))
    post.box("White", (0, 0.3, 0), (0.52, 0.2, 0.52))
    arm = Mesh()
    for i in range(8):  # red and white stripes along the arm (x)
        post_len = 1.0
        arm.box("Red" if i % 2 else "White", (-3.5 + i * post_len, 0, 0), (post_len, 0.22, 0.14))
    mats = {"Red": ((0.85, 0.1, 0.08, 1), None), "White": ((0.95, 0.95, 0.95, 1), None)}
    write_gltf(MODELS / "barrier.gltf", [Node("Post", post), Node("Arm", arm)], mats)


def cone():
    m = Mesh()
    m.box("Orange", (0, -0.36, 0), (0.42, 0.04, 0.42))
    m.cylinder("Orange", (0, 0.02, 0), 0.17, 0.72, sides=12, radius2=0.03)
    m.cylinder("White", (0, 0.08, 0), 0.125, 0.12, sides=12, radius2=0.11)
    mats = {"Orange": ((0.98, 0.45, 0.05, 1), None), "White": ((0.97, 0.97, 0.97, 1), None)}
    write_gltf(MODELS / "cone.gltf", [Node("Cone", m)], mats)


def ring():
    m = Mesh()
    m.torus("Gold", (0, 2.6, 0), 2.4, 0.25, sides=24, tube_sides=8)  # standing on the ground
    mats = {"Gold": ((1.0, 0.78, 0.15, 1), None)}
    write_gltf(MODELS / "ring.gltf", [Node("Ring", m)], mats)


def portal():
    m = Mesh()
    for s in (-1, 1):
        m.box("Frame", (s * 3.2, 2.5, 0), (0.6, 5.0, 0.6))
        m.box("Glow", (s * 2.85, 2.5, 0), (0.1, 4.6, 0.3))
    m.box("Frame", (0, 5.2, 0), (7.0, 0.6, 0.6))
    m.box("Glow", (0, 4.85, 0), (5.8, 0.1, 0.3))
    mats = {"Frame": ((0.25, 0.2, 0.45, 1), None), "Glow": ((0.55, 0.9, 1.0, 1), None)}
    write_gltf(MODELS / "portal.gltf", [Node("Portal", m)], mats)


def ramp():
    """1 m wide, rising from 0 to 1 m over z 0..1; scenes scale it to their ramp."""
    m = Mesh()
    m.wedge("Deck", (0, 0, 0.5), (1, 1, 1))
    for s in (-1, 1):
        m.wedge("Rail", (s * 0.51, 0, 0.5), (0.03, 1.08, 1))
    mats = {"Deck": ((0.75, 0.7, 0.6, 1), "planks"), "Rail": ((0.9, 0.7, 0.1, 1), None)}
    write_gltf(MODELS / "ramp.gltf", [Node("Ramp", m)], mats, {"planks": planks_texture()})


def road_piece():
    """A 10 m piece of two-lane road, 8 m wide, with edge lines and a dashed centre line."""
    m = Mesh()
    m.box("Road", (0, -0.05, 0), (8, 0.1, 10), uv_scale=4.0)
    for z in (-3.5, 1.5):
        m.box("Line", (0, 0.006, z), (0.18, 0.002, 3.0))
    for s in (-1, 1):
        m.box("Kerb", (s * 4.15, 0.0, 0), (0.3, 0.2, 10))
    mats = {"Road": ((1, 1, 1, 1), "asphalt"), "Line": ((0.95, 0.95, 0.9, 1), None),
            "Kerb": ((0.7, 0.7, 0.68, 1), None)}
    write_gltf(MODELS / "road.gltf", [Node("Road", m)], mats, {"asphalt": TEXTURE_DATA["asphalt"]})


def house(name, walls, roof, size):
    m = roadside.house(*size, both_sides=True)
    mats = dict(COMMON, Walls=(walls, None), Roof=(roof, None), Door=((0.4, 0.25, 0.15, 1), None))
    write_gltf(MODELS / f"{name}.gltf", [Node("House", m)], mats)


def tower():
    """A unit block of flats (scenes size it): its rows of windows are drawn
    in the wall texture, a roof slab on top."""
    m = Mesh()
    m.box("Walls", (0, 0, 0), (1, 1, 1))
    m.box("Roof", (0, 0.505, 0), (1.02, 0.01, 1.02))
    mats = dict(COMMON, Walls=((1, 1, 1, 1), "windows"), Roof=((0.55, 0.53, 0.5, 1), None))
    write_gltf(MODELS / "tower.gltf", [Node("Tower", m)], mats, {"windows": tower_texture()})


def tower_texture(w=60, h=100):
    """A tower's side: three windows across and five up on the wall."""
    def pixel(x, y):
        ux, uy = (x + 0.5) / w - 0.5, 0.5 - (y + 0.5) / h
        window = any(abs(ux - cx) < 0.09 for cx in (-0.3, 0.0, 0.3)) and \
            any(abs(uy - cy) < 0.05 for cy in (-0.4, -0.2, 0.0, 0.2, 0.4))
        return (41, 56, 77) if window else (184, 179, 168)
    return png(w, h, pixel)


def tree():
    m = Mesh()
    m.cylinder("Bark", (0, 1.5, 0), 0.22, 3.0, sides=7)
    m.cylinder("Leaves", (0, 3.2, 0), 1.6, 2.2, sides=8, radius2=0.9)
    m.cylinder("Leaves", (0, 4.6, 0), 1.2, 1.6, sides=8, radius2=0.1)
    mats = {"Bark": ((0.4, 0.26, 0.12, 1), None), "Leaves": ((0.18, 0.48, 0.18, 1), None)}
    write_gltf(MODELS / "tree.gltf", [Node("Tree", m)], mats)


def crate():
    m = Mesh()
    m.box("Wood", (0, 0, 0), (1, 1, 1))
    for s in (-1, 1):
        m.box("Dark", (0, s * 0.45, 0.505), (1.0, 0.1, 0.02))
        m.box("Dark", (s * 0.45, 0, 0.505), (0.1, 1.0, 0.02))
        m.box("Dark", (0, s * 0.45, -0.505), (1.0, 0.1, 0.02))
        m.box("Dark", (s * 0.45, 0, -0.505), (0.1, 1.0, 0.02))
    mats = {"Wood": ((0.75, 0.55, 0.3, 1), "planks"), "Dark": ((0.35, 0.22, 0.1, 1), None)}
    write_gltf(MODELS / "crate.gltf", [Node("Crate", m)], mats, {"planks": planks_texture()})


CARS = {
    # name: paint, body, cabin (w, h, l, y, z), wheels (x, y, zf, zr), radius, width, bed
    "hatchback": ((0.15, 0.55, 0.85, 1), (1.7, 0.75, 3.6), (1.5, 0.55, 2.2, 0.6, -0.2), (0.8, -0.5, 1.05, -1.05)),
    "sedan": ((0.85, 0.85, 0.88, 1), (1.8, 0.7, 4.4), (1.6, 0.5, 2.2, 0.55, -0.1), (0.85, -0.5, 1.45, -1.45)),
    "pickup": ((0.85, 0.45, 0.1, 1), (1.9, 0.9, 4.8), (1.7, 0.7, 1.6, 0.7, 0.8), (0.9, -0.5, 1.65, -1.65),
               0.35, 0.25, (1.8, 0.15, 1.8, 0.35, -1.4)),
    "coupe": ((0.8, 0.1, 0.1, 1), (1.8, 0.6, 4.2), (1.5, 0.4, 1.6, 0.45, -0.4), (0.85, -0.5, 1.35, -1.35)),
    "offroader": ((0.25, 0.45, 0.2, 1), (2.0, 1.0, 4.4), (1.9, 0.8, 2.8, 0.85, -0.2), (0.95, -0.5, 1.45, -1.45),
                  0.425, 0.3),
    "roadster": ((0.95, 0.8, 0.1, 1), (1.8, 0.5, 4.0), (1.4, 0.25, 0.9, 0.4, -0.6), (0.85, -0.5, 1.25, -1.25)),
    "car": ((0.8, 0.12, 0.1, 1), (1.8, 0.8, 4.2), (1.6, 0.5, 2.2, 0.6, -0.3), (0.85, -0.5, 1.35, -1.35)),
}

BIKES = {
    # name: paint, wheelbase, suit, helmet, knobbly, scooter
    "scooter": ((0.3, 0.75, 0.7, 1), 1.34, (0.95, 0.95, 0.95, 1), (0.9, 0.9, 0.9, 1), False, True),
    "street_bike": ((0.1, 0.3, 0.8, 1), 1.54, (0.9, 0.85, 0.2, 1), (0.9, 0.9, 0.9, 1), False, False),
    "dirt_bike": ((0.9, 0.5, 0.05, 1), 1.49, (0.2, 0.2, 0.2, 1), (0.9, 0.9, 0.9, 1), True, False),
    "sport_bike": ((0.75, 0.05, 0.1, 1), 1.64, (0.1, 0.1, 0.1, 1), (0.9, 0.9, 0.9, 1), False, False),
    "bike": ((0.1, 0.3, 0.8, 1), 1.44, (0.9, 0.85, 0.2, 1), (0.9, 0.9, 0.9, 1), False, False),
}

TEXTURE_DATA = {}

# Body prefabs drawn with the models: prefab path -> (model, car or bike)
BODY_PREFABS = {
    "vehicles/HatchbackBody": "hatchback", "vehicles/SedanBody": "sedan", "vehicles/PickupBody": "pickup",
    "vehicles/CoupeBody": "coupe", "vehicles/OffroaderBody": "offroader", "vehicles/RoadsterBody": "roadster",
    "VehicleCarBody": "car", "vehicles/ScooterBody": "scooter", "vehicles/StreetBikeBody": "street_bike",
    "vehicles/DirtBikeBody": "dirt_bike", "vehicles/SportBikeBody": "sport_bike", "BikeBody": "bike",
}


def _round(v):
    return [round(x, 4) + 0.0 for x in v]


def model_component(model, node):
    return {"type": "ModelRenderer", "fields": {"model": model, "node": node}}


def write_body_prefabs():
    """The vehicles' drawn bodies: the model's body node on the body object,
    each wheel node on its own object with a WheelVisual that rolls and steers it."""
    import json
    prefabs = ROOT / "assets" / "prefabs"
    for prefab, model in BODY_PREFABS.items():
        if model in CARS:
            layout = CARS[model]
            wx, wy, zf, zr = layout[3]
            radius = layout[4] if len(layout) > 4 else 0.35
            wheels = [("WheelFL", (-wx, wy, zf), True), ("WheelFR", (wx, wy, zf), True),
                      ("WheelRL", (-wx, wy, zr), False), ("WheelRR", (wx, wy, zr), False)]
            root = "Body"
        else:
            half = BIKES[model][1] / 2
            radius = 0.33
            wheels = [("FrontWheel", (0, -0.57, half), True), ("RearWheel", (0, -0.57, -half), False)]
            root = "BikeBody"
        children = [{"name": name, "position": _round(at),
                     "components": [model_component(model, name),
                                    {"type": "WheelVisual", "fields": {"steers": steers, "radiusMetres": radius}}]}
                    for name, at, steers in wheels]
        doc = {"objects": [{"name": root, "components": [model_component(model, root)], "children": children}]}
        with open(prefabs / f"{prefab}.json", "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")


def main():
    MODELS.mkdir(parents=True, exist_ok=True)
    TEXTURE_DATA.update(write_textures(TEXTURES))
    for name, layout in CARS.items():
        paint, body, cabin, wheels = layout[:4]
        rest = layout[4:]
        car(name, paint, body, cabin, wheels, *rest)
    for name, (paint, base, suit, helmet, knobbly, scooter) in BIKES.items():
        bike(name, paint, base, suit, helmet, knobbly, scooter)
    truck()
    flatbed()
    trailer()
    ship()
    pump()
    barrier()
    cone()
    ring()
    portal()
    ramp()
    road_piece()
    house("house", (0.92, 0.86, 0.72, 1), (0.62, 0.22, 0.15, 1), (6, 4, 6))
    tower()
    tree()
    crate()
    scenery.write_all(MODELS)
    roadside.write_all(MODELS)
    write_body_prefabs()


if __name__ == "__main__":
    main()
