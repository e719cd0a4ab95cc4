"""The characters' pictures: one SVG per body piece, drawn in the part's own frame (metres, y up,
origin at the part's centre, facing +x), plus the shared bone pictures and the launch arrow.

A piece is a silhouette (a union of simple shapes) filled with the skin colour and ringed by the
outline, with the costume painted inside it (clipped to the silhouette)."""
import math

PX = 100  # sprite pixels per world unit (the engine's default)
OUTLINE = 0.035  # outline thickness outside the silhouette, world units
LIMB_WIDTH = 1.15  # limbs drawn a little fuller than their colliders: the outline eats into them
BONE = "#f5f5f0"
BONE_LINE = "#4a4a4a"


def f(v):
    return f"{v:.4f}".rstrip("0").rstrip(".")


# --- shapes ---------------------------------------------------------------------------------------
class Shape:
    def __init__(self, svg, box):
        self.svg, self.box = svg, box  # box: (x0, y0, x1, y1)


def rrect(x0, y0, x1, y1, r):
    r = min(r, (x1 - x0) / 2, (y1 - y0) / 2)
    return Shape(f'<rect x="{f(x0)}" y="{f(y0)}" width="{f(x1 - x0)}" height="{f(y1 - y0)}" rx="{f(r)}"/>',
                 (x0, y0, x1, y1))


def ellipse(cx, cy, rx, ry):
    return Shape(f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}"/>', (cx - rx, cy - ry, cx + rx, cy + ry))


def circle(cx, cy, r):
    return ellipse(cx, cy, r, r)


def poly(points):
    # Counter-clockwise like the rects and ellipses: the clip path is one path, and a piece wound
    # the other way would cut a hole where it overlaps another.
    area = sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]))
    if area < 0:
        points = points[::-1]
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return Shape('<polygon points="' + " ".join(f"{f(x)},{f(y)}" for x, y in points) + '"/>',
                 (min(xs), min(ys), max(xs), max(ys)))


def taper(x, yt, rt, yb, rb):
    """A limb: round ends of radius rt at yt and rb at yb joined by straight sides."""
    return [circle(x, yt, rt), circle(x, yb, rb), poly([(x - rt, yt), (x + rt, yt), (x + rb, yb), (x - rb, yb)])]


def paint(shape, colour, extra=""):
    return shape.svg.replace("/>", f' fill="{colour}"{extra}/>')


def band(y0, y1, colour, x0=-2, x1=2):
    return f'<rect x="{f(x0)}" y="{f(y0)}" width="{f(x1 - x0)}" height="{f(y1 - y0)}" fill="{colour}"/>'


def torn_band(y0, y1, colour, teeth=5, depth=0.03, x0=-0.3, x1=0.3):
    """A cloth band with a ragged bottom edge."""
    pts = [(x0, y1), (x1, y1)]
    n = teeth * 2
    for i in range(n + 1):
        x = x1 - (x1 - x0) * i / n
        wobble = (0.6 + 0.4 * math.sin(i * 2.3)) * depth
        pts.append((x, y0 + (wobble if i % 2 else -wobble * 0.4)))
    return paint(poly(pts), colour)


def line(points, colour, width, extra=""):
    d = "M " + " L ".join(f"{f(x)} {f(y)}" for x, y in points)
    return (f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{f(width)}" '
            f'stroke-linecap="round" stroke-linejoin="round"{extra}/>')


def curve(x0, y0, cx, cy, x1, y1, colour, width):
    return (f'<path d="M {f(x0)} {f(y0)} Q {f(cx)} {f(cy)} {f(x1)} {f(y1)}" fill="none" stroke="{colour}" '
            f'stroke-width="{f(width)}" stroke-linecap="round"/>')


