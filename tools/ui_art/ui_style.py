"""The game's interface look, applied to the canvases of a scene or prefab
(JSON objects as the scene files hold them).

restyle(objects) walks every canvas under the given root objects and, where
it is not done yet (running it twice changes nothing):

- buttons and driving pedals get the rounded glossy skin and an icon chosen
  from their caption (pause, arrows, close, play, next, restart, home,
  video, coins, gift, star, engine, gas, brake);
- modal panels get a dimmed full-screen backdrop, a card behind their
  content and a title strip behind their title; page titles get a strip;
- short notices (no coins, no video, seat belt) become rounded plates;
- the top row of a level's canvas gets a shade, the coin and clock counters
  rounded plates with their icons;
- loading screens show the game's name.

It adds objects and changes colours, sprites and caption offsets only: every
existing object keeps its name, place in the tree, bindings and anchors."""

GAME_NAME = "HAULSTEAD"

BUTTON = {"sprite": "ui/button", "type": "Sliced", "border": 44, "pixelsPerUnitMultiplier": 1.7}
PANEL = {"sprite": "ui/panel", "type": "Sliced", "border": 36, "pixelsPerUnitMultiplier": 1.2}
STRIP = {"sprite": "ui/strip", "type": "Sliced", "border": 40, "pixelsPerUnitMultiplier": 1.1}
PILL = {"sprite": "ui/pill", "type": "Sliced", "border": 31, "pixelsPerUnitMultiplier": 1.0}
TRACK = {"sprite": "ui/track", "type": "Sliced", "border": 15, "pixelsPerUnitMultiplier": 1.0}

BACKDROP = [0.01, 0.02, 0.05, 0.62]
CARD = [0.2, 0.27, 0.4, 1]
STRIP_COLOUR = [0.98, 0.58, 0.1, 1]
PLATE = [0.06, 0.08, 0.13, 0.9]
PLATE_ALERT = [0.62, 0.1, 0.08, 0.95]
SLATE = [0.24, 0.32, 0.5, 0.95]
FILL = {"sprite": "ui/fill", "border": 15, "pixelsPerUnitMultiplier": 1.0}
WHITE = [1, 1, 1, 1]
GOLD = [1, 0.85, 0.2, 1]

# Captions shown as an icon alone.
ICON_ONLY = {"II": "pause", "<": "left", ">": "right", "X": "close"}
# Words in a caption and the icon beside it, first match wins.
ICON_WORDS = [
    ("VIDEO", "video"), ("REPLAY", "video"), ("RESTART", "restart"), ("TRY AGAIN", "restart"), ("RESUME", "play"), ("PLAY", "play"),
    ("DRIVE", "play"), ("NEXT", "next"), ("MENU", "home"), ("HOME", "home"), ("START ENGINE", "engine"),
    ("GIFT", "gift"), ("CLAIM", "gift"), ("COLLECT", "coin"), ("COINS", "coin"), ("CASH", "coin"), ("BUY", "coin"),
    ("RATE", "star"), ("BACK", "left"), ("EXIT", "close"), ("GAS", "gas"), ("BRAKE", "brake"), ("GO", "play"),
]


# ---------------------------------------------------------------- object helpers

def component(o, kind):
    for c in o.get("components", []):
        if c["type"] == kind:
            return c
    return None


def fields(o, kind):
    c = component(o, kind)
    return None if c is None else c.setdefault("fields", {})


def child(o, name):
    for c in o.get("children", []):
        if c["name"] == name:
            return c
    return None


def rect(o):
    return fields(o, "Rect")


def stretched(o):
    r = rect(o)
    return r is None or (r.get("anchorMin") == [0, 0] and r.get("anchorMax") == [1, 1])


def size(o):
    r = rect(o) or {}
    return r.get("sizeDelta", [0, 0])


def centred_box(o):
    """(left, bottom, right, top) in the parent's centre frame, or None when not centred."""
    r = rect(o)
    if not r or r.get("anchorMin") != [0.5, 0.5] or r.get("anchorMax") != [0.5, 0.5]:
        return None
    px, py = r.get("pivot", [0.5, 0.5])
    x, y = r.get("anchoredPosition", [0, 0])
    w, h = r.get("sizeDelta", [0, 0])
    return (x - px * w, y - py * h, x + (1 - px) * w, y + (1 - py) * h)


def new_rect(pos=(0, 0), size_=(100, 100), anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"type": "Rect", "fields": {"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
                                        "anchoredPosition": list(pos), "sizeDelta": list(size_)}}


