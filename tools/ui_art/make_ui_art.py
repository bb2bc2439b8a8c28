#!/usr/bin/env python3
"""Writes the interface art to assets/textures/ui/ (PNG, RGBA).

    python3 tools/ui_art/make_ui_art.py           # write the images
    python3 tools/ui_art/make_ui_art.py --check   # exit 1 naming images that differ

Skins (grey, tinted by the widget's colour, drawn nine-sliced): button,
panel, strip (a panel's title), pill (top-bar counters), track and fill
(bars), plus topbar (a shade stretched across the top of the screen).
Icons (white with a soft shadow, 128x128; coin and star in their own
colours): pause, play, next, restart, home, close, settings, sound, coin,
video, fuel, engine, gas, brake, left, right, clock, lock, gift, star, wheel.

Every shape is a signed distance field, so edges are smooth at any size and
the same script always writes the same bytes."""
import math
import struct
import sys
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
OUT = ROOT / "assets" / "textures" / "ui"


# ---------------------------------------------------------------- PNG

def png(width, height, pixel):
    """A PNG of pixel(x, y) -> (r, g, b, a) floats 0..1."""
    def byte(v):
        return max(0, min(255, int(round(v * 255))))
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(byte(c) for c in pixel(x + 0.5, y + 0.5))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


# ---------------------------------------------------------------- distance fields (negative inside)

def clamp01(v):
    return max(0.0, min(1.0, v))


def cover(d, soft=1.0):
    """Coverage of a pixel whose centre is d pixels from the edge."""
    return clamp01(0.5 - d / soft)


def rounded_box(px, py, cx, cy, hw, hh, r):
    qx = abs(px - cx) - hw + r
    qy = abs(py - cy) - hh + r
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


def circle(px, py, cx, cy, r):
    return math.hypot(px - cx, py - cy) - r


def ring(px, py, cx, cy, r, width):
    return abs(math.hypot(px - cx, py - cy) - r) - width / 2


def segment(px, py, ax, ay, bx, by, width):
    dx, dy = bx - ax, by - ay
    t = clamp01(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy))
    return math.hypot(px - ax - t * dx, py - ay - t * dy) - width / 2


def polygon(px, py, pts):
    d = (px - pts[0][0]) ** 2 + (py - pts[0][1]) ** 2
    s = 1.0
    j = len(pts) - 1
    for i in range(len(pts)):
        ex, ey = pts[j][0] - pts[i][0], pts[j][1] - pts[i][1]
        wx, wy = px - pts[i][0], py - pts[i][1]
        t = clamp01((wx * ex + wy * ey) / (ex * ex + ey * ey))
        bx, by = wx - ex * t, wy - ey * t
        d = min(d, bx * bx + by * by)
        c1, c2, c3 = py >= pts[i][1], py < pts[j][1], ex * wy > ey * wx
        if (c1 and c2 and c3) or (not c1 and not c2 and not c3):
            s = -s
        j = i
    return s * math.sqrt(d)


def arc(px, py, cx, cy, r, width, start, end):
    """A ring between two angles (degrees, 0 = right, counter-clockwise, y up)."""
    a = math.degrees(math.atan2(-(py - cy), px - cx)) % 360
    lo, hi = start % 360, end % 360
    inside = (lo <= a <= hi) if lo <= hi else (a >= lo or a <= hi)
    if inside:
        return ring(px, py, cx, cy, r, width)
    ends = []
    for ang in (start, end):
        ex, ey = cx + r * math.cos(math.radians(ang)), cy - r * math.sin(math.radians(ang))
        ends.append(math.hypot(px - ex, py - ey) - width / 2)
    return min(ends)


def union(*ds):
    return min(ds)


def subtract(d, cut):
    return max(d, -cut)


# ---------------------------------------------------------------- skins

def grey(v, a=1.0):
    return (v, v, v, a)


def over(top, bottom):
    ta, ba = top[3], bottom[3]
    a = ta + ba * (1 - ta)
    if a <= 0:
        return (0.0, 0.0, 0.0, 0.0)
    return tuple((top[i] * ta + bottom[i] * ba * (1 - ta)) / a for i in range(3)) + (a,)


def with_alpha(c, k):
    return c[:3] + (c[3] * k,)


