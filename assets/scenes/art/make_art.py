#!/usr/bin/env python3
"""Writes the art scene fragments of this folder (the *.json files next to this script).

The art is built from the engine's procedural meshes only. Edit the numbers here and run
`python3 assets/scenes/art/make_art.py`; the JSON files are its output and are committed too.

Local frames (what an include point can rely on):
- objects/NAME/: each object a level restores, in the files below (pipe_*.json, motorbike.json)
  and level_fit.json, how the level fits it (see docs/levels.md); the art folder's own pipe_*.json
  and motorbike.json are the first object's. Every pipe starts at the origin and climbs +y.
- pipe_*.json: the exhaust pipe stands along +y from 0 to about 2.25, bending in the x-y plane
  (x from 0 to 0.47, z = 0): the muffler at the bottom, the bent header at the top. The paint
  sweep of the painting phase (x = 0.55 p, y = 2.2 p) runs along it.
- pipe_ripped.json: the bare pipe plus the cut coating in four pieces "Peel1" to "Peel4" (each at
  the origin, so a clip can move or turn it); "Core" is the bare metal under them.
- motorbike.json: the bike faces +x, its wheels on y = 0, its right side towards -z (the camera).
  A pipe placed at (0.2, 0.75, -0.45) with euler (0, 0, -78) hangs off it as mounted: the muffler
  behind the rear wheel, the header in the engine's cylinder.
- workplan.json: a wooden bench whose top is at y = -0.35, centred on x = 0.25, with a pipe stand
  at the origin; garage.json: floor at y = -1.6 around the bench, back wall at z = 2.5.
- brush.json, knife.json: the tool's working end at the origin, the handle going up (+y); the
  brush's bristles strip the rust off the object named "pipeWorkPlanBlend" where they pass.
- paint_sphere.json: a glossy ball of paint at the origin and a MeshPainter that paints the
  object named "pipeWorkPlanStripped" up to the ball's height: nothing with the ball at the
  pipe's foot (y = 0), the whole pipe with the ball at y = 2.2, the top of the paint sweep.
"""

import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))

