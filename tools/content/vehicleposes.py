#!/usr/bin/env python3
"""Writes the rider's poses on each vehicle: assets/Poses/<vehicle>/<n> <name>.json, DollPose
templates. Each pose places "Simple" (read from its template) by forward kinematics from a seat
point or a spine1 centre, a lean and the spine bends, and reaches hands and soles for their grips
by two-bone inverse kinematics; limbs that hold nothing take joint angles. Run it after changing
a vehicle's geometry or the character:

    python3 tools/content/vehicleposes.py

Out-of-reach grips and joint limits are reported, not fixed."""
import json
import math
import os
import re
import sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from vehicles import dumps  # noqa: E402
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets'))

def vehicle_origin(vehicle):
    # Poses are in world units: the vehicle's frame starts where its template puts it.
    text = open(os.path.join(ROOT, 'Vehicles', vehicle + '.json')).read()
    p = json.loads(re.sub(r'^\s*//.*$', '', text, flags=re.M))['position']
    return (p[0], p[1])

def load_doll(name='Simple'):
    d = json.loads(re.sub(r'^\s*//.*$', '', open(os.path.join(ROOT, 'Dolls', name + '.json')).read(), flags=re.M))
    parts = {}
    for c in d['children']:
        comps = {k['type']: k for k in c.get('components', [])}
        if 'DollPart' not in comps: continue
        pos = c.get('position', [0, 0, 0])
        h = comps.get('HingeJoint')
        parts[c['name']] = dict(c=(pos[0], pos[1]), parent=h['connectedBody'][1:] if h else None,
                                anchor=(pos[0] + h['anchor'][0], pos[1] + h['anchor'][1]) if h else None,
                                limits=(h['limits']['min'], h['limits']['max']) if h and 'limits' in h else None,
                                holders={k['name']: (pos[0] + k.get('position', [0, 0, 0])[0], pos[1] + k.get('position', [0, 0, 0])[1])
                                         for k in c.get('children', []) if k['name'].startswith('Holder')})
    return parts

D = load_doll()
def rot(a, v):
    c, s = math.cos(math.radians(a)), math.sin(math.radians(a)); return (c*v[0] - s*v[1], s*v[0] + c*v[1])
def add(a, b): return (a[0]+b[0], a[1]+b[1])
def sub(a, b): return (a[0]-b[0], a[1]-b[1])
def norm(a): a = (a + 180) % 360 - 180; return 180.0 if a == -180 else a
def length(v): return math.hypot(*v)

ORDER = ['spine1', 'spine2', 'spine3', 'head', 'armLU', 'armLL', 'armRU', 'armRL', 'legLU', 'legLL', 'legRU', 'legRL', 'footL', 'footR']
def fk(p1, ang):
    pos = {'spine1': p1}
    for n in ORDER[1:]:
        P = D[n]; q = D[P['parent']]
        A = add(pos[P['parent']], rot(ang[P['parent']], sub(P['anchor'], q['c'])))
        pos[n] = add(A, rot(ang[n], sub(P['c'], P['anchor'])))
    return pos
def joint_world(n, pos, ang):
    P = D[n]; q = D[P['parent']]
    return add(pos[P['parent']], rot(ang[P['parent']], sub(P['anchor'], q['c'])))
def holder_world(part, holder, pos, ang):
    return add(pos[part], rot(ang[part], sub(D[part]['holders'][holder], D[part]['c'])))

def dirangle(v):  # angle that turns "straight down" into v
    return math.degrees(math.atan2(v[0], -v[1]))

def ik(rootp, target, l1, l2, sign):
    d = sub(target, rootp); L = length(d)
    miss = max(0.0, L - (l1 + l2 - 1e-3)); L = min(max(L, abs(l1 - l2) + 1e-3), l1 + l2 - 1e-3)
    phi = dirangle(d); alpha = math.degrees(math.acos((l1*l1 + L*L - l2*l2) / (2*l1*L)))
    best = None
    for t1 in (phi + alpha, phi - alpha):
        e = add(rootp, rot(t1, (0, -l1)))
        t2 = dirangle(sub(add(rootp, rot(phi, (0, -L))), e))
        j = norm(t2 - t1)
        if sign * j >= -1e-6 and (best is None): best = (t1, t2)
    return best, miss

