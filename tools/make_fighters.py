#!/usr/bin/env python3
"""Writes the fighter templates (assets/templates/fighters/player.json and enemy.json).

Both fighters share one body; they differ in side (layer), colour and the player flags. The body
and joint order is the one documented in assets/templates/fighters/README.md: later templates
(bosses, special enemies) follow it, because attacks index the joints and the corpse's bodies.

Run from anywhere:  python3 tools/make_fighters.py [--no-draw]
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "assets", "templates", "fighters")

# name, field in PlayerDirection, centre (x, y), mass, collider, joint (parent, anchor, limits), motor
# Feet (shins) are six-sided with a chamfered bottom so that they roll over bumps instead of catching.
FOOT = [[-0.07, 0.29], [-0.07, -0.25], [-0.04, -0.29], [0.04, -0.29], [0.07, -0.25], [0.07, 0.29]]
BODIES = [
    # The order of the children is the order of the hinge joints (UnitLife.hjs), so it is fixed.
    dict(name="Chest", field="rb", pos=[0, 1.55], mass=2, box=[0.36, 0.44]),
    dict(name="Head", field="tete", pos=[0, 1.93], mass=0.5, circle=0.16,
         joint=("Chest", [0, -0.16], [-30, 30])),
    dict(name="Arm1", field="bras_1", pos=[0.1, 1.51], mass=0.3, box=[0.12, 0.40],
         joint=("Chest", [0, 0.20], [-150, 150])),
    dict(name="Arm2", field="bras_2", pos=[-0.1, 1.51], mass=0.3, box=[0.12, 0.40],
         joint=("Chest", [0, 0.20], [-150, 150])),
    dict(name="Hand1", field="main_1", pos=[0.1, 1.11], mass=0.3, box=[0.11, 0.40],
         joint=("Arm1", [0, 0.20], [-60, 60])),
    dict(name="Hand2", field="main_2", pos=[-0.1, 1.11], mass=0.3, box=[0.11, 0.40],
         joint=("Arm2", [0, 0.20], [-60, 60])),
    dict(name="Leg1", field="jambe_1R", pos=[0.07, 0.83], mass=0.3, box=[0.16, 0.50],
         joint=("Pelvis", [0, 0.25], [-12, 12])),
    dict(name="Foot1", field="Pied1", pos=[0.07, 0.29], mass=0.3, poly=FOOT, friction=0.8,
         joint=("Leg1", [0, 0.29], [0, 40]), motor=True),
    dict(name="Leg2", field="jambe_2R", pos=[-0.07, 0.83], mass=0.3, box=[0.16, 0.50],
         joint=("Pelvis", [0, 0.25], [-12, 12])),
    dict(name="Foot2", field="Pied2", pos=[-0.07, 0.29], mass=0.3, poly=FOOT, friction=0.8,
         joint=("Leg2", [0, 0.29], [-40, 0]), motor=True),
    dict(name="Pelvis", field="rb2", pos=[0, 1.18], mass=2, box=[0.32, 0.30],
         joint=("Chest", [0, 0.15], [-20, 20])),
]
# ActiveDeath.rbs: indexes 0, 5, 6, 9 and 10 (chest, pelvis, head, both feet) are watched for rest.
CORPSE_ORDER = ["Chest", "Arm1", "Arm2", "Hand1", "Hand2", "Pelvis", "Head", "Leg1", "Leg2", "Foot1", "Foot2"]

SIDES = {
    "player": dict(root="Player", layer=9, attack_layer=11, colour="#f5c542", player=True),
    "enemy": dict(root="Enemy", layer=10, attack_layer=12, colour="#e74c3c", player=False),
    # Bosses stand a fifth taller than the others, with the mass of a body of that size.
    "boss": dict(root="Boss", layer=10, attack_layer=12, colour="#7d3c98", player=False, scale=1.2, pinned_bar=True),
}

# Bosses on the boss body with parts of their own: the components their attacks need on their own
# bodies (`extra`), the bodies they start without (`inactive`: the tentacle boss grows its limbs as
# it loses life), limbs hinged elsewhere (`joints`) and hinges without limits (`free`).
BOSSES = {
    # The feet lead the kick: their touches of ground and crates during it are the bounces.
    "boss_kicker": dict(root="KickBoss", colour="#6c3483",
                        extra={"Foot1": [{"type": "RebonBoss"}], "Foot2": [{"type": "RebonBoss"}]}),
    "boss_charger": dict(root="ChargeBoss", colour="#a04000", scale=1.3),
    # Its limbs are the tentacles' roots, on free hinges so that they whirl all the way round.
    "boss_tentacle": dict(root="TentacleBoss", colour="#117a65", free=["Arm1", "Arm2", "Hand1", "Hand2"]),
    # Free shoulders and elbows: the spin turns both arms all the way round.
    "boss_spinner": dict(root="SpinBoss", colour="#1f618d", free=["Arm1", "Arm2", "Hand1", "Hand2"]),
}


def scaled(b, k):
    """The body b made k times larger: positions, sizes and anchors by k, masses by k squared."""
    if k == 1:
        return b
    b = dict(b)
    b["pos"] = [round(v * k, 4) for v in b["pos"]]
    b["mass"] = round(b["mass"] * k * k, 4)
    for key in ("box",):
        if key in b:
            b[key] = [round(v * k, 4) for v in b[key]]
    if "circle" in b:
        b["circle"] = round(b["circle"] * k, 4)
    if "poly" in b:
        b["poly"] = [[round(x * k, 4), round(y * k, 4)] for x, y in b["poly"]]
    if "joint" in b:
        parent, anchor, limits = b["joint"]
        b["joint"] = (parent, [round(v * k, 4) for v in anchor], limits)
    return b


def shape_renderer(b, colour):
    if "circle" in b:
        s = {"shape": 0, "radius": b["circle"]}
    elif "box" in b:
        s = {"shape": 1, "size": b["box"]}
    else:
        s = {"shape": 3, "points": b["poly"]}
    return dict({"type": "ShapeRenderer", "color": colour, "sortingOrder": 1}, **s)


def body(b, side, draw):
    if b["name"] in side.get("joints", {}):
        _, _, limits = b["joint"]
        parent, anchor = side["joints"][b["name"]]
        b = dict(b, joint=(parent, anchor, limits))
    comps = [{"type": "Rigidbody2D", "mass": b["mass"], "linearDrag": 0, "angularDrag": 1,
              "collideWithSiblings": False}]
    friction = b.get("friction", 0.6)
    if "circle" in b:
        comps.append({"type": "CircleCollider2D", "radius": b["circle"], "friction": friction})
    elif "box" in b:
        comps.append({"type": "BoxCollider2D", "size": b["box"], "friction": friction})
    else:
        comps.append({"type": "PolygonCollider2D", "points": b["poly"], "friction": friction})
    if "joint" in b:
        parent, anchor, limits = b["joint"]
        j = {"type": "HingeJoint2D", "connectedBody": parent, "anchor": anchor,
             "useLimits": b["name"] not in side.get("free", []),
             "limits": {"min": limits[0], "max": limits[1]}}
        if b.get("motor"):
            # Joint friction on the knees: without it the body pitches on slopes.
            j.update({"useMotor": True, "motor": {"motorSpeed": 0, "maxMotorTorque": 5}})
        comps.append(j)
    if draw:
        comps.append(shape_renderer(b, side["colour"]))
    name = b["name"]
    if name in ("Chest", "Pelvis"):
        comps.append({"type": "Equilibre", "rb2D": name, "revSpeedRatio": 3000 if name == "Chest" else 8000})
    if name == "Head":
        comps.append({"type": "HeadAntiStun", "tete": "Head"})
    if name in ("Leg1", "Leg2"):
        other = "Leg2" if name == "Leg1" else "Leg1"
        foot = "Foot1" if name == "Leg1" else "Foot2"
        comps.append({"type": "Jambe", "jambe2": other, "rb": name, "BrasMove": "", "pied": foot,
                      "state": 1 if name == "Leg1" else 2, "ecartJambeStop": 12})
    if name in ("Foot1", "Foot2"):
        other = "Foot2" if name == "Foot1" else "Foot1"
        comps.append({"type": "Pied", "rg": "Head", "DirPLayer": "", "autrepied": other,
                      "piedNum": name == "Foot2", "Joueur": side["player"], "jump": [0, 0],
                      "BaseJump": 5, "floatyTime": 30, "Pas": ["sound/step1", "sound/step2"]})
    comps += side.get("extra", {}).get(name, [])
    node = {"name": name, "tag": "BodyPart", "layer": side["layer"], "position": b["pos"], "components": comps}
    if name in side.get("inactive", []):
        node["active"] = False
    if name == "Head" and draw:
        # The face is the mask hidden at death; its grey is the corpse's colour.
        node["children"] = [{"name": "Face", "position": [0.07, 0.03], "components": [
            {"type": "ShapeRenderer", "shape": 0, "radius": 0.045, "color": "#3a3a3a", "sortingOrder": 2}]}]
    if name == "Chest":
        node["children"] = [{
            "name": "SelfDam", "layer": side["attack_layer"], "active": False,
            "components": [
                {"type": "CircleCollider2D", "radius": 0.35, "isTrigger": True},
                {"type": "selfDam", "self": "", "rbCentre": "Chest"},
            ]}]
    return node


def fighter(key, draw):
    side = SIDES[key]
    pd = {"type": "PlayerDirection", "joueur": side["player"], "maxSpeed": 4, "speed": 0, "accel": 1,
          "accelMax": 2, "LimitFixedAngle": 90, "minFixedAngle": 10, "Courbe": 1, "BrasType": 0,
          "controlBras": True, "controlBras2": True, "controlArme": False,
          "corpsScript1": "Chest", "corpsScript2": "Pelvis", "piedScript1": "Foot1", "piedScript2": "Foot2",
          "mainH_1": "Hand1", "mainH_2": "Hand2", "jambe_1": "Leg1", "jambe_2": "Leg2"}
    for b in BODIES:
        pd[b["field"]] = b["name"]
    life = {"type": "UnitLife", "playDir": "", "MaxHp": 100, "DamageRes": 1, "stunRes": 1,
            "Joueur": side["player"], "Ally": side["player"], "deathScript": "", "centre": "Chest",
            "col": side["colour"], "selfDam": "Chest/SelfDam",
            # Index 4 is the body itself (the object carrying PlayerDirection).
            "scriptRemove": ["Chest#Equilibre", "Pelvis#Equilibre", "Leg1#Jambe", "Leg2#Jambe", "#PlayerDirection"],
            "deathSound": "sounds/death", "hitSound": "sounds/hit", "collSound": "sounds/collision"}
    if draw:
        life["mask"] = ["Head/Face"]
    if side.get("boss"):
        life["boss"] = True
    death = {"type": "ActiveDeath", "enabled": False, "character": "", "rbs": CORPSE_ORDER,
             "deathMat": {"friction": 0.9, "bounciness": 0}}
    unstuck = {"type": "UnStuckPlayer", "rbs": [b["name"] for b in BODIES], "CharStat": ""}
    # Off: no attack, stun or brain switches the brake on.
    brake = {"type": "stunMove", "enabled": False, "rb": "Chest"}
    comps = [pd, life, death, unstuck, brake]
    if draw:
        # The face looks the way the fighter is pushed.
        comps.append({"type": "adaptPos", "playDir": "", "skin": "Head/Face"})
    k = side.get("scale", 1)
    children = [body(scaled(b, k), side, draw) for b in BODIES]
    if not side["player"]:
        # An enemy carries its own life bar; the player's is the scene's, placed with the interface.
        life["healthBar"] = "LifeBar"
        bar = {"HealthBar.tete": "Head", "HealthBar.CharData": ""}
        if side.get("pinned_bar"):
            bar["HealthBar.pinToView"] = True  # at the top of the view, clear of the player's bars
        children.append({"template": "template/ui/health_bar", "name": "LifeBar", "set": bar})
    return {
        "comment": "Generated by tools/make_fighters.py; edit the script, not this file.",
        "name": side["root"], "layer": side["layer"], "position": [0, 0],
        "components": comps,
        "children": children,
    }


def dump(v, indent=0):
    """JSON with one object per line where it fits, lists of numbers kept on one line."""
    pad = "  " * indent
    flat = json.dumps(v)
    if len(flat) + len(pad) <= 110 or not isinstance(v, (dict, list)):
        return flat
    if isinstance(v, list):
        return "[\n" + ",\n".join(pad + "  " + dump(e, indent + 1) for e in v) + "\n" + pad + "]"
    return "{\n" + ",\n".join(pad + "  " + json.dumps(k) + ": " + dump(e, indent + 1) for k, e in v.items()) + "\n" + pad + "}"


def main():
    draw = "--no-draw" not in sys.argv
    os.makedirs(OUT, exist_ok=True)
    for key, boss in BOSSES.items():
        SIDES[key] = dict(SIDES["boss"], boss=True, **boss)
    for key in SIDES:
        with open(os.path.join(OUT, key + ".json"), "w") as f:
            f.write(dump(fighter(key, draw)) + "\n")


if __name__ == "__main__":
    main()
