#!/usr/bin/env python3
"""Tunes each level's round scaling so the greedy bot's win rate follows a designed curve.

For every level the health and attack percentages of its rounds in mosterleaveattr.csv are
multiplied by one factor, found by bisection on a log scale against the simulator, so that the
greedy bot wins about TARGET(level) of its runs: 95 % at level 1, falling in a straight line to
25 % at the last level. Each level's chosen factor is then played by the random and leader bots
too, so a level that the floor strategies win too often shows at once. The file is rewritten in
place; check the result with a long simulate run under another seed.

A level is mostly decided in its last rounds, so its win rate swings steeply with the factor (a
few per cent can move it twenty points): the default search window is narrow, around the shipped
scaling, and each step plays many runs. Widen it (--low 0.25 --high 64) for raw, untuned data.

  python3 tools/tune_curve.py build/sanguo-td assets [--runs 200] [--steps 8] [--jobs N] [--levels 2,5]
                              [--low 0.7] [--high 1.4]
"""
import argparse
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile

SCALING = "mosterleaveattr.csv"


def target(level, levels, first=0.95, last=0.25):
    return first + (last - first) * (level - 1) / max(1, levels - 1)


def read_rows(path):
    with open(path, encoding="utf-8", newline="") as f:
        return f.read().split("\n")


def scaled_line(line, factor):
    """A level's line with the health and attack percentages of every round times factor."""
    fields = line.rstrip("\r").split(",")
    for i in range(1, len(fields)):
        parts = fields[i].split("|")
        if len(parts) < 2 or not all(p.strip().lstrip("-").isdigit() for p in parts):
            continue
        for k in (0, 1):
            parts[k] = str(max(1, round(int(parts[k]) * factor)))
        fields[i] = "|".join(parts)
    return ",".join(fields) + ("\r" if line.endswith("\r") else "")


def write_scaling(folder, lines):
    with open(os.path.join(folder, SCALING), "w", encoding="utf-8", newline="") as f:
        f.write("\n".join(lines))


def level_line_index(lines, level):
    label = "第%d关" % level
    for i, line in enumerate(lines):
        if line.split(",", 1)[0].strip() == label:
            return i
    raise SystemExit("no line for level %d in %s" % (level, SCALING))


def win_rate(binary, data, level, runs, jobs, seed, strategy="greedy"):
    with tempfile.NamedTemporaryFile(suffix=".json") as report:
        subprocess.run([binary, "simulate", "--data", data, "--level", str(level), "--runs", str(runs),
                        "--seed", str(seed), "--strategy", strategy, "--jobs", str(jobs), "--report", report.name],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return json.load(open(report.name))["results"][0]["win_rate"]


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("binary")
    ap.add_argument("assets", help="the data folder whose scaling file is rewritten")
    ap.add_argument("--runs", type=int, default=200)
    ap.add_argument("--steps", type=int, default=8)
    ap.add_argument("--jobs", type=int, default=os.cpu_count())
    ap.add_argument("--seed", type=int, default=101, help="seed of the tuning runs (not the report's)")
    ap.add_argument("--levels", help="comma-separated levels to tune (default: all)")
    ap.add_argument("--low", type=float, default=0.7, help="smallest factor tried (default 0.7)")
    ap.add_argument("--high", type=float, default=1.4, help="largest factor tried (default 1.4)")
    args = ap.parse_args()

    source = os.path.join(args.assets, SCALING)
    original = read_rows(source)
    levels = sum(1 for l in original if l.startswith("第"))
    chosen = [int(x) for x in args.levels.split(",")] if args.levels else list(range(1, levels + 1))
    work = tempfile.mkdtemp(prefix="sanguo-tune-")
    try:
        data = os.path.join(work, "data")
        shutil.copytree(args.assets, data)
        lines = list(original)
        for level in chosen:
            index = level_line_index(lines, level)
            base = lines[index]
            want = target(level, levels)
            low, high = math.log(args.low), math.log(args.high)
            best = (1.0, None)
            for _ in range(args.steps):
                factor = math.exp((low + high) / 2)
                lines[index] = scaled_line(base, factor)
                write_scaling(data, lines)
                rate = win_rate(args.binary, data, level, args.runs, args.jobs, args.seed)
                print("level %2d  factor %5.3f  win %5.1f %%  (want %4.1f %%)" % (level, factor, 100 * rate, 100 * want),
                      file=sys.stderr, flush=True)
                if best[1] is None or abs(rate - want) < abs(best[1] - want):
                    best = (factor, rate)
                if rate > want:
                    low = math.log(factor)
                else:
                    high = math.log(factor)
            lines[index] = scaled_line(base, best[0])
            write_scaling(data, lines)
            floors = ", ".join("%s %.1f %%" % (name, 100 * win_rate(args.binary, data, level, args.runs, args.jobs,
                                                                    args.seed, name))
                               for name in ("random", "leader"))
            print("level %2d: factor %.3f, greedy %.1f %%, %s" % (level, best[0], 100 * best[1], floors), flush=True)
        write_scaling(args.assets, lines)
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
