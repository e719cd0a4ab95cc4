#!/usr/bin/env python3
# Writes the hazard levels (every level of the catalog after the first three) into assets/Levels/,
# or into the folder given as the first argument. The JSON files are what the game reads; change a
# level here and run this again, so the levels keep one way of being built.
import json, math, sys, os
HERE = os.path.dirname(os.path.abspath(__file__))
OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "assets", "Levels")
os.makedirs(OUT, exist_ok=True)
GREY = "#646464"
# The play scene's own floor tops out at y = -15: everything stands above it.
BOTTOM = -15.0

class L:
    def __init__(s, name, price, comment):
        s.name, s.price, s.comment = name, price, comment
        s.kids = []; s.spots = []
        # The character stands at x = 0 on top of it (y = 5).
        s.column("Start Platform", -5.5, 0.5, 5)
    def box(s, name, cx, cy, w, h, rot=0.0):
        node = {"name": name, "layer": "Ground", "position": [round(cx, 3), round(cy, 3), 0],
                "scale": [round(w, 3), round(h, 3), 1],
                "components": [{"type": "SpriteRenderer", "m_Sprite": "Sprites/Square", "m_Color": GREY},
                               {"type": "BoxCollider", "size": [1, 1, 1]}, {"type": "Ground"}]}
        if rot: node["rotation"] = [0, 0, round(rot, 3)]
        s.kids.append(node)
    def column(s, name, x0, x1, top, bottom=BOTTOM):
        s.box(name, (x0 + x1) / 2, (top + bottom) / 2, x1 - x0, top - bottom)
    def slab(s, name, x0, y0, x1, y1, thick=1.0):
        # A plank whose top runs from (x0, y0) to (x1, y1).
        dx, dy = x1 - x0, y1 - y0
        length = math.hypot(dx, dy)
        a = math.atan2(dy, dx)
        nx, ny = -math.sin(a), math.cos(a)
        cx, cy = (x0 + x1) / 2 - nx * thick / 2, (y0 + y1) / 2 - ny * thick / 2
        s.box(name, cx, cy, length + 0.2, thick, math.degrees(a))
    def stairs(s, base, x0, top, n, w, h):
        for i in range(n):
            s.column(f"{base}{i + 1}", x0 + i * w, x0 + (i + 1) * w, top - (i + 1) * h)
        return x0 + n * w, top - n * h
    def hazard(s, tpl, name, x, y, rot=0.0, comps=None, folder="Hazards"):
        node = {"template": f"{folder}/{tpl}", "name": name, "position": [round(x, 3), round(y, 3), 0]}
        if rot: node["rotation"] = [0, 0, rot]
        if comps: node["components"] = comps
        s.kids.append(node)
    def spot(s, x, y):
        i = len(s.spots)
        s.spots.append((x, y))
        s.kids.append({"name": f"Spot{i}", "layer": "Trigger", "position": [round(x, 3), round(y, 3), 0],
                       "components": [{"type": "PropPlaceholder"},
                                      {"type": "BoxCollider", "isTrigger": True, "size": [1.6, 1.6, 1]}],
                       "children": [{"name": "Marker", "position": [0, 0.8, 0], "scale": [1.4, 1.4, 1],
                                     "components": [{"type": "SpriteRenderer", "m_Sprite": "Sprites/Marker",
                                                     "m_SortingOrder": 20}]}]})
    def wall(s, x, top, bottom=BOTTOM):
        s.column("End Wall", x, x + 1, top, bottom)
    def write(s):
        xs = [p[0] for p in s.spots] + [0]
        ys = [p[1] for p in s.spots] + [5]
        cam = [round((min(xs) + max(xs)) / 2, 2), round((min(ys) + max(ys)) / 2, 2)]
        ortho = round(max((max(xs) - min(xs)) / 2 / 1.78 + 4, (max(ys) - min(ys)) / 2 + 4, 8), 1)
        root = {"name": s.name, "components": [{"type": "Level", "_price": s.price, "_cameraPropsPosition": cam,
                                                  "_cameraPropsOrtho": ortho}], "children": s.kids}
        with open(os.path.join(OUT, s.name + ".json"), "w") as f:
            f.write("// " + s.comment + "\n" + json.dumps(root, indent=1) + "\n")
    def fill(s, name, x0, y0, x1, y1, bottom=BOTTOM):
        # Earth under a sloping plank down to the bottom: drawn only, the plank carries the collider.
        # The pieces overlap a little so no seam shows between them.
        lo, hi = min(y0, y1), max(y0, y1)
        w = abs(x1 - x0) + 0.1
        sign = 1 if (y0 >= y1) == (x1 >= x0) else -1
        s.kids.append({"name": name + " Face", "layer": "Ground", "position": [round((x0 + x1) / 2, 3), round(lo, 3), 0],
                       "scale": [round(sign * w, 3), round(hi - lo, 3), 1],
                       "components": [{"type": "SpriteRenderer", "m_Sprite": "Sprites/Wedge", "m_Color": GREY},
                                      {"type": "Ground"}]})
        if lo > bottom:
            # Down into the scene's own floor, which hides the join.
            top, bottom = lo + 0.1, bottom - 0.5
            s.kids.append({"name": name + " Fill", "layer": "Ground", "position": [round((x0 + x1) / 2, 3), round((top + bottom) / 2, 3), 0],
                           "scale": [round(w, 3), round(top - bottom, 3), 1],
                           "components": [{"type": "SpriteRenderer", "m_Sprite": "Sprites/Square", "m_Color": GREY},
                                          {"type": "Ground"}]})
    def hill(s, base, points, slippery=False, bottom=BOTTOM):
        # Planks through the points, each filled down to the bottom; returns the last point. Slippery
        # ones are polished, so the ragdoll slides on instead of coming to rest.
        for i, ((x0, y0), (x1, y1)) in enumerate(zip(points, points[1:])):
            s.slab(f"{base}{i + 1}", x0, y0, x1, y1)
            if slippery: s.kids[-1]["components"][1]["material"] = "PhysicMaterials/Slick"
            s.fill(f"{base}{i + 1}", x0, y0, x1, y1, bottom)
        return points[-1]
    def wide_fan(s, name, x0, x1, y, force, height, damage=40):
        # One fan blowing across the whole floor from x0 to x1; its vent and air widen with it.
        w = x1 - x0
        s.kids.append({"template": "Hazards/Fan", "name": name, "position": [round((x0 + x1) / 2, 3), round(y, 3), 0],
                       "components": [{"type": "BoxCollider", "size": [w, height, 1], "center": [0, height / 2, 0]},
                                      {"type": "Wind", "_force": force, "_damage": damage}],
                       "overrides": {"Vent": {"scale": [round(w / 2, 3), 1, 1]},
                                     "Air": {"components": [{"type": "ParticleSystem", "shapeRadius": round(w / 2.5, 3),
                                                             "rateOverTime": round(5 * w, 1)}]}}})
    def kick_pad(s, name, x0, y, force=200):
        # A bounce pad whose surface runs from x0 to x0 + 2, all of it ahead of the point it pushes
        # from, so wherever the ragdoll lands it is kicked forward as well as up.
        s.kids.append({"template": "Hazards/Bounce Pad", "name": name, "position": [round(x0, 3), round(y - 0.45, 3), 0],
                       "components": [{"type": "BoxCollider", "center": [1, 0.45, 0]},
                                      {"type": "Bouncy", "_bounceForce": force, "_forceMode": 3}],
                       "overrides": {"Picture": {"position": [1, 0.3, 0]}}})
    def arc(s, x0, y0, a0, a1, radius, n):
        # Points along a curve from (x0, y0) whose slope turns from a0 to a1 degrees, for hill().
        pts = [(x0, y0)]
        for i in range(n):
            a = math.radians(a0 + (a1 - a0) * (i + 0.5) / n)
            step = radius * abs(math.radians(a1 - a0)) / n
            x, y = pts[-1]
            pts.append((x + step * math.cos(a), y + step * math.sin(a)))
        return pts

