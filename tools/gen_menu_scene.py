#!/usr/bin/env python3
"""Writes the main menu scene, assets/scenes/menu.json (scene/menu).

Laid out on the 1280 x 720 reference canvas (scaled by height, as the game's own interface). The
title page, level page, arcade page, options page and control-layout editor are objects under one
Canvas; MenuManager on "Menu" shows and hides them. Tree order is drawing order: the options page and
the editor come after the pages they cover. The editor's four handles keep the anchors, pivots and
sizes of the in-level controls (templates/ui/controls.json), so a position stored here means the same
place in a level. Run: python3 tools/gen_menu_scene.py
"""
import json
import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "scenes", "menu.json")

INK = "#f4f1e8"        # main text
MUTED = "#8a90a3"      # secondary text
PANEL = "#1b2138"      # options panel
CHIP = "#262e4d"       # small buttons
NIGHT = "#151a2b"      # inside of the level buttons
BACKDROP = "#111526"   # camera background
SECTION_COLOURS = ["#8ecae6", "#f4a259", "#5e4b7a", "#cfe3f2", "#e2562c", "#8fbf3a", "#33406b", "#ff7e5f", "#c9a23a"]


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5)):
    return {"type": "UIRect", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def fill(inset=0, offset=(0, 0)):
    """A rect covering its parent, shrunk by `inset` on each side."""
    return rect(pos=offset, size=(-2 * inset, -2 * inset), anchor=(0, 0), anchor_max=(1, 1))


def image(color, **kw):
    return dict({"type": "UIImage", "color": color}, **kw)


def label(text, size, color=INK, align="center"):
    return {"type": "UILabel", "text": text, "fontSize": size, "alignment": align, "color": color}


def call(method, arg=None):
    c = {"target": "Menu", "method": method}
    if arg is not None:
        c["int"] = arg
    return c


def button(*calls):
    return {"type": "UIButton", "onClick": list(calls)}


def obj(name, components, children=(), active=True):
    o = {"name": name, "components": components}
    if not active:
        o["active"] = False
    if children:
        o["children"] = list(children)
    return o


def text_obj(name, text, size, color=INK, align="center", r=None):
    return obj(name, [r or fill(), label(text, size, color, align)])


def raised_button(name, text, face, r, calls, text_color=INK, font=34, shadow=None, active=True):
    """A button drawn as a face over a darker lip, which reads as something to press."""
    return obj(name, [r, image(shadow or darken(face)), button(*calls)], [
        obj("Face", [rect(pos=(0, 5), size=(0, -5), anchor=(0, 0), anchor_max=(1, 1)), image(face)], [
            text_obj("Label", text, font, text_color)])], active)


def darken(hexcolor, k=0.55):
    v = [int(hexcolor[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{int(c * k):02x}" for c in v)


def row(name, left, right, right_color, r, calls, face=CHIP, active=True):
    """An options row: a name on the left, its value on the right; the whole row is the button."""
    return obj(name, [r, image(face), button(*calls)] if calls else [r, image(face)], [
        text_obj("Name", left, 24, INK, "left", rect(pos=(22, 0), size=(-44, 0), anchor=(0, 0), anchor_max=(1, 1))),
        text_obj("Value", right, 24, right_color, "right",
                 rect(pos=(-22, 0), size=(-44, 0), anchor=(0, 0), anchor_max=(1, 1)))], active)


def backdrop():
    stripes = [obj(f"Stripe{i + 1}", [rect(size=(0, 8), anchor=(i / 9, 0), anchor_max=((i + 1) / 9, 0), pivot=(0.5, 0)),
                                      image(c, raycastTarget=False)]) for i, c in enumerate(SECTION_COLOURS)]
    floor = obj("Floor", [rect(size=(0, 170), anchor=(0, 0), anchor_max=(1, 0), pivot=(0.5, 0)),
                          image("#0c0f1c", raycastTarget=False)])
    # Nine tall bars, one per section, fading in behind the title: the sections the player will cross.
    bars = [obj(f"Bar{i + 1}", [rect(pos=(-480 + 120 * i, 170), size=(70, 90 + 26 * ((i * 5) % 9)), anchor=(0.5, 0),
                                     pivot=(0.5, 0)), image(c[:7] + "1a", raycastTarget=False)])
            for i, c in enumerate(SECTION_COLOURS)]
    return obj("Backdrop", [fill()], [floor] + bars + stripes)


def title_page():
    title = obj("Title", [rect(pos=(0, -150), size=(980, 190), anchor=(0.5, 1)), image("#00000000", raycastTarget=False)], [
        text_obj("Shadow", "KNOCKABOUT", 108, "#e2562c", r=rect(pos=(6, 14), size=(0, -60), anchor=(0, 0.3), anchor_max=(1, 1))),
        text_obj("Name", "KNOCKABOUT", 108, INK, r=rect(pos=(0, 20), size=(0, -60), anchor=(0, 0.3), anchor_max=(1, 1))),
        text_obj("Tagline", "ragdoll brawls in nine lands", 30, "#8ecae6",
                 r=rect(pos=(0, 4), size=(0, 40), anchor=(0, 0), anchor_max=(1, 0), pivot=(0.5, 0))),
    ])
    story = raised_button("StoryButton", "STORY", "#ff6b3d", rect(pos=(0, -20), size=(420, 104)), [call("StoryMode")],
                          font=46)
    arcade = raised_button("ArcadeButton", "ARCADE", "#3b4a7a", rect(pos=(0, -150), size=(420, 90)),
                           [call("ArcadeModes")], text_color="#cfd8ff", font=38)
    return [title, story, arcade]


def level_page():
    grid = []
    for k in range(10):
        x = -312 + 156 * (k % 5)
        y = 20 if k < 5 else -136
        grid.append(obj(f"Level{k + 1}", [rect(pos=(x, y), size=(128, 128)), image("#7cc26a"), button(call("ChoseLevel", k + 1))], [
            obj("Inner", [fill(6), image(NIGHT)]),
            text_obj("Num", str(k + 1), 60, "#7cc26a"),
        ]))
    badge = obj("Section", [rect(pos=(0, 200), size=(330, 96)), image(CHIP)], [
        text_obj("Caption", "SECTION", 32, "#c9cfdf", "right",
                 rect(pos=(-20, 0), size=(0, 0), anchor=(0, 0), anchor_max=(0.66, 1))),
        text_obj("SectionNum", "1", 66, "#7cc26a", "center", rect(size=(0, 0), anchor=(0.66, 0), anchor_max=(0.98, 1))),
    ])
    prev = raised_button("Previous", "\u25c0", CHIP, rect(pos=(-235, 200), size=(96, 96)), [call("ChangeSection", -1)], font=44)
    nxt = raised_button("Next", "\u25b6", CHIP, rect(pos=(235, 200), size=(96, 96)), [call("ChangeSection", 1)], font=44)
    heading = text_obj("Heading", "CHOOSE A LEVEL", 44, INK, r=rect(pos=(0, -70), size=(800, 60), anchor=(0.5, 1)))
    hint = text_obj("Hint", "Clear a level to open the next one", 24, MUTED, r=rect(pos=(0, -250), size=(800, 40)))
    return obj("LevelPannel", [fill()], [heading, badge, prev, nxt] + grid + [hint], active=False)


def arcade_page():
    return obj("ArcadePage", [fill()], [
        text_obj("Heading", "ARCADE", 72, "#cfd8ff", r=rect(pos=(0, 60), size=(900, 90))),
        text_obj("Text", "Arcade mode is not in this version of the game yet.", 30, MUTED, r=rect(pos=(0, -20), size=(1000, 50))),
        text_obj("Text2", "Story mode holds all ninety levels.", 30, MUTED, r=rect(pos=(0, -70), size=(1000, 50))),
    ], active=False)


# The options page sits on the right, over whichever page is shown.
PANEL_W, PANEL_H, PANEL_Y = 400, 560, -10
ROW_W, ROW_H = 356, 58


def option_rect(i):
    top = PANEL_Y + PANEL_H / 2
    return rect(pos=(-30 - (PANEL_W - ROW_W) / 2, top - 118 - 72 * i), size=(ROW_W, ROW_H), anchor=(1, 0.5), pivot=(1, 0.5))


def options_page():
    panel = obj("Control", [rect(pos=(-30, PANEL_Y), size=(PANEL_W, PANEL_H), anchor=(1, 0.5), pivot=(1, 0.5)), image(PANEL)], [
        text_obj("Heading", "OPTIONS", 38, INK, r=rect(pos=(0, -24), size=(0, 56), anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1))),
        # Rows 0 and 1 (sound, music) are the switch icons, siblings of this panel.
        obj("Difficulty", [rect(pos=(0, PANEL_H / 2 - 118 - 72 * 2), size=(ROW_W, ROW_H), anchor=(0.5, 0.5)),
                           image(CHIP), button(call("changeDifficultyLevel"))], [
            text_obj("Name", "DIFFICULTY", 24, INK, "left", rect(pos=(22, 0), size=(-44, 0), anchor=(0, 0), anchor_max=(1, 1))),
            text_obj("Value", "NORMAL", 24, "#19d3fa", "right", rect(pos=(-22, 0), size=(-44, 0), anchor=(0, 0), anchor_max=(1, 1))),
        ]),
        obj("Layout", [rect(pos=(0, PANEL_H / 2 - 118 - 72 * 3), size=(ROW_W, ROW_H), anchor=(0.5, 0.5)),
                       image(CHIP), button(call("ControlButton"))], [
            text_obj("Name", "CONTROL LAYOUT", 24, INK, "left", rect(pos=(22, 0), size=(-44, 0), anchor=(0, 0), anchor_max=(1, 1))),
            text_obj("Value", "\u25b6", 24, MUTED, "right", rect(pos=(-22, 0), size=(-44, 0), anchor=(0, 0), anchor_max=(1, 1))),
        ]),
    ], active=False)
    on, off = "#7cc26a", MUTED
    son = [row("SoundOn", "SOUND EFFECTS", "ON", on, option_rect(0), [call("SoundChange", 0)], active=False),
           row("SoundOff", "SOUND EFFECTS", "OFF", off, option_rect(0), [call("SoundChange", 1)], active=False)]
    music = [row("MusicOn", "MUSIC", "ON", on, option_rect(1), [call("MusicChange", 0)], active=False),
             row("MusicOff", "MUSIC", "OFF", off, option_rect(1), [call("MusicChange", 1)], active=False)]
    # Nothing to consent to on the desktop: the row states it and does nothing.
    gdpr = obj("GdprButon", [option_rect(4), image(PANEL)], [
        text_obj("Text", "Privacy: nothing leaves this computer", 18, MUTED, "center")], active=False)
    exit_ = raised_button("Exit", "QUIT GAME", "#a33a3a", option_rect(5.2), [call("ExitGame")], font=28, active=False)
    return [panel] + son + music + [gdpr, exit_]


def handle(name, r, color, text=None, children=()):
    kids = list(children)
    if text:
        kids.append(text_obj("Label", text, 44 if name == "MainButton" else 38, "#ffffffe6"))
    return obj(name, [r, image(color), {"type": "LayoutHandle", "menu": "Menu"}], kids)


def layout_editor():
    # Anchors, pivots, sizes and default positions as in templates/ui/controls.json.
    stick = handle("MoveStick", rect(pos=(348, -73), size=(300, 320), anchor=(0, 0), pivot=(1, 0)), [1, 1, 1, 0.05],
                   children=[obj("LeftStick", [rect(size=(240, 240), anchor=(0.5, 1), pivot=(0.5, 1)), image([1, 1, 1, 0.22])], [
                       obj("Knob", [rect(size=(90, 90)), image([1, 1, 1, 0.6])])])])
    main = handle("MainButton", rect(pos=(-46.377, 48.23), size=(120, 120), anchor=(1, 0), pivot=(1, 0)), [0.95, 0.35, 0.3, 0.55], "A")
    b1 = handle("Button1", rect(pos=(-34.002, 189), size=(100, 100), anchor=(1, 0), pivot=(1, 0)), [0.3, 0.6, 0.95, 0.55], "1")
    b2 = handle("Button2", rect(pos=(-188, 35.855), size=(100, 100), anchor=(1, 0), pivot=(1, 0)), [0.3, 0.6, 0.95, 0.55], "2")
    # A strip of ground and sky, so the handles are seen over something like a level.
    scenery = [obj("Sky", [fill(), image("#9fc9e6", raycastTarget=False)]),
               obj("Ground", [rect(size=(0, 150), anchor=(0, 0), anchor_max=(1, 0), pivot=(0.5, 0)), image("#4f7a3a", raycastTarget=False)])]
    bar = [raised_button("Save", "SAVE", "#4f9a3a", rect(pos=(-230, -170), size=(200, 64), anchor=(0.5, 1)), [call("SaveButtons")], font=28),
           raised_button("Default", "DEFAULT", CHIP, rect(pos=(0, -170), size=(200, 64), anchor=(0.5, 1)), [call("Default")], font=28),
           raised_button("Back", "\u25c0 BACK", CHIP, rect(pos=(230, -170), size=(200, 64), anchor=(0.5, 1)), [call("RemoveControlButton")], font=28)]
    texts = [text_obj("Heading", "CONTROL LAYOUT", 44, "#1b2138", r=rect(pos=(0, -50), size=(900, 56), anchor=(0.5, 1))),
             text_obj("Hint", "Drag the stick and the buttons to where your thumbs rest", 26, "#2a3448",
                      r=rect(pos=(0, -96), size=(1000, 40), anchor=(0.5, 1)))]
    controls = obj("Controls", [fill()], [stick, main, b1, b2])
    return obj("ButtonPannel", [fill()], scenery + texts + bar + [controls], active=False)


def canvas():
    children = [backdrop()] + title_page() + [level_page(), arcade_page()]
    children += [
        raised_button("Home", "\u25c0 BACK", CHIP, rect(pos=(30, -30), size=(180, 64), anchor=(0, 1), pivot=(0, 1)),
                      [call("HomeButton")], font=28, active=False),
        # The ad-free purchase is not offered on the desktop: a quiet badge, no button.
        obj("NoAds", [rect(pos=(-30, 30), size=(220, 48), anchor=(1, 0), pivot=(1, 0)), image(PANEL)], [
            text_obj("Label", "AD-FREE: SOON", 20, "#6f7690")]),
        raised_button("ChatLink", "JOIN THE PLAYERS' CHAT", "#4c5bd4", rect(pos=(30, 30), size=(330, 60), anchor=(0, 0), pivot=(0, 0)),
                      [call("setDiscord")], font=22),
        raised_button("OptionButton", "OPTIONS", CHIP, rect(pos=(-30, -30), size=(200, 64), anchor=(1, 1), pivot=(1, 1)),
                      [call("Parameter")], font=28),
    ]
    children += options_page()
    children.append(layout_editor())
    return obj("Canvas", [{"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 1}], children)


def menu():
    levels = [f"Canvas/LevelPannel/Level{k + 1}" for k in range(10)]
    return obj("Menu", [
        {"type": "AudioSource", "clip": "music/menu", "loop": True, "priority": 128, "volume": 0.6},
        {"type": "MenuManager",
         "checkUpdateAndroid": "CheckUpdate",
         "Title": "Canvas/Title", "StoryButton": "Canvas/StoryButton", "ArcadeButton": "Canvas/ArcadeButton",
         "LevelPannel": "Canvas/LevelPannel", "OptionButton": "Canvas/OptionButton", "Home": "Canvas/Home",
         "Music": ["Canvas/MusicOn", "Canvas/MusicOff"], "Son": ["Canvas/SoundOn", "Canvas/SoundOff"],
         "Control": "Canvas/Control", "GdprButon": "Canvas/GdprButon", "Exit": "Canvas/Exit",
         "ButtonPannel": "Canvas/ButtonPannel",
         "ButtonsPos": [f"Canvas/ButtonPannel/Controls/{n}" for n in ("MainButton", "Button1", "Button2", "MoveStick")],
         "colorsEnviron": [f"colorenv/{s}" for s in range(1, 10)],
         "ButtonsLevels": levels, "LevelsNum": [p + "/Num" for p in levels],
         "Section": "Canvas/LevelPannel/Section", "SectionNum": "Canvas/LevelPannel/Section/SectionNum",
         "difficultyLevelTxt": "Canvas/Control/Difficulty/Value",
         "SectionFleche": ["Canvas/LevelPannel/Previous", "Canvas/LevelPannel/Next"],
         # The stick hangs 40 units above its area's centre: the finger holds the stick itself.
         "testNum": [0, -40],
         "NoAds": "Canvas/NoAds", "source": "Menu",
         "Buttons": ["sound/click", "sound/click_light"],
         "ArcadeMenu": ["Canvas/ArcadePage"], "discord": "Canvas/ChatLink",
         "chatLink": "https://knockabout.example/chat",
         "difficultyTexts": ["NORMAL", "HARD"],
         "adressableSceneGame": "scene/game"},
    ])


def scene():
    return {"objects": [
        {"name": "GameInstance", "components": [{"type": "GameInstance"}]},
        {"name": "Main Camera", "components": [{"type": "Camera", "size": 5, "backgroundColor": BACKDROP}]},
        menu(),
        canvas(),
        # The update check, switched on by MenuManager.checks; its popup has a canvas of its own.
        {"template": "template/ui/check_update", "name": "CheckUpdate"},
        # What could not be played (a scene that failed to load sends the game back here with it).
        {"template": "template/ui/load_notice", "name": "LoadNotice"},
    ]}


def text(o, indent=0):
    """JSON with every object or list that fits in 120 columns on one line."""
    flat = json.dumps(o, ensure_ascii=False, separators=(", ", ": "))
    if len(flat) + indent <= 120 or not isinstance(o, (dict, list)):
        return flat
    pad = " " * (indent + 2)
    if isinstance(o, dict):
        items = [pad + json.dumps(k) + ": " + text(v, indent + 2) for k, v in o.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    return "[\n" + ",\n".join(pad + text(v, indent + 2) for v in o) + "\n" + " " * indent + "]"


if __name__ == "__main__":
    with open(OUT, "w") as f:
        f.write(text(scene()) + "\n")