def image(colour, skin=None, sprite=None):
    f = {"color": list(colour), "raycastTarget": False}
    if skin:
        f.update(skin)
    if sprite:
        f.update({"sprite": sprite, "preserveAspect": True})
    return {"type": "Image", "fields": f}


def text(value, font, colour=WHITE, bold=True):
    return {"type": "Text", "fields": {"text": value, "fontSize": font, "color": list(colour),
                                       "alignment": "MiddleCenter", "raycastTarget": False,
                                       "fontStyle": "Bold" if bold else "Normal"}}


def icon_object(name, pos, side, anchor=(0.5, 0.5), colour=WHITE):
    pos, side = [round(v, 1) for v in pos], round(side, 1)
    return {"name": "Icon", "components": [new_rect(pos, (side, side), anchor),
                                           image(colour, sprite="ui/icon_" + name)]}


def insert(o, index, obj):
    o.setdefault("children", []).insert(index, obj)


def has_child(o, name):
    return child(o, name) is not None


def caption_of(o):
    """The Text fields of a button's caption (its Label child or its first text child)."""
    for c in o.get("children", []):
        t = fields(c, "Text")
        if t is not None and c["name"] in ("Label", "Text"):
            return c, t
    return None, None


def pressable(o):
    return component(o, "Button") is not None or component(o, "VehicleButton") is not None


# ---------------------------------------------------------------- buttons

def icon_for(caption):
    c = caption.strip().upper()
    if c in ICON_ONLY:
        return ICON_ONLY[c], True
    for word, name in ICON_WORDS:
        if word == "GO":
            if c == "GO":
                return name, False
            continue
        if word in c:
            return name, False
    return None, False


def skin_button(o):
    img = fields(o, "Image")
    if img is None or img.get("sprite") or img.get("color", [1, 1, 1, 1])[3:4] == [0]:
        return
    img.update(BUTTON)
    if max(img.get("color", [1, 1, 1])[:3]) < 0.15:  # black see-through buttons turn slate blue
        img["color"] = list(SLATE)
    if has_child(o, "Icon"):
        return
    label, t = caption_of(o)
    if t is None:
        return
    name, alone = icon_for(t.get("text", ""))
    if not name:
        return
    w, h = size(o) if rect(o) else (0, 0)
    if w <= 0 or h <= 0:
        return
    if alone:
        t["text"] = ""
        insert(o, 0, icon_object(name, (0, 0), min(w, h) * 0.56))
        return
    font = t.get("fontSize", 24)
    if w < h * 1.6:  # square pedals and pads: icon above, caption below
        side = min(w, h) * 0.5
        insert(o, 0, icon_object(name, (0, h * 0.1), side))
        place_caption(label, (0, -h * 0.34), (w, font * 1.3))
        t["fontSize"] = max(16, int(font * 0.7))
        return
    side = min(h * 0.56, 52)
    gap = side * 0.22
    room = w - side - gap - h * 0.35
    text_w = len(t.get("text", "")) * font * 0.56
    if text_w > room:  # a long caption shrinks to fit beside its icon
        scale = max(0.75, room / text_w)
        font = int(font * scale)
        t["fontSize"] = font
        text_w = min(text_w * scale, room)
    group = side + gap + text_w
    left = (w - group) / 2
    insert(o, 0, icon_object(name, (left + side / 2 - w / 2, 0), side))
    shift_caption(label, (side + gap) / 2)


