#!/usr/bin/env python3
"""Writes the ten characters: assets/Dolls/<name>.json and their art under assets/Sprites/Dolls/.

Every character is the same fourteen-part body built from one table: proportions, masses, joint
limits, springs, break forces, damage weights and a look (colours and costume details). The game
reads the JSON and SVG files this writes; run it again after changing the table:

    python3 tools/content/dolls.py
"""
import json
import math
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import dollart  # noqa: E402  (the art lives beside this file)

# --- the characters -------------------------------------------------------------------------------
# height, girth: lengths and widths against "Simple" (1.8 units tall); mass: all part masses.
# spring: authored joint springs (the relaxed body); breakForce: the hinge break forces, None for
# joints that never give. damage: score weights per part description. doll: Doll fields that differ
# from the defaults (damage thresholds, launch force, scream pitch).
# Contacts on a stairs tumble at full power run at 15-20 units per second, damage 22-30, so a bone
# gives at about 20 and a gentle run (damage under 12) keeps its bones; the weights lift the score
# back to the hundreds a hard hit is worth.
CHARACTERS = [
    dict(name="Simple", height=1.0, girth=1.0, mass=1.0, spring=1.0, breakForce=1.0,
         damage=dict(Head=3.0, Spine=2.5, Arm=2.0, Leg=2.0),
         doll=dict(DamageToBrake=20), sounds="flesh"),
    dict(name="Big", height=1.35, girth=1.35, mass=1.5, spring=1.6, breakForce=1.3,
         damage=dict(Head=3.0, Spine=2.5, Arm=2.0, Leg=2.0),
         doll=dict(DamageToBrake=20, ScreamSoundMinPitch=0.6, ScreamSoundMaxPitch=0.8), sounds="flesh"),
    dict(name="Zombie", height=0.98, girth=0.95, mass=0.9, spring=0.7, breakForce=0.8,
         damage=dict(Head=3.5, Spine=2.5, Arm=2.5, Leg=2.5),
         doll=dict(DamageToBrake=15, ScreamSoundMinPitch=0.55, ScreamSoundMaxPitch=0.7), sounds="zombie"),
    dict(name="Big Zombie", height=1.45, girth=1.4, mass=1.6, spring=1.2, breakForce=0.95,
         damage=dict(Head=3.5, Spine=2.5, Arm=2.5, Leg=2.5),
         doll=dict(DamageToBrake=18, ScreamSoundMinPitch=0.45, ScreamSoundMaxPitch=0.6),
         sounds="zombie"),
    dict(name="Spider", height=1.0, girth=0.95, mass=0.9, spring=1.1, breakForce=1.1,
         damage=dict(Head=3.0, Spine=2.5, Arm=2.0, Leg=2.0),
         doll=dict(DamageToBrake=22), sounds="flesh", scream="Scream2"),
    dict(name="Iron", height=1.02, girth=1.1, mass=1.3, spring=1.4, breakForce=None,
         damage=dict(Head=0.95, Spine=0.85, Arm=0.75, Leg=0.75),
         doll=dict(DamageToBrake=22, MinDamage=10, BloodStrenght=0.6,
                   ScreamSoundMinPitch=0.7, ScreamSoundMaxPitch=0.85), sounds="metal"),
    dict(name="Bat", height=1.02, girth=1.05, mass=1.05, spring=1.1, breakForce=1.2,
         damage=dict(Head=3.0, Spine=2.5, Arm=2.0, Leg=2.0),
         doll=dict(DamageToBrake=23, ScreamSoundMinPitch=0.65, ScreamSoundMaxPitch=0.85), sounds="flesh"),
    dict(name="Speedster", height=1.0, girth=0.8, mass=0.7, spring=0.8, breakForce=0.9, launch=1.15,
         damage=dict(Head=3.0, Spine=2.5, Arm=2.2, Leg=2.2),
         doll=dict(DamageToBrake=20, ScreamSoundMinPitch=1.0, ScreamSoundMaxPitch=1.25), sounds="flesh"),
    dict(name="Deadpull", height=1.0, girth=1.0, mass=1.0, spring=1.0, breakForce=0.95,
         damage=dict(Head=3.2, Spine=2.6, Arm=2.2, Leg=2.2),
         doll=dict(DamageToBrake=18), sounds="flesh", scream="Scream2"),
    dict(name="BlackDeath", height=1.04, girth=1.0, mass=0.9, spring=0.9, breakForce=0.85,
         damage=dict(Head=2.8, Spine=2.4, Arm=2.0, Leg=2.0),
         doll=dict(DamageToBrake=17, ScreamSoundMinPitch=0.5, ScreamSoundMaxPitch=0.65), sounds="bones"),
]

