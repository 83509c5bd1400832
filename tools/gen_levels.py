#!/usr/bin/env python3
"""Generates the ninety level layouts (assets/levels/level_NN.json) from one seed per level.

Each layout is a walled strip of terrain: a flat start pad around the player's fixed start (0, 1.2),
then runs of flats, slopes, ledges, drops, hills and pits that get longer and steeper with the level
index, and a flat end pad before the right wall where the exit door stands. Platforms float over the
walk with room to pass under them; props lie on the floor or on platforms; enemies stand on the floor
(and on platforms from section 4 on), more of them and of more kinds as the index grows. From the
second section on a room (a building or a winding corridor) stands behind the walk.

The rules the layouts keep are checked by the game's own validator (game/levels/layout_check.h,
run over every layout by the LevelLayouts test). Run from anywhere:

    python3 tools/gen_levels.py            # writes the layouts and adds their catalog lines
    python3 tools/gen_levels.py --check    # exits 1 when a committed layout differs from its seed
"""
import argparse
import json
import math
import os
import random
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LEVELS_DIR = os.path.join(ROOT, "assets", "levels")
CATALOG = os.path.join(ROOT, "assets", "catalog.json")

LEVEL_COUNT = 90
LEVELS_PER_SECTION = 10
# One seed per level index: changing a level means changing its seed here.
SEEDS = [7349 + 7919 * i for i in range(LEVEL_COUNT)]

PLATFORM_TEMPLATES = 8   # Platforms_addres of scene/level
OBJECT_TEMPLATES = 5     # Object_addres drawn at random: crate, big crate, barrel, plank, ball
END_LIGHT = 5            # Object_addres 5: the light that ends the game, on the last level's end pad
# Object_addres 6-11: the level's structure, placed from a stream of its own so that the terrain,
# props and enemies stay as their seed made them.
POWERUP, START_DOOR, EXIT_DOOR, SPAWNER, ZONE, BOSS_ROOM = 6, 7, 8, 9, 10, 11
# Object_addres 12: a room (a building or a winding corridor, scenery behind the walk), from the second
# section on, from a stream of its own. It stands on the floor where it begins, with ROOM_LENGTH of
# floor ahead no higher than there (its foundations meet the ground) and clear of the doors and the
# boss room.
ROOM, ROOM_LENGTH, ROOM_CLEAR, ROOM_RISE = 12, 27.102, 1.0, 0.3
# Props and hazards, from a stream of their own: Object_addres 13-15 a turning spike (section 3 on, high
# over the walk), a follower (section 5 on, for show), throwable crates by the enemies; Platforms_addres
# 8 a vanishing platform (some floating platforms from section 2 on turn into one: same place, same
# size) and 9 a lava pool flush with the floor (section 2 on, narrow enough to jump).
# Object_addres 16: a red trap lying on the floor (section 4 on), one or two, drawn after the others.
SPIKE, FOLLOWER, THROWABLE, TRAP = 13, 14, 15, 16
TRAP_ABOVE, TRAP_CLEAR = 0.3, 2.0
VANISHING_PLATFORM, LAVA = 8, 9
SPIKE_ABOVE, SPIKE_REACH, FOLLOWER_ABOVE, THROWABLE_HALF = 5.0, 1.6, 10.0, 0.35
LAVA_WIDTH, LAVA_HEIGHT = 1.6, 0.3
DOOR_ABOVE_GROUND = 1.6  # a door's root over the floor
PICKUP_ABOVE_GROUND = 1.3
# A boss room: flat floor for the boss to stand on, and room above it as wide as the room.
BOSS_ROOM_WIDTH, BOSS_ROOM_HEIGHT, BOSS_FLOOR = 8.0, 6.0, 4.0
# Power numbers the pick-ups of each section may carry (a rotation of 90 draws one at random).
POWER_POOLS = [[1, 3, 4, 5], [1, 3, 4, 5, 6, 7, 8], [3, 4, 5, 6, 7, 8, 9], [4, 6, 7, 8, 9, 10], [6, 7, 8, 9, 10, 11],
               [7, 8, 9, 10, 11, 12], [8, 9, 10, 11, 12], [9, 10, 11, 12], [10, 11, 12]]
