#!/usr/bin/env python3
"""Writes the three level layouts (House.json: the Town, Farm.json, Saloon.json) next to this script.

The JSON files are what the game reads (embedded into the build); this script is how they are
authored: buildings, fences and props are placed with the helpers below, so a wall with a door is
one call instead of five boxes. Run it after an edit and commit both the script and the JSON.

Conventions: the ground's top is y = 0, +z is north; the hiders' agent is type 0 and the monsters'
type 1. Points sit on walkable floor at least a metre from walls, so they lie on both nav meshes.
Every player spawn stands beyond the monster's sight from its spawner (with the spawn's metre of
jitter), so no match is lost before the player has moved, and within sight of some patrol stop, so a
player who hides nowhere is found.
Every key point can be reached on foot; links (jumps over fences, drops from lofts and balconies)
are shortcuts.
"""
import json
import math
import pathlib

HERE = pathlib.Path(__file__).resolve().parent

AGENTS = [
    {"id": 0, "name": "Hider", "radius": 0.5, "height": 1.3, "maxClimb": 0.3, "maxSlope": 40,
     "cellSize": 0.2, "cellHeight": 0.1},
    {"id": 1, "name": "Monster", "radius": 0.7, "height": 2.4, "maxClimb": 0.3, "maxSlope": 40,
     "cellSize": 0.2, "cellHeight": 0.1},
]
AREAS = [{"id": 2, "name": "Jump", "cost": 2}]

# Colours (r, g, b) of the materials the level scenes draw the geometry with.
GRASS = (0.42, 0.66, 0.30)
DIRT = (0.62, 0.50, 0.34)
GRAVEL = (0.63, 0.62, 0.58)
STONE = (0.55, 0.55, 0.57)
WOOD = (0.55, 0.37, 0.20)
DARK_WOOD = (0.36, 0.23, 0.13)
PLANKS = (0.70, 0.52, 0.31)
WHITE_WALL = (0.92, 0.90, 0.84)
BRICK = (0.70, 0.33, 0.25)
ROOF = (0.45, 0.18, 0.15)
BARN_RED = (0.68, 0.16, 0.12)
HAY = (0.90, 0.78, 0.35)
WATER = (0.25, 0.50, 0.80)
HEDGE = (0.20, 0.45, 0.18)
GLASS_GREEN = (0.30, 0.60, 0.35)
METAL = (0.50, 0.52, 0.55)
CLOTH = (0.65, 0.15, 0.20)
WINDOW = (0.55, 0.75, 0.90)


def tour(points, leg):
    """The key points in route order: the computer hiders walk them in list order, one after the
    other, so each next point is the unvisited one whose distance is nearest `leg` metres. The hiders
    start a step or two apart on the same route, so the leg sets how they spread: short legs keep
    them together and find the keys fast, long legs scatter them over the map and find the keys
    slowly. Each map's leg is set with the balance report (bench/balance_report.cpp), which plays
    the monster's side against them."""
    rest, out = list(points[1:]), [points[0]]
    while rest:
        here = out[-1]
        rest.sort(key=lambda p: abs(math.dist(p, here) - leg))
        out.append(rest.pop(0))
    return out


def r(v):
    return round(v, 3)


def vec(v):
    return [r(c) for c in v]