# --- the body of "Simple" -------------------------------------------------------------------------
# Standing, feet on y = 0, facing +x; the left limbs are the far ones. Per part: the part its hinge
# connects to, its upper and lower ends (the hinge is at the end toward that part) and the collider radius,
# the mass (spine1 10, upper limbs 3, lower limbs and feet 1), the drag, the hinge limits in degrees
# (positive bends counter-clockwise: arms and thighs forward, knees back), the relaxed spring, the
# break force (the parts take 0.85 of it). The launch push yanks most joints harder than a tumble
# does, so those stay well above it (the trunk's joints see near 24000, a hip 7000, a shoulder
# 4500); an elbow takes its worst on landing instead, so a hard run sometimes costs one of the
# weaker characters a forearm, and saws and blasts do the rest.

PARTS = [
    # name, parent, desc, top, bottom, radius, mass, drag, limits, spring, break force
    ("spine1", None, "Spine", 1.12, 0.84, 0.135, 10, 0.5, None, 0, None),
    ("spine2", "spine1", "Spine", 1.33, 1.12, 0.125, 5, 0.3, (-30, 30), 30, 55000),
    ("spine3", "spine2", "Spine", 1.57, 1.33, 0.135, 5, 0.3, (-30, 30), 30, 35000),
    ("head", "spine3", "Head", 1.81, 1.57, 0.115, 3, 0.3, (-40, 40), 20, 16000),
    ("armLU", "spine3", "Arm", 1.51, 1.21, 0.055, 3, 0.3, (-120, 170), 15, 9000),
    ("armLL", "armLU", "Arm", 1.21, 0.86, 0.05, 1, 0.2, (0, 145), 10, 3000),
    ("armRU", "spine3", "Arm", 1.51, 1.21, 0.055, 3, 0.3, (-120, 170), 15, 9000),
    ("armRL", "armRU", "Arm", 1.21, 0.86, 0.05, 1, 0.2, (0, 145), 10, 3000),
    ("legLU", "spine1", "Leg", 0.89, 0.49, 0.075, 3, 0.3, (-40, 120), 20, 13000),
    ("legLL", "legLU", "Leg", 0.49, 0.09, 0.06, 1, 0.2, (-145, 0), 20, 8000),
    ("legRU", "spine1", "Leg", 0.89, 0.49, 0.075, 3, 0.3, (-40, 120), 20, 13000),
    ("legRL", "legRU", "Leg", 0.49, 0.09, 0.06, 1, 0.2, (-145, 0), 20, 8000),
    ("footL", "legLL", "Leg", 0.09, 0.0, 0.045, 1, 0.2, (-30, 30), 10, 5500),
    ("footR", "legRL", "Leg", 0.09, 0.0, 0.045, 1, 0.2, (-30, 30), 10, 5500),
]
DAMPER = 1
FOOT_LENGTH, FOOT_HEEL = 0.27, 0.06  # the foot lies along +x from behind the ankle
# Drawing order: far limbs behind the body, near limbs in front; bones over everything.
SORTING = dict(armLU=2, armLL=3, legLU=4, legLL=5, footL=6, spine1=8, spine2=9, spine3=10, head=11,
               legRU=13, legRL=14, footR=15, armRU=16, armRL=17)
