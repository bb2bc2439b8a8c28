#!/usr/bin/env python3
"""Writes the parking level templates (assets/prefabs/parking/ParkingLevelNN.json)
and prints the parking rows of docs/levels.md.

Each level is a route from the car's start to a marked bay: straights and
arcs. The route is the autopilot's waypoints; the level dresses it with a
corridor of cones or walls, parked cars and the bay with its finish zone.
The corridor narrows and the route turns more as the levels go on.

    python3 tools/parking_levels/make_parking_levels.py [--docs]
"""
import json
import math
import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets", "prefabs", "parking")

# Each level: name, route commands, corridor half-width (m), corridor kind,
# extras, a short description. Commands: ("S", metres) straight,
# ("L"/"R", degrees, radius) arc to the left or right.
LEVELS = [
    ("First bay", [("S", 22)], 4.0, "cones", [], "straight ahead into a bay between cones"),
    ("Neighbours", [("S", 26)], 3.6, "cones", ["neighbours"], "straight into a bay between two parked cars"),
    ("Step right", [("S", 10), ("R", 25, 14), ("L", 25, 14), ("S", 10)], 3.6, "cones", ["neighbours"],
     "a lane change to the right"),
    ("Corner right", [("S", 14), ("R", 90, 10), ("S", 12)], 3.6, "cones", ["neighbours"],
     "a right-angle turn to the right, then the bay"),
    ("Corner left", [("S", 14), ("L", 90, 10), ("S", 12)], 3.4, "cones", ["neighbours"],
     "a right-angle turn to the left, then the bay"),
    ("Three cones", [("S", 8), ("L", 20, 14), ("R", 40, 14), ("L", 20, 14), ("S", 12)], 3.4, "cones",
     ["neighbours", "slalom"], "a slalom round three cones"),
    ("Alley", [("S", 34)], 2.6, "walls", ["neighbours"], "a walled alley two car widths wide"),
    ("Car park row", [("S", 12), ("R", 90, 9), ("S", 10), ("L", 90, 9), ("S", 8)], 3.2, "cones",
     ["neighbours", "row"], "out of a row and into a bay of the next row"),
    ("S-bend", [("S", 8), ("L", 60, 11), ("R", 60, 11), ("S", 12)], 3.2, "cones", ["neighbours"],
     "an S-bend"),
    ("Five cones", [("S", 6), ("L", 18, 12), ("R", 36, 12), ("L", 36, 12), ("R", 36, 12), ("L", 18, 12),
                    ("S", 10)], 3.2, "cones", ["neighbours", "slalom"], "a slalom round five cones"),
    ("Walled corner", [("S", 14), ("R", 90, 10), ("S", 14)], 2.8, "walls", ["neighbours"],
     "a right-angle turn between walls"),
    ("Back row", [("S", 20), ("L", 90, 9), ("S", 6), ("L", 90, 9), ("S", 10)], 3.0, "cones",
     ["neighbours", "row"], "round the end of a row into the row behind"),
    ("Chicane", [("S", 8), ("R", 35, 10), ("L", 70, 10), ("R", 35, 10), ("S", 14)], 3.0, "cones",
     ["neighbours"], "a tight chicane"),
    ("Narrow alley", [("S", 40)], 2.3, "walls", ["neighbours"], "a long walled alley"),
    ("Two corners", [("S", 10), ("R", 90, 9), ("S", 10), ("R", 90, 9), ("S", 10)], 2.9, "cones",
     ["neighbours"], "two right turns, back the way it came"),
    ("Zigzag", [("S", 6), ("L", 45, 10), ("R", 90, 10), ("L", 90, 10), ("R", 45, 10), ("S", 10)], 2.9,
     "cones", ["neighbours"], "a zigzag of four half turns"),
    ("Loading yard", [("S", 12), ("L", 90, 9), ("S", 8), ("R", 90, 9), ("S", 14)], 2.6, "walls",
     ["neighbours", "row"], "walls all the way through a yard"),
    ("Hairpin", [("S", 12), ("R", 180, 10), ("S", 12)], 2.9, "cones", ["neighbours"],
     "a hairpin back past the start"),
    ("Long slalom", [("S", 6), ("L", 20, 11), ("R", 40, 11), ("L", 40, 11), ("R", 40, 11), ("L", 40, 11),
                     ("R", 40, 11), ("L", 20, 11), ("S", 10)], 2.8, "cones", ["neighbours", "slalom"],
     "a slalom round seven cones"),
    ("Grand tour", [("S", 10), ("L", 90, 9), ("S", 8), ("R", 90, 9), ("S", 6), ("R", 90, 9), ("S", 8),
                    ("L", 90, 9), ("S", 10)], 2.5, "walls", ["neighbours", "row"],
     "four corners between walls, then the bay"),
]

