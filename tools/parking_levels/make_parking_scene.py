#!/usr/bin/env python3
"""Writes the parking level scene, assets/scenes/Parking.json: the parking
controller with its panels, the shared in-level canvas, the car and bike
controls and cameras, the gift box, the idle watcher and the level list.

    python3 tools/parking_levels/make_parking_scene.py
"""
import json
import os
import sys

from make_parking_levels import LEVELS, ROOT

sys.path.insert(0, os.path.join(ROOT, "tools", "ui_art"))
import ui_style  # noqa: E402  (the interface look, shared with the hand-written scenes)

WHITE = [1, 1, 1]
DARK = [0.05, 0.07, 0.1, 0.85]
GREEN = [0.15, 0.6, 0.25, 0.95]
BLUE = [0.15, 0.35, 0.8, 0.95]
ORANGE = [0.95, 0.55, 0.1, 0.95]
GREY = [0.3, 0.3, 0.33, 0.95]


def rect(pos=(0, 0), size=(200, 60), anchor=(0.5, 0.5), pivot=None):
    return {"type": "Rect", "fields": {"anchorMin": list(anchor), "anchorMax": list(anchor),
                                        "pivot": list(pivot or anchor), "anchoredPosition": list(pos),
                                        "sizeDelta": list(size)}}


def fill():
    return {"type": "Rect", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}


def text(value, size=32, bold=True, color=WHITE):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "color": color,
                                       "fontStyle": "Bold" if bold else "Normal"}}


def label(name, value, pos=(0, 0), size=(400, 60), font=32, anchor=(0.5, 0.5), oid=None, color=WHITE):
    o = {"name": name, "components": [rect(pos, size, anchor), text(value, font, True, color)]}
    if oid:
        o["id"] = oid
    return o


def plate(name, icon, pos, size, anchor):
    """A rounded counter plate with its icon at the left, drawn behind a HUD figure."""
    h = size[1]
    return {"name": name, "components": [rect(pos, size, anchor),
                                         {"type": "Image", "fields": dict(ui_style.PILL, color=ui_style.PLATE,
                                                                          raycastTarget=False)}],
            "children": [ui_style.icon_object(icon, (h * 0.55, 0), h * 0.78, anchor=(0, 0.5))]}


def calls(*entries):
    out = []
    for target, component, op, *arg in entries:
        c = {"target": target, "component": component, "op": op}
        if arg:
            c["arg"] = arg[0]
        out.append(c)
    return out


def button(name, caption, onclick, pos=(0, 0), size=(260, 90), colour=GREEN, anchor=(0.5, 0.5), oid=None,
           font=34):
    o = {"name": name, "components": [rect(pos, size, anchor), {"type": "Image", "fields": {"color": colour}},
                                      {"type": "Button", "fields": {"onClick": onclick}}],
         "children": [{"name": "Label", "components": [fill(), text(caption, font)]}]}
    if oid:
        o["id"] = oid
    return o


def panel(name, oid, children, size=(760, 480), pos=(0, 0), colour=DARK, active=False, anchor=(0.5, 0.5)):
    return {"id": oid, "name": name, "active": active,
            "components": [rect(pos, size, anchor), {"type": "Image", "fields": {"color": colour}}],
            "children": children}


def ducks_music(p):
    """The music steps back while this ad panel shows."""
    p["components"].append({"type": "AudioDucker", "fields": {"musicVolume": 0.3}})
    return p


def modal(p):
    """Lays a dimmed backdrop over the whole screen under the panel's own content, so the HUD
    behind it (pause, gift) cannot be tapped while the panel is up."""
    backdrop = {"name": "Backdrop", "components": [rect((0, 0), (4000, 4000)),
                                                   {"type": "Image", "fields": {"color": [0, 0, 0, 0.35]}}]}
    p["children"].insert(0, backdrop)
    return p


def house_ad_icon(name, pos, direction):
    """A cross-promotion icon (the house-ad prefab) sliding in from the left (1) or right (2)."""
    return {"prefab": "house_ads/AdIcon", "name": name, "overrides": [
        {"type": "Rect", "fields": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "anchoredPosition": list(pos)}},
        {"type": "tweensadss", "fields": {"buttonTween": direction}}]}


