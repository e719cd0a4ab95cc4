"""The sixteen vehicles as tables of parts, for vehicles.py. Positions are in the vehicle's own
frame: x forward, y up from the ground under it."""
import math
from vehicleart import *

STEEL = '#9aa4ad'; RED = '#d33a2c'; WOOD = '#b7793f'; BLACK = '#2b2b2b'; GLASS = '#a9d6ea'

def basket_grid(x0, y0, x1, y1, color, step=0.12, w=0.025, op=1.0):
    s = []
    x = x0 + step
    while x < x1 - 0.02: s.append(line(x, y0, x, y1, color, w, op)); x += step
    y = y0 + step
    while y < y1 - 0.02: s.append(line(x0, y, x1, y, color, w, op)); y += step
    return s

# Shop Cart: a wire basket on four casters; the rider sits in it, back to its back, and holds the rim.
# A hard shove at the back wall, which carries the rider, a slick floor and a nose-heavy basket whose
# casters snap: once the grips give in a landing, the trolley noses over and spills him down the steps.
shop_cart = dict(
    name='Shop Cart', about='A supermarket trolley: the rider sits in the basket, back to its back, and holds its rim.',
    price=0, speed=70, torque=0, hold=-1700, poseStrength=1.2, push=('back', (11500, 0)),
    parts=[
        dict(name='basket', pos=(0, 0.5), mass=14, com=(0.3, -0.1), shapes=[('box', 1.4, 0.08), ('grip', 1.5, 0.05, 0, 0.62)], order=1, friction=0.05,
             art=[poly([(-0.72, 0.04), (0.75, 0.04), (0.75, 0.64), (-0.82, 0.64)], '#c7cfd6', opacity=0.35),
                  *basket_grid(-0.75, 0.04, 0.75, 0.64, '#7d8893'),
                  rect(-0.71, -0.04, 0.71, 0.04, STEEL), line(-0.58, -0.04, -0.55, -0.32, '#7d8893', 0.05),
                  line(0.58, -0.04, 0.55, -0.32, '#7d8893', 0.05)]),
        dict(name='back', pos=(-0.76, 0.85), mass=1.5, shapes=[('box', 0.05, 0.62)], joint=('fixed', 'basket', 7000),
             art=[rect(-0.03, -0.31, 0.03, 0.31, STEEL)], order=2),
        dict(name='front', pos=(0.76, 0.84), mass=1.5, shapes=[('box', 0.05, 0.6)], joint=('fixed', 'basket', 800),
             art=[rect(-0.03, -0.3, 0.03, 0.3, STEEL)], order=20,
             layers=[([poly([(-1.5, -0.34), (0.0, -0.34), (0.0, 0.3), (-1.58, 0.3)], '#c7cfd6', stroke=False, opacity=0.25),
                       *basket_grid(-1.52, -0.34, 0.0, 0.3, '#8d98a3', 0.12, 0.02, 0.8),
                       line(-1.58, 0.3, 0.0, 0.3, STEEL, 0.04)], 19)]),
        dict(name='handle', pos=(-0.9, 1.2), mass=1, shapes=[('box', 0.24, 0.06)], joint=('fixed', 'back', 2000),
             art=[rect(-0.12, -0.04, 0.12, 0.04, RED, 0.03), line(0.1, 0, 0.15, -0.05, STEEL, 0.04)], order=3),
        dict(name='wheelR', pos=(-0.55, 0.14), mass=0.8, shapes=[('sphere', 0.14)], joint=('hinge', 'basket', 1000),
             wheel=dict(coef=1, spokes=4, rim='#d9dde1'), friction=0.8, order=4),
        dict(name='wheelF', pos=(0.55, 0.14), mass=0.8, shapes=[('sphere', 0.14)], joint=('hinge', 'basket', 1000),
             wheel=dict(coef=0, spokes=4, rim='#d9dde1'), friction=0.8, order=4),
    ])

