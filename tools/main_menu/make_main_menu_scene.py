#!/usr/bin/env python3
"""Writes the main menu scene, assets/scenes/MainMenu.json: the showroom
(street, turntable and the vehicle bodies), the menu canvas with its pages
(main, mode, car, bike, level grid, exit, welcome gift), the loading screen
and the no-video notice, then lays the interface look (tools/ui_art) over it.

    python3 tools/main_menu/make_main_menu_scene.py

Object ids are what the menu's behaviours and buttons bind to; the tables
below (shop items, vehicles, level grid) are the menu's content."""
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools", "ui_art"))
import ui_style  # noqa: E402  (the interface look, shared with the other scenes)

WHITE = [1, 1, 1, 1]
GOLD = [0.95, 0.8, 0.2, 1]
PAGE = [0.07, 0.09, 0.13, 1]
DIM = [0.01, 0.02, 0.05, 0.62]
GREEN = [0.16, 0.56, 0.28, 1]
BLUE = [0.12, 0.36, 0.72, 1]
ORANGE = [0.9, 0.5, 0.1, 1]
RED = [0.72, 0.16, 0.14, 1]
GREY = [0.3, 0.34, 0.42, 1]
SHADE = [0.05, 0.06, 0.09, 1]
MUTED = [0.7, 0.72, 0.78, 1]
PALE = [0.85, 0.88, 0.95, 1]
PLATE = [0.06, 0.08, 0.13, 0.9]

LEVELS = 20
GRID_COLUMNS = 5

# The shop items a video unlocks, left to right.
ITEMS = ["Horn", "Neon", "Flags", "Plates", "Rims", "Spoiler"]

# name, body prefab, caption, price in cash, speed, acceleration, handling (0 to 100).
CARS = [
    ("Hatchback", "HATCHBACK", 0, 30, 39, 100),
    ("Sedan", "SEDAN", 300, 42, 40, 77),
    ("Pickup", "PICKUP", 600, 36, 30, 42),
    ("Coupe", "COUPE", 900, 71, 65, 65),
    ("Offroader", "OFFROADER", 1200, 53, 32, 30),
    ("Roadster", "ROADSTER", 1600, 100, 100, 53),
]
BIKES = [
    ("Scooter", "SCOOTER", 0, 30, 30, 82),
    ("StreetBike", "STREET BIKE", 400, 55, 54, 65),
    ("DirtBike", "DIRT BIKE", 800, 49, 48, 100),
    ("SportBike", "SPORT BIKE", 1300, 100, 100, 30),
]
# The first vehicle index of each page in the game's vehicle list.
FIRST_CAR, FIRST_BIKE = 0, 6

# ---------------------------------------------------------------- widgets


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=None):
    f = {"anchorMin": list(anchor), "anchorMax": list(anchor)}
    if pivot is not None:
        f["pivot"] = list(pivot)
    f.update({"anchoredPosition": list(pos), "sizeDelta": list(size)})
    return {"type": "Rect", "fields": f}


def fill():
    return {"type": "Rect", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}


def text(value, size, colour=WHITE, bold=False, align="MiddleCenter"):
    f = {"text": value, "fontSize": size, "color": list(colour), "alignment": align, "raycastTarget": False}
    if bold:
        f["fontStyle"] = "Bold"
    return {"type": "Text", "fields": f}


def image(colour):
    return {"type": "Image", "fields": {"color": list(colour)}}


def obj(name, components, children=None, oid=None, active=True):
    o = {"name": name}
    if oid:
        o["id"] = oid
    if not active:
        o["active"] = False
    o["components"] = components
    if children:
        o["children"] = children
    return o


def label(name, value, pos, size, font, colour=WHITE, bold=False, anchor=(0.5, 0.5), align="MiddleCenter",
          oid=None, pivot=None):
    return obj(name, [rect(pos, size, anchor, pivot), text(value, font, colour, bold, align)], oid=oid)


