#!/usr/bin/env python3
"""Mutates the game's shipped data files one fault at a time and runs the game on each mutant.

Every JSON file under the assets folder gets its share of mutants: a field removed, renamed or given twice, a
value of another type, a number at or beyond the edge of what it can mean, a string emptied, lengthened or
changed, an array emptied, shortened or doubled, an unknown field added, or the text itself cut short, broken
or nested too deep. Each mutant is run as a player would start the game, headless with a fresh data folder:

    velmora --headless --frames F --seed S --assets MUTANT --data-dir FRESH

and judged:
  - rejected: exit 1 with exactly one line on standard error that names the mutated file and says more
    than its name (the field, the element or where the text broke), or names the file or folder of the data
    whose reference the mutant broke (a clip renamed in one file, named by a set in another);
  - accepted: exit 0;
  - anything else is a fault: a signal or an abort, a hang (no exit within --timeout), another exit status,
    a rejection in more or fewer than one line or one that names another file.
A sample of the accepted mutants (--play) is then played as whole matches with the autopilot, one quick match
of --overs overs each, which must finish with exit 0 within --match-timeout.

Usage (from the repository, after building the release game):
    python3 tools/data_fuzz.py --velmora build/release/app/velmora --mutants 3000 --jobs 4

Prints one line per fault and the figures at the end; exits 1 if there was any fault.
"""
import argparse
import concurrent.futures
import copy
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile

# ---- mutations of the parsed document ------------------------------------------------------------------------------


def paths_in(node, path=()):
    """Every (path, value) in the document, the root included."""
    yield path, node
    if isinstance(node, dict):
        for k, v in node.items():
            yield from paths_in(v, path + (k,))
    elif isinstance(node, list):
        for i, v in enumerate(node):
            yield from paths_in(v, path + (i,))


def parent_of(doc, path):
    node = doc
    for step in path[:-1]:
        node = node[step]
    return node


EDGE_NUMBERS = [0, -1, 1, -0.5, 2147483647, 2147483648, -2147483649, 1e300, -1e300, 1e-300, 3.5e38, 100000, -100000]


def other_type(value, rng):
    choices = ["text", 7, 7.5, True, None, [], {}]
    choices = [c for c in choices if type(c) is not type(value)]
    return copy.deepcopy(rng.choice(choices))


def changed_number(value, rng):
    pick = rng.random()
    if pick < 0.5:
        return rng.choice(EDGE_NUMBERS)
    if pick < 0.75:
        return value * rng.choice([-1, 2, 10, 1000]) if value != 0 else rng.choice([-1, 1e9])
    return value + rng.choice([-1, 1, 0.5, -0.5])


def changed_string(value, rng):
    pick = rng.random()
    if pick < 0.25:
        return ""
    if pick < 0.45:
        return value + "x"
    if pick < 0.6:
        return value[:-1] if value else "x"
    if pick < 0.75:
        return "y" * rng.choice([61, 5000])
    if pick < 0.85:
        return value.upper() if value != value.upper() else value.lower()
    return "\u00e9\u0000\u202e" + value