BONE_SORTING = 40
FAR_PARTS = {"armLU", "armLL", "legLU", "legLL", "footL"}
FAR_TINT = "#c4c4c4"  # the far limbs a shade darker, for depth
# Grip points for vehicles: (name, part, point along the part from its joint end, 0..1, or a foot sole).
HOLDERS = [("HolderHandL", "armLL", 0.92), ("HolderHandR", "armRL", 0.92), ("HolderSeat", "spine1", 1.0),
           ("HolderFootL", "footL", None), ("HolderFootR", "footR", None)]
ARROW_LENGTH = 2.0  # ArrowStart sits this far behind ArrowEnd: the push scales with it
ARROW_ANGLE = 35
# ArrowEnd just behind the small of the back: the push is shared by every collider within 0.1 of
# it, so it must touch spine1 alone (a hand there would take as much as the whole trunk).
ARROW_AT = (-0.2, 0.98)
ARM_FORWARD = 0.05  # the arms hang a little in front of the trunk, clear of the arrow
# The guard against tunnelling casts at level geometry only (Default, Ground, Props, Hazards): never
# at the doll's own parts or the vehicle it rides.
GUARD_LAYERS = (1 << 0) | (1 << 10) | (1 << 11) | (1 << 12)
TEAR_BLOOD = "Effects/TearBlood"  # the particle template of the blood jets at a tear

SOUNDS = {
    "flesh": dict(hit=["Thud1", "Thud2", "Slap1"], bone=["BoneCrack1", "BoneCrack2", "BoneCrack3"],
                  ouch=["Ouch1", "Ouch2", "Ouch3"], scream="Scream1"),
    "zombie": dict(hit=["Thud1", "Thud2", "Squelch1"], bone=["BoneCrack1", "BoneCrack2", "BoneCrack3"],
                   ouch=["Groan1", "Groan2"], scream="ZombieScream"),
    "metal": dict(hit=["Clang1", "Clang2"], bone=["MetalCrack1", "MetalCrack2"],
                  ouch=["Ouch1", "Ouch3"], scream="Scream2"),
    "bones": dict(hit=["Thud2", "Rattle1"], bone=["BoneCrack1", "BoneCrack2", "BoneCrack3"],
                  ouch=["Groan1", "Groan2"], scream="Wail1"),
}


def r3(v):
    return round(v, 4)


def vec(x, y):
    return [r3(x), r3(y), 0]


def body(ch):
    """The parts of one character: centre, joint anchor, collider and box to draw, in root space."""
    h, g = ch["height"], ch["girth"]
    parts = {}
    for name, parent, desc, top, bottom, radius, mass, drag, limits, spring, brk in PARTS:
        p = dict(name=name, parent=parent, desc=desc, mass=mass * ch["mass"], drag=drag, limits=limits,
                 spring=spring * ch["spring"], radius=radius * g)
        if name.startswith("foot"):
            length = FOOT_LENGTH * h
            p["centre"] = (length / 2 - FOOT_HEEL * h, (top + bottom) / 2 * h)
            p["anchor"] = (0, top * h)
            p["length"] = length
            p["direction"] = 0
        else:
            x = ARM_FORWARD * g if name.startswith("arm") else 0
            p["centre"] = (x, (top + bottom) / 2 * h)
            # Limbs hang from their upper end; the trunk and the head stand on their lower one.
            p["anchor"] = (x, (bottom if name in ("spine2", "spine3", "head") else top) * h)
            p["length"] = (top - bottom) * h
            p["direction"] = 1
        if brk is not None and ch["breakForce"] is not None:
            p["breakForce"] = brk * ch["breakForce"] * ch["mass"]
        parts[name] = p
    return parts


