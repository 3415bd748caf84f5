#!/usr/bin/env python3
"""Draws the web app's icons with the game itself: the repainted pipe of the level's art, turned
across the square and lit as on the bench, over the rust colour of the page's theme.

    web/icons/make_icons.py [PIPE_RESTORE]     (default build/release/pipe-restore)

Writes the PNGs beside this script; they are committed, like the art they are drawn from. Run it
again after the pipe's art changes. The game draws through its window backend (offscreen when
there is no display), one picture per size, so every size is drawn at its own pixels.
"""
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
BACKGROUND = "#b5532a"

# (file, size in pixels, camera distance). A maskable icon is cut to a circle or a rounded
# square by the phone, so its pipe keeps to the middle 80 %.
ICONS = [
    ("icon-512.png", 512, 3.3),
    ("icon-192.png", 192, 3.3),
    ("apple-touch-icon.png", 180, 3.3),
    ("maskable-512.png", 512, 4.4),
]


def scene(distance):
    pipe = {"name": "Pipe", "transform": {"position": [-0.24, -1.12, 0]},
            "children": [{"include": "art/objects/classic/pipe_painted.json"}]}
    return {"objects": [
        {"name": "Main Camera", "transform": {"position": [0, 0, -distance]},
         "components": [{"type": "Camera", "fields": {"isMain": True, "fieldOfView": 42,
                                                      "background": BACKGROUND}}]},
        {"name": "Sun", "transform": {"euler": [40, 30, 0]},
         "components": [{"type": "Light", "kind": "directional",
                         "fields": {"intensity": 1.1, "color": [1, 0.96, 0.9]}}]},
        {"name": "Fill", "transform": {"position": [-2.5, 1.5, -3]},
         "components": [{"type": "Light", "kind": "point",
                         "fields": {"intensity": 0.7, "range": 9, "color": [0.8, 0.88, 1]}}]},
        {"name": "Turn", "transform": {"euler": [0, 0, -38]}, "children": [pipe]},
    ]}


def main():
    game = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                           os.path.join(ROOT, "build", "release", "pipe-restore"))
    with tempfile.TemporaryDirectory(prefix="pipe-restore-icons-") as tmp:
        for name, size, distance in ICONS:
            path = os.path.join(tmp, f"icon-{distance}.json")
            with open(path, "w") as f:
                json.dump(scene(distance), f)
            subprocess.run([game, "--scene", path, "--size", f"{size}x{size}", "--frames", "3",
                            "--mute", "--data-dir", tmp,
                            "--screenshot-at", f"0:{os.path.join(HERE, name)}"],
                           check=True, cwd=ROOT, stdout=subprocess.DEVNULL)
            print(f"web/icons/{name}: {size}x{size}")


if __name__ == "__main__":
    main()
