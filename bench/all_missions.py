#!/usr/bin/env python3
"""The ten missions played one after another in one process, by touch, from the level map.

  xvfb-run -a -s "-screen 0 1920x1080x24" python3 bench/all_missions.py build/release/rescue [--headless] [--keep FILE]

Chains tests/pass/Mission1..10.script into one script and plays it (in a 1920 x 1080 window unless
--headless; a cold sprite cache). In the chain the garage's tidy-up comes on the first visit only, as in
the game, and the checks of a fresh map's locks and of the run's log counts are left out, since the
passes before have unlocked and logged too. Prints the exit code, the resident memory at each return to
the level map and its peak, the game's --stats figures (first frame, frames, p50 / p95 / max frame work,
frames over 33 ms, slowest scene switch) and the scene the peak memory came in; --keep writes the script. Figures move with the machine's load."""
import json, os, re, subprocess, sys, tempfile, threading, time

HERE = os.path.dirname(os.path.abspath(__file__))
PASSES = os.path.join(HERE, "..", "tests", "pass")
FRESH_MAP_CHECKS = ("#!", "expect active LevelSelectionMenu.LevelUnlock", "expect pref Unlocked")
TIDY_UP = re.compile(r'drag #Wrench to #WrenchPlace.*?until scene == "LoadingMenu" timeout 1\n'
                     r'until scene == "FireTruckGrageScene" timeout 10\n', re.S)
LOG_COUNT = re.compile(r'until logs "DRag" == 1 timeout (\S+)')


def chained():
    parts = []
    for i in range(1, 11):
        with open(os.path.join(PASSES, f"Mission{i}.script")) as f:
            lines = [line for line in f.read().splitlines() if not line.startswith(FRESH_MAP_CHECKS)]
        text = "\n".join(lines) + "\n"
        if i > 1:
            text, found = TIDY_UP.subn("", text, count=1)
            if not found:
                sys.exit(f"Mission{i}.script: its garage tidy-up is not where the chain looks for it")
        parts.append(f"# ---- Mission{i}\n" + LOG_COUNT.sub(r"wait \1", text))
    return "".join(parts)


def memory(pid, field):
    """A field of /proc/PID/status in MB (VmRSS now, VmHWM the peak)."""
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1]) / 1024
    return 0.0


def play(cmd):
    """Runs the game, sampling its memory at each return to the level map and every tenth of a second;
    the exit code, the samples at the map, the peak and the scene it was in."""
    p = subprocess.Popen(cmd + ["--trace", "-"], env=dict(os.environ, SDL_RENDER_VSYNC="0"),
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    errors = []
    threading.Thread(target=lambda: errors.extend(p.stderr), daemon=True).start()
    at_map, scene, peak, hwm = [], ["(start)"], [0.0, ""], [0.0]

    def sample():
        while p.poll() is None:
            try:
                rss = memory(p.pid, "VmRSS")
                hwm[0] = max(hwm[0], memory(p.pid, "VmHWM"))
            except OSError:
                return
            if rss > peak[0]:
                peak[:] = [rss, scene[0]]
            time.sleep(0.1)
    threading.Thread(target=sample, daemon=True).start()
    for line in p.stdout:
        if not line.startswith("{") or '"ev":"scene"' not in line:
            continue
        try:
            scene[0] = json.loads(line).get("name", "")
            if scene[0] == "LevelSelection":
                time.sleep(0.5)  # the map's first frames drawn, the scene before it let go
                at_map.append(round(memory(p.pid, "VmRSS")))
        except OSError:
            pass
    code = p.wait()
    if code:
        print("".join(errors[-20:]), file=sys.stderr)
    return code, at_map, peak, hwm[0]


def main():
    args = sys.argv[1:]
    if not args:
        sys.exit(__doc__)
    game, headless = os.path.abspath(args[0]), "--headless" in args
    work = tempfile.mkdtemp()
    script = args[args.index("--keep") + 1] if "--keep" in args else os.path.join(work, "all_missions.script")
    with open(script, "w") as f:
        f.write(chained())
    stats = os.path.join(work, "stats.json")
    cmd = [game, "--script", script, "--scene", "LevelSelection", "--size", "1920x1080",
           "--data-dir", os.path.join(work, "data"), "--cache-dir", os.path.join(work, "cache"), "--stats", stats]
    if headless:
        cmd.append("--headless")
    code, at_map, peak, hwm = play(cmd)
    print(f"exit {code}, RSS at each map {at_map} MB, peak {hwm:.0f} MB; highest sample (every 0.1 s) "
          f"{peak[0]:.0f} MB in {peak[1]}")
    if os.path.exists(stats):
        with open(stats) as f:
            s = json.load(f)
        ms = s["frame_ms"]
        print(f"first frame {s['first_frame_ms']} ms, {s['frames']} frames, frame work p50 {ms['p50']} / "
              f"p95 {ms['p95']} / max {ms['max']} ms, {s['frames_over_33ms']} frames over 33 ms, slowest switch "
              f"{max([x['ms'] for x in s['scene_switches']], default=0.0)} ms")
    sys.exit(code)


if __name__ == "__main__":
    main()
