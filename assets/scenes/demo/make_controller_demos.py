#!/usr/bin/env python3
"""Writes the controllers' demo scenes of this folder: pan_camera.json, smooth_follow.json,
runner.json and orbit_camera.json. Edit the numbers here and run
`python3 assets/scenes/demo/make_controller_demos.py`; the JSON files are committed too.

Each scene has a line of text at the top that says what to do. Layer 8 is "Ground" where a scene
needs one (the pan camera only grabs that layer).
"""

import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))

MATERIALS = {
    "floor": {"color": "#b9b3a8", "texture": "wood", "floats": {"_Glossiness": 0.15, "_Tiling": 4}},
    "concrete": {"color": "#8c877e", "floats": {"_Glossiness": 0.1}},
    "grid": {"shader": "Unlit/Color", "color": "#4a4f57"},
    "pit": {"color": "#2a2624", "floats": {"_Glossiness": 0.05}},
    "crate": {"color": "#c08a4a", "texture": "wood", "floats": {"_Glossiness": 0.2}},
    "orange": {"color": "#f08a3c", "floats": {"_Glossiness": 0.6}},
    "blue": {"color": "#3a7bd5", "floats": {"_Glossiness": 0.6}},
    "dark": {"color": "#30343a", "floats": {"_Glossiness": 0.4}},
    "lane": {"shader": "Unlit/Color", "color": "#f2f2f2"},
    "trackA": {"color": "#5b6068", "floats": {"_Glossiness": 0.2}},
    "trackB": {"color": "#656a73", "floats": {"_Glossiness": 0.2}},
    "post": {"color": "#e0483e", "floats": {"_Glossiness": 0.5}},
    "pedestal": {"color": "#d9d4cc", "texture": "metal", "floats": {"_Glossiness": 0.7}},
}


def box(name, pos, size, material, collider=False, layer=None, euler=None):
    o = {"name": name, "transform": {"position": pos},
         "components": [{"type": "MeshRenderer", "material": material,
                         "mesh": {"shape": "box", "size": size}}]}
    if euler:
        o["transform"]["euler"] = euler
    if collider:
        o["components"].append({"type": "BoxCollider", "fields": {"size": size}})
    if layer is not None:
        o["layer"] = layer
    return o


def sphere(name, pos, radius, material):
    return {"name": name, "transform": {"position": pos},
            "components": [{"type": "MeshRenderer", "material": material,
                            "mesh": {"shape": "sphere", "radius": radius}}]}


def camera(pos, euler, extra=(), fov=50, background="#2b2f36"):
    return {"name": "Camera", "transform": {"position": pos, "euler": euler},
            "components": [{"type": "Camera", "fields": {"isMain": True, "fieldOfView": fov,
                                                         "farClip": 200,
                                                         "background": background}}] + list(extra)}


def sun(euler=(55, 30, 0)):
    return {"name": "Sun", "transform": {"euler": list(euler)},
            "components": [{"type": "Light", "kind": "directional",
                            "fields": {"intensity": 1.15, "shadows": True}}]}


def text(name, y, words, size=22, colour=(1, 1, 1, 1), width=520, height=64):
    return {"name": name, "transform": {"position": [0, y, 0]},
            "components": [{"type": "UIRect", "fields": {"sizeDelta": [width, height]}},
                           {"type": "Text", "fields": {"text": words, "color": list(colour),
                                                       "fontSize": size, "bold": False}}]}


def lines(first, second, size=22):
    """Two centred lines of instructions at the top of the screen."""
    return [text("Instructions", 444, first, size=size), text("Instructions2", 414, second, size=size)]


def canvas(*children):
    back = {"name": "Banner", "transform": {"position": [0, 430, 0]},
            "components": [{"type": "UIRect", "fields": {"sizeDelta": [530, 76]}},
                           {"type": "Image", "sprite": {"shape": "rounded"},
                            "fields": {"color": [0, 0, 0, 0.45], "raycastTarget": False}}]}
    return {"name": "Canvas", "components": [{"type": "Canvas"}],
            "children": [back] + list(children)}


def grid(name, x0, x1, z0, z1, step, y=0.006):
    """Thin lines every `step` units over the rectangle, so that panning reads."""
    lines = []
    x = math.ceil(x0 / step) * step
    while x <= x1 + 1e-6:
        lines.append(box(f"x{x:g}", [x, y, (z0 + z1) / 2], [0.05, 0.01, z1 - z0], "grid"))
        x += step
    z = math.ceil(z0 / step) * step
    while z <= z1 + 1e-6:
        lines.append(box(f"z{z:g}", [(x0 + x1) / 2, y, z], [x1 - x0, 0.01, 0.05], "grid"))
        z += step
    return {"name": name, "children": lines}


