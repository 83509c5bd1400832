#!/usr/bin/env python3
"""Writes the level scenery assets and their catalog lines:

  assets/data/levels/colorenv_S.json      ColorEnv of section S (1-9)          colorenv/S
  assets/data/levels/colorennemy_*.json   colorEnnemy of the two sides         colorennemy/player, /enemy
  assets/templates/levels/platform_N.json platform templates 0-7 (unit squares template/level/platform/N
                                          scaled by the layout; 0, 4, 5, 6 take the terrain colour)
  assets/templates/levels/object_N.json   loose props 0-4                      template/level/object/N
  assets/templates/levels/environment_E.json  environments 0 and 1             template/level/environment/E

Environment 0 is loaded for every level: far and near hill silhouettes and a tree line that drift with
the camera, drifting dust in front, and a tile grid sprinkled with random tiles (coloured by the
section). Environment 1 is added at level index 80 only: ruined pillars and embers.

The silhouettes are dark and translucent so that the section's sky gradient and terrain colour give
each section its look. Run: python3 tools/gen_level_assets.py
"""
import json
import math
import os
import random
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_levels  # noqa: E402

ROOT = gen_levels.ROOT
DATA = os.path.join(ROOT, "assets", "data", "levels")
TEMPLATES = os.path.join(ROOT, "assets", "templates", "levels")

# section: menu colours (1 colours the level page: kept light enough to read on its dark backdrop), terrain, hexagon colours (tile grid, hexagon sprite), sky from horizon to zenith
SCHEMES = {
    1: (["#8ecae6", "#7cc26a"], "#4f7a3a", ["#6aa84f40", "#ffffff30"], ["#eaf6d8", "#b9e0ee", "#6fb3dd"]),
    2: (["#f4a259", "#f2b061"], "#b87a3d", ["#e9c46a40", "#fff3d630"], ["#fde2b3", "#f7bf7d", "#e9874a"]),
    3: (["#5e4b7a", "#a48fd0"], "#4b3b5c", ["#7a6a9a40", "#b8a9d930"], ["#6d5a8c", "#43365e", "#221b33"]),
    4: (["#cfe3f2", "#a9cbe6"], "#8fa6bf", ["#ffffff50", "#d9e8f540"], ["#f7fbff", "#dcebf7", "#a9cbe6"]),
    5: (["#e2562c", "#ff6b3d"], "#3a2a2a", ["#ff7b3940", "#ffb38a30"], ["#f06a33", "#a8321a", "#4a140c"]),
    6: (["#8fbf3a", "#9fd84a"], "#2f4a2a", ["#a4de0240", "#dfff8a30"], ["#9fcf45", "#4e7a24", "#1d2b16"]),
    7: (["#33406b", "#7f95e0"], "#2a3448", ["#5b6ea840", "#9fb4ff30"], ["#46558c", "#1f2849", "#0b1026"]),
    8: (["#ff7e5f", "#ff9a6b"], "#6b3a5a", ["#ffd1a940", "#fff0e030"], ["#ffd08a", "#ff9a6b", "#c2557a"]),
    9: (["#c9a23a", "#e0b84a"], "#1f1a14", ["#c9a23a40", "#ffe08a30"], ["#5e4a24", "#2c2314", "#0d0b08"]),
}
SIDES = {"player": ["#f2f2f2", "#3fa9f5"], "enemy": ["#2b2b2b", "#e63946"]}


def r3(v):
    return round(v + 0.0, 3)


def text(obj):
    """Indented JSON with short number lists kept on one line."""
    s = json.dumps(obj, indent=2)
    return re.sub(r"\[\s+([-0-9.e]+),\s+([-0-9.e]+)\s+\]", r"[\1, \2]", s) + "\n"


def write(path, obj):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text(obj))


def shape(kind, color, order, **kw):
    c = {"type": "ShapeRenderer", "shape": kind, "color": color, "sortingOrder": order}
    c.update(kw)
    return c