U_ARM = D['armLU']['anchor'][1] - D['armLL']['anchor'][1]
L_ARM = D['armLL']['anchor'][1] - D['armLL']['holders']['HolderHandL'][1]
U_LEG = D['legLU']['anchor'][1] - D['legLL']['anchor'][1]
L_LEG = D['legLL']['anchor'][1] - D['footL']['anchor'][1]
FOOT_HOLD = sub(D['footL']['holders']['HolderFootL'], D['footL']['anchor'])  # ankle -> sole holder
SEAT_DROP = D['spine1']['c'][1] - D['spine1']['holders']['HolderSeat'][1]

def pose(seat=None, centre=None, lean=0, spine=(0, 0, 0), hands=None, arms=None, feet=None, legs=None, footAngle=0, arrow=None):
    """seat: the point under spine1 (its capsule bottom rests there); hands/feet: targets for the hand
    holders and the soles, in vehicle coordinates; arms/legs: joint angles (shoulder, elbow)/(hip, knee)
    for limbs that hold nothing."""
    ang = {'spine1': lean}
    ang['spine2'] = lean + spine[0]; ang['spine3'] = ang['spine2'] + spine[1]; ang['head'] = ang['spine3'] + spine[2]
    p1 = centre or add(seat, rot(lean, (0, SEAT_DROP + 0.035)))
    misses = []
    for i, side in enumerate('LR'):
        for n in ('arm%sU' % side, 'arm%sL' % side, 'leg%sU' % side, 'leg%sL' % side, 'foot%s' % side): ang.setdefault(n, 0)
    pos = fk(p1, ang)
    for i, side in enumerate('LR'):
        sh = joint_world('arm%sU' % side, pos, ang)
        if hands and hands[i] is not None:
            (t1, t2), miss = ik(sh, hands[i], U_ARM, L_ARM, +1); misses.append(('hand' + side, miss))
            ang['arm%sU' % side] = t1; ang['arm%sL' % side] = t2
        else:
            a = arms[i] if isinstance(arms, list) else arms
            a = a or (0, 0)
            ang['arm%sU' % side] = ang['spine3'] + a[0]; ang['arm%sL' % side] = ang['arm%sU' % side] + a[1]
        hip = joint_world('leg%sU' % side, pos, ang)
        fa = footAngle[i] if isinstance(footAngle, (tuple, list)) else footAngle
        ang['foot%s' % side] = fa
        if feet and feet[i] is not None:
            # The ankle gives at most 30 degrees: past that the sole tilts off the surface.
            for _ in range(4):
                ankle = sub(feet[i], rot(fa, FOOT_HOLD))
                (t1, t2), miss = ik(hip, ankle, U_LEG, L_LEG, -1)
                fa = max(t2 - 28, min(t2 + 28, fa))
            ang['foot%s' % side] = fa
            misses.append(('foot' + side, miss))
            ang['leg%sU' % side] = t1; ang['leg%sL' % side] = t2
        else:
            l = legs[i] if isinstance(legs, list) else legs
            l = l or (0, 0)
            ang['leg%sU' % side] = ang['spine1'] + l[0]; ang['leg%sL' % side] = ang['leg%sU' % side] + l[1]
            if not isinstance(footAngle, (tuple, list)) and footAngle == 0: ang['foot%s' % side] = ang['leg%sL' % side]
    pos = fk(p1, ang)
    # joint limits, for the record
    warn = []
    for n in ORDER[1:]:
        lim = D[n]['limits']
        if lim:
            j = norm(ang[n] - ang[D[n]['parent']])
            if j < lim[0] - 1 or j > lim[1] + 1: warn.append('%s %.0f' % (n, j))
    # The launch arrow sits on the rear foot, low, so the board is driven rather than tipped, and the
    # push is shared with the board under it.
    if arrow is not None: pos['arrow'] = pos['footL']; ang['arrow'] = arrow
    return pos, ang, misses, warn

