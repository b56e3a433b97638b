#!/usr/bin/env python3
"""Times the compile of single files with their own commands from a build's compile_commands.json.

Usage: scripts/compile_times.py [--build DIR] [--runs N] FILE...
  e.g. scripts/compile_times.py missions/Level1CollisionScript.cpp platform/core/Time.cpp

Each file is compiled N times (default 5) into a scratch object, so the build itself is left as it is;
prints the fastest and the median wall time. Other work on the machine slows runs down: the fastest
run is the figure to compare.
"""
import argparse
import json
import os
import shlex
import statistics
import subprocess
import sys
import tempfile
import time


def command_for(entries, name):
    for entry in entries:
        if os.path.normpath(entry["file"]).endswith(os.path.normpath(name)):
            return entry
    return None


def scratch_command(entry, output):
    args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    args = list(args)
    if "-o" in args:
        args[args.index("-o") + 1] = output
    return args


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build/debug")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("files", nargs="+")
    options = parser.parse_args()
    database = os.path.join(options.build, "compile_commands.json")
    try:
        with open(database, encoding="utf-8") as f:
            entries = json.load(f)
    except OSError as error:
        sys.exit(f"compile_times: cannot read {database}: {error.strerror} (configure the build first)")
    with tempfile.TemporaryDirectory() as scratch:
        for name in options.files:
            entry = command_for(entries, name)
            if entry is None:
                sys.exit(f"compile_times: {name} is not compiled by {database}")
            args = scratch_command(entry, os.path.join(scratch, "file.o"))
            times = []
            for _ in range(options.runs):
                start = time.perf_counter()
                subprocess.run(args, cwd=entry["directory"], check=True)
                times.append(time.perf_counter() - start)
            print(f"{name}: fastest {min(times):.2f} s, median {statistics.median(times):.2f} s "
                  f"({options.runs} runs)")


if __name__ == "__main__":
    main()
