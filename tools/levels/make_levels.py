#!/usr/bin/env python3
"""Writes the twenty transport level layouts and the level sheet.

Each level is described once below (its course: stations along the road, the
zones and what they call, the objectives, the autopilot route and the clock
allowance); this script turns the descriptions into
assets/prefabs/levels/LevelNN.json, the shared pieces into
assets/prefabs/levels/pieces/*.json and the table into docs/levels.md. Edit a
level here and run the script again:

    python3 tools/levels/make_levels.py
"""

import json
import math
import os

from pathlib import Path

import road as roads

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
LEVELS = os.path.join(ROOT, "assets", "prefabs", "levels")
PIECES = os.path.join(LEVELS, "pieces")
MODELS = os.path.join(ROOT, "assets", "models")
TEXTURE_DIR = os.path.join(ROOT, "assets", "textures")
TEXTURES = {name[:-4]: open(os.path.join(TEXTURE_DIR, name), "rb").read()
            for name in sorted(os.listdir(TEXTURE_DIR)) if name.endswith(".png")}

# Scene props every transport level shares, by path, and their places beside
# the road in road coordinates (x, y, z along the road, yaw): each level's
# layout puts them beside its own road.
SCENE_PROPS = {
    "DefaultTruck": (7, 0, 30, 0), "Truck1": (-8, 0, 50, 0), "Truck2": (12, 0, 70, 0), "ExtraTruck": (-12, 0, 90, 0),
    "DummyTruck": (20, 0, 0, 0), "UpperBarrier": (0, 0, 8, 0), "LowerBarrier": (0, 0, 4, 0),
    "BottomBarrier": (0, 0, 6, 0), "BarrierAnim": (0, 0, 40, 0), "BarrierDownProp": (0, 0, 42, 0),
    "Hand": (0, 3, 10, 0), "ParkHere": (0, 0.06, 40, 0), "PopPlace": (0, 3, 0, 0),
}
SHIP_AREA = (-50, -30, 92, 148)  # the ship and its basin, shown on every level but 14 (x0, x1, z0, z1)

# What stands in the way, by level: obstacles on one lane, oncoming traffic.
OBSTACLES = [0, 0, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5]
OBSTACLE_KINDS = ["roadworks", "rocks", "van", "gate"]
PARKED = ["sedan", "hatchback", "pickup"]
TRAFFIC_LEVELS = {5, 8, 11, 13, 15, 17, 18, 19}
BRIDGE_LEVELS = {11, 13, 16, 17, 18, 19}
FIRST_TURN = {}  # level -> the signs of the first turn to try, when +1 (right) first does not suit

# Level indexes driven with the truck in both transport modes.
TRUCK_LEVELS = {1, 2, 6, 8, 11, 13, 17, 19}

BED_TOP = 1.2  # the flatbed's loading surface
# A finish that ends the level as the vehicle drives through it spans the road and its verges,
# so no line through it (a player's or the game's own drive with the gas held) can miss it.
FINISH_GATE = [14, 3, 6]

# Level indexes on which the scene shows its water along the left of the road.
WATER_LEVELS = {13, 19}


def box(size, color):
    return {"type": "MeshRenderer", "fields": {"shape": "Box", "size": size, "color": color}}


def textured_box(size, color, texture, tile_metres):
    """A box drawn with a tiling ground texture (tools/models makes them)."""
    fields = {"shape": "Box", "size": size, "color": color, "texture": texture, "textureTile": tile_metres}
    return {"type": "MeshRenderer", "fields": fields}


def asphalt_tint(color):
    """The road texture is mid-grey asphalt with white edge lines; the theme's
    road colour, scaled up to that grey, tints it."""
    return [round(min(1.0, c / 0.3), 3) for c in color]


def model(name, node=None, size=None):
    """A model from assets/models (tools/models makes them); node picks one part."""
    fields = {"model": name}
    if node:
        fields["node"] = node
    if size:
        fields["size"] = size
    return {"type": "ModelRenderer", "fields": fields}


def van(position):
    """The delivery van of a closing cut-scene (its clip moves the "Van" object)."""
    return {"name": "Van", "position": position,
            "children": [{"name": "Body", "position": [0, -1, 0], "components": [model("van")]}]}


def cylinder(size, color):
    return {"type": "MeshRenderer", "fields": {"shape": "Cylinder", "size": size, "color": color}}


def trigger(size):
    return {"type": "BoxCollider", "fields": {"size": size, "isTrigger": True}}


def call(target, component, op, arg=None):
    c = {"target": target, "component": component, "op": op}
    if arg is not None:
        c["arg"] = arg
    return c


# ---------------------------------------------------------------------------
# Shared pieces


def write_pieces():
    pieces = {
        # A ramp up to the flatbed: 3.2 m wide, 7 m long, rising 1.2 m.
        "Ramp": {"name": "Ramp", "components": [
            {"type": "MeshCollider", "fields": {
                "vertices": [[-1.6, 0, 0], [1.6, 0, 0], [1.6, BED_TOP, 7], [-1.6, BED_TOP, 7]],
                "triangles": [0, 2, 1, 0, 3, 2]}}, model("ramp", size=[3.2, BED_TOP, 7])]},
        # A flatbed truck standing still: bed 10 m long from -5 to 5, top at 1.2 m, cab ahead.
        "Flatbed": {"name": "Flatbed", "children": [
            {"name": "Bed", "position": [0, 1.0, 0], "components": [
                {"type": "BoxCollider", "fields": {"size": [2.8, 0.4, 10]}}, model("flatbed", "Bed")]},
            {"name": "Cab", "position": [0, 1.6, 6.2], "components": [
                {"type": "BoxCollider", "fields": {"size": [2.8, 3.2, 2.2]}}, model("flatbed", "Cab")]},
            {"name": "Wheels", "position": [0, 0.45, 0], "components": [model("flatbed", "Wheels")]},
            {"name": "PlankUpper", "active": False, "position": [0, 1.8, -5.1],
             "components": [model("flatbed", "Plank")]}]},
        # The loaded truck the player drives on once the cargo is aboard.
        "LoadedTruck": {"name": "LoadedTruck", "tag": "Player", "components": [
            {"type": "Rigidbody", "fields": {"mass": 3000, "centerOfMass": [0, -0.5, 0], "angularDrag": 0.1}},
            {"type": "BoxCollider", "fields": {"size": [2.2, 1.0, 6.0]}},
            {"type": "CarController", "fields": {
                "engineTorque": 9000, "maxSpeed": 80, "fuelTank": 62, "fuelTankCapacity": 62,
                "frontWheels": [[-1.1, -0.3, 2.2], [1.1, -0.3, 2.2]],
                "rearWheels": [[-1.1, -0.3, -2.2], [1.1, -0.3, -2.2]], "wheelRadius": 0.45}},
            {"type": "AudioSource", "fields": {"clip": "truck_loop", "loop": True, "playOnAwake": False, "volume": 0.25}},
            {"type": "EngineSound"}],
            "children": [{"name": "Body", "components": [model("truck", "Body")]}] + [
                {"name": "Wheel" + w, "position": [x, -0.6, z],
                 "components": [model("truck", "Wheel" + w),
                                {"type": "WheelVisual", "fields": {"steers": z > 0, "radiusMetres": 0.45}}]}
                for w, x, z in (("FL", -1.1, 2.2), ("FR", 1.1, 2.2), ("RL", -1.1, -2.2), ("RR", 1.1, -2.2))] + [
                         {"name": "Cargo", "position": [0, 0.8, -1.0], "components": [model("cargo", "Crates")]}]},
        # A portal frame the vehicle drives through; the zone is the level's.
        "Portal": {"name": "Portal", "components": [model("portal")], "children": [
            {"name": "Glow", "position": [0, 2.5, 0], "components": [box([5.9, 4.8, 0.05], [0.6, 0.4, 1.0, 0.35])]}]},
        # A checkpoint ring standing over the road.
        "Ring": {"name": "Ring", "components": [model("ring")]},
        # A fuel pump beside the road.
        "FuelPump": {"name": "FuelPump", "children": [
            {"name": "Pump", "position": [6.5, 1.1, 0], "components": [model("pump")]},
            {"name": "Canopy", "position": [3, 4.5, 0], "components": [model("fuel_station", "Canopy")]},
            {"name": "Pad", "position": [0, 0.045, 0], "components": [
                textured_box([6, 0.02, 6], [0.95, 0.9, 0.6], "concrete", 3)]},
            {"name": "Kiosk", "position": [13, 0, 0], "rotation": [0, -90, 0],
             "components": [model("fuel_station", "Kiosk")]}]},
        # The pad and banner of a level's end.
        "FinishPad": {"name": "FinishPad", "children": [
            {"name": "Pad", "position": [0, 0.045, 0], "components": [box([8, 0.02, 6], [0.2, 0.7, 0.3])]},
            {"name": "Gate", "components": [model("finish_gate", "Gate")]},
            {"name": "Line", "components": [model("finish_gate", "Line")]}]},
        # The level's praise sign and markers that the endings switch on.
        "Signs": {"name": "Signs", "children": [
            {"name": "GoodJob", "active": False, "position": [0, 7, 0], "components": [model("banners", "GoodJob")]},
            {"name": "Filling", "active": False, "position": [0, 8.5, 0], "components": [model("banners", "Filling")]},
            {"name": "Point", "active": False, "position": [0, 6, 0], "components": [
                {"type": "ModelRenderer", "fields": {"model": "banners", "node": "Star", "color": [1.0, 0.45, 0.7]}}]},
            {"name": "ThirdPoint", "active": False, "position": [0, 6, 0], "components": [
                {"type": "ModelRenderer", "fields": {"model": "banners", "node": "Star", "color": [0.45, 1.0, 0.6]}}]},
            {"name": "Reset", "position": [0, 0, 0]}]},
        # Dressing, solid: trunks, walls, rocks and crates stop a vehicle.
        "Tree": {"name": "Tree", "components": [
            {"type": "CylinderCollider", "fields": {"radius": 0.3, "height": 3.0, "center": [0, 1.5, 0]}},
            {"type": "Obstacle", "fields": {"what": "tree"}}, model("tree")]},
        "House": {"name": "House", "components": [
            {"type": "BoxCollider", "fields": {"size": [6, 4, 6], "center": [0, 2, 0]}},
            {"type": "Obstacle", "fields": {"what": "house"}}, model("house")]},
        "Tower": {"name": "Tower", "children": [
            {"name": "Block", "position": [0, 9, 0], "components": [
                {"type": "BoxCollider", "fields": {"size": [8, 18, 8]}}, model("tower", size=[8, 18, 8])]}]},
        "Rock": {"name": "Rock", "components": [
            {"type": "BoxCollider", "fields": {"size": [2.0, 1.2, 2.0], "center": [0, 0.6, 0]}},
            {"type": "Obstacle", "fields": {"what": "rock"}}],
            "children": [{"name": "Stone", "components": [model("rock")]}]},
        "Crate": {"name": "Crate", "children": [
            {"name": "Box", "position": [0, 0.5, 0], "components": [
                {"type": "BoxCollider", "fields": {"size": [1, 1, 1]}},
                {"type": "Obstacle", "fields": {"what": "crate"}}, model("crate")]}]},
    }
    os.makedirs(PIECES, exist_ok=True)
    for name, obj in pieces.items():
        with open(os.path.join(PIECES, name + ".json"), "w") as f:
            json.dump({"objects": [obj]}, f, indent=1)
            f.write("\n")


