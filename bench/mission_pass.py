#!/usr/bin/env python3
"""All ten missions played one after another in one process, in a window, from a cold sprite cache.

  xvfb-run -a -s "-screen 0 1920x1080x24" python3 bench/mission_pass.py build/release/rescue [MISSIONS]

Joins tests/pass/Mission1..10.script (or the first MISSIONS of them) into one script that starts on the level
map (the garage's tidy-up only in the first, as a run shows it once; without the checks), plays it with an empty cache folder and prints: the resident memory (VmRSS of /proc) at each return to
the level map, the peak (VmHWM), and the game's own --stats figures (p50 / p95 / max frame work, the frames
over 33 ms with their scenes, the slowest scene switch). HEADLESS=1 plays it off-screen at the fixed frame time
(the same every run; frame figures then mean little). Figures move with the machine's load."""
import json, os, subprocess, sys, tempfile, threading, time

HERE = os.path.dirname(os.path.abspath(__file__))
GAME = os.path.abspath(sys.argv[1])
MISSIONS = int(sys.argv[2]) if len(sys.argv) > 2 else 10


def without_tidy_up(lines):
    """The garage's tidy-up comes only on the first visit of a run: later missions go straight to the repair."""
    start = next(i for i, l in enumerate(lines) if l.startswith("drag #Wrench"))
    end = next(i for i, l in enumerate(lines) if i > start and l.startswith('until scene == "FireTruckGrageScene"'))
    return lines[:start] + lines[end + 1:]


def joined_script():
    lines = []
    for n in range(1, MISSIONS + 1):
        with open(os.path.join(HERE, "..", "tests", "pass", f"Mission{n}.script")) as f:
            mission = [l for l in f if not l.startswith("#!")]
        lines += without_tidy_up(mission) if n > 1 else mission
    # A measurement, not a test: the checks go (one process carries state the single passes do not).
    lines = [l for l in lines if not l.startswith("expect ")]
    path = tempfile.mktemp(suffix=".script")
    with open(path, "w") as f:
        f.writelines(lines)
    return path


def memory(pid, field):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1]) / 1024
    return 0.0


script, stats = joined_script(), tempfile.mktemp(suffix=".json")
cmd = [GAME, "--scene", "LevelSelection", "--script", script, "--data-dir", tempfile.mkdtemp(),
       "--cache-dir", tempfile.mkdtemp(), "--stats", stats, "--trace", "-"]
if os.environ.get("HEADLESS"):
    cmd.append("--headless")
t0 = time.time()
p = subprocess.Popen(cmd, env=dict(os.environ, SDL_RENDER_VSYNC="0"), stdout=subprocess.PIPE,
                     stderr=subprocess.PIPE, text=True)
errors = []
threading.Thread(target=lambda: errors.extend(p.stderr), daemon=True).start()
at_map, peak = [], 0.0
for line in p.stdout:
    if not line.startswith("{"):
        continue
    ev = json.loads(line)
    if ev.get("ev") == "scene" and ev.get("name") == "LevelSelection":
        time.sleep(0.5)  # the map's first frames drawn, the scene before it let go
        try:
            at_map.append(round(memory(p.pid, "VmRSS"), 1))
            peak = max(peak, memory(p.pid, "VmHWM"))
        except OSError:
            pass
    elif ev.get("ev") != "scene":
        continue
    try:
        peak = max(peak, memory(p.pid, "VmHWM"))
    except OSError:
        pass
code = p.wait()
with open(stats) as f:
    s = json.load(f)
os.remove(stats)
os.remove(script)
print(json.dumps({"exit": code, "seconds": round(time.time() - t0, 1), "rss_mb_at_each_map": at_map,
                  "peak_rss_mb": round(peak, 1), "frame_ms": s["frame_ms"], "frames_over_33ms": s["frames_over_33ms"],
                  "slow_frames": s["slow_frames"],
                  "switch_max_ms": max([x["ms"] for x in s["scene_switches"]], default=0.0)}, indent=1))
if code:
    print("".join(errors[-20:]), file=sys.stderr)
