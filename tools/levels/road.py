"""The road of a transport level: a centre line of straights and arcs with a
height profile, and everything built from it.

A level is laid out in road coordinates: `s` metres along the centre line
(the start spot at s = 0, heading +z), `x` metres to the right of it and `y`
metres above the road. `Road.world` turns them into world positions, so the
stations, zones and the autopilot's route of a level keep their order and
their distances along a road that bends and climbs. The road stands on a
raised corridor as wide as its fence line (flat across, at the road's
height), with banks down to the ground outside, or on a bridge deck between
rails where it crosses water. The same data gives the drawn model, the
collider the wheels drive on and the numbers of the level sheet.
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "models"))
from gltf_writer import Mesh, Node, write_gltf  # noqa: E402
import roadside  # noqa: E402
from textures import facade_texture, ribs_texture  # noqa: E402

FACADE, RIBS = facade_texture((214, 180, 140)), ribs_texture()

DS = 0.5            # metres per step of the centre line
ROAD_HALF = 5.0     # half the asphalt's width
CORRIDOR = 14.5     # half the raised corridor's width: the fence lines
DECK_HALF = 6.2     # half a bridge deck's width: the rails
FENCE_HEIGHT = 1.2  # the fence's and the rails' collider height
BANK = 1.6          # a bank's run per metre of height
LIFT = 0.04         # the road surface above its profile height (over the flat ground)


def smoothstep(t):
    t = min(1.0, max(0.0, t))
    return t * t * (3 - 2 * t)


class Road:
    """arcs: (start s, length, turn degrees: + right, - left); knots: (s, height) with
    smooth ramps between them and level ground at each knot; bridges: (s0, s1)."""

    def __init__(self, s0, s1, arcs, knots, bridges=()):
        self.s0, self.s1 = s0, s1
        self.arcs = sorted(arcs)
        self.knots = sorted(knots) or [(s0, 0.0)]
        self.bridges = list(bridges)
        n = int(round((s1 - s0) / DS)) + 1
        self.xs, self.zs, self.yaws = [0.0], [float(s0)], [0.0]
        x, z, yaw = 0.0, float(s0), 0.0
        for i in range(1, n):
            mid = s0 + (i - 0.5) * DS
            k = self.curvature(mid)  # degrees per metre
            half = yaw + k * DS / 2
            x += DS * math.sin(math.radians(half))
            z += DS * math.cos(math.radians(half))
            yaw += k * DS
            self.xs.append(x)
            self.zs.append(z)
            self.yaws.append(yaw)

    def curvature(self, s):
        for (a, length, turn) in self.arcs:
            if a <= s < a + length:
                return turn / length
        return 0.0

    def height(self, s):
        ks = self.knots
        if s <= ks[0][0]:
            return ks[0][1]
        for (a, ha), (b, hb) in zip(ks, ks[1:]):
            if s <= b:
                return ha + (hb - ha) * smoothstep((s - a) / (b - a)) if b > a else hb
        return ks[-1][1]

    def grade(self, s):
        return (self.height(s + 0.5) - self.height(s - 0.5))

    def on_bridge(self, s):
        return any(a <= s <= b for a, b in self.bridges)

    def half_width(self, s):
        return DECK_HALF if self.on_bridge(s) else CORRIDOR

    def pose(self, s):
        """(x, z, yaw degrees, height) of the centre line at s."""
        f = (min(max(s, self.s0), self.s1) - self.s0) / DS
        i = min(int(f), len(self.xs) - 2)
        t = f - i
        lerp = lambda v: v[i] + (v[i + 1] - v[i]) * t  # noqa: E731
        x, z, yaw = lerp(self.xs), lerp(self.zs), lerp(self.yaws)
        if s > self.s1:  # straight on past the end
            x += (s - self.s1) * math.sin(math.radians(yaw))
            z += (s - self.s1) * math.cos(math.radians(yaw))
        return x, z, yaw, self.height(s)

    def world(self, x, y, s):
        cx, cz, yaw, h = self.pose(s)
        r = math.radians(yaw)
        return [cx + x * math.cos(r), h + y, cz - x * math.sin(r)]

    def yaw(self, s):
        return self.pose(s)[2]

    # --- measures for the level sheet

    def heading_change(self, a, b):
        return sum(abs(turn) * max(0.0, min(b, s + length) - max(a, s)) / length for (s, length, turn) in self.arcs)

    def height_range(self, a, b):
        hs = [self.height(a + i * (b - a) / 200) for i in range(201)]
        return max(hs) - min(hs)

    def tightest_radius(self):
        return min((length / math.radians(abs(turn)) for (_, length, turn) in self.arcs if turn), default=None)

    def steepest_grade(self):
        n = int((self.s1 - self.s0) / 2)
        return max(abs(self.grade(self.s0 + 2 * i)) for i in range(n + 1))

    def distance_to_line(self, px, pz, step=4):
        best = 1e9
        for i in range(0, len(self.xs), int(step / DS)):
            best = min(best, math.hypot(px - self.xs[i], pz - self.zs[i]))
        return best

    def outer_edge(self, s):
        """Lateral distance from the centre line to where the raised ground meets the flat."""
        h = self.height(s)
        return self.half_width(s) + (0 if self.on_bridge(s) else BANK * h + 0.3)

    # --- the collider

    def collider(self, step=2.0):
        """A MeshCollider over the corridor's top (flat across) and up its fences."""
        verts, tris = [], []
        n = int(math.ceil((self.s1 - self.s0) / step))
        for i in range(n + 1):
            s = min(self.s1, self.s0 + i * step)
            w = self.half_width(s)
            for (x, y) in ((-w, LIFT), (w, LIFT), (-w, LIFT + FENCE_HEIGHT), (w, LIFT + FENCE_HEIGHT)):
                verts.append([round(c, 3) for c in self.world(x, y, s)])
            if i:
                a, b = 4 * (i - 1), 4 * i
                tris += [a, b, a + 1, a + 1, b, b + 1]            # the surface, facing up
                tris += [a, a + 2, b, b, a + 2, b + 2]            # the left fence
                tris += [a + 1, b + 1, a + 3, a + 3, b + 1, b + 3]  # the right fence
        return {"type": "MeshCollider", "fields": {"vertices": verts, "triangles": tris}}