ENEMY_KINDS = 19         # Enemys_addres (the roster's slots)
# How many kinds of the roster (its first slots) each section draws from: the first section meets
# only the two plainest, then one or two new kinds come with every section and the last draws from
# all of them.
KINDS_BY_SECTION = [2, 4, 6, 8, 10, 12, 14, 16, 19]

START_X = 0.0
ROOT_ABOVE_GROUND = 1.2  # a fighter's root over the floor under its feet
LEFT_WALL = -12.0
WALL_THICKNESS = 24.0  # thick enough that the view never sees past the ends
HEADROOM = 2.4
MAX_SLOPE_DEG = 30.0
MAX_LEDGE = 0.3

# Props: half extents (a circle's radius twice) and whether they may lie at any angle.
OBJECTS = {0: (0.4, 0.4, False), 1: (0.6, 0.6, False), 2: (0.4, 0.4, True), 3: (1.0, 0.1, False), 4: (0.3, 0.3, True)}


def r3(v):
    return round(v + 0.0, 3)


class Surface:
    """The floor, a polyline from the left wall to the right wall, x never going back."""

    def __init__(self):
        self.pts = [(LEFT_WALL, 0.0)]

    @property
    def x(self):
        return self.pts[-1][0]

    @property
    def y(self):
        return self.pts[-1][1]

    def to(self, x, y):
        p = (r3(x), r3(y))
        if p != self.pts[-1]:
            self.pts.append(p)

    def height(self, x):
        """The floor's top at x (the higher side of a vertical ledge)."""
        best = None
        for (ax, ay), (bx, by) in zip(self.pts, self.pts[1:]):
            if ax == bx:
                if abs(x - ax) < 1e-9:
                    best = max(best if best is not None else -1e9, ay, by)
                continue
            if ax <= x <= bx:
                y = ay + (by - ay) * (x - ax) / (bx - ax)
                best = y if best is None else max(best, y)
        return best

    def max_height(self, x0, x1, step=0.1):
        n = max(1, int(math.ceil((x1 - x0) / step)))
        return max(self.height(x0 + (x1 - x0) * k / n) for k in range(n + 1))

    def flat_between(self, x0, x1):
        return self.max_height(x0, x1) - min(self.height(x0 + (x1 - x0) * k / 10) for k in range(11)) < 0.05


def gen_surface(rng, index, length):
    d = index / (LEVEL_COUNT - 1)
    s = Surface()
    s.to(8.0, 0.0)  # the start pad
    max_slope = math.radians(12 + (MAX_SLOPE_DEG - 12) * d)
    lo, hi = -5.0, 7.0
    end_pad = 8.0
    since_ledge = 10.0
    while s.x < length - end_pad - 3:
        room = length - end_pad - s.x
        kinds = ["flat", "slope", "slope", "hill"]
        if since_ledge > 2:
            kinds += ["ledge"]
        if d > 0.15:
            kinds += ["drop"]
        if d > 0.35:
            kinds += ["pit", "slope"]
        kind = rng.choice(kinds)
        run = min(room, rng.uniform(3, 8))
        if kind == "flat":
            s.to(s.x + run, s.y)
            since_ledge += run
        elif kind == "slope":
            a = rng.uniform(0.3, 1.0) * max_slope * rng.choice([-1, 1])
            y = min(hi, max(lo, s.y + math.tan(a) * run))
            s.to(s.x + run, y)
            s.to(s.x + 2.0, s.y)  # a landing before whatever comes next
            since_ledge = 2.0
        elif kind == "hill":
            a = rng.uniform(0.4, 1.0) * max_slope
            half = min(room / 2, rng.uniform(2, 5))
            top = min(hi, s.y + math.tan(a) * half)
            x0, y0 = s.x, s.y
            s.to(x0 + half, top)
            s.to(x0 + half + 1.0, top)
            s.to(x0 + 2 * half + 1.0, y0)
            s.to(s.x + 2.0, s.y)
            since_ledge = 2.0
        elif kind == "ledge":
            up = rng.uniform(0.15, MAX_LEDGE) * rng.choice([-1, 1, 1])
            y = min(hi, max(lo, s.y + up))
            s.to(s.x, y)
            s.to(s.x + max(2.5, run), y)
            since_ledge = max(2.5, run)
        elif kind == "drop":
            down = rng.uniform(0.5, 1.0 + 2.0 * d)
            y = max(lo, s.y - down)
            s.to(s.x, y)
            s.to(s.x + max(2.5, run), y)
            since_ledge = max(2.5, run)
        elif kind == "pit":
            down = rng.uniform(1.0, 1.5 + 1.5 * d)
            y0 = s.y
            y = max(lo, y0 - down)
            s.to(s.x, y)
            s.to(s.x + rng.uniform(2, 4), y)
            climb = (y0 - y) / math.tan(max_slope * rng.uniform(0.7, 1.0))
            s.to(s.x + climb, y0)
            s.to(s.x + 2.0, s.y)
            since_ledge = 2.0
    s.to(length, s.y)  # the end pad, where the exit door stands
    return s


