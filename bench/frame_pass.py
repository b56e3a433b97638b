#!/usr/bin/env python3
"""The game's own frame-time pass, from its --stats reports; a companion of ../shared/perf/side_by_side.py.

  xvfb-run -a -s "-screen 0 1920x1080x24" python3 bench/frame_pass.py build/release/rescue [REPS]

Plays bench/scripts/opening.script (consent gate, splash, main menu, loading screen, level map) and
bench/scripts/level1.script in a 1280 x 720 window, each from a first start (an empty sprite cache) and a
second start (the cache the first one left). Prints per case the medians over REPS runs of: start to the
end of the first frame, p50 / p95 / max frame work after it, frames over 33 ms, and the slowest scene
switch (the loading frame plus the new scene's first frame); then second start / first start, and each
switch of the last first start. ONLY=mission1 (or a comma list of cases) plays instead the child's whole
mission 1 from the level map (tests/pass/Mission1.script: garage, dress-up, pump, Level 1, cleaning).
Frames are work (update, draw, present), not the frame cap's wait. Figures move with the machine's load."""
import json, os, statistics as st, subprocess, sys, tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
GAME = os.path.abspath(sys.argv[1])
REPS = int(sys.argv[2]) if len(sys.argv) > 2 else 3
ALL = {"opening": ("scripts/opening.script", []), "level1": ("scripts/level1.script", ["--scene", "Level1"]),
       "mission1": ("../tests/pass/Mission1.script", ["--scene", "LevelSelection"])}
ONLY = os.environ.get("ONLY", "opening,level1").split(",")
CASES = {name: ALL[name] for name in ONLY}


def run(script, extra, cache):
    stats = tempfile.mktemp(suffix=".json")
    cmd = [GAME, "--script", os.path.join(HERE, script), "--data-dir", tempfile.mkdtemp(),
           "--cache-dir", cache, "--stats", stats] + extra
    env = dict(os.environ, SDL_RENDER_VSYNC="0")
    subprocess.run(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    with open(stats) as f:
        r = json.load(f)
    os.remove(stats)
    return {"first_frame_ms": r["first_frame_ms"], "p50_ms": r["frame_ms"]["p50"], "p95_ms": r["frame_ms"]["p95"],
            "max_ms": r["frame_ms"]["max"], "over_33ms": r["frames_over_33ms"],
            "switch_max_ms": max([s["ms"] for s in r["scene_switches"]], default=0.0),
            "switches": [(s["to"], s["ms"]) for s in r["scene_switches"]]}


results = {}
switches = {}
for name, (script, extra) in CASES.items():
    first, second = [], []
    for _ in range(REPS):
        cache = tempfile.mkdtemp()
        first.append(run(script, extra, cache))
        second.append(run(script, extra, cache))
    switches[name] = first[-1]["switches"]
    for label, runs in (("first start", first), ("second start", second)):
        results[f"{name}, {label}"] = {k: round(st.median(r[k] for r in runs), 2) for k in runs[0] if k != "switches"}
print(json.dumps(results, indent=1))
for name in CASES:
    a, b = results[f"{name}, first start"], results[f"{name}, second start"]
    print(name, "second / first start:",
          {k: round(b[k] / a[k], 2) for k in ("first_frame_ms", "switch_max_ms") if a[k]})
    print(name, "switches of the last first start (ms):", ", ".join(f"{to} {ms}" for to, ms in switches[name]))