def motorbike(name, pos, yaw):
    """The bike faces +x in its file, 1.95 off its own origin; this puts its middle at pos."""
    a = math.radians(yaw)
    # Rotation about y by yaw maps (1.95, 0, 0) to (1.95 cos, 0, -1.95 sin).
    off = [1.95 * math.cos(a), 0, -1.95 * math.sin(a)]
    return {"name": name, "transform": {"position": [pos[0] - off[0], pos[1], pos[2] - off[2]],
                                        "euler": [0, yaw, 0]},
            "children": [{"include": "art/objects/classic/motorbike.json"}]}


def write(name, scene):
    with open(os.path.join(HERE, name), "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")


def pan_camera():
    # A 24 x 20 floor with a 4 x 4 pit at (3, 2): four slabs around the hole, on layer Ground.
    hx0, hx1, hz0, hz1 = 1, 5, 0, 4
    fx0, fx1, fz0, fz1 = -12, 12, -8, 12
    slabs = [("FloorWest", fx0, hx0, fz0, fz1), ("FloorEast", hx1, fx1, fz0, fz1),
             ("FloorSouth", hx0, hx1, fz0, hz0), ("FloorNorth", hx0, hx1, hz1, fz1)]
    floor = []
    for n, x0, x1, z0, z1 in slabs:
        floor.append(box(n, [(x0 + x1) / 2, -0.1, (z0 + z1) / 2], [x1 - x0, 0.2, z1 - z0],
                         "concrete", collider=True, layer="Ground"))
        floor.append(grid(n + "Grid", x0, x1, z0, z1, 2))
    pit = [box("PitBottom", [3, -1.6, 2], [4, 0.2, 4], "pit"),
           box("PitWallS", [3, -0.8, -0.05], [4, 1.6, 0.1], "pit"),
           box("PitWallN", [3, -0.8, 4.05], [4, 1.6, 0.1], "pit"),
           box("PitWallW", [0.95, -0.8, 2], [0.1, 1.6, 4], "pit"),
           box("PitWallE", [5.05, -0.8, 2], [0.1, 1.6, 4], "pit")]
    crates = [box("Crate1", [-6, 0.5, 6], [1, 1, 1], "crate"),
              box("Crate2", [-6.9, 0.4, 6.3], [0.8, 0.8, 0.8], "crate", euler=[0, 20, 0]),
              box("Crate3", [-6.3, 1.3, 6.1], [0.6, 0.6, 0.6], "crate", euler=[0, -15, 0]),
              box("Drum", [8, 0.6, -4], [0.9, 1.2, 0.9], "blue"),
              box("Bench", [7, 0.45, 8], [3, 0.9, 1.2], "crate")]
    cam = camera([0, 9, -7], [58, 0, 0], [{"type": "CamMoveRTS", "fields": {"LimitCam": [16, 14]}}])
    scene = {
        "_note": "CamMoveRTS: drag the floor to pan; the pit is a hole in layer Ground.",
        "layers": {"8": "Ground"},
        "materials": MATERIALS,
        "objects": [cam, sun(), *floor, *pit, *crates,
                    motorbike("Bike", [-3, 0, 1], 25), motorbike("Bike2", [6, 0, 2.2], -90),
                    canvas(*lines("Drag the floor to pan the camera.",
                                 "Over the pit there is no floor to grab."))]}
    write("pan_camera.json", scene)


def smooth_follow():
    nose = lambda mat: box("Nose", [0, 0, 0.45], [0.18, 0.18, 0.4], mat)
    target = sphere("Target", [0, 0.5, 0], 0.4, "blue")
    target["components"].append({"type": "Wanderer", "fields": {"speed": 3, "radius": 3, "pause": 3}})
    target["children"] = [nose("dark")]
    follower = {"name": "Follower", "transform": {"position": [0, 0, -6]},
                "components": [{"type": "SmoothFollow",
                                "fields": {"Target": "Target", "defaultDistance": [0, 1.5, -2.5],
                                           "speed": 25, "positionMask": 2, "rotationMask": 5}}],
                "children": [sphere("Body", [0, 0.35, 0], 0.35, "orange"),
                             box("Nose", [0, 0.35, 0.4], [0.15, 0.15, 0.35], "dark")]}
    ground = box("Ground", [0, -0.1, 0], [24, 0.2, 20], "concrete", collider=True, layer="Ground")
    scene = {
        "_note": "SmoothFollow: the orange follower trails the wandering blue target on y = 0.",
        "layers": {"8": "Ground"},
        "materials": MATERIALS,
        "objects": [camera([0, 13, -12], [50, 0, 0]), sun(), ground,
                    grid("Grid", -12, 12, -10, 10, 2), target, follower,
                    canvas(*lines("Tap the ground: the blue one goes there.",
                                 "The orange one trails it, kept on the ground."))]}
    write("smooth_follow.json", scene)