def outline_of(s, length):
    floor_min = min(y for _, y in s.pts)
    floor_max = max(y for _, y in s.pts)
    bottom = math.floor(floor_min) - 16.0
    top = math.ceil(floor_max) + 30.0
    left, right = LEFT_WALL - WALL_THICKNESS, length + WALL_THICKNESS
    pts = [(left, bottom)]
    # Points along the bottom keep the triangulation from fanning long slivers out of two corners.
    n = max(2, int(math.ceil((right - left) / 5.0)))
    for k in range(1, n):
        pts.append((r3(left + (right - left) * k / n), bottom))
    pts += [(right, bottom), (right, top), (length, top)]
    pts += list(reversed(s.pts))
    pts += [(LEFT_WALL, top), (left, top)]
    return pts


def place_platforms(rng, index, s, length):
    d = index / (LEVEL_COUNT - 1)
    count = 2 + round(6 * d) + rng.randint(0, 2)
    placed = []
    tries = 0
    while len(placed) < count and tries < 200:
        tries += 1
        w = rng.uniform(2.0, 5.0)
        h = rng.uniform(0.4, 0.6)
        x = rng.uniform(12, length - 10)
        rot = rng.choice([0.0, 0.0, 0.0, rng.uniform(-8, 8)]) if d > 0.3 else 0.0
        reach = w / 2 * math.cos(math.radians(rot)) + h / 2 * abs(math.sin(math.radians(rot)))
        lift = w / 2 * abs(math.sin(math.radians(rot))) + h / 2 * math.cos(math.radians(rot))
        floor = s.max_height(x - reach - 0.5, x + reach + 0.5)
        y = floor + HEADROOM + 0.4 + rng.uniform(0, 1.5) + lift
        if any(abs(x - px) < (w + pw) / 2 + 1.5 and abs(y - py) < 2.5 for px, py, pw, _, _ in placed):
            continue
        placed.append((x, y, w, h, rot))
    out = []
    for x, y, w, h, rot in sorted(placed):
        t = rng.randrange(PLATFORM_TEMPLATES)
        out.append(((r3(x), r3(y), float(t)), (r3(w), r3(h), r3(rot))))
    return out


def flat_platforms(platforms):
    """Platform tops something can stand on: (x0, x1, y) of the unturned ones."""
    tops = []
    for (x, y, _), (w, h, rot) in platforms:
        if rot == 0 and w >= 2.0:
            tops.append((x - w / 2, x + w / 2, y + h / 2))
    return tops