HALF_START = 4.0  # half the lane width on the first level (m)
HALF_STEP = 0.11  # narrower by this much each level
BAY_W = 3.2    # bay width (m)
BAY_L = 6.0    # bay length (m)
ZONE_AHEAD = 1.6  # the finish zone sits this far past the bay's centre
SPEED_MS = 2.0    # the pace the clock allowance is set for (m/s), slower than a careful player
START = (0.0, 0.0)


def route(commands):
    """Points every ~2 m along the route, and the heading (degrees) at the end."""
    x, z = START
    yaw = 0.0
    pts = [(x, z)]
    route.apexes = []  # (point, heading, +1 right / -1 left) at the middle of each arc
    for c in commands:
        if c[0] == "S":
            n = max(1, int(round(c[1] / 2.0)))
            step = c[1] / n
            for _ in range(n):
                x += step * math.sin(math.radians(yaw))
                z += step * math.cos(math.radians(yaw))
                pts.append((x, z))
        else:
            turn, radius = c[1], c[2]
            sign = 1 if c[0] == "R" else -1
            length = math.radians(turn) * radius
            n = max(2, int(round(length / 2.0)))
            dyaw = sign * turn / n
            for step in range(n):
                if step == n // 2:
                    route.apexes.append(((x, z), yaw, sign))
                # chord of the arc piece
                mid = yaw + dyaw / 2
                chord = 2 * radius * math.sin(math.radians(abs(dyaw)) / 2)
                x += chord * math.sin(math.radians(mid))
                z += chord * math.cos(math.radians(mid))
                yaw += dyaw
                pts.append((x, z))
    return pts, yaw


def length(pts):
    return sum(math.dist(a, b) for a, b in zip(pts, pts[1:]))


def fwd(yaw):
    return (math.sin(math.radians(yaw)), math.cos(math.radians(yaw)))


def side(yaw):
    return (math.cos(math.radians(yaw)), -math.sin(math.radians(yaw)))


def r3(v):
    return [round(a, 3) for a in v]


def box(name, pos, size, yaw, color, collider=True, y=None, look=None):
    """A box at ground position pos, drawn flat-coloured or with `look` (a component)."""
    h = size[1]
    comps = [look or {"type": "MeshRenderer", "fields": {"shape": "Box", "size": r3(size), "color": color}}]
    if collider:
        comps.insert(0, {"type": "BoxCollider", "fields": {"size": r3(size)}})
    return {"name": name, "position": r3([pos[0], h / 2 if y is None else y, pos[1]]), "rotation": [0, round(yaw, 2), 0],
            "components": comps}


def hit(what, tips=False):
    """What a bump on it fails the level with ("You hit a cone"), and the crash it makes."""
    fields = {"what": what}
    if tips:
        fields["tipsOver"] = True
    return [{"type": "Obstacle", "fields": fields},
            {"type": "AudioSource", "fields": {"clip": "crash", "playOnAwake": False, "volume": 0.6}}]


