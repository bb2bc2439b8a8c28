"""Sign lettering: a 5 x 7 pixel capital font and a texture of sign texts,
one text per row, white on each sign's own colour."""
from textures import png

GLYPHS = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    "C": ["01111", "10000", "10000", "10000", "10000", "10000", "01111"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "F": ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
    "G": ["01111", "10000", "10000", "10011", "10001", "10001", "01111"],
    "H": ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    "I": ["11111", "00100", "00100", "00100", "00100", "00100", "11111"],
    "J": ["00111", "00010", "00010", "00010", "00010", "10010", "01100"],
    "K": ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    "2": ["01110", "10001", "00001", "00110", "01000", "10000", "11111"],
    "!": ["00100", "00100", "00100", "00100", "00100", "00000", "00100"],
    " ": ["00000"] * 7,
}

SCALE = 2                   # texels per font pixel
ROW = 16                    # texels per text row
WIDTH = 128                 # texels across the texture


def text_width(text):
    return (len(text) * 6 - 1) * SCALE


def sign_texture(rows):
    """rows: [(text, background rgb)]; each text centred on a row of its own.
    Returns the PNG and each row's UV box (u0, v0, u1, v1) around its text."""
    height = 1
    while height < ROW * len(rows):
        height *= 2
    boxes = []
    ink = {}
    for r, (text, _) in enumerate(rows):
        if text_width(text) > WIDTH - 2:
            raise ValueError("sign text too long: " + text)
        x0 = (WIDTH - text_width(text)) // 2
        y0 = r * ROW + (ROW - 7 * SCALE) // 2
        for i, ch in enumerate(text):
            for gy, line in enumerate(GLYPHS[ch]):
                for gx, bit in enumerate(line):
                    if bit == "1":
                        for sy in range(SCALE):
                            for sx in range(SCALE):
                                ink[(x0 + (i * 6 + gx) * SCALE + sx, y0 + gy * SCALE + sy)] = True
        pad = 3
        boxes.append(((x0 - pad) / WIDTH, (r * ROW + 1) / height,
                      (x0 + text_width(text) + pad) / WIDTH, ((r + 1) * ROW - 1) / height))

    def pixel(x, y):
        r = y // ROW
        if r >= len(rows):
            return (255, 255, 255)
        return (255, 255, 255) if (x, y) in ink else rows[r][1]
    return png(WIDTH, height, pixel), boxes