def call(target, component, op, *arg):
    c = {"target": target, "component": component, "op": op}
    if arg:
        c["arg"] = arg[0]
    return c


def menu(op, *arg):
    return call("menu", "MainMenuController", op, *arg)


def button(name, caption, colour, onclick, pos, size, font, anchor=(0.5, 0.5), oid=None, active=True,
           children=(), interactable=True):
    """A tappable plate with its caption over the whole of it; the look adds the skin and an icon."""
    clicks = {"onClick": onclick}
    if interactable:
        clicks["interactable"] = True
    kids = [obj("Label", [fill(), text(caption, font, bold=True)])] + list(children)
    return obj(name, [rect(pos, size, anchor), image(colour), {"type": "Button", "fields": clicks}], kids,
               oid=oid, active=active)


def page_title(caption, y=300):
    return label("Title", caption, (0, y), (1100, 80), 56, bold=True)


def page(name, oid, components, children, active=False):
    return obj(name, [fill()] + components, children, oid=oid, active=active)


def back_button(target_panel):
    return button("Back", "Back", GREY, [menu("EnablePanel", target_panel)], (110, -60), (180, 70), 30, (0, 1))


def saved_value(name, key, y):
    caption = name + ": "
    return obj(name, [rect((-220, y), (400, 50), (1, 1)), text(caption, 30, GOLD),
                      {"type": "SavedValueText", "fields": {"key": key, "prefix": caption}}])


def house_ad_icon(name, anchor, pos, direction):
    """A cross-promotion icon (the house-ad prefab) sliding in from the left (1) or right (2)."""
    return {"prefab": "house_ads/AdIcon", "name": name, "overrides": [
        {"type": "Rect", "fields": {"anchorMin": list(anchor), "anchorMax": list(anchor), "anchoredPosition": list(pos)}},
        {"type": "tweensadss", "fields": {"buttonTween": direction}}]}


def lock(oid, caption_children, colour=SHADE):
    """A dark overlay over a locked button or item; the look rounds it and adds the padlock."""
    return obj("Lock", [fill(), image(colour)], caption_children, oid=oid)


# ---------------------------------------------------------------- the showroom


