#!/usr/bin/env python3
"""Plays the shipped content with `tilewarden simulate` and checks the difficulty curve's goals.

For every seed it plays three spending policies from a fresh save: `none` (never spends),
`greedy` (the cheapest hero level the gold buys) and `full` (greedy, plus the battle item level
with the best gain per gem, and a reset when a stage is lost twice in a row). It then
checks the curve's goals:

- `none` first loses by stage 6 (a player who never levels a hero is stopped early);
- `greedy` first loses between stages 11 and 25 (gold alone carries a player a fair way);
- in the same number of stage plays, `full` reaches a stage at least 1.5 times the highest that
  `greedy` reaches (items and resets are what carry a player beyond);
- the first hero level is affordable within stage 1 (a greedy first stage buys one);
- the gold of stage 1 after a reset is within a few percent of what the reset's label promises
  ("increase +N%" for N stages reached in earlier runs), measured per enemy killed.

It writes docs/balance.md (a table per policy, the goals and whether they hold) and
docs/balance.png (each policy's stage index over the stage plays, for every seed).

Usage: scripts/balance.py [--tilewarden PATH] [--definitions DATABASE] [--seeds 1,2,3,4,5]
                          [--plays N] [--markdown FILE] [--plot FILE] [--check-only]
--check-only writes nothing and stops the `full` runs as soon as they reach their goal, which
proves the same goal with fewer stage plays.
Exit status: 0 when every goal holds, 1 when one does not, 2 when the program cannot be found or
a simulation fails.
"""

import argparse
import json
import pathlib
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

REPO = pathlib.Path(__file__).resolve().parent.parent
BUILT_PROGRAMS = (REPO / "build" / "release" / "tilewarden", REPO / "build" / "dev" / "tilewarden",
                  REPO / "build" / "test" / "tilewarden")
POLICIES = ("none", "greedy", "full")
NONE_PLAYS = 12                 # enough for `none` to lose at least once
NONE_FIRST_LOSS_AT_MOST = 6
GREEDY_FIRST_LOSS_RANGE = (11, 25)
FULL_OVER_GREEDY = 1.5
LABEL_TOLERANCE = 0.03          # "within a few percent"
LABEL_SUMS = (1, 7, 18, 31, 100)  # stages reached in earlier runs, as a reset's label shows them
SPEED = "10"                    # game time runs faster; frames keep their fixed length
STAGE_TIME_LIMIT = "5000"


class SimulationFailed(Exception):
    pass


def find_tilewarden(given):
    if given:
        path = pathlib.Path(given)
        return path if path.is_file() else None
    for candidate in BUILT_PROGRAMS:
        if candidate.is_file():
            return candidate
    found = shutil.which("tilewarden")
    return pathlib.Path(found) if found else None


def simulate(tilewarden, definitions, policy, stages, seed, data_dir, stop=None):
    """The parsed lines of one run; `stop(line)` true ends the run early (the lines so far)."""
    command = [str(tilewarden), "simulate", "--stages", str(stages), "--seed", str(seed),
               "--policy", policy, "--data-dir", str(data_dir), "--log-level", "off",
               "--speed", SPEED, "--stage-time-limit", STAGE_TIME_LIMIT,
               "--definitions", str(definitions)]
    lines = []
    with subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          text=True) as process:
        for text in process.stdout:
            line = json.loads(text)
            lines.append(line)
            if stop and stop(line):
                process.kill()
                process.wait()
                return lines
        error = process.stderr.read()
        if process.wait() != 0:
            raise SimulationFailed(f"{' '.join(command)} failed: {error.strip()}")
    return lines


def stage_lines(lines):
    return [line for line in lines if "result" in line]


def first_defeat(stages):
    return next((line["stage_index"] for line in stages if line["result"] == "defeat"), None)


def highest(stages):
    return max((line["stage_index"] for line in stages), default=0)


def write_save(folder, sum_of_max_stages):
    save = {"current_board": 1, "current_stage_def_id": 1, "current_stage_index": 1,
            "sum_of_max_stages_reached": sum_of_max_stages, "gold_amount": "0", "gem_amount": 0,
            "heroes": []}
    (folder / "Zorbel_local.data").write_text(json.dumps(save))