# --- the objects to restore ----------------------------------------------------------------
# Each exhaust pipe is a centre line and a radius profile along it (0 at the muffler's end, 1 at
# the header's flange), its fittings, its rust and the bike it comes off. Each writes its files
# under objects/NAME/ (pipe_*.json, motorbike.json and level_fit.json, how the level fits it);
# the game scene names the first one's, and the game puts the level's object's in their place.
# The first one's models are also the art folder's own pipe_*.json and motorbike.json, which the
# demo scenes show. Every centre line starts at the origin and climbs +y.
PIPES = [
    {"name": "classic",
     "points": [[0.0, 0.0, 0], [0.03, 0.35, 0], [0.14, 0.75, 0], [0.27, 1.15, 0],
                [0.38, 1.5, 0], [0.46, 1.8, 0], [0.42, 2.05, 0], [0.28, 2.25, 0]],
     "radii": [[0.0, 0.14], [0.03, 0.205], [0.34, 0.215], [0.42, 0.125], [0.5, 0.095],
               [1.0, 0.088]],
     "flange": [0.105, 0.035], "bracketAt": 0.2, "bracketRadius": 0.23, "rust": [[1, 1, 1, 1], [1, 3]],
     "bike": {"paint": [0.93, 0.3, 0.22, 1], "frame": [0.16, 0.17, 0.2, 1],
              "seat": [0.24, 0.17, 0.13, 1], "tank": [1.3, 0.62, 0.82], "seatSize": [1.1, 0.14, 0.5]}},
    # A racer's megaphone: slim, nearly straight, widening to its open end.
    {"name": "racer",
     "points": [[0.0, 0.0, 0], [0.02, 0.45, 0], [0.07, 0.9, 0], [0.14, 1.3, 0],
                [0.24, 1.65, 0], [0.36, 1.92, 0], [0.46, 2.08, 0], [0.5, 2.16, 0]],
     "radii": [[0.0, 0.19], [0.04, 0.185], [0.3, 0.12], [0.46, 0.085], [1.0, 0.075]],
     "flange": [0.09, 0.03], "bracketAt": 0.42, "rust": [[0.95, 0.85, 0.8, 1], [1, 4]],
     "bike": {"paint": [0.95, 0.85, 0.2, 1], "frame": [0.85, 0.86, 0.88, 1],
              "seat": [0.1, 0.1, 0.11, 1], "tank": [1.15, 0.55, 0.7], "seatSize": [0.8, 0.12, 0.42]}},
    # A tourer's long, fat muffler, and a header that hooks back at the top.
    {"name": "tourer",
     "points": [[0.0, 0.0, 0], [0.0, 0.5, 0], [0.03, 0.95, 0], [0.12, 1.32, 0],
                [0.27, 1.62, 0], [0.42, 1.88, 0], [0.46, 2.12, 0], [0.36, 2.3, 0],
                [0.2, 2.38, 0]],
     "radii": [[0.0, 0.17], [0.03, 0.235], [0.4, 0.24], [0.47, 0.13], [0.55, 0.1],
               [1.0, 0.095]],
     "flange": [0.12, 0.04], "bracketAt": 0.3, "rust": [[0.85, 0.75, 0.7, 1], [2, 3]],
     "bike": {"paint": [0.15, 0.42, 0.3, 1], "frame": [0.12, 0.12, 0.13, 1],
              "seat": [0.45, 0.3, 0.2, 1], "tank": [1.45, 0.7, 0.95], "seatSize": [1.25, 0.18, 0.56]}},
    # A scrambler's short pipe that kinks out and back, with a stubby muffler.
    {"name": "scrambler",
     "points": [[0.0, 0.0, 0], [0.06, 0.3, 0], [0.2, 0.62, 0], [0.27, 0.96, 0],
                [0.22, 1.3, 0], [0.15, 1.6, 0], [0.22, 1.85, 0], [0.36, 2.0, 0]],
     "radii": [[0.0, 0.15], [0.04, 0.195], [0.24, 0.2], [0.32, 0.105], [1.0, 0.09]],
     "flange": [0.1, 0.04], "bracketAt": 0.15, "rust": [[1, 0.9, 0.82, 1], [1, 2]],
     "bike": {"paint": [0.2, 0.45, 0.85, 1], "frame": [0.55, 0.2, 0.15, 1],
              "seat": [0.15, 0.15, 0.16, 1], "tank": [1.1, 0.58, 0.75], "seatSize": [1.2, 0.12, 0.4]}},
    # A chopper's long sweep, thin all along, its header reaching out far.
    {"name": "chopper",
     "points": [[0.0, 0.0, 0], [0.04, 0.45, 0], [0.1, 0.9, 0], [0.15, 1.35, 0],
                [0.19, 1.75, 0], [0.27, 2.08, 0], [0.42, 2.32, 0], [0.58, 2.44, 0]],
     "radii": [[0.0, 0.12], [0.03, 0.16], [0.45, 0.15], [0.52, 0.092], [1.0, 0.082]],
     "flange": [0.1, 0.03], "bracketAt": 0.25, "rust": [[0.9, 0.8, 0.85, 1], [1, 5]],
     "bike": {"paint": [0.1, 0.1, 0.12, 1], "frame": [0.7, 0.15, 0.2, 1],
              "seat": [0.35, 0.22, 0.12, 1], "tank": [1.0, 0.66, 0.7], "seatSize": [0.95, 0.2, 0.55]}},
]
PIPE = PIPES[0]  # the pipe the functions below draw; each object sets it in turn


def catmull(p0, p1, p2, p3, t):
    t2, t3 = t * t, t * t * t
    return [0.5 * (2 * p1[i] + (p2[i] - p0[i]) * t + (2 * p0[i] - 5 * p1[i] + 4 * p2[i] - p3[i]) * t2
                   + (3 * p1[i] - p0[i] - 3 * p2[i] + p3[i]) * t3) for i in range(3)]


def curve(pts, t):
    """The same curve the engine's tube follows (Catmull-Rom, mirrored ends)."""
    spans = len(pts) - 1
    f = min(max(t, 0.0), 1.0) * spans
    i = min(spans - 1, int(f))
    at = lambda k: pts[min(max(k, 0), spans)]
    before = [2 * a - b for a, b in zip(at(0), at(1))] if i == 0 else at(i - 1)
    after = [2 * a - b for a, b in zip(at(spans), at(spans - 1))] if i + 2 > spans else at(i + 2)
    return catmull(before, at(i), at(i + 1), after, f - i)


def radius_at(t):
    keys = [{"at": a, "radius": r} for a, r in PIPE["radii"]]
    if t <= keys[0]["at"]:
        return keys[0]["radius"]
    for a, b in zip(keys, keys[1:]):
        if t <= b["at"]:
            f = (t - a["at"]) / max(b["at"] - a["at"], 1e-6)
            return a["radius"] + (b["radius"] - a["radius"]) * f
    return keys[-1]["radius"]


def r3(v):
    return [round(x, 4) for x in v]