def button_skin(size=128, radius=44):
    """A raised glossy button: dark lip below, light rim, bright upper half."""
    h = size / 2
    lip = 9

    def pixel(x, y):
        outer = rounded_box(x, y, h, h, h - 1, h - 1, radius)
        face = rounded_box(x, y - lip / 2 + 2, h, h - lip / 2, h - 4, h - lip / 2 - 2, radius - 3)
        t = clamp01((y - 4) / (size - lip - 8))
        body = 1.0 - 0.2 * t
        if y < size * 0.46:
            body = min(1.0, body + 0.06)
        c = with_alpha(grey(0.52), cover(outer))
        c = over(with_alpha(grey(body), cover(face)), c)
        # a thin bright line just inside the top of the face
        shine = rounded_box(x, y - lip / 2 + 2, h, h - lip / 2, h - 8, h - lip / 2 - 6, radius - 7)
        edge = clamp01(1 - abs(shine + 2) / 2.5) * clamp01(1 - y / (size * 0.35))
        return over((1, 1, 1, 0.55 * edge), c)
    return png(size, size, pixel)


def panel_skin(size=128, radius=36):
    """A card: light border, body darkening downwards."""
    h = size / 2

    def pixel(x, y):
        outer = rounded_box(x, y, h, h, h - 1, h - 1, radius)
        inner = rounded_box(x, y, h, h, h - 6, h - 6, radius - 5)
        t = y / size
        c = with_alpha(grey(1.0), cover(outer))
        return over(with_alpha(grey(0.82 - 0.22 * t), cover(inner)), c)
    return png(size, size, pixel)


def strip_skin(width=256, height=96, radius=30):
    """A title strip: glossy with a darker lower band and a light top edge."""
    def pixel(x, y):
        outer = rounded_box(x, y, width / 2, height / 2, width / 2 - 1, height / 2 - 1, radius)
        inner = rounded_box(x, y, width / 2, height / 2, width / 2 - 5, height / 2 - 5, radius - 4)
        t = y / height
        body = 1.0 if t < 0.5 else 0.86 - 0.1 * (t - 0.5)
        c = with_alpha(grey(0.55), cover(outer))
        return over(with_alpha(grey(body), cover(inner)), c)
    return png(width, height, pixel)


def pill_skin(width=128, height=64):
    """A dark rounded counter plate with a faint rim (tint sets the shade)."""
    r = height / 2

    def pixel(x, y):
        outer = rounded_box(x, y, width / 2, height / 2, width / 2 - 1, height / 2 - 1, r - 1)
        inner = rounded_box(x, y, width / 2, height / 2, width / 2 - 4, height / 2 - 4, r - 4)
        c = with_alpha(grey(0.75), cover(outer))
        return over(with_alpha(grey(0.45 - 0.15 * y / height), cover(inner)), c)
    return png(width, height, pixel)


def track_skin(width=64, height=32):
    """A bar's trough: dark, with a shadow along its top edge."""
    r = height / 2

    def pixel(x, y):
        outer = rounded_box(x, y, width / 2, height / 2, width / 2 - 1, height / 2 - 1, r - 1)
        inner = rounded_box(x, y, width / 2, height / 2, width / 2 - 3, height / 2 - 3, r - 3)
        shade = 0.35 + 0.5 * clamp01((y - 3) / (height - 6))
        c = with_alpha(grey(1.0), cover(outer))
        return over(with_alpha(grey(shade), cover(inner)), c)
    return png(width, height, pixel)


def fill_skin(width=64, height=32):
    """A bar's fill: a glossy rounded band."""
    r = height / 2

    def pixel(x, y):
        d = rounded_box(x, y, width / 2, height / 2, width / 2 - 1, height / 2 - 1, r - 1)
        t = y / height
        body = 1.0 if t < 0.45 else 0.84 - 0.15 * (t - 0.45)
        return with_alpha(grey(body), cover(d))
    return png(width, height, pixel)


def topbar(width=8, height=64):
    """A shade fading downwards. Its first row is clear: textures repeat, so
    the last screen row blends with the first texel row, and the bar is
    placed with that row just above the screen."""
    def pixel(x, y):
        return (0.02, 0.03, 0.06, 0.0 if y < 1 else 0.62 * (1 - (y - 1) / (height - 1)) ** 1.6)
    return png(width, height, pixel)


# ---------------------------------------------------------------- icons