class Run:
    """The plays of one seed: each policy's lines, and the stage-1 checks."""

    def __init__(self, tilewarden, definitions, seed, plays, scratch, check_only):
        self.seed = seed
        self.lines = {}

        def fresh(name):
            folder = scratch / f"{name}-{seed}"
            folder.mkdir()
            return folder

        self.lines["none"] = simulate(tilewarden, definitions, "none", NONE_PLAYS, seed,
                                      fresh("none"))
        self.lines["greedy"] = simulate(tilewarden, definitions, "greedy", plays, seed,
                                        fresh("greedy"))
        target = FULL_OVER_GREEDY * highest(stage_lines(self.lines["greedy"]))
        stop = (lambda line: line.get("stage_index", 0) >= target) if check_only else None
        self.lines["full"] = simulate(tilewarden, definitions, "full", plays, seed, fresh("full"),
                                      stop)
        # A greedy first stage: the save it leaves names the levels bought during it.
        first = fresh("first")
        simulate(tilewarden, definitions, "greedy", 1, seed, first)
        heroes = json.loads((first / "Zorbel_local.data").read_text()).get("heroes", [])
        self.levels_in_stage_one = sum(max(0, hero["level"] - 1) for hero in heroes if hero)
        # Stage 1 after resets: the gold per enemy killed against the label's promise.
        self.label = []
        base = self.stage_one_gold_per_kill(tilewarden, definitions, fresh("label-0"), 0)
        for total in LABEL_SUMS:
            gold = self.stage_one_gold_per_kill(tilewarden, definitions,
                                                fresh(f"label-{total}"), total)
            self.label.append((total, gold / base - 1))

    def stage_one_gold_per_kill(self, tilewarden, definitions, folder, sum_of_max_stages):
        write_save(folder, sum_of_max_stages)
        stage = stage_lines(simulate(tilewarden, definitions, "none", 1, self.seed, folder))[0]
        if stage["killed"] <= 0:
            raise SimulationFailed(f"seed {self.seed}: stage 1 killed no enemy")
        return int(stage["gold"]) / stage["killed"]

    def stages(self, policy):
        return stage_lines(self.lines[policy])

    def summary(self, policy):
        return next((line["summary"] for line in self.lines[policy] if "summary" in line), None)

    def resets(self):
        return [line["reset"] for line in self.lines["full"] if "reset" in line]


def goals(run):
    """(goal text, measured text, holds) for one seed."""
    none_loss = first_defeat(run.stages("none"))
    greedy_loss = first_defeat(run.stages("greedy"))
    greedy_top = highest(run.stages("greedy"))
    full_top = highest(run.stages("full"))
    low, high = GREEDY_FIRST_LOSS_RANGE
    # The gold seen against the gold promised, (1 + gain) / (1 + N / 100) - 1.
    label_errors = [(total, gain, (1 + gain) / (1 + total / 100) - 1) for total, gain in run.label]
    worst_label = max(label_errors, key=lambda entry: abs(entry[2]))
    return [
        (f"`none` first loses by stage {NONE_FIRST_LOSS_AT_MOST}", f"stage {none_loss}",
         none_loss is not None and none_loss <= NONE_FIRST_LOSS_AT_MOST),
        (f"`greedy` first loses between stages {low} and {high}", f"stage {greedy_loss}",
         greedy_loss is not None and low <= greedy_loss <= high),
        (f"`full` reaches {FULL_OVER_GREEDY}x the highest `greedy` stage ({greedy_top})",
         f"stage {full_top} ({full_top / greedy_top:.2f}x)" if greedy_top else "no stage",
         greedy_top > 0 and full_top >= FULL_OVER_GREEDY * greedy_top),
        ("a hero level is bought within stage 1", f"{run.levels_in_stage_one} levels",
         run.levels_in_stage_one >= 1),
        (f"stage-1 gold after a reset within {LABEL_TOLERANCE:.0%} of the label's promise",
         f"worst: {worst_label[2]:+.1%} (+{worst_label[1]:.1%} for \"increase "
         f"+{worst_label[0]}%\")", abs(worst_label[2]) <= LABEL_TOLERANCE),
    ]


# --------------------------------------------------------------------------- the plot

FONT = {  # 3 x 5 digits, rows top to bottom
    "0": ("111", "101", "101", "101", "111"), "1": ("010", "110", "010", "010", "111"),
    "2": ("111", "001", "111", "100", "111"), "3": ("111", "001", "111", "001", "111"),
    "4": ("101", "101", "111", "001", "001"), "5": ("111", "100", "111", "001", "111"),
    "6": ("111", "100", "111", "101", "111"), "7": ("111", "001", "010", "010", "010"),
    "8": ("111", "101", "111", "101", "111"), "9": ("111", "101", "111", "001", "111"),
}
COLOURS = {"none": (150, 150, 150), "greedy": (40, 90, 200), "full": (220, 110, 20)}