def mutate_document(doc, rng):
    """A mutated copy of doc and a short description, or None when the document offers nothing to change."""
    doc = copy.deepcopy(doc)
    nodes = list(paths_in(doc))
    path, value = rng.choice(nodes)
    kind = rng.random()
    if not path:  # the root itself
        return (rng.choice([[], {}, "text", 0]), "the whole document replaced") if kind < 0.5 else (
            {"unexpected": 1, **doc} if isinstance(doc, dict) else [doc], "the root wrapped or widened")
    parent = parent_of(doc, path)
    key = path[-1]
    where = "/".join(str(p) for p in path)
    if kind < 0.12:
        if isinstance(parent, dict):
            del parent[key]
            return doc, f"{where}: removed"
        del parent[key]
        return doc, f"{where}: element removed"
    if kind < 0.2 and isinstance(parent, dict):
        parent[key + "_x" if isinstance(key, str) else key] = parent.pop(key)
        return doc, f"{where}: renamed"
    if kind < 0.27 and isinstance(parent, dict):
        parent["unknownField"] = copy.deepcopy(value)
        return doc, f"{where}: an unknown field beside it"
    if kind < 0.45:
        parent[key] = other_type(value, rng)
        return doc, f"{where}: {type(value).__name__} -> {type(parent[key]).__name__}"
    if isinstance(value, bool):
        parent[key] = not value
        return doc, f"{where}: flipped"
    if isinstance(value, (int, float)):
        parent[key] = changed_number(value, rng)
        return doc, f"{where}: {value!r} -> {parent[key]!r}"
    if isinstance(value, str):
        parent[key] = changed_string(value, rng)
        return doc, f"{where}: string changed"
    if isinstance(value, list):
        pick = rng.random()
        if pick < 0.3 or not value:
            parent[key] = []
            return doc, f"{where}: emptied"
        if pick < 0.6:
            parent[key] = value[:-1]
            return doc, f"{where}: last element dropped"
        if pick < 0.8:
            parent[key] = value + [copy.deepcopy(value[0])]
            return doc, f"{where}: first element repeated at the end"
        parent[key] = value * 30
        return doc, f"{where}: thirty times as long"
    if isinstance(value, dict):
        if not value:
            parent[key] = {"unknownField": 1}
            return doc, f"{where}: an unknown field in an empty object"
        victim = rng.choice(list(value))
        del value[victim]
        return doc, f"{where}/{victim}: removed"
    parent[key] = other_type(value, rng)
    return doc, f"{where}: null replaced"


def mutate_text(text, rng):
    """Faults only the text can have: a key given twice, a cut, a stray character, nesting too deep."""
    pick = rng.random()
    if pick < 0.3:
        at = text.find('"', rng.randrange(len(text)))
        end = text.find(",", at)
        if at > 0 and end > at and ":" in text[at:end]:
            return text[:end] + ", " + text[at:end] + text[end:], "a key given twice"
    if pick < 0.55:
        cut = rng.randrange(len(text))
        return text[:cut], f"cut at byte {cut}"
    if pick < 0.8:
        at = rng.randrange(len(text))
        return text[:at] + rng.choice(["}", "]", ",", "\"", "x", "\x00", "\xff", "/*"]) + text[at:], f"stray byte at {at}"
    if pick < 0.9:
        return "[" * 20000 + "]" * 20000, "nesting 20000 deep"
    return "", "empty file"


# ---- running the game on a mutant ----------------------------------------------------------------------------------


class Worker:
    """A private copy of the assets in which one file at a time is swapped for its mutant."""

    def __init__(self, assets, scratch):
        self.root = tempfile.mkdtemp(prefix="fuzz-", dir=scratch)
        self.assets = os.path.join(self.root, "assets")
        shutil.copytree(assets, self.assets)
        self.originals = {}

    def with_file(self, rel, text):
        target = os.path.join(self.assets, rel)
        if rel not in self.originals:
            with open(target, "rb") as f:
                self.originals[rel] = f.read()
        with open(target, "w", encoding="utf-8", errors="surrogatepass") as f:
            f.write(text)
        return target

    def restore(self, rel):
        with open(os.path.join(self.assets, rel), "wb") as f:
            f.write(self.originals[rel])

    def run(self, args, timeout):
        data_dir = tempfile.mkdtemp(prefix="data-", dir=self.root)
        try:
            p = subprocess.run(args + ["--assets", self.assets, "--data-dir", data_dir], capture_output=True,
                               timeout=timeout)
            return p.returncode, p.stderr.decode("utf-8", "replace")
        except subprocess.TimeoutExpired:
            return None, ""
        finally:
            shutil.rmtree(data_dir, ignore_errors=True)


REFERRED = "rejected where it is referred to"
GOOD = ("accepted", "rejected", REFERRED)