# Skate: a deck on two trucks; the rider sits on it holding its edges, or stands on it.
# A heavy deck and a hard shove: the board shoots out from under a sitting or standing rider and
# rolls on down the steps without him, its wheels snapping off where it lands.
DECK = '#e0a03a'
skate = dict(
    name='Skate', about='A skateboard: the rider sits on the deck holding its edges, or stands on it, feet held to it.',
    price=1500, speed=220, torque=0, hold=-2500, poseStrength=3, push=('deck', (5700, 0)),
    parts=[
        dict(name='deck', pos=(0, 0.19), mass=24, shapes=[('box', 0.86, 0.05)], order=18,
             art=[poly([(-0.5, 0.07), (-0.43, 0.025), (0.43, 0.025), (0.5, 0.07), (0.44, 0.0), (-0.44, 0.0)], DECK),
                  rect(-0.43, -0.025, 0.43, 0.025, DECK, 0.02), line(-0.3, 0.03, 0.3, 0.03, '#3a3a3a', 0.02)]),
        dict(name='truckR', pos=(-0.28, 0.135), mass=2, shapes=[('box', 0.12, 0.05)], joint=('fixed', 'deck', 1600),
             art=[poly([(-0.07, 0.03), (0.07, 0.03), (0.03, -0.03), (-0.03, -0.03)], STEEL)], order=17),
        dict(name='truckF', pos=(0.28, 0.135), mass=2, shapes=[('box', 0.12, 0.05)], joint=('fixed', 'deck', 1600),
             art=[poly([(-0.07, 0.03), (0.07, 0.03), (0.03, -0.03), (-0.03, -0.03)], STEEL)], order=17),
        dict(name='wheelR', pos=(-0.28, 0.075), mass=0.3, shapes=[('sphere', 0.075)], joint=('hinge', 'truckR', 1200),
             wheel=dict(coef=1, spokes=3, tyre='#f2efe6', rim='#e4572e'), friction=0.9, order=19),
        dict(name='wheelF', pos=(0.28, 0.075), mass=0.3, shapes=[('sphere', 0.075)], joint=('hinge', 'truckF', 1200),
             wheel=dict(coef=1, spokes=3, tyre='#f2efe6', rim='#e4572e'), friction=0.9, order=19),
    ])

# Jeep: an open off-roader; the rider sits behind the steering wheel.
OLIVE = '#6b8e3d'
jeep = dict(
    name='Jeep', about='An open off-road car: the rider sits on the seat behind the steering wheel.',
    price=6500, speed=60, torque=800, hold=-1000, poseStrength=2, engine='Jeep', maxPitch=3,
    parts=[
        dict(name='chassis', pos=(0, 0.7), mass=60, com=(0.1, -0.3), shapes=[('box', 2.8, 0.3)], order=1,
             art=[rect(-1.42, -0.15, 1.42, 0.15, '#3b3f36', 0.04),
                  poly([(-1.45, 0.12), (1.45, 0.12), (1.45, 0.62), (0.35, 0.6), (0.1, 0.62), (-0.1, 0.2),
                        (-0.7, 0.2), (-0.75, 0.62), (-1.45, 0.62)], OLIVE),
                  rect(1.35, -0.05, 1.52, 0.2, '#2f3a22', 0.03)]),
        dict(name='hood', pos=(0.9, 1.1), mass=10, shapes=[('box', 1.1, 0.38)], joint=('fixed', 'chassis', 9000), order=22,
             art=[poly([(-0.55, -0.19), (0.55, -0.19), (0.55, 0.12), (0.45, 0.19), (-0.55, 0.19)], OLIVE),
                  rect(0.4, -0.1, 0.55, 0.08, '#f2d16b', 0.03), line(-0.4, 0.05, 0.3, 0.05, dark(OLIVE, 0.8), 0.03)]),
        dict(name='tub', pos=(-1.1, 1.12), mass=12, shapes=[('box', 0.7, 0.42)], joint=('fixed', 'chassis', 9000), order=22,
             art=[rect(-0.35, -0.21, 0.35, 0.21, OLIVE, 0.04), rect(-0.2, 0.21, 0.3, 0.29, '#2f3a22', 0.02),
                  circle(-0.05, -0.02, 0.16, '#3b3f36')],
             # The roll bar is drawn, not solid: a rider thrown up from the seat is not caught on it.
             layers=[([poly([(0.21, 0.33), (0.29, 0.33), (0.5, 0.88), (0.42, 0.88)], '#2f3a22')], 0)]),
        # A slick vinyl seat: once the grips give, the rider slides out instead of riding on in it.
        dict(name='seat', pos=(-0.45, 1.0), mass=6, shapes=[('box', 0.5, 0.3)], joint=('fixed', 'chassis', 7000), order=1, friction=0.1,
             art=[rect(-0.25, -0.15, 0.25, 0.15, '#5a4632', 0.06), rect(-0.32, 0.1, -0.2, 0.8, '#5a4632', 0.05)]),
        dict(name='steering', pos=(0.12, 1.58), rot=-35, mass=2, shapes=[('box', 0.06, 0.3)], joint=('fixed', 'hood', 4000), order=21,
             art=[rect(-0.03, -0.16, 0.03, 0.16, '#222222', 0.03), line(0, -0.1, 0.18, -0.55, '#3b3f36', 0.05)]),
        dict(name='wheelR', pos=(-1.0, 0.42), mass=6, shapes=[('sphere', 0.42)], joint=('hinge', 'chassis', 12000),
             wheel=dict(coef=0.6, spokes=6, tyre='#262626', rim='#c9ccc2'), friction=1.0, order=23),
        dict(name='wheelF', pos=(1.0, 0.42), mass=6, shapes=[('sphere', 0.42)], joint=('hinge', 'chassis', 12000),
             wheel=dict(coef=0.4, spokes=6, tyre='#262626', rim='#c9ccc2'), friction=1.0, order=23),
    ])