def wall(name, pos, size, yaw):
    """A kerb wall: its collider, drawn with the wall model stretched to it."""
    look = {"type": "ModelRenderer", "fields": {"model": "parking_props", "node": "Wall", "size": r3(size)}}
    w = box(name, pos, size, yaw, None, look=look)
    w["components"] += hit("wall")
    return w


def cone(name, pos):
    return {"name": name, "position": r3([pos[0], 0.35, pos[1]]),
            "components": [{"type": "BoxCollider", "fields": {"size": [0.36, 0.7, 0.36]}},
                           {"type": "ModelRenderer", "fields": {"model": "cone"}}] + hit("cone", tips=True)}


# Models of the parked cars, no wider than their 1.8 m collider.
PARKED_MODELS = ["sedan", "hatchback", "coupe", "car", "roadster"]
WHEEL_DROP = 0.85  # a car model's origin above the ground (its wheels reach 0.85 m down)


def parked_car(name, pos, yaw, k):
    """A parked car: the 1.8 x 1.4 x 4.2 m collider and a car model standing on the ground."""
    car = box(name, pos, [1.8, 1.4, 4.2], yaw, None)
    car["components"] = car["components"][:1] + hit("parked car")
    car["children"] = [{"name": "Body", "position": [0, round(WHEEL_DROP - 0.7, 3), 0], "components": [
        {"type": "ModelRenderer", "fields": {"model": PARKED_MODELS[k % len(PARKED_MODELS)]}}]}]
    return car


def corridor(pts, half, kind, skip_end):
    """Cones or wall pieces both sides of the route, left out near the bay."""
    out = []
    total = length(pts)
    travelled = 0.0
    next_mark = 0.0
    spacing = 3.0 if kind == "cones" else 2.0
    k = 0
    for a, b in zip(pts, pts[1:]):
        seg = math.dist(a, b)
        if seg == 0:
            continue
        yaw = math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))
        sx, sz = side(yaw)
        while next_mark <= travelled + seg:
            t = (next_mark - travelled) / seg
            p = (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
            if total - next_mark > skip_end and next_mark > 1.0:
                for s in (-1, 1):
                    q = (p[0] + s * half * sx, p[1] + s * half * sz)
                    if kind == "cones":
                        out.append(cone("Cone%d" % k, q))
                    else:
                        out.append(wall("Wall%d" % k, q, [0.3, 1.1, spacing + 0.05], yaw))
                    k += 1
            next_mark += spacing
        travelled += seg
    return out


SLALOM = 1.6  # a slalom cone's distance in from the lane's centre line (m)
RINGS_AT = (0.5, 0.75)  # where along the route the checkpoint rings stand


def rings(index):
    """Checkpoint rings of a level: none on the first three, then one, then two."""
    return 0 if index < 3 else (1 if index < 12 else 2)


def point_at(pts, fraction):
    """The point and heading at a fraction of the route's length."""
    goal = length(pts) * fraction
    for a, b in zip(pts, pts[1:]):
        seg = math.dist(a, b)
        if seg and goal <= seg:
            t = goal / seg
            return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t), math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))
        goal -= seg
    return pts[-1], 0.0


def ring(n, where, half):
    """A checkpoint gate across the lane: two posts, a bar and its zone."""
    (x, z), yaw = where
    sx, sz = side(yaw)
    span = 2 * half - 0.8
    rid = "ring%d" % n
    gate = {"id": rid, "name": "CheckpointRing%d" % n, "position": r3([x, 1.0, z]), "rotation": [0, round(yaw, 2), 0],
            "components": [
                {"type": "BoxCollider", "fields": {"isTrigger": True, "size": r3([span, 2.0, 0.6])}},
                {"type": "RotateCheckPoint"},
                {"type": "PlayerTriggerRelay", "fields": {"onenter": [
                    {"target": rid, "component": "RotateCheckPoint", "op": "Checkpointparking"}]}}],
            "children": [
                {"name": "Bar", "position": [0, 1.3, 0], "components": [{"type": "ModelRenderer", "fields": {
                    "model": "parking_props", "node": "Bar", "size": r3([span + 0.3, 1, 1])}}]}]}
    for s in (-1, 1):
        gate["children"].append({"name": "Post%s" % ("L" if s < 0 else "R"), "position": r3([s * (span / 2 + 0.1), 0.2, 0]),
                                 "components": [{"type": "ModelRenderer", "fields": {
                                     "model": "parking_props", "node": "Post"}}]})
    return [gate]