def svg(shapes, skin, outline, inside="", outline_width=OUTLINE, centred=True):
    """The piece: outline ring, skin, and the costume clipped to the silhouette."""
    x0 = min(s.box[0] for s in shapes)
    y0 = min(s.box[1] for s in shapes)
    x1 = max(s.box[2] for s in shapes)
    y1 = max(s.box[3] for s in shapes)
    m = outline_width + 0.01
    if centred:  # on the part's origin: the sprite's pivot is its middle
        bx0, by0 = -max(-x0, x1) - m, -max(-y0, y1) - m
        bx1, by1 = -bx0, -by0
    else:  # the box runs to the origin on the right
        bx0, by0, bx1, by1 = x0 - m, -max(-y0, y1) - m, 0.0, max(-y0, y1) + m
    body = "".join(s.svg for s in shapes)
    w, h = (bx1 - bx0) * PX, (by1 - by0) * PX
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{f(w)}" height="{f(h)}" '
            f'viewBox="{f(bx0 * PX)} {f(-by1 * PX)} {f(w)} {f(h)}">\n'
            f'<g transform="scale({PX},{-PX})">\n'
            f'<defs><clipPath id="body">{body}</clipPath></defs>\n'
            f'<g fill="{outline}" stroke="{outline}" stroke-width="{f(2 * outline_width)}" '
            f'stroke-linejoin="round">{body}</g>\n'
            f'<g fill="{skin}">{body}</g>\n'
            f'<g clip-path="url(#body)">{inside}'
            # a soft shade along the back gives the flat shapes some roundness
            f'<rect x="-2" y="-2" width="{f(2 + x0 + (x1 - x0) * 0.3)}" height="4" fill="#000" opacity="0.07"/>'
            f'</g>\n</g>\n</svg>\n')


# --- the body pieces ------------------------------------------------------------------------------
def art_name(part):
    """Near and far limbs share their pictures."""
    if part[:3] in ("arm", "leg"):
        return part[:3] + part[-1]
    if part.startswith("foot"):
        return "foot"
    return part


class Piece:
    """The silhouette of one body piece and the landmarks a costume draws against."""

    def __init__(self, art, p, ch):
        g, h = ch["girth"], ch["height"]
        L, r = p["length"], p["radius"]
        if art[:3] in ("arm", "leg"):
            r *= LIMB_WIDTH
        self.art, self.L, self.r, self.g, self.h = art, L, r, g, h
        self.top, self.bottom = L / 2, -L / 2
        s = []
        if art == "armU":
            self.rt, self.rb = r * 1.2, r * 1.0
            s += taper(0, self.top, self.rt, self.bottom, self.rb)
        elif art == "armL":
            self.rt, self.rb = r * 1.1, r * 0.85
            rh = r * 1.1
            self.wrist = self.bottom + 2.1 * rh
            s += taper(0, self.top, self.rt, self.wrist, self.rb)
            self.hand = (0.008 * g, self.bottom + rh, rh * 0.95, rh * 1.15)
            s.append(ellipse(*self.hand))
        elif art == "legU":
            self.rt, self.rb = r * 1.2, r * 0.92
            s += taper(0, self.top, self.rt, self.bottom, self.rb)
        elif art == "legL":
            self.rt, self.rb = r * 1.1, r * 0.82
            s += taper(0, self.top, self.rt, self.bottom, self.rb)
        elif art == "foot":
            heel = 0.06 * h
            self.ankle = (heel - L / 2, r * 1.1)
            s.append(rrect(-L / 2, -r, L / 2, r * 1.2, r))
            s.append(circle(L / 2 - r * 1.05, -r * 0.05, r * 1.05))
            s.append(circle(self.ankle[0], self.ankle[1], 0.05 * g))
        elif art == "spine1":
            self.x0, self.x1 = -0.145 * g, 0.13 * g
            self.y0, self.y1 = self.bottom - 0.035 * h, self.top + 0.02 * h
            s.append(rrect(self.x0, self.y0, self.x1, self.y1, 0.1 * g))
        elif art == "spine2":
            self.x0, self.x1 = -0.125 * g, 0.122 * g
            self.y0, self.y1 = self.bottom - 0.03 * h, self.top + 0.03 * h
            s.append(rrect(self.x0, self.y0, self.x1, self.y1, 0.08 * g))
        elif art == "spine3":
            self.x0, self.x1 = -0.13 * g, 0.148 * g
            self.y0, self.y1 = self.bottom - 0.02 * h, self.top + 0.035 * h
            s.append(rrect(self.x0, self.y0, self.x1, self.y1, 0.11 * g))
        elif art == "head":
            hs = (g + h) / 2
            self.hs = hs
            self.neck = (-0.045 * g, self.bottom - 0.04 * h, 0.045 * g, self.bottom + 0.09 * h)
            s.append(rrect(*self.neck, 0.03 * g))
            self.skull = (0.01 * hs, 0.0, 0.115 * hs, 0.125 * hs)
            s.append(ellipse(*self.skull))
            self.nose = (0.118 * hs, 0.0, 0.024 * hs, 0.03 * hs)
            s.append(ellipse(*self.nose))
        self.shapes = s




