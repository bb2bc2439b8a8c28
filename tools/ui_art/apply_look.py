#!/usr/bin/env python3
"""Applies the interface look (ui_style.py) to the canvases of the
hand-written scenes and prefabs, in place. Running it again changes nothing;
the parking scene's generator applies the same look itself.

    python3 tools/ui_art/apply_look.py"""
import json
from pathlib import Path

import ui_style

ROOT = Path(__file__).resolve().parents[2]
SCENES = ["Startup", "MainMenu", "Haulstead", "FullScrenInstertitial"]
PREFABS = ["VehicleControls", "house_ads/AdIcon"]


def startup_extras(objects):
    """The splash truck in the game's rounded look, on wheels, with a cab window."""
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


def menu_extras(objects):
    """The exit card gets a title like every other panel."""
    for o in walk(objects):
        if o["name"] == "ExitPanel" and (card := ui_style.child(o, "Card")) and not ui_style.has_child(card, "Title"):
            title = {"name": "Title", "components": [ui_style.new_rect((0, 180), (600, 70)),
                                                     ui_style.text("EXIT", 48)]}
            ui_style.insert(card, 0, ui_style.title_strip(title, 420))
            ui_style.insert(card, 1, title)


def walk(objects):
    for o in objects:
        yield o
        yield from walk(o.get("children", []))


EXTRAS = {"Startup": startup_extras, "MainMenu": menu_extras}


def rewrite(path, apply):
    data = json.loads(path.read_text())
    apply(data)
    path.write_text(json.dumps(data, indent=1, ensure_ascii=False) + "\n")


def main():
    for name in SCENES:
        def scene(d, name=name):
            EXTRAS.get(name, lambda objects: None)(d["objects"])
            ui_style.restyle(d["objects"])
        rewrite(ROOT / "assets" / "scenes" / f"{name}.json", scene)
    for name in PREFABS:
        def prefab(d):
            for o in d.get("objects", [d]):
                ui_style.restyle_ui(o)
        rewrite(ROOT / "assets" / "prefabs" / f"{name}.json", prefab)
    print(f"restyled {len(SCENES)} scenes and {len(PREFABS)} prefabs")


if __name__ == "__main__":
    main()
