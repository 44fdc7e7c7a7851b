#!/usr/bin/env python3
"""Stores values outside their meaning under every key of game/core/prefs_keys.h and plays every mode on them.

Each sweep writes one kind of bad value under every key at once (ints at both ends of 32 bits, small negatives,
large positives; floats not a number, infinite or huge; strings empty, malformed or 5000 characters long), the
composed keys expanded over every team, slot, fixture and shop item, into a fresh data folder, then runs

    velmora --headless --autoplay --mode M --overs 1 --seed S --frames CAP --data-dir FOLDER

for each mode (quick play with --autoplay-economy, the tournament, "BEAT YOUR BEST", batting training and a
challenge). A run must end by itself with exit 0 before CAP frames (reaching CAP is a stall).
With --each-key every plain key and the first key of each composed family is swept on its own instead (the
smallest and the largest value), so a fault one bad key causes is not hidden behind another's fallback.

Usage (after building the game):
    python3 tools/stored_sweep.py --velmora build/release/app/velmora --jobs 4
Prints one line per run that failed and the figures at the end; exits 1 if any failed.
"""
import argparse
import concurrent.futures
import os
import re
import shutil
import sqlite3
import subprocess
import sys
import tempfile

INT_MIN, INT_MAX = -2147483648, 2147483647
TEAMS, SQUAD, ELEVEN, FIXTURES, SHOP_ITEMS = 10, 16, 11, 6, 10
STRING_KEYS = {"lastFreeSpinUsed", "lastRewardTime"}
FLOAT_KEYS = {"MusicVolume", "SfxVolume"}
SHOP_TAGS = {"ShopBat", "ShopUmpires", "ShopWickets"}

# (name, int value, float value, string value)
SWEEPS = [
    ("smallest", INT_MIN, float("-inf"), ""),
    ("minus one", -1, -1.0, "not a date"),
    ("minus a thousand", -1000, float("nan"), "9" * 30),
    ("a thousand", 1000, 1e30, "2024/13/45 99:99:99"),
    ("largest", INT_MAX, float("inf"), "x" * 5000),
]

MODES = [
    ("quick play", ["--mode", "0", "--autoplay-economy"]),
    ("tournament", ["--mode", "1"]),
    ("beat your best", ["--mode", "2"]),
    ("training", ["--mode", "3", "--autoplay-balls", "3"]),
    ("challenge", ["--mode", "4"]),
]


def keys_of(header):
    """(key, type) for every plain key and every composed key the game can spell."""
    with open(header, encoding="utf-8") as f:
        text = f.read()
    plain = re.findall(r'inline constexpr std::string_view (\w+) = "([^"]*)";', text)
    keys = []
    tags = []
    for name, key in plain:
        if name in SHOP_TAGS:
            tags.append(key)
        else:
            keys.append(key)
    keys += [f"firstTimeName{t}" for t in range(TEAMS)] + [f"firstTimeCaptain{t}" for t in range(TEAMS)]
    keys += [f"TeamCaptain{t}" for t in range(TEAMS)]
    keys += [f"TeamXI{t}{s}" for t in range(TEAMS) for s in range(ELEVEN)]
    keys += [f"GroupsId{i}" for i in range(TEAMS)]
    keys += [f"{p}{m}" for p in ("T1_", "T2_", "TournamentResult_") for m in range(FIXTURES)]
    keys += [f"{tag}{i}" for tag in tags for i in range(1, SHOP_ITEMS)] + [f"Selected{tag}" for tag in tags]
    strings = [f"PlayersName{t}{p}" for t in range(TEAMS) for p in range(SQUAD)]
    typed = [(k, "string" if k in STRING_KEYS else "float" if k in FLOAT_KEYS else "int") for k in keys]
    return typed + [(k, "string") for k in strings]


def store_values(db, keys, sweep):
    _, int_value, float_value, string_value = sweep
    con = sqlite3.connect(db)
    rows = []
    for key, kind in keys:
        if kind == "int":
            rows.append((key, 0, int_value))
        elif kind == "float":
            rows.append((key, 1, None if float_value != float_value else float_value))
        else:
            rows.append((key, 2, string_value))
    con.executemany("INSERT OR REPLACE INTO kv (key, type, value) VALUES (?, ?, ?)", rows)
    con.commit()
    con.close()


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--velmora", default=os.path.join(here, "..", "build", "release", "app", "velmora"))
    parser.add_argument("--keys", default=os.path.join(here, "..", "game", "core", "prefs_keys.h"))
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--seed", type=int, default=3)
    parser.add_argument("--frames", type=int, default=1500000, help="a run still going here has stalled")
    parser.add_argument("--timeout", type=float, default=1800.0)
    parser.add_argument("--each-key", action="store_true", help="one key at a time instead of all at once")
    opts = parser.parse_args()

    velmora = os.path.abspath(opts.velmora)
    keys = keys_of(opts.keys)
    scratch = tempfile.mkdtemp(prefix="velmora-stored-sweep-")

    def run(job):
        sweep, swept, (mode_name, mode_args) = job
        folder = tempfile.mkdtemp(dir=scratch)
        try:
            # The store's file as the game makes it, then every key overwritten.
            subprocess.run([velmora, "--headless", "--frames", "1", "--data-dir", folder], capture_output=True,
                           check=True)
            store_values(os.path.join(folder, "progress.db"), swept, sweep)
            args = [velmora, "--headless", "--autoplay", "--overs", "1", "--seed", str(opts.seed), "--frames",
                    str(opts.frames), "--data-dir", folder] + mode_args
            p = subprocess.run(args, capture_output=True, timeout=opts.timeout)
            out = p.stdout.decode("utf-8", "replace") + p.stderr.decode("utf-8", "replace")
            ran = re.search(r"velmora: ran (\d+) frames", out)
            if p.returncode != 0:
                lines = [l for l in out.splitlines() if "error" in l or "cannot" in l][-2:]
                return f"{sweep[0]}, {mode_name}: exit {p.returncode}: " + " | ".join(lines)[:300]
            if not ran or int(ran.group(1)) >= opts.frames:
                return f"{sweep[0]}, {mode_name}: still playing after {opts.frames} frames (a stall)"
            return None
        except subprocess.TimeoutExpired:
            return f"{sweep[0]}, {mode_name}: no end within {opts.timeout:.0f} s"
        finally:
            shutil.rmtree(folder, ignore_errors=True)

    if opts.each_key:
        # One key of each composed family stands for the family: the digits differ, the reader is the same.
        seen, single = set(), []
        for key, kind in keys:
            family = re.sub(r"\d+$", "", key)
            if family not in seen:
                seen.add(family)
                single.append((key, kind))
        runs = [((f"{key} {s[0]}",) + s[1:], [(key, kind)]) for key, kind in single for s in (SWEEPS[0], SWEEPS[-1])]
    else:
        runs = [(s, keys) for s in SWEEPS]
    jobs = [(s, k, m) for s, k in runs for m in MODES]
    try:
        with concurrent.futures.ThreadPoolExecutor(opts.jobs) as pool:
            failures = [f for f in pool.map(run, jobs) if f]
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    for f in failures:
        print(f)
    what = f"{len(runs)} single-key sweeps" if opts.each_key else f"{len(keys)} keys, {len(runs)} sweeps"
    print(f"{what} x {len(MODES)} modes = {len(jobs)} runs: {len(jobs) - len(failures)} finished, "
          f"{len(failures)} did not")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
