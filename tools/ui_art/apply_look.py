#!/usr/bin/env python3
"""Applies the interface look (ui_style.py) to the canvases of the
hand-written scenes and prefabs, in place. Running it again changes nothing;
the parking and main menu scenes' generators apply the same look themselves.

    python3 tools/ui_art/apply_look.py           # restyle in place
    python3 tools/ui_art/apply_look.py --check   # exit 1 naming files that lack the look"""
import json
import sys
from pathlib import Path

import ui_style

ROOT = Path(__file__).resolve().parents[2]
SCENES = ["Startup", "Haulstead", "FullScrenInstertitial"]
PREFABS = ["VehicleControls", "house_ads/AdIcon"]


def startup_extras(objects):
    """The splash truck in the game's rounded look, on wheels, with a cab window;
    the no-connection panel gets a title like every other panel."""
    for o in walk(objects):
        if o["name"] == "PanelNoWifi" and not ui_style.has_child(o, "Title"):
            ui_style.insert(o, 0, {"name": "Title", "components": [ui_style.new_rect((0, 150), (600, 70)),
                                                                  ui_style.text("NO INTERNET", 44)]})
    for o in walk(objects):
        if o["name"] not in ("Truck", "Cab") or ui_style.fields(o, "Image") is None:
            continue
        img = ui_style.fields(o, "Image")
        if img.get("sprite"):
            continue
        img.update(ui_style.BUTTON)
        if o["name"] == "Truck":
            for i, x in enumerate((-80, 60)):
                ui_style.insert(o, i, wheel(x))
        else:
            o.setdefault("children", []).append(wheel(10, -37))
            o["children"].append({"name": "Window", "components": [
                ui_style.new_rect((12, 14), (46, 30)), ui_style.image([0.62, 0.82, 0.95, 1], ui_style.BUTTON)]})


def wheel(x, y=-42):
    return {"name": "Wheel", "components": [ui_style.new_rect((x, y), (52, 52)),
                                            ui_style.image([1, 1, 1, 1], sprite="ui/icon_wheel")]}


def walk(objects):
    for o in objects:
        yield o
        yield from walk(o.get("children", []))


EXTRAS = {"Startup": startup_extras}


def rewrite(path, apply, check):
    """Restyles one file; with `check`, only tells whether that would change it."""
    before = path.read_text()
    data = json.loads(before)
    apply(data)
    after = json.dumps(data, indent=1, ensure_ascii=False) + "\n"
    if check:
        return after == before
    path.write_text(after)
    return True


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for name in SCENES:
        def scene(d, name=name):
            EXTRAS.get(name, lambda objects: None)(d["objects"])
            ui_style.restyle(d["objects"])
        path = ROOT / "assets" / "scenes" / f"{name}.json"
        if not rewrite(path, scene, check):
            stale.append(path)
    for name in PREFABS:
        def prefab(d):
            for o in d.get("objects", [d]):
                ui_style.restyle_ui(o)
        path = ROOT / "assets" / "prefabs" / f"{name}.json"
        if not rewrite(path, prefab, check):
            stale.append(path)
    if check:
        for path in stale:
            print(f"{path.relative_to(ROOT)}: widgets without the interface look; run tools/ui_art/apply_look.py")
        return 1 if stale else 0
    print(f"restyled {len(SCENES)} scenes and {len(PREFABS)} prefabs")
    return 0


if __name__ == "__main__":
    sys.exit(main())