def shift_caption(label, dx):
    r = rect(label)
    if r is None:
        label.setdefault("components", []).insert(0, {"type": "Rect", "fields": {
            "anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [dx, 0], "sizeDelta": [0, 0]}})
        return
    x, y = r.get("anchoredPosition", [0, 0])
    r["anchoredPosition"] = [round(x + dx, 2), y]


def place_caption(label, pos, size_):
    r = rect(label)
    new = new_rect((round(pos[0], 2), round(pos[1], 2)), (round(size_[0], 2), round(size_[1], 2)))["fields"]
    if r is None:
        label.setdefault("components", []).insert(0, {"type": "Rect", "fields": new})
    else:
        r.clear()
        r.update(new)


# ---------------------------------------------------------------- panels

def content_box(o):
    boxes = []
    for c in o.get("children", []):
        if c["name"] in ("Backdrop", "AdIconLeft", "AdIconRight", "Card", "TitleStrip"):
            continue
        b = centred_box(c)
        if b:
            boxes.append(b)
        elif stretched(c) and rect(c) is not None:
            boxes.extend(filter(None, (centred_box(g) for g in c.get("children", []))))
    if not boxes:
        return None
    return (min(b[0] for b in boxes), min(b[1] for b in boxes), max(b[2] for b in boxes), max(b[3] for b in boxes))


def title_strip(title, width):
    r = rect(title)
    x, y = r.get("anchoredPosition", [0, 0])
    h = max(84, fields(title, "Text").get("fontSize", 48) * 1.6)
    return {"name": "TitleStrip", "components": [new_rect((x, y), (round(width), round(h)),
                                                          tuple(r.get("anchorMin", [0.5, 0.5])),
                                                          tuple(r.get("pivot", r.get("anchorMin", [0.5, 0.5])))),
                                                 image(STRIP_COLOUR, STRIP)]}


def add_title_strip(o, width=None):
    title = child(o, "Title")
    if title is None or fields(title, "Text") is None or has_child(o, "TitleStrip") or rect(title) is None:
        return
    t = fields(title, "Text")
    font = t.get("fontSize", 48)
    letters = len(t.get("text", ""))
    if width is None:  # a page title: a strip that leaves the page's corners free
        width = min(580, max(420, letters * font * 0.72 + 120))
        if letters * font * 0.64 > width - 60:  # a long title shrinks to fit its strip
            t["fontSize"] = int((width - 60) / (letters * 0.64))
    t["color"] = list(WHITE)
    index = o["children"].index(title)
    insert(o, index, title_strip(title, width))


def skin_card(o):
    img = fields(o, "Image")
    if img is not None and not img.get("sprite"):
        img.update(PANEL)
        img["color"] = list(CARD)


def restyle_modal(o):
    """A full-screen panel: the backdrop dims, a card holds the content."""
    img = fields(o, "Image")
    img["color"] = list(BACKDROP)
    card = child(o, "Card")
    if card is not None:
        skin_card(card)
        add_title_strip(card, min(size(card)[0] * 0.8, 640))
        return
    box = content_box(o)
    if box is None:
        return
    left, bottom, right, top = box
    title = child(o, "Title")
    pad = 48
    if title is not None and centred_box(title):
        tb = centred_box(title)
        top = (tb[1] + tb[3]) / 2 + 6  # the strip sits across the card's top edge
        inner = [centred_box(c) for c in o["children"] if c is not title and centred_box(c)]
        inner += [centred_box(g) for c in o["children"] if stretched(c) and rect(c) is not None
                  for g in c.get("children", []) if centred_box(g)]
        if inner:
            left, right = min(b[0] for b in inner), max(b[2] for b in inner)
            bottom = min(b[1] for b in inner)
        left, right = min(left, -260), max(right, 260)
    width = right - left + 2 * pad
    height = top - bottom + pad + (0 if title is not None else pad)
    cx, cy = (left + right) / 2, top - height / 2 + (0 if title is not None else pad)
    insert(o, 0, {"name": "Card", "components": [new_rect((round(cx), round(cy)), (round(width), round(height))),
                                                image(CARD, PANEL)]})
    add_title_strip(o, min(width * 0.8, 640))


def restyle_sized_panel(o):
    """A panel with its own size: its image becomes the card, under the backdrop if it has one."""
    img = fields(o, "Image")
    backdrop = child(o, "Backdrop")
    if backdrop is not None:
        fields(backdrop, "Image")["color"] = list(BACKDROP)
        if not has_child(o, "Card"):
            img["color"] = [0, 0, 0, 0]
            index = o["children"].index(backdrop) + 1
            insert(o, index, {"name": "Card", "components": [
                {"type": "Rect", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
                image(CARD, PANEL)]})
    else:
        skin_card(o)
    add_title_strip(o, min(size(o)[0] * 0.8, 640))


def restyle_notice(o):
    img = fields(o, "Image")
    if img.get("sprite"):
        return
    c = img.get("color", [0, 0, 0, 1])
    alert = c[0] > c[1] + 0.15
    img.update(PILL)
    img["color"] = list(PLATE_ALERT if alert else PLATE)


def is_modal_backdrop(o, parent):
    img = fields(o, "Image")
    if img is None or not stretched(o) or img.get("sprite") or parent is None or component(parent, "Canvas") is None:
        return False
    a = img.get("color", [1, 1, 1, 1])
    alpha = a[3] if len(a) > 3 else 1
    if not 0.5 <= alpha < 0.99:
        return False
    return has_child(o, "Title") or has_child(o, "Card") or any_button(o)


def any_button(o):
    return any(pressable(c) or any_button(c) for c in o.get("children", []))


def brightness(colour):
    return 0.3 * colour[0] + 0.59 * colour[1] + 0.11 * colour[2]


def plain_image(o):
    """An unskinned, visible image with its own size that takes no clicks."""
    img = fields(o, "Image")
    if img is None or stretched(o) or pressable(o) or img.get("sprite"):
        return None
    colour = img.get("color", [1, 1, 1, 1])
    if len(colour) > 3 and colour[3] <= 0:
        return None
    return img


def only_text(o):
    kids = o.get("children", [])
    return len(kids) == 1 and fields(kids[0], "Text") is not None


def is_notice(o):
    """A wide message plate: no coins, no video, the seat belt."""
    img = plain_image(o)
    return img is not None and only_text(o) and size(o)[0] >= 400 and brightness(img["color"]) < 0.5


def is_badge(o):
    """A small coloured tag with a word on it ("AD", "New modes!")."""
    img = plain_image(o)
    return img is not None and only_text(o) and size(o)[0] < 400 and size(o)[1] < 80 and max(img["color"][:3]) > 0.5


def is_card(o):
    """A dark box holding other widgets (a shop item, a vehicle's figures)."""
    img = plain_image(o)
    return img is not None and o.get("children") and brightness(img["color"]) < 0.35


def restyle_lock(o, parent):
    """A lock overlay on a rounded button: rounded too, with a padlock."""
    img = fields(o, "Image")
    if img is None or img.get("sprite"):
        return
    under = fields(parent, "Image")
    img.update({k: under[k] for k in ("sprite", "type", "border", "pixelsPerUnitMultiplier") if k in under}
               if under.get("sprite") else BUTTON)
    if has_child(o, "Icon") or not any(fields(c, "Text") is not None for c in o.get("children", [])):
        return
    h = size(parent)[1] if parent is not None and rect(parent) else 0
    if h > 200:
        insert(o, 0, icon_object("lock", (0, h / 2 - 70), 64))
    elif h > 0:
        insert(o, 0, icon_object("lock", (0, -h * 0.2), h * 0.34))


def restyle_gift_box(o, opened):
    """The gift box drawn as the gift icon, and once open as a coin."""
    img = fields(o, "Image")
    if img is None or img.get("sprite"):
        return
    img.update({"sprite": "ui/icon_coin" if opened else "ui/icon_gift", "preserveAspect": True})
    if opened:
        img["color"] = list(WHITE)
    for c in o.get("children", []):  # the ribbon and coin boxes the icon replaces
        f = fields(c, "Image")
        if f is not None:
            f["color"] = f.get("color", [1, 1, 1])[:3] + [0]


def add_game_name(o):
    if has_child(o, "GameName") or has_child(o, "Title"):
        return
    insert(o, 0, {"name": "GameName", "components": [new_rect((0, 308), (1000, 90)), text(GAME_NAME, 72, GOLD)]})


def restyle_bar(o):
    """An image bar with a Fill child: a dark rounded trough and a glossy fill inset in it."""
    img = fields(o, "Image")
    if img.get("sprite"):
        return
    img.update(TRACK)
    h = size(o)[1]
    img["pixelsPerUnitMultiplier"] = round(32 / max(h, 1), 3)
    fill = child(o, "Fill")
    f = fields(fill, "Image") if fill else None
    if f is None:
        return
    f.update(FILL)
    inset = max(2, round(h * 0.14))
    f["pixelsPerUnitMultiplier"] = round(32 / max(h - 2 * inset, 1), 3)
    r = rect(fill)
    if r is not None and stretched(fill):
        r["sizeDelta"] = [-2 * inset, -2 * inset]


# ---------------------------------------------------------------- top bar

def restyle_counter(back, icon, icon_colour=WHITE):
    """A counter plate (coins, clock) with its icon at the left."""
    img = fields(back, "Image")
    if img is None or img.get("sprite"):
        return
    img.update(PILL)
    img["color"] = list(PLATE)
    w, h = size(back)
    side = h * 0.78
    insert(back, 0, icon_object(icon, (h * 0.55, 0), side, anchor=(0, 0.5), colour=icon_colour))
    for c in back.get("children", []):
        if c["name"] != "Icon" and fields(c, "Text") is not None:
            shift_caption(c, side * 0.5)


def add_value_plates(o):
    """Rounded plates with a coin behind the saved cash and coin figures of a menu page."""
    for c in list(o.get("children", [])):
        if c["name"] not in ("Cash", "Coins") or component(c, "SavedValueText") is None or rect(c) is None:
            continue
        plate = c["name"] + "Plate"
        if has_child(o, plate):
            continue
        r = rect(c)
        h = 42
        insert(o, o["children"].index(c), {"name": plate, "components": [
            {"type": "Rect", "fields": {"anchorMin": r.get("anchorMin"), "anchorMax": r.get("anchorMax"),
                                        "pivot": r.get("pivot", [0.5, 0.5]),
                                        "anchoredPosition": r.get("anchoredPosition", [0, 0]), "sizeDelta": [250, h]}},
            image(PLATE, PILL)], "children": [icon_object("coin", (h * 0.55, 0), h * 0.8, anchor=(0, 0.5))]})
        shift_caption(c, 18)


# Coin figures of the reward and fuel panels, and the side their coin goes on.
COIN_FIGURES = {"Reward": -1, "VideoReward": 1, "Base": -1, "Offer": -1, "MoneyConsumed": -1, "Earning": -1}


def add_coin_icons(o):
    """A coin beside each coin figure, on the side clear of its neighbours."""
    for c in list(o.get("children", [])):
        side = COIN_FIGURES.get(c["name"])
        t = fields(c, "Text")
        if side is None or t is None or rect(c) is None or has_child(o, c["name"] + "Coin"):
            continue
        if centred_box(c) is None:
            continue
        font = t.get("fontSize", 24)
        x, y = rect(c).get("anchoredPosition", [0, 0])
        icon = icon_object("coin", (x + side * font * 1.5, y), font * 1.05)
        icon["name"] = c["name"] + "Coin"
        insert(o, o["children"].index(c), icon)


def add_top_bar(canvas):
    if has_child(canvas, "TopBar"):
        return
    insert(canvas, 0, {"name": "TopBar", "components": [
        {"type": "Rect", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                    "anchoredPosition": [0, 3], "sizeDelta": [0, 133]}},
        {"type": "Image", "fields": {"color": [1, 1, 1, 1], "sprite": "ui/topbar", "raycastTarget": False}}]})


# ---------------------------------------------------------------- walk

def restyle_ui(o, parent=None):
    name = o["name"]
    if name == "CoinsBack":
        restyle_counter(o, "coin")
    elif name == "ClockBack":
        restyle_counter(o, "clock")
    elif name == "FuelLabel" and fields(o, "Text") is not None and not has_child(o, "Icon"):
        insert(o, 0, icon_object("fuel", (0, 0), 34))
        fields(o, "Text")["text"] = ""
    elif name in ("BoxClosed", "ClosedBox", "BoxOpen", "OpenBox") and fields(o, "Image") is not None:
        restyle_gift_box(o, name in ("BoxOpen", "OpenBox"))
    elif pressable(o):
        skin_button(o)
    elif name == "LoadingBar" and fields(o, "Image") is not None:
        restyle_bar(o)
    elif name == "Loading" and stretched(o):
        add_game_name(o)
        add_title_strip(o)
    elif is_modal_backdrop(o, parent):
        restyle_modal(o)
    elif has_child(o, "Title") and fields(o, "Image") is not None and not stretched(o):
        restyle_sized_panel(o)
    elif has_child(o, "Title") and stretched(o) and fields(child(o, "Title"), "Text").get("text") != GAME_NAME:
        add_title_strip(o)  # a menu page
    elif name == "Lock" and stretched(o) and parent is not None and fields(parent, "Image") is not None:
        restyle_lock(o, parent)
    elif is_notice(o):
        restyle_notice(o)
    elif is_badge(o):
        fields(o, "Image").update(BUTTON)
    elif is_card(o):
        fields(o, "Image").update(PANEL)
    add_value_plates(o)
    add_coin_icons(o)
    for c in o.get("children", []):
        restyle_ui(c, o)


def restyle(objects):
    for o in objects:
        if component(o, "Canvas") is not None:
            if child(o, "Pause") is not None and (child(o, "CoinsBack") or child(o, "Coins")):
                add_top_bar(o)
            restyle_ui(o)
        else:
            for c in o.get("children", []):
                restyle([c])
