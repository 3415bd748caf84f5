#!/usr/bin/env python3
"""Writes garage.json, the scene of the restored objects, next to this script.

The garage's room is the art's own (art/garage.json); every object's painted pipe stands on a
turntable, and the Garage component shows the one the selector is on. Run
`python3 assets/scenes/make_garage.py` after changing the numbers here; the JSON is committed.
"""

import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OBJECTS = ["classic", "racer", "tourer", "scrambler", "chopper"]  # as the levels bring them
GOLD = "#ffcc26"


def rect(size, position=None, anchor=None):
    fields = {"sizeDelta": size}
    c = {"type": "UIRect", "fields": fields}
    if anchor:
        fields["anchorMin"] = fields["anchorMax"] = anchor
    if position:
        c["anchoredPosition"] = position
    return c


def text(value, size, color="#ffffff", bold=True):
    return {"type": "Text", "fields": {"text": value, "color": color, "fontSize": size,
                                       "bold": bold}}


def button(name, label, position, size, color, target, method, extra=None):
    return {"name": name, "transform": {"position": position},
            "components": [rect(size),
                           {"type": "Image", "sprite": {"shape": "rounded", "size": size},
                            "fields": {"color": color}},
                           {"type": "Button", "onClick": [{"target": target, "method": method}]}]
            + (extra or []),
            "children": [{"name": "Label", "components": [
                rect([size[0] - 10, size[1] - 10]), text(label, 40 if len(label) < 3 else 34)]}]}


def star(n, x, y):
    return {"name": "Star%d" % n, "transform": {"position": [x, y, 0], "euler": [0, 0, 180]},
            "components": [rect([64, 64]),
                           {"type": "Image", "sprite": {"shape": "star", "size": [64, 64]},
                            "fields": {"color": GOLD, "raycastTarget": False}}]}


scene = {
    "meshes": {"plate": {"shape": "cylinder", "radius": 1.0, "height": 0.12, "segments": 32}},
    "materials": {"plate": {"color": "#455a64", "texture": "metal",
                            "floats": {"_Glossiness": 0.6, "_Metallic": 0.6}}},
    "clips": {"spin": {"length": 10, "tracks": [{"property": "euler", "keys": [
        {"time": 0, "value": [0, 0, 0]}, {"time": 5, "value": [0, 180, 0]},
        {"time": 10, "value": [0, 360, 0]}]}]}},
    "controllers": {"turntable": {"states": [{"name": "Spin", "clip": "spin", "loop": True}]}},
    "objects": [
        {"name": "Managers", "components": [{"type": "GameManager"}, {"type": "UIManager"},
                                            {"type": "CameraManager"}, {"type": "IOManager"}]},
        {"name": "Main Camera", "transform": {"position": [0.3, 1.55, -6.4], "euler": [6, 0, 0]},
         "components": [{"type": "Camera", "fields": {"isMain": True, "fieldOfView": 55,
                                                      "background": "#2b2f36",
                                                      "maxAspect": 1.35}}]},
        {"name": "Sun", "transform": {"euler": [48, 28, 0]},
         "components": [{"type": "Light", "kind": "directional",
                         "fields": {"intensity": 1.1, "color": "#fff4e0", "shadows": True}}]},
        {"name": "Fill", "transform": {"position": [-2.0, 3.5, -4.0]},
         "components": [{"type": "Light", "kind": "point",
                         "fields": {"intensity": 0.7, "range": 12}}]},
        {"name": "Room", "transform": {"position": [3.2, 0.1, 0]},
         "children": [{"include": "art/garage.json"}]},
        {"name": "Turntable", "transform": {"position": [0.3, -1.1, 0.4]},
         "components": [{"type": "MeshRenderer", "mesh": "plate", "material": "plate"}],
         "children": [{"name": "Spinner", "transform": {"position": [0, 0.06, 0]},
                       "components": [{"type": "Animator", "controller": "turntable"}],
                       "children": [
                           {"name": name, "active": False,
                            "transform": {"position": [-0.25, 0, 0]},
                            "children": [{"include": "art/objects/%s/pipe_painted.json" % name}]}
                           for name in OBJECTS]},
                      {"name": "Slots"}]},
        {"name": "Selector",
         "components": [{"type": "UIButton_ShowNext", "fields": {"SceneObjectsList": []}},
                        {"type": "ShowroomMemory",
                         "fields": {"selector": ".#UIButton_ShowNext", "saveName": "garageShown"}},
                        {"type": "Garage", "fields": {
                            "selector": ".#UIButton_ShowNext", "memory": ".#ShowroomMemory",
                            "slots": "/Turntable/Slots",
                            "models": ["/Turntable/Spinner/" + n for n in OBJECTS],
                            "caption": "/Canvas/Caption#Text",
                            "stars": ["/Canvas/Stars/Star%d#Image" % k for k in (1, 2, 3)],
                            "browse": ["/Canvas/Caption", "/Canvas/Stars", "/Canvas/Previous",
                                       "/Canvas/Next", "/Canvas/buttonShare"],
                            "emptyNote": "/Canvas/Empty"}}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Title", "components": [rect([400, 70], [0, -80], [0.5, 1]),
                                             text("GARAGE", 52, "#ffffff")]},
            {"name": "Caption", "components": [rect([480, 50], [0, -150], [0.5, 1]),
                                               text("", 30, "#ffe082")]},
            {"name": "Stars", "components": [rect([240, 70], [0, -215], [0.5, 1])],
             "children": [star(1, -80, 0), star(2, 0, 8), star(3, 80, 0)]},
            {"name": "Empty", "active": False, "components": [rect([480, 160])], "children": [
                {"name": "Line1", "transform": {"position": [0, 30, 0]},
                 "components": [rect([480, 50]), text("NOTHING RESTORED YET", 32)]},
                {"name": "Line2", "transform": {"position": [0, -25, 0]},
                 "components": [rect([480, 40]),
                                text("Restore a pipe and it is kept here", 24, bold=False)]}]},
            button("Previous", "<", [-170, -290, 0], [120, 90], "#1e88e5", "/Selector",
                   "SelectPreviousSceneObject"),
            button("Next", ">", [170, -290, 0], [120, 90], "#1e88e5", "/Selector",
                   "SelectNextSceneObject"),
            {"name": "Brand", "active": False, "transform": {"position": [0, -190, 0]},
             "components": [rect([480, 70]), text("PIPE RESTORE", 48)]},
            button("buttonShare", "SHARE", [0, -290, 0], [150, 90], "#26a69a", "/Canvas/buttonShare",
                   "Share", [{"type": "SharePicture",
                              "fields": {"brand": "/Canvas/Brand", "garage": "/Selector#Garage"}}]),
            button("buttonPlay", "PLAY", [0, -400, 0], [280, 100], "#43a047", "/Canvas/buttonPlay",
                   "Open", [{"type": "OpenScene", "fields": {"buildIndex": 1}}]),
        ]},
    ],
}

with open(os.path.join(HERE, "garage.json"), "w") as f:
    json.dump(scene, f, indent=1)
    f.write("\n")