def saw(speed=-1200, force=None):
    comp = {"type": "Saw", "_rotateSpeed": speed}
    if force: comp["_force"] = force
    return [comp]

# A touchy bomb held where it is put, so it does not roll off a slope before the ragdoll arrives.
STUCK_BOMB = [{"type": "Rigidbody", "isKinematic": True}, {"type": "Bomb", "_triggerForce": 2}]
# Rabbit's Hole: a slope into a wide deep hole lined with saws, TNT at its bottom, a lip beyond it. A
# full launch strikes the lip and drops in along the far wall onto the crates, which blow it out.
l = L("Rabbit's Hole", 1200, "A slope down to a deep hole lined with saws and floored with TNT that blows the ragdoll out again.")
# A cliff behind the start: a blast that throws the ragdoll back drops it onto the slope again.
l.column("Back Cliff", -9, -5.5, 25)
l.slab("Slope", 0.5, 5, 13, -1)
l.column("Slope Foot", 0.5, 13, -1.9)
l.column("Hole Floor", 13, 36, -13)
l.hazard("Saw", "Saw1", 13.4, -6, comps=saw(1200))
for j, sy in enumerate((-2, -6, -10)): l.hazard("Saw", f"Saw{j + 2}", 35.6, sy, comps=saw(-1200 if j % 2 else 1200))
# A long chain of crates would throw the ragdoll off the level. Where a half launch drops in, pads
# kick it on along the floor into them.
for i in range(5): l.hazard("TNT", f"TNT{i + 1}", 28.6 + i * 1.45, -12.55)
for i in range(3): l.kick_pad(f"FloorPad{i + 1}", 16 + 2 * i, -13)
l.column("Lip", 36, 39, 3)
l.slab("Run Out", 39, 3, 80, -6)
l.column("Run Out Bed", 39, 80, -6.9)
l.hazard("Bomb", "Bomb1", 42, 1.2); l.hazard("Bomb", "Bomb2", 58, -1.7)
l.column("Floor", 80, 100, -6)
l.wall(100, 4)
l.spot(7, 5 - 6.5 * 6 / 12.5); l.spot(37.5, 3); l.spot(55, 3 - 16 * 9 / 41)
l.write()