def pipe_mesh(grow=0.0, segments=44, sides=14):
    return {"shape": "tube", "points": PIPE["points"],
            "radii": [{"at": a, "radius": round(r + grow, 4)} for a, r in PIPE["radii"]],
            "lengthSegments": segments, "sides": sides}


def piece_mesh(t0, t1, grow, n=8):
    pts = [r3(curve(PIPE["points"], t0 + (t1 - t0) * k / n)) for k in range(n + 1)]
    radii = [{"at": round(k / 4, 3), "radius": round(radius_at(t0 + (t1 - t0) * k / 4) + grow, 4)}
             for k in range(5)]
    return {"shape": "tube", "points": pts, "radii": radii, "lengthSegments": 12, "sides": 14}


def obj(name, mesh=None, material=None, position=None, euler=None, scale=None, children=None,
        active=True, components=None, shadows=True):
    o = {"name": name}
    if not active:
        o["active"] = False
    t = {}
    if position:
        t["position"] = r3(position)
    if euler:
        t["euler"] = r3(euler)
    if scale:
        t["scale"] = r3(scale)
    if t:
        o["transform"] = t
    comps = []
    if mesh is not None:
        c = {"type": "MeshRenderer", "mesh": mesh, "material": material}
        if not shadows:
            c["fields"] = {"castShadows": False}
        comps.append(c)
    comps += components or []
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def mat(color, texture=None, gloss=0.25, metal=0.0, tiling=None, shader=None):
    m = {"color": color}
    if shader:
        m["shader"] = shader
    if texture:
        m["texture"] = texture
    floats = {"_Glossiness": gloss}
    if metal:
        floats["_Metallic"] = metal
    if tiling:
        floats["_TilingX"], floats["_TilingY"] = tiling
    m["floats"] = floats
    return m