def write(vehicle, idx, name, setup):
    START = vehicle_origin(vehicle)
    pos, ang, misses, warn = pose(**setup)
    bad = [(h, round(m, 3)) for h, m in misses if m > 0.02]
    if bad or warn: print('  %s/%s: out of reach %s, limits %s' % (vehicle, name, bad, warn))
    world = lambda p: [round(p[0] + START[0], 4), round(p[1] + START[1], 4), 0]
    root = world(sub(pos['spine1'], (0, D['spine1']['c'][1])))
    names = (['arrow'] if 'arrow' in pos else []) + ORDER
    comp = {'type': 'DollPose', '_position': root, '_angle': 0, '_names': names,
            '_positions': [world(pos[n]) for n in names], '_angles': [round(norm(ang[n]), 2) for n in names]}
    folder = os.path.join(ROOT, 'Poses', vehicle)
    os.makedirs(folder, exist_ok=True)
    fn = os.path.join(folder, '%d %s.json' % (idx, name))
    open(fn, 'w').write(dumps({'name': '%d %s' % (idx, name), 'components': [comp]}) + '\n')

def write_all(table):
    for vehicle, poses in table.items():
        folder = os.path.join(ROOT, 'Poses', vehicle)
        if os.path.isdir(folder):
            for f in os.listdir(folder): os.remove(os.path.join(folder, f))
        for i, (name, setup) in enumerate(poses, 1): write(vehicle, i, name, setup)