def W(name, pos, r, coef, parent, brk, mass, **kw):
    w = dict(coef=coef, **{k: kw.pop(k) for k in list(kw) if k in ('spokes', 'tyre', 'rim', 'maxSpin')})
    return dict(name=name, pos=pos, mass=mass, shapes=[('sphere', r)], joint=('hinge', parent, brk), wheel=w,
                friction=kw.pop('friction', 1.0), order=kw.pop('order', 21), **kw)

def P(name, pos, size, mass, parent=None, brk=None, art=None, order=1, rot=0, **kw):
    grips = kw.pop('grips', [])
    d = dict(name=name, pos=pos, mass=mass, shapes=[('box', size[0], size[1])] + [('grip',) + g for g in grips], art=art or [], order=order, **kw)
    if rot: d['rot'] = rot
    if parent: d['joint'] = ('fixed', parent, brk)
    return d

def box_art(w, h, fill, r=0.03): return [rect(-w/2, -h/2, w/2, h/2, fill, r)]

# --- Chair: an office chair on casters; the rider sits, hands on the armrests.
# A motorised chair on a heavy five-star base, weighted forward against the wheels' pull: once the rider
# tumbles off it gets back on its wide-set casters and drives on down. A slick seat lets him slide out;
# the back gives to a full-power shove, with the rider thrown against it; nothing else comes off to lie by him.
CH = '#3d5a80'
chair = dict(name='Chair', about='An office chair on casters: the rider sits with the hands on the armrests.',
    price=300, speed=110, torque=150, hold=-1350, poseStrength=3, push=('seat', (6000, 0)),
    parts=[
        P('base', (0, 0.24), (0.96, 0.06), 40, com=(0.1, -0.15), order=2,
          art=[poly([(-0.49, -0.03), (0.49, -0.03), (0.4, 0.04), (-0.4, 0.04)], '#444a50'), rect(-0.05, 0.0, 0.05, 0.08, '#444a50'),
               line(-0.44, 0, -0.44, -0.13, '#444a50', 0.04), line(0.44, 0, 0.44, -0.13, '#444a50', 0.04)]),
        P('column', (0, 0.46), (0.06, 0.34), 6, 'base', 20000, art=box_art(0.06, 0.34, STEEL, 0.01), order=1),
        P('seat', (0, 0.68), (0.56, 0.1), 12, 'base', 20000, friction=0.1, art=box_art(0.58, 0.12, CH, 0.05), order=20),
        P('back', (-0.31, 1.06), (0.08, 0.62), 4, 'seat', 850, order=1,
          art=[rect(-0.06, -0.31, 0.06, 0.31, CH, 0.05), line(0.02, -0.38, 0.02, -0.31, '#444a50', 0.04)]),
        # Only the armrest's back end is solid: a rider whose grips gave is not locked in under it.
        dict(P('armrest', (0.06, 0.94), (0.34, 0.05), 1, 'seat', 20000, order=19,
          art=[rect(-0.17, -0.03, 0.17, 0.03, '#33373b', 0.02), line(-0.08, -0.02, -0.08, -0.24, '#33373b', 0.04)]),
             shapes=[('box', 0.06, 0.05, -0.15, 0), ('grip', 0.34, 0.08, 0, 0)]),
        W('wheelR', (-0.44, 0.1), 0.1, 1, 'base', 20000, 0.4, spokes=3, tyre='#222222', rim='#5c6168', order=3),
        W('wheelF', (0.44, 0.1), 0.1, 1, 'base', 20000, 0.4, spokes=3, tyre='#222222', rim='#5c6168', order=3),
    ])

# --- Scooter: a kick scooter; the rider stands on the deck and holds the bar.
SC = '#2a9d8f'
scooter = dict(name='Scooter', about='A kick scooter: the rider stands on the deck and holds the handlebar.',
    price=600, speed=140, torque=0, hold=-2600, poseStrength=5, push=('deck', (2400, 0)),
    parts=[
        P('deck', (0, 0.2), (0.74, 0.05), 10, order=18,
          art=[rect(-0.38, -0.03, 0.38, 0.03, SC, 0.02), line(-0.36, 0.035, 0.33, 0.035, BLACK, 0.02),
               line(-0.36, 0, -0.42, -0.1, STEEL, 0.04)]),
        P('stem', (0.43, 0.7), (0.05, 0.8), 5, 'deck', 7000, rot=-8, order=17,
          art=[rect(-0.025, -0.5, 0.025, 0.4, STEEL, 0.02), rect(-0.04, -0.05, 0.04, 0.12, SC, 0.02)]),
        P('handlebar', (0.48, 1.1), (0.28, 0.05), 3, 'stem', 1000, order=23,
          art=[rect(-0.14, -0.025, 0.14, 0.025, STEEL, 0.02), rect(0.04, -0.035, 0.14, 0.035, BLACK, 0.03)]),
        W('wheelR', (-0.38, 0.1), 0.1, 1, 'deck', 4000, 0.4, spokes=4, tyre='#303030', rim='#e9c46a', order=19),
        W('wheelF', (0.38, 0.1), 0.1, 0, 'deck', 4000, 0.4, spokes=4, tyre='#303030', rim='#e9c46a', order=19),
    ])