def write(name, data):
    path = os.path.join(HERE, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def object_file(name):
    """Where the current object's file of that name goes."""
    return "objects/%s/%s" % (PIPE["name"], name)


# --- pipes ----------------------------------------------------------------------------------
def pipe_fittings(material):
    """The flange at the header's end, the cap of the muffler and the bracket round it, in the
    pipe's own finish."""
    pts = PIPE["points"]
    tip_dir = [a - b for a, b in zip(curve(pts, 1.0), curve(pts, 0.97))]
    angle = math.degrees(math.atan2(-tip_dir[0], tip_dir[1]))
    return [
        obj("Flange", "flange", material, position=r3(curve(pts, 1.0)), euler=[0, 0, angle]),
        obj("Cap", "cap", material, position=r3(curve(pts, 0.0))),
        obj("Bracket", "bracket", material, position=r3(curve(pts, PIPE["bracketAt"])),
            euler=[0, 0, -8]),
    ]


def pipe_meshes():
    major, minor = PIPE["flange"]
    return {
        "pipe": pipe_mesh(),
        "flange": {"shape": "torus", "majorRadius": major, "minorRadius": minor,
                   "majorSegments": 16, "minorSegments": 6},
        "cap": {"shape": "cylinder", "radius": round(radius_at(0.0) + 0.005, 4), "height": 0.06,
                "segments": 16},
        "bracket": {"shape": "torus", "majorRadius": PIPE.get("bracketRadius", round(radius_at(PIPE["bracketAt"]) + 0.015, 4)),
                    "minorRadius": 0.026, "majorSegments": 18, "minorSegments": 6},
    }


BARE = mat([0.66, 0.68, 0.72, 1], "metal", gloss=0.6, metal=0.9, tiling=[1, 2])
PAINTED = mat([0.08, 0.36, 0.92, 1], "paint", gloss=0.95, metal=0.35, tiling=[1, 2])
# What the brush leaves of the rust (the bristles' paint colour, below) is what the knife cuts and
# the peel takes away: the coating looks as the player last saw the pipe.
BRUSHED = [0.62, 0.6, 0.58]
OLD_PAINT = mat(BRUSHED + [1], gloss=0.05)
# The cut coating: four shells a little larger than the pipe, with gaps where the knife went.
PEELS = [(0.0, 0.24), (0.26, 0.49), (0.51, 0.74), (0.76, 1.0)]


def pipe_file(name, material):
    write(object_file(name), {
        "materials": {"finish": material}, "meshes": pipe_meshes(),
        "objects": [obj("PipeModel", "pipe", "finish", children=pipe_fittings("finish"))]})


def pipe_files():
    tint, tiling = PIPE["rust"]
    pipe_file("pipe_rusty.json", mat(tint, "rust", gloss=0.05, tiling=tiling))
    pipe_file("pipe_stripped.json", BARE)
    pipe_file("pipe_painted.json", PAINTED)
    ripped_meshes = pipe_meshes()
    for i, (a, b) in enumerate(PEELS):
        ripped_meshes["peel%d" % (i + 1)] = piece_mesh(a, b, 0.018)
    write(object_file("pipe_ripped.json"), {
        "materials": {"bare": BARE, "coating": OLD_PAINT},
        "meshes": ripped_meshes,
        "objects": [obj("Core", "pipe", "bare", children=pipe_fittings("bare"))] +
                   [obj("Peel%d" % (i + 1), "peel%d" % (i + 1), "coating")
                    for i in range(len(PEELS))],
    })


# --- motorbike ------------------------------------------------------------------------------
def bike_mats():
    look = PIPE["bike"]
    return {
        "paint": mat(look["paint"], "paint", gloss=0.85, metal=0.2),
        "chrome": mat([0.85, 0.87, 0.9, 1], "metal", gloss=0.9, metal=1.0),
        "dark": mat(look["frame"], None, gloss=0.35),
        "tyre": mat([0.13, 0.13, 0.14, 1], "rubber", gloss=0.1, tiling=[1, 1]),
        "seat": mat(look["seat"], None, gloss=0.3),
        "engine": mat([0.55, 0.57, 0.6, 1], "metal", gloss=0.5, metal=0.7),
        "lamp": mat([1, 0.96, 0.8, 1], None, gloss=0.9, shader="Unlit/Color"),
    }


BIKE_MESHES = {
    "tyre": {"shape": "torus", "majorRadius": 0.6, "minorRadius": 0.15, "majorSegments": 28,
             "minorSegments": 10},
    "rim": {"shape": "torus", "majorRadius": 0.46, "minorRadius": 0.035, "majorSegments": 24,
            "minorSegments": 6},
    "hub": {"shape": "cylinder", "radius": 0.12, "height": 0.22, "segments": 14},
    "spoke": {"shape": "cylinder", "radius": 0.012, "height": 0.9, "segments": 5, "caps": False},
    "tank": {"shape": "sphere", "radius": 0.5, "segments": 18, "rings": 12},
    "seat": {"shape": "box", "size": [1.1, 0.14, 0.5]},
    "engine": {"shape": "box", "size": [0.75, 0.6, 0.55]},
    "fin": {"shape": "box", "size": [0.8, 0.035, 0.62]},
    "cylinder": {"shape": "cylinder", "radius": 0.2, "height": 0.45, "segments": 14},
    "frame": {"shape": "tube", "points": [[-1.3, 0.75, 0], [-0.6, 1.25, 0], [0.6, 1.35, 0],
                                          [1.2, 1.55, 0]],
              "radii": [{"at": 0, "radius": 0.05}, {"at": 1, "radius": 0.055}],
              "lengthSegments": 14, "sides": 8},
    "downtube": {"shape": "tube", "points": [[1.1, 1.45, 0], [0.7, 0.75, 0], [0.1, 0.45, 0],
                                             [-0.6, 0.55, 0]],
                 "radii": [{"at": 0, "radius": 0.05}, {"at": 1, "radius": 0.05}],
                 "lengthSegments": 14, "sides": 8},
    "swingarm": {"shape": "tube", "points": [[-0.3, 0.6, 0], [-1.45, 0.6, 0]],
                 "radii": [{"at": 0, "radius": 0.05}, {"at": 1, "radius": 0.04}],
                 "lengthSegments": 2, "sides": 8},
    "fork": {"shape": "cylinder", "radius": 0.045, "height": 1.2, "segments": 10},
    "bar": {"shape": "tube", "points": [[0, 0, -0.45], [-0.1, 0.05, -0.2], [-0.1, 0.05, 0.2],
                                        [0, 0, 0.45]],
            "radii": [{"at": 0, "radius": 0.03}, {"at": 1, "radius": 0.03}],
            "lengthSegments": 12, "sides": 8},
    "lamp": {"shape": "sphere", "radius": 0.17, "segments": 14, "rings": 10},
    "fender": {"shape": "box", "size": [0.9, 0.04, 0.34]},
    "shock": {"shape": "cylinder", "radius": 0.04, "height": 0.75, "segments": 8},
}


# The bike's parts are drawn around its engine; the shift puts the engine where a pipe mounted
# as the header says meets it.
BIKE_SHIFT = 1.95


def wheel(name, x):
    spokes = [obj("Spoke%d" % k, "spoke", "chrome", euler=[0, 0, k * 22.5]) for k in range(8)]
    return obj(name, position=[x, 0.75, 0], children=[
        obj("Tyre", "tyre", "tyre", euler=[90, 0, 0]),
        obj("Rim", "rim", "chrome", euler=[90, 0, 0]),
        obj("Hub", "hub", "chrome", euler=[90, 0, 0]),
    ] + spokes)


def bike_file():
    look = PIPE["bike"]
    write(object_file("motorbike.json"), {
        "materials": bike_mats(),
        "meshes": dict(BIKE_MESHES, seat={"shape": "box", "size": look["seatSize"]}),
        "objects": [obj("Motorbike", position=[BIKE_SHIFT, 0, 0], children=[
            wheel("RearWheel", -1.45),
            wheel("FrontWheel", 1.55),
            obj("Frame", "frame", "dark"),
            obj("DownTube", "downtube", "dark"),
            obj("SwingArmRight", "swingarm", "dark", position=[0, 0, -0.14]),
            obj("SwingArmLeft", "swingarm", "dark", position=[0, 0, 0.14]),
            obj("ShockRight", "shock", "chrome", position=[-1.0, 1.0, -0.15], euler=[0, 0, 35]),
            obj("Tank", "tank", "paint", position=[0.45, 1.5, 0], scale=look["tank"]),
            obj("Seat", "seat", "seat", position=[-0.55, 1.33, 0]),
            obj("RearFender", "fender", "paint", position=[-1.45, 1.45, 0], euler=[0, 0, 12]),
            obj("FrontFender", "fender", "paint", position=[1.5, 1.45, 0], euler=[0, 0, -10],
                scale=[0.8, 1, 0.9]),
            obj("Engine", "engine", "engine", position=[0.2, 0.78, 0], children=[
                obj("Fin%d" % k, "fin", "engine", position=[0.05, 0.12 + 0.1 * k, 0])
                for k in range(3)
            ] + [obj("Cylinder", "cylinder", "chrome", position=[0.25, 0.45, 0],
                     euler=[0, 0, -25])]),
            obj("ForkRight", "fork", "chrome", position=[1.38, 1.3, -0.13], euler=[0, 0, 18]),
            obj("ForkLeft", "fork", "chrome", position=[1.38, 1.3, 0.13], euler=[0, 0, 18]),
            obj("Handlebar", "bar", "dark", position=[1.2, 1.95, 0]),
            obj("Headlamp", "lamp", "lamp", position=[1.45, 1.75, 0], scale=[0.7, 1, 1]),
        ])],
    })


# --- how the level fits the object ----------------------------------------------------------
# Where the pipe is on the bike, the tools' paths over it on the work plan and the paint sweep's
# height, from its centre line: the first pipe's numbers are the level's hand-set ones, and the
# others keep the same distances to their own pipe.
BIKE_MOUNT = [9.25, 1.55, 0.5]  # the first pipe's mount in the game scene; turned by -78 deg
MOUNT_TURN = -78


def arc_times(ts):
    """0 to 1 along the centre line's points at ts, by length."""
    pts = [curve(PIPE["points"], t) for t in ts]
    steps = [math.dist(a, b) for a, b in zip(pts, pts[1:])]
    total = sum(steps) or 1
    out, run = [0.0], 0.0
    for d in steps:
        run += d
        out.append(run / total)
    return out


def fit_fields():
    pts = PIPE["points"]
    spans = len(pts) - 1
    # The knife: from the header's last bend down to the top of the muffler, just off the side
    # that faces the camera.
    top, bottom = (spans - 1) / spans, 1 / spans
    ts = [top + (bottom - top) * k / 14 for k in range(15)]
    knife = []
    for t, at in zip(ts, arc_times(ts)):
        x, y, _ = curve(pts, t)
        knife += [round(at, 3), round(x, 3), round(y, 3), round(-(radius_at(t) + 0.012), 3)]
    # The header's end meets the engine's cylinder where the first pipe's does.
    end = curve(pts, 1.0)
    first_end = curve(PIPES[0]["points"], 1.0)
    c, s = math.cos(math.radians(MOUNT_TURN)), math.sin(math.radians(MOUNT_TURN))
    dx, dy = first_end[0] - end[0], first_end[1] - end[1]
    mount = [BIKE_MOUNT[0] + dx * c - dy * s, BIKE_MOUNT[1] + dx * s + dy * c, BIKE_MOUNT[2]]
    height = max(p[1] for p in pts)
    first = PIPES[0]["points"]
    first_height = max(p[1] for p in first)

    def x_off(t, first_x):
        """An x that keeps the first pipe's distance to its centre line at t."""
        return curve(pts, t)[0] + first_x - curve(first, t)[0]

    def ratio(t, first_value):
        """A lean that keeps the first pipe's ratio to its centre line's x at t."""
        return first_value * curve(pts, t)[0] / curve(first, t)[0]

    return {
        "objectName": PIPE["name"],
        "knifePath": knife,
        "brushBottom": r3([x_off(0.19, 0.06), 0.45, -0.3]),
        "brushTop": r3([x_off(0.66, 0.4), 1.6 * height / first_height, -0.25]),
        "paintHeight": round(2.2 * height / first_height, 3),
        "paintLean": round(ratio(0.85, 0.55), 3),
        "paintLateLean": round(ratio(1.0, 0.25), 3),
        "bikeMount": r3(mount),
        "clampScale": round(radius_at(0.2) / first_clamp_radius(), 3),
    }


def first_clamp_radius():
    global PIPE
    keep, PIPE = PIPE, PIPES[0]
    r = radius_at(0.2)
    PIPE = keep
    return r


def fit_file():
    fields = fit_fields()
    fields.update({"mainManager": "/Level#MainManager", "knife": "/knife#Animator",
                   "brush": "/brushContainer/brush#Animator",
                   "painter": "/brushContainer/paintSphere/PaintBall#MeshPainter",
                   "pipeBike": "/pipeBike", "clamp": "/WorkPlan/WorkPlan/Stand/Clamp"})
    write(object_file("level_fit.json"), {
        "objects": [obj("Fit", components=[{"type": "LevelFit", "fields": fields}])]})


for PIPE in PIPES:
    pipe_files()
    bike_file()
    fit_file()
PIPE = PIPES[0]
# The demo scenes and the preview include the first object's files from its own folder.

# --- work plan and garage -------------------------------------------------------------------
WOOD = mat([1, 1, 1, 1], "wood", gloss=0.15, tiling=[1, 1])
write("workplan.json", {
    "materials": {
        "wood": WOOD,
        "legs": mat([0.32, 0.34, 0.4, 1], None, gloss=0.3),
        "steel": mat([0.6, 0.63, 0.68, 1], "metal", gloss=0.6, metal=0.8),
        "mat": mat([0.2, 0.55, 0.45, 1], None, gloss=0.05),
        "tin": mat([0.95, 0.75, 0.2, 1], "paint", gloss=0.7, metal=0.3),
        "rag": mat([0.85, 0.3, 0.3, 1], None, gloss=0.02),
    },
    "meshes": {
        "top": {"shape": "box", "size": [3.2, 0.16, 1.6]},
        "leg": {"shape": "box", "size": [0.14, 1.25, 0.14]},
        "shelf": {"shape": "box", "size": [3.0, 0.06, 1.4]},
        "mat": {"shape": "box", "size": [1.6, 0.02, 1.0]},
        "standBase": {"shape": "cylinder", "radius": 0.28, "height": 0.06, "segments": 20},
        "standPost": {"shape": "cylinder", "radius": 0.035, "height": 0.5, "segments": 10},
        "standClamp": {"shape": "torus", "majorRadius": 0.2, "minorRadius": 0.03,
                       "majorSegments": 18, "minorSegments": 6},
        "tin": {"shape": "cylinder", "radius": 0.16, "height": 0.26, "segments": 16},
        "rag": {"shape": "box", "size": [0.4, 0.05, 0.3]},
    },
    "objects": [obj("WorkPlan", position=[0.25, -0.35, 0.55], children=[
        obj("Top", "top", "wood", position=[0, -0.08, 0]),
        obj("Shelf", "shelf", "legs", position=[0, -0.95, 0], shadows=False),
    ] + [obj("Leg%d" % k, "leg", "legs", position=[sx * 1.45, -0.78, sz * 0.65])
         for k, (sx, sz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)])] + [
        obj("Mat", "mat", "mat", position=[-0.05, 0.01, -0.15], shadows=False),
        obj("Stand", position=[-0.25, 0.0, -0.55], children=[
            obj("Base", "standBase", "steel", position=[0, 0.03, 0]),
            obj("Post", "standPost", "steel", position=[0, 0.28, 0.12]),
            obj("Clamp", "standClamp", "steel", position=[0.03, 0.45, 0], euler=[0, 0, -8]),
        ]),
        obj("PaintTin", "tin", "tin", position=[1.05, 0.13, -0.1]),
        obj("Rag", "rag", "rag", position=[-1.05, 0.03, 0.1], euler=[0, 25, 0]),
    ])],
})