def face(pc, o, mouth=True, brow=True, eye_colour=None):
    hs = pc.hs
    out = paint(circle(0.062 * hs, 0.03 * hs, 0.017 * hs), eye_colour or o)
    if brow:
        out += line([(0.04 * hs, 0.062 * hs), (0.088 * hs, 0.058 * hs)], o, 0.012 * hs)
    if mouth:
        out += line([(0.075 * hs, -0.06 * hs), (0.104 * hs, -0.057 * hs)], o, 0.01 * hs)
    out += paint(ellipse(-0.012 * hs, 0.0, 0.022 * hs, 0.034 * hs), "none",
                 f' stroke="{o}" stroke-width="{f(0.01 * hs)}"')
    return out


def web(colour, width=0.007):
    """Spider-suit web lines: spokes down the piece and sagging threads across it."""
    x0, y0, x1, y1 = -0.3, -0.4, 0.3, 0.4
    out = ""
    for i in range(-4, 5):
        x = i * 0.055
        out += line([(x, y1), (x * 0.6, y0)], colour, width)
    y = y1
    k = 0
    while y > y0:
        out += curve(x0, y, 0, y - 0.025, x1, y, colour, width)
        y -= 0.06 + 0.01 * (k % 2)
        k += 1
    return out


def rivets(points, colour="#5c656e", r=0.009):
    return "".join(paint(circle(x, y, r), colour) for x, y in points)


# --- the ten looks --------------------------------------------------------------------------------
def look_simple(pc, o):
    return face(pc, o) if pc.art == "head" else ""


def clothes(pc, shirt=None, sleeves=0.0, pants=None, shorts=False, shoes=None, belt=None, torn=False,
            shoe_top=None):
    """Ordinary clothes: a shirt over the upper body (sleeves reach this far down the upper arm,
    0..1, or past 1 onto the forearm), trousers (or shorts) and shoes."""
    a, out = pc.art, ""
    tb = torn_band if torn else (lambda y0, y1, c, **k: band(y0, y1, c))
    if shirt and a in ("spine2", "spine3"):
        out += band(-1, 1, shirt)
    if shirt and a == "spine1":
        out += tb(pc.top - 0.02 * pc.h, 1, shirt, x0=-0.2, x1=0.2, depth=0.04)
    if shirt and a == "armU" and sleeves > 0:
        y = pc.top - (pc.top - pc.bottom) * min(sleeves, 1) - (0.0 if sleeves < 1 else 0.05)
        out += tb(y, 1, shirt, x0=-0.1, x1=0.1, teeth=3, depth=0.03)
    if shirt and a == "armL" and sleeves > 1:
        y = pc.top - (pc.top - pc.wrist) * (sleeves - 1)
        out += tb(y, 1, shirt, x0=-0.1, x1=0.1, teeth=3, depth=0.03)
    if pants and a == "spine1":
        out += band(-1, pc.top - 0.02 * pc.h if not shirt else pc.top - 0.05 * pc.h, pants)
    if pants and a == "legU":
        out += tb(pc.bottom + (0.1 * pc.h if shorts else -0.2), 1, pants, x0=-0.12, x1=0.12, teeth=3)
    if pants and a == "legL" and not shorts:
        out += tb(pc.bottom + (0.06 * pc.h if torn else -0.2), 1, pants, x0=-0.1, x1=0.1, teeth=3, depth=0.04)
    if belt and a == "spine1":
        y = pc.top - 0.05 * pc.h
        out += band(y - 0.035 * pc.h, y, belt)
    if shoes and a == "foot":
        out += band(-1, 1, shoes)
        out += band(-1, -pc.r * 0.45, shoe_top or "#2a2a2a")
    return out


def look_big(pc, o):
    out = clothes(pc, shirt="#35548a", sleeves=0.0, pants="#6b4f3a", shoes="#3b3b3b", belt="#2b2b2b",
                  shoe_top="#222")
    if pc.art == "spine3":  # vest straps over the shoulder
        out += band(pc.y1 - 0.2 * pc.h, 1, "#d9d9d9", x0=-0.05 * pc.g, x1=0.07 * pc.g)
        out += band(pc.y1 - 0.2 * pc.h, 1, "#35548a", x0=-0.01 * pc.g, x1=0.035 * pc.g)
    if pc.art == "head":
        hs = pc.hs
        out += paint(ellipse(0.06 * hs, -0.085 * hs, 0.09 * hs, 0.05 * hs), "#a9a9a9")  # stubble
        out += face(pc, o)
        out += line([(0.035 * hs, 0.07 * hs), (0.095 * hs, 0.06 * hs)], o, 0.02 * hs)  # heavy brow
    return out