# --- Bed: a hospital bed on wheels; the rider lies on the mattress, head to the front.
bed = dict(name='Bed', about='A hospital bed on wheels: the rider lies or sits on the mattress.',
    price=1000, speed=120, torque=60, hold=-1700, poseStrength=1.5, push=('frame', (4000, 0)),
    parts=[
        P('frame', (0, 0.42), (2.0, 0.12), 20, com=(0.3, -0.2), order=2,
          art=[rect(-1.0, -0.06, 1.0, 0.06, '#c9d1d9', 0.03), line(-0.85, -0.06, -0.85, -0.26, STEEL, 0.05),
               line(0.85, -0.06, 0.85, -0.26, STEEL, 0.05)]),
        # A slick sheet and a low foot rail: the driven bed slips out from under a rider whose grips gave.
        P('mattress', (0, 0.58), (1.9, 0.18), 8, 'frame', 9000, order=1, friction=0.05, grips=[(1.9, 0.12, 0, 0.15)],
          art=[rect(-0.95, -0.09, 0.95, 0.09, '#f1f3f5', 0.08), rect(-0.2, -0.09, 0.95, 0.06, '#7fb3d5', 0.06),
               rect(0.55, 0.02, 0.9, 0.14, '#ffffff', 0.06)]),
        P('headboard', (1.02, 0.78), (0.08, 0.62), 4, 'frame', 1800, order=3,
          art=[rect(-0.05, -0.31, 0.05, 0.31, '#c9d1d9', 0.03), rect(-0.05, 0.05, 0.05, 0.28, '#7fb3d5', 0.03)]),
        P('footboard', (-1.02, 0.62), (0.08, 0.3), 3, 'frame', 3500, order=22,
          art=[rect(-0.05, -0.15, 0.05, 0.15, '#c9d1d9', 0.03), rect(-0.05, 0.02, 0.05, 0.12, '#7fb3d5', 0.03)]),
        W('wheelR', (-0.85, 0.12), 0.12, 1, 'frame', 3500, 0.6, spokes=4, tyre='#333333', rim='#c9d1d9', order=4),
        W('wheelF', (0.85, 0.12), 0.12, 1, 'frame', 3500, 0.6, spokes=4, tyre='#333333', rim='#c9d1d9', order=4),
    ])

# --- Big Skate: a longboard with soft wheels.
BS = '#8e5ea2'
big_skate = dict(name='Big Skate', about='A longboard: a long deck on big soft wheels; the rider stands on it.',
    price=2200, speed=180, torque=100, hold=-2100, poseStrength=0.9, push=('deck', (4800, 0)),
    parts=[
        P('deck', (0, 0.25), (1.3, 0.06), 10, order=18,
          art=[poly([(-0.72, 0.08), (-0.64, 0.03), (0.64, 0.03), (0.72, 0.08), (0.66, 0.0), (-0.66, 0.0)], BS),
               rect(-0.65, -0.03, 0.65, 0.03, BS, 0.02), line(-0.5, 0.035, 0.5, 0.035, '#2d2d2d', 0.02),
               circle(0, 0, 0.025, '#f2c12e', stroke=False)]),
        P('truckR', (-0.45, 0.18), (0.16, 0.06), 3, 'deck', 2200, order=17,
          art=[poly([(-0.09, 0.035), (0.09, 0.035), (0.04, -0.035), (-0.04, -0.035)], STEEL)]),
        P('truckF', (0.45, 0.18), (0.16, 0.06), 3, 'deck', 2200, order=17,
          art=[poly([(-0.09, 0.035), (0.09, 0.035), (0.04, -0.035), (-0.04, -0.035)], STEEL)]),
        W('wheelR', (-0.45, 0.11), 0.11, 1, 'truckR', 4000, 0.5, spokes=3, tyre='#7ad3c3', rim='#2a6f63', order=19),
        W('wheelF', (0.45, 0.11), 0.11, 1, 'truckF', 4000, 0.5, spokes=3, tyre='#7ad3c3', rim='#2a6f63', order=19),
    ])