write("garage.json", {
    "materials": {
        "floor": mat([0.62, 0.64, 0.7, 1], "paint", gloss=0.1, tiling=[12, 6]),
        "wall": mat([0.5, 0.72, 0.82, 1], "paint", gloss=0.05, tiling=[8, 4]),
        "stripe": mat([0.98, 0.8, 0.25, 1], None, gloss=0.1),
        "shelf": mat([1, 1, 1, 1], "wood", gloss=0.05),
        "tinRed": mat([0.9, 0.25, 0.25, 1], "paint", gloss=0.6, metal=0.3),
        "tinGreen": mat([0.3, 0.75, 0.4, 1], "paint", gloss=0.6, metal=0.3),
        "tinBlue": mat([0.2, 0.45, 0.9, 1], "paint", gloss=0.6, metal=0.3),
        "bracket": mat([0.3, 0.32, 0.38, 1], None, gloss=0.3),
        "frame": mat([0.95, 0.95, 0.92, 1], None, gloss=0.05),
        "glass": mat([0.75, 0.9, 1.0, 1], None, gloss=0.9, shader="Unlit/Color"),
    },
    "meshes": {
        "floor": {"shape": "box", "size": [60, 0.2, 30]},
        "wall": {"shape": "box", "size": [60, 14, 0.2]},
        "stripe": {"shape": "box", "size": [60, 0.25, 0.05]},
        "shelf": {"shape": "box", "size": [2.4, 0.08, 0.4]},
        "bracket": {"shape": "box", "size": [0.06, 0.25, 0.3]},
        "tin": {"shape": "cylinder", "radius": 0.14, "height": 0.3, "segments": 14},
        "tinSmall": {"shape": "cylinder", "radius": 0.1, "height": 0.2, "segments": 12},
        "frame": {"shape": "box", "size": [1.5, 1.1, 0.05]},
        "glass": {"shape": "box", "size": [1.3, 0.9, 0.05]},
        "bar": {"shape": "box", "size": [0.05, 0.9, 0.06]},
    },
    "objects": [obj("Garage", children=[
        obj("Floor", "floor", "floor", position=[5, -1.7, 4], shadows=False),
        obj("BackWall", "wall", "wall", position=[5, 5.3, 2.6], shadows=False),
        obj("Stripe", "stripe", "stripe", position=[5, 0.9, 2.47], shadows=False),
        obj("Shelf", position=[0.3, 2.2, 2.3], children=[
            obj("Board", "shelf", "shelf"),
            obj("BracketL", "bracket", "bracket", position=[-0.9, -0.15, 0.05]),
            obj("BracketR", "bracket", "bracket", position=[0.9, -0.15, 0.05]),
            obj("TinRed", "tin", "tinRed", position=[-0.7, 0.19, 0]),
            obj("TinGreen", "tinSmall", "tinGreen", position=[-0.35, 0.14, 0.02]),
            obj("TinBlue", "tin", "tinBlue", position=[0.55, 0.19, 0]),
            obj("TinRed2", "tinSmall", "tinRed", position=[0.85, 0.14, 0.02]),
        ]),
        obj("Window", position=[-2.3, 3.4, 2.47], children=[
            obj("Frame", "frame", "frame", shadows=False),
            obj("Glass", "glass", "glass", position=[0, 0, -0.02], shadows=False),
            obj("Bar", "bar", "frame", position=[0, 0, -0.04], shadows=False),
        ]),
    ])],
})

