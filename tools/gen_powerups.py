#!/usr/bin/env python3
"""Writes the twelve power-up templates (assets/templates/abilities/powerup_N.json), the level's
pick-up whose number comes from its placement rotation (assets/templates/levels/powerup.json), the
list asset of the twelve (assets/data/abilities/powerups.json) and the bubble's icon sources, which
it prints for the game scene. Each template's first child is its icon: the pick-up and the bubble read
it from there. Run from anywhere:

    python3 tools/gen_powerups.py
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Power number: (name, icon shape, icon colour).
POWERS = {
    1: ("kick boots", {"shape": "box", "size": [0.5, 0.34]}, [1.0, 0.55, 0.1, 1]),
    2: ("default sword", {"shape": "capsule", "size": [0.16, 0.7]}, [0.85, 0.88, 0.95, 1]),
    3: ("claws", {"shape": "polygon", "points": [[-0.3, -0.3], [0.0, 0.35], [0.3, -0.3], [0.0, -0.1]]}, [0.9, 0.15, 0.2, 1]),
    4: ("gauntlet", {"shape": "box", "size": [0.44, 0.44]}, [0.95, 0.8, 0.2, 1]),
    5: ("gun", {"shape": "box", "size": [0.6, 0.18]}, [0.45, 0.45, 0.5, 1]),
    6: ("gun", {"shape": "box", "size": [0.6, 0.24]}, [0.3, 0.55, 0.85, 1]),
    7: ("gun", {"shape": "box", "size": [0.66, 0.3]}, [0.2, 0.35, 0.7, 1]),
    8: ("energy blast", {"shape": "circle", "radius": 0.28}, [0.3, 0.95, 1.0, 1]),
    9: ("whip", {"shape": "capsule", "size": [0.1, 0.7]}, [0.6, 0.35, 0.15, 1]),
    10: ("motorbike", {"shape": "capsule", "size": [0.7, 0.3]}, [0.2, 0.8, 0.3, 1]),
    11: ("katana", {"shape": "capsule", "size": [0.12, 0.8]}, [0.75, 0.3, 0.95, 1]),
    12: ("great sword", {"shape": "capsule", "size": [0.24, 0.85]}, [1.0, 0.3, 0.6, 1]),
}


def pickup(number, from_rotation):
    name, icon, color = POWERS[number]
    what = ("The level's power-up: its number is its placement rotation + 1 (11 degrees and over: a random one)"
            if from_rotation else f"Power-up {number} ({name})")
    return {
        "comment": f"{what}. Collectable 1.2 s after it starts; it swaps with the selected slot and comes back 3 s later. Its first child is the icon.",
        "name": "PowerUp",
        "layer": 0,
        "components": [
            {"type": "CircleCollider2D", "enabled": False, "radius": 0.7, "isTrigger": True},
            {"type": "PowerUp", "cl": "", "NumPower": number, "stateValue": from_rotation, "spIcon": "Icon",
             "impact": "Impact", "puc": "powerups/list", "PowerSound": "sound/pickup"},
        ],
        "children": [
            {"name": "Icon", "components": [dict({"type": "ShapeRenderer", "color": color, "sortingOrder": 31}, **icon)]},
            {"name": "Bubble", "components": [
                {"type": "ShapeRenderer", "shape": "circle", "radius": 0.55, "color": [1, 1, 1, 0.28], "sortingOrder": 30}]},
            {"name": "Impact", "active": False, "components": [
                {"type": "ParticleSystem", "looping": False, "duration": 0.1, "burstCount": 24, "startLifetime": 0.5,
                 "startSpeed": 5, "startSize": 0.16, "gravityModifier": 0, "maxParticles": 30, "sortingOrder": 32,
                 "colorOverLifetime": {"keys": [{"time": 0, "color": color}, {"time": 1, "color": color[:3] + [0]}]}}]},
        ],
    }


def write(rel, obj):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(obj, f, indent=1)
        f.write("\n")


def main():
    for n in POWERS:
        write(f"assets/templates/abilities/powerup_{n}.json", pickup(n, False))
    write("assets/templates/levels/powerup.json", pickup(1, True))
    write("assets/data/abilities/powerups.json",
          {"PowerUp": [f"template/powerup/{n}" for n in POWERS]})
    # The bubble's icon sources, entry N for power N (entry 0 is never shown).
    icons = [{"name": "Icon0", "components": [{"type": "ShapeRenderer", "shape": "circle", "radius": 0.2, "color": [0, 0, 0, 0]}]}]
    for n, (_, icon, color) in POWERS.items():
        icons.append({"name": f"Icon{n}", "components": [dict({"type": "ShapeRenderer", "color": color}, **icon)]})
    print(json.dumps(icons))


if __name__ == "__main__":
    main()