# ---------------------------------------------------------------------------
# The drawn road: one model per level (asphalt, verges, banks, fences,
# bridges, water and the roadside scenery along it)

FENCE_LOOKS = {"country": "Wood", "snow": "Wood", "desert": "Wood", "town": "Steel", "harbour": "Steel"}


def _normal(a, b, c):
    ux, uy, uz = b[0] - a[0], b[1] - a[1], b[2] - a[2]
    vx, vy, vz = c[0] - a[0], c[1] - a[1], c[2] - a[2]
    n = (uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx)
    length = math.sqrt(sum(x * x for x in n)) or 1.0
    return tuple(x / length for x in n)


def strip(mesh, material, left, right, uv_left, uv_right):
    """A band of quads between two rows of points that run along the road
    (left[i] and right[i] across from each other), its vertices shared along
    it and its front facing the way left-to-right turns to along (up, for a
    band lying left to right across the road)."""
    pos, nor, uvs, idx = mesh._group(material)
    base = len(pos)
    n = len(left)
    for i in range(n):
        j = min(i, n - 2)
        normal = _normal(left[j + 1], right[j + 1], right[j])
        for p, uv in ((left[i], uv_left[i]), (right[i], uv_right[i])):
            pos.append(tuple(p))
            nor.append(normal)
            uvs.append(uv)
    for i in range(n - 1):
        l0, r0, l1, r1 = base + 2 * i, base + 2 * i + 1, base + 2 * i + 2, base + 2 * i + 3
        idx.extend((l1, r1, r0, l1, r0, l0))