# --- Moped: a small step-through motor scooter.
MO = '#e76f51'
moped = dict(name='Moped', about='A small motor scooter: the rider sits on the seat, feet on the floorboard.',
    price=3000, speed=72, torque=220, hold=-2500, poseStrength=1.5, engine='Moped', maxPitch=3,
    parts=[
        P('body', (0, 0.45), (1.25, 0.22), 30, com=(0.35, -0.2), order=20,
          art=[poly([(-0.62, -0.11), (0.35, -0.11), (0.5, 0.05), (0.45, 0.11), (0.1, 0.11), (-0.25, 0.16), (-0.62, 0.3)], MO),
               rect(-0.55, -0.13, -0.2, -0.02, '#6c757d', 0.03)]),
        P('seat', (-0.25, 0.72), (0.5, 0.12), 3, 'body', 3500, order=21,
          art=[rect(-0.25, -0.06, 0.25, 0.06, '#343a40', 0.05), poly([(-0.27, -0.06), (0.2, -0.06), (0.12, -0.2), (-0.27, -0.16)], MO)]),
        P('shield', (0.5, 0.86), (0.12, 0.62), 5, 'body', 4000, rot=-15, order=22,
          art=[rect(-0.07, -0.32, 0.07, 0.31, MO, 0.05), circle(0.0, 0.26, 0.05, '#f8f3d4')]),
        P('handlebar', (0.42, 1.2), (0.26, 0.05), 1.5, 'shield', 2500, order=23,
          art=[rect(-0.13, -0.025, 0.13, 0.025, STEEL, 0.02), rect(-0.13, -0.035, -0.03, 0.035, BLACK, 0.03)]),
        W('wheelR', (-0.55, 0.24), 0.24, 1, 'body', 10000, 3, spokes=5, tyre='#2b2b2b', rim='#adb5bd', order=24),
        W('wheelF', (0.6, 0.24), 0.24, 0, 'body', 10000, 3, spokes=5, tyre='#2b2b2b', rim='#adb5bd', order=24),
    ])

# --- Bike: a bicycle; the rider pedals, hands on the bar.
BK = '#3a86ff'
def frame_art():
    # tubes in part-local units around the frame's centre (0, 0.55)
    pts = dict(rear=(-0.55, -0.2), bb=(0.0, -0.17), seat=(-0.2, 0.4), head=(0.42, 0.38), fork=(0.55, -0.2))
    L = lambda a, b, w=0.05: line(*pts[a], *pts[b], BK, w)
    return [L('rear', 'bb'), L('rear', 'seat'), L('bb', 'seat'), L('seat', 'head'), L('bb', 'head', 0.06),
            line(*pts['head'], *pts['fork'], '#6c757d', 0.05), circle(0, -0.17, 0.07, '#495057')]
bike = dict(name='Bike', about='A bicycle: the rider sits on the saddle, feet on the pedals, hands on the bar.',
    # The shove goes in at the bar, level with the rider, so the bike does not rear up under him at the
    # start; grips that give to a landing's jolt let him fall while the bike rolls on down.
    price=4000, speed=50, torque=380, hold=-2000, poseStrength=1.8, push=('handlebar', (6000, 0)),
    parts=[
        # The frame's body sits low, under the pedals, so the rider's shins do not hook round it.
        dict(P('frame', (0, 0.55), (0.9, 0.06), 8, com=(0.1, -0.2), order=20, art=frame_art()), shapes=[('box', 0.9, 0.06, 0, -0.25)]),
        P('saddle', (-0.24, 1.0), (0.26, 0.06), 1, 'frame', 2800, order=21,
          art=[rect(-0.13, -0.03, 0.13, 0.04, '#212529', 0.03), line(0.02, -0.03, 0.04, -0.1, '#6c757d', 0.04)]),
        P('handlebar', (0.46, 1.02), (0.22, 0.05), 1, 'frame', 14000, order=23,
          art=[rect(-0.11, -0.025, 0.11, 0.025, '#6c757d', 0.02), rect(0.03, -0.035, 0.11, 0.035, BLACK, 0.03),
               line(-0.06, 0, -0.04, -0.12, '#6c757d', 0.04)]),
        P('pedals', (0.0, 0.38), (0.22, 0.05), 1, 'frame', 2500, order=22,
          art=[line(-0.09, 0, 0.09, 0, '#495057', 0.035), rect(-0.11, -0.02, -0.05, 0.02, BLACK, 0.01),
               rect(0.05, -0.02, 0.11, 0.02, BLACK, 0.01)]),
        W('wheelR', (-0.55, 0.35), 0.35, 1, 'frame', 8000, 2, spokes=8, tyre='#212529', rim='#dee2e6', order=19),
        W('wheelF', (0.55, 0.35), 0.35, 0, 'frame', 8000, 2, spokes=8, tyre='#212529', rim='#dee2e6', order=19),
    ])

