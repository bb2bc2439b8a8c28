"""The tiling ground textures (assets/textures) and the small textures
embedded in models, drawn pixel by pixel as PNG."""
import random
import struct
import zlib


def png(width, height, pixel):
    """A PNG of pixel(x, y) -> (r, g, b) bytes."""
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def _clamp(v):
    return max(0, min(255, int(v)))


def noise_texture(base, spread, seed, size=64, specks=0.0, speck_colour=None):
    rnd = random.Random(seed)
    values = [[rnd.uniform(-1, 1) for _ in range(size)] for _ in range(size)]

    def pixel(x, y):
        # a little smoothing so the grain is not pure static
        v = (values[y][x] * 2 + values[y][(x + 1) % size] + values[(y + 1) % size][x]) / 4
        if specks and values[(y * 7) % size][(x * 13) % size] > 1 - specks:
            return tuple(_clamp(c) for c in speck_colour)
        return tuple(_clamp(c + v * spread) for c in base)
    return png(size, size, pixel)


def road_texture(size=64, centre=None):
    """Asphalt across one road's width: grain and a white edge line on the
    left and right; with `centre` (a colour) also a dashed centre line, one
    dash two fifths of the tile long."""
    rnd = random.Random(7)
    grain = [[rnd.uniform(-1, 1) for _ in range(size)] for _ in range(size)]

    def pixel(x, y):
        if 1 <= x < 3 or size - 3 <= x < size - 1:
            return (240, 240, 236)
        if centre and size // 2 - 1 <= x < size // 2 + 1 and y < size * 2 // 5:
            return centre
        g = grain[y][x]
        return (_clamp(76 + g * 5), _clamp(77 + g * 5), _clamp(80 + g * 5))
    return png(size, size, pixel)


def write_textures(folder):
    """Writes the ground textures to folder; returns name -> PNG bytes."""
    folder.mkdir(parents=True, exist_ok=True)
    textures = {
        "asphalt": noise_texture((72, 74, 78), 14, 3, specks=0.04, speck_colour=(110, 110, 112)),
        "grass": noise_texture((84, 140, 62), 22, 5, specks=0.05, speck_colour=(118, 166, 74)),
        "road": road_texture(),
        # roads with a dashed centre line in each level style's colour
        "road_white": road_texture(centre=(240, 240, 236)),
        "road_yellow": road_texture(centre=(242, 205, 40)),
        "road_orange": road_texture(centre=(250, 150, 25)),
        "road_blue": road_texture(centre=(50, 100, 230)),
        "sand": noise_texture((196, 178, 128), 16, 9),
        "water": noise_texture((40, 92, 150), 12, 11),
        "concrete": noise_texture((160, 160, 156), 10, 13),
        "grain": noise_texture((236, 236, 236), 20, 17, specks=0.05, speck_colour=(200, 200, 200)),
    }
    for name, data in textures.items():
        (folder / f"{name}.png").write_bytes(data)
    return textures


def planks_texture():
    def pixel(x, y):
        board = (x // 8) % 2
        seam = x % 8 == 0
        base = (150, 108, 66) if board else (138, 98, 58)
        grain = ((y * 5 + x * 3) % 11) - 5
        return (40, 30, 20) if seam else tuple(_clamp(c + grain * 2) for c in base)
    return png(32, 32, pixel)




def checker_texture(size=32, light=(245, 245, 245), dark=(20, 20, 22)):
    """Two by two squares, black and white: a finish line tiles it."""
    half = size // 2
    return png(size, size, lambda x, y: dark if (x // half + y // half) % 2 else light)


def stripes_texture(size=32, a=(215, 30, 25), b=(245, 245, 245)):
    """Diagonal warning stripes, two of each colour across a tile."""
    return png(size, size, lambda x, y: a if ((x + y) // (size // 4)) % 2 else b)


def facade_texture(wall, size=32):
    """One storey and bay of a building front: wall with a window and its sill."""
    def pixel(x, y):
        if 8 <= x < 24 and 6 <= y < 22:
            return (70, 95, 125) if (x - 8) < 14 - (y - 6) // 2 else (110, 140, 170)  # glass with a glint
        if 6 <= x < 26 and 22 <= y < 25:
            return tuple(max(0, c - 40) for c in wall)
        grain = ((x * 7 + y * 13) % 5) - 2
        return tuple(_clamp(c + grain * 3) for c in wall)
    return png(size, size, pixel)


def ribs_texture(size=32):
    """The corrugated side of a shipping container: light and dark ribs,
    four to a tile, for a material colour to tint."""
    return png(size, size, lambda x, y: (255, 255, 255) if (x // 4) % 2 else (190, 190, 190))