# ---------------------------------------------------------------------------
# A level course


class Course:
    """Builds one layout: objects, objectives, zones and the route."""

    def __init__(self, idx, title, road, ground, allowance, plan, place):
        self.idx = idx
        self.title = title
        self.truck = idx in TRUCK_LEVELS
        self.allowance = allowance
        self.plan = plan  # what the player does, for the level sheet
        self.place = place
        self.children = []
        self.objectives = [[]]  # per objective: [(id, deactivate)]
        self.steps = []
        self.content = {"Resetpositionbutton": "/Level%02d/Signs/Reset" % idx,
                        "GoodJobImg": "/Level%02d/Signs/GoodJob" % idx,
                        "fillingimage": "/Level%02d/Signs/Filling" % idx,
                        "pointchetpoint": "/Level%02d/Signs/Point" % idx,
                        "thirdpoint": "/Level%02d/Signs/ThirdPoint" % idx}
        self.zones = []  # (name, what it calls) for the sheet
        self.mission_rest = []  # the mission's objectives after the first (the second-truck sequence opens them)
        self.uid = 0
        self.ground = ground
        self.road = road
        self.keeps = [(-10, 15)]  # flat, straight stretches the stations stand on (s ranges)
        self.busy = []            # s of the zones, rings and pickups: nothing is put in their way
        self.hints = []           # (s, "left" / "right") of the turn hints
        self.obstacles = []       # (s, x, half length, width) of what stands on the road
        self.traffic = 0
        self.portals = []         # s of the portals, which take the vehicle out and put it back past them
        self.path = None          # the level's Road, once planned
        self.add({"id": "start", "name": "StartSpot", "position": [0, 1.2, 0]})
        self.add({"name": "PlayerSpawn", "components": [{"type": "InstantiatePlayer", "fields": {
            "car": "prefab:transport/PlayerTruck", "position": "start"}}]})
        self.add({"prefab": "levels/pieces/Signs", "name": "Signs", "position": [0, 0, 20]})
        self.road_end = road[1]
        # The route starts the way a player does: the engine, then the seat belt.
        self.steps.append({"do": "click", "path": "GameCanvas/EngineStart", "seconds": 5, "note": "engine started"})

    def next_id(self, stem):
        self.uid += 1
        return "%s%d" % (stem, self.uid)

    def add(self, obj, objective=None, deactivate=False, busy=True):
        if objective is not None and objective > 0:
            obj["active"] = False
        self.children.append(obj)
        if busy and "position" in obj and not obj.get("world") and self.is_station(obj):
            self.busy.append(obj["position"][2])
        if objective is not None:
            while len(self.objectives) <= objective:
                self.objectives.append([])
            self.objectives[objective].append((obj["id"], deactivate))
        return obj

    def relay(self, name, pos, size, calls, objective=None, exits=None, marker=(1, 1, 0.2, 0.25), extra=()):
        zid = self.next_id("zone")
        comps = [trigger(size), {"type": "PlayerTriggerRelay", "fields": {"onenter": calls, "onexit": exits or []}}]
        comps.extend(extra)
        if marker:
            comps.append(box([size[0], 0.05, size[2]], list(marker)))
        self.add({"id": zid, "name": name, "position": pos, "components": comps}, objective)
        self.zones.append((name, ", ".join(c["component"] + "." + c["op"] + ("(%s)" % c["arg"] if "arg" in c else "")
                                          for c in calls)))
        return zid

    def drive(self, points, speed=20, note=None):
        step = {"do": "drive", "waypoints": points, "speed": speed}
        if note:
            step["note"] = note
        self.steps.append(step)

    def wait_for(self, target, seconds=20, note=None):
        step = {"do": "waitFor", "target": target, "seconds": seconds}
        if note:
            step["note"] = note
        self.steps.append(step)

    def wait(self, seconds, note=None):
        step = {"do": "wait", "seconds": seconds}
        if note:
            step["note"] = note
        self.steps.append(step)

    # --- stations

    @staticmethod
    def is_station(obj):
        """Whether the player meets it on the road: a zone, a ring, a pickup, the pursuer."""
        return any(c["type"] == "enemyBot" or c.get("fields", {}).get("isTrigger") for c in obj.get("components", []))

    def keep(self, a, b):
        """A stretch the road keeps flat and straight (a station stands on it)."""
        self.keeps.append((a, b))

    def seatbelt(self, z):
        self.relay("SeatBeltZone", [0, 1, z], [10, 2, 2], [call("level", "LevelContent", "CallController", "seatbeltonoff")],
                   marker=None)

    def ring(self, z, x=0, objective=0):
        rid = self.next_id("ring")
        self.add({"id": rid, "name": "Ring", "prefab": "levels/pieces/Ring", "position": [x, 0, z],
                  "components": [trigger([5, 4, 1.5]),
                                 {"type": "PlayerTriggerRelay", "fields": {"onenter": [
                                     call(rid, "RotateCheckPoint", "RotatecheckPoint")]}},
                                 {"type": "RotateCheckPoint"}]}, objective)
        self.zones.append(("Ring", "RotateCheckPoint.RotatecheckPoint"))

    def pickup(self, kind, z, x=0):
        ops = {"Barriers": "barriercheck", "YellowBox": "Yellowboxcheck", "HeartEmojies": "HeartemoojiesCheck"}
        looks = {"Barriers": model("pickups", "Roadblock"), "HeartEmojies": model("pickups", "Heart"),
                 "YellowBox": {"type": "ModelRenderer", "fields": {"model": "crate", "color": [1.0, 0.85, 0.2],
                                                                     "size": [0.8, 0.8, 0.8]}}}
        pid = self.next_id("pickup")
        self.add({"id": pid, "name": kind, "position": [x, 1, z],
                  "components": [trigger([3, 2, 2]),
                                 {"type": "PlayerTriggerRelay", "fields": {"onenter": [call(pid, kind, ops[kind])]}},
                                 {"type": kind}],
                  "children": [{"name": "Spin", "position": [0, 0.8, 0],
                                "components": [looks[kind], {"type": "Rotate"}]}]})
        self.zones.append((kind, kind + "." + ops[kind]))

    def turn_hint(self, side, z):
        cls = "Turnleft" if side == "left" else "Turnright"
        self.hints.append((z, side))
        self.add({"name": cls + "Zone", "position": [0, 1, z], "components": [trigger([10, 2, 2]), {"type": cls}]})
        arrow = self.next_id("arrow")
        self.add({"id": arrow, "name": "Arrow" + side.title(), "active": False, "position": [0, 5, z + 12],
                  "components": [model("signs", "Left" if side == "left" else "Right"), {"type": "offOnEnable"}]})
        self.content["Turnleft" if side == "left" else "TurnRight"] = arrow
        self.zones.append((cls + "Zone", cls + " (shows the turn arrow)"))

    def chasing_arrows(self, z, x):
        self.add({"name": "ChasingArrows", "position": [x, 3, z], "components": [
            {"type": "imagecontroller", "fields": {"StartDelay": 0.5, "delaybetween": 0.4}}],
            "children": [{"name": "A%d" % i, "position": [0, 0, i * 1.2],
                          "components": [model("signs", "Chevron")]} for i in range(4)]})

    def portal(self, op, z, objective=0):
        self.keep(z - 4, z + 8)
        self.portals.append(z)
        pid = self.next_id("portal")
        cut = self.next_id("cutscene")
        pop = self.next_id("pop")
        end = self.next_id("portalend")
        self.add({"id": pid, "name": "Portal", "prefab": "levels/pieces/Portal", "position": [0, 0, z],
                  "components": [trigger([6, 5, 1.5]),
                                 {"type": "PlayerTriggerRelay", "fields": {"onenter": [call(pid, "PortalCheck", op)]}},
                                 {"type": "PortalCheck", "fields": {"Associatedcutscene": cut, "amazingclonepos": pop,
                                                                    "endpoint": end}}]},
                 objective)
        self.add({"id": pop, "name": "PortalPop", "position": [0, 3, z + 2]})
        # Where the vehicle comes out when the cut-scene is over: on the road past the portal.
        self.add({"id": end, "name": "PortalExit", "position": [0, 1.2, z + 4]})
        # The portal's cut-scene: a fly-over sign that switches itself off; while it plays the
        # vehicle is out of sight, and just before it ends the vehicle comes back at the exit.
        self.add({"id": cut, "name": "PortalCutscene", "active": False, "position": [0, 8, z + 10],
                  "components": [model("banners", "Teleport"), {"type": "HideAfter3f", "fields": {"time": 4}},
                                 {"type": "OnEnableDelay", "fields": {"delay": 3.9, "EnableDelay": [
                                     call("level", "LevelContent", "CallControls", "LeveltwiendPosition")]}}]})
        self.zones.append(("Portal", "PortalCheck." + op))

    def pump(self, z):
        """A fuel stop: the pump zone opens the fuel station; the route buys fuel with coins and drives off."""
        self.keep(z - 8, z + 9)
        self.add({"name": "FuelPump", "prefab": "levels/pieces/FuelPump", "position": [0, 0, z]})
        zid = self.relay("PumpZone", [0, 1, z], [6, 2, 5],
                         [call("level", "LevelContent", "ShowSceneObject", "Panels/FuelStation")],
                         exits=[call("level", "LevelContent", "HideSceneObject", "Panels/FuelStation")], marker=None)
        self.drive([[0, 0, z]], 14, "at the pump")
        self.steps.append({"do": "click", "path": "Panels/FuelStation/BuyCoins", "seconds": 5, "note": "refuelling"})
        self.wait(14)
        self.steps.append({"do": "click", "path": "Panels/FuelStation/Drive", "seconds": 5, "note": "drove off the pump"})
        return zid

    def dino(self, z):
        dino = self.next_id("dino")
        self.add({"id": dino, "name": "Dino", "position": [10, 0, z], "rotation": [0, -60, 0],
                  "components": [{"type": "BoxCollider", "fields": {"size": [2.4, 4.4, 6.5], "center": [0, 2.2, 0]}},
                                 model("creatures", "Dino")]})
        self.add({"name": "DinoZone", "position": [0, 1, z], "components": [
            trigger([10, 2, 2]), {"type": "CheckFuncDino", "fields": {"Dino": dino}}]})
        self.zones.append(("DinoZone", "CheckFuncDino (video: the dinosaur leaves)"))

    def dragon(self, z):
        self.add({"name": "Dragon", "position": [-14, 6, z], "components": [
            model("creatures", "Dragon"), {"type": "DragonOffScript"}, {"type": "Rotate"}]})

    def bot(self, z, x):
        fx = self.next_id("boom")
        self.add({"id": fx, "name": "Explosion", "active": False, "position": [max(-9, min(9, x)), 1, z],
                  "components": [model("pickups", "Burst", [2.2, 2.2, 2.2]), {"type": "emojidestruction"}]})
        self.add({"name": "Pursuer", "position": [max(-9, min(9, x)), 0.6, z], "components": [
            {"type": "BoxCollider", "fields": {"size": [1.2, 1.2, 1.2]}},
            {"type": "enemyBot", "fields": {"explosionFx": fx, "speed": 4, "followingLimit": 12}},
            model("pickups", "Bot")]})

    def dressing(self, kind, spots):
        """Props beside the road: those within the fence line are solid (their
        pieces carry colliders); those further out stand on the ground beyond
        the bank, out of a vehicle's reach."""
        for (x, z) in spots:
            obj = {"name": kind, "prefab": "levels/pieces/" + kind, "position": [x, 0, z]}
            if abs(x) >= 12:
                obj["outside"] = abs(x) - 12
            self.add(obj, busy=False)

    # --- the road and what stands on it

    def plan_road(self):
        """Lays the road out: bends, climbs and a bridge in the stretches between the stations,
        tighter, steeper and more of them level by level; tries the other way round first
        when the first layout leaves the ground or runs into the scene's fixed props."""
        i = self.idx
        radius = 34 - 0.7 * i
        amplitude = min(85, 70 + 1.2 * i)
        height = min(6.0, 1.5 + 0.3 * i)
        forbidden = [] if i == 14 else [SHIP_AREA]
        free = roads.free_ranges(15.0, self.road_end - 4, self.keeps)
        longest = max(free, key=lambda r: r[1] - r[0]) if free else None
        bridge = longest[0] if (i in BRIDGE_LEVELS and longest and longest[1] - longest[0] >= 94) else None
        for scale in (1.0, 0.8, 0.6, 0.45):
            for sign in FIRST_TURN.get(i, (1, -1)):
                arcs, knots, bridges = roads.plan(i, -10, self.road_end + 10, self.keeps, self.hints,
                                                  radius / max(scale, 0.7), amplitude * scale, sign, height,
                                                  bridge)
                r = roads.Road(-10, self.road_end + 10, arcs, knots, bridges)
                if roads.fits(r, forbidden):
                    self.path = r
                    return r
        raise SystemExit("level %d: no road layout fits" % i)

    def things_in_the_way(self):
        """Obstacles on one lane (road works, fallen rocks, a parked van, a barrier gate)
        in the stretches where nothing else happens, more of them on later levels, and
        on some levels a stream of oncoming traffic; the route swerves round the obstacles."""
        count = OBSTACLES[self.idx]
        lane = self.oncoming_traffic() if self.idx in TRAFFIC_LEVELS else None
        # the swerve round an obstacle begins and ends on the free road, never at a station
        clear = [(a + 16, b - 16) for a, b in roads.free_ranges(15.0, self.road_end - 4, self.keeps)]
        # where the route leaves the middle of the road for a station (the loaded truck, a ring)
        offset = [p[2] for st in self.steps if st["do"] == "drive" for p in st["waypoints"] if abs(p[0]) > 0.5]
        spots = []
        for a, b in clear:
            z = a
            while z <= b:
                if lane and lane[0] - 16 <= z <= lane[1] + 16:
                    z += 2
                    continue
                if all(abs(z - q) >= 14 for q in self.busy) and all(abs(z - q) >= 24 for q in spots) and \
                        all(abs(z - q) >= 30 for q in offset):
                    spots.append(z)
                z += 2
        # spread the obstacles out over the spots
        chosen = sorted({spots[int(k * len(spots) / count)] for k in range(count)}) if count and spots else []
        for k, z in enumerate(chosen):
            side = 1 if (k + self.idx) % 2 == 0 else -1
            kind = OBSTACLE_KINDS[(k + self.idx) % len(OBSTACLE_KINDS)]
            self.obstacle(kind, z, side * 2.6)

    def obstacle(self, kind, z, x):
        """One obstacle on the lane at x: solid, with an Obstacle that counts the player's hits."""
        half, width = {"roadworks": (3.0, 3.4), "rocks": (1.6, 3.0), "van": (2.6, 1.9), "gate": (0.5, 3.6)}[kind]
        self.obstacles.append((z, x, half, width))
        solid = lambda what: {"type": "Obstacle", "fields": {"what": what}}  # noqa: E731
        crash = {"type": "AudioSource", "fields": {"clip": "crash", "playOnAwake": False, "volume": 0.6}}
        if kind == "roadworks":
            kids = [{"name": "Board", "position": [0, 0.55, -2.2], "components": [
                {"type": "BoxCollider", "fields": {"size": [3.4, 1.1, 0.3]}}, solid("barrier board"), crash,
                model("barrier", "Arm", [0.8, 2.4, 1.6])]}]
            for j, dz in enumerate((-0.8, 0.6, 2.0)):
                kids.append({"name": "Cone%d" % j, "position": [0.8 * (j % 2) - 0.4, 0.35, dz], "components": [
                    {"type": "Rigidbody", "fields": {"mass": 6}},
                    {"type": "BoxCollider", "fields": {"size": [0.36, 0.7, 0.36]}}, solid("cone"),
                    model("cone")]})
            self.add({"name": "RoadWorks", "position": [x, 0, z], "children": kids}, busy=False)
        elif kind == "rocks":
            self.add({"name": "FallenRocks", "position": [x, 0, z], "components": [
                {"type": "BoxCollider", "fields": {"size": [3.0, 1.4, 2.6], "center": [0, 0.7, 0]}},
                solid("rock"), crash],
                "children": [{"name": "Stone%d" % j, "position": [dx, 0, dz], "rotation": [0, 40 * j, 0],
                              "components": [model("rock")]} for j, (dx, dz) in enumerate(((-0.7, -0.4), (0.6, 0.5)))]},
                busy=False)
        elif kind == "van":
            self.add({"name": "ParkedVan", "position": [x, 0.7, z], "components": [
                {"type": "BoxCollider", "fields": {"size": [1.9, 1.4, 4.4]}}, solid("parked car"), crash],
                "children": [{"name": "Body", "position": [0, 0.15, 0], "components": [model(PARKED[int(z) % 3])]}]},
                busy=False)
        else:
            self.add({"name": "BarrierGate", "position": [x, 0, z], "components": [
                {"type": "BoxCollider", "fields": {"size": [3.6, 1.2, 0.35], "center": [0, 0.6, 0]}},
                solid("barrier"), crash],
                "children": [{"name": "Post", "position": [1.8 if x > 0 else -1.8, 0.7, 0],
                              "components": [model("barrier", "Post", [0.7, 1.17, 0.7])]},
                             {"name": "Boom", "position": [0, 1.0, 0],
                              "components": [model("barrier", "Arm", [0.85, 1, 1])]}]}, busy=False)

    def oncoming_traffic(self):
        """Oncoming cars on the left lane of the longest stretch where the route keeps to the
        right half of the road; returns that stretch (s from, to), or None."""
        best = None
        ground = [p for st in self.steps if st["do"] == "drive" for p in st["waypoints"] if p[1] == 0]
        left = [p[2] for p in ground if p[0] < -0.6]
        for a, b in zip(ground, ground[1:]):  # and where the route crosses over between waypoints
            for k in range(1, 10):
                if a[0] + (b[0] - a[0]) * k / 10 < -0.6:
                    left.append(a[2] + (b[2] - a[2]) * k / 10)
        for a, b in roads.free_ranges(15.0, self.road_end - 4, self.keeps):
            cuts = sorted([a] + [q for q in left if a < q < b] + [b])
            for lo, hi in zip(cuts, cuts[1:]):
                lo, hi = lo + 8, hi - 8
                if hi - lo >= 30 and (best is None or hi - lo > best[1] - best[0]):
                    best = (lo, hi)
        if not best:
            return None
        lo, hi = best
        lane = -3.4
        for k in range(2 if hi - lo >= 60 else 1):
            points = [[lane, 0.75, hi - d] for d in range(0, int(hi - lo) + 1, 5)]
            tid = self.next_id("traffic")
            start = points[int(k * len(points) / 2)]
            self.add({"id": tid, "name": "TrafficCar", "position": list(start), "rotation": [0, 180, 0], "components": [
                {"type": "Rigidbody", "fields": {"mass": 1200, "isKinematic": True}},
                {"type": "BoxCollider", "fields": {"size": [1.8, 1.4, 4.2]}},
                {"type": "Obstacle", "fields": {"what": "car"}},
                {"type": "TrafficCar", "fields": {"waypoints": points, "speed": 6.5, "next": int(k * len(points) / 2) + 1}}],
                "children": [{"name": "Body", "position": [0, 0.15, 0],
                              "components": [model(PARKED[(k + self.idx) % 3])]}]}, busy=False)
            self.traffic += 1
        return best

    def loading(self, z0, calls, finish_trigger=False, check_trigger=True, mark=False, secondcar=None,
                objective=0, planks=False, check_name="CargoCheck"):
        """A ramp up to a flatbed and the loading zone on its bed. calls: what the zone's relay calls, with
        the ids "finish" and "check" naming this station's Finish and InTruckCheck."""
        self.keep(z0 - 4, z0 + 21)
        fin = self.next_id("finish")
        chk = self.next_id("check")
        self.add({"name": "Ramp", "prefab": "levels/pieces/Ramp", "position": [0, 0, z0]})
        truck = self.next_id("flatbed")
        self.add({"id": truck, "name": "Flatbed", "prefab": "levels/pieces/Flatbed", "position": [0, 0, z0 + 12]})
        zone_z = z0 + 13.5
        fin_fields = {}
        if mark:
            mk = self.next_id("mark")
            self.add({"id": mk, "name": "ParkingMark", "position": [0, BED_TOP + 0.5, zone_z]})
            fin_fields["carposition"] = mk
        fin_comps = [{"type": "Finish", "fields": fin_fields}]
        if finish_trigger:
            fin_comps.insert(0, trigger([2.6, 2, 3]))
        self.add({"id": fin, "name": "FinishZone", "position": [0, BED_TOP + 1, zone_z], "components": fin_comps}, objective)
        chk_fields = {}
        if secondcar is not None:
            chk_fields["secondcar"] = secondcar
        chk_comps = [{"type": "InTruckCheck", "fields": chk_fields}]
        if check_trigger:
            chk_comps.insert(0, trigger([2.6, 2, 3]))
        self.add({"id": chk, "name": check_name, "position": [0, BED_TOP + 1, zone_z], "components": chk_comps}, objective)
        resolved = [dict(c, target={"finish": fin, "check": chk}.get(c["target"], c["target"])) for c in calls]
        self.relay("LoadingZone", [0, BED_TOP + 1, zone_z], [2.6, 2, 3], resolved, objective, marker=None)
        self.content["Truck"] = truck
        return fin, chk, zone_z

    def drive_onto_truck(self, z0, approach=None, speed=16):
        pts = (approach or []) + [[0, 0, z0 - 6], [0, 0, z0 - 1], [0, BED_TOP, z0 + 9], [0, BED_TOP, z0 + 13.5]]
        self.drive(pts, speed, "onto the truck")

    def loaded_truck(self, z):
        """The level's second vehicle: the loaded truck that comes on at the cargo hand-over, takes the
        placed vehicle out of play and brings back the car controls and the car camera that follows it
        (in bike transport too: the bike's controls and camera go with the bike)."""
        self.keep(z - 4, z + 8)
        tid = self.next_id("loaded")
        self.add({"id": tid, "name": "LoadedTruck", "prefab": "levels/pieces/LoadedTruck", "active": False,
                  "position": [-5.5, 1.0, z], "components": [{"type": "OnEnableDelay", "fields": {
                      "delay": 0.2, "EnableDelay": [
                          call("level", "LevelContent", "RetirePlayerVehicle"),
                          call("level", "LevelContent", "CallControls", "Rcccanvason"),
                          call("level", "LevelContent", "ShowSceneObject", "RCCCanvas"),
                          call("level", "LevelContent", "ShowSceneObject", "CarCamera")]}}]})
        return tid

    def drive_loaded(self, truck, z, points, speed=18, note="driving the loaded truck"):
        self.wait_for(truck, 15, "cargo loaded")
        self.drive([[-5.5, 0, z + 10], [-3, 0, z + 20]] + points, speed, note)

    def complete_point(self, z, objective=0, x=0):
        self.keep(z - 5, z + 5)
        cp = self.next_id("complete")
        self.add({"name": "FinishPad", "prefab": "levels/pieces/FinishPad", "position": [x, 0, z]})
        self.add({"id": cp, "name": "CompletePoint", "position": [x, 1.5, z], "components": [
            trigger(FINISH_GATE), {"type": "CompletePoint"},
            {"type": "PlayerTriggerRelay", "fields": {"onenter": [call(cp, "CompletePoint", "Completepointcheck")]}}]},
            objective)
        self.zones.append(("CompletePoint", "CompletePoint.Completepointcheck"))
        return cp

    def finish_holder(self, op, z, objective=0, x=0, pad=True):
        """A zone that ends through one of Finish's endings without parking the vehicle."""
        # the controls may be away for a moment after such an ending: the road runs straight on
        self.keep(z - 5, z + 30)
        fin = self.next_id("finish")
        if pad:
            self.add({"name": "FinishPad", "prefab": "levels/pieces/FinishPad", "position": [x, 0, z]})
        self.add({"id": fin, "name": "Finish_" + op, "position": [x, 1.5, z], "components": [{"type": "Finish"}]},
                 objective)
        self.relay("EndZone", [x, 1.5, z], FINISH_GATE, [call(fin, "Finish", op)], objective, marker=None)
        return fin

    def finish_camera(self, field, x, z):
        """The level's own finish camera (the controller's `field`), turning slowly over the station."""
        cam = self.next_id("finishview")
        self.add({"name": "FinishView", "position": [x, 6, z], "children": [
            {"id": cam, "name": "FinishCamera", "active": False, "rotation": [15, -40 if x > 0 else 40, 0],
             "components": [{"type": "Camera", "fields": {"fieldOfView": 55, "depth": 5}},
                            {"type": "Animator", "enabled": False, "fields": {"clip": {"length": 3, "tracks": [
                                {"path": "", "property": "localRotation",
                                 "keys": [[0, [15, -40 if x > 0 else 40, 0]], [3, [15, -60 if x > 0 else 60, 0]]]}]}}}]}]},
                 busy=False)
        self.content[field] = cam

    def cutscene_win(self, z, seconds, objective):
        """A closing cut-scene: the loaded flatbed drives away and the level is won at its end."""
        cid = self.next_id("delivery")
        self.add({"id": cid, "name": "DeliveryCutscene", "position": [0, 0, z], "components": [
            {"type": "EndCutscene"},
            {"type": "Animator", "fields": {"clip": {
                "length": seconds,
                "tracks": [{"path": "Van", "property": "localPosition",
                            "keys": [[0, [-5.5, 1, 0]], [seconds, [-5.5, 1, 60]]]}],
                "events": [{"time": seconds, "op": "completelevel"}]}}}],
            "children": [van([-5.5, 1, 0])]}, objective)
        self.zones.append(("DeliveryCutscene", "EndCutscene.completelevel at the clip's end"))
        return cid

    # --- output: from road coordinates to the world

    def to_world(self, obj):
        """Moves a top-level object from road coordinates (x across, y up, z along) onto the road."""
        r = self.path
        if obj.pop("world", False):
            return
        x, y, z = obj.get("position", [0, 0, 0])
        outside = obj.pop("outside", None)
        if outside is not None:
            # beyond the fence line: on the ground past the bank
            x = math.copysign(r.outer_edge(z) + 2.0 + outside, x)
            pos = r.world(x, 0, z)
            pos[1] = y
        else:
            pos = r.world(x, y, z)
        obj["position"] = [round(c, 3) for c in pos]
        yaw = r.yaw(z)
        if abs(yaw) > 0.05:
            rot = obj.get("rotation", [0, 0, 0])
            obj["rotation"] = [rot[0], round(rot[1] + yaw, 2), rot[2]]
        for comp in obj.get("components", []):
            if comp["type"] == "TrafficCar":
                comp["fields"]["waypoints"] = [[round(c, 3) for c in r.world(*p)] for p in comp["fields"]["waypoints"]]

    def lateral(self, x, z):
        """The route's x at z: round an obstacle on the other lane (never within a station's stretch)."""
        if any(a <= z <= b for a, b in self.keeps):
            return x
        for (oz, ox, half, _) in self.obstacles:
            d = abs(z - oz) - half - 6
            if d < 18:
                w = 1.0 if d <= 0 else 1 - d / 18
                x = x * (1 - w) + (-math.copysign(3.2, ox)) * w
        return x

    def route(self):
        """The autopilot's steps on the road: every drive on the ground gets a waypoint every 4 m
        along the road between the given ones, swerving round obstacles; all of it in the world."""
        r = self.path
        out, last = [], None
        for step in self.steps:
            if step["do"] != "drive":
                out.append(step)
                continue
            points = []
            for (x, y, z) in step["waypoints"]:
                for p in self.portals:
                    # a waypoint in the portal would be left behind when the vehicle comes back
                    # past it: the vehicle reaches it just before the portal instead
                    if y == 0 and p - 4 < z < p + 6:
                        z = p - 4
                if last is not None and y == 0 and last[1] == 0 and z - last[2] > 4:
                    n = int((z - last[2]) // 4)
                    for k in range(1, n + 1):
                        t = k / (n + 1)
                        zz = last[2] + (z - last[2]) * t
                        if not any(a <= zz <= b for a, b in self.keeps):  # kept stretches are straight
                            points.append((self.lateral(last[0] + (x - last[0]) * t, zz), 0, zz))
                points.append((self.lateral(x, z) if y == 0 else x, y, z))
                last = (x, y, z)
            world = [[round(c, 2) for c in r.world(px, py, pz)] for (px, py, pz) in points]
            out.append(dict(step, waypoints=world))
        return out

    def scene_props(self):
        """Where the scene's shared props stand on this level's road (their places on the old
        straight road, in road coordinates): one object carries the list."""
        paths, positions, rotations = [], [], []
        for name, (x, y, z, yaw) in SCENE_PROPS.items():
            if self.idx == 1 and name == "Truck2":
                x, z = -24, 100  # the level's own second truck drives off (see level 1)
            if self.idx == 7 and name == "Truck1":
                x, z, yaw = -8, 20, 20
            if self.idx == 12 and name == "DummyTruck":
                x, z, yaw = -7, 60, -10
            paths.append(name)
            positions.append([round(c, 3) for c in self.path.world(x, y, z)])
            rotations.append([0, round(yaw + self.path.yaw(z), 2), 0])
        self.add({"name": "SceneProps", "world": True, "components": [{"type": "PlaceSceneObjects", "fields": {
            "paths": paths, "positions": positions, "rotations": rotations}}]}, busy=False)

    def write_road(self):
        """The road's model (assets/models) and the object that draws it and carries its collider."""
        name = "road_level%02d" % self.idx
        roads.build_model(self.path, self.ground, Path(MODELS) / (name + ".gltf"), TEXTURES)
        xs, zs = self.path.xs, self.path.zs
        cx, cz = (min(xs) + max(xs)) / 2, (min(zs) + max(zs)) / 2
        size = [round(max(xs) - min(xs) + 160, 1), 0.02, round(max(zs) - min(zs) + 120, 1)]
        self.children.insert(0, {"name": "Verge", "world": True, "position": [round(cx, 2), 0.01, round(cz, 2)],
                                 "components": [textured_box(size, self.ground["verge"], self.ground["texture"], 4)]})
        self.children.insert(0, {"name": "Road", "world": True, "components": [self.path.collider(),
                                                                               model(name)]})

    def layout(self):
        # The level's mission: the ObjectiveHandler plays the mission of the level index, so its list
        # reaches this level's index; the mission opens the level's board at the start.
        board = self.next_id("board")
        self.add({"id": board, "name": "MissionBoard", "active": False, "position": [-7, 0, 8], "rotation": [0, 20, 0],
                  "children": [{"name": "Board", "components": [model("signs", "Board")]}]})
        first = {"ObjectiveType": 1, "AssociatedObjects": [{"DeActivateAfterCompletion": False, "AssociatedObject": board}]}
        missions = [{"Objectives": []} for _ in range(self.idx)]
        missions.append({"Objectives": [first] + self.mission_rest})
        self.add({"name": "Missions", "components": [{"type": "ObjectiveHandler", "fields": {"AllMissions": missions}}]})
        activity = {"objectives": [{"ObjectiveType": i % 3, "AssociatedObjects": [
            {"DeActivateAfterCompletion": d, "AssociatedObject": oid} for (oid, d) in objs]}
            for i, objs in enumerate(self.objectives)]}
        self.add({"name": "Activity", "components": [{"type": "Activity", "fields": activity}]})
        self.add({"id": "route", "name": "Route", "components": [
            {"type": "Autopilot", "enabled": False, "fields": {"cruiseSpeed": 20, "arriveRadius": 2.5,
                                                               "onlyWhenHeadless": True}},
            {"type": "LevelRoute", "fields": {"steps": self.route(), "autopilot": "route"}}]})
        self.scene_props()
        self.write_road()
        for obj in self.children:
            self.to_world(obj)
        root = {"id": "level", "name": "Level%02d" % self.idx,
                "components": [{"type": "LevelContent", "fields": self.content}], "children": self.children}
        return {"objects": [root]}


GROUNDS = {
    "town": {"style": "town", "road": [0.25, 0.25, 0.27], "verge": [0.62, 0.64, 0.6], "texture": "concrete",
             "roadTexture": "road_white"},
    "country": {"style": "country", "road": [0.3, 0.28, 0.26], "verge": [0.95, 1.0, 0.9], "texture": "grass",
                "roadTexture": "road_yellow"},
    "desert": {"style": "desert", "road": [0.45, 0.38, 0.3], "verge": [1.0, 0.95, 0.9], "texture": "sand",
               "roadTexture": "road_white"},
    "harbour": {"style": "harbour", "road": [0.3, 0.3, 0.33], "verge": [0.75, 0.75, 0.8], "texture": "concrete",
                "roadTexture": "road_orange"},
    "snow": {"style": "snow", "road": [0.35, 0.35, 0.38], "verge": [0.92, 0.94, 0.97], "texture": "grain",
             "roadTexture": "road_blue"},
}

# The length of one roadside scenery strip (tools/models/roadside.py).
STRIP = 160


def trees(zs, x=11):
    return [(s * x, z) for z in zs for s in (-1, 1)]


# ---------------------------------------------------------------------------
# The twenty levels


def build_levels():
    L = []
    G = GROUNDS

    # 0 -- load the car onto the flatbed; the portal brings the truck; the truck leaves in a cut-scene.
    c = Course(0, "First load", (-10, 130), G["country"], 120,
               "Start the engine, pass the portal, drive up the ramp onto the flatbed and park on the mark; "
               "the barrier closes and the truck takes the load away.", "farm road, trees")
    c.seatbelt(4)
    c.pickup("HeartEmojies", 18)
    c.portal("Portalcheck", 30)
    c.content["Ltwotruckposition"] = "truckspot"
    c.add({"id": "truckspot", "name": "TruckSpot", "position": [0, 0, 82]})
    c.content["firstObject"] = "delivery0"
    c.loading(70, [call("finish", "Finish", "Finishlevel"), call("check", "InTruckCheck", "Check"),
                   call("level", "LevelContent", "CallController", "UperBarriercontroller")],
              finish_trigger=True, check_trigger=False, mark=True)
    c.add({"id": "delivery0", "name": "DeliveryCutscene", "active": False, "position": [0, 0, 70],
           "components": [{"type": "EndCutscene"}, {"type": "Animator", "fields": {"clip": {
               "length": 5, "tracks": [{"path": "Van", "property": "localPosition",
                                        "keys": [[0, [-5.5, 1, 12]], [5, [-5.5, 1, 60]]]}],
               "events": [{"time": 5, "op": "completelevel"}]}}}],
           "children": [van([-5.5, 1, 12])]})
    c.zones.append(("DeliveryCutscene", "EndCutscene.completelevel after 5 s"))
    c.keep(70, 130)
    c.finish_camera("FinishCamra", 10, 70)
    c.dressing("Tree", trees([10, 40, 60, 100]))
    c.drive([[0, 0, 12], [0, 0, 30], [0, 0, 50]], 20, "through the portal")
    c.drive_onto_truck(70)
    c.wait(20, "on the truck")
    L.append(c)

    # 1 -- the truck: portal, the second truck leaves, the level's second part opens, the depot ends it.
    c = Course(1, "Two trucks", (-10, 150), G["town"], 110,
               "Drive the truck through the portal and past the second truck (it drives off), into the "
               "hand-over zone that opens the second part, and on to the depot.", "town street, houses")
    c.seatbelt(4)
    c.portal("portal2ndlevelcheck", 25)
    c.relay("SecondTruckZone", [0, 1, 50], [10, 2, 3], [call("level", "LevelContent", "CallController", "Level2")])
    # The second truck waits on the verge and drives off along the road when the zone calls Level2.
    c.keep(60, 112)
    c.add({"name": "SecondTruckSpot", "position": [8, 0, 70], "children": [
        {"id": "secondtruck", "name": "SecondTruck", "prefab": "transport/ParkedTruck", "components": [
            {"type": "Animator", "enabled": False, "fields": {"clip": {"length": 1.5, "tracks": [
                {"path": "", "property": "localPosition", "keys": [[0, [0, 0, 0]], [1.5, [0, 0, 40]]]}]}}}]}]},
          busy=False)
    c.content["truck2"] = "secondtruck"
    leg2 = c.next_id("leg2")
    c.add({"id": leg2, "name": "SecondPart", "active": False, "position": [0, 6, 100],
           "components": [model("banners", "LegTwo"), {"type": "currentobjectoff", "fields": {"Offtime": 6}}]})
    c.content["L2P2"] = leg2
    hand_over = c.finish_holder("secondlvlend", 80, objective=None, pad=False)
    ring = c.next_id("ring")
    c.add({"id": ring, "name": "Ring", "prefab": "levels/pieces/Ring", "active": False, "position": [0, 0, 110],
           "components": [trigger([5, 4, 1.5]), {"type": "PlayerTriggerRelay", "fields": {"onenter": [
               call(ring, "RotateCheckPoint", "RotatecheckPoint")]}}, {"type": "RotateCheckPoint"}]})
    c.zones.append(("Ring", "RotateCheckPoint.RotatecheckPoint"))
    cp = c.complete_point(135, objective=None)
    c.mission_rest = [{"ObjectiveType": 2, "AssociatedObjects": [
        {"DeActivateAfterCompletion": False, "AssociatedObject": ring}]}]
    c.dressing("House", [(-14, 20), (14, 45), (-14, 70), (14, 95), (-14, 120)])
    c.drive([[0, 0, 12], [0, 0, 25], [0, 0, 50], [1.5, 0, 65], [0, 0, 80], [0, 0, 110], [0, 0, 135]], 22,
            "to the depot")
    c.wait(10, "at the depot")
    L.append(c)

    # 2 -- the truck at dusk: rings and turn hints, the third finish wins.
    c = Course(2, "Dusk rings", (-10, 150), G["country"], 110,
               "Drive the truck through four rings, following the turn hints, to the finish.", "dusk, fields")
    c.ring(25)
    c.turn_hint("left", 35)
    c.ring(50, -2)
    c.pickup("YellowBox", 62, -1)
    c.turn_hint("right", 70)
    c.ring(80, 2)
    c.ring(100)
    c.finish_holder("thirdfinisher", 130)
    c.dressing("Tree", trees([15, 45, 75, 105, 135]))
    c.drive([[0, 0, 12], [0, 0, 25], [-2, 0, 50], [-1, 0, 62], [2, 0, 80], [0, 0, 100], [0, 0, 130]], 22,
            "to the finish")
    c.wait(8, "at the finish")
    L.append(c)

    # 3 -- park in the bay where you stand; a hold, then on to the end.
    c = Course(3, "Hold the bay", (-10, 165), G["town"], 110,
               "Drive into the inspection bay: the vehicle is held where it stops, then released; drive on to "
               "the end pad.", "town, inspection bay")
    c.pickup("Barriers", 20)
    fin = c.next_id("finish")
    chk = c.next_id("check")
    c.keep(52, 68)
    c.add({"id": fin, "name": "InspectionBay", "position": [0, 1.2, 60], "components": [trigger([5, 2.4, 4]), {"type": "Finish"}]})
    c.add({"id": chk, "name": "BayCheck", "position": [0, 1.2, 60], "components": [{"type": "InTruckCheck"}]})
    c.relay("BayZone", [0, 1.2, 60], [5, 2.4, 4], [call(fin, "Finish", "level8finish"), call(chk, "InTruckCheck", "Check")])
    c.add({"name": "BayRoof", "position": [0, 5, 60], "components": [model("fuel_station", "Shelter")]})
    c.complete_point(145)
    c.dressing("House", [(-14, 30), (14, 60), (-14, 90)])
    c.drive([[0, 0, 12], [0, 0, 20], [0, 0, 40], [0, 0, 60]], 20, "into the bay")
    c.wait(4.5, "held in the bay")
    c.drive([[0, 0, 80], [0, 0, 145]], 22, "to the end pad")
    c.wait(10, "at the end pad")
    L.append(c)

    # 4 -- portal, load, then drive the loaded truck to the depot.
    c = Course(4, "Portal five", (-10, 195), G["country"], 110,
               "Pass the portal, drive up onto the flatbed; once the cargo is loaded take the loaded truck to the depot.",
               "country road")
    c.portal("Portalcheck5level", 25)
    c.ring(42)
    truck = c.loaded_truck(72)
    c.loading(60, [call("check", "InTruckCheck", "intruckcheck5lvl")], secondcar=truck)
    c.ring(120, 0, objective=1)
    c.complete_point(180, objective=1)
    c.dressing("Tree", trees([20, 50, 90, 130]))
    c.drive([[0, 0, 12], [0, 0, 25], [0, 0, 42]], 20, "through the portal")
    c.drive_onto_truck(60)
    c.drive_loaded(truck, 72, [[0, 0, 100], [0, 0, 120], [0, 0, 180]])
    c.wait(10, "at the depot")
    L.append(c)

    # 5 -- load, drive the truck to the weigh station, then the depot.
    c = Course(5, "Weigh station", (-10, 215), G["desert"], 120,
               "Load onto the flatbed, drive the loaded truck to the weigh station (a praise, then the next "
               "objective) and on to the depot.", "desert road")
    truck = c.loaded_truck(62)
    c.loading(50, [call("check", "InTruckCheck", "intrucklvl6")], secondcar=truck)
    c.finish_holder("level6finish", 110, objective=1)
    c.complete_point(185, objective=2)
    c.dressing("Rock", [(-12, 30), (13, 70), (-12, 120), (12, 150)])
    c.drive([[0, 0, 12], [0, 0, 30]], 20, "to the flatbed")
    c.drive_onto_truck(50)
    c.drive_loaded(truck, 62, [[0, 0, 90], [0, 0, 110]])
    c.wait(4, "weighed")
    c.drive([[0, 0, 130], [0, 0, 185]], 22, "to the depot")
    c.wait(10, "at the depot")
    L.append(c)

    # 6 -- the truck: seat belt, refuel with coins at the pump, then the fuel cut-scene wins.
    c = Course(6, "Fuel stop", (-10, 200), G["country"], 150,
               "Buckle up, drive the truck to the pump and buy fuel with coins (or a video), drive off, pass two "
               "rings and stop at the yard: the refuel cut-scene ends the level.", "country road, pump")
    c.seatbelt(4)
    c.chasing_arrows(40, 6)
    c.drive([[0, 0, 12], [0, 0, 40]], 22, "to the pump")
    c.pump(60)
    c.ring(100)
    c.ring(140, 2)
    c.finish_holder("level7finish", 180)
    c.dressing("Tree", trees([20, 80, 120, 160]))
    c.drive([[0, 0, 80], [0, 0, 100], [2, 0, 140], [0, 0, 160], [0, 0, 180]], 22, "to the yard")
    c.wait(24, "refuel cut-scene")
    L.append(c)

    # 7 -- the car-onto-truck level: portal, load on the mark, lower barrier, then two stages with the truck.
    c = Course(7, "Car onto truck", (-10, 190), G["harbour"], 60,
               "Pass the portal, drive onto the flatbed and park on the mark; the lower barrier closes. Take the "
               "loaded truck through the second-stage zone to the quay (the clock never fails this level).",
               "harbour quay")
    c.portal("portal8thlevel", 25)
    truck = c.loaded_truck(72)
    c.loading(60, [call("finish", "Finish", "level8finish"), call("check", "InTruckCheck", "Check"),
                   call("level", "LevelContent", "CallController", "LowerBarriercontroller")],
              finish_trigger=True, check_trigger=False, mark=True, secondcar=truck)
    c.finish_holder("level82finish", 115, objective=1, pad=False)
    c.complete_point(160)
    c.dressing("Crate", [(-9, 30), (-9, 31.2), (9, 90), (9, 140), (-9, 150)])
    c.drive([[0, 0, 12], [0, 0, 25], [0, 0, 42]], 20, "through the portal")
    c.drive_onto_truck(60)
    c.drive_loaded(truck, 72, [[0, 0, 100], [0, 0, 115], [0, 0, 160]])
    c.wait(10, "at the quay")
    L.append(c)

    # 8 -- the truck: the second parking zone places it, the check hands over, the depot ends it.
    c = Course(8, "Second stop", (-10, 170), G["town"], 100,
               "Drive the truck into the marked stop (it is placed on the mark and released), through the "
               "check gate and on to the depot.", "town, marked stop")
    mark = c.next_id("mark")
    c.keep(52, 72)
    c.keep(94, 106)
    c.add({"id": mark, "name": "StopMark", "position": [0, 1.2, 64]})
    c.add({"name": "SecondStop", "position": [0, 1.5, 60], "components": [
        trigger([6, 3, 3]), {"type": "SecondFinish", "fields": {"carposition": mark}}]})
    c.zones.append(("SecondStop", "SecondFinish (entry)"))
    sign = c.next_id("gate")
    newcar = c.next_id("newcar")
    c.add({"id": sign, "name": "GateSign", "position": [0, 6, 100], "components": [model("banners", "Check")]})
    c.add({"id": newcar, "name": "DeliveredCar", "position": [12, 0.5, 100],
           "children": [{"name": "Body", "position": [0, 0.35, 0], "components": [model("coupe")]}]})
    c.content["playernew2"] = newcar
    # The gate check parks the delivered car at a fixed place off the west edge, up on a rock
    # shelf: the shelf's top carries the car's box (1 m high) where the check puts it.
    c.add({"name": "DeliveryShelf", "world": True, "position": [-167.58, 36.297 / 2, 10.12], "components": [
        {"type": "BoxCollider", "fields": {"size": [16, 36.297, 16]}},
        textured_box([16, 36.297, 16], [0.8, 0.7, 0.6], "grain", 4)]})
    gate = c.next_id("gatecheck")
    c.add({"id": gate, "name": "GateCheck", "position": [0, 1.5, 100], "components": [
        {"type": "SecondFinish", "fields": {"checkpoint": sign}}]})
    c.relay("GateZone", [0, 1.5, 100], [8, 3, 3], [call(gate, "SecondFinish", "SecondfinishCheck")])
    c.complete_point(150)
    c.dressing("House", [(-14, 30), (14, 80), (-14, 130)])
    c.drive([[0, 0, 12], [0, 0, 40], [0, 0, 70], [0, 0, 100], [0, 0, 150]], 22, "to the depot")
    c.wait(10, "at the depot")
    L.append(c)

    # 9 -- the dinosaur video, load, the truck with the gas held, the depot.
    c = Course(9, "Dino crossing", (-10, 180), G["country"], 120,
               "Pass the dinosaur (a video sends it away), load onto the flatbed and take the loaded truck past two "
               "rings to the depot.", "park road, dinosaur")
    c.dino(25)
    truck = c.loaded_truck(72)
    c.loading(60, [call("check", "InTruckCheck", "intruck10")], secondcar=truck)
    c.ring(110, 0, objective=1)
    c.ring(135, -2, objective=1)
    c.complete_point(165, objective=1)
    c.dressing("Tree", trees([15, 45, 95, 125, 150]))
    c.drive([[0, 0, 12], [0, 0, 25], [0, 0, 42]], 20, "past the dinosaur")
    c.drive_onto_truck(60)
    c.drive_loaded(truck, 72, [[0, 0, 110], [-2, 0, 135], [0, 0, 165]])
    c.wait(10, "at the depot")
    L.append(c)

    # 10 -- the second truck's planks: portal, load on the mark, upper barrier, the loaded truck to the end.
    c = Course(10, "Upper deck", (-10, 190), G["harbour"], 120,
               "Pass the portal, drive onto the flatbed's upper deck and park on the mark; the upper barrier "
               "closes; drive the loaded truck to the end pad.", "harbour, second truck")
    c.portal("Portalcheck", 25)
    truck = c.loaded_truck(72)
    first = c.next_id("firstobj")
    c.add({"id": first, "name": "DeckLights", "active": False, "position": [0, 6, 72],
           "components": [box([3, 0.3, 8], [1, 1, 0.6])]})
    c.content["FirstObjectLvl11"] = first
    c.finish_camera("FinishCamraLvl11", -10, 70)
    c.loading(60, [call("finish", "Finish", "Finishlevel"), call("check", "InTruckCheck", "Check"),
                   call("level", "LevelContent", "CallController", "UperBarriercontroller")],
              finish_trigger=True, check_trigger=False, mark=True, secondcar=truck)
    c.ring(120, 0, objective=1)
    c.complete_point(170, objective=1)
    c.dressing("Crate", [(-9, 20), (9, 40), (9, 41.2), (-9, 130), (9, 150)])
    c.drive([[0, 0, 12], [0, 0, 25], [0, 0, 42]], 20, "through the portal")
    c.drive_onto_truck(60)
    c.drive_loaded(truck, 72, [[0, 0, 120], [0, 0, 170]])
    c.wait(10, "at the end pad")
    L.append(c)

    # 11 -- the truck at night: rings on a winding road, a pursuer, the third finish.
    c = Course(11, "Winding convoy", (-10, 220), G["snow"], 110,
               "Drive the truck along the winding road through five rings, pick up the hearts, keep ahead of "
               "the pursuer, and stop at the finish.", "snowy road")
    c.ring(30)
    c.pickup("HeartEmojies", 45, 2)
    c.ring(60, 3)
    c.turn_hint("left", 72)
    c.ring(90, -3)
    c.pickup("HeartEmojies", 105, -2)
    c.ring(120, 2)
    c.ring(150)
    c.bot(20, 14)
    c.finish_holder("thirdfinisher", 200)
    c.dressing("Tree", trees([20, 60, 100, 140, 180], 12))
    c.drive([[0, 0, 12], [0, 0, 30], [2, 0, 45], [3, 0, 60], [0, 0, 75], [-3, 0, 90], [-2, 0, 105], [2, 0, 120],
             [0, 0, 150], [0, 0, 200]], 24, "to the finish")
    c.wait(8, "at the finish")
    L.append(c)

    # 12 -- the parked truck: portal cut-scene, load, the thirteenth finish, the depot.
    c = Course(12, "Parked truck", (-10, 200), G["town"], 130,
               "Pass the portal (a cut-scene plays), drive past the parked truck onto the flatbed, take the loaded "
               "truck through the praise gate and on to the depot.", "town, parked truck")
    c.portal("Portalcheck", 25)
    truck = c.loaded_truck(92)
    c.loading(80, [call("check", "InTruckCheck", "intrucklvl6")], secondcar=truck)
    c.finish_holder("thirteenthfinisher", 130, objective=1, pad=False)
    c.complete_point(180, objective=2)
    c.dressing("House", [(14, 20), (14, 50), (-14, 110), (14, 150)])
    c.drive([[0, 0, 12], [0, 0, 25], [0, 0, 50]], 20, "through the portal")
    c.drive_onto_truck(80)
    c.drive_loaded(truck, 92, [[0, 0, 130]])
    c.wait(4, "through the gate")
    c.drive([[0, 0, 150], [0, 0, 180]], 22, "to the depot")
    c.wait(10, "at the depot")
    L.append(c)

    # 13 -- the truck by the lake: a refuel and rings along the shore.
    c = Course(13, "Lakeshore", (-10, 210), G["country"], 120,
               "Drive the truck along the lakeshore, refuel at the pump, pass three rings and reach the end pad.",
               "lakeshore at dusk, water")
    c.drive([[0, 0, 12], [0, 0, 35]], 22, "to the pump")
    c.pump(50)
    c.ring(90, 2)
    c.ring(120, -2)
    c.ring(150)
    c.complete_point(195)
    for z in range(60, 200, 20):
        c.add({"name": "Rail", "position": [-5.6, 0, z], "components": [model("street", "Rail")]})
    c.dressing("Tree", [(12, z) for z in (30, 70, 110, 150, 190)])
    c.drive([[0, 0, 70], [2, 0, 90], [-2, 0, 120], [0, 0, 150], [0, 0, 195]], 22, "to the end pad")
    c.wait(10, "at the end pad")
    L.append(c)

    # 14 -- the clock runs (the ship has gone): a dinosaur, load, the loaded truck to the depot.
    c = Course(14, "Empty berth", (-10, 200), G["harbour"], 110,
               "Against the clock: pass the dinosaur, load onto the flatbed and take the loaded truck to the depot.",
               "harbour, empty berth")
    c.dino(25)
    c.pickup("YellowBox", 40)
    truck = c.loaded_truck(82)
    c.loading(70, [call("check", "InTruckCheck", "intruckcheck5lvl")], secondcar=truck)
    c.ring(130, 0, objective=1)
    c.complete_point(175, objective=1)
    c.dressing("Crate", [(-9, 30), (9, 60), (-9, 120), (9, 160)])
    c.drive([[0, 0, 12], [0, 0, 25], [0, 0, 50]], 22, "past the dinosaur")
    c.drive_onto_truck(70)
    c.drive_loaded(truck, 82, [[0, 0, 130], [0, 0, 175]])
    c.wait(10, "at the depot")
    L.append(c)

    # 15 -- barriers, load, the loaded truck with the gas held, the third finish.
    c = Course(15, "Barrier run", (-10, 210), G["desert"], 110,
               "Break through the barrier, load onto the flatbed and drive the loaded truck to the finish.",
               "desert, barriers")
    c.pickup("Barriers", 25)
    c.pickup("YellowBox", 50, 1)
    truck = c.loaded_truck(92)
    c.loading(80, [call("check", "InTruckCheck", "intruck10")], secondcar=truck)
    c.ring(140, -2, objective=1)
    c.finish_holder("thirdfinisher", 185, objective=1)
    c.dressing("Rock", [(-12, 40), (12, 100), (-12, 150), (12, 190)])
    c.drive([[0, 0, 12], [0, 0, 25], [1, 0, 50], [0, 0, 62]], 22, "through the barrier")
    c.drive_onto_truck(80)
    c.drive_loaded(truck, 92, [[-2, 0, 140], [0, 0, 185]])
    c.wait(8, "at the finish")
    L.append(c)

    # 16 -- a longer haul: turns, rings, load, the weigh station, the depot.
    c = Course(16, "Long haul", (-10, 240), G["country"], 125,
               "Follow the turn hints through three rings, load onto the flatbed, weigh the loaded truck and "
               "deliver it to the depot.", "hills")
    c.turn_hint("right", 20)
    c.ring(35, 2)
    c.ring(55, -2)
    c.ring(75)
    truck = c.loaded_truck(102)
    c.loading(90, [call("check", "InTruckCheck", "intrucklvl6")], secondcar=truck)
    c.finish_holder("level6finish", 160, objective=1)
    c.complete_point(215, objective=2)
    c.dressing("Tree", trees([30, 70, 130, 170, 210]))
    c.drive([[0, 0, 12], [2, 0, 35], [-2, 0, 55], [0, 0, 75]], 22, "through the rings")
    c.drive_onto_truck(90)
    c.drive_loaded(truck, 102, [[0, 0, 140], [0, 0, 160]])
    c.wait(4, "weighed")
    c.drive([[0, 0, 185], [0, 0, 215]], 24, "to the depot")
    c.wait(10, "at the depot")
    L.append(c)

    # 17 -- the truck across the desert: a refuel, rings, the third finish.
    c = Course(17, "Desert haul", (-10, 260), G["desert"], 110,
               "Drive the truck across the desert: refuel at the pump, pass four rings on the winding track and "
               "stop at the finish.", "desert track")
    c.drive([[0, 0, 12], [0, 0, 50]], 24, "to the pump")
    c.pump(70)
    c.ring(110, 2)
    c.ring(140, -2)
    c.ring(170, 2)
    c.ring(200)
    c.finish_holder("thirdfinisher", 240)
    c.dressing("Rock", [(-12, 30), (12, 90), (-12, 150), (12, 210), (-12, 250)])
    c.drive([[0, 0, 90], [2, 0, 110], [-2, 0, 140], [2, 0, 170], [0, 0, 200], [0, 0, 240]], 24, "to the finish")
    c.wait(8, "at the finish")
    L.append(c)

    # 18 -- a pursuer, a portal, load, the loaded truck to the depot.
    c = Course(18, "Pursuit", (-10, 240), G["snow"], 115,
               "Keep ahead of the pursuer, pass the portal, load onto the flatbed and take the loaded truck past "
               "two rings to the depot.", "snowfield")
    c.bot(10, -14)
    c.portal("Portalcheck5level", 30)
    c.pickup("HeartEmojies", 50)
    truck = c.loaded_truck(92)
    c.loading(80, [call("check", "InTruckCheck", "intruckcheck5lvl")], secondcar=truck)
    c.ring(140, 2, objective=1)
    c.ring(170, -2, objective=1)
    c.complete_point(215, objective=1)
    c.dressing("Tree", trees([20, 60, 120, 160, 200], 12))
    c.drive([[0, 0, 12], [0, 0, 30], [0, 0, 50], [0, 0, 62]], 22, "through the portal")
    c.drive_onto_truck(80)
    c.drive_loaded(truck, 92, [[2, 0, 140], [-2, 0, 170], [0, 0, 215]])
    c.wait(10, "at the depot")
    L.append(c)

    # 19 -- the grand delivery: the truck by the water, a refuel, rings, turns, the fuel cut-scene.
    c = Course(19, "Grand delivery", (-10, 300), G["harbour"], 120,
               "The last haul: drive the truck along the waterfront, refuel, pass five rings, follow the turn "
               "hints and stop at the yard: the refuel cut-scene ends the game's last level.", "waterfront at dusk")
    c.seatbelt(4)
    c.drive([[0, 0, 12], [0, 0, 45]], 24, "to the pump")
    c.pump(60)
    c.ring(100, 2)
    c.turn_hint("left", 115)
    c.ring(130, -2)
    c.ring(160, 2)
    c.turn_hint("right", 175)
    c.ring(190)
    c.ring(220, -2)
    c.dragon(150)
    c.finish_holder("level7finish", 270)
    for z in range(60, 290, 20):
        c.add({"name": "Rail", "position": [-5.6, 0, z], "components": [model("street", "Rail")]})
    c.dressing("Tower", [(20, 60), (22, 140), (20, 220)])
    c.drive([[0, 0, 80], [2, 0, 100], [-2, 0, 130], [2, 0, 160], [0, 0, 190], [-2, 0, 220], [0, 0, 245], [0, 0, 270]],
            24, "to the yard")
    c.wait(24, "refuel cut-scene")
    L.append(c)
    return L


# The level-specific rules of the controller, the controls and the content
# that each level reaches (the set-up by index is the controller's own).
RULES = {
    0: "Finish places the vehicle on `carposition`; `Finishlevel` switches on `FinishCamra`, hides the zone's "
       "marker; `Portalcheck` moves `Truck` to `Ltwotruckposition`; `successlevel` of index 0 (bike: reached through "
       "`Finishlevel`); upper barrier shows `truckPlankuper`, the drive-off hides `FinishCamra`; `Activity` closes "
       "`truckPlankuper` at start",
    1: "`DEFAULTTRUCK` hidden, the timer starts off and `Activity.level_starter` switches it on; `Level2` second "
       "truck, `ObjectiveHandler` mission 1; `secondlvlend` opens `L2P2`; `portal2ndlevelcheck`",
    2: "alternative sky, no timer; the first win shows the rate panel; `thirdfinisher`; rings and turn hints",
    3: "Finish freezes the vehicle where it stands; `Check` on index 3 ends at once (timer stays stopped); "
       "`level8finish` (bike: with the cargo check)",
    4: "`Portalcheck5level`; `intruckcheck5lvl` with the vehicle swap",
    5: "`intrucklvl6`; `level6finish` opens the next objective",
    6: "truck child 4; coin refuel at the pump; `level7finish` starts `Fuelfilling`",
    7: "`truck1` moved to its spot; the clock never fails; Finish places on `carposition`; `level8finish`; `Check` "
       "runs `successlevel8` (ends with `BottumBarrier` animating); lower barrier shows `truckPlanklower`; "
       "`level82finish` (bike: through the completion point); `portal8thlevel`",
    8: "`DEFAULTTRUCK` hidden, no timer; `SecondFinish` places and releases (ignored on bike levels); "
       "`SecondfinishCheck` places `playernew2` (bike: the completion point)",
    9: "`intruck10` (the gas stays held); `CheckFuncDino`",
    10: "Finish places on `carposition`; `Finishlevel` switches on `FinishCamraLvl11`; `successlevel` of index 10 "
        "(second truck's planks, `FirstObjectLvl11`); upper barrier shows `truck2upperplank`; `Activity` closes "
        "`truck2upperplank` at start; `Portalcheck` starts its cut-scene",
    11: "`DEFAULTTRUCK` hidden; truck child 4; rings, pickups, the pursuer bot; `thirdfinisher`",
    12: "`DummyTruckLvl13` placed; `Portalcheck` cut-scene; `thirteenthfinisher`",
    13: "alternative sky, water shown; truck child 13; refuel",
    14: "the timer runs, the ship hidden; `CheckFuncDino`; `intruckcheck5lvl`",
    15: "`Barriers` pickup; `intruck10`; `thirdfinisher`",
    16: "turn hints, rings; `intrucklvl6`; `level6finish`",
    17: "`DEFAULTTRUCK` hidden; truck child 5; refuel; `thirdfinisher`",
    18: "the pursuer bot; `Portalcheck5level`; `intruckcheck5lvl`",
    19: "alternative sky, water shown; truck child 14; refuel; `DragonOffScript`; `level7finish`",
}


UNTIMED = {2, 8, 11, 13, 17, 19}  # levels set up without the clock (level 1's starts with its activity)
NEVER_FAILS = {7}                   # the clock runs but reaching 0 does not fail

# The autopilot's clock on the timed levels: seconds the level clock ran (to
# the finish that stops it) in the car and bike transport campaigns, the
# larger of the two, as `--campaign` reports them ("clock 23 of 75 s").
AUTOPILOT_CLOCK = {0: 26, 1: 30, 3: 12, 4: 23, 5: 15, 6: 73, 7: 23, 9: 17, 10: 23, 12: 29, 14: 19, 15: 20, 16: 22,
                   18: 27}


def clock_share(idx):
    """The share of the clock the autopilot should use: 30 % on level 0, near two thirds on the last."""
    return 0.30 + 0.33 * idx / 19


def allowance(c):
    """The clock of a timed level: the autopilot's time over its share, to the nearest 5 s."""
    if c.idx not in AUTOPILOT_CLOCK:
        return c.allowance
    return int(math.floor(AUTOPILOT_CLOCK[c.idx] / clock_share(c.idx) / 5.0 + 0.5) * 5)


def measures(c):
    """The level sheet's numbers, from the road and the stations."""
    r = c.path
    end = max([c.road_end - 10] + [p[2] for st in c.steps if st["do"] == "drive" for p in st["waypoints"]])
    width = 2.2 if c.truck else 1.8
    gaps = [2 * roads.ROAD_HALF]
    if any(o.get("name") == "Ramp" for o in c.children):
        gaps.append(3.2)  # the ramp up to the flatbed
    for (z, x, half, across) in c.obstacles:
        gaps.append(roads.ROAD_HALF + abs(x) - across / 2)
    return {"length": end, "turn": r.heading_change(0, end), "height": r.height_range(0, end),
            "radius": r.tightest_radius(), "grade": r.steepest_grade(), "gap": min(gaps), "width": width,
            "bridges": len(r.bridges)}


def sheet(levels):
    lines = ["## Transport levels", "",
             "The twenty transport levels (`assets/prefabs/levels/LevelNN.json`, written by",
             "`tools/levels/make_levels.py`). Level indexes count from 0. *Truck* levels are driven with the",
             "truck in both transport modes (the car-driven levels of bike transport); on the others the",
             "player drives the car (car transport) or the bike (bike transport). The route is the",
             "autopilot's: the `LevelRoute` of the layout, played headless and by `--campaign`.", "",
             "Each level has its own road, laid out by the generator from a centre line of straights and arcs",
             "with a height profile: the stations keep their order and their distances along the road, on",
             "flat straight stretches, and the road bends, climbs and dips between them, tighter, steeper and",
             "more often level by level. The road stands on a raised corridor with a fence or railing 14.5 m",
             "out on each side and banks down to the ground outside; on the longer levels it crosses water on",
             "a bridge between rails. One model per level (`assets/models/road_levelNN.gltf`) draws the road,",
             "verges, banks, fences, bridges and the style's roadside scenery bent along it; one triangle-mesh",
             "collider, built from the same centre line, carries the wheels and stops a vehicle at the fences.",
             "Things in the way stand on one lane where no station is (road works with light cones a truck",
             "knocks aside, fallen rocks, a parked car, a barrier gate) and the route swerves round them; some",
             "levels have oncoming traffic that waits rather than drive into the player. Trees, houses, rocks",
             "and crates inside the fences are solid; the rest of the scenery stands beyond them.", "",
             "The numbers below come from the same data as the layouts: *route* is metres along the road to",
             "the last waypoint, *turning* the total heading change of the road over it, *height* the range",
             "of the road's heights over it, *narrowest* the narrowest gap the vehicle passes (an obstacle's",
             "lane, the ramp) against its width, and *autopilot* the seconds of the clock the autopilot used",
             "(the campaigns measure it: `--campaign` prints the driven metres, turning, height, hits and",
             "clock of each level).", "",
             "| index | title | vehicle | route (m) | turning (°) | tightest bend (m) | height (m) | steepest | "
             "bridge | narrowest / vehicle (m) | obstacles | traffic | clock (s) | autopilot (s) |",
             "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|"]
    for c in levels:
        m = measures(c)
        clock = "untimed" if c.idx in UNTIMED else ("%d (never fails)" % allowance(c) if c.idx in NEVER_FAILS
                                                   else "%d" % allowance(c))
        auto = "%d (%d %%)" % (AUTOPILOT_CLOCK[c.idx], round(100 * AUTOPILOT_CLOCK[c.idx] / allowance(c))) \
            if c.idx in AUTOPILOT_CLOCK and c.idx not in UNTIMED else "–"
        lines.append("| %d | %s | %s | %d | %d | %s | %.1f | %d %% | %s | %.1f / %.1f | %d | %d | %s | %s |" % (
            c.idx, c.title, "truck" if c.truck else "car / bike", m["length"], m["turn"],
            "%d" % m["radius"] if m["radius"] else "–", m["height"], round(100 * m["grade"]),
            "yes" if m["bridges"] else "no", m["gap"], m["width"], len(c.obstacles), c.traffic, clock, auto))
    lines += ["", "| index | what the player does | zones, in order | level rules reached | scenery | route |",
              "|---|---|---|---|---|---|"]
    for c in levels:
        zones = "; ".join("%s: %s" % z for z in c.zones)
        route = " → ".join(s.get("note", s["do"]) for s in c.steps if s.get("note"))
        look = "%s: %s" % (c.ground["style"], c.place)
        lines.append("| %d | %s | %s | %s | %s | %s |" % (c.idx, c.plan, zones, RULES[c.idx], look, route))
    lines += ["", "Clock allowances are `TimeController.timeToCompleteLevels` in `assets/scenes/Haulstead.json`,",
              "written by the generator: the autopilot's clock over its share, which grows from about 30 % on",
              "level 0 to 60 % on the last timed levels, so the clock presses harder level by level while a",
              "player, who drives slower than the autopilot, still makes it. Untimed levels keep their entry.",
              "Refuelling at a pump costs 62 coins, so a campaign ends with 3000 coins less 62 per refuel."]
    return "\n".join(lines) + "\n"


def write_allowances(levels):
    """The level clock of each index into the transport scene's TimeController."""
    path = os.path.join(ROOT, "assets", "scenes", "Haulstead.json")
    scene = json.load(open(path))
    for obj in scene["objects"]:
        for comp in obj.get("components", []):
            if comp["type"] == "TimeController":
                comp["fields"]["timeToCompleteLevels"] = [allowance(c) for c in levels]
    with open(path, "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")


def main():
    write_pieces()
    levels = build_levels()
    for c in levels:
        c.plan_road()
        c.things_in_the_way()
        with open(os.path.join(LEVELS, "Level%02d.json" % c.idx), "w") as f:
            json.dump(c.layout(), f, indent=1)
            f.write("\n")
    # The transport section sits between two markers; the rest of the sheet
    # (the parking levels) is kept as it is.
    begin, end = "<!-- transport levels: written by tools/levels/make_levels.py -->", "<!-- end of transport levels -->"
    path = os.path.join(ROOT, "docs", "levels.md")
    old = open(path).read() if os.path.exists(path) else ""
    block = begin + "\n" + sheet(levels) + end + "\n"
    if begin in old and end in old:
        text = old[:old.index(begin)] + block + old[old.index(end) + len(end) + 1:]
    else:
        text = "# Level sheet\n\n" + block
    with open(path, "w") as f:
        f.write(text)
    write_allowances(levels)
    print("allowances:", [allowance(c) for c in levels])


if __name__ == "__main__":
    main()