def runner():
    tiles = []
    for i in range(8):
        z = i * 10
        parts = [box("Road", [0, -0.1, 5], [6, 0.2, 10], "trackA" if i % 2 else "trackB")]
        for x in (-3, -1, 1, 3):
            for k in range(5):
                parts.append(box(f"Lane{x}_{k}", [x, 0.006, 1 + 2 * k], [0.08, 0.01, 1.1], "lane"))
        parts += [box("PostL", [-3.4, 0.5, 5], [0.2, 1, 0.2], "post"),
                  box("PostR", [3.4, 0.5, 5], [0.2, 1, 0.2], "post")]
        tiles.append({"name": f"Tile{i}", "transform": {"position": [0, 0, z - 10]},
                      "children": parts})
    runner = sphere("Runner", [0, 0.5, 0], 0.45, "orange")
    runner["components"].append({"type": "RunnerMovement", "fields": {
        "Speed": 6, "SpeedSwipe": 8, "ClampSide": True, "ClampMinSide": -2, "ClampMaxSide": 2,
        "swipeType": 0, "minDistanceDetectSwipe": 10}})
    cam = camera([0, 4, -6.5], [22, 0, 0], [{"type": "SmoothFollow", "fields": {
        "Target": "Runner", "defaultDistance": [0, 3.5, -6.5], "speed": 5,
        "positionMask": 1, "rotationMask": 6}}])
    button = {"name": "ModeButton", "transform": {"position": [0, -400, 0]},
              "components": [{"type": "UIRect", "fields": {"sizeDelta": [260, 90]}},
                             {"type": "Image", "sprite": {"shape": "pill"},
                              "fields": {"color": "#ffb300"}},
                             {"type": "Button", "onClick": [{"target": "/Demo", "method": "NextMode"}]}],
              "children": [text("Label", 0, "MODE", size=30, colour=(0.15, 0.15, 0.15, 1),
                                width=240, height=60)]}
    scene = {
        "_note": "RunnerMovement: a runner on an endless three-lane track; N or the button switches the steering mode.",
        "materials": MATERIALS,
        "objects": [cam, sun((50, -20, 0)), {"name": "Managers", "components": [{"type": "CameraManager"}]},
                    *tiles, runner,
                    {"name": "Demo", "components": [{"type": "RunnerDemo", "fields": {
                        "runner": "Runner#RunnerMovement", "label": "Canvas/Mode#Text",
                        "tiles": [f"Tile{i}" for i in range(8)], "tileLength": 10}}]},
                    canvas(text("Instructions", 444, "Drag left or right to steer. N or MODE: next mode."),
                           text("Mode", 414, "Steering:", size=22, colour=(1, 0.8, 0.3, 1)),
                           button)]}
    write("runner.json", scene)


def orbit_camera():
    pedestal = box("Pedestal", [0, 0.5, 0], [1.4, 1, 1.4], "pedestal", collider=True)
    pipe = {"name": "Pipe", "transform": {"position": [-0.2, 1, 0]},
            "components": [{"type": "BoxCollider", "fields": {"center": [0.22, 1.12, 0],
                                                              "size": [0.7, 2.3, 0.5]}}],
            "children": [{"include": "art/objects/classic/pipe_painted.json"}]}
    pivot = {"name": "Pivot", "transform": {"position": [0, 2, 0]}}
    cam = camera([0, 2.6, -6], [5.7, 0, 0], [{"type": "SuperCamera", "fields": {"pivot": "Pivot"}}])
    floor = box("Floor", [0, -0.1, 0], [30, 0.2, 30], "concrete")
    scene = {
        "_note": "SuperCamera: orbit, pan and zoom about the pipe on its pedestal.",
        "materials": MATERIALS,
        "objects": [cam, sun((45, 40, 0)), floor, grid("Grid", -15, 15, -15, 15, 1.5), pedestal,
                    pipe, pivot,
                    canvas(*lines("Left drag: orbit. Middle drag: pan. Wheel: zoom.",
                                 "Double-click: pivot there. Space: back to the start.", size=20))]}
    write("orbit_camera.json", scene)


if __name__ == "__main__":
    pan_camera()
    smooth_follow()
    runner()
    orbit_camera()