def place_objects(rng, index, s, length, platforms):
    d = index / (LEVEL_COUNT - 1)
    count = 2 + round(8 * d) + rng.randint(0, 2)
    tops = flat_platforms(platforms)
    out = []
    taken = []
    for _ in range(count * 10):
        if len(out) >= count:
            break
        t = rng.randrange(OBJECT_TEMPLATES)
        hx, hy, spins = OBJECTS[t]
        if tops and rng.random() < 0.3:
            x0, x1, top = rng.choice(tops)
            if x1 - x0 < 2 * hx + 0.4:
                continue
            x = rng.uniform(x0 + hx + 0.2, x1 - hx - 0.2)
            y = top + hy + 0.02
        else:
            x = rng.uniform(6, length - 4)
            y = s.max_height(x - hx, x + hx) + hy + 0.02
        if any(abs(x - tx) < hx + thx + 0.3 and abs(y - ty) < 1.5 for tx, ty, thx in taken):
            continue
        taken.append((x, y, hx))
        rot = rng.uniform(0, 360) if spins else 0.0
        out.append(((r3(x), r3(y), float(t)), r3(rot) % 360.0))
    out.sort()
    return out


def enemy_kinds(index):
    """The kinds a level draws from, and how many of them are new in its section."""
    section = index // LEVELS_PER_SECTION + 1
    count = min(ENEMY_KINDS, KINDS_BY_SECTION[section - 1])
    before = KINDS_BY_SECTION[section - 2] if section > 1 else 1  # the sword fighter is nothing new
    return list(range(count)), count - min(before, count)


def place_enemies(rng, index, s, length, platforms):
    d = index / (LEVEL_COUNT - 1)
    section = index // LEVELS_PER_SECTION + 1
    count = 2 + round(10 * d) + rng.randint(0, 1)
    kinds, new_kinds = enemy_kinds(index)
    tops = [t for t in flat_platforms(platforms) if t[1] - t[0] >= 2.5] if section >= 4 else []
    xs = []
    out = []
    for _ in range(count * 20):
        if len(out) >= count:
            break
        if tops and rng.random() < 0.2:
            x0, x1, top = rng.choice(tops)
            x = (x0 + x1) / 2
            y = top + ROOT_ABOVE_GROUND + 0.05
        else:
            x = rng.uniform(14, length - 6)
            # Stand where the floor is level under both feet.
            if not s.flat_between(x - 0.4, x + 0.4):
                continue
            y = s.height(x) + ROOT_ABOVE_GROUND + 0.05
        if any(abs(x - ox) < 2.5 and abs(y - oy) < 2.5 for ox, oy in xs):
            continue
        xs.append((x, y))
        # The section's new kinds come more often as it goes on. One draw whatever the weights, so
        # the kinds never move anything else of the level.
        weights = [1 + (k >= len(kinds) - new_kinds) * (index % LEVELS_PER_SECTION) / 3 for k in kinds]
        kind = rng.choices(kinds, weights)[0]
        out.append((r3(x), r3(y), float(kind)))
    out.sort()
    return out


def under_platform(platforms, x0, x1, y0, y1):
    """Whether a platform (as its unturned bounding box) reaches into [x0, x1] x [y0, y1]."""
    for (px, py, _), (w, h, rot) in platforms:
        r = math.radians(rot)
        hx = w / 2 * abs(math.cos(r)) + h / 2 * abs(math.sin(r))
        hy = w / 2 * abs(math.sin(r)) + h / 2 * abs(math.cos(r))
        if px + hx > x0 and px - hx < x1 and py + hy > y0 and py - hy < y1:
            return True
    return False


def flat_spot(s, platforms, x, half, height, lo, step=-0.5, room=None):
    """The first x from `x` (going by `step`, not past `lo`) with flat floor over [x - half, x + half]
    and `height` free above it over [x - room, x + room] (room defaults to half)."""
    room = half if room is None else room
    while (x >= lo) if step < 0 else (x <= lo):
        if s.flat_between(x - half, x + half):
            y = s.height(x)
            if s.max_height(x - room, x + room) < y + 0.3 and not under_platform(platforms, x - room, x + room, y, y + height):
                return x
        x += step
    return None