def runs(road, ss, keep):
    """The stretches of consecutive samples for which keep(s) holds."""
    out, cur = [], []
    for s in ss:
        if keep(s):
            cur.append(s)
        elif cur:
            out.append(cur)
            cur = []
    if cur:
        out.append(cur)
    return [r for r in out if len(r) >= 2]


def build_model(road, ground, path, textures):
    """Writes the level's road model to `path`: nodes Road (surfaces, fences,
    bridges, water) and Scenery (the style's roadside items)."""
    m = Mesh()
    style = ground["style"]
    step = 2.0
    n = int(math.ceil((road.s1 - road.s0) / step))
    ss = [min(road.s1, road.s0 + i * step) for i in range(n + 1)]
    W = road.world
    # asphalt: the texture spans the road's width once, 10 m along
    strip(m, "Road", [W(-ROAD_HALF, LIFT, s) for s in ss], [W(ROAD_HALF, LIFT, s) for s in ss],
          [(0, s / 10) for s in ss], [(1, s / 10) for s in ss])
    # the raised corridor's verges (where the road is on the flat ground, the level's verge shows)
    for part in runs(road, ss, lambda s: road.height(s) > 0.05 or road.on_bridge(s)):
        for side in (-1, 1):
            inner = [W(side * ROAD_HALF, LIFT - 0.005, s) for s in part]
            outer = [W(side * road.half_width(s), LIFT - 0.005, s) for s in part]
            iuv = [(side * ROAD_HALF / 4, s / 4) for s in part]
            ouv = [(side * road.half_width(s) / 4, s / 4) for s in part]
            if side > 0:
                strip(m, "Verge", inner, outer, iuv, ouv)
            else:
                strip(m, "Verge", outer, inner, ouv, iuv)
    # banks down to the ground, off the bridges
    for part in runs(road, ss, lambda s: road.height(s) > 0.05 and not road.on_bridge(s)):
        for side in (-1, 1):
            top = [W(side * road.half_width(s), LIFT - 0.01, s) for s in part]
            foot = []
            for s in part:
                p = W(side * (road.half_width(s) + BANK * road.height(s) + 0.3), 0, s)
                p[1] = 0.02
                foot.append(p)
            tuv = [(0, s / 4) for s in part]
            fuv = [(1, s / 4) for s in part]
            if side > 0:
                strip(m, "Bank", top, foot, tuv, fuv)
            else:
                strip(m, "Bank", foot, top, fuv, tuv)
    fence(m, road, FENCE_LOOKS[style], ss)
    bridges(m, road)
    nodes = [Node("Road", m)]
    scenery = roadside_items(road, style)
    if scenery:
        nodes.append(scenery)
    materials = dict(roadside.MATERIALS)
    tint = [min(1.0, c / 0.3) for c in ground["road"]]
    materials.update({
        "Road": ((tint[0], tint[1], tint[2], 1), ground["roadTexture"]),
        "Verge": (tuple(ground["verge"]) + (1,), ground["texture"]),
        "Bank": (tuple(0.85 * c for c in ground["verge"]) + (1,), ground["texture"]),
        "Concrete": ((0.62, 0.62, 0.6, 1), None),
        "Water": ((0.15, 0.35, 0.65, 1), "water"), "RailPaint": ((0.85, 0.85, 0.82, 1), None),
    })
    used = {mat for node in _walk(nodes) if node.mesh for mat in node.mesh.groups}
    tex = dict(textures, facade=FACADE, ribs=RIBS)
    write_gltf(path, nodes, {k: v for k, v in materials.items() if k in used},
               {k: v for k, v in tex.items() if any(materials[mm][1] == k for mm in used)})


def _walk(nodes):
    for n in nodes:
        yield n
        yield from _walk(n.children)