def look_zombie(pc, o, big=False):
    rags = "#6f5c7e" if not big else None
    out = clothes(pc, shirt=rags, sleeves=0.55, pants="#4f6270" if not big else "#6e5a44",
                  shorts=big, torn=True)
    if pc.art in ("spine2", "spine3") and big:  # bare chest: ribs under grey-green skin
        for i in range(3):
            y = pc.top - 0.06 * pc.h - i * 0.055 * pc.h
            out += curve(-0.06 * pc.g, y, 0.03 * pc.g, y + 0.02 * pc.h, 0.11 * pc.g, y - 0.015 * pc.h, "#5f7352", 0.012)
    if pc.art == "spine3" and not big:  # a rip showing the skin
        out += paint(poly([(0.02, 0.03), (0.09, 0.06), (0.07, -0.01), (0.1, -0.05), (0.03, -0.02)]), "#8ea37d")
    if pc.art == "armU":
        out += line([(-0.02, -0.05), (0.02, -0.03), (-0.01, -0.01)], "#5a2a2a", 0.01)
    if pc.art == "legL":  # stitches
        out += line([(0.0, 0.06), (0.0, -0.06)], "#3a3a2a", 0.008)
        for y in (0.04, 0.0, -0.04):
            out += line([(-0.018, y), (0.018, y)], "#3a3a2a", 0.007)
    if pc.art == "head":
        hs = pc.hs
        out += paint(circle(0.062 * hs, 0.03 * hs, 0.03 * hs), "#56604c")  # sunken eye
        out += paint(circle(0.064 * hs, 0.03 * hs, 0.012 * hs), "#f0ead0")
        out += line([(0.07 * hs, -0.065 * hs), (0.1 * hs, -0.05 * hs), (0.113 * hs, -0.062 * hs)], o, 0.012 * hs)
        out += line([(-0.06 * hs, 0.08 * hs), (0.0, 0.05 * hs), (0.03 * hs, 0.09 * hs)], "#5a2a2a", 0.008 * hs)
        for x in (-0.04, -0.02, 0.0):
            out += line([(x * hs, 0.055 * hs), (x * hs + 0.01 * hs, 0.08 * hs)], "#3a3a2a", 0.006 * hs)
        out += paint(ellipse(-0.012 * hs, 0.0, 0.022 * hs, 0.034 * hs), "none",
                     f' stroke="{o}" stroke-width="{f(0.01 * hs)}"')
    return out


def hair_tufts(pc, colour):
    hs = pc.hs
    cx, cy, rx, ry = pc.skull
    return [poly([(cx - rx * 0.9, cy + ry * 0.3), (cx - rx * 1.05, cy + ry * 0.95), (cx - rx * 0.4, cy + ry * 0.95),
                  (cx - rx * 0.2, cy + ry * 1.2), (cx + rx * 0.2, cy + ry * 1.0), (cx + rx * 0.6, cy + ry * 1.1),
                  (cx + rx * 0.7, cy + ry * 0.6)])], colour


def look_spider(pc, o):
    red, blue, ink = "#c62f2b", "#2d4c9b", "#1b1b1b"
    a, out = pc.art, ""
    if a in ("head", "spine3", "spine2", "armU", "armL", "foot"):
        out += band(-1, 1, red) + web(ink, 0.006)
    if a == "spine2":  # blue flanks
        out += band(-1, 1, blue, x0=-1, x1=-0.06 * pc.g)
    if a == "spine3":
        out += band(-1, 1, blue, x0=-1, x1=-0.08 * pc.g)
        out += band(pc.y1 - 0.07 * pc.h, 1, red)
    if a == "spine1":
        out += band(-1, 1, blue)
        out += band(pc.top - 0.045 * pc.h, 1, red) + web(ink, 0.006)
        out += band(pc.top - 0.045 * pc.h, pc.top - 0.03 * pc.h, ink)
    if a in ("legU", "legL"):
        out += band(-1, 1, blue)
    if a == "legL":  # boot tops
        out += band(-1, pc.bottom + 0.09 * pc.h, red) + band(pc.bottom + 0.085 * pc.h, pc.bottom + 0.1 * pc.h, ink)
    if a == "armU":
        out += band(-1, 1, blue, x0=-1, x1=-pc.rt * 0.35)
    if a == "head":  # a big white lens outlined in black
        hs = pc.hs
        lens = poly([(0.03 * hs, 0.075 * hs), (0.1 * hs, 0.05 * hs), (0.105 * hs, 0.0), (0.045 * hs, 0.01 * hs)])
        out += paint(lens, "#f4f4f4", f' stroke="{ink}" stroke-width="{f(0.014 * hs)}" stroke-linejoin="round"')
    return out