# --- tools ----------------------------------------------------------------------------------
write("brush.json", {
    "materials": {
        "handle": mat([0.95, 0.55, 0.2, 1], "paint", gloss=0.6),
        "ferrule": mat([0.8, 0.82, 0.86, 1], "metal", gloss=0.8, metal=1.0),
        "bristles": mat([0.3, 0.3, 0.32, 1], "metal", gloss=0.3, metal=0.6, tiling=[4, 1]),
    },
    "meshes": {
        "handle": {"shape": "cylinder", "radius": 0.05, "height": 0.75, "segments": 12},
        "knob": {"shape": "sphere", "radius": 0.07, "segments": 12, "rings": 8},
        "block": {"shape": "box", "size": [0.42, 0.12, 0.16]},
        "bristles": {"shape": "box", "size": [0.38, 0.14, 0.13]},
    },
    "objects": [obj("BrushModel", children=[
        # Where the bristles pass, the rust of the pipe on the work plan comes off.
        obj("Stripper", position=[0, 0.05, 0], components=[
            {"type": "MeshPainter", "fields": {"targetName": "pipeWorkPlanBlend",
                                               "color": BRUSHED + [0], "radius": 0.32,
                                               "softness": 0.6}}]),
        obj("Bristles", "bristles", "bristles", position=[0, 0.07, 0]),
        obj("Block", "block", "handle", position=[0, 0.2, 0]),
        obj("Ferrule", "handle", "ferrule", position=[0, 0.32, 0], scale=[1.3, 0.12, 1.3]),
        obj("Handle", "handle", "handle", position=[0, 0.65, 0]),
        obj("Knob", "knob", "handle", position=[0, 1.03, 0]),
    ])],
})