FLAT = 0
def both(p, dx=0.04): return [(p[0], p[1]), (p[0] + dx, p[1])]
sportcar = [
    ('Drive', dict(seat=(-0.35, 0.8), lean=12, spine=(-4, -4, 0), hands=[(0.17, 1.26), (0.21, 1.23)], feet=both((0.52, 0.9)))),
    ('Relax', dict(seat=(-0.35, 0.8), lean=22, spine=(0, 0, -5), arms=[(165, 140), (165, 140)], feet=both((0.52, 0.9)))),
    ('On the tail', dict(seat=(-0.95, 1.01), lean=-25, spine=(-5, -5, 15), hands=[(-0.68, 1.02), (-0.64, 1.02)], feet=both((-0.32, 0.8)))),
]
sportbike = lambda x0: [
    ('Tuck', dict(seat=(x0, 0.91), lean=-50, spine=(-8, -8, 35), hands=[(0.33, 1.13), (0.37, 1.13)], feet=both((-0.15, 0.44)))),
    ('Upright', dict(seat=(x0, 0.91), lean=-22, spine=(-5, -5, 10), hands=[(0.33, 1.13), (0.37, 1.13)], feet=both((-0.15, 0.44)))),
    ('Wave', dict(seat=(x0, 0.91), lean=-25, spine=(-5, -5, 15), hands=[(0.35, 1.13), None], arms=[None, (130, 20)], feet=both((-0.15, 0.44)))),
]
# The racing bike's rider lies along it, legs stretched back over the seat: nothing of the bike is
# between his legs, so once his hands let go he slides off instead of riding on astride it.
sportbike_flat = [
    ('Tuck', dict(seat=(-0.38, 0.91), lean=-50, spine=(-8, -8, 35), hands=[(0.33, 1.13), (0.37, 1.13)], legs=(-30, 10))),
    ('Upright', dict(seat=(-0.38, 0.91), lean=-22, spine=(-5, -5, 10), hands=[(0.33, 1.13), (0.37, 1.13)], legs=(-55, 10))),
    ('Wave', dict(seat=(-0.38, 0.91), lean=-25, spine=(-5, -5, 15), hands=[(0.35, 1.13), None], arms=[None, (130, 20)], legs=(-50, 10))),
]
TABLE = {
 'Shop Cart': [
    # Back against the basket's back wall, which carries him in the shove.
    ('Sit', dict(seat=(-0.56, 0.54), lean=14, spine=(-4, -4, 0), hands=[(-0.05, 1.12), (0.05, 1.12)], feet=both((0.36, 0.54)))),
    ('Knees up', dict(seat=(-0.56, 0.54), lean=14, spine=(-4, -4, 0), hands=[(-0.05, 1.12), (0.05, 1.12)], feet=both((0.16, 0.54)))),
    ('Lean back', dict(seat=(-0.56, 0.54), lean=20, spine=(-2, -2, -6), hands=[(-0.25, 1.12), (-0.15, 1.12)], feet=both((0.4, 0.54)))),
 ],
 'Skate': [
    # First, as the one the runs start in: sitting low with only his hands on the deck, the rider
    # rides off flat ground with it, but where the board drops over an edge it tears from his hands
    # and rolls on alone. Standing, he falls back at the shove and the heavy board tears from his feet.
    ('Sit', dict(seat=(-0.25, 0.215), lean=-20, spine=(-8, -5, 10), hands=[(0.1, 0.22), (0.15, 0.22)], legs=(110, 0))),
    ('Stand', dict(centre=(-0.05, 1.1), lean=-5, feet=[(-0.28, 0.215), (0.1, 0.215)], arms=[(35, 25), (-25, 30)])),
    ('Crouch', dict(centre=(-0.06, 0.82), lean=-30, spine=(-5, -5, 20), feet=[(-0.24, 0.215), (0.12, 0.215)], arms=[(70, 40), (40, 60)])),
 ],
 'Big Skate': [
    ('Surf', dict(centre=(-0.05, 1.1), lean=-8, feet=[(-0.3, 0.28), (0.18, 0.28)], arms=[(85, 10), (-70, 20)])),
    ('Crouch', dict(centre=(-0.08, 0.86), lean=-32, spine=(-5, -5, 20), feet=[(-0.3, 0.28), (0.16, 0.28)], arms=[(75, 40), (45, 60)])),
    ('Sit', dict(seat=(-0.3, 0.28), lean=18, spine=(-8, -5, 0), feet=both((0.45, 0.28)), arms=[(-20, 20), (40, 30)])),
 ],
 'Jeep': [
    ('Drive', dict(seat=(-0.45, 1.15), lean=-5, spine=(-3, -3, 5), hands=[(0.06, 1.64), (0.1, 1.6)], feet=both((0.15, 0.85)))),
    ('Wave', dict(seat=(-0.45, 1.15), lean=0, hands=[(0.08, 1.62), None], arms=[None, (155, 20)], feet=both((0.15, 0.85)))),
    ('On the hood', dict(seat=(0.75, 1.29), lean=-10, spine=(-5, -5, 10), hands=[(0.62, 1.3), (0.9, 1.3)], legs=(80, -50))),
 ],
 'Chair': [
    ('Sit', dict(seat=(-0.06, 0.73), lean=0, hands=[(0.14, 0.97), (0.18, 0.97)], feet=[(0.3, 0.27), (0.34, 0.27)])),
    ('Lean back', dict(seat=(-0.08, 0.73), lean=5, spine=(8, 5, -12), hands=[(0.06, 0.97), (0.1, 0.97)], feet=both((0.32, 0.27)))),
    ('Feet forward', dict(seat=(0.0, 0.73), lean=0, spine=(3, 0, -10), hands=[(0.16, 0.97), (0.2, 0.97)], feet=[(0.34, 0.27), (0.38, 0.27)])),
 ],
 'Scooter': [
    ('Ride', dict(centre=(-0.14, 1.08), lean=-18, spine=(-5, -5, 15), feet=[(-0.22, 0.225), (0.05, 0.225)], hands=[(0.44, 1.13), (0.48, 1.13)])),
    ('Kick', dict(centre=(-0.08, 1.06), lean=-15, spine=(-5, -5, 15), feet=[(0.02, 0.225), None], legs=[None, (-35, -40)], hands=[(0.44, 1.13), (0.48, 1.13)])),
    ('Tuck', dict(centre=(-0.1, 0.86), lean=-40, spine=(-8, -8, 30), feet=[(-0.18, 0.225), (0.08, 0.225)], hands=[(0.44, 1.13), (0.48, 1.13)])),
 ],
 'Bed': [
    ('Lie', dict(centre=(0.25, 0.81), lean=-90, spine=(0, 0, 0), arms=(10, 20), legs=(0, 0))),
    ('Sit up', dict(seat=(-0.35, 0.67), lean=-15, spine=(-5, -5, 15), hands=[(-0.1, 0.68), (-0.05, 0.68)], legs=(90, 0))),
    ('Surf', dict(centre=(0.0, 1.6), lean=0, feet=[(-0.15, 0.67), (0.15, 0.67)], arms=[(150, 10), (150, 10)])),
 ],
 'Moped': [
    ('Ride', dict(seat=(-0.22, 0.78), lean=-10, spine=(-3, -3, 8), hands=[(0.34, 1.23), (0.38, 1.23)], feet=both((0.14, 0.56)))),
    ('Lean back', dict(seat=(-0.26, 0.78), lean=2, spine=(0, 0, 0), hands=[(0.34, 1.23), (0.38, 1.23)], feet=both((0.14, 0.56)))),
    # Standing on the floorboard, arms out for balance: with nothing in his hands his feet take the
    # jolt of the drop alone and give, so the scooter rides on down without him.
    ('Stand', dict(centre=(-0.02, 1.38), lean=0, spine=(-3, -3, 5), arms=[(60, 30), (-40, 30)], feet=[(-0.06, 0.56), (0.16, 0.56)])),
 ],
 'Bike': [
    ('Pedal', dict(seat=(-0.24, 1.03), lean=-22, spine=(-5, -5, 15), hands=[(0.42, 1.06), (0.46, 1.06)], feet=[(-0.08, 0.405), (0.08, 0.405)])),
    ('Race', dict(seat=(-0.22, 1.03), lean=-35, spine=(-8, -8, 30), hands=[(0.42, 1.06), (0.46, 1.06)], feet=[(-0.08, 0.405), (0.08, 0.405)])),
    ('No hands', dict(seat=(-0.24, 1.03), lean=0, arms=[(165, 10), (140, 20)], feet=[(-0.08, 0.405), (0.08, 0.405)])),
 ],
 'Fitball': [
    ('Bounce', dict(seat=(-0.03, 0.87), lean=0, hands=[(0.15, 1.06), (0.18, 1.04)], legs=(80, -40))),
    ('Lean', dict(seat=(-0.03, 0.87), lean=-18, spine=(-5, -5, 12), hands=[(0.15, 1.06), (0.18, 1.04)], legs=(95, -60))),
    ('One hand', dict(seat=(-0.03, 0.87), lean=5, hands=[(0.16, 1.05), None], arms=[None, (150, 0)], legs=(70, -20))),
 ],
 'Sportbike': sportbike_flat,
 'Rocketbike': sportbike(-0.32),
 'Sportcar': sportcar,
 'Rocketcar': sportcar,
 'Truck': [
    ('Drive', dict(seat=(0.95, 1.4), lean=0, spine=(-2, -2, 4), hands=[(1.57, 1.96), (1.61, 1.93)], feet=both((1.35, 1.03)))),
    ('Lean in', dict(seat=(0.97, 1.4), lean=-15, spine=(-5, -5, 20), hands=[(1.57, 1.96), (1.61, 1.93)], feet=both((1.35, 1.03)))),
    ('Horn', dict(seat=(0.95, 1.4), lean=0, hands=[(1.58, 1.95), None], arms=[None, (90, 40)], feet=both((1.35, 1.03)))),
 ],
 'Rocket': [
    ('Astride', dict(seat=(-0.45, 0.65), lean=-25, spine=(-8, -8, 20), hands=[(0.27, 0.86), (0.3, 0.85)], feet=both((0.2, 0.65)))),
    ('Lie flat', dict(centre=(-0.25, 0.79), lean=-90, spine=(0, 0, 20), hands=[(0.27, 0.86), (0.3, 0.85)], legs=(0, -90))),
    ('Stand', dict(centre=(-0.25, 1.5), lean=-10, spine=(-3, -3, 6), feet=[(-0.5, 0.65), (0.0, 0.65)], arms=[(90, 10), (-60, 20)])),
 ],
}

if __name__ == '__main__':
    write_all(TABLE)