# --- Fitball: a big bouncy ball with horns to hold; the motor spins the ball under the seat.
# The seat's weight hangs low inside the ball and outweighs the rider, so the motor rolls the ball rather
# than tipping him back, and once he is off it rolls on down without him. The shove goes to the ball's hub.
# The seat pad is narrow, so a rider whose grips gave slips off onto the spinning ball.
FB = '#ef476f'
fitball = dict(name='Fitball', about='A hopper ball: the rider sits on it, holding the horns; the ball is its only wheel.',
    price=5000, speed=30, torque=900, hold=-1100, poseStrength=4, push=('ball', (25000, 0)),
    parts=[
        P('seat', (0, 0.84), (0.12, 0.06), 200, com=(0, -0.8), angularDrag=2, friction=0.1, order=1, art=box_art(0.3, 0.06, dark(FB, 0.8), 0.03)),
        P('horns', (0.13, 0.98), (0.08, 0.2), 1, 'seat', 8000, rot=-20, order=22,
          art=[rect(-0.04, -0.1, 0.04, 0.1, FB, 0.04), circle(0, 0.1, 0.05, FB)]),
        dict(name='ball', pos=(0, 0.4), mass=4, shapes=[('sphere', 0.4)], joint=('hinge', 'seat', 25000),
             wheel=dict(coef=1, art=[circle(0, 0, 0.4, FB), poly([(-0.28, 0.12), (0.0, 0.4), (0.05, 0.38), (-0.22, 0.08)], light(FB, 0.3), stroke=False),
                                   line(-0.39, 0, 0.39, 0, dark(FB, 0.75), 0.025), circle(0, 0, 0.06, dark(FB, 0.7))],
                        blurArt=[circle(0, 0, 0.4, FB), ring(0, 0, 0.25, light(FB, 0.3), 0.12, 0.5), circle(0, 0, 0.06, dark(FB, 0.7))]),
             friction=0.9, bounce=0.5, order=20),
        # The valve plug at the hub is what a crash knocks out; the horns and the hub stay on, so nothing
        # lies by a rider who has fallen off.
        dict(name='plug', pos=(0, 0.4), mass=3, shapes=[('sphere', 0.07)], joint=('fixed', 'ball', 1000), order=21,
             art=[circle(0, 0, 0.07, dark(FB, 0.7)), circle(0, 0, 0.03, light(FB, 0.2), stroke=False)]),
    ])

# --- Sportbike: a racing motorcycle.
SB = '#d00000'
sportbike = dict(name='Sportbike', about='A racing motorcycle: the rider lies over the tank, hands on the clip-ons.',
    price=8000, speed=95, torque=200, hold=-800, poseStrength=2, engine='Sport', maxPitch=3.5, push=('chassis', (18000, 0)),
    parts=[
        P('chassis', (0, 0.62), (1.1, 0.28), 60, com=(0.4, -0.3), order=2,
          art=[rect(-0.45, -0.16, 0.35, 0.02, '#495057', 0.05), line(-0.4, -0.05, -0.72, -0.3, '#6c757d', 0.07),
               poly([(-0.55, 0.05), (0.1, 0.14), (0.35, 0.1), (0.2, -0.14), (-0.4, -0.14)], SB)]),
        P('fairing', (0.55, 0.92), (0.36, 0.36), 6, 'chassis', 11000, rot=-25, order=22,
          art=[poly([(-0.18, -0.18), (0.18, -0.18), (0.18, 0.05), (-0.05, 0.2), (-0.18, 0.18)], SB),
               poly([(-0.15, 0.16), (-0.05, 0.2), (0.02, 0.26), (-0.12, 0.25)], GLASS, opacity=0.8)]),
        P('seat', (-0.38, 0.86), (0.48, 0.1), 3, 'chassis', 5000, order=21,
          art=[rect(-0.24, -0.05, 0.24, 0.05, '#212529', 0.04), poly([(-0.26, 0.0), (-0.42, 0.14), (-0.2, 0.05)], SB)]),
        P('clipons', (0.37, 1.1), (0.16, 0.05), 1.5, 'fairing', 3000, order=23, art=box_art(0.16, 0.05, BLACK, 0.02)),
        P('pegs', (-0.12, 0.42), (0.12, 0.04), 1, 'chassis', 3000, order=24, art=box_art(0.12, 0.04, STEEL, 0.02)),
        # The wheels outlast the first landing, so none is left lying by the thrown rider.
        W('wheelR', (-0.72, 0.32), 0.32, 1, 'chassis', 20000, 6, spokes=3, tyre='#1b1b1b', rim='#ffba08', order=23),
        W('wheelF', (0.74, 0.32), 0.32, 0, 'chassis', 20000, 6, spokes=3, tyre='#1b1b1b', rim='#ffba08', order=23),
    ])

