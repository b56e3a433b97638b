#!/usr/bin/env python3
"""The ten missions played one after another in one process, by touch, from the level map.

  xvfb-run -a -s "-screen 0 1920x1080x24" python3 bench/all_missions.py build/release/rescue [--headless] [--keep FILE]

Chains tests/pass/Mission1..10.script into one script and plays it (in a 1920 x 1080 window unless
--headless; a cold sprite cache). In the chain the garage's tidy-up comes on the first visit only, as in
the game, and the checks of a fresh map's locks and of the run's log counts are left out, since the
passes before have unlocked and logged too. Prints the exit code, the game's --stats figures (first
frame, frames, p50 / p95 / max frame work, frames over 33 ms) and the peak RSS; --keep writes the script.
Figures move with the machine's load."""
import json, os, re, resource, subprocess, sys, tempfile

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
    code = subprocess.run(cmd, env=dict(os.environ, SDL_RENDER_VSYNC="0")).returncode
    rss = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024
    print(f"exit {code}, peak RSS {rss:.0f} MB")
    if os.path.exists(stats):
        with open(stats) as f:
            s = json.load(f)
        ms = s["frame_ms"]
        print(f"first frame {s['first_frame_ms']} ms, {s['frames']} frames, frame work p50 {ms['p50']} / "
              f"p95 {ms['p95']} / max {ms['max']} ms, {s['frames_over_33ms']} frames over 33 ms")
    sys.exit(code)


if __name__ == "__main__":
    main()