def icon(shape, colour=(1, 1, 1), size=128, shading=None):
    """A shape (distance in a 128-unit box) in `colour` with a soft drop shadow.
    shading(x, y) -> colour overrides the flat colour."""
    k = 128.0 / size

    def pixel(x, y):
        ux, uy = x * k, y * k
        d = shape(ux, uy) / k
        sd = shape(ux - 2.5, uy - 4) / k
        shadow = (0, 0, 0, 0.4 * clamp01(0.5 - sd / 4))
        col = shading(ux, uy) if shading else colour
        return over(col + (cover(d),), shadow)
    return png(size, size, pixel)


def pause(x, y):
    return union(rounded_box(x, y, 44, 64, 12, 38, 5), rounded_box(x, y, 84, 64, 12, 38, 5))


def play(x, y):
    return polygon(x, y, [(42, 24), (42, 104), (104, 64)]) - 4


def next_(x, y):
    return union(polygon(x, y, [(24, 30), (24, 98), (66, 64)]) - 3, polygon(x, y, [(64, 30), (64, 98), (106, 64)]) - 3)


def restart(x, y):
    return union(arc(x, y, 64, 66, 34, 14, 120, 440 - 40),
                 polygon(x, y, [(78, 12), (78, 52), (104, 30)]) - 2)


def home(x, y):
    roof = polygon(x, y, [(64, 16), (112, 60), (16, 60)]) - 2
    house = rounded_box(x, y, 64, 82, 32, 28, 4)
    door = rounded_box(x, y, 64, 96, 10, 16, 3)
    return subtract(union(roof, house), door)


def close(x, y):
    return union(segment(x, y, 32, 32, 96, 96, 18), segment(x, y, 96, 32, 32, 96, 18))


def settings(x, y):
    a = math.atan2(y - 64, x - 64)
    r = math.hypot(x - 64, y - 64)
    teeth = 40 + 9 * clamp01(math.cos(a * 8) * 2.2 + 0.6)
    gear = r - teeth
    return subtract(gear, circle(x, y, 64, 64, 17))


def sound(x, y):
    body = union(rounded_box(x, y, 32, 64, 12, 16, 3), polygon(x, y, [(30, 64), (64, 28), (64, 100)]) - 2)
    waves = union(arc(x, y, 62, 64, 26, 9, -45, 45), arc(x, y, 62, 64, 44, 9, -45, 45))
    return union(body, waves)


def coin_shape(x, y):
    return circle(x, y, 64, 64, 50)


def coin_shading(x, y):
    r = math.hypot(x - 64, y - 64)
    rim = r > 40
    light = 1.0 - 0.35 * clamp01((y - 20) / 90)
    base = (1.0, 0.78, 0.12) if not rim else (0.93, 0.6, 0.05)
    # an embossed mark in the middle
    mark = rounded_box(x, y, 64, 64, 9, 26, 4) < 0
    if mark:
        base = (1.0, 0.9, 0.45)
    return tuple(min(1.0, c * light + (0.1 if y < 50 and not rim else 0)) for c in base)


def video(x, y):
    body = rounded_box(x, y, 54, 64, 38, 28, 10)
    lens = polygon(x, y, [(88, 64), (118, 40), (118, 88)]) - 2
    return union(subtract(body, polygon(x, y, [(44, 50), (44, 78), (66, 64)]) - 1), lens)


def fuel(x, y):
    pump = rounded_box(x, y, 50, 68, 28, 44, 6)
    window = rounded_box(x, y, 50, 48, 16, 12, 3)
    hose = union(segment(x, y, 78, 46, 98, 56, 8), segment(x, y, 98, 56, 98, 96, 8), segment(x, y, 98, 96, 86, 104, 8))
    return union(subtract(pump, window), hose)


def engine(x, y):
    """Start button: the power symbol."""
    return union(arc(x, y, 64, 68, 36, 14, 125, 415), segment(x, y, 64, 18, 64, 62, 14))


def pedal(x, y, top_hw, bottom_hw, hh, grooves):
    """A foot pedal: a rounded plate narrowing towards its hinge, with grip ridges."""
    t = clamp01((y - (64 - hh)) / (2 * hh))
    hw = top_hw + (bottom_hw - top_hw) * t
    plate = rounded_box(x, y, 64, 64, hw, hh, 12)
    step = 2 * hh / (grooves + 1)
    ridges = min(rounded_box(x, y, 64, 64 - hh + step * (i + 1), hw - 11, 2.5, 2.5) for i in range(grooves))
    hinge = rounded_box(x, y, 64, 64 + hh + 9, bottom_hw * 0.55, 5, 4)
    return union(subtract(plate, ridges), hinge)