def place_structure(index, s, length, platforms, props):
    """Doors at the start pad and the walk's end, pick-ups along the way, and from the second section
    on spawners and enemy zones; the boss room on the tenth level of the sections that have a boss."""
    rng = random.Random(SEEDS[index] * 2 + 1)
    section = index // LEVELS_PER_SECTION + 1
    out = [((-5.0, r3(s.height(-5.0) + DOOR_ABOVE_GROUND), float(START_DOOR)), 0.0)]
    taken = [(-5.0, 2.0)]  # (x, half width) of what stands on the floor
    prop_xs = [(p[0], 1.0) for p, _ in props]

    def free(x, half, also=()):
        return all(abs(x - tx) > half + th + 0.5 for tx, th in list(taken) + list(also))

    # The last level's door stands clear of its closing light.
    door_x = flat_spot(s, platforms, length - (6.0 if index == LEVEL_COUNT - 1 else 2.0), 1.3, 3.6, length - 12)
    out.append(((r3(door_x), r3(s.height(door_x) + DOOR_ABOVE_GROUND), float(EXIT_DOOR)), 0.0))
    taken.append((door_x, 1.5))
    if index % LEVELS_PER_SECTION == LEVELS_PER_SECTION - 1 and index < 39:
        x = flat_spot(s, platforms, door_x - 8, BOSS_FLOOR / 2, BOSS_ROOM_HEIGHT, 20, room=BOSS_ROOM_WIDTH / 2)
        if x is not None:
            out.append(((r3(x), r3(s.height(x)), float(BOSS_ROOM)), 0.0))
            taken.append((x, BOSS_ROOM_WIDTH / 2))
    pool = POWER_POOLS[section - 1]
    count = 1 + section // 2 + rng.randint(0, 1)
    placed = 0
    for _ in range(count * 20):
        if placed >= count:
            break
        x = rng.uniform(8, door_x - 6)
        if not free(x, 0.8) or not s.flat_between(x - 0.7, x + 0.7):
            continue
        y = s.max_height(x - 0.7, x + 0.7) + PICKUP_ABOVE_GROUND
        if under_platform(platforms, x - 0.8, x + 0.8, y - 0.8, y + 0.8):
            continue
        number = rng.choice(pool)
        rot = 90.0 if section >= 3 and rng.random() < 0.2 else float(number - 1)
        out.append(((r3(x), r3(y), float(POWERUP)), rot))
        taken.append((x, 0.8))
        placed += 1
    if section >= 2:
        for kind, n, half in ((SPAWNER, rng.randint(1, 1 + section // 3), 1.0), (ZONE, 1 + (section >= 5), 3.0)):
            made = 0
            for _ in range(n * 40):
                if made >= n:
                    break
                # Beyond the camera's reach of the start, so that nothing spawns on the player's arrival.
                x = rng.uniform(min(60, door_x - 13), door_x - 12)
                # A zone's wake line lies 6 units before its middle: keep that clear too.
                room = half if kind == SPAWNER else 6.5
                if not free(x, room, prop_xs) or not s.flat_between(x - half, x + half):
                    continue
                if kind == SPAWNER:
                    out.append(((r3(x), r3(s.height(x) + ROOT_ABOVE_GROUND + 0.05), float(SPAWNER)),
                                float(2 + section // 3)))
                else:
                    out.append(((r3(x), r3(s.height(x)), float(ZONE)), 0.0))
                taken.append((x, room))
                made += 1
    return out


def place_room(index, s, objects):
    """The room of a level from the second section on (from a stream of its own), or none where no
    stretch of the walk fits it."""
    rng = random.Random(SEEDS[index] * 3 + 2)
    if index // LEVELS_PER_SECTION + 1 < 2:
        return []
    door_x = next(p[0] for p, _ in objects if p[2] == EXIT_DOOR)
    lo, hi = 10.0, door_x - ROOM_LENGTH - 3
    keep_clear = [(p[0], BOSS_ROOM_WIDTH / 2 if p[2] == BOSS_ROOM else 1.5) for p, _ in objects
                  if p[2] in (START_DOOR, EXIT_DOOR, BOSS_ROOM)]
    spots = [lo + 0.5 * k for k in range(int(max(0, hi - lo) / 0.5) + 1)]
    rng.shuffle(spots)
    for x in spots:
        x0, x1 = x - ROOM_CLEAR, x + ROOM_LENGTH + ROOM_CLEAR
        y = s.height(x)
        if not s.flat_between(x - 1.0, x + 0.5) or s.max_height(x, x1) > y + ROOM_RISE:
            continue
        if any(cx + half > x0 and cx - half < x1 for cx, half in keep_clear):
            continue
        return [((r3(x), r3(y), float(ROOM)), 0.0)]
    return []


def place_hazards(index, s, length, platforms, objects, enemies):
    """Turns some platforms into vanishing ones, and returns the extra platforms (lava) and objects."""
    rng = random.Random(SEEDS[index] * 5 + 3)
    section = index // LEVELS_PER_SECTION + 1
    door_x = next(p[0] for p, _ in objects if p[2] == EXIT_DOOR)
    # What stands on the floor already: props, structure and the room's start, and the enemies.
    taken = [(p[0], 1.5) for p, _ in objects] + [(e[0], 1.0) for e in enemies]

    def free(x, half):
        return all(abs(x - tx) > half + th for tx, th in taken)

    if section >= 2:
        for n, ((x, y, t), (w, h, rot)) in enumerate(platforms):
            if rot == 0 and rng.random() < 0.25:
                platforms[n] = ((x, y, float(VANISHING_PLATFORM)), (w, h, rot))
    extra_platforms, extra_objects = [], []
    # A crate to throw a few steps before some enemies.
    for e in sorted(enemies)[: 1 + section // 3]:
        x = e[0] - rng.uniform(3, 6)
        if x < 8 or x > door_x - 4 or not free(x, THROWABLE_HALF + 0.3):
            continue
        y = s.max_height(x - THROWABLE_HALF, x + THROWABLE_HALF) + THROWABLE_HALF + 0.02
        if under_platform(platforms, x - THROWABLE_HALF, x + THROWABLE_HALF, y - THROWABLE_HALF, y + THROWABLE_HALF):
            continue
        extra_objects.append(((r3(x), r3(y), float(THROWABLE)), 0.0))
        taken.append((x, THROWABLE_HALF))
    if section >= 2:
        for _ in range(1 + (section >= 5)):
            for _ in range(40):
                x = rng.uniform(16, door_x - 10)
                half = LAVA_WIDTH / 2
                if not free(x, half + 2.0) or not s.flat_between(x - half - 0.5, x + half + 0.5):
                    continue
                y = s.height(x)
                if under_platform(platforms, x - half - 1, x + half + 1, y, y + HEADROOM + 1):
                    continue
                extra_platforms.append(((r3(x), r3(y + LAVA_HEIGHT / 2 + 0.02), float(LAVA)), (LAVA_WIDTH, LAVA_HEIGHT, 0.0)))
                taken.append((x, half + 1.0))
                break
    if section >= 3:
        for _ in range(40):
            x = rng.uniform(16, door_x - 10)
            y = s.max_height(x - SPIKE_REACH, x + SPIKE_REACH) + SPIKE_ABOVE
            if under_platform(platforms, x - SPIKE_REACH - 0.5, x + SPIKE_REACH + 0.5, y - SPIKE_REACH - 0.5, y + SPIKE_REACH + 0.5):
                continue
            extra_objects.append(((r3(x), r3(y), float(SPIKE)), 0.0))
            break
    if section >= 5:
        x = rng.uniform(20, door_x - 20)
        extra_objects.append(((r3(x), r3(s.max_height(x - 1, x + 1) + FOLLOWER_ABOVE), float(FOLLOWER)), 0.0))
    if section >= 4:
        for _ in range(1 + (section >= 7)):
            for _ in range(40):
                x = rng.uniform(16, door_x - 10)
                if not free(x, TRAP_CLEAR) or not s.flat_between(x - 0.5, x + 0.5):
                    continue
                y = s.height(x)
                if under_platform(platforms, x - 1, x + 1, y, y + HEADROOM + 1):
                    continue
                extra_objects.append(((r3(x), r3(y + TRAP_ABOVE), float(TRAP)), 0.0))
                taken.append((x, TRAP_CLEAR))
                break
    return extra_platforms, extra_objects


def gen_level(index):
    rng = random.Random(SEEDS[index])
    d = index / (LEVEL_COUNT - 1)
    length = round(70 + 130 * d + rng.uniform(-5, 5))
    s = gen_surface(rng, index, length)
    outline = outline_of(s, length)
    platforms = place_platforms(rng, index, s, length)
    objects = place_objects(rng, index, s, length, platforms)
    enemies = place_enemies(rng, index, s, length, platforms)
    if index == LEVEL_COUNT - 1:
        # Drawn from no random stream, so the rest of the level stays as its seed makes it. It stands
        # on the end pad before the exit door: the door holds whoever walks in, so the player must
        # reach the light first, still in control.
        x = length - 9.0
        objects.append(((r3(x), r3(s.height(x) + 1.6), float(END_LIGHT)), 0.0))
    objects += place_structure(index, s, length, platforms, objects)
    objects += place_room(index, s, objects)
    lava, hazards = place_hazards(index, s, length, platforms, objects, enemies)
    platforms += lava
    objects += hazards
    section = index // LEVELS_PER_SECTION + 1
    return {
        "comment": f"level index {index} (section {section}), generated by tools/gen_levels.py from seed {SEEDS[index]}",
        "Points": [[x, y, float(z)] for z, (x, y) in enumerate(outline)],
        "platf_Pos": [list(p) for p, _ in platforms],
        "platf_Sca": [list(sc) for _, sc in platforms],
        "ObjPos": [list(p) for p, _ in objects],
        "ObjRot": [r for _, r in objects],
        "enemyPos": [list(e) for e in enemies],
        "backg_Pos": [],
        "backg_Sca": [],
        "backg_Col": [],
        "colorEnvir": f"colorenv/{section}",
    }


def dump(layout):
    # One entry per line: diffs of a regenerated level stay readable.
    lines = ["{"]
    items = list(layout.items())
    for n, (k, v) in enumerate(items):
        comma = "," if n + 1 < len(items) else ""
        if isinstance(v, list) and v and isinstance(v[0], list):
            inner = ",\n".join("    " + json.dumps(e) for e in v)
            lines.append(f'  "{k}": [\n{inner}\n  ]{comma}')
        else:
            lines.append(f'  "{k}": {json.dumps(v)}{comma}')
    lines.append("}")
    return "\n".join(lines) + "\n"


def level_file(index):
    return os.path.join(LEVELS_DIR, f"level_{index:02d}.json")


def catalog_lines():
    return [(f"level/{i}", f"levels/level_{i:02d}.json") for i in range(LEVEL_COUNT)]


def merge_catalog(entries):
    """Adds (address, file) entries missing from the catalog, leaving every existing line where it is."""
    with open(CATALOG) as f:
        text = f.read()
    have = json.loads(text)
    missing = [(a, p) for a, p in entries if a not in have]
    if not missing:
        return 0
    body = text.rstrip()
    if not body.endswith("}"):
        sys.exit("catalog.json does not end with '}'")
    body = body[:-1].rstrip()
    new = ",\n".join(f'  "{a}": "{p}"' for a, p in missing)
    body = body + (",\n" if have else "\n") + new + "\n}\n"
    json.loads(body)
    with open(CATALOG, "w") as f:
        f.write(body)
    return len(missing)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--check", action="store_true", help="compare the committed layouts with their seeds")
    ap.add_argument("--print-catalog", action="store_true", help="print the catalog lines instead of merging them")
    args = ap.parse_args()
    if args.print_catalog:
        for a, p in catalog_lines():
            print(f'  "{a}": "{p}",')
        return 0
    stale = []
    os.makedirs(LEVELS_DIR, exist_ok=True)
    for i in range(LEVEL_COUNT):
        text = dump(gen_level(i))
        path = level_file(i)
        if args.check:
            if not os.path.exists(path) or open(path).read() != text:
                stale.append(path)
            continue
        with open(path, "w") as f:
            f.write(text)
    if args.check:
        for p in stale:
            print(f"{p}: differs from what its seed generates", file=sys.stderr)
        return 1 if stale else 0
    added = merge_catalog(catalog_lines())
    print(f"wrote {LEVEL_COUNT} layouts to {os.path.relpath(LEVELS_DIR, ROOT)}; {added} catalog lines added")
    return 0


if __name__ == "__main__":
    sys.exit(main())