def platforms():
    P = {
        0: ("StonePlatform", "#808080", {}, [], 0.8),
        1: ("WoodPlatform", "#8b5a2b", {"useGradient": True, "gradientColor": "#5e3b1a"},
            [("Grain", [0, 0.1], shape("box", "#a9743d", -8, size=[0.96, 0.12]))], 0.8),
        2: ("MetalPlatform", "#8d99ae", {"useGradient": True, "gradientColor": "#5c677d"},
            [("Rim", [0, 0.42], shape("box", "#c5ccd8", -8, size=[1, 0.16]))], 0.6),
        3: ("IcePlatform", "#bde0fe", {"useGradient": True, "gradientColor": "#8ecae6"}, [], 0.1),
        4: ("StoneSlab", "#808080", {}, [("Shade", [0, -0.35], shape("box", "#00000040", -8, size=[1, 0.3]))], 0.8),
        5: ("MossyStone", "#808080", {}, [("Moss", [0, 0.4], shape("box", "#6aa84fc0", -8, size=[1, 0.2]))], 0.8),
        6: ("StoneBeam", "#808080", {}, [("Edge", [0, 0.44], shape("box", "#ffffff30", -8, size=[1, 0.12]))], 0.8),
        7: ("DarkMetalPlatform", "#343a40", {"useGradient": True, "gradientColor": "#1b1e21"},
            [("Rim", [0, 0.42], shape("box", "#6c757d", -8, size=[1, 0.16]))], 0.6),
    }
    out = {}
    for i, (name, color, extra, kids, friction) in P.items():
        out[i] = {
            "name": name, "tag": "Ground", "layer": 0,
            "components": [{"type": "BoxCollider2D", "size": [1, 1], "friction": friction},
                           shape("box", color, -9, size=[1, 1], **extra)],
            "children": [{"name": n, "position": p, "components": [c]} for n, p, c in kids],
        }
    return out


def objects():
    O = {
        0: ("Crate", 1.0, {"type": "BoxCollider2D", "size": [0.8, 0.8]}, shape("box", "#9c6b3c", 0, size=[0.8, 0.8]),
            [("Inner", shape("box", "#7a5230", 0, size=[0.56, 0.56]))]),
        1: ("BigCrate", 2.5, {"type": "BoxCollider2D", "size": [1.2, 1.2]}, shape("box", "#8a5d33", 0, size=[1.2, 1.2]),
            [("Inner", shape("box", "#6b4727", 0, size=[0.9, 0.9]))]),
        2: ("Barrel", 1.5, {"type": "CircleCollider2D", "radius": 0.4}, shape("circle", "#a0522d", 0, radius=0.4),
            [("Band", shape("box", "#5a2e17", 0, size=[0.8, 0.12]))]),
        3: ("Plank", 1.0, {"type": "BoxCollider2D", "size": [2.0, 0.2]}, shape("box", "#b08050", 0, size=[2.0, 0.2]), []),
        # A ball is placed at any turn; its spot is mirrored on those turned by less than half a turn
        # (rotAuto), so that no two look alike.
        4: ("Ball", 0.5, {"type": "CircleCollider2D", "radius": 0.3}, shape("circle", "#d9d9d9", 0, radius=0.3),
            [("Stripe", shape("box", "#e63946", 0, size=[0.6, 0.1])),
             ("Spot", [shape("polygon", "#1d3557", 0, points=[[0.05, 0.07], [0.22, 0.12], [0.12, 0.2]]),
                       {"type": "rotAuto", "sp": "Spot"}])]),
    }
    assert len(O) == gen_levels.OBJECT_TEMPLATES
    out = {}
    for i, (name, mass, col, sprite, kids) in O.items():
        out[i] = {
            "name": name, "tag": "Loose", "layer": 8,
            "components": [{"type": "Rigidbody2D", "mass": mass, "angularDrag": 0.2}, dict(col, friction=0.6), sprite],
            "children": [{"name": n, "components": c if isinstance(c, list) else [c]} for n, c in kids],
        }
    return out


def hills(rng, x0, x1, base, amp, step, bottom):
    pts = [[x0, bottom], [x1, bottom]]
    n = int((x1 - x0) / step)
    ph1, ph2 = rng.uniform(0, 6.3), rng.uniform(0, 6.3)
    for k in range(n, -1, -1):
        x = x0 + (x1 - x0) * k / n
        y = base + amp * (0.6 * math.sin(x * 0.05 + ph1) + 0.4 * math.sin(x * 0.13 + ph2))
        pts.append([r3(x), r3(y)])
    return pts


def layer(name, kind, speed, z, sprite, children=()):
    """A background layer at the environment's top: BackgroundManag sets its sprite's drawing order from its depth z."""
    comps = [{"type": "BackgroundManag", "index": kind, "z": z, "sp": name if sprite else None}]
    if sprite:
        comps.append(sprite)
    comps += speed
    return {"name": name, "components": comps, "children": list(children)}