STEP_W = 1.5
# Big Stairs: a low approach to a tower of big steps as steep as the launch comes down, so a full
# launch lands high on them and tumbles all the way down, then a floor with bombs and a wall.
l = L("Big Stairs", 1500, "A low approach to a tower of big steep steps: a full launch lands high on them and tumbles down to bombs on the floor.")
# A dip from the start and a ramp up to the tower that a vehicle can take at speed.
l.hill("Ramp", [(0.5, 5), (8, 0), (10, -0.2), (22, 5)])
# Where a half launch comes down on the ramp.
l.hazard("Saw", "RampSaw", 15.3, -0.2 + 5.3 * 5.2 / 12, comps=saw())
x, y = l.stairs("Step", 22, 6.5, 13, STEP_W, 1.5)
l.column("Floor", x, x + 40, y)
for i in (8, 11): l.hazard("Bomb", f"StepBomb{i}", 22 + STEP_W * (i + 0.5), 6.5 - 1.5 * (i + 1) + 0.4, comps=STUCK_BOMB)
# A pad at the foot throws the tumbling ragdoll onto the floor bombs.
l.hazard("Bounce Pad", "FootPad", x + 1.2, y, rot=-10)
for i, bx in enumerate((5, 8)): l.hazard("Bomb", f"FloorBomb{i + 1}", x + bx, y + 0.4)
l.wall(x + 40, y + 8)
l.spot(9, -0.1); l.spot(22 + STEP_W * 4.5, 6.5 - 1.5 * 5); l.spot(x + 16, y)
l.write()

SLIDE_ANGLE = 27
# Big Slide Down: a hill in front of the start whose far side is a long slippery slide, laid at the
# angle a ragdoll keeps sliding on; its foot bends up into a kicker that throws the ragdoll over a gap
# onto a landing of bombs.
l = L("Big Slide Down", 2000, "A hill whose far side is a long slippery slide; its foot bends into a kicker that throws the ragdoll over a gap onto bombs.")
# A dip from the start, then the hill's near side is a ramp a vehicle can take at speed.
x, y = l.hill("Hill", [(0.5, 5), (8, 1), (10, 0.8), (22.5, 4), (24.5, 4.5)])
# Where a half launch comes down on the ramp.
l.hazard("Bomb", "RampBomb", 15, 0.8 + 5 * 3.2 / 12.5 + 0.45, comps=STUCK_BOMB)
slope = math.tan(math.radians(SLIDE_ANGLE))
x, y = l.hill("Slide", [(x, y), (x + (y + 11) / slope, -11)], slippery=True)
bowl = l.arc(x, y, -SLIDE_ANGLE, 30, 6, 6)
x, y = l.hill("Kicker", bowl, slippery=True)
# Touchy bombs in the bowl: a ragdoll that slid all the way down sets them off.
for i in (2, 4): l.hazard("Bomb", f"BowlBomb{i}", bowl[i][0], bowl[i][1] + 0.45, comps=STUCK_BOMB)
l.column("Gap", x, x + 8, -14.8)
l.column("Landing", x + 8, x + 40, -13)
for i, bx in enumerate((3, 9, 16)): l.hazard("Bomb", f"Bomb{i + 1}", x + 8 + bx, -12.6)
l.wall(x + 40, -3)
l.spot(9, 0.9); l.spot(40, 4.5 - (40 - 24.5) * slope); l.spot(x + 20, -13)
l.write()

def fan(force, height, damage=40):
    return [{"type": "BoxCollider", "isTrigger": True, "size": [2, height, 1], "center": [0, height / 2, 0]},
            {"type": "Wind", "_force": force, "_damage": damage}]