def part_node(ch, p, folder):
    name = p["name"]
    cx, cy = p["centre"]
    comps = [
        {"type": "Rigidbody", "mass": r3(p["mass"]), "drag": p["drag"], "isKinematic": True},
        {"type": "CapsuleCollider", "radius": r3(p["radius"]),
         "height": r3(p["length"] if p["direction"] == 0 else p["length"] + p["radius"] * 0.5),
         "direction": p["direction"], "material": "PhysicMaterials/DollMaterial"},
    ]
    if p["parent"]:
        lo, hi = p["limits"]
        ax, ay = p["anchor"]
        joint = {"type": "HingeJoint", "connectedBody": "@" + p["parent"], "anchor": vec(ax - cx, ay - cy),
                 "useLimits": True, "limits": {"min": lo, "max": hi},
                 "useSpring": True, "spring": {"spring": r3(p["spring"]), "damper": DAMPER, "targetPosition": 0}}
        if "breakForce" in p:
            joint["breakForce"] = round(p["breakForce"])
        comps.append(joint)
    comps.append({"type": "SpriteRenderer", "m_Sprite": f"Sprites/Dolls/{folder}/{dollart.art_name(name)}",
                  "m_Color": FAR_TINT if name in FAR_PARTS else "#ffffff", "m_SortingOrder": SORTING[name]})
    comps.append({"type": "DollPart", "_desc": p["desc"], "_damageMultiplier": ch["damage"][p["desc"]],
                  "_sprite": "@" + name, "_bone": f"@{name}/bone",
                  "_bodyHit": "@Hit", "_boneBreak": "@BoneBreak"})
    comps.append({"type": "DontGoThroughThings", "layerMask": GUARD_LAYERS})
    # Replays move the part and fade its tint; it never changes size.
    comps.append({"type": "ReplayElement2D", "_recordScale": False})
    bone = dollart.bone_for(name)
    children = [{"name": "bone", "layer": "Doll", "position": vec(*bone["offset"](p)),
                 "scale": [r3(bone["scale"](ch)[0]), r3(bone["scale"](ch)[1]), 1],
                 "components": [{"type": "SpriteRenderer", "enabled": False,  # shown while it blinks
                                 "m_Sprite": f"Sprites/Dolls/Bones/{bone['art']}",
                                 "m_SortingOrder": BONE_SORTING + SORTING[name]}]}]
    for hname, hpart, along in HOLDERS:
        if hpart != name:
            continue
        if along is None:  # under the sole
            hx, hy = 0, -p["radius"]
        else:
            ax, ay = p["anchor"]
            hx, hy = 0, ay - along * p["length"] - cy
            if name == "spine1":
                hy = -p["length"] / 2
        children.append({"name": hname, "position": vec(hx, hy)})
    return {"name": name, "layer": "Doll", "position": vec(cx, cy), "components": comps, "children": children}