def showroom():
    def stage(name, oid, rows, scale):
        return {"name": name, "id": oid, "active": False, "position": [1.2, 0, 0], "children": [
            {"prefab": f"vehicles/{body}Body", "id": f"{oid[:-5]}{i}", "name": body, "active": False,
             "rotation": [0, 145, 0], "scale": [scale] * 3} for i, (body, *_) in enumerate(rows)]}

    def box(name, pos, size, colour, texture, tile, rotation=None):
        o = {"name": name, "position": pos}
        if rotation:
            o["rotation"] = rotation
        o["components"] = [{"type": "MeshRenderer", "fields": {"shape": "Box", "size": size, "color": colour,
                                                               "texture": texture, "textureTile": tile}}]
        return o

    def town(name, node):
        return {"name": name, "position": [0, -0.9, 14], "rotation": [0, -90, 0],
                "components": [{"type": "ModelRenderer", "fields": {"model": "roadside_town", "node": node}}]}

    return [
        {"name": "Mainplayprefab", "components": [{"type": "Mainplayprefab",
                                                   "fields": {"xml_Readerobj": "prefab:ReaderXML"}}]},
        {"name": "Camera", "position": [0, 2.2, -9], "rotation": [10, 0, 0],
         "components": [{"type": "Camera", "fields": {"fieldOfView": 40, "farClipPlane": 400}}]},
        {"name": "Music", "components": [{"type": "AudioSource", "fields": {
            "clip": "menu_music", "loop": True, "volume": 0.3, "bus": "Music"}}]},
        {"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "Light", "fields": {"intensity": 1.1}}]},
        {"name": "RenderSettings", "components": [{"type": "Skybox", "fields": {"material": {
            "name": "Day", "top": [0.22, 0.46, 0.86], "bottom": [0.78, 0.87, 0.96]}}}]},
        box("Yard", [0, -1.4, 40], [240, 1, 200], [0.8, 0.8, 0.78], "concrete", 4),
        box("Street", [0, -0.88, 14], [10, 0.04, 240], [0.85, 0.85, 0.85], "road_white", 10, [0, 90, 0]),
        town("Buildings", "Town"),
        town("StreetLights", "Lamps"),
        {"name": "Turntable", "children": [{"name": "Floor", "position": [1.2, -0.9, 0], "components": [
            {"type": "MeshRenderer", "fields": {"shape": "Cylinder", "size": [6, 0.1, 6], "color": [0.85, 0.86, 0.9],
                                                "texture": "concrete", "textureTile": 2}}]}]},
        stage("CarStage", "carStage", CARS, 1.0),
        stage("BikeStage", "bikeStage", BIKES, 1.8),
    ]


# ---------------------------------------------------------------- the main page


def shop_item(i, name):
    watch = button("Watch", "Video", ORANGE, [menu("Watchvideo_Coin", i)], (0, -25), (106, 50), 24)
    covered = [label("Name", name, (0, 30), (120, 40), 24, MUTED), watch]
    return obj(f"Item{i}", [rect((-330 + 132 * i, -200), (120, 120)), image([0.18, 0.22, 0.3, 1])], [
        label("Name", name, (0, 30), (120, 40), 24),
        label("Owned", "Unlocked", (0, -20), (120, 40), 20, [0.6, 0.9, 0.6, 1]),
        lock(f"item{i}", covered),
    ])


def flags():
    colours = [[0.8, 0.1, 0.1, 1], [0.1, 0.3, 0.8, 1], [0.1, 0.6, 0.2, 1]]
    caption = obj("Caption", [rect((0, 40), (220, 30)), {"type": "Text", "fields": {
        "text": "YOUR FLAG", "fontSize": 22, "color": [0.8, 0.85, 0.92, 1], "alignment": "MiddleCenter",
        "fontStyle": "Bold", "raycastTarget": False}}])
    return obj("Flags", [rect((110, 190), (200, 50), (0, 0))], [caption] + [
        obj(f"Flag{i}", [rect((-60 + 60 * i, 0), (50, 34)), image(c),
                         {"type": "Button", "fields": {"onClick": [menu("selectFlag", i)], "interactable": True}}])
        for i, c in enumerate(colours)])


def ticker():
    scroll = {"type": "Animator", "fields": {"clip": {"length": 12, "loop": True, "tracks": [
        {"path": "Text", "property": "localPosition", "keys": [[0, [700, 0, 0]], [12, [-700, 0, 0]]]}]}}}
    return obj("Ticker", [rect((0, 25), (1280, 40), (0.5, 0)), image(PLATE), scroll, {"type": "scrolling"}], [
        label("Text", "Finish every level to unlock the next one. Watch a video to unlock a level early!",
              (0, 0), (1200, 40), 22)])


def main_page():
    corner = (1, 0)
    return page("MainPanel", "mainPanel", [image(PAGE)], [
        label("Title", "HAULSTEAD", (0, 270), (1100, 80), 72, GOLD, True),
        label("Subtitle", "Transport and parking, by car and by bike", (0, 215), (900, 40), 28, PALE),
        button("Play", "PLAY", GREEN, [menu("EnablePanelAfterLoading", "modePanel")], (0, 100), (360, 110), 44),
        button("QuickDrive", "Quick drive", BLUE, [menu("levelselection")], (0, -5), (300, 70), 28),
        obj("NewModes", [rect((250, 135), (170, 46)), image(RED)],
            [obj("Label", [fill(), text("New modes!", 22, bold=True)])], oid="newModes", active=False),
        button("FreeCash", "+100 Cash", ORANGE, [menu("OnClickWatchVideo")], (-130, -90), (240, 64), 26),
        button("Gift", "Gift: 150 coins", ORANGE, [menu("Watchvideo_Coin", 6)], (130, -90), (240, 64), 26),
        obj("CoinAnimation", [rect((130, -40), (240, 40)), text("+150 coins!", 28, GOLD, True),
                              {"type": "currentobjectoff", "fields": {"Offtime": 2.5}}], oid="coinAnim",
            active=False),
    ] + [shop_item(i, name) for i, name in enumerate(ITEMS)] + [
        button("Rate", "Rate us", GREY, [menu("OnRateButtonClicked")], (-110, 110), (180, 60), 24, corner,
               oid="btnRate"),
        button("More", "More games", GREY, [menu("OnMoreButtonClicked")], (-110, 180), (180, 60), 24, corner,
               oid="btnMore"),
        button("Privacy", "Privacy", GREY, [menu("OnClickPrivacy")], (-110, 250), (180, 60), 24, corner,
               oid="btnPrivacy"),
        button("Exit", "Exit", RED, [menu("OnClickExit")], (110, 110), (180, 60), 26, (0, 0)),
        flags(),
        saved_value("Cash", "Cash", -40),
        saved_value("Coins", "PlayerScore", -85),
        label("EarningCaption", "Earnings:", (150, -40), (200, 50), 26, [0.8, 0.82, 0.9, 1], anchor=(0, 1)),
        label("Earning", "0", (290, -40), (100, 50), 26, [0.8, 0.82, 0.9, 1], anchor=(0, 1), align="MiddleLeft",
              oid="earning"),
        ticker(),
        {"name": "MenuStart", "components": [{"type": "mainmenu", "fields": {"unlockmodes": "newModes"}}]},
        house_ad_icon("AdIconLeft", (0, 0.5), (140, 70), 1),
        house_ad_icon("AdIconRight", (1, 0.5), (-140, 70), 2),
    ], active=True)


# ---------------------------------------------------------------- the mode page

# caption, the selection operation, the vehicle page it leads to, the lock that covers it.
MODES = [
    ("CarTransport", "Car transport", "transportmode", "carPage", None, None),
    ("BikeTransport", "Bike transport", "transportbike", "bikePage", "secondLock", "Watchvideo_SecondMode"),
    ("CarParking", "Car parking", "parkingmode", "carPage", None, None),
    ("BikeParking", "Bike parking", "bikemodeParking", "bikePage", "thirdLock", "Watchvideo_ThirdMode"),
]


def mode_card(i, name, caption, op, vehicle_page, lock_id, unlock_op):
    children = [
        label("Progress", "Highest level:", (0, -90), (260, 40), 22, PALE),
        label("Value", "0", (0, -125), (260, 40), 30, GOLD, True, oid=f"mode{i + 1}"),
    ]
    if lock_id:
        children.append(lock(lock_id, [
            label("Text", caption, (0, 60), (240, 60), 28, MUTED),
            button("Watch", "Video to unlock", ORANGE, [menu(unlock_op)], (0, -40), (220, 70), 22),
        ], [0.03, 0.04, 0.06, 1]))
    return button(name, caption, BLUE, [call("modePanel", "ModeSelectionManager", op),
                                        menu("EnablePanel", vehicle_page)], (-450 + 300 * i, 0), (260, 340), 32,
                  children=children)


def mode_page():
    manager = {"type": "ModeSelectionManager", "fields": {f"mode{i}": f"mode{i}" for i in range(1, 5)}}
    return page("ModePanel", "modePanel", [image(PAGE), manager], [page_title("CHOOSE A MODE")] + [
        mode_card(i, *m) for i, m in enumerate(MODES)] + [back_button("mainPanel")])


# ---------------------------------------------------------------- the vehicle pages


def figures(name, caption, price, speed, acceleration, handling, oid):
    def row(title, value, y):
        return [label(title.capitalize(), title, (0, y), (280, 30), 22, [0.75, 0.8, 0.88, 1], align="MiddleLeft",
                      pivot=(0.5, 0.5)),
                obj(title.capitalize() + "Bar", [rect((0, y - 30), (280, 20), pivot=(0.5, 0.5)), {
                    "type": "Slider", "fields": {"minValue": 0, "maxValue": 100, "value": value,
                                                 "interactable": False, "backgroundColor": list(SHADE),
                                                 "fillColor": [0.98, 0.72, 0.16, 1]}}])]
    return obj(name, [rect((190, 0), (330, 330), (0, 0.5)), image([0.1, 0.13, 0.19, 0.92])], [
        label("Name", caption, (0, 128), (290, 44), 32, bold=True, pivot=(0.5, 0.5)),
        label("Price", f"{price} CASH" if price else "FREE", (0, 88), (290, 32), 24, [1, 0.85, 0.3, 1], True,
              pivot=(0.5, 0.5)),
    ] + row("SPEED", speed, 36) + row("ACCELERATION", acceleration, -42) + row("HANDLING", handling, -120),
        oid=oid, active=False)


def vehicle_page(name, oid, title, rows, stage, prefix, first):
    this = lambda op, *arg: call(oid, "playerselection", op, *arg)  # noqa: E731
    chooser = {"type": "playerselection", "fields": {
        "Model": [f"{prefix}{i}" for i in range(len(rows))],
        "Spec_Image": [f"{oid}Stats{i}" for i in range(len(rows))],  # the stats cards
        "PriceInList": [row[2] for row in rows],
        "Buy": f"{oid}Buy", "select": f"{oid}Select", "NextBtn": f"{oid}Next", "PreviousBtn": f"{oid}Prev",
        "png1": f"{oid}Tag", "png2": f"{oid}Coin", "ModelsObject": stage, "firstVehicle": first}}
    return page(name, oid, [chooser], [page_title(title)] + [
        figures(f"Stats{i}", *row[1:], oid=f"{oid}Stats{i}") for i, row in enumerate(rows)] + [
        button("Previous", "<", GREY, [this("ChangePlayer", -1)], (420, 0), (110, 110), 60, (0, 0.5),
               oid=f"{oid}Prev"),
        button("Next", ">", GREY, [this("ChangePlayer", 1)], (-90, 0), (110, 110), 60, (1, 0.5), oid=f"{oid}Next"),
        button("Buy", "Buy", ORANGE, [this("Buy_Player")], (0, -250), (280, 90), 30, oid=f"{oid}Buy", active=False),
        button("Select", "Select", GREEN, [this("SelectPlayer"), menu("EnablePanel", "levelPanel"),
                                           menu("levelcontent")], (0, -250), (280, 90), 30, oid=f"{oid}Select"),
        obj("PriceTag", [rect((-230, -250), (150, 60)), image([0.95, 0.8, 0.2, 0.9])],
            [obj("Label", [fill(), text("Price", 26, [0.08, 0.1, 0.14, 1], True)])], oid=f"{oid}Tag", active=False),
        obj("CashIcon", [rect((230, -250), (150, 60)), image([0.2, 0.7, 0.3, 0.9])],
            [obj("Label", [fill(), text("Cash", 26, bold=True)])], oid=f"{oid}Coin", active=False),
        saved_value("Cash", "Cash", -40),
        back_button("modePanel"),
    ])


# ---------------------------------------------------------------- the level grid


def level_button(i):
    """Level i's button: its number, the lock that covers it until it is won, and the
    video button that unlocks it early."""
    column, row = i % GRID_COLUMNS, i // GRID_COLUMNS
    number = str(i + 1)
    padlock = ui_style.icon_object("lock", (0, 8), 34)
    corner = label("Text", number, (12, -6), (60, 34), 26, [0.62, 0.66, 0.74, 1], True, (0, 1), "UpperLeft",
                   pivot=(0, 1))
    video = button("WatchVideo", "Video", ORANGE, [menu("OffObjectAfterwatchvideo", i)], (0, -31), (140, 44), 22,
                   oid=f"video{i}", active=False)
    # Its icon and caption sit as the look places them on a 44-high button; the button
    # itself is 40 high, to leave the level number above it clear.
    ui_style.skin_button(video)
    ui_style.rect(video)["sizeDelta"] = [140, 40]
    return button(f"Level{i + 1}", number, GREEN, [call("levelScreen", "LevelController", "OnClick", i)],
                  (-360 + 180 * column, 165 - 125 * row), (160, 110), 44, oid=f"lvl{i}", interactable=False,
                  children=[lock(f"lock{i}", [padlock, corner]), video])


def level_screen():
    controller = {"type": "LevelController", "fields": {
        "levelBtns": [f"lvl{i}" for i in range(LEVELS)], "locks": [f"lock{i}" for i in range(LEVELS)],
        "content": "content", "LvlWatchVideo": [f"video{i}" for i in range(LEVELS)], "loading": "loading",
        "p_nativead": "loadNative", "blackscreen": "black", "Loadingtext": "loadText", "loadingFill": "loadSlider"}}
    pulse = {"type": "Animator", "enabled": False, "fields": {"clip": {"length": 1, "loop": True, "tracks": [
        {"path": "", "property": "localScale", "keys": [[0, [1, 1, 1]], [0.5, [1.03, 1.03, 1]], [1, [1, 1, 1]]]}]}}}
    content = obj("Content", [rect((0, -20), (900, 500)), pulse], [level_button(i) for i in range(LEVELS)],
                  oid="content")
    grid = page("LevelPanel", "levelPanel", [
        image(PAGE), {"type": "levelselectoronoff", "fields": {"Selector": ["gridPage"]}},
        {"type": "Levelselectionprefab"}], [
        page_title("CHOOSE A LEVEL"),
        obj("Grid", [fill()], [content], oid="gridPage"),
        back_button("modePanel"),
        button("Home", "Home", GREY, [call("levelScreen", "LevelController", "GotoMenu")], (-110, -60), (180, 70),
               30, (1, 1)),
        button("Privacy", "Privacy", GREY, [call("levelScreen", "LevelController", "OnClickPrivacy")], (-95, 50),
               (150, 56), 24, (1, 0)),
    ])
    return page("LevelScreen", "levelScreen", [controller], [grid], active=True)


# ---------------------------------------------------------------- dialogs and loading


def exit_panel():
    title = label("Title", "EXIT", (0, 180), (600, 70), 48, bold=True, pivot=(0.5, 0.5))
    card = obj("Card", [rect((0, 0), (700, 360)), image(PAGE)], [
        ui_style.title_strip(title, 420), title,
        label("Text", "Leave the game?", (0, 80), (640, 100), 44, [0.08, 0.1, 0.14, 1], True),
        button("Yes", "Yes", RED, [menu("OnClickYes")], (150, -80), (240, 90), 30),
        button("No", "No", GREEN, [menu("EnablePanel", "mainPanel")], (-150, -80), (240, 90), 30),
    ])
    return page("ExitPanel", "exitPanel", [image(DIM)], [
        card, house_ad_icon("AdIconLeft", (0.5, 0.5), (-470, 0), 1),
        house_ad_icon("AdIconRight", (0.5, 0.5), (470, 0), 2)])


def welcome_panel():
    reward = {"type": "First_timeReward", "fields": {
        "giftboxopen": "boxOpen", "giftboxclose": "boxClosed", "claimbtn": "claim", "coinanimation": "welcomeCoins",
        "nextpanel": "mainPanel"}}
    card = obj("Card", [rect((0, 0), (720, 480)), image(PAGE)], [
        label("Title", "WELCOME!", (0, 180), (680, 70), 52, bold=True),
        label("Text", "Here is a gift to start your career", (0, 115), (680, 50), 28),
        obj("BoxClosed", [rect((0, 10), (170, 130)), image([0.7, 0.2, 0.2, 1])],
            [obj("Ribbon", [rect((0, 0), (30, 130)), image([0.95, 0.8, 0.2, 1])])], oid="boxClosed"),
        obj("BoxOpen", [rect((0, 10), (190, 110)), image([0.95, 0.8, 0.2, 1])],
            [obj("Coins", [rect((0, 60), (150, 40)), image([0.95, 0.8, 0.2, 1])])], oid="boxOpen", active=False),
        label("Coins", "+200 coins", (0, -85), (400, 50), 36, GOLD, True, oid="welcomeCoins"),
        button("Claim", "Claim", GREEN, [call("welcome", "First_timeReward", "claimreward")], (0, -170), (300, 90),
               30, oid="claim"),
    ])
    card["children"][4]["active"] = False
    return page("WelcomePanel", "welcome", [image(DIM), reward], [card])


def loading_screen():
    bar = obj("Bar", [rect((0, -30), (700, 36)), {"type": "Slider", "fields": {
        "minValue": 0, "maxValue": 100, "wholeNumbers": True, "interactable": False,
        "backgroundColor": [0.2, 0.22, 0.27, 1], "fillColor": list(GOLD)}}], oid="loadSlider")
    native = obj("Native", [rect((0, 0), (600, 500), (0, 1), (0, 1)), {"type": "AdsFBNativeADs"},
                            {"type": "AudioDucker", "fields": {"musicVolume": 0.3}}], oid="loadNative", active=False)
    notice = obj("Notice", [rect((0, 140), (560, 84)), image(PLATE)], [obj("Text", [fill(), {"type": "Text", "fields": {
        "text": "Advertisement", "fontSize": 34, "color": list(WHITE), "alignment": "MiddleCenter",
        "fontStyle": "Bold", "raycastTarget": False}}])])
    return page("Loading", "loading", [image(SHADE)], [
        label("GameName", ui_style.GAME_NAME, (0, 308), (1000, 90), 72, ui_style.GOLD, True), bar, label("Percent", "0%", (0, 40), (300, 70), 48, oid="loadText"), native,
        obj("Black", [fill(), image([0, 0, 0, 0])], [notice], oid="black", active=False)])


def no_ad_notice():
    return obj("NoAdPanel", [rect((0, -260), (640, 80)), image(PLATE)],
               [obj("Label", [fill(), text("No video available, try again later", 28)])], oid="noAd", active=False)


def canvas():
    controller = {"type": "MainMenuController", "fields": {
        "Panel": ["mainPanel", "modePanel", "carPage", "bikePage", "levelPanel", "exitPanel", "welcome"],
        "firsttimereward": "welcome", "loading": "loading", "LoadingP_Native": "loadNative", "blackscreen": "black",
        "Loadingtext": "loadText", "loadingFill": "loadSlider", "ExitPanel": "exitPanel",
        "levelselectionp": "mainPanel", "LevelsContent": "content", "coinanimations": "coinAnim",
        "LevelObjetsforwatchvideo": [f"item{i}" for i in range(len(ITEMS))], "SecondModeLock": "secondLock",
        "ThirdModeLock": "thirdLock", "NoAdPanel": "noAd", "buttons": ["btnRate", "btnMore", "btnPrivacy"],
        "Earning": ["earning"], "ButtonClickSound": "exitPanel"}}
    return {"name": "Canvas", "id": "menu", "components": [{"type": "Canvas"}, controller], "children": [
        main_page(), mode_page(),
        vehicle_page("CarPage", "carPage", "CHOOSE YOUR CAR", CARS, "carStage", "car", FIRST_CAR),
        vehicle_page("BikePage", "bikePage", "CHOOSE YOUR BIKE", BIKES, "bikeStage", "bike", FIRST_BIKE),
        level_screen(), exit_panel(), welcome_panel(), loading_screen(), no_ad_notice()]}


def scene():
    objects = showroom() + [canvas()]
    ui_style.restyle(objects)
    return {"objects": objects}


def main():
    with open(os.path.join(ROOT, "assets", "scenes", "MainMenu.json"), "w") as f:
        json.dump(scene(), f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    main()