write("knife.json", {
    "materials": {
        "handle": mat([0.98, 0.78, 0.1, 1], "paint", gloss=0.6),
        "grip": mat([0.15, 0.15, 0.17, 1], "rubber", gloss=0.1),
        "blade": mat([0.88, 0.9, 0.94, 1], "metal", gloss=0.95, metal=1.0),
    },
    "meshes": {
        "handle": {"shape": "box", "size": [0.16, 0.7, 0.08]},
        "grip": {"shape": "box", "size": [0.17, 0.3, 0.085]},
        "blade": {"shape": "box", "size": [0.1, 0.28, 0.015]},
        "tip": {"shape": "box", "size": [0.07, 0.07, 0.015]},
    },
    "objects": [obj("KnifeModel", children=[
        obj("Tip", "tip", "blade", position=[0.015, 0.03, 0], euler=[0, 0, 45]),
        obj("Blade", "blade", "blade", position=[0, 0.16, 0]),
        obj("Handle", "handle", "handle", position=[0, 0.63, 0]),
        obj("Grip", "grip", "grip", position=[0, 0.7, 0]),
    ])],
})

write("paint_sphere.json", {
    "materials": {
        "paint": mat([0.08, 0.36, 0.92, 1], "paint", gloss=1.0, metal=0.3),
        "ring": mat([1, 1, 1, 0.35], None, gloss=0.2, shader="Unlit/Color"),
    },
    "meshes": {
        "ball": {"shape": "sphere", "radius": 0.16, "segments": 20, "rings": 14},
        "ring": {"shape": "torus", "majorRadius": 0.24, "minorRadius": 0.012, "majorSegments": 24,
                 "minorSegments": 4},
    },
    "objects": [obj("PaintBall", "ball", "paint", components=[
        {"type": "MeshPainter", "fields": {"targetName": "pipeWorkPlanStripped",
                                           "color": [0.08, 0.36, 0.92, 1], "radius": 0.34,
                                           "softness": 0.45, "sweep": True, "sweepFrom": 0.0,
                                           "sweepTo": 2.2, "sweepEdge": 0.3}}],
        children=[obj("Halo", "ring", "ring", euler=[90, 0, 0], shadows=False)])],
})