def look_iron(pc, o):
    steel, plate, dark = "#aab3bb", "#7d8790", "#3b4148"
    a, out = pc.art, band(-1, 1, steel)
    if a in ("armU", "armL", "legU", "legL"):
        out += band(pc.top - 0.06 * pc.h, pc.top - 0.045 * pc.h, plate)
        out += band(pc.bottom + 0.07 * pc.h, pc.bottom + 0.085 * pc.h, plate)
        out += band(-1, 1, "#ffffff", x0=0.004, x1=0.018)  # a glint down the front
        out += rivets([(-0.022 * pc.g, pc.top - 0.1 * pc.h), (-0.022 * pc.g, pc.bottom + 0.12 * pc.h)])
    if a == "armL":
        out += paint(ellipse(*pc.hand), plate)
    if a in ("spine1", "spine2", "spine3"):
        out += band(pc.y1 - 0.035 * pc.h, pc.y1 - 0.02 * pc.h, plate)
        out += band(-1, 1, "#ffffff", x0=pc.x1 - 0.05 * pc.g, x1=pc.x1 - 0.035 * pc.g)
        out += rivets([(pc.x0 + 0.05 * pc.g, 0.03), (pc.x0 + 0.05 * pc.g, -0.04), (pc.x1 - 0.07 * pc.g, -0.04)])
    if a == "spine3":  # chest plates
        out += line([(pc.x0 + 0.02, -0.02), (pc.x1 - 0.02, 0.0)], plate, 0.014)
        out += paint(rrect(0.02 * pc.g, 0.02 * pc.h, 0.11 * pc.g, 0.09 * pc.h, 0.02), plate)
    if a == "spine1":
        out += band(pc.top - 0.06 * pc.h, pc.top - 0.02 * pc.h, dark)
    if a == "foot":
        out += band(-1, -pc.r * 0.4, plate)
    if a == "head":  # a helmet with a visor slit
        hs = pc.hs
        out += paint(rrect(0.03 * hs, 0.0, 0.2 * hs, 0.065 * hs, 0.02 * hs), dark)
        out += paint(rrect(0.05 * hs, 0.022 * hs, 0.2 * hs, 0.04 * hs, 0.01 * hs), "#6fe3ff")
        out += curve(-0.1 * hs, 0.02 * hs, 0.0, -0.09 * hs, 0.1 * hs, -0.05 * hs, plate, 0.012 * hs)
        out += rivets([(-0.06 * hs, 0.05 * hs), (-0.06 * hs, -0.03 * hs)])
    return out


def look_bat(pc, o):
    suit, dark, gold = "#2f3140", "#1a1b24", "#c8a23c"
    a, out = pc.art, band(-1, 1, suit)
    if a == "armL":  # gloves with fins
        out += band(-1, pc.wrist + 0.09 * pc.h, dark)
    if a == "foot":
        out += band(-1, 1, dark)
    if a == "legL":
        out += band(-1, pc.bottom + 0.12 * pc.h, dark)
    if a == "spine1":
        y = pc.top - 0.03 * pc.h
        out += band(y - 0.04 * pc.h, y, gold)
        for x in (-0.08, 0.0, 0.08):
            out += paint(rrect(x * pc.g - 0.015, y - 0.045 * pc.h, x * pc.g + 0.015, y + 0.005, 0.006), "#9c7c2a")
    if a == "spine3":
        out += band(-1, 1, dark, x0=-1, x1=pc.x0 + 0.06 * pc.g)  # the cape's fold over the back
    if a == "head":  # the cowl leaves the mouth and chin bare
        hs = pc.hs
        out += paint(poly([(0.02 * hs, -0.03 * hs), (0.2 * hs, -0.01 * hs), (0.2 * hs, -0.2 * hs),
                           (0.0, -0.2 * hs), (-0.02 * hs, -0.08 * hs)]), "#d9d9d9")
        out += paint(ellipse(0.066 * hs, 0.03 * hs, 0.026 * hs, 0.012 * hs), "#f4f4f4")
        out += line([(0.075 * hs, -0.07 * hs), (0.104 * hs, -0.067 * hs)], o, 0.01 * hs)
    return out


