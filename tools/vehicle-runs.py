#!/usr/bin/env python3
"""Rides every vehicle (or the ones named) down a level with the headless runner at half and full
power over a few seeds, and prints who let go, what broke and how long each run took.

    tools/vehicle-runs.py [--level NAME] [--seeds 1,2,3] [--game build/release/ragtumble] [VEHICLE ...]

Each run gets a fresh data folder, so the player's own progress is never touched. Set
RAGTUMBLE_ASSETS to try content from another folder."""
import argparse, concurrent.futures, json, os, subprocess, sys, tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "content"))
from vehicletable import VEHICLES  # noqa: E402  the catalog's rides, in shop order


def ride(game, level, vehicle, power, seed):
    with tempfile.TemporaryDirectory() as data:
        out = subprocess.run([game, "--headless", "--play", level, "--vehicle", vehicle, "--power", power,
                              "--seed", seed, "--max-seconds", "40", "--data-dir", data],
                             capture_output=True, text=True)
    try:
        return json.loads(out.stdout)
    except json.JSONDecodeError:
        return {"error": (out.stderr.strip().splitlines() or ["no output"])[-1]}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--level", default="Simple Stairs")
    ap.add_argument("--seeds", default="1,2,3")
    ap.add_argument("--game", default=os.path.join(ROOT, "build", "release", "ragtumble"))
    ap.add_argument("vehicles", nargs="*", default=[v["name"] for v in VEHICLES])
    a = ap.parse_args()
    runs = [(v, p, s) for v in a.vehicles for p in ("0.5", "1") for s in a.seeds.split(",")]
    with concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 2) as pool:
        results = list(pool.map(lambda r: ride(a.game, a.level, *r), runs))
    print("vehicle      power seed  let go  parts  VehicleBreak  score  seconds")
    for (v, p, s), r in zip(runs, results):
        if "error" in r:
            print(f"{v:12} {p:5} {s:4}  failed: {r['error']}")
            continue
        print(f"{v:12} {p:5} {s:4}  {'yes' if r['let_go'] else 'NO':6}  {r['vehicle_parts_broken']:5}  "
              f"{r['subtotals']['VehicleBreak']:12}  {r['score']:5}  {r['simulated_seconds']:7.1f}")
    done = [r for r in results if "error" not in r]
    full = [r for (v, p, s), r in zip(runs, results) if p == "1" and "error" not in r]
    print(f"let go in {sum(r['let_go'] for r in done)} of {len(runs)} runs; at full power "
          f"{sum(r['vehicle_parts_broken'] > 0 for r in full)} of {len(full)} broke a part")


if __name__ == "__main__":
    main()