def gas(x, y):
    return pedal(x, y, 27, 22, 46, 5)


def brake(x, y):
    return pedal(x, y, 44, 34, 32, 3)


def left(x, y):
    return polygon(x, y, [(20, 64), (76, 20), (76, 46), (108, 46), (108, 82), (76, 82), (76, 108)]) - 3


def right(x, y):
    return left(128 - x, y)


def clock(x, y):
    face = ring(x, y, 64, 64, 42, 12)
    hands = union(segment(x, y, 64, 64, 64, 36, 10), segment(x, y, 64, 64, 84, 74, 10))
    return union(face, hands)


def lock(x, y):
    shackle = arc(x, y, 64, 54, 24, 12, 0, 180)
    sides = union(segment(x, y, 40, 54, 40, 66, 12), segment(x, y, 88, 54, 88, 66, 12))
    body = rounded_box(x, y, 64, 86, 38, 28, 8)
    hole = union(circle(x, y, 64, 82, 7), segment(x, y, 64, 82, 64, 98, 7))
    return union(shackle, sides, subtract(body, hole))


def gift(x, y):
    box = rounded_box(x, y, 64, 84, 40, 30, 5)
    lid = rounded_box(x, y, 64, 50, 46, 10, 4)
    bows = union(ring(x, y, 50, 30, 12, 8), ring(x, y, 78, 30, 12, 8))
    ribbon = rounded_box(x, y, 64, 72, 7, 44, 2)
    return subtract(union(box, lid, bows), abs(ribbon) - 2)  # gaps either side of the ribbon


def wheel_shape(x, y):
    return circle(x, y, 64, 64, 58)


def wheel_shading(x, y):
    r = math.hypot(x - 64, y - 64)
    if r > 36:  # the tyre, with a faint highlight at the top
        return (0.09, 0.09, 0.1) if y > 40 or r < 52 else (0.2, 0.2, 0.22)
    if r > 14:  # the rim
        return (0.78, 0.8, 0.84) if (math.atan2(y - 64, x - 64) * 5 / math.pi) % 2 < 1.2 else (0.6, 0.62, 0.66)
    return (0.35, 0.36, 0.4)  # the hub


def star_points(cx, cy, r_out, r_in):
    pts = []
    for i in range(10):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(90 + i * 36)
        pts.append((cx + r * math.cos(a), cy - r * math.sin(a)))
    return pts


STAR = star_points(64, 68, 56, 24)


def star(x, y):
    return polygon(x, y, STAR) - 2


def star_shading(x, y):
    light = 1.0 - 0.3 * clamp01((y - 20) / 90)
    return (1.0 * light, 0.82 * light, 0.15 * light)


ICONS = {
    "pause": (pause, None),
    "play": (play, None),
    "next": (next_, None),
    "restart": (restart, None),
    "home": (home, None),
    "close": (close, None),
    "settings": (settings, None),
    "sound": (sound, None),
    "coin": (coin_shape, coin_shading),
    "video": (video, None),
    "fuel": (fuel, None),
    "engine": (engine, None),
    "gas": (gas, None),
    "brake": (brake, None),
    "left": (left, None),
    "right": (right, None),
    "clock": (clock, None),
    "lock": (lock, None),
    "gift": (gift, None),
    "star": (star, star_shading),
    "wheel": (wheel_shape, wheel_shading),
}


def main():
    files = {
        "button": button_skin(),
        "panel": panel_skin(),
        "strip": strip_skin(),
        "pill": pill_skin(),
        "track": track_skin(),
        "fill": fill_skin(),
        "topbar": topbar(),
    }
    for name, (shape, shading) in ICONS.items():
        files["icon_" + name] = icon(shape, shading=shading)
    if "--check" in sys.argv[1:]:
        stale = [n for n, data in files.items() if not (OUT / f"{n}.png").exists() or
                 (OUT / f"{n}.png").read_bytes() != data]
        for n in stale:
            print(f"assets/textures/ui/{n}.png differs from what tools/ui_art/make_ui_art.py draws")
        return 1 if stale else 0
    OUT.mkdir(parents=True, exist_ok=True)
    for name, data in files.items():
        (OUT / f"{name}.png").write_bytes(data)
    print(f"wrote {len(files)} images to {OUT.relative_to(ROOT)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