def fence(m, road, look, ss):
    """A rail along both fence lines, facing the road, and a post every 6 m."""
    for side in (-1, 1):
        w = lambda s: side * road.half_width(s)  # noqa: E731
        low = [road.world(w(s), LIFT + 0.55, s) for s in ss]
        high = [road.world(w(s), LIFT + 1.0, s) for s in ss]
        uv0, uv1 = [(0, 0)] * len(ss), [(0, 1)] * len(ss)
        mat = look
        # seen from the road: on the right the band runs low to high, on the left high to low
        if side > 0:
            strip(m, mat, high, low, uv1, uv0)
        else:
            strip(m, mat, low, high, uv0, uv1)
        s = road.s0
        while s <= road.s1:
            a, b = road.world(w(s), LIFT, s - 0.07), road.world(w(s), LIFT, s + 0.07)
            c, d = road.world(w(s), LIFT + 1.2, s + 0.07), road.world(w(s), LIFT + 1.2, s - 0.07)
            if side > 0:
                m.quad(mat, b, a, d, c)
            else:
                m.quad(mat, a, b, c, d)
            s += 6


def bridges(m, road):
    """Piers under each bridge deck, its edges, and the water it crosses."""
    for a, b in road.bridges:
        s = a + 4
        while s < b - 2:
            h = road.height(s)
            for side in (-1, 1):
                p = road.world(side * (DECK_HALF - 1.0), 0, s)
                m.box("Concrete", (p[0], (h - 0.7) / 2, p[2]), (1.0, max(0.1, h - 0.7), 1.0))
            s += 9
        # the water: one sheet across the road under the deck, 90 m wide
        mid = (a + b) / 2
        half = (b - a) / 2 - 6
        cx, cz, yaw, _ = road.pose(mid)
        r = math.radians(yaw)
        fwd, side = (math.sin(r), math.cos(r)), (math.cos(r), -math.sin(r))
        corner = lambda u, v: (cx + u * side[0] + v * fwd[0], 0.06, cz + u * side[1] + v * fwd[1])  # noqa: E731
        m.quad("Water", corner(-45, half), corner(45, half), corner(45, -half), corner(-45, -half),
               ((0, 0), (6, 0), (6, 1), (0, 1)))


def roadside_items(road, style):
    """The style's scenery strips of tools/models/roadside.py, bent along the
    road: each item keeps its distance out from the fence line (moved out past
    the bank) and is left out where any part of the road passes closer."""
    makers = {"country": [roadside.country], "snow": [roadside.snow], "desert": [roadside.desert],
              "town": [roadside.town, roadside.lamps], "harbour": [roadside.harbour, roadside.lamps]}[style]
    items = roadside.Items()
    children = []
    length = roadside.LENGTH
    centre = road.s0 + length / 2
    while centre - length / 2 < road.s1:
        for make in makers:
            strip = make(items)
            for side in (1, -1):
                for (mesh, (x, y, z), yaw, scale) in strip.items:
                    if mesh is items.fence:
                        continue  # the road has its own fence
                    s = centre + (z if side > 0 else -z) + (0 if side > 0 else 40)
                    if not road.s0 <= s <= road.s1:
                        continue
                    if mesh is items.lamp:
                        out = road.half_width(s) + 0.6
                        y0 = road.height(s) + LIFT
                    else:
                        out = road.outer_edge(s) + (x - 14.5)
                        y0 = y
                        if road.on_bridge(s):
                            continue  # the bridge crosses water
                    p = road.world(side * out, 0, s)
                    p[1] = y0
                    if road.distance_to_line(p[0], p[2]) < road.outer_edge(s) + 1.0 - 0.01 and mesh is not items.lamp:
                        continue
                    turn = road.yaw(s) + (yaw if side > 0 else yaw + 180)
                    children.append(Node("Item%d" % len(children), mesh, tuple(round(c, 3) for c in p),
                                         yaw=round(turn, 1), scale=scale))
        centre += length
    return Node("Scenery", children=children) if children else None


# ---------------------------------------------------------------------------
# Laying out a level's road

GROUND_BOUNDS = (-116.0, 116.0, -136.0, 336.0)  # the scene's ground box, less a margin (x0, x1, z0, z1)