def piston(move, time, delay=0.5, split=False):
    return [{"type": "Piston", "_movement": move, "_time": time, "_randomDelay": delay, "_splitMovement": split}]
def pendulum(angle, time, delay=1.0):
    return [{"type": "Pendulum", "_angle": angle, "_time": time, "_randomDelay": delay}]

# Fun Fans: a floor broken by wide pits with narrow ledges between; a strong fan across the bottom of
# each pit throws the ragdoll up and on into the next.
l = L("Fun Fans", 2500, "Wide pits with narrow ledges between; a strong fan at the bottom of each throws the ragdoll up and on into the next.")
l.column("Floor0", 0.5, 13, 0)
x = 13
for i, w in enumerate((11, 13, 13, 11)):
    l.column(f"Pit{i + 1}", x, x + w, -8)
    l.wide_fan(f"Fan{i + 1}", x, x + w, -8, [20, 200], 14, 15)
    x += w
    if i < 3:
        # Too narrow to rest on: the ragdoll drops into one pit or the next.
        l.column(f"Ledge{i + 1}", x, x + 1, 0)
        x += 1
l.column("Floor1", x, x + 20, 0)
l.wall(x + 20, 8)
l.spot(8, 0); l.spot(31.5, -8); l.spot(x + 6, 0)
l.write()

DANCE_TILT, DANCE_DELAY = -25, 0
# Let's Dance: three tiers of fast pistons packed side by side, each leaning forward, so the ragdoll
# is tossed from one to the next down the tiers while spiked pendulums swing over them.
l = L("Let's Dance", 3000, "Three tiers of fast pistons leaning forward toss the ragdoll from one to the next while spiked pendulums swing over them.")
x = 0.5
l.column("Lead", 0.5, 10, 1)
x = 10
for t, (n, y) in enumerate(((6, 0), (7, -4), (5, -8))):
    l.column(f"Tier{t + 1}", x, x + 2 * n, y - 0.25 - 0.6)
    for i in range(n):
        l.hazard("Piston", f"Piston{t + 1}_{i + 1}", x + 1 + 2 * i, y, rot=DANCE_TILT,
                 comps=piston([0, 2.5, 0], 0.35, DANCE_DELAY))
    for px in range(4, 2 * n, 6):
        l.hazard("Pendulum", f"Pendulum{t + 1}_{px}", x + px, y + 8.5, comps=pendulum(55, 1.6))
    x += 2 * n
l.column("Floor", x, x + 30, -10)
l.wall(x + 30, -2)
l.spot(5, 1); l.spot(x + 3, -10); l.spot(x + 14, -10)
l.write()

# Monster's Jaws: a long slide into the monster's throat. A full launch comes down in its open mouth;
# the floor is pistons side by side that lean forward and beat together, so each beat swallows the
# ragdoll further in, under a roof of pistons that snap down between saw teeth.
l = L("Monster's Jaws", 4000, "A slide into a monster's throat: floor pistons beat to swallow the ragdoll while roof pistons snap down between saw teeth.")
l.slab("Slide", 0.5, 5, 30, -14)
l.column("Slide Bed", 0.5, 30, -14.9)
THROAT = 11
l.column("Throat Floor", 30, 30 + 2.2 * THROAT + 1, -14.4)
for i in range(THROAT):
    l.hazard("Piston", f"Tongue{i + 1}", 30.6 + 2.2 * i, -14.7, rot=-30, comps=piston([0, 2.2, 0], 0.3, 0))