class Level:
    def __init__(self, name, match):
        self.name = name
        self.match = match
        self.geometry = []
        self.points = {k: [] for k in ("playerSpawn", "keyPoints", "flaskPoints", "boosterPoints",
                                       "hiderPlaces", "patrolPoints", "enemySpawner")}
        self.volumes = []
        self.links = []
        self.platforms = []
        self.cost_changers = []
        self.names = set()

    def _name(self, name):
        base, n = name, 2
        while name in self.names:
            name = f"{base}{n}"
            n += 1
        self.names.add(name)
        return name

    # ---- geometry ----
    def box(self, name, center, size, color, walkable=True, yaw=0):
        e = {"name": self._name(name), "type": "box", "position": vec(center), "size": vec(size)}
        if yaw:
            e["rotation"] = [0, r(yaw), 0]
        if not walkable:
            e["walkable"] = False
        e["color"] = vec(color)
        self.geometry.append(e)

    def solid(self, name, x0, z0, x1, z1, height, color, y0=0.0):
        """An obstacle filling the rectangle from y0 up to y0 + height."""
        self.box(name, ((x0 + x1) / 2, y0 + height / 2, (z0 + z1) / 2),
                 (abs(x1 - x0), height, abs(z1 - z0)), color, walkable=False)

    def slab(self, name, x0, z0, x1, z1, top, color, thickness=0.3):
        """A walkable floor whose top is at `top`."""
        self.box(name, ((x0 + x1) / 2, top - thickness / 2, (z0 + z1) / 2),
                 (abs(x1 - x0), thickness, abs(z1 - z0)), color)

    def ramp(self, name, x0, z0, x1, z1, y0, y1, towards, color):
        """A ramp over the rectangle rising from y0 to y1 in the direction `towards` ('+z', '-z', '+x', '-x')."""
        yaw = {"+z": 0, "-z": 180, "+x": 90, "-x": 270}[towards]
        w, d = abs(x1 - x0), abs(z1 - z0)
        size = (w, y1 - y0, d) if towards in ("+z", "-z") else (d, y1 - y0, w)
        e = {"name": self._name(name), "type": "ramp",
             "position": vec(((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2)),
             "size": vec(size), "rotation": [0, yaw, 0], "color": vec(color)}
        self.geometry.append(e)

    def wall_x(self, name, x0, x1, z, height, color, doors=(), thickness=0.4, y0=0.0, door_height=3.0):
        """A wall along x at z, with door openings given as (centre x, width)."""
        self._wall(name, x0, x1, z, height, color, doors, thickness, y0, door_height, along_x=True)

    def wall_z(self, name, z0, z1, x, height, color, doors=(), thickness=0.4, y0=0.0, door_height=3.0):
        """A wall along z at x, with door openings given as (centre z, width)."""
        self._wall(name, z0, z1, x, height, color, doors, thickness, y0, door_height, along_x=False)

    def _wall(self, name, a0, a1, c, height, color, doors, t, y0, door_height, along_x):
        a0, a1 = min(a0, a1), max(a1, a0)
        cuts = sorted((d - w / 2, d + w / 2) for d, w in doors)
        pieces, start = [], a0
        for lo, hi in cuts:
            if lo > start:
                pieces.append((start, lo, y0, height))
            if height > door_height:
                pieces.append((lo, hi, y0 + door_height, height - door_height))
            start = hi
        if start < a1:
            pieces.append((start, a1, y0, height))
        for lo, hi, bottom, h in pieces:
            if along_x:
                self.solid(name, lo, c - t / 2, hi, c + t / 2, h, color, y0=bottom)
            else:
                self.solid(name, c - t / 2, lo, c + t / 2, hi, h, color, y0=bottom)

    def room(self, name, x0, z0, x1, z1, height, color, doors=None, thickness=0.4, roof=ROOF, sides="nsew"):
        """Walls (outer faces on the rectangle) with doors per side ('n', 's', 'e', 'w') and a roof."""
        doors = doors or {}
        t = thickness
        if "s" in sides:
            self.wall_x(name + "South", x0, x1, z0 + t / 2, height, color, doors.get("s", ()), t)
        self.wall_x(name + "North", x0, x1, z1 - t / 2, height, color, doors.get("n", ()), t)
        self.wall_z(name + "West", z0 + t, z1 - t, x0 + t / 2, height, color, doors.get("w", ()), t)
        self.wall_z(name + "East", z0 + t, z1 - t, x1 - t / 2, height, color, doors.get("e", ()), t)
        if roof:
            self.solid(name + "Roof", x0 - 0.3, z0 - 0.3, x1 + 0.3, z1 + 0.3, 0.4, roof, y0=height)

    def closed_house(self, name, x0, z0, x1, z1, height, color, front=None):
        """A building one cannot enter; its front ('n', 's', 'e', 'w') shows a door and two windows."""
        self.solid(name, x0, z0, x1, z1, height, color)
        self.solid(name + "Roof", x0 - 0.4, z0 - 0.4, x1 + 0.4, z1 + 0.4, 0.6, ROOF, y0=height)
        if not front:
            return
        t = 0.06  # they stand this far out of the wall
        along_x = front in ("n", "s")
        a0, a1 = (x0, x1) if along_x else (z0, z1)
        face = {"s": z0 - t, "n": z1, "w": x0 - t, "e": x1}[front]
        mid, quarter = (a0 + a1) / 2, (a1 - a0) / 4
        for part, centre, width, bottom, tall, colour in (
                ("Door", mid, 1.4, 0.0, 2.4, DARK_WOOD),
                ("WindowLeft", mid - quarter, 1.2, 1.3, 1.0, WINDOW),
                ("WindowRight", mid + quarter, 1.2, 1.3, 1.0, WINDOW)):
            lo, hi = centre - width / 2, centre + width / 2
            if along_x:
                self.solid(name + part, lo, face, hi, face + t, tall, colour, y0=bottom)
            else:
                self.solid(name + part, face, lo, face + t, hi, tall, colour, y0=bottom)

    def fence_x(self, name, x0, x1, z, gaps=(), height=1.0):
        self.wall_x(name, x0, x1, z, height, WOOD, [(g, w) for g, w in gaps], thickness=0.2, door_height=99)

    def fence_z(self, name, z0, z1, x, gaps=(), height=1.0):
        self.wall_z(name, z0, z1, x, height, WOOD, [(g, w) for g, w in gaps], thickness=0.2, door_height=99)

    def boundary(self, x0, z0, x1, z1, color=STONE, height=3.0):
        self.wall_x("boundarySouth", x0 - 1, x1 + 1, z0 - 0.5, height, color, thickness=1.0)
        self.wall_x("boundaryNorth", x0 - 1, x1 + 1, z1 + 0.5, height, color, thickness=1.0)
        self.wall_z("boundaryWest", z0, z1, x0 - 0.5, height, color, thickness=1.0)
        self.wall_z("boundaryEast", z0, z1, x1 + 0.5, height, color, thickness=1.0)

    # ---- points, volumes, links ----
    def point(self, lst, x, y, z, yaw=None):
        self.points[lst].append({"position": vec((x, y, z)), "rotation": [0, r(yaw), 0]} if yaw is not None
                                else vec((x, y, z)))

    def hide(self, name, x, z, sx, sz, y=0.0, color=HEDGE, height=1.6):
        """A hiding spot: a walk-in volume (bush, hay, curtain) and its point for the computer hiders."""
        self.volumes.append({"name": self._name(name), "kind": "hide", "position": vec((x, y + height / 2, z)),
                             "size": vec((sx, height, sz)), "color": vec(color)})
        self.point("hiderPlaces", x, y, z)

    def sound(self, name, x0, z0, x1, z1, surface, y=0.0):
        """A sound maker: the floor inside the rectangle is loud to walk on."""
        self.volumes.append({"name": self._name(name), "kind": "sound",
                             "position": vec(((x0 + x1) / 2, y + 0.4, (z0 + z1) / 2)),
                             "size": vec((abs(x1 - x0), 0.8, abs(z1 - z0))), "sound": "Branch",
                             "surface": surface})

    def trampoline(self, name, x, z, sx, sz, jump_height, y=0.0, color=CLOTH):
        """A trampoline pad: the player's character jumps `jump_height` metres from it."""
        self.volumes.append({"name": self._name(name), "kind": "trampoline", "position": vec((x, y + 0.25, z)),
                             "size": vec((sx, 0.5, sz)), "jumpHeight": jump_height, "color": vec(color)})

    def dead_zone(self, name, x0, z0, x1, z1, y0, y1):
        """Whoever of the player's hider touches the box from y0 to y1 is caught."""
        self.volumes.append({"name": self._name(name), "kind": "deadZone",
                             "position": vec(((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2)),
                             "size": vec((abs(x1 - x0), y1 - y0, abs(z1 - z0)))})

    def keep_off(self, name, x0, z0, x1, z1, y0=-0.3, y1=1.0):
        """No nav mesh over the rectangle: the agents walk round what moves there."""
        self.volumes.append({"name": self._name(name), "kind": "navArea", "area": 1,
                             "position": vec(((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2)),
                             "size": vec((abs(x1 - x0), y1 - y0, abs(z1 - z0)))})

    def moving_platform(self, name, size, waypoints, speed, delay, color=PLANKS):
        """A platform that starts at its first waypoint and travels them in order, waiting at each;
        the agents keep off the ground under where it starts."""
        x, y, z = waypoints[0]
        self.platforms.append({"name": self._name(name), "kind": "moving", "position": vec((x, y, z)),
                               "size": vec(size), "color": vec(color), "waypoints": [vec(w) for w in waypoints],
                               "speed": speed, "delay": delay})
        m = 0.3
        self.keep_off(name + "Ground", x - size[0] / 2 - m, z - size[2] / 2 - m, x + size[0] / 2 + m,
                      z + size[2] / 2 + m)

    def rotating_platform(self, name, x, z, size, rotation_speed, color=PLANKS):
        """A turntable on the ground (its top `size[1]` up); the agents keep off all it sweeps."""
        self.platforms.append({"name": self._name(name), "kind": "rotating",
                               "position": vec((x, size[1] / 2, z)), "size": vec(size), "color": vec(color),
                               "rotationSpeed": rotation_speed})
        reach = math.hypot(size[0], size[2]) / 2 + 0.3
        self.keep_off(name + "Ground", x - reach, z - reach, x + reach, z + reach)

    def link(self, name, start, end, bidirectional=True, width=0.0):
        e = {"name": self._name(name), "start": vec(start), "end": vec(end), "area": 2}
        if width:
            e["width"] = width
        if not bidirectional:
            e["bidirectional"] = False
        self.links.append(e)

    def write(self, file):
        data = {
            "name": self.name,
            "match": self.match,
            "agents": AGENTS,
            "areas": AREAS,
            "geometry": self.geometry,
            "points": self.points,
            "volumes": self.volumes,
            "links": self.links,
            "platforms": self.platforms,
            "costChangers": self.cost_changers,
        }
        # One entry per line keeps the files readable and their diffs small.
        (HERE / file).write_text(compact(data))


def compact(data):
    out = ["{"]
    keys = list(data.keys())
    for i, k in enumerate(keys):
        v = data[k]
        comma = "," if i + 1 < len(keys) else ""
        if isinstance(v, list):
            out.append(f'  "{k}": [')
            out += [f"    {json.dumps(e)}" + ("," if j + 1 < len(v) else "") for j, e in enumerate(v)]
            out.append("  ]" + comma)
        elif isinstance(v, dict) and k == "points":
            out.append(f'  "{k}": {{')
            names = list(v.keys())
            for j, n in enumerate(names):
                out.append(f'    "{n}": [')
                out += [f"      {json.dumps(e)}" + ("," if m + 1 < len(v[n]) else "") for m, e in enumerate(v[n])]
                out.append("    ]" + ("," if j + 1 < len(names) else ""))
            out.append("  }" + comma)
        else:
            out.append(f'  "{k}": {json.dumps(v)}' + comma)
    out.append("}")
    return "\n".join(out) + "\n"


# ---------------------------------------------------------------------------------------------
# Town: a small town of houses and streets around a square, with one house to enter.
# ---------------------------------------------------------------------------------------------
def town():
    L = Level("Town", {"keysesCount": 5, "flaskCount": 3, "peopleCount": 4})
    X, Z = 38, 38
    L.box("ground", (0, -0.5, 0), (2 * X, 1, 2 * Z), GRASS)
    L.boundary(-X, -Z, X, Z, color=BRICK)
    # Streets: a main street east-west and a lane north-south, meeting at the square.
    L.box("mainStreet", (0, -0.49, 0), (2 * X, 1, 8), STONE)
    L.box("lane", (0, -0.49, 0), (8, 1, 2 * Z), STONE)
    L.solid("fountain", -1.5, -1.5, 1.5, 1.5, 1.0, STONE)
    L.sound("squareGravel", -6, -6, 6, 6, "gravel")

    # North-east: the house to enter. Porch on the street side; a hall with the living room, a
    # dining room and a kitchen with a pantry to hide in; a back door to the garden.
    hx0, hz0, hx1, hz1 = 10, 12, 28, 28
    L.room("house", hx0, hz0, hx1, hz1, 3.4, WHITE_WALL,
           doors={"s": [(16, 2.4)], "n": [(24, 2.4)], "e": [(16, 2.4)]})
    L.wall_z("houseInner", hz0 + 0.4, hz1 - 0.4, 19, 3.4, WHITE_WALL, doors=[(16, 2.4), (24, 2.4)])
    L.wall_x("diningWall", 19.2, hx1 - 0.4, 20, 3.4, WHITE_WALL, doors=[(23.5, 2.4)])
    L.slab("porch", 12, 8.5, 20, 12, 0.2, PLANKS, thickness=0.2)
    L.sound("porchBoards", 12.5, 9, 19.5, 11.8, "creakyFloor", y=0.2)
    L.sound("hallBoards", 11, 13, 18.5, 19, "creakyFloor")
    L.solid("sofa", 11, 24.5, 15, 26.0, 0.8, CLOTH)
    L.solid("diningTable", 22, 14.5, 25, 16.5, 0.9, DARK_WOOD)
    L.solid("stove", 26.0, 25.5, 27.5, 27.5, 1.0, METAL)
    L.solid("cupboard", 20, 26.4, 22.5, 27.6, 2.0, DARK_WOOD)
    L.hide("pantryCurtain", 26.2, 22, 2.0, 2.4, color=CLOTH)
    L.hide("coatCloset", 12, 14, 2.0, 2.0, color=DARK_WOOD)
    # Garden behind the house, with a hedge one can jump and a gap to walk through.
    L.fence_x("gardenHedge", 8, 36, 32, gaps=[(30, 3)], height=1.0)
    L.hide("gardenBushes", 33, 35, 4, 3)
    L.link("hedgeJump", (18, 0, 30.6), (18, 0, 33.4))

    # North-west: two closed houses and a yard between them.
    L.closed_house("bakery", -30, 10, -20, 20, 4.0, BRICK, front="s")
    L.closed_house("smithy", -16, 10, -8, 18, 3.5, STONE, front="s")
    L.solid("woodpile", -18, 24, -14, 25.5, 1.2, WOOD)
    L.hide("yardBushes", -25, 27, 5, 3)
    L.hide("alleyBarrels", -18.0, 21.5, 2.2, 2.0, color=DARK_WOOD)

    # South-west: a fenced yard with a shed; jump the fence or walk round through the gate.
    L.closed_house("shed", -30, -30, -22, -22, 3.0, WOOD, front="e")
    L.fence_x("yardFenceNorth", -34, -10, -12, gaps=[(-14, 3)])
    L.fence_z("yardFenceEast", -34, -12, -10)
    L.link("fenceJump", (-22, 0, -10.6), (-22, 0, -13.4))
    L.hide("shedHay", -19, -26, 3, 3, color=HAY)
    L.sound("yardGravel", -33, -20, -12, -14, "gravel")

    # South-east: the general store, a water tower and a playground with a slide platform.
    L.closed_house("store", 10, -22, 24, -10, 4.5, BRICK, front="n")
    L.solid("waterTower", 28, -32, 33, -27, 9.0, WOOD)
    L.slab("playDeck", 26, -20, 32, -14, 1.8, PLANKS, thickness=1.8)
    L.ramp("playSteps", 32, -19, 35, -15, 0.0, 1.8, "-x", PLANKS)
    L.link("slideDrop", (29, 1.8, -19.2), (29, 0, -21.8), bidirectional=False)
    L.hide("playgroundBushes", 18, -32, 5, 3)
    # A trampoline up onto the deck from the south, and a roundabout to ride.
    L.trampoline("playTrampoline", 31.5, -21.4, 1.8, 1.6, 3.0)
    L.rotating_platform("roundabout", 22, -27, (4, 0.25, 4), 45)

    # Parked carts and crates along the main street.
    L.solid("cart", -26, 4.6, -21, 6.4, 1.4, WOOD)
    L.solid("crates", 30, -6.2, 33, -4.6, 1.2, DARK_WOOD)

    for x, z, yaw in [(-2, -34, 0), (2, -34, 0), (-34, 2, 90), (34, -2, 270)]:
        L.point("playerSpawn", x, 0, z, yaw)
    keys = [(14, 0, 22), (26, 0, 18.5), (24, 0, 26), (30, 0, 36), (18, 0, 35), (-33, 0, 32), (-18, 0, 28),
            (-34, 0, 8), (-33, 0, -17), (-20, 0, -32), (-6, 0, -20), (14, 0, -34), (29, 1.8, -17),
            (34, 0, -24), (34, 0, 6), (6, 0, 20), (-4, 0, 10)]
    for k in tour(keys, 20):
        L.point("keyPoints", *k)
    for f in [(12, 0, 14), (-12, 0, 26), (-27, 0, -16), (31, 1.8, -15), (-6, 0, -34), (22, 0, -6), (36, 0, 30)]:
        L.point("flaskPoints", *f[:3], yaw=45)
    for b in [(8, 0, -6), (-8, 0, 6), (-20, 0, 36), (30, 0, 22), (-2, 0, -26)]:
        L.point("boosterPoints", *b, yaw=0)
    # The monster patrols from the second point on and comes to the first last: it sweeps the west, the
    # spawns and the east before the house, where the hiders' keys lie close together.
    for p in [(16, 0, 24), (-26, 0, 24), (-30, 0, -4), (-14, 0, -30), (6, 0, -30), (28, 0, -2), (30, 0, -24),
              (0, 0, 10), (25, 0, 34)]:
        L.point("patrolPoints", *p)
    L.point("enemySpawner", 0, 0, 30, yaw=180)
    return L


# ---------------------------------------------------------------------------------------------
# Farm: a barn with a hayloft, fences round the fields, a farmhouse and a pond.
# ---------------------------------------------------------------------------------------------
def farm():
    L = Level("Farm", {"keysesCount": 4, "flaskCount": 3, "peopleCount": 6})
    X, Z = 44, 40
    loft = 3.3  # the hayloft floor: the tallest monster walks under it
    L.box("ground", (0, -0.5, 0), (2 * X, 1, 2 * Z), GRASS)
    L.boundary(-X, -Z, X, Z, color=WOOD, height=2.5)

    # The barn: big doors south and east, stalls inside, a hayloft up a ramp along the north wall.
    bx0, bz0, bx1, bz1 = -32, 6, -10, 28
    L.room("barn", bx0, bz0, bx1, bz1, 7.0, BARN_RED, doors={"s": [(-21, 4.0)], "e": [(12, 2.6)]}, roof=ROOF)
    for x in (-28, -24, -18):
        L.solid("stall", x - 0.1, 6.4, x + 0.1, 11.0, 1.4, DARK_WOOD)
    L.slab("hayloft", bx0 + 0.4, 20, bx1 - 0.4, bz1 - 0.4, loft, PLANKS, thickness=0.3)
    L.ramp("loftRamp", -16, 10.5, -13, 20, 0.0, loft, "+z", PLANKS)
    L.solid("loftRail", -31.6, 19.9, -20, 20.1, 1.0, WOOD, y0=loft)
    L.sound("loftHay", -31, 21, -17, 27, "hay", y=loft)
    L.hide("loftHayPile", -29, 25.5, 3.5, 2.5, y=loft, color=HAY)
    L.link("loftDrop", (-18, loft, 21), (-18, 0, 18), bidirectional=False)
    # A hay lift beside the ramp, from the barn floor up to the loft's open edge and down again.
    L.moving_platform("hayLift", (2.0, 0.3, 2.0), [(-11.7, -0.15, 18.6), (-11.7, loft - 0.15, 18.6)], 1.2, 2.5)
    L.solid("baleStack", -30, 14, -28.5, 18, 1.0, HAY)
    L.hide("barnHay", -26, 13.5, 3, 2.5, color=HAY)
    L.sound("barnFloorHay", -30, 7, -12, 12, "hay")

    # The farmhouse with its creaky porch, a gravel drive to the barn.
    L.closed_house("farmhouse", 18, 18, 32, 30, 4.5, WHITE_WALL, front="s")
    L.slab("farmPorch", 19, 14.5, 31, 18, 0.2, PLANKS, thickness=0.2)
    L.sound("farmPorchBoards", 19.5, 15, 30.5, 17.8, "creakyFloor", y=0.2)
    L.sound("drive", -8, 10, 18, 14, "gravel")
    L.solid("tractor", 2, 20, 6, 23, 2.2, (0.2, 0.5, 0.2))
    L.closed_house("silo", -40, 30, -35, 35, 10.0, METAL)

    # Fields: a wheat field fenced in the south-west, a corn field in the south-east.
    L.fence_x("wheatFenceNorth", -40, -6, -4, gaps=[(-12, 3)])
    L.fence_z("wheatFenceEast", -36, -4, -6, gaps=[(-30, 3)])
    L.hide("wheatRows", -30, -20, 8, 6, color=HAY)
    L.hide("wheatRowsSouth", -16, -30, 6, 5, color=HAY)
    L.link("wheatFenceJump", (-24, 0, -2.6), (-24, 0, -5.4))
    L.link("wheatFenceJumpEast", (-4.6, 0, -16), (-7.4, 0, -16))
    L.fence_x("cornFenceNorth", 28, 44, -8, gaps=[(36, 3)])
    L.fence_z("cornFenceWest", -40, -8, 28, gaps=[(-28, 3)])
    L.hide("cornRows", 36, -20, 6, 8, color=GLASS_GREEN)

    # The pond inside its stone rim, reeds on the east bank.
    L.solid("pondRim", 4, -32, 20, -18, 0.4, STONE)
    L.solid("pond", 4.4, -31.6, 19.6, -18.4, 0.02, WATER, y0=0.4)
    L.dead_zone("deepWater", 4.4, -31.6, 19.6, -18.4, 0.4, 0.8)  # a Nibbet that jumps in is caught
    L.hide("reeds", 22.6, -27, 2.4, 4, color=GLASS_GREEN)
    L.sound("shoreGravel", 4, -17.4, 20, -15.5, "gravel")

    # Chicken coop and a hay stack with a ramp to climb and a jump down.
    L.closed_house("coop", 30, 2, 36, 8, 2.4, WOOD, front="w")
    L.slab("haystack", -4, 24, 2, 30, 2.0, HAY, thickness=2.0)
    L.ramp("haystackRamp", -4, 30, 2, 34, 0.0, 2.0, "-z", HAY)
    L.link("haystackJump", (-1, 2.0, 25.2), (-1, 0, 22.6), bidirectional=False)
    L.sound("haystackTop", -3.5, 24.5, 1.5, 29.5, "hay", y=2.0)

    for x, z, yaw in [(-2, -36, 0), (2, -36, 0), (40, 14, 270), (-36, -20, 90)]:
        L.point("playerSpawn", x, 0, z, yaw)
    keys = [(-30, 0, 9), (-20, 0, 16), (-26, loft, 23), (-12, 0, 25), (-8, 0, 34), (-1, 2.0, 27), (10, 0, 30),
            (26, 0, 34), (40, 0, 22), (24, 0, 12), (40, 0, 0), (36, 0, -30), (12, 0, -16), (-2, 0, -26),
            (-20, 0, -10), (-36, 0, -34), (-38, 0, 0), (-38, 0, 22), (6, 0, 6)]
    for k in tour(keys, 30):
        L.point("keyPoints", *k)
    for f in [(-18, loft, 25), (30, 0, 13), (-30, 0, -36), (40, 0, -14), (0, 0, -14), (-30, 0, 36), (12, 0, 36)]:
        L.point("flaskPoints", *f, yaw=30)
    for b in [(-6, 0, 2), (14, 0, 2), (-26, 0, 2), (22, 0, -12), (-40, 0, -20)]:
        L.point("boosterPoints", *b, yaw=0)
    # From the second point on: round the fields and the spawns first, the barn last.
    for p in [(16, 0, 24), (38, 0, 12), (36, 0, -14), (0, 0, -36), (-20, 0, -24), (-36, 0, -8), (-21, 0, 3),
              (-21, 0, 14), (-10, 0, 30)]:
        L.point("patrolPoints", *p)
    L.point("enemySpawner", 26, 0, 36, yaw=180)  # behind the farmhouse, away from the barn's keys
    return L


# ---------------------------------------------------------------------------------------------
# Saloon: the bar room with its tables and bar, stairs to a gallery and a balcony over the street.
# ---------------------------------------------------------------------------------------------
def saloon():
    L = Level("Saloon", {"keysesCount": 5, "flaskCount": 3, "peopleCount": 3})
    X0, X1, Z0, Z1 = -32, 32, -26, 28
    L.box("ground", ((X0 + X1) / 2, -0.5, (Z0 + Z1) / 2), (X1 - X0, 1, Z1 - Z0), DIRT)
    L.boundary(X0, Z0, X1, Z1, color=WOOD, height=3.0)

    # The saloon: walls 7 m high; its floor is the ground. Swing doors south, a back door north.
    sx0, sz0, sx1, sz1 = -20, -6, 20, 20
    up = 3.6  # the gallery's floor
    L.room("saloon", sx0, sz0, sx1, sz1, 7.0, WOOD,
           doors={"n": [(12, 2.4)], "w": [(8, 2.4)]}, roof=DARK_WOOD, sides="new")
    # The front: swing doors below, and above them the door from the gallery to the balcony.
    L.wall_x("saloonFront", sx0, sx1, sz0 + 0.2, up, WOOD, doors=[(0, 3.0)])
    L.wall_x("saloonFrontUpper", sx0, sx1, sz0 + 0.2, 7.0 - up, WOOD, doors=[(-18, 2.4)], y0=up)
    L.slab("boardwalk", -24, -9, 24, -6, 0.2, PLANKS, thickness=0.2)
    L.sound("boardwalkBoards", -23.5, -8.8, 23.5, -6.2, "creakyFloor", y=0.2)

    # The bar along the north wall with room to hide behind it; shelves behind.
    L.solid("bar", -12, 14.2, 4, 15.4, 1.2, DARK_WOOD)
    L.solid("barEnd", 3, 15.4, 4, 16.4, 1.2, DARK_WOOD)
    L.hide("behindTheBar", -6, 17.6, 6, 1.8, color=DARK_WOOD)
    L.sound("barBoards", -12, 16.2, 3, 19.4, "creakyFloor")
    # Tables in three rows and a piano.
    for x in (-10, -3, 4):
        for z in (-1, 5):
            L.solid("table", x - 0.8, z - 0.8, x + 0.8, z + 0.8, 0.9, DARK_WOOD)
    L.solid("piano", -19.6, 10, -18, 13, 1.5, (0.1, 0.08, 0.07))
    L.sound("danceFloor", -12, 8, 6, 12, "creakyFloor")

    # Stairs up the east wall to the gallery; the gallery runs along the east, north and west walls.
    L.ramp("stairs", 16.2, 0, 19.6, 10, 0.0, up, "+z", PLANKS)
    L.slab("galleryEast", 16.2, 10, 19.6, 19.6, up, PLANKS)
    L.slab("galleryNorth", -19.6, 16.2, 16.2, 19.6, up, PLANKS)
    L.slab("galleryWest", -19.6, -5.6, -16.2, 16.2, up, PLANKS)
    L.solid("railEast", 16.0, 10, 16.2, 16.2, 1.0, WOOD, y0=up)
    L.solid("railNorth", -16.2, 16.0, 16.0, 16.2, 1.0, WOOD, y0=up)
    L.solid("railWest", -16.2, -2.0, -16.0, 16.0, 1.0, WOOD, y0=up)
    L.sound("galleryBoards", -19.4, 16.4, 16, 19.4, "creakyFloor", y=up)
    L.hide("galleryCurtain", 18, 18, 2.6, 2.6, y=up, color=CLOTH)
    L.link("galleryDrop", (-17.0, up, -4.0), (-14.5, 0, -4.0), bidirectional=False)

    # The balcony over the boardwalk, through the upper door; a drop to the street at its east end.
    L.slab("balcony", -20, -9.6, 20, -5.6, up, PLANKS)
    L.solid("balconyRail", -20, -9.8, 20, -9.6, 1.0, WOOD, y0=up)
    L.link("balconyDrop", (18.5, up, -8.5), (21.5, 0.2, -8.5), bidirectional=False)

    # The street: a stable with hay in the west, the general store in the east, a trough to jump.
    L.room("stable", -32, -22, -22, -12, 4.0, WOOD, doors={"e": [(-17, 3.0)]})
    L.hide("stableHay", -28, -18, 3, 4, color=HAY)
    L.sound("stableStraw", -30.5, -21.5, -22.5, -12.5, "hay")
    L.closed_house("store", 22, -24, 32, -12, 5.0, BRICK, front="w")
    L.solid("trough", -4, -16, 4, -15, 0.7, WOOD)
    L.link("troughJump", (0, 0, -14.2), (0, 0, -16.8))
    L.cost_changers.append("troughJump")  # now dear, now plain: the hiders vary their way
    L.sound("streetGravel", -20, -22, 20, -11, "gravel")
    L.solid("barrels", 10, -22, 12, -20, 1.2, DARK_WOOD)
    L.hide("barrelCorner", 13.5, -21.5, 2.0, 2.0, color=DARK_WOOD)

    # Behind the saloon: the back yard and alleys round both sides.
    L.solid("woodShed", -8, 23, -2, 27.4, 2.5, WOOD)
    L.hide("yardCrates", 26, 24, 3, 3, color=DARK_WOOD)
    L.solid("cactus", -26, 6, -25, 7, 2.5, GLASS_GREEN)
    L.solid("wagon", 24, 0, 28, 6, 1.6, WOOD)

    # Spread over the street and both alleys, so the hiders do not walk in at one door together.
    for x, z, yaw in [(-10, -18, 0), (10, -18, 0), (-26, -4, 0), (26, -8, 0)]:
        L.point("playerSpawn", x, 0, z, yaw)
    keys = [(-15, 0, 2), (-6, 0, 2), (8, 0, 9), (-9, 0, 18), (12, 0, 17), (18, up, 13), (0, up, 18),
            (-17.9, up, 6), (-12, up, -8), (14, up, -8)]  # all indoors: a short round on a small map
    for k in tour(keys, 0):
        L.point("keyPoints", *k)
    for f in [(-18, 0, -2), (18, up, 17), (-30, 0, -24), (30, 0, 26), (0, 0, -24), (6, up, -8)]:
        L.point("flaskPoints", *f, yaw=0)
    for b in [(-2, 0, 10), (10, 0, -4), (-16, 0, -18), (24, 0, 10), (0, 0, 24)]:
        L.point("boosterPoints", *b, yaw=0)
    # From the second point on: round the outside past every spawn first, then the bar room and gallery.
    for p in [(0, 0, -3), (-26, 0, 24), (-24, 0, -2), (-10, 0, -16), (10, 0, -16), (24, 0, -6), (12, 0, 24),
              (10, 0, 12), (17.9, up, 12), (-10, up, 18), (-14, 0, 10)]:
        L.point("patrolPoints", *p)
    L.point("enemySpawner", 6, 0, 24, yaw=180)
    return L


if __name__ == "__main__":
    town().write("House.json")
    farm().write("Farm.json")
    saloon().write("Saloon.json")