# --- Sportcar: a low coupe without a roof.
SP = '#ffbe0b'
def sportcar_parts(colour, booster=False):
    parts = [
        P('chassis', (0, 0.44), (3.0, 0.24), 90, com=(0.2, -0.2), order=1,
          art=[rect(-1.5, -0.12, 1.5, 0.12, '#343a40', 0.05),
               poly([(-1.55, 0.1), (1.6, 0.1), (1.62, 0.3), (0.55, 0.36), (0.2, 0.6), (-0.1, 0.34), (-0.75, 0.34), (-1.55, 0.55)], colour)]),
        P('nose', (1.0, 0.8), (1.0, 0.2), 12, 'chassis', 9000, order=22,
          art=[poly([(-0.5, -0.1), (0.62, -0.1), (0.62, 0.0), (-0.45, 0.12)], colour), rect(0.45, -0.06, 0.6, 0.02, '#fff3b0', 0.02)]),
        P('rear', (-1.05, 0.86), (0.9, 0.3), 14, 'chassis', 9000, order=22,
          art=[poly([(-0.5, -0.15), (0.45, -0.15), (0.45, 0.08), (-0.5, 0.15)], colour), rect(-0.52, -0.08, -0.42, 0.04, '#e63946', 0.02)]),
        P('spoiler', (-1.3, 1.1), (0.52, 0.06), 3, 'rear', 4500, order=23,
          art=[rect(-0.26, -0.03, 0.26, 0.03, '#212529', 0.02), line(0.0, -0.03, 0.05, -0.2, '#212529', 0.04)]),
        P('seat', (-0.35, 0.68), (0.44, 0.24), 5, 'chassis', 6000, order=1,
          art=[rect(-0.22, -0.12, 0.22, 0.12, '#212529', 0.06), rect(-0.28, 0.0, -0.16, 0.55, '#212529', 0.05)]),
        P('steering', (0.22, 1.2), (0.06, 0.26), 2, 'nose', 3500, rot=-40, order=21,
          art=[rect(-0.03, -0.13, 0.03, 0.13, BLACK, 0.03), line(0, -0.05, 0.25, -0.4, '#495057', 0.045)]),
        W('wheelR', (-1.1, 0.34), 0.34, 1, 'chassis', 24000, 7, spokes=5, tyre='#1b1b1b', rim='#dee2e6', order=24),
        W('wheelF', (1.1, 0.34), 0.34, 0.3, 'chassis', 24000, 7, spokes=5, tyre='#1b1b1b', rim='#dee2e6', order=24),
    ]
    if booster:
        parts = [p for p in parts if p['name'] != 'spoiler']
        parts.append(P('booster', (-1.15, 1.2), (0.9, 0.28), 10, 'rear', 7000, order=24, art=rocket_art(0.9, 0.28, '#adb5bd', flame=True)))
    return parts

def rocket_art(length, height, colour, flame=False, fins=False):
    h = height / 2; l = length / 2
    s = []
    if flame:
        s += [poly([(-l, h * 0.7), (-l - 0.5, 0), (-l, -h * 0.7)], '#ff9f1c', stroke=False, opacity=0.9),
              poly([(-l, h * 0.4), (-l - 0.3, 0), (-l, -h * 0.4)], '#ffe066', stroke=False)]
    s += [rect(-l, -h, l - 0.15, h, colour, 0.04), poly([(l - 0.15, h), (l + 0.05, 0), (l - 0.15, -h)], RED),
          rect(-l - 0.06, -h * 0.7, -l + 0.05, h * 0.7, '#495057', 0.02)]
    if fins:
        s += [poly([(-l + 0.05, h), (-l - 0.1, h + 0.25), (-l + 0.35, h)], RED), poly([(-l + 0.05, -h), (-l - 0.1, -h - 0.2), (-l + 0.35, -h)], RED)]
    return s

sportcar = dict(name='Sportcar', about='A low open sports car: the rider sits low behind the steering wheel.',
    price=10000, speed=95, torque=3000, hold=-1300, poseStrength=2, engine='Sport', maxPitch=3.5, parts=sportcar_parts(SP))

# --- Truck: the heaviest ride, a lorry with a cab and a cargo box.
TR = '#1d3557'
truck = dict(name='Truck', about='A heavy lorry: the rider sits in the cab; the cargo box and the cab come off in a crash.',
    price=12500, speed=42, torque=6000, hold=-2000, poseStrength=2.5, engine='Truck', maxPitch=2.5,
    parts=[
        P('chassis', (0, 0.86), (4.3, 0.34), 250, com=(0.3, -0.3), order=1,
          art=[rect(-2.15, -0.17, 2.15, 0.17, '#343a40', 0.04), rect(2.1, -0.2, 2.3, 0.12, '#adb5bd', 0.03)]),
        P('cargo', (-0.8, 1.7), (2.6, 1.1), 90, 'chassis', 40000, order=22,
          art=[rect(-1.3, -0.55, 1.3, 0.55, '#e9ecef', 0.04), rect(-1.2, -0.45, 1.2, 0.45, '#dee2e6', 0.02),
               *[line(x, -0.45, x, 0.45, '#ced4da', 0.04) for x in (-0.8, -0.4, 0.0, 0.4, 0.8)]]),
        # A heavy cab that gives at the first hard landing: the driver is thrown out with it and the
        # truck rolls on without him.
        P('cabfront', (2.0, 1.88), (0.22, 1.7), 60, 'chassis', 27000, order=22,
          art=[rect(-0.11, -0.85, 0.11, 0.85, TR, 0.05), rect(0.0, -0.72, 0.13, -0.57, '#f8f3d4', 0.02)],
          layers=[([rect(-1.45, -0.85, 0.0, -0.13, TR, 0.04), rect(-1.45, -0.13, -1.38, 0.85, TR, 0.02),
                    rect(-1.38, -0.13, -0.1, 0.8, GLASS, 0.02, opacity=0.3), line(-1.2, -0.4, -0.9, -0.4, '#0d1b2a', 0.04)], 25)]),
        P('roof', (1.25, 2.79), (1.5, 0.12), 15, 'cabfront', 15000, order=23,
          art=[rect(-0.75, -0.06, 0.75, 0.06, TR, 0.03)]),
        P('seat', (0.95, 1.22), (0.45, 0.36), 10, 'chassis', 12000, order=2,
          art=[rect(-0.22, -0.18, 0.22, 0.18, '#6c757d', 0.05), rect(-0.28, 0.05, -0.15, 0.75, '#6c757d', 0.05)]),
        P('steering', (1.62, 1.9), (0.06, 0.3), 3, 'cabfront', 6000, rot=-30, order=21,
          art=[rect(-0.03, -0.15, 0.03, 0.15, BLACK, 0.03), line(0, -0.05, 0.22, -0.45, '#495057', 0.05)]),
        W('wheelR', (-1.5, 0.55), 0.55, 1, 'chassis', 200000, 25, spokes=6, tyre='#1b1b1b', rim='#adb5bd', order=24),
        W('wheelF', (1.9, 0.55), 0.55, 0.5, 'chassis', 200000, 25, spokes=6, tyre='#1b1b1b', rim='#adb5bd', order=24),
    ],
    # The cab's sides, drawn over the rider with a window.
    )