def look_speedster(pc, o):
    suit, stripe, white = "#ef8a22", "#1c9e98", "#f5f5f5"
    a, out = pc.art, band(-1, 1, suit)
    if a in ("armU", "armL", "legU", "legL"):  # speed stripes slanting back
        out += paint(poly([(-0.2, 0.02), (0.2, 0.09), (0.2, 0.12), (-0.2, 0.05)]), stripe)
        out += paint(poly([(-0.2, -0.06), (0.2, 0.01), (0.2, 0.03), (-0.2, -0.04)]), stripe)
    if a in ("spine2", "spine3"):
        out += paint(poly([(-0.3, -0.05), (0.3, 0.05), (0.3, 0.1), (-0.3, 0.0)]), stripe)
    if a == "spine1":
        out += band(pc.top - 0.04 * pc.h, pc.top - 0.015 * pc.h, stripe)
    if a == "foot":
        out += band(-1, 1, white) + band(-1, -pc.r * 0.5, "#3a3a3a")
        out += paint(poly([(-0.1, 0.0), (0.05, 0.03), (0.05, 0.05), (-0.1, 0.02)]), suit)
    if a == "armL":
        out += paint(ellipse(*pc.hand), white)
    if a == "head":  # a cap and goggles
        hs = pc.hs
        out += paint(ellipse(0.0, 0.06 * hs, 0.16 * hs, 0.09 * hs), suit)
        out += band(0.01 * hs, 0.05 * hs, "#2b2b2b")
        out += paint(ellipse(0.075 * hs, 0.03 * hs, 0.035 * hs, 0.03 * hs), "#bff3f0",
                     f' stroke="#2b2b2b" stroke-width="{f(0.012 * hs)}"')
        out += line([(0.075 * hs, -0.065 * hs), (0.104 * hs, -0.06 * hs)], o, 0.01 * hs)
    return out


def look_deadpull(pc, o):
    red, black, grey = "#b3232b", "#1c1c1c", "#5d5d5d"
    a, out = pc.art, band(-1, 1, red)
    if a in ("spine2", "spine3"):
        out += band(-1, 1, black, x0=-1, x1=pc.x0 + 0.09 * pc.g)  # black flanks
    if a == "spine3":
        out += line([(pc.x0, pc.y1 - 0.02), (pc.x1, pc.y0 + 0.04)], black, 0.035)  # a strap across
    if a == "spine1":
        y = pc.top - 0.03 * pc.h
        out += band(y - 0.05 * pc.h, y, black)
        out += paint(rrect(0.02 * pc.g, y - 0.06 * pc.h, 0.09 * pc.g, y + 0.005, 0.01), grey)
        out += paint(rrect(-0.11 * pc.g, y - 0.06 * pc.h, -0.05 * pc.g, y + 0.005, 0.01), grey)
    if a == "armU":
        out += band(pc.top - 0.08 * pc.h, 1, black)
    if a in ("legU", "legL"):
        out += band(-1, 1, black, x0=-1, x1=-pc.rt * 0.4)
    if a == "legL":
        out += band(pc.top - 0.05 * pc.h, 1, black)
    if a == "foot":
        out += band(-1, 1, black)
    if a == "head":  # a mask with a black patch round a white eye
        hs = pc.hs
        out += paint(ellipse(0.06 * hs, 0.035 * hs, 0.05 * hs, 0.04 * hs), black)
        out += paint(ellipse(0.07 * hs, 0.035 * hs, 0.022 * hs, 0.013 * hs), "#f4f4f4")
        out += line([(0.02 * hs, -0.07 * hs), (0.105 * hs, -0.055 * hs)], "#8c1a20", 0.008 * hs)
    return out


def look_blackdeath(pc, o):
    robe, fold, bone = "#1d1d25", "#33333f", "#e6e2d6"
    a, out = pc.art, ""
    if a != "head":
        out += band(-1, 1, robe)
        for x in (-0.05, 0.03):
            out += line([(x * pc.g, 0.4), (x * pc.g + 0.01, -0.4)], fold, 0.012)
    if a == "armL":  # bony hands from wide sleeves
        hx, hy, hrx, hry = pc.hand
        out += band(-1, pc.wrist, bone)
        for dx in (-0.012, 0.0, 0.012):
            out += line([(hx + dx, pc.wrist), (hx + dx * 1.3, hy - hry * 0.6)], "#8c8778", 0.006)
    if a == "foot":
        out += band(-1, 1, bone) + band(pc.r * 0.3, 1, robe)
    if a == "spine1":  # a rope belt with its knot hanging down the front
        y = pc.top - 0.03 * pc.h
        out += band(y - 0.025 * pc.h, y, "#8c7a5a")
        out += line([(pc.x1 - 0.04 * pc.g, y), (pc.x1 - 0.05 * pc.g, y - 0.12 * pc.h)], "#8c7a5a", 0.018)
    if a == "head":  # a skull under the hood
        hs = pc.hs
        out += band(-1, 1, robe)
        out += paint(ellipse(0.06 * hs, -0.01 * hs, 0.075 * hs, 0.09 * hs), bone)
        out += paint(ellipse(0.075 * hs, 0.02 * hs, 0.022 * hs, 0.025 * hs), "#141414")
        out += paint(poly([(0.11 * hs, -0.02 * hs), (0.125 * hs, -0.045 * hs), (0.1 * hs, -0.045 * hs)]), "#141414")
        for x in (0.06, 0.08, 0.1):
            out += line([(x * hs, -0.06 * hs), (x * hs, -0.085 * hs)], "#141414", 0.007 * hs)
        out += line([(0.055 * hs, -0.072 * hs), (0.115 * hs, -0.072 * hs)], "#141414", 0.005 * hs)
    return out