def judge(code, err, target, assets):
    """'accepted', 'rejected', REFERRED (the line names the file or folder whose reference the mutant broke,
    a clip renamed in one file and named by a set in another) or the fault in a few words."""
    if code is None:
        return "hang"
    if code < 0 or code == 134:
        return f"abort (status {code})"
    lines = [line for line in err.splitlines() if line.strip()]
    if code == 0:
        return "accepted"
    if code != 1:
        return f"exit {code}"
    said = [line for line in lines if line.startswith("velmora: ")]
    if len(lines) != 1 or len(said) != 1:
        return f"rejected in {len(lines)} lines"
    if target not in said[0]:
        return REFERRED if assets in said[0] else "rejected without naming the file"
    if len(said[0]) <= len("velmora: ") + len(target) + 2:
        return "rejected naming the file only"
    return "rejected"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--velmora", default=os.path.join(here, "..", "build", "release", "app", "velmora"))
    parser.add_argument("--assets", default=os.path.join(here, "..", "assets"))
    parser.add_argument("--mutants", type=int, default=3000)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--frames", type=int, default=60, help="frames each mutant runs (default 60: the menu)")
    parser.add_argument("--timeout", type=float, default=30.0, help="seconds before a run counts as a hang")
    parser.add_argument("--play", type=int, default=10, help="accepted mutants played as whole matches")
    parser.add_argument("--overs", type=int, default=2)
    parser.add_argument("--match-timeout", type=float, default=600.0)
    parser.add_argument("--scratch", default=None, help="folder for the copies (default: the system's)")
    opts = parser.parse_args()

    assets = os.path.abspath(opts.assets)
    files = sorted(os.path.relpath(os.path.join(d, f), assets)
                   for d, _, names in os.walk(assets) for f in names if f.endswith(".json"))
    documents = {}
    for rel in files:
        with open(os.path.join(assets, rel), encoding="utf-8") as f:
            text = f.read()
        documents[rel] = (text, json.loads(text))

    rng = random.Random(opts.seed)
    mutants = []
    for n in range(opts.mutants):
        rel = files[n % len(files)]  # every file its share
        text, doc = documents[rel]
        if rng.random() < 0.2:
            mutated, what = mutate_text(text, rng)
        else:
            changed, what = mutate_document(doc, rng)
            mutated = json.dumps(changed, indent=1, ensure_ascii=rng.random() < 0.5)
        mutants.append((n, rel, mutated, what))

    scratch = tempfile.mkdtemp(prefix="velmora-data-fuzz-", dir=opts.scratch)
    workers = [Worker(assets, scratch) for _ in range(opts.jobs)]
    velmora = [os.path.abspath(opts.velmora), "--headless", "--frames", str(opts.frames), "--seed", "1"]
    verdicts = {}
    accepted = []
    faults = []

    def run_share(w):
        worker = workers[w]
        for n, rel, mutated, what in mutants[w::opts.jobs]:
            target = worker.with_file(rel, mutated)
            code, err = worker.run(velmora, opts.timeout)
            verdict = judge(code, err, target, worker.assets)
            verdicts[n] = verdict
            if verdict == "accepted":
                accepted.append((n, rel, mutated, what))
            elif verdict not in GOOD:
                first = err.strip().splitlines()[:3]
                faults.append(f"mutant {n} {rel} ({what}): {verdict}: " + " | ".join(first)[:300])
            worker.restore(rel)

    try:
        with concurrent.futures.ThreadPoolExecutor(opts.jobs) as pool:
            list(pool.map(run_share, range(opts.jobs)))
        played = 0
        unfinished = 0
        sample = random.Random(opts.seed + 1).sample(sorted(accepted), min(opts.play, len(accepted)))
        match = [os.path.abspath(opts.velmora), "--headless", "--autoplay", "--mode", "0", "--overs",
                 str(opts.overs), "--seed", "1"]
        for n, rel, mutated, what in sample:
            worker = workers[0]
            worker.with_file(rel, mutated)
            code, err = worker.run(match, opts.match_timeout)
            played += 1
            if code != 0:
                unfinished += 1
                faults.append(f"mutant {n} {rel} ({what}): accepted, but its match "
                              f"{'hung' if code is None else 'ended with exit ' + str(code)}: " +
                              " | ".join(err.strip().splitlines()[-2:])[:300])
            worker.restore(rel)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)

    for line in sorted(faults):
        print(line)
    counts = {}
    for v in verdicts.values():
        counts[v] = counts.get(v, 0) + 1
    print(f"{len(mutants)} mutants of {len(files)} files: " +
          ", ".join(f"{k} {v}" for k, v in sorted(counts.items(), key=lambda kv: -kv[1])))
    print(f"accepted mutants played as whole {opts.overs}-over matches: {played}, unfinished {unfinished}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
