#!/usr/bin/env python3
"""Writes assets/LevelIcons/<level>.svg: each level's ground drawn small, as the level tile shows it.

Levels whose file holds only a price (not built yet) get no icon; their tiles show none.
"""
import glob
import json
import math
import os
import re

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
W, H = 300, 200
SKY, GROUND, SPOT = "#8FB3C7", "#2C3E50", "#E67E22"


def load(path):
    text = re.sub(r"(?m)^\s*//[^\n]*", "", open(path, encoding="utf-8").read())
    return json.loads(text)


def shapes(level):
    """(kind, corners in world units) for every drawn ground piece and prop spot."""
    out = []
    for c in level.get("children", []):
        types = {x["type"]: x for x in c.get("components", [])}
        px, py = (c.get("position") or [0, 0, 0])[:2]
        sx, sy = (c.get("scale") or [1, 1, 1])[:2]
        angle = math.radians((c.get("rotation") or [0, 0, 0])[2])
        sprite = types.get("SpriteRenderer", {}).get("m_Sprite")
        if "PropPlaceholder" in types:
            out.append(("spot", [(px, py)]))
        elif sprite == "Sprites/Square":
            pts = [(-0.5, -0.5), (0.5, -0.5), (0.5, 0.5), (-0.5, 0.5)]
            out.append(("ground", [(px + x * sx * math.cos(angle) - y * sy * math.sin(angle),
                                    py + x * sx * math.sin(angle) + y * sy * math.cos(angle)) for x, y in pts]))
        elif sprite == "Sprites/Wedge":
            # High at the left, standing on its bottom edge.
            out.append(("ground", [(px - sx / 2, py + sy), (px + sx / 2, py), (px - sx / 2, py)]))
    return out


def icon(level):
    parts = shapes(level)
    pts = [p for _, ps in parts for p in ps]
    if not pts:
        return None
    x0, x1 = min(p[0] for p in pts), max(p[0] for p in pts)
    y0, y1 = min(p[1] for p in pts), max(p[1] for p in pts)
    # Ground columns reach far down out of sight: keep the part above the lowest ground a player
    # sees, but never cut a tall level above its lowest floor.
    lowest_top = min(max(y for _, y in ps) for kind, ps in parts if kind == "ground") if any(
        kind == "ground" for kind, _ in parts) else y0
    y0 = max(y0, min(y1 - (x1 - x0) * H / W, lowest_top - 1))
    scale = min((W - 20) / max(x1 - x0, 1), (H - 20) / max(y1 - y0, 1))
    # A level narrower than the tile stands in its middle.
    left = 10 + (W - 20 - (x1 - x0) * scale) / 2

    def sx(x):
        return left + (x - x0) * scale

    def sy(y):
        return H - 10 - (y - y0) * scale

    body = [f'<rect width="{W}" height="{H}" rx="18" fill="{SKY}"/>']
    for kind, ps in parts:
        if kind == "ground":
            d = " ".join(f"{sx(x):.1f},{sy(y):.1f}" for x, y in ps)
            body.append(f'<polygon points="{d}" fill="{GROUND}"/>')
    for kind, ps in parts:
        if kind == "spot":
            x, y = ps[0]
            body.append(f'<circle cx="{sx(x):.1f}" cy="{sy(y):.1f}" r="7" fill="{SPOT}"/>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">\n'
            f'<defs><clipPath id="c"><rect width="{W}" height="{H}" rx="18"/></clipPath></defs>\n'
            f'<g clip-path="url(#c)">{"".join(body)}</g>\n</svg>\n')


def main():
    out_dir = os.path.join(ROOT, "assets", "LevelIcons")
    os.makedirs(out_dir, exist_ok=True)
    for path in sorted(glob.glob(os.path.join(ROOT, "assets", "Levels", "*.json"))):
        level = load(path)
        svg = icon(level)
        target = os.path.join(out_dir, os.path.basename(path)[:-5] + ".svg")
        if svg:
            open(target, "w").write(svg)
        elif os.path.exists(target):
            os.remove(target)


if __name__ == "__main__":
    main()