# name: (skin, outline, look, extra silhouette for a piece -> (shapes, colour of the extra parts))
def extra_shapes(name, pc):
    a = pc.art
    if a == "head" and name in ("Zombie", "Big Zombie"):
        return hair_tufts(pc, "#3d3a2e" if name == "Zombie" else "#2e2b22")
    if a == "head" and name == "Bat":  # pointed ears on the cowl
        cx, cy, rx, ry = pc.skull
        return [poly([(cx - rx * 0.5, cy + ry * 0.7), (cx - rx * 0.45, cy + ry * 1.55), (cx - rx * 0.1, cy + ry * 0.85)]),
                poly([(cx + rx * 0.05, cy + ry * 0.85), (cx + rx * 0.2, cy + ry * 1.6), (cx + rx * 0.5, cy + ry * 0.7)])], None
    if a == "head" and name == "BlackDeath":  # the hood
        cx, cy, rx, ry = pc.skull
        return [ellipse(cx - rx * 0.1, cy + ry * 0.12, rx * 1.22, ry * 1.22),
                poly([(cx - rx * 1.3, cy), (cx - rx * 0.9, pc.bottom - 0.05), (cx + rx * 0.2, pc.bottom - 0.05)])], None
    if a == "spine3" and name == "Bat":  # the cape hangs from the shoulders down the back
        return [poly([(pc.x0 + 0.02, pc.y1 - 0.01), (pc.x0 + 0.1 * pc.g, pc.y1), (pc.x0 - 0.05, pc.y0 - 0.45 * pc.h),
                      (pc.x0 - 0.2 * pc.g, pc.y0 - 0.42 * pc.h)])], "#1e1f2a"
    if a == "spine1" and name == "BlackDeath":  # the robe flares below the waist
        return [poly([(pc.x0, pc.y1), (pc.x1, pc.y1), (pc.x1 + 0.04, pc.y0 - 0.1), (pc.x0 - 0.06, pc.y0 - 0.1)])], None
    return [], None


LOOKS = {
    "Simple": ("#d9d9d9", "#4a4a4a", look_simple),
    "Big": ("#d9d9d9", "#4a4a4a", look_big),
    "Zombie": ("#93a886", "#3c4636", look_zombie),
    "Big Zombie": ("#87a079", "#363f31", lambda pc, o: look_zombie(pc, o, big=True)),
    "Spider": ("#d9d9d9", "#222222", look_spider),
    "Iron": ("#aab3bb", "#3b4148", look_iron),
    "Bat": ("#2f3140", "#15161c", look_bat),
    "Speedster": ("#ef8a22", "#3d2a18", look_speedster),
    "Deadpull": ("#b3232b", "#1f1416", look_deadpull),
    "BlackDeath": ("#1d1d25", "#0c0c10", look_blackdeath),
}


def character_art(ch, parts):
    skin, outline, look = LOOKS[ch["name"]]
    out = {}
    for name, p in parts.items():
        art = art_name(name)
        if art in out:
            continue
        pc = Piece(art, p, ch)
        shapes, extra_colour = extra_shapes(ch["name"], pc)
        inside = look(pc, outline)
        if extra_colour:  # the extras (hair, cape) are the silhouette too, painted their own colour
            inside = inside + "".join(paint(s, extra_colour) for s in shapes)
        if ch["name"] == "BlackDeath" and art == "head":
            inside = "".join(paint(s, "#1d1d25") for s in shapes) + inside
        out[art] = svg(pc.shapes + shapes, skin, outline, inside)
    return out