def house_ad_icons(y):
    return [house_ad_icon("AdIconLeft", (-250, y), 1), house_ad_icon("AdIconRight", (250, y), 2)]


def leave_buttons(y):
    return [
        button("Restart", "RESTART", calls(("canvas", "CanvasManager", "OnRestartTap")), (-280, y), colour=GREY),
        button("Menu", "MENU", calls(("canvas", "CanvasManager", "OnMainTap")), (0, y), colour=GREY),
    ]


def save_replay(y):
    """Save replay: writes the session's recording for a bug report; the line under it says where."""
    b = button("SaveReplay", "SAVE REPLAY", calls(("savereplay", "SaveReplayButton", "SaveReplay")), (0, y),
               (260, 64), GREY, oid="savereplay", font=28)
    b["components"].append({"type": "SaveReplayButton", "fields": {"status": "savereplaystatus"}})
    return [b, label("SaveReplayStatus", "", (0, y - 48), (900, 32), 18, oid="savereplaystatus")]


def canvas():
    c = "canvas"
    hud = [
        button("Pause", "II", calls(("parking", "UI_managerParking", "OnPauseTap")), (30, -30), (90, 90), GREY,
               (0, 1), oid="pausebtn", font=40),
        plate("ClockPlate", "clock", (0, -30), (240, 70), (0.5, 1)),
        label("Clock", "0:00", (20, -30), (200, 70), 48, (0.5, 1), oid="clock"),
        plate("CoinsPlate", "coin", (-30, -30), (260, 64), (1, 1)),
        label("Coins", "0", (-30, -32), (200, 60), 36, (1, 1), oid="coins", color=[1, 0.85, 0.2]),
        button("GiftButton", "GIFT", calls(("parking", "UI_managerParking", "showgiftbox")), (-30, -110),
               (160, 70), ORANGE, (1, 1), font=28),
        {"id": "emojiplace", "name": "EmojiPlace", "components": [rect((0, 120), (10, 10))]},
        {"id": "emojiplace2", "name": "EmojiPlace2", "components": [rect((0, 160), (10, 10))]},
    ]
    engine_btn = button("EngineButton", "START ENGINE", calls(("parking", "UI_managerParking", "StartDriving")),
                        (0, 40), (360, 100), GREEN, (0.5, 0), oid="enginebtn", font=36)
    engine_btn["active"] = False
    controls_panel = panel("ControllerPanel", "controllerpanel", [
        label("Title", "PARK IN THE GREEN BAY", (0, 85), (700, 60), 40),
        label("Help", "Gas and brake on the right, steering on the left. Stop inside the marked bay.",
              (0, 15), (680, 80), 26),
        button("Drive", "DRIVE", calls(("parking", "UI_managerParking", "StartDriving")), (0, -75),
               (240, 80), oid="drivebtn"),
    ], size=(720, 270), pos=(0, 140), colour=[0.05, 0.07, 0.1, 0.7])
    paused = modal(panel("PausedPanel", "pausedpanel", [
        label("Title", "PAUSED", (0, 150), (600, 80), 56),
        button("Resume", "RESUME", calls(("canvas", "CanvasManager", "OnResumeTap")), (280, -120)),
    ] + leave_buttons(-120) + save_replay(20) + house_ad_icons(20)))
    failed = modal(panel("FailedPanel", "failedpanel", [
        label("Title", "TIME IS UP", (0, 150), (680, 80), 50, color=[1, 0.4, 0.3], oid="failedtitle"),
    ] + leave_buttons(-120) + house_ad_icons(20)))
    reward_panel = panel("RewardPanel", "rewardpanel", [
        label("BaseCaption", "COINS", (-180, 75), (240, 40), 24),
        label("OfferCaption", "WITH A VIDEO", (180, 75), (240, 40), 24),
        label("Base", "0", (-180, 35), (240, 60), 40, oid="rewardtxt", color=[1, 0.85, 0.2]),
        label("Offer", "0", (180, 35), (240, 60), 40, oid="rewardvideotext", color=[1, 0.85, 0.2]),
        button("Collect", "COLLECT", calls(("canvas", "CanvasManager", "updatescoreNOREWARD")), (-180, -50),
               (240, 80), GREY, oid="collectbtn", font=30),
        button("WatchVideo", "WATCH VIDEO", calls(("canvas", "CanvasManager", "OnClickWatchVideo", 1)),
               (180, -50), (240, 80), BLUE, oid="watchbtn", font=26),
    ], size=(640, 210), pos=(0, 30), colour=[0, 0, 0, 0.4], active=True)
    completed_buttons = {"id": "completebuttons", "name": "Buttons", "components": [rect((0, -170), (760, 100))],
                         "children": [
                             button("Next", "NEXT", calls(("canvas", "CanvasManager", "OnNextTap")), (280, 0),
                                    oid="nextbtn"),
                         ] + leave_buttons(0)}
    completed = modal(panel("CompletedPanel", "completedpanel", [
        label("Title", "PARKED!", (0, 190), (600, 80), 60, color=[0.5, 1, 0.5]),
        {"name": "RewardProp", "components": [{"type": "RewardOnComplete", "fields": {"myanimator": "coinanims"}}]},
        reward_panel,
        {"id": "coinanims", "name": "CoinAnimation", "active": False,
         "components": [rect((0, 120), (300, 50)), text("+ COINS", 36, True, [1, 0.85, 0.2]),
                        {"type": "Animator", "enabled": False}]},
        label("Collected", "", (0, 120), (300, 50), 36, oid="coinstext", color=[1, 0.85, 0.2]),
        completed_buttons,
    ], size=(820, 520)))
    gift = panel("GiftPanel", "giftpanel", [
        label("Title", "FREE GIFT", (0, 120), (500, 70), 48),
        {"id": "closedbox", "name": "ClosedBox", "components": [rect((0, 20), (120, 120)),
                                                               {"type": "Image", "fields": {"color": ORANGE}}]},
        {"id": "openbox", "name": "OpenBox", "active": False,
         "components": [rect((0, 20), (160, 120)), {"type": "Image", "fields": {"color": [1, 0.85, 0.2, 1]}}]},
        {"id": "giftcoins", "name": "GiftCoins", "active": False,
         "components": [rect((0, 20), (300, 50)), text("+100", 44, True, [1, 1, 1])]},
        button("Watch", "WATCH VIDEO", calls(("giftpanel", "RandomGift", "Watchvideo_SecondMode")), (0, -120),
               (300, 80), BLUE, font=28),
        button("Close", "X", calls(("giftpanel", "RandomGift", "ClosePanel")), (-15, -15), (70, 70), GREY,
               (1, 1), font=32),
    ], size=(600, 380))
    gift["components"].append({"type": "RandomGift", "fields": {
        "openbox": "openbox", "closebox": "closedbox", "panel": "giftpanel", "coinanimation": "giftcoins",
        "NoAdPanel": "noadpanel"}})
    no_ad = panel("NoAdPanel", "noadpanel", [label("Text", "No video right now, try again later", (0, 0), (600, 80),
                                                   30)], size=(640, 100), pos=(0, -260))
    idle = panel("IdlePrompt", "idleprompt", [
        label("Text", "Stuck? Open the gift box for free coins", (0, 0), (600, 60), 28),
    ], size=(640, 70), pos=(0, -320), colour=[0.1, 0.1, 0.1, 0.7])
    idle["components"].append({"type": "HideAfter3f", "fields": {"time": 4}})
    # The praise sits high, clear of the parked car in the middle of the view.
    filling = panel("FillingImage", "fillingimage", [label("Text", "GREAT PARKING!", (0, 190), (700, 100), 64,
                                                          color=[0.5, 1, 0.5])],
                    size=(0, 0), colour=[0, 0, 0, 0.12])
    filling["components"][0] = fill()
    # The one loading screen of the game: its name, the percentage over the
    # bar, the sponsored box below; the ad break is a notice on it, not a
    # black frame.
    notice = {"name": "Notice", "components": [rect((0, 140), (560, 84)), {"type": "Image", "fields": {
        "color": [0.06, 0.08, 0.13, 0.9]}}], "children": [label("Text", "Advertisement", (0, 0), (560, 84), 34)]}
    ad_break = panel("AdBreak", "interstitial", [notice], size=(0, 0), colour=[0, 0, 0, 0])
    loading = panel("Loading", "loading", [
        label("Percent", "0%", (0, 40), (300, 70), 48, oid="loadingtext"),
        {"id": "loadingfill", "name": "Bar", "components": [rect((0, -30), (700, 36)), {"type": "Slider", "fields": {
            "minValue": 0, "maxValue": 99, "interactable": False, "backgroundColor": [0.2, 0.2, 0.25, 1],
            "fillColor": [0.2, 0.75, 0.3, 1]}}]},
        # The native-ad spot: the ad network's MRec, drawn where it was created (top left).
        ducks_music({"id": "loadingnative", "name": "NativeAd",
                     "components": [rect((0, 0), (600, 500), anchor=(0, 1)), {"type": "AdsFBNativeADs"}]}),
        ducks_music(ad_break),
    ], size=(0, 0), colour=[0.05, 0.06, 0.09, 1])
    loading["components"][0] = fill()
    loading["children"][3]["components"][0] = fill()
    root = {"id": c, "name": "Canvas", "components": [
        {"type": "Canvas", "fields": {"sortingOrder": 10, "scaleMode": "ScaleWithScreenSize",
                                      "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}},
        {"type": "CanvasManager", "fields": {
            "pausedPanel": "pausedpanel", "loadingGameplay": "loading", "LoadingP_Native": "loadingnative",
            "interstitial": "interstitial", "loading_Text": "loadingtext", "loadingFill": "loadingfill",
            "rewardtxt": "rewardtxt", "rewardVideotext": "rewardvideotext", "coinsText": "coinstext",
            "Rewardpanel": "rewardpanel", "complete_panelButtons": "completebuttons",
            "coinanimations": "coinanims", "NoAdPanel": "noadpanel"}}],
        "children": hud + [engine_btn, controls_panel, paused, failed, filling, completed, gift, no_ad, idle,
                           loading]}
    return root


def surroundings():
    """Town buildings on all four sides of the car park, outside every level's course (the courses
    stay within 40 m of the start across and 70 m ahead): town scenery strips of tools/models,
    each turned so its buildings face the lot. No colliders."""
    strips = [([30, 0, 30], 0), ([-30, 0, 30], 180), ([0, 0, 85], -90), ([0, 0, -25], 90)]
    return [{"name": "Buildings", "position": at, "rotation": [0, yaw, 0],
             "components": [{"type": "ModelRenderer", "fields": {"model": "roadside_town", "node": "Town"}}]}
            for at, yaw in strips]


def scene():
    levels = ["prefab:parking/ParkingLevel%02d" % i for i in range(len(LEVELS))]
    objects = [
        {"id": "parking", "name": "ParkingController", "components": [{"type": "UI_managerParking", "fields": {
            "RccCanvas": "rcccanvas", "BikeCanvas": "bikecontrols", "RccCamera": "rcccamera",
            "bikeCamera": "/Bike/BikeCamera", "Enginebtn": "enginebtn", "ControllerPanel": "controllerpanel",
            "pausedPanel": "pausedpanel", "CompletedPanel": "completedpanel", "randomReward": "giftpanel",
            "bikeaudio": "bikeaudio", "loadingGameplay": "loading", "LoadingP_Native": "loadingnative",
            "interstitial": "interstitial", "loading_Text": "loadingtext", "Gamesound": "gamesound",
            "fillingimage": "fillingimage", "EmojiClonePosition": "emojiplace",
            "emojicloneposition2": "emojiplace2",
            "checkpoints": ["prefab:parking/PopupGreat", "prefab:parking/PopupNice"], "bike": "bike",
            "gasbutton": "/CarControls/Gas", "clockText": "clock", "failedPanel": "failedpanel",
            "failedTitle": "failedtitle"}}]},
        {"name": "LevelsManager", "components": [{"type": "Levels_Manager", "fields": {"Levels": levels}}]},
        {"name": "ScoreManager", "components": [{"type": "ScoreManager", "fields": {"scoreText": "coins"}}]},
        {"name": "IdleWatcher", "components": [{"type": "RewardManager", "fields": {"NoVideo": "idleprompt",
                                                                                   "maxIdleTime": 14}}]},
        {"id": "bgm", "name": "BGM_Manager", "components": [
            {"type": "AudioSource", "fields": {"playOnAwake": False}},
            {"type": "BGM_Manager", "fields": {
                "oneshots": "bgm", "emojisound": "pop", "goodjobgirl": "good_job", "finishpoint": "finish",
                "checkpointsound": "checkpoint", "enginesound": "engine_start", "hooksound": "hook",
                "barrierdown": "barrier_down", "portal": "portal", "btnsound": "click"}}]},
        {"id": "gamesound", "name": "Gamesound", "components": [{"type": "AudioSource", "fields": {
            "clip": "music", "loop": True, "volume": 0.3, "bus": "Music"}}]},
        # The bike's engine: it runs with the bike's engine and its revs follow the bike;
        # the controller plays and stops it too.
        {"id": "bikeaudio", "name": "BikeAudio", "components": [
            {"type": "AudioSource", "fields": {"clip": "bike_loop", "loop": True, "playOnAwake": False, "volume": 0.6}},
            {"type": "EngineSound", "fields": {"vehicle": "bike", "idlePitch": 0.8, "topPitch": 2.1}}]},
        {"name": "Ground", "position": [0, -0.5, 20], "components": [
            {"type": "BoxCollider", "fields": {"size": [240, 1, 240]}},
            {"type": "MeshRenderer", "fields": {"shape": "Box", "size": [240, 1, 240], "color": [0.95, 0.95, 0.95],
                                                "texture": "asphalt", "textureTile": 4}}]},
        # the same day sky as the transport scene
        {"name": "RenderSettings", "components": [{"type": "Skybox", "fields": {"material": {
            "name": "Day", "top": [0.22, 0.46, 0.86], "bottom": [0.78, 0.87, 0.96]}}}]},
        {"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "Light", "fields": {"intensity": 1.1}}]},
    ] + surroundings() + [
        # Keeps the parked vehicle in view when the finish switches the vehicle camera off.
        {"name": "FinishCamera", "position": [0, 5, -9], "components": [
            {"type": "Camera", "fields": {"fieldOfView": 55, "farClipPlane": 800, "depth": -100}},
            {"type": "FinishCamera", "fields": {"orbitDegreesPerSecond": 12}}]},
        {"prefab": "VehicleCamera", "id": "rcccamera", "name": "CarCamera", "position": [0, 5, -9], "active": False,
         "overrides": [{"type": "FollowCamera", "fields": {"distance": 9, "height": 5, "pitchAngle": 22}}]},
        # The bike's controls come first: the car reads the buttons created
        # last, the bike its own.
        {"prefab": "VehicleControls", "id": "bikecontrols", "name": "BikeControls"},
        {"prefab": "VehicleControls", "id": "rcccanvas", "name": "CarControls"},
        {"prefab": "Bike", "id": "bike", "name": "Bike", "position": [0, 0.7, 0], "active": False,
         "overrides": [{"type": "BikeController", "fields": {
             "controlsCanvas": "bikecontrols", "gasButton": "/BikeControls/Gas", "brakeButton": "/BikeControls/Brake",
             "leftButton": "/BikeControls/Left", "rightButton": "/BikeControls/Right"}},
             {"path": "BikeCanvas", "active": False}]},
        canvas(),
    ]
    ui_style.restyle(objects)
    return {"objects": objects}


def popup(name, caption):
    return {"objects": [{"name": name, "components": [rect((0, 0), (360, 80)),
                                                      text(caption, 56, True, [1, 0.9, 0.3]),
                                                      {"type": "emojidestruction"}]}]}


def main():
    with open(os.path.join(ROOT, "assets", "scenes", "Parking.json"), "w") as f:
        json.dump(scene(), f, indent=1)
        f.write("\n")
    for name, caption in (("PopupGreat", "GREAT!"), ("PopupNice", "NICE DRIVING!")):
        with open(os.path.join(ROOT, "assets", "prefabs", "parking", name + ".json"), "w") as f:
            json.dump(popup(name, caption), f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