def environment0():
    rng = random.Random(80)
    far = shape("polygon", "#00000020", -60, points=hills(rng, -45, 85, 1.0, 3.0, 2.5, -40))
    near = shape("polygon", "#00000030", -50, points=hills(rng, -45, 130, -1.5, 2.5, 2.5, -40))
    trees = []
    x = -30.0
    while x < 150:
        h = rng.uniform(3, 6)
        w = h * rng.uniform(0.35, 0.5)
        base = rng.uniform(-3.5, -2.0)
        trees.append({"name": "Tree", "position": [r3(x), r3(base)], "components": [
            shape("box", "#00000040", -41, size=[0.35, h * 0.4], offset=[0, r3(h * 0.2)]),
            shape("polygon", "#00000038", -40, points=[[r3(-w), r3(h * 0.3)], [r3(w), r3(h * 0.3)], [0, r3(h)]])]})
        x += rng.uniform(4, 9)
    dust = [{"name": "Mote", "position": [r3(rng.uniform(-30, 260)), r3(rng.uniform(-8, 14))],
             "components": [shape("circle", "#ffffff40", 30, radius=r3(rng.uniform(0.04, 0.1)))]} for _ in range(40)]
    tiles = {"name": "TileMap", "position": [-15, -10], "components": [
        {"type": "TileGrid", "cellSize": [5, 5], "sortingOrder": -80},
        {"type": "randomTileBackground", "NumTile": 30, "TileMapA": "TileMap",
         "tileSol": {"color": "#ffffff", "fill": 0.92}, "tileVitre": {"color": "#ffffff80", "fill": 0.55}}]}
    return {
        "name": "Environment0",
        "comment": "Behind every level. Speeds: the hills and trees follow the camera at 0.85, 0.6 and 0.4 of its motion (far ones seem further), the dust drifts against it.",
        "children": [
            tiles,
            layer("FarHills", 1, [{"type": "backgroundObj", "plat": "FarHills", "Speed": 0.85}], -60, far),
            layer("NearHills", 2, [{"type": "backgroundObj", "plat": "NearHills", "Speed": 0.6}], -50, near),
            {"name": "Trees", "components": [{"type": "ParralaxTree", "Speed": 0.4}], "children": trees},
            {"name": "Dust", "components": [{"type": "Parralax", "Speed": 10}], "children": dust},
        ],
    }


def environment1():
    rng = random.Random(81)
    pillars = []
    x = -30.0
    while x < 120:
        h = rng.uniform(4, 10)
        pillars.append({"name": "Pillar", "position": [r3(x), -6], "components": [
            shape("box", "#00000055", -55, size=[r3(rng.uniform(1.0, 2.0)), r3(h)], offset=[0, r3(h / 2)])]})
        x += rng.uniform(6, 14)
    embers = [{"name": "Ember", "position": [r3(rng.uniform(-30, 220)), r3(rng.uniform(-6, 14))],
               "components": [shape("circle", "#ff8c3a90", 31, radius=r3(rng.uniform(0.05, 0.12)))]} for _ in range(30)]
    return {
        "name": "Environment1",
        "comment": "Added at level index 80 only, over environment 0.",
        "children": [
            {"name": "Ruins", "components": [{"type": "backgroundObj", "Speed": 0.7}], "children": pillars},
            {"name": "Embers", "components": [{"type": "Parralax", "Speed": 6}], "children": embers},
        ],
    }


def main():
    cat = []
    for s, (menu, terrain, hexa, sky) in SCHEMES.items():
        keys = [{"time": t, "color": c} for t, c in zip((0, 0.5, 1), sky)]
        write(os.path.join(DATA, f"colorenv_{s}.json"),
              {"colors": menu, "Terrain": terrain, "Hecagon": hexa, "background2": {"keys": keys}})
        cat.append((f"colorenv/{s}", f"data/levels/colorenv_{s}.json"))
    for side, cols in SIDES.items():
        write(os.path.join(DATA, f"colorennemy_{side}.json"), {"col": cols})
        cat.append((f"colorennemy/{side}", f"data/levels/colorennemy_{side}.json"))
    ps = platforms()
    assert len(ps) == gen_levels.PLATFORM_TEMPLATES
    for i, t in ps.items():
        write(os.path.join(TEMPLATES, f"platform_{i}.json"), t)
        cat.append((f"template/level/platform/{i}", f"templates/levels/platform_{i}.json"))
    for i, t in objects().items():
        write(os.path.join(TEMPLATES, f"object_{i}.json"), t)
        cat.append((f"template/level/object/{i}", f"templates/levels/object_{i}.json"))
    for e, t in ((0, environment0()), (1, environment1())):
        write(os.path.join(TEMPLATES, f"environment_{e}.json"), t)
        cat.append((f"template/level/environment/{e}", f"templates/levels/environment_{e}.json"))
    cat.append(("scene/level", "scenes/level.json"))
    added = gen_levels.merge_catalog(cat)
    print(f"wrote {len(cat) - 1} level assets; {added} catalog lines added")


if __name__ == "__main__":
    main()