if __name__ == "__main__":
    print("art written to", HERE)


# --- a preview of all of it, for looking at the art alone (pipe-restore --scene art/preview.json)
def include(name, path, position=None, euler=None, active=True):
    o = obj(name, position=position, euler=euler, active=active)
    o["children"] = [{"include": path}]
    return o


write("preview.json", {
    "objects": [
        {"name": "Main Camera", "transform": {"position": [0.3, 1.15, -4.3], "euler": [4, 0, 0]},
         "components": [{"type": "Camera", "fields": {"isMain": True, "fieldOfView": 42,
                                                      "background": [0.55, 0.75, 0.88, 1]}}]},
        {"name": "Sun", "transform": {"euler": [48, 28, 0]},
         "components": [{"type": "Light", "kind": "directional",
                         "fields": {"intensity": 1.05, "color": [1, 0.96, 0.9], "shadows": True}}]},
        {"name": "Fill", "transform": {"position": [-2.5, 2.5, -3]},
         "components": [{"type": "Light", "kind": "point",
                         "fields": {"intensity": 0.6, "range": 9, "color": [0.75, 0.85, 1]}}]},
        include("Garage", "art/garage.json"),
        include("WorkPlanArt", "art/workplan.json"),
        include("Bike", "art/objects/classic/motorbike.json", position=[-5.5, -1.6, 1.2]),
        include("pipeWorkPlanStripped", "art/objects/classic/pipe_stripped.json"),
        include("Ripped", "art/objects/classic/pipe_ripped.json", position=[1.3, 0, 0.4], active=True),
        include("Brush", "art/brush.json", position=[0.9, 0.4, -0.3], euler=[0, 0, -20]),
        include("Knife", "art/knife.json", position=[-0.55, 0.3, -0.3], euler=[0, 0, 25]),
        include("PaintSphere", "art/paint_sphere.json", position=[0.15, 0.6, -0.05]),
    ]})