# --- Rocket: a rocket on skids, pushed for the whole run; the rider sits astride it.
rocket = dict(name='Rocket', about='A rocket on skids: its motor pushes it for the whole run; the rider sits on top.',
    price=15000, speed=100, torque=0, hold=-1100, poseStrength=0.6, move=('body', (2550, 180)), moveSound='Rocket',
    parts=[
        P('body', (0, 0.45), (2.2, 0.4), 30, order=20, friction=0.15, drag=0.3,
          art=rocket_art(2.4, 0.4, '#e9ecef', flame=True) + [line(-0.7, -0.27, 0.7, -0.27, '#495057', 0.05),
                                                              line(-0.5, -0.27, -0.45, -0.2, '#495057', 0.04), line(0.5, -0.27, 0.45, -0.2, '#495057', 0.04)]),
        P('fins', (-0.95, 0.8), (0.36, 0.3), 3, 'body', 1500, order=21,
          art=[poly([(-0.18, -0.15), (0.18, -0.15), (-0.1, 0.15), (-0.18, 0.15)], RED)]),
        P('handle', (0.3, 0.78), (0.05, 0.18), 1, 'body', 2500, rot=-15, order=22, art=box_art(0.05, 0.18, '#495057', 0.02)),
        P('skids', (0.0, 0.12), (1.6, 0.06), 3, 'body', 1500, order=19, friction=0.1, art=box_art(1.6, 0.06, '#495057', 0.03)),
    ])

def rebreak(parts, forces):
    # The parts with the joints of those named in `forces` breaking at the force given there.
    return [dict(p, joint=p['joint'][:2] + (forces[p['name']],)) if p['name'] in forces else p for p in parts]

def rocketcar_parts():
    # The tail and its rocket stay on through the crash: torn off, either one came to rest by the
    # thrown rider and kept him from letting go.
    return rebreak(sportcar_parts('#4361ee', booster=True), {'rear': 17000, 'booster': 17000})

rocketcar = dict(name='Rocketcar', about='A sports car with a rocket strapped to its tail.',
    price=18000, speed=110, torque=2340, hold=-1300, poseStrength=1.1, engine='Sport', maxPitch=3.5,
    move=('booster', (1950, 0)), moveSound='Rocket', parts=rocketcar_parts())

def sportbike_parts(wheel_break):
    # The same bike; the rocket one needs wheels that outlast its harder landings.
    return rebreak(sportbike['parts'], {p['name']: wheel_break for p in sportbike['parts'] if 'wheel' in p})

def rocketbike_parts():
    # The chassis's body sits low, under the pegs, so the rider's shins do not hook round it and he
    # comes off once his grips give.
    # Its fairing and bars stay on, so neither is left lying by the thrown rider; the booster still gives,
    # so a wreck that lands facing back does not shove him along under thrust.
    parts = rebreak(sportbike_parts(24000), {'fairing': 25000, 'clipons': 8000})
    return [dict(p, shapes=[('box', 1.1, 0.14, 0, -0.32)]) if p['name'] == 'chassis' else p for p in parts]

rocketbike = dict(name='Rocketbike', about='A racing motorcycle with a rocket under the seat.',
    price=22000, speed=110, torque=500, hold=-1100, poseStrength=2.2, engine='Sport', maxPitch=3.5,
    # The booster sits just under the seat: any higher and its thrust rears the bike over on flat ground.
    move=('booster', (5000, 0)), moveSound='Rocket',
    parts=rocketbike_parts() + [P('booster', (-0.85, 0.92), (0.7, 0.2), 6, 'chassis', 12000, order=25,
                                  art=rocket_art(0.7, 0.2, '#adb5bd', flame=True))])

VEHICLES = [shop_cart, chair, scooter, bed, skate, big_skate, moped, bike, fitball, jeep, sportbike, sportcar, truck,
            rocket, rocketcar, rocketbike]