def merge(ranges):
    out = []
    for a, b in sorted(ranges):
        if out and a <= out[-1][1]:
            out[-1] = (out[-1][0], max(out[-1][1], b))
        else:
            out.append((a, b))
    return out


def free_ranges(start, end, keeps):
    free, s = [], start
    for a, b in merge(keeps):
        if a > s:
            free.append((s, min(a, end)))
        s = max(s, b)
    if s < end:
        free.append((s, end))
    return [(a, b) for a, b in free if b - a > 0]


def plan(idx, s0, s1, keeps, hints, radius, amplitude, first_sign, max_height, bridge_at=None, climb=0.09):
    """The arcs and height knots of a road from -10 to s1: arcs fill the
    stretches between the kept (flat, straight) ranges, swinging between
    +amplitude and -amplitude degrees of heading; a turn hint makes the next
    arc after it turn its way. Each long enough stretch ramps the height up
    or down (no steeper than `climb`); `bridge_at` (a stretch's start) puts a
    bridge on a raised stretch."""
    free = free_ranges(15.0, s1 - 4, keeps)
    arcs, heading, target = [], 0.0, first_sign * amplitude
    pending = sorted(hints)
    for a, b in free:
        s = a + 2
        while b - 2 - s >= 10:
            while pending and pending[0][0] <= s + 4:
                hs, side = pending.pop(0)
                want = -1 if side == "left" else 1
                target = max(-85.0, min(85.0, heading + want * amplitude))
                if (target - heading) * want <= 0:
                    target = heading + want * amplitude * 0.5
            turn = target - heading
            if abs(turn) < 1:
                target = -target if target else first_sign * amplitude
                continue
            need = math.radians(abs(turn)) * radius
            length = min(need, b - 2 - s)
            dturn = math.copysign(math.degrees(length / radius), turn)
            arcs.append((round(s, 2), round(length, 2), round(dturn, 2)))
            heading += dturn
            s += length + 1.0
            if abs(target - heading) < 1:
                target = -math.copysign(amplitude, target)
    knots, h, bridges = [(s0, 0.0)], 0.0, []
    for a, b in free:
        length = b - a - 4
        if length < 30:
            continue
        if bridge_at is not None and a <= bridge_at < b and length >= 90:
            ramp = min(1.5 * 5.0 / climb, (length - 30) / 2)
            top = round(min(max_height, 5.0, h + climb * ramp / 1.5), 2)
            low = round(max(0.0, top - climb * ramp / 1.5), 2)
            knots += [(a + 2, h), (a + 2 + ramp, top), (b - 2 - ramp, top), (b - 2, low)]
            bridges.append((round(a + 2 + ramp + 2, 1), round(b - 2 - ramp - 2, 1)))
            h = low
            continue
        reach = climb * length / 1.5
        new = min(max_height, h + reach) if h < max_height / 2 else max(0.0, h - reach)
        knots += [(a + 2, h), (b - 2, round(new, 2))]
        h = new
    return arcs, knots, bridges


def fits(road, forbidden):
    """Whether the raised corridor stays on the ground, off the forbidden
    rectangles (x0, x1, z0, z1) and clear of its own other parts."""
    x0, x1, z0, z1 = GROUND_BOUNDS
    n = len(road.xs)
    step = int(4 / DS)
    for i in range(0, n, step):
        s = road.s0 + i * DS
        reach = road.outer_edge(s) + 2
        x, z = road.xs[i], road.zs[i]
        if x - reach < x0 or x + reach > x1 or z - reach < z0 or z + reach > z1:
            return False
        near = road.half_width(s) + 1
        for (fx0, fx1, fz0, fz1) in forbidden:
            if fx0 - near < x < fx1 + near and fz0 - near < z < fz1 + near:
                return False
        for j in range(0, i - int(60 / DS), step):
            sj = road.s0 + j * DS
            if math.hypot(x - road.xs[j], z - road.zs[j]) < reach + road.outer_edge(sj) + 4:
                return False
    return True