x = 30 + 2.2 * THROAT + 1
# The upper jaw, its front lip sloping down into the mouth.
l.slab("Lip", 41, -5, 44, -8.5)
l.box("Roof", (44 + x) / 2, -6.5, x - 44, 4)
# The roof pistons stop short of the floor ones, so they bite but never pin the ragdoll for good.
# The first one meets the lip, leaving no notch to hang in.
for i in range(int((x - 44) // 3.5)):
    l.hazard("Piston", f"Upper{i + 1}", 45 + 3.5 * i, -9, rot=180, comps=piston([0, 1.9, 0], 0.4, 0.6))
    l.hazard("Saw", f"Tooth{i + 1}", 46.75 + 3.5 * i, -9.1, comps=saw(-1500 if i % 2 else 1500))
for i, rx in enumerate((46, 52)): l.hazard("Saw", f"RoofSaw{i + 1}", rx, -3.7, comps=saw(1200 if i % 2 else -1200))
l.column("Belly", x, x + 25, -14.4)
l.wall(x + 25, 6)
l.spot(10, 5 - 9.5 * 19 / 29.5); l.spot(22, 5 - 21.5 * 19 / 29.5); l.spot(x + 10, -14.4)
l.write()

def slick(l):
    # The plank laid last is polished: the ragdoll slides on down it instead of coming to rest.
    l.kids[-1]["components"][1]["material"] = "PhysicMaterials/Slick"

def bend(l, name, x, y, a0, a1, radius, step=10):
    # Ground curving from slope a0 to a1 (degrees) in planks of about `step` degrees, wide enough
    # that a vehicle holds together; returns where it ends.
    n = max(1, round(abs(a1 - a0) / step))
    da = (a1 - a0) / n
    for i in range(n):
        m = math.radians(a0 + da * (i + 0.5))
        run = radius * math.radians(abs(da))
        nx, ny = x + run * math.cos(m), y + run * math.sin(m)
        l.slab(f"{name}{i + 1}", x, y, nx, ny); l.column(f"{name}{i + 1} Bed", x, nx, min(y, ny) - 0.9)
        x, y = nx, ny
    return x, y

# Pinball: a slope into a hall of pads tilted forward and bumpers in the air; past the last pad a
# quiet floor where the ragdoll comes to rest.
l = L("Pinball", 5000, "A slope into a hall of bounce pads tilted forward and bumpers in the air: the ragdoll ricochets.")
# The slope bends up into a kicker at its foot: a vehicle, boosted on the way down, jumps into the hall.
l.slab("Slope", 0.5, 5, 4, 2.58); l.column("Slope Bed", 0.5, 4, 1.6)
l.hazard("Speed Boost", "Boost", 2.5, 5 - 2 * 2.42 / 3.5, rot=-34.7)
x, y = bend(l, "Kicker", 4, 2.58, -34.7, 15.3, 10)
l.column("Hall Floor", x, 90, -4)
for i, bx in enumerate(range(15, 64, 4)):
    l.hazard("Bounce Pad", f"Pad{i + 1}", bx, -4, rot=-18)
for i, (bx, by, r) in enumerate(((44, 4, -150), (54, 5, 155), (64, 4, -150))):
    l.hazard("Bounce Pad", f"Bumper{i + 1}", bx, by, rot=r)
l.wall(90, 8, -4)
# Between the pads where a full launch comes down, and past the last one.
l.spot(12.5, -4); l.spot(29, -4); l.spot(37, -4); l.spot(70, -4)
l.write()

def spawner(amount, templates, zone, mind, maxd, mins=2, maxs=8):
    return [{"type": "Spawner", "_amount": amount, "_templates": templates, "_zone": zone, "_minDelay": mind,
             "_maxDelay": maxd, "_minStartSpeed": mins, "_maxStartSpeed": maxs}]

# Meteor Shower: a cliff, then a long slope down into a crater, all under three clouds of meteors
# and rocks; a weak launch falls into the pit at the cliff's foot.
l = L("Meteor Shower", 6000, "A long slope down into a crater under a shower of meteors and rocks falling from three clouds.")
# A vehicle is boosted into a kicker at the lead's end and thrown up toward the slope; the first cloud
# reaches back over the pit, where a weak launch or a short jump comes down.
l.column("Lead", 0.5, 5, 5)
l.hazard("Speed Boost", "Boost", 3.5, 5)
x, y = bend(l, "Kicker", 5, 5, 0, 30, 6)
l.column("Pit", x, 12, -2)
l.slab("Slope", 12, 10, 50, -5); slick(l); l.column("Slope Bed", 12, 50, -6)
l.slab("Crater In", 50, -5, 58, -12); slick(l); l.column("Crater In Bed", 50, 58, -13)
l.column("Crater Floor", 58, 64, -12)
l.slab("Crater Out", 64, -12, 74, -5); slick(l); l.column("Crater Out Bed", 64, 74, -13)
l.column("Floor", 74, 100, -5)
for i, (sx, zone) in enumerate(((20, 26), (44, 16), (62, 16))):
    l.kids.append({"name": f"Spawner{i + 1}", "position": [sx, 20 - i * 3, 0],
                   "components": spawner(12, ["Hazards/Meteor", "Hazards/Rock", "Hazards/Rock"], [zone, 2], 0.15 + 0.15 * i, 0.7 + 0.2 * i)})
l.wall(100, 4)
l.spot(9, -2); l.spot(24, 10 - 12 * 15 / 38); l.spot(42, 10 - 30 * 15 / 38); l.spot(61, -12)
l.write()

# Pendulums vs Fans: polished slopes down in three drops, pendulums swinging across each and a fan
# in each dip that lifts the ragdoll on; a fan at the foot of the first cliff lifts a weak launch up.
l = L("Pendulums vs Fans", 7000, "Slopes down in three drops: pendulums swing across them to knock the ragdoll down, fans in the dips lift it up again.")
l.column("Lead", 0.5, 9, 2)
l.hazard("Fan", "Fan0", 10.5, 2, comps=fan([8, 45], 10, 25))
l.column("Cliff", 12, 16, 10)
x, y = 16, 10
for i in range(3):
    l.slab(f"Slope{i + 1}", x, y, x + 13, y - 7.5); slick(l); l.column(f"Slope{i + 1} Bed", x, x + 13, y - 8.5)
    l.hazard("Pendulum", f"Pendulum{i + 1}", x + 6.5, y + 2.5, comps=pendulum(60, 1.8, 1.5))
    x, y = x + 13, y - 7.5
    if i < 2:
        # A short flat over a fan, then a step down, so the fan blows whatever stops there on.
        l.column(f"Dip{i + 1}", x, x + 3, y)
        l.hazard("Fan", f"Fan{i + 1}", x + 1.5, y, comps=fan([30, 55], 9, 25))
        x, y = x + 3, y - 1
l.column("Floor", x, x + 25, y)
l.wall(x + 25, y + 8)
l.spot(5, 2); l.spot(25, 10 - 7.5 * 9 / 13); l.spot(41, 1.5 - 7.5 * 9 / 13); l.spot(x + 6, y)
l.write()

def volley(count, angle, zone, delay, trigger_size, trigger_centre):
    return [{"type": "BoxCollider", "isTrigger": True, "size": trigger_size, "center": trigger_centre},
            {"type": "ArrowsLauncher", "_arrowsCount": count, "_arrowsAngle": angle, "_spawnZone": zone,
             "_arrowsDelay": delay}]

def stair_hole(l, name, x, top, w, drop, lip=True):
    # A hole w wide with a saw at its bottom; a blade at its near lip throws a tumbling ragdoll over.
    floor = top - drop - 3
    l.column(name, x, x + w, floor)
    for i in range(int(w // 2.5)):
        # No push: what lies on them is cut until it rests, never tossed about down there for ever.
        l.hazard("Saw", f"{name}Saw{i + 1}", x + w * (i + 0.5) / int(w // 2.5), floor + 0.5,
                 comps=[{"type": "Saw", "_force": 0}])
    if lip: l.hazard("Saw", f"{name}Lip", x + 0.3, top - 0.5, comps=saw(-1500, 700))

# Arrows Shower: a wide valley between two slopes; pads on its floor toss the ragdoll from side to
# side under volleys of arrows, with crossbow turrets on both rims.
l = L("Arrows Shower", 8000, "A wide valley whose pads toss the ragdoll from side to side under volleys of arrows; crossbow turrets on its rims.")
l.slab("Near Slope", 0.5, 5, 24, -6); l.column("Near Bed", 0.5, 24, -7)
l.column("Valley Floor", 24, 48, -6)
# Pads on each half lean toward the middle.
for i, px in enumerate(range(26, 48, 3)):
    l.hazard("Bounce Pad", f"Pad{i + 1}", px, -6, rot=15 if px < 36 else -15)
l.slab("Far Slope", 48, -6, 66, 4); l.column("Far Bed", 48, 66, -7)
l.column("Far Rim", 66, 80, 4)
for i, (vx, vy, ang) in enumerate(((16, 10, 70), (28, 8, 110), (38, 8, 80), (50, 10, 100))):
    l.hazard("Arrows Launcher", f"Volley{i + 1}", vx, vy, comps=volley(10, ang, [7, 2], 0.06, [9, 16], [0, -8, 0]))
l.hazard("Arrow Turrel", "Turret1", 68, 4, folder="Props")
l.hazard("Arrow Turrel", "Turret2", -3, 5, folder="Props")
l.wall(80, 12)
l.spot(10, 5 - 9.5 * 11 / 23.5); l.spot(32, -6); l.spot(58, -6 + 10 * 10 / 18); l.spot(72, 4)
l.write()

# Saws: a steep hill that a full launch comes down on, then a long slide past blades that spin hard
# enough to throw the ragdoll on, a kicker into a curtain of saws, and a floor of saws.
l = L("Saws", 9000, "A steep hill, a long slide past saw blades that cut and throw, a kicker into a curtain of saws.")
l.column("Lead", 0.5, 7, 3)
# A vehicle is boosted into the hill's foot and breaks up there, its rider thrown onto a saw in the
# corner.
l.hazard("Speed Boost", "Boost", 4, 3)
l.hazard("Saw", "FootSaw", 7.2, 3.2)
l.slab("Hill Up", 7, 3, 17, 11); l.column("Hill Up Bed", 7, 17, 2)
l.column("Crest", 17, 19, 11)
# A launch that comes down right on the crest is blown on down the slide, not left lying there.
l.hazard("Fan", "CrestFan", 18, 11, comps=fan([120, 40], 3, 10))
l.slab("Slide", 19, 11, 52, -8); l.column("Slide Bed", 19, 52, -9)
# A weak launch comes down on the hill's near side.
l.hazard("Saw", "HillSaw", 10, 6.8, comps=saw(-1500, 800))
for i, sx in enumerate((27, 35, 43)):
    l.hazard("Saw", f"SlideSaw{i + 1}", sx, 11 - (sx - 19) * 19 / 33 + 0.2, comps=saw(-1500, 800))
l.slab("Kicker", 52, -8, 57, -6); l.column("Kicker Bed", 52, 57, -9)
for j, cy in enumerate((-5, -3, -1, 1)):
    l.hazard("Saw", f"Curtain{j + 1}", 63, cy, comps=saw(1200 if j % 2 else -1200))
l.column("Floor", 57, 95, -12)
for i in range(3):
    l.hazard("Saw", f"FloorSaw{i + 1}", 70 + i * 8, -12 + (0.5 if i % 2 else 2.2), comps=saw(-1800 if i % 2 else 1500))
l.wall(95, -4)
l.spot(3.5, 3); l.spot(31, 11 - 12 * 19 / 33); l.spot(47, 11 - 28 * 19 / 33); l.spot(66, -12)
l.write()

# Choose your Path: the course forks at the start. A weak launch drops onto the low road, a polished
# slide into a pit of TNT that throws it on under the high road; a strong one comes down on the high
# road, a steep deck of saws ending in a drop. Both roads meet on a floor of saws.
l = L("Choose your Path", 10000, "Two roads: a weak launch slides down the low road into a pit of TNT, a strong one lands on the high road of saws and drops off its end.")
l.slab("Low Slide", 0.5, 3, 17, -6); slick(l); l.column("Low Slide Bed", 0.5, 17, -7)
# Deep enough that the fall onto the crates sets them off; they blow softer than a full crate, as the
# ragdoll lies on top of them.
l.column("Low Pit", 17, 22, -10)
# The crates stand against the pit's far side, where the ragdoll shooting off the slide strikes them;
# a fan on the near side blows what the blast throws back out onto the low run.
for i in range(2):
    l.hazard("TNT", f"LowTNT{i + 1}", 20.6 + i * 0.92, -9.55, comps=[{"type": "Bomb", "_blowForce": 40}])
l.hazard("Fan", "PitFan", 18.2, -10, comps=fan([22, 45], 7, 20))
l.slab("Low Run", 22, -6.5, 40, -11); slick(l); l.column("Low Run Bed", 22, 40, -12)
# The high road floats over the low one; a full launch comes down along it.
l.slab("High Deck", 16, 7, 40, -6.9); slick(l)
for i, sx in enumerate((32, 38)):
    l.hazard("Saw", f"HighSaw{i + 1}", sx, 7 - (sx - 16) * 13.9 / 24 + 0.2, comps=saw(-1500, 700))
l.slab("Common Run", 40, -11, 60, -14.5); slick(l)
for i, fx in enumerate((47, 54)):
    l.hazard("Saw", f"FloorSaw{i + 1}", fx, -11 - (fx - 40) * 3.5 / 20 + 0.4, comps=saw(-1500, 700))
l.column("Floor", 60, 100, -14.5)
l.hazard("TNT", "FarTNT1", 68, -14.05); l.hazard("TNT", "FarTNT2", 68.92, -14.05); l.hazard("TNT", "FarTNT3", 68.46, -13.14)
l.wall(100, -6)
l.spot(9, 3 - 8.5 * 9 / 16.5); l.spot(25, 7 - 9 * 13.9 / 24); l.spot(43, -11 - 3 * 3.5 / 20)
l.write()

# 3 Holes: a long polished slope with three holes in it: saws in the first, where a weak launch
# slides in, TNT in the second, where a full launch comes down, a fan that throws out of the third.
l = L("3 Holes", 12000, "A long slope with three holes: saws in the first, TNT in the second, a fan that throws out of the third.")
def down(x): return 5 - (x - 0.5) * 0.34
x = 0.5
for i, (h0, h1) in enumerate(((12, 16), (32, 36), (43, 47))):
    # Thick, so a blast in the hole beside cannot push a limb through it.
    l.slab(f"Slope{i + 1}", x, down(x), h0, down(h0), 2.5); slick(l); l.column(f"Slope{i + 1} Bed", x, h0, down(h0) - 2)
    l.column(f"Hole{i + 1}", h0, h1, down(h1) - 3)
    x = h1
hb = [down(16) - 3, down(36) - 3, down(47) - 3]
l.hazard("Saw", "HoleSaw1", 12.8, hb[0] + 1.2, comps=saw(-1500, 600)); l.hazard("Saw", "HoleSaw2", 15.2, hb[0] + 0.6, comps=saw(-1500, 600))
for i in range(2): l.hazard("TNT", f"HoleTNT{i + 1}", 33.5 + i * 0.96, hb[1] + 0.45)
l.hazard("Fan", "HoleFan", 45, hb[2], comps=fan([12, 60], 10))
l.slab("Run Out", 47, down(47), 56, down(56), 2.5); slick(l); l.column("Run Out Bed", 47, 56, down(56) - 2)
l.column("Floor", 56, 90, down(56))
l.wall(90, down(56) + 8)
l.spot(7, down(7)); l.spot(25, down(25)); l.spot(40, down(40)); l.spot(66, down(56))
l.write()

# ZigZag: a narrow shaft of polished planks leaning one way, then the other; the ragdoll slides down
# from turn to turn, with bombs where the planks meet and TNT at the bottom.
l = L("ZigZag", 14000, "A shaft of planks leaning one way, then the other; the ragdoll tumbles down with bombs at the turns.")
# A full launch strikes the shaft's far wall high and drops onto the first plank's low end.
l.column("Right Wall", 16, 22, 30)
l.slab("Plank1", 0.5, 5, 13.5, -1); slick(l)
l.hazard("Bomb", "Bomb1", 12.6, -0.6)
# The second plank starts under the first one's low end, where a bomb waits for the drop.
l.slab("Plank2", 16, -2, 3, -8); slick(l)
l.hazard("Bomb", "Bomb2", 14.8, -1.5)
l.hazard("Bomb", "Bomb3", 3.9, -7.6)
l.slab("Plank3", 0.5, -9, 13.5, -14); slick(l)
l.column("Bottom", 13.5, 16, -14.5)
for i in range(3): l.hazard("TNT", f"TNT{i + 1}", 13.8 + i * 0.92, -14.05)
l.spot(6, 5 - 5.5 * 6 / 13); l.spot(9, -2 - 7 * 6 / 13); l.spot(6, -9 - 5.5 * 5 / 13)
l.write()

# Stairs and Holes: a short steep climb that a full launch passes over, then four steep flights down
# broken by holes: a saw at each hole's lip throws the tumbling ragdoll over, saws at its bottom catch
# it. A weak launch slides into a hole before the climb.
l = L("Stairs and Holes", 16000, "A steep climb, then steep flights down broken by holes: saws at their lips throw the ragdoll over, saws at their bottoms catch it.")
# A weak launch comes down on the polished lead and slides into the first hole.
l.slab("Lead", 0.5, 3, 10, 0); slick(l); l.column("Lead Bed", 0.5, 10, -1)
# A vehicle is boosted down the lead into the foot of the climb; its rider falls into the hole.
l.hazard("Speed Boost", "Boost", 3, 3 - 2.5 * 3 / 9.5, rot=-17.5)
stair_hole(l, "Climb Hole", 10, 0, 5, 0, lip=False)
# The climb is short and steep, so a full launch passes over its top and comes down on the flight.
x, y = 15, 0
for i in range(7):
    y += 1
    l.column(f"Up{i + 1}", x, x + 1.2, y); x += 1.2
n = 0
for flight in range(4):
    for i in range(5):
        n += 1; y -= 0.8
        l.column(f"Step{n}", x, x + 1.1, y); x += 1.1
    if flight < 3:
        stair_hole(l, f"Hole{flight + 1}", x, y, 2.6, 1.2); x += 2.6; y -= 1.2
l.column("Floor", x, x + 30, y)
# Softer crates than a full one: a ragdoll that reaches them has been cut up on the way already.
for i, (tx, ty) in enumerate(((4, 0.45), (4.92, 0.45), (4.46, 1.36))):
    l.hazard("TNT", f"TNT{i + 1}", x + tx, y + ty, comps=[{"type": "Bomb", "_blowForce": 40}])
l.wall(x + 30, y + 8)
l.spot(6, 3 - 5.5 * 3 / 9.5); l.spot(22.8, 7); l.spot(x + 12, y)
l.write()