# --- bones ----------------------------------------------------------------------------------------
def long_bone(length, shaft, knob):
    """A limb bone standing on the origin: shaft with a double knob at each end."""
    t, b = length / 2 - knob, -length / 2 + knob
    return [rrect(-shaft / 2, b, shaft / 2, t, shaft / 2),
            circle(-knob * 0.55, t, knob), circle(knob * 0.55, t, knob),
            circle(-knob * 0.55, b, knob), circle(knob * 0.55, b, knob)]


def bone_svg(shapes, holes=""):
    return svg(shapes, BONE, BONE_LINE, inside=holes, outline_width=0.018)


def bone_art():
    dark = "#4a4a4a"
    out = {}
    out["Humerus"] = bone_svg(long_bone(0.3, 0.028, 0.022))
    out["Forearm"] = bone_svg([rrect(-0.026, -0.12, -0.006, 0.13, 0.01), rrect(0.006, -0.13, 0.026, 0.12, 0.01),
                               circle(-0.016, 0.135, 0.02), circle(0.016, -0.135, 0.02),
                               circle(0.0, -0.15, 0.026)])
    out["Femur"] = bone_svg(long_bone(0.4, 0.036, 0.028))
    out["Shin"] = bone_svg(long_bone(0.38, 0.032, 0.025))
    out["Foot"] = bone_svg([rrect(-0.11, -0.02, 0.1, 0.02, 0.02), circle(-0.07, 0.02, 0.03),
                            rrect(0.05, -0.03, 0.13, 0.0, 0.015)])
    out["Skull"] = bone_svg([ellipse(0.0, 0.02, 0.085, 0.08), rrect(-0.02, -0.09, 0.085, -0.01, 0.03)],
                            holes=paint(ellipse(0.045, 0.01, 0.022, 0.024), dark) +
                            paint(poly([(0.085, -0.02), (0.075, -0.045), (0.093, -0.045)]), dark) +
                            "".join(line([(x, -0.055), (x, -0.085)], dark, 0.006) for x in (0.02, 0.04, 0.06)))
    vert = [rrect(-0.03, y - 0.022, 0.03, y + 0.022, 0.012) for y in (-0.07, 0.0, 0.07)]
    out["Vertebrae"] = bone_svg(vert)
    ribs = [rrect(-0.1, -0.1, -0.06, 0.1, 0.018)]
    holes = ""
    for i, y in enumerate((0.07, 0.02, -0.03, -0.08)):
        w = 0.2 - 0.015 * i
        ribs.append(rrect(-0.09, y - 0.014, -0.09 + w, y + 0.014, 0.014))
    out["Ribs"] = bone_svg(ribs + [rrect(0.09, -0.07, 0.115, 0.09, 0.012)], holes)
    out["Pelvis"] = bone_svg([poly([(-0.1, 0.08), (0.06, 0.09), (0.09, 0.0), (0.03, -0.08), (-0.07, -0.06)]),
                              rrect(-0.03, 0.05, 0.03, 0.13, 0.012)],
                             holes=paint(circle(0.0, -0.02, 0.025), dark))
    return out


BONES = {
    "head": "Skull", "spine1": "Pelvis", "spine2": "Vertebrae", "spine3": "Ribs",
    "armLU": "Humerus", "armRU": "Humerus", "armLL": "Forearm", "armRL": "Forearm",
    "legLU": "Femur", "legRU": "Femur", "legLL": "Shin", "legRL": "Shin", "footL": "Foot", "footR": "Foot",
}


def bone_for(part):
    """The bone picture of a part, where it sits and how it is sized for a character."""
    art = BONES[part]

    def offset(p):
        if part == "armLL" or part == "armRL":
            return (0, 0.015)
        if part.startswith("foot"):
            return (-0.01, 0.0)
        return (0, 0)

    def scale(ch):
        return (ch["girth"], ch["height"]) if art not in ("Skull", "Pelvis", "Ribs") else \
            ((ch["girth"] + ch["height"]) / 2,) * 2

    return dict(art=art, offset=offset, scale=scale)


def arrow_art():
    """The launch arrow, pointing +x, its tip a little short of the point it pushes (the origin).
    Returns the picture and its pivot: the origin within the picture, 0..1 from the bottom-left."""
    tip = -0.12
    shapes = [poly([(tip - 1.2, 0.07), (tip - 0.38, 0.07), (tip - 0.38, 0.17), (tip, 0.0), (tip - 0.38, -0.17),
                    (tip - 0.38, -0.07), (tip - 1.2, -0.07)])]
    picture = svg(shapes, "#f2c12e", "#4a4a4a", outline_width=0.03, centred=False)
    x0, x1 = tip - 1.2 - 0.04, 0.0
    return picture, [round(-x0 / (x1 - x0), 4), 0.5]