def too_close(p, pts, clearance):
    return any(math.dist(p, q) < clearance for q in pts)


def level(index, entry):
    name, commands, half, kind, extras, what = entry
    half = min(half, HALF_START - HALF_STEP * index)  # the lane narrows level by level
    pts, yaw = route(commands)
    end = pts[-1]
    fx, fz = fwd(yaw)
    sx, sz = side(yaw)
    bay = (end[0] + fx * BAY_L / 2, end[1] + fz * BAY_L / 2)        # bay centre beyond the route's end
    zone = (bay[0] + fx * ZONE_AHEAD, bay[1] + fz * ZONE_AHEAD)
    # The route ends a little past the zone (still inside the bay), so a
    # short bike reaches the zone before it stops.
    goal = (bay[0] + fx * (ZONE_AHEAD + 0.8), bay[1] + fz * (ZONE_AHEAD + 0.8))
    waypoints = [[round(p[0], 2), 0, round(p[1], 2)] for p in pts[1:]] + [r3([bay[0], 0, bay[1]]), r3([goal[0], 0, goal[1]])]

    objects = []
    objects.append({"prefab": "VehicleCar", "id": "car", "name": "Car", "position": [START[0], 0.9, START[1]],
                    "active": False})
    # The bay: two side lines, an end line, a green floor and the finish zone.
    line = [1.0, 1.0, 1.0]
    for s in (-1, 1):
        p = (bay[0] + s * BAY_W / 2 * sx, bay[1] + s * BAY_W / 2 * sz)
        objects.append(box("BayLine%s" % ("L" if s < 0 else "R"), p, [0.15, 0.02, BAY_L], yaw, line, False, 0.01))
    back = (bay[0] + fx * BAY_L / 2, bay[1] + fz * BAY_L / 2)
    objects.append(box("BayEnd", back, [BAY_W, 0.02, 0.15], yaw, line, False, 0.01))
    objects.append(box("BayFloor", bay, [BAY_W - 0.2, 0.01, BAY_L - 0.2], yaw, [0.2, 0.7, 0.3, 0.6], False, 0.005))
    objects.append({"id": "finish", "name": "FinishZone", "position": r3([zone[0], 0.8, zone[1]]),
                    "rotation": [0, round(yaw, 2), 0],
                    "components": [
                        {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [1.0, 1.6, 0.8]}},
                        {"type": "Finish_Parking"},
                        {"type": "PlayerTriggerRelay", "fields": {"onenter": [
                            {"target": "finish", "component": "Finish_Parking", "op": "Finish"},
                            {"target": "level", "component": "ParkingClock", "op": "StopClock"}]}}]})
    # A wall behind the bay, so the end of the bay is a real end.
    wall_p = (bay[0] + fx * (BAY_L / 2 + 0.6), bay[1] + fz * (BAY_L / 2 + 0.6))
    objects.append(wall("BayWall", wall_p, [BAY_W * 3 + 3, 1.0, 0.3], yaw))
    k = 0

    def park(s, j):
        """A parked car j bays to the side s of the player's, and the painted line on its far side."""
        nonlocal k
        p = (bay[0] + s * j * (BAY_W + 0.1) * sx, bay[1] + s * j * (BAY_W + 0.1) * sz)
        objects.append(parked_car("ParkedCar%d" % k, p, yaw, index + k))
        edge = j * (BAY_W + 0.1) + BAY_W / 2
        q = (bay[0] + s * edge * sx, bay[1] + s * edge * sz)
        objects.append(box("ParkedLine%d" % k, q, [0.15, 0.02, BAY_L], yaw, line, False, 0.01))
        k += 1
    if "neighbours" in extras:
        for s in (-1, 1):
            park(s, 1)
    if "row" in extras:
        for s in (-1, 1):
            for j in (2, 3):
                p = (bay[0] + s * j * (BAY_W + 0.1) * sx, bay[1] + s * j * (BAY_W + 0.1) * sz)
                if not too_close(p, pts, 3.0):
                    park(s, j)
    if "slalom" in extras:
        # A cone on the inside of every bend, for the route to wind round; near each cone the
        # route keeps to the outside of the bend, since a bump on a cone fails the level.
        for n, (p, heading, sign) in enumerate(route.apexes):
            sx2, sz2 = side(heading)
            objects.append(cone("SlalomCone%d" % n, (p[0] + sign * SLALOM * sx2, p[1] + sign * SLALOM * sz2)))
            away = max(0.2, (half - SLALOM) / 3)  # towards the gap between the cone and the lane's edge
            for w in waypoints:
                if math.dist((w[0], w[2]), p) < 3.5:
                    w[0] = round(w[0] - sign * away * sx2, 2)
                    w[2] = round(w[2] - sign * away * sz2, 2)
    objects.extend(corridor(pts, half, kind, BAY_L * 0.5 + 1.0))
    for n, at in enumerate(RINGS_AT[:rings(index)]):
        objects.extend(ring(n, point_at(pts, at), half))
    allowance = int(math.ceil((length(pts) + BAY_L) / SPEED_MS / 5.0) * 5) + 20
    objects.append({"id": "autopilot", "name": "Autopilot", "components": [{"type": "Autopilot", "fields": {
        "cruiseSpeed": 12 if half >= 3 else (10 if half >= 2.2 else 8), "arriveRadius": 1.5,
        "slowDownDistance": 6, "onlyWhenHeadless": True}}]})
    # The route plays the level as a player does: tap the start button the
    # level shows (the first level's DRIVE on its help panel, later ones the
    # engine button), then drive into the bay.
    start = "Canvas/ControllerPanel/Drive" if index == 0 else "Canvas/EngineButton"
    objects.append({"name": "Route", "components": [{"type": "LevelRoute", "fields": {
        "autopilot": "autopilot", "steps": [
            {"do": "click", "path": start, "note": "engine started"},
            {"do": "drive", "waypoints": waypoints, "note": "into the bay"}]}}]})
    root = {"id": "level", "name": "ParkingLevel%02d" % index, "children": objects,
            "components": [{"type": "Load_playersParking", "fields": {"car": "car"}},
                           {"type": "ParkingClock", "fields": {"timeToComplete": allowance}}]}
    doc = {"objects": [root]}
    return doc, {"index": index, "name": name, "what": what, "length": round(length(pts) + BAY_L / 2 + ZONE_AHEAD),
                 "corridor": round(half * 2, 1), "kind": kind, "allowance": allowance,
                 "parked": k, "rings": rings(index)}


def main():
    os.makedirs(OUT, exist_ok=True)
    rows = []
    for i, entry in enumerate(LEVELS):
        doc, row = level(i, entry)
        with open(os.path.join(OUT, "ParkingLevel%02d.json" % i), "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")
        rows.append(row)
    if "--docs" in sys.argv:
        print("| index | name | the exercise | route (m) | lane width (m) | sides | parked cars | checkpoints | clock (s) |")
        print("|---|---|---|---|---|---|---|---|---|")
        for r in rows:
            print("| %d | %s | %s | %d | %.1f | %s | %d | %d | %d |" % (
                r["index"], r["name"], r["what"], r["length"], r["corridor"], r["kind"], r["parked"], r["rings"],
                r["allowance"]))


if __name__ == "__main__":
    main()