def doll_node(ch, price):
    parts = body(ch)
    folder = ch["name"].replace(" ", "")
    sounds = SOUNDS[ch["sounds"]]
    doll = {"type": "Doll", "_price": price, "_catalogOrder": CHARACTERS.index(ch),
            "ArrowStart": "@arrow/start", "ArrowEnd": "@arrow",
            "Holders": [f"@{part}/{name}" for name, part, _ in HOLDERS],
            "ScreamSound": "@Scream", "OuchSound": "@Ouch"}
    if TEAR_BLOOD:
        doll["TearBloodTemplate"] = TEAR_BLOOD
    # The push scales with the body so every character leaves at about the same speed (the light
    # runner a little faster); the joints' break forces scale the same way.
    # The least push still moves the body at a walking pace or better.
    doll["MinForce"] = round(80 * ch["mass"] * ch.get("launch", 1.0))
    # Full power sends spine1 off at about 30 u/s, which the follow camera keeps in view.
    doll["MaxForce"] = round(450 * ch["mass"] * ch.get("launch", 1.0))
    doll.update(ch["doll"])
    # A hit must tint (and score) below the damage that breaks a bone, or a break would score nothing.
    doll.setdefault("MinDamage", round(doll["DamageToBrake"] * 0.4))

    # Bigger bodies sound deeper.
    pitch = round(1 / math.sqrt(ch["height"] * ch["girth"]), 2)

    def sound(name, clips, volume):
        audio = {"type": "RandomAudio", "Clips": [f"Sounds/{c}" for c in clips]}
        if pitch != 1:
            audio["Pitch"] = pitch
        return {"name": name, "components": [{"type": "AudioSource", "volume": volume, "playOnAwake": False}, audio]}

    children = [part_node(ch, parts[n[0]], folder) for n in PARTS]
    arrow = (ARROW_AT[0] * ch["girth"], ARROW_AT[1] * ch["height"])
    children.append({"name": "arrow", "position": vec(*arrow), "rotation": [0, 0, ARROW_ANGLE],
                     "components": [{"type": "SpriteRenderer", "m_Sprite": "Sprites/Dolls/LaunchArrow",
                                     "m_SortingOrder": 60}],
                     "children": [{"name": "start", "position": [-ARROW_LENGTH, 0, 0]}]})
    # The doll sets the scream's pitch itself each frame (its random pitch times the time scale), so
    # it takes no time-scale sound component that would set it back.
    children.append({"name": "Scream", "components": [
        {"type": "AudioSource", "clip": f"Sounds/{ch.get('scream', sounds['scream'])}", "volume": 0.8,
         "playOnAwake": False}]})
    # Hits play at damage x 0.6 / DamageToBrake: with bones giving near 20 that often passes 1, so
    # the hit source itself sits lower.
    children += [sound("Ouch", sounds["ouch"], 0.9), sound("Hit", sounds["hit"], 0.6),
                 sound("BoneBreak", sounds["bone"], 1.0)]
    return {"name": ch["name"], "layer": "Doll", "components": [doll], "children": children}


def existing_price(path):
    """Prices belong to the catalog, not to this table: keep what the file says."""
    try:
        with open(path) as f:
            node = json.loads("".join(l for l in f if not l.lstrip().startswith("//")))
        for c in node.get("components", []):
            if "_price" in c:
                return c["_price"]
    except (OSError, ValueError):
        pass
    return 0


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def dump(node, indent=0, width=110):
    """JSON with every value that fits kept on one line, so a change reads as a small diff."""
    flat = json.dumps(node, separators=(", ", ": "))
    if len(flat) + indent <= width or not isinstance(node, (dict, list)):
        return flat
    pad = " " * (indent + 2)
    if isinstance(node, list):
        items = [pad + dump(v, indent + 2, width) for v in node]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(k) + ": " + dump(v, indent + 2, width) for k, v in node.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


HEADER = """// Written by tools/content/dolls.py from its table of characters: change the table, run it again.
// The fourteen parts sit flat under the root, standing on y = 0 and facing +x; "arrow" is the
// launch arrow (its tip pushes what lies within 0.1 of it), "start" the point it pushes away from.
// Keep the tip level with spine1's middle, just behind the back: any lower and it touches the
// thighs too, which then take a third of the push each and tear off at the launch.
"""


def main():
    for ch in CHARACTERS:
        path = os.path.join(ASSETS, "Dolls", ch["name"] + ".json")
        node = doll_node(ch, existing_price(path))
        write(path, HEADER + dump(node) + "\n")
        folder = os.path.join(ASSETS, "Sprites", "Dolls", ch["name"].replace(" ", ""))
        for art, svg in dollart.character_art(ch, body(ch)).items():
            write(os.path.join(folder, art + ".svg"), svg)
    for art, svg in dollart.bone_art().items():
        write(os.path.join(ASSETS, "Sprites", "Dolls", "Bones", art + ".svg"), svg)
    write(os.path.join(ASSETS, "PhysicMaterials", "DollMaterial.json"),
          dump({"dynamicFriction": 0.6, "staticFriction": 0.8, "bounciness": 0.1}) + "\n")
    arrow, pivot = dollart.arrow_art()
    write(os.path.join(ASSETS, "Sprites", "Dolls", "LaunchArrow.svg"), arrow)
    write(os.path.join(ASSETS, "Sprites", "Dolls", "LaunchArrow.sprite"), dump({"pivot": pivot}) + "\n")


if __name__ == "__main__":
    main()
