"""The vehicles' pictures: flat shapes with a darker outline, drawn in a part's own frame (world
units, y up, origin at the part's centre) at 100 pixels per unit."""
import math
PPU = 100
OUT = 0.05  # outline width, units

def hexrgb(h):
    h = h.lstrip('#'); return tuple(int(h[i:i+2], 16) for i in (0, 2, 4))
def dark(h, k=0.55):
    r, g, b = hexrgb(h); return '#%02x%02x%02x' % (int(r*k), int(g*k), int(b*k))
def light(h, k=0.35):
    r, g, b = hexrgb(h); return '#%02x%02x%02x' % (int(r+(255-r)*k), int(g+(255-g)*k), int(b+(255-b)*k))

def rect(x0, y0, x1, y1, fill, r=0.0, stroke=True, opacity=1.0):
    return ('rect', (min(x0,x1), min(y0,y1), max(x0,x1), max(y0,y1), r), fill, stroke, opacity)
def circle(cx, cy, r, fill, stroke=True, opacity=1.0):
    return ('circle', (cx, cy, r), fill, stroke, opacity)
def poly(pts, fill, stroke=True, opacity=1.0):
    return ('poly', pts, fill, stroke, opacity)
def line(x0, y0, x1, y1, color, w=0.05, opacity=1.0):
    return ('line', (x0, y0, x1, y1, w), color, False, opacity)
def ring(cx, cy, r, color, w=0.05, opacity=1.0):
    return ('ring', (cx, cy, r, w), color, False, opacity)

def bounds(shapes):
    xs, ys = [], []
    for kind, p, *_ in shapes:
        if kind == 'rect': xs += [p[0], p[2]]; ys += [p[1], p[3]]
        elif kind == 'circle': xs += [p[0]-p[2], p[0]+p[2]]; ys += [p[1]-p[2], p[1]+p[2]]
        elif kind == 'ring': xs += [p[0]-p[2]-p[3], p[0]+p[2]+p[3]]; ys += [p[1]-p[2]-p[3], p[1]+p[2]+p[3]]
        elif kind == 'poly': xs += [q[0] for q in p]; ys += [q[1] for q in p]
        elif kind == 'line': xs += [p[0]-p[4], p[2]+p[4], p[0]+p[4], p[2]-p[4]]; ys += [p[1]-p[4], p[3]+p[4], p[1]+p[4], p[3]-p[4]]
    m = OUT
    return min(xs)-m, min(ys)-m, max(xs)+m, max(ys)+m

def f(v): return ('%.1f' % v).rstrip('0').rstrip('.')

def svg(shapes, box=None):
    """Returns (svg text, centre of the picture in part-local units)."""
    x0, y0, x1, y1 = box or bounds(shapes)
    W, H = (x1-x0)*PPU, (y1-y0)*PPU
    X = lambda x: (x-x0)*PPU
    Y = lambda y: (y1-y)*PPU
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">' % (f(W), f(H), f(W), f(H))]
    for kind, p, fill, stroke, op in shapes:
        st = ' stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (dark(fill), f(OUT*PPU)) if stroke and fill != 'none' else ''
        o = '' if op >= 1 else ' opacity="%s"' % op
        if kind == 'rect':
            a, b, c, d, r = p
            rr = ' rx="%s"' % f(r*PPU) if r else ''
            out.append('  <rect x="%s" y="%s" width="%s" height="%s"%s fill="%s"%s%s/>' % (f(X(a)), f(Y(d)), f((c-a)*PPU), f((d-b)*PPU), rr, fill, st, o))
        elif kind == 'circle':
            out.append('  <circle cx="%s" cy="%s" r="%s" fill="%s"%s%s/>' % (f(X(p[0])), f(Y(p[1])), f(p[2]*PPU), fill, st, o))
        elif kind == 'ring':
            out.append('  <circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-width="%s"%s/>' % (f(X(p[0])), f(Y(p[1])), f(p[2]*PPU), fill, f(p[3]*PPU), o))
        elif kind == 'poly':
            pts = ' '.join('%s,%s' % (f(X(q[0])), f(Y(q[1]))) for q in p)
            out.append('  <polygon points="%s" fill="%s"%s%s/>' % (pts, fill, st, o))
        elif kind == 'line':
            out.append('  <line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="%s" stroke-linecap="round"%s/>' % (f(X(p[0])), f(Y(p[1])), f(X(p[2])), f(Y(p[3])), fill, f(p[4]*PPU), o))
    out.append('</svg>')
    return '\n'.join(out) + '\n', ((x0+x1)/2, (y0+y1)/2)

def wheel(r, tyre='#2e2e2e', rim='#b9c0c7', spokes=5, hub='#5b6670'):
    s = [circle(0, 0, r, tyre), circle(0, 0, r*0.62, rim)]
    for i in range(spokes):
        a = 2*math.pi*i/spokes + math.pi/2
        s.append(line(0, 0, r*0.58*math.cos(a), r*0.58*math.sin(a), dark(rim, 0.7), max(0.03, r*0.12)))
    s.append(circle(0, 0, r*0.18, hub))
    return s

def wheel_blur(r, tyre='#2e2e2e', rim='#b9c0c7'):
    # A spinning wheel: the spokes smear into soft rings.
    return [circle(0, 0, r, tyre), circle(0, 0, r*0.62, light(rim, 0.1)), ring(0, 0, r*0.4, dark(rim, 0.75), r*0.25, 0.45),
            ring(0, 0, r*0.8, '#6a6a6a', r*0.08, 0.6), circle(0, 0, r*0.18, '#5b6670')]
