#!/usr/bin/env python3
"""Writes the sixteen vehicles: assets/Vehicles/<name>.json and their art under
assets/Sprites/Vehicles/<name>/. Every vehicle is a table of parts (bodies, colliders, joints with
break forces, wheels with their torque share, grips for the rider) in vehicletable.py; run this
again after changing it:

    python3 tools/content/vehicles.py

The rider's poses on each vehicle are made by vehicleposes.py, which reads the same geometry."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from vehicleart import svg, wheel, wheel_blur  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets"))
START = (0, 5)  # the levels' start point: x = 0 near the platform's front edge, its top at y = 5
EDGE = 0.3  # how far past the start point the front wheel (or skid) may stand


def dumps(v, level=0, width=116):
    """JSON with short lists and objects kept on one line."""
    one = json.dumps(v, separators=(', ', ': '))
    if len(one) + 2 * level <= width or not isinstance(v, (dict, list)): return one
    pad, end = '  ' * (level + 1), '  ' * level
    if isinstance(v, list):
        return '[\n' + ',\n'.join(pad + dumps(x, level + 1, width) for x in v) + '\n' + end + ']'
    return '{\n' + ',\n'.join(pad + '%s: %s' % (json.dumps(k), dumps(x, level + 1, width)) for k, x in v.items()) + '\n' + end + '}'

def R(v): return round(v, 4)

def build(V):
    name = V['name']
    sprdir = os.path.join(ROOT, 'Sprites/Vehicles', name)
    os.makedirs(sprdir, exist_ok=True)
    for fn in os.listdir(sprdir): os.remove(os.path.join(sprdir, fn))
    children = []
    def art_node(objname, shapes, order, spritename):
        text, centre = svg(shapes)
        open(os.path.join(sprdir, spritename + '.svg'), 'w').write(text)
        node = {'name': objname, 'layer': 'Vehicle', 'components': [
            {'type': 'SpriteRenderer', 'm_Sprite': 'Sprites/Vehicles/%s/%s' % (name, spritename), 'm_SortingOrder': order}]}
        if abs(centre[0]) > 1e-4 or abs(centre[1]) > 1e-4: node['position'] = [R(centre[0]), R(centre[1]), 0]
        return node
    for p in V['parts']:
        comps = []
        rb = {'type': 'Rigidbody', 'mass': p['mass'], 'isKinematic': True}
        if p.get('drag'): rb['drag'] = p['drag']
        if 'wheel' in p: rb['maxAngularVelocity'] = p['wheel'].get('maxSpin', V['speed'])
        if p.get('angularDrag') is not None: rb['angularDrag'] = p['angularDrag']
        # A low centre of mass keeps a driven vehicle on its wheels.
        if p.get('com'): rb['centerOfMass'] = [R(p['com'][0]), R(p['com'][1]), 0]; rb['automaticCenterOfMass'] = False
        comps.append(rb)
        fr = p.get('friction', 0.6)
        # Tyres grip hard: contacts average the two surfaces' friction.
        if 'wheel' in p: fr = max(fr * 1.8, 1.6)
        mat = {'dynamicFriction': fr, 'staticFriction': fr, 'bounciness': p.get('bounce', 0.05)}
        for shape in p['shapes']:
            kind = shape[0]
            if kind == 'box':
                c = {'type': 'BoxCollider', 'size': [R(shape[1]), R(shape[2]), 0.5]}
                if len(shape) > 3: c['center'] = [R(shape[3]), R(shape[4]), 0]
            elif kind == 'grip':
                # A grip for the rider's hands or feet: found by the holders, touched by nothing.
                c = {'type': 'BoxCollider', 'isTrigger': True, 'size': [R(shape[1]), R(shape[2]), 0.5], 'center': [R(shape[3]), R(shape[4]), 0]}
            elif kind == 'sphere':
                c = {'type': 'SphereCollider', 'radius': R(shape[1])}
            elif kind == 'poly':
                c = {'type': 'PolygonCollider', 'points': [[R(a), R(b)] for a, b in shape[1]], 'depth': 0.5}
            if kind != 'grip': c['physicMaterial'] = mat
            comps.append(c)
        j = p.get('joint')
        if j:
            kind, other = j[0], j[1]
            jc = {'type': 'HingeJoint' if kind == 'hinge' else 'FixedJoint', 'connectedBody': '@' + other}
            if j[2] is not None: jc['breakForce'] = j[2]
            if len(j) > 3 and j[3] is not None: jc['breakTorque'] = j[3]
            if len(j) > 4 and j[4]: jc['anchor'] = [R(j[4][0]), R(j[4][1]), 0]
            if kind == 'hinge' and len(j) > 5 and j[5]:
                jc['useLimits'] = True; jc['limits'] = {'min': j[5][0], 'max': j[5][1]}
            comps.append(jc)
        kids = []
        if 'wheel' in p:
            w = p['wheel']
            r = p['shapes'][0][1]
            wc = {'type': 'VehicleWheel', '_torqueCoefficient': w['coef'], '_normal': '@%s/normal' % p['name'], '_blured': '@%s/blured' % p['name'],
                  '_crashAudio': '@Sounds/Crash'}
            comps.append(wc)
            comps.append({'type': 'VehicleWheelReplayElement', '_recordScale': False, '_recordSpriteColor': False})
            kw = dict(tyre=w.get('tyre', '#2e2e2e'), rim=w.get('rim', '#b9c0c7'))
            kids.append(art_node('normal', w.get('art') or wheel(r, spokes=w.get('spokes', 5), **kw), p.get('order', 21), p['name']))
            kids.append(art_node('blured', w.get('blurArt') or wheel_blur(r, **kw), p.get('order', 21) + 1, p['name'] + ' blur'))
        else:
            comps.append({'type': 'VehiclePart', '_crashAudio': '@Sounds/Crash'})
            comps.append({'type': 'ReplayElement2D', '_recordScale': False, '_recordSpriteColor': False})
            if p.get('art'): kids.append(art_node('art', p['art'], p.get('order', 1), p['name']))
        for i, (shapes, order) in enumerate(p.get('layers', [])):
            kids.append(art_node('art%d' % (i + 2), shapes, order, '%s %d' % (p['name'], i + 2)))
        node = {'name': p['name'], 'layer': 'Vehicle', 'position': [R(p['pos'][0]), R(p['pos'][1]), 0]}
        if p.get('rot'): node['rotation'] = [0, 0, p['rot']]
        node['components'] = comps
        if kids: node['children'] = kids
        children.append(node)
    sounds = {'name': 'Sounds', 'children': [
        {'name': 'Crash', 'components': [{'type': 'AudioSource', 'playOnAwake': False, 'volume': 0.8},
                                         {'type': 'RandomAudio', 'Clips': ['Sounds/Crash']}]}]}
    if V.get('engine'):
        sounds['children'].append({'name': 'Engine', 'components': [
            {'type': 'AudioSource', 'clip': 'Sounds/Vehicles/' + V['engine'], 'loop': True, 'volume': V.get('engineVolume', 0.5)},
            {'type': 'EngineAudio', 'MaxPitch': V.get('maxPitch', 3)}]})
    if V.get('moveSound'):
        sounds['children'].append({'name': 'Move', 'components': [
            {'type': 'AudioSource', 'clip': 'Sounds/Vehicles/' + V['moveSound'], 'loop': True, 'volume': 0.6},
            {'type': 'EngineAudio', 'MaxPitch': 2}]})
    children.append(sounds)
    vc = {'type': 'Vehicle', '_price': V['price'], '_speed': V['speed'], '_maxTorque': V['torque'],
          '_addDollHoldersBreakForce': V.get('hold', 0), '_dollPoseStrength': V.get('poseStrength', 1)}
    if V.get('push'): vc['_pushBody'] = '@' + V['push'][0]; vc['_pushBodyForce'] = list(V['push'][1])
    if V.get('move'): vc['_moveBody'] = '@' + V['move'][0]; vc['_moveBodyForce'] = list(V['move'][1])
    if V.get('engine'): vc['_engineAudio'] = '@Sounds/Engine'
    if V.get('moveSound'): vc['_moveBodyAudio'] = '@Sounds/Move'
    # The vehicle stands behind the start point, so that it is all on the platform.
    front = max((p['pos'][0] for p in V['parts'] if 'wheel' in p), default=None)
    if front is None: front = max(p['pos'][0] + p['shapes'][0][1] / 2 for p in V['parts'])
    x = round(min(START[0], START[0] + EDGE - front), 2)
    comps = [vc]
    if V.get('engine') or V.get('moveSound'): comps.append({'type': 'VehicleReplayElement'})
    root = {'name': name, 'layer': 'Vehicle', 'position': [x, START[1], 0], 'components': comps, 'children': children}
    text = '// %s\n' % V['about'] + dumps(root) + '\n'
    open(os.path.join(ROOT, 'Vehicles', name + '.json'), 'w').write(text)


if __name__ == '__main__':
    import vehicletable
    for vehicle in vehicletable.VEHICLES: build(vehicle)
