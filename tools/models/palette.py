"""Materials the models share: tyres, rims, glass, lamps and trim."""

RUBBER = "Rubber"
RIM = "Rim"
GLASS = "Glass"
LAMP = "Lamp"
TAIL = "TailLamp"
TRIM = "Trim"

COMMON = {
    RUBBER: ((0.06, 0.06, 0.07, 1), None),
    RIM: ((0.75, 0.76, 0.78, 1), None),
    GLASS: ((0.16, 0.22, 0.30, 1), None),
    LAMP: ((1.0, 0.96, 0.75, 1), None),
    TAIL: ((0.85, 0.08, 0.06, 1), None),
    TRIM: ((0.12, 0.12, 0.13, 1), None),
}