class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = bytearray([255] * (width * height * 3))

    def dot(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            i = (y * self.width + x) * 3
            self.pixels[i:i + 3] = bytes(colour)

    def line(self, x0, y0, x1, y1, colour, thick=1):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for s in range(steps + 1):
            x = round(x0 + (x1 - x0) * s / steps)
            y = round(y0 + (y1 - y0) * s / steps)
            for dx in range(thick):
                for dy in range(thick):
                    self.dot(x + dx, y + dy, colour)

    def text(self, x, y, text, colour, scale=2):
        for n, char in enumerate(text):
            for row, bits in enumerate(FONT.get(char, ("000",) * 5)):
                for col, bit in enumerate(bits):
                    if bit == "1":
                        for dx in range(scale):
                            for dy in range(scale):
                                self.dot(x + (n * 4 + col) * scale + dx, y + row * scale + dy,
                                         colour)

    def png(self):
        rows = b"".join(b"\x00" + bytes(self.pixels[y * self.width * 3:(y + 1) * self.width * 3])
                        for y in range(self.height))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def plot(runs, plays):
    """Stage index (y) over stage plays (x): a line per policy and seed, the first seed bold."""
    width, height, left, bottom, top, right = 900, 500, 50, 40, 20, 20
    canvas = Canvas(width, height)
    top_stage = max(highest(run.stages(policy)) for run in runs for policy in POLICIES)
    top_stage = max(10, (top_stage + 9) // 10 * 10)

    def at(play, stage):
        x = left + (width - left - right) * play / max(1, plays)
        y = height - bottom - (height - bottom - top) * stage / top_stage
        return round(x), round(y)

    axis = (60, 60, 60)
    for stage in range(0, top_stage + 1, 10):
        x, y = at(0, stage)
        canvas.line(left, y, width - right, y, (230, 230, 230))
        canvas.text(8, y - 5, str(stage), axis)
    for play in range(0, plays + 1, 50):
        x, y = at(play, 0)
        canvas.line(x, top, x, height - bottom, (230, 230, 230))
        canvas.text(x - 6, height - bottom + 10, str(play), axis)
    canvas.line(left, height - bottom, width - right, height - bottom, axis)
    canvas.line(left, top, left, height - bottom, axis)
    for run in reversed(runs):
        bold = run is runs[0]
        for policy in POLICIES:
            points = [at(n + 1, line["stage_index"]) for n, line in enumerate(run.stages(policy))]
            colour = COLOURS[policy] if bold else tuple(c + (255 - c) * 2 // 3
                                                       for c in COLOURS[policy])
            for (x0, y0), (x1, y1) in zip(points, points[1:]):
                canvas.line(x0, y0, x1, y1, colour, 2 if bold else 1)
    return canvas.png()


# --------------------------------------------------------------------------- the report

def markdown(runs, plays, definitions, plot_name):
    seeds = ", ".join(str(run.seed) for run in runs)
    out = ["# Balance", "",
           "Generated by `scripts/balance.py` from `tilewarden simulate` over the content in "
           f"`{definitions}` (seeds {seeds}, {plays} stage plays per policy, `none` "
           f"{NONE_PLAYS}). Do not edit by hand: run the script again after changing the data.",
           "", "Policies: `none` never spends; `greedy` buys the cheapest hero level the gold "
           "affords, one a frame; `full` buys levels as `greedy` does, spends gems on the battle "
           "item level with the best gain in expected damage per second per gem, and resets "
           "(a new run from stage 1 that keeps gems and items and raises gold drops by 1% per "
           "stage reached) at a defeat while the stage lost before has not been won since (two "
           "defeats in a row, or the same stage lost again after a win of the stage before it).",
           "",
           "## Goals", "", "| Seed | Goal | Measured | Holds |", "|---|---|---|---|"]
    for run in runs:
        for goal, measured, holds in goals(run):
            out.append(f"| {run.seed} | {goal} | {measured} | {'yes' if holds else '**no**'} |")
    out += ["", "## Stage 1 after a reset", "",
            "Gold per enemy killed in stage 1 with N stages reached in earlier runs, against a "
            "first run; the HUD's label then reads \"increase +N%\". Each drop is rounded up "
            "after a 32-bit float product, which often lands a hair above a whole number: a drop "
            "gains at most one gold piece more than promised, under 2% of the smallest drop "
            "(50 gold at stage 1).", "",
            "| Seed | " + " | ".join(f"N = {total}" for total in LABEL_SUMS) + " |",
            "|---|" + "---|" * len(LABEL_SUMS)]
    for run in runs:
        out.append(f"| {run.seed} | " + " | ".join(f"+{gain:.1%}" for _, gain in run.label) + " |")
    for policy in POLICIES:
        out += ["", f"## `{policy}`", "",
                "| Seed | Plays | Victories | Defeats | First defeat | Highest stage | "
                "Leaked | Final gold | Final gems |" + (" Resets | Item levels |"
                                                        if policy == "full" else ""),
                "|---|---|---|---|---|---|---|---|---|" + ("---|---|" if policy == "full" else "")]
        for run in runs:
            stages = run.stages(policy)
            summary = run.summary(policy) or {}
            row = (f"| {run.seed} | {len(stages)} | {summary.get('victories')} | "
                   f"{summary.get('defeats')} | {first_defeat(stages)} | {highest(stages)} | "
                   f"{summary.get('leaked')} | {summary.get('gold')} | {summary.get('gems')} |")
            if policy == "full":
                resets = ", ".join(str(reset["stage_index"]) for reset in run.resets())
                row += f" {summary.get('resets')} (at {resets or '-'}) | " \
                       f"{summary.get('item_levels_bought')} |"
            out.append(row)
    out += ["", "## Curves", "",
            f"![stage index over stage plays]({plot_name})", "",
            "Stage index (up) after each stage play (across): `none` grey, `greedy` blue, `full` "
            f"orange; seed {runs[0].seed} bold, the other seeds pale. `full` drops to stage 1 at "
            "each reset and climbs higher each run.", ""]
    return "\n".join(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tilewarden", help="the tilewarden program (default: a built one)")
    parser.add_argument("--definitions", default=str(REPO / "content" / "database.json"))
    parser.add_argument("--seeds", default="1,2,3,4,5")
    parser.add_argument("--plays", type=int, default=300)
    parser.add_argument("--markdown", default=str(REPO / "docs" / "balance.md"))
    parser.add_argument("--plot", default=str(REPO / "docs" / "balance.png"))
    parser.add_argument("--check-only", action="store_true",
                        help="write nothing; stop `full` once it reaches its goal")
    args = parser.parse_args()
    try:
        seeds = [int(seed) for seed in args.seeds.split(",")]
    except ValueError:
        parser.error(f"--seeds must be whole numbers separated by commas: {args.seeds}")
    if args.plays < 1:
        parser.error(f"--plays must be at least 1: {args.plays}")
    tilewarden = find_tilewarden(args.tilewarden)
    if tilewarden is None:
        where = args.tilewarden or "build it, or pass --tilewarden"
        print(f"balance.py: cannot find the tilewarden program ({where})", file=sys.stderr)
        return 2
    definitions = pathlib.Path(args.definitions)
    try:
        with tempfile.TemporaryDirectory(prefix="balance-") as scratch:
            runs = [Run(tilewarden, definitions, seed, args.plays, pathlib.Path(scratch),
                        args.check_only) for seed in seeds]
    except (SimulationFailed, OSError, json.JSONDecodeError, KeyError, IndexError) as error:
        print(f"balance.py: {error}", file=sys.stderr)
        return 2
    failed = False
    for run in runs:
        for goal, measured, holds in goals(run):
            print(f"seed {run.seed}: {goal}: {measured}: {'holds' if holds else 'FAILS'}")
            failed |= not holds
    if not args.check_only:
        markdown_path, plot_path = pathlib.Path(args.markdown), pathlib.Path(args.plot)
        markdown_path.parent.mkdir(parents=True, exist_ok=True)
        plot_path.parent.mkdir(parents=True, exist_ok=True)
        shown = definitions.resolve()
        shown = shown.relative_to(REPO) if shown.is_relative_to(REPO) else shown
        markdown_path.write_text(markdown(runs, args.plays, shown, plot_path.name))
        plot_path.write_bytes(plot(runs, args.plays))
        print(f"wrote {markdown_path} and {plot_path}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
