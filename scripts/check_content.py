#!/usr/bin/env python3
"""Prints the board and the curves a designer tunes, after `tilewarden validate` checked the data.

The checks are the game's own: the script runs `tilewarden validate DATABASE --json` and prints what
it finds (every data error with its JSON path: missing keys, nulls, wrong types, references that
name nothing, a board whose tiles cannot reach an exit, values the game cannot play with). Only
a database that validates clean gets the tables. The board's roads, routes and card exits come
from the same report, found by the battle's own road search.

The tables recompute the tuned numbers with the game's own 32-bit float arithmetic: enemy hit
points and gold per stage, hero damage per level and hero upgrade costs, and set the gold a
first run earns against the cost of the hero levels each stage needs.

Usage: scripts/check_content.py [DATABASE] [--tilewarden PATH] [--document-id ID]
                                [--stages N] [--sum-of-max-stages N] [--target-ratio R]
Exit status: 0 when the data is sound, 1 when it has errors, 2 when it cannot be read or the
tilewarden program cannot be found.
"""

import argparse
import json
import math
import pathlib
import shutil
import subprocess
import sys

REPO = pathlib.Path(__file__).resolve().parent.parent
DEFAULT_DOCUMENT_ID = "tw1-definitions-main-00000000000000000000000"
# Where the program is looked for when --tilewarden is not given, after these, on PATH.
BUILT_PROGRAMS = (REPO / "build" / "release" / "tilewarden", REPO / "build" / "test" / "tilewarden")

# Which battle behaviour the content assembly gives each hero definition (its factory table
# maps hero def_id to a hero template). The data does not say it, so it is mirrored here.
HERO_KIND = {1: "melee", 2: "melee", 3: "laser", 4: "mortar", 5: "thunder", 6: "laser"}

# Rough battle model used for "kill ratio" (see the content README for the reasoning).
STAGE_STEPS_PER_FRAME = 2.0   # a stage advances twice a frame: cooldown 2 means 1 second
MORTAR_FLIGHT_SECONDS = 1.2   # typical shell flight over 2-4 tiles
MORTAR_BLAST_CELLS = 3.0      # a blast of half-width 1 covers about 3 tiles of a 1-wide road
LEVEL_LIMIT = 5000            # no search or purchase goes beyond this hero level

# --------------------------------------------------------------------------- float32 maths

def find_tilewarden(given):
    """The program to validate with: --tilewarden, else a build in the repository, else PATH."""
    if given is not None:
        return given if given.is_file() else None
    for candidate in BUILT_PROGRAMS:
        if candidate.is_file():
            return candidate
    found = shutil.which("tilewarden")
    return pathlib.Path(found) if found else None


def validate(tilewarden, database, document_id, stages, sum_of_max_stages):
    """Runs `tilewarden validate --json` and prints what it finds as the plain command does;
    returns its exit status and, for a clean database, the board's facts and the balance curves
    (the game's own level functions, hit points, gold drops and level prices)."""
    command = [str(tilewarden), "validate", str(database), "--document-id", document_id, "--json",
               "--curve-stages", str(stages), "--sum-of-max-stages", str(sum_of_max_stages)]
    result = subprocess.run(command, capture_output=True, text=True, check=False)
    sys.stderr.write(result.stderr)
    if result.returncode not in (0, 1):
        sys.stdout.write(result.stdout)
        return result.returncode, None, None
    try:
        report = json.loads(result.stdout)
    except json.JSONDecodeError as error:
        print(f"tilewarden validate --json printed no JSON: {error}", file=sys.stderr)
        return 2, None, None
    problems = report["problems"]
    for problem in problems:
        print(f"{problem['path'] or '/'}: {problem['message']}")
    if not problems:
        print(f"{report['file']}: no problems found")
    else:
        print(f"{report['file']}: {len(problems)} problem{'' if len(problems) == 1 else 's'} found")
    return result.returncode, report["board"], report.get("curves")


# --------------------------------------------------------------------------- loading

def by_def_id(records):
    table = {}
    for record in records:
        table.setdefault(record["def_id"], record)
    return table


def parse_int_piece(text):
    piece = text.strip()
    digits = piece[1:] if piece[:1] in "+-" else piece
    if not digits.isdigit():
        raise ValueError(f"'{text}' is not an integer")
    return int(piece)


def parse_waves(text):
    if not text:
        return []
    return [parse_int_piece(piece) for piece in text.split(",")]


# --------------------------------------------------------------------------- board

EMPTY, DESTINATION, WALL, SPAWN, HERO = "Empty", "Destination", "Wall", "SpawnPoint", "Hero"
ARROWS = "^>v<"


class Board:
    """Board 1 as `tilewarden validate --json` reports it: the battle's own road search ran
    there, so the roads, routes and card exits here are the ones enemies walk."""

    def __init__(self, facts):
        self.columns, self.rows = facts["columns"], facts["rows"]
        tiles = facts["tiles"]
        self.cells = [t["plan_object"] for t in tiles]   # plan object def_id per tile index
        self.roles = [t["role"] for t in tiles]
        self.direction = [t["direction"] for t in tiles]  # 0-3 north, east, south, west
        # Each entrance's route, entrance and exit included.
        self.routes = {e["tile"]: e["route"] for e in facts["entrances"]}
        # (exit plan object, drop tile, each entrance's route length with that exit open)
        self.card_exits = [(c["plan_object"], c["tile"], c["route_lengths"])
                           for c in facts["card_exits"]]

    def index(self, x, y):
        return x + y * self.columns

    def position(self, index):
        return index % self.columns, index // self.columns

    def tiles_with(self, role):
        return [i for i, r in enumerate(self.roles) if r == role]


# --------------------------------------------------------------------------- balance model

class Balance:
    """First-run economy: what each stage throws at the heroes and what it pays."""

    def __init__(self, lists, board, curves, sum_of_max_stages):
        # The game's own numbers, from `tilewarden validate --json`: lists start at level or
        # stage index 1.
        self.factors = curves["levels"]["damage_factor"]
        self.step_costs = curves["levels"]["step_cost"]
        self.hero_damages = curves["hero_damage"]
        self.enemy_curves = curves["enemies"]
        self.enemies = by_def_id(lists["Enemies"])
        self.heroes = sorted(by_def_id(lists["Heroes"]).values(), key=lambda h: h["def_id"])
        self.stages = by_def_id(lists["Stages"])
        self.sequences = lists["Waves"]
        self.sum_of_max_stages = sum_of_max_stages
        self.coverage = hero_coverage(board, lists)
        self._cumulative_cost = [0, 0]         # index L: gold to take one hero from 1 to L

    # Per-level numbers --------------------------------------------------------------------

    def damage_factor(self, level):
        return self.factors[level - 1]

    def step_cost(self, level):
        """Gold for one level bought at `level`."""
        return self.step_costs[level - 1]

    def enemy_hp(self, enemy, stage_index):
        return self.enemy_curves[str(enemy["def_id"])]["hp"][stage_index - 1]

    def gold_drop(self, enemy, stage_index):
        return self.enemy_curves[str(enemy["def_id"])]["gold"][stage_index - 1]

    def hero_damage(self, hero, level):
        return self.hero_damages[str(hero["def_id"])][level - 1]

    def cumulative_cost(self, level):
        while len(self._cumulative_cost) <= level:
            previous = len(self._cumulative_cost) - 1
            self._cumulative_cost.append(self._cumulative_cost[-1]
                                         + self.step_cost(previous))
        return self._cumulative_cost[level]

    def team_cost(self, level):
        return len(self.heroes) * self.cumulative_cost(level)

    # Per-stage numbers --------------------------------------------------------------------

    def stage_chain(self, count):
        stage_id, chain = 1, []
        while len(chain) < count and stage_id in self.stages:
            chain.append(self.stages[stage_id])
            stage_id = self.stages[stage_id]["next_stage_def_id"]
        return chain

    def stage_sequences(self, stage):
        result = []
        for wave_id in parse_waves(stage["waves"]):
            result.extend(s for s in self.sequences if s["wawe_id"] == wave_id)
        return result

    def stage_gold(self, stage, index):
        return sum(s["amount"] * self.gold_drop(self.enemies[s["enemy_def_id"]], index)
                   for s in self.stage_sequences(stage))

    def damage_shares(self, sequence):
        """Damage each hero deals to one enemy of the sequence, at damage factor 1."""
        enemy = self.enemies[sequence["enemy_def_id"]]
        speed = enemy["speed"]
        amount = max(sequence["amount"], 1)
        spacing = sequence["cooldown"] / STAGE_STEPS_PER_FRAME
        shares = {}
        for hero in self.heroes:
            exposure = self.coverage.get(hero["def_id"], 0.0) / speed
            # a one-target hero is busy from the first enemy's arrival to the last one's exit
            # and shares that time out; a lone enemy gets all of its exposure
            busy_share = min(exposure, (exposure + (amount - 1) * spacing) / amount)
            kind = HERO_KIND.get(hero["def_id"], "laser")
            if kind == "thunder":
                seconds = exposure                     # every enemy in the square is struck
            elif kind == "mortar":
                accuracy = min(1.0, 1.0 / (speed * MORTAR_FLIGHT_SECONDS))
                seconds = accuracy * min(exposure, max(busy_share, MORTAR_BLAST_CELLS / speed))
            else:
                seconds = busy_share
            shares[hero["def_id"]] = hero_dps(hero, 1.0) * seconds
        return shares

    def kill_ratio(self, sequence, index, levels):
        """Damage dealt to one enemy of the sequence over its hit points, heroes at `levels`."""
        hp = self.enemy_hp(self.enemies[sequence["enemy_def_id"]], index)
        shares = self.damage_shares(sequence)
        dealt = sum(share * self.damage_factor(levels[hero_id])
                    for hero_id, share in shares.items())
        return dealt / max(hp, 1)

    def weakest_sequence(self, stage, index, levels):
        """(kill ratio, sequence) of the sequence that comes closest to getting through;
        (inf, None) for a stage that spawns nothing."""
        return min(((self.kill_ratio(s, index, levels), s)
                    for s in self.stage_sequences(stage) if s["amount"] > 0),
                   key=lambda pair: pair[0], default=(math.inf, None))

    def uniform_levels(self, level):
        return {hero["def_id"]: level for hero in self.heroes}

    def level_needed(self, stage, index, target, limit=LEVEL_LIMIT):
        """Lowest level, the same for every hero, at which every sequence meets `target`."""
        low, high = 1, limit
        if self.weakest_sequence(stage, index, self.uniform_levels(high))[0] < target:
            return None
        while low < high:
            middle = (low + high) // 2
            if self.weakest_sequence(stage, index, self.uniform_levels(middle))[0] >= target:
                high = middle
            else:
                low = middle + 1
        return low

    def spend(self, levels, wallet):
        """Buys single levels for the lowest hero first while the gold lasts."""
        while True:
            hero_id = min(levels, key=lambda h: (levels[h], h))
            price = self.step_cost(levels[hero_id])
            if price > wallet or levels[hero_id] >= LEVEL_LIMIT:
                return wallet
            wallet -= price
            levels[hero_id] += 1


def hero_dps(hero, damage_factor):
    expected_crit = 1.0 + hero["critical_chance"] * (hero["critical_damage"] - 1.0)
    return hero["attacks_per_second"] * hero["damage_base"] * damage_factor * expected_crit


def hero_coverage(board, lists):
    """Tiles of road (entrance to exit) inside each hero's attack square."""
    plan_objects = by_def_id(lists["Plan_objects"])
    heroes = by_def_id(lists["Heroes"])
    routes = [board.routes[s] for s in board.tiles_with(SPAWN)]
    coverage = {}
    for tile in board.tiles_with(HERO):
        hero_id = plan_objects[board.cells[tile]]["ae_id"]
        if hero_id not in heroes or not routes:
            continue
        reach = heroes[hero_id]["attack_range"]
        hx, hy = board.position(tile)
        lengths = []
        for route in routes:
            length = 0.0
            for step, cell in enumerate(route):
                x, y = board.position(cell)
                if abs(x - hx) <= reach and abs(y - hy) <= reach:
                    # the walk runs centre to centre: end tiles count half
                    length += 0.5 if step in (0, len(route) - 1) else 1.0
            lengths.append(length)
        coverage[hero_id] = sum(lengths) / len(lengths)
    return coverage


# --------------------------------------------------------------------------- printing

def print_table(headers, rows):
    widths = [max(len(str(h)), *(len(str(r[i])) for r in rows)) if rows else len(str(h))
              for i, h in enumerate(headers)]
    print("  ".join(str(h).rjust(w) for h, w in zip(headers, widths)))
    print("  ".join("-" * w for w in widths))
    for row in rows:
        print("  ".join(str(c).rjust(w) for c, w in zip(row, widths)))
    print()


def short(number):
    """Readable big numbers: 1234 -> 1234, 123456 -> 123.5k, 12345678 -> 12.35M."""
    if number is None:
        return "-"
    for limit, suffix in ((1e9, "G"), (1e6, "M"), (1e5, "k")):
        if abs(number) >= limit:
            return f"{number / (limit if suffix != 'k' else 1e3):.4g}{suffix}"
    return str(number)


def tile_symbol(board, tile, plan_objects, card_cells):
    role = board.roles[tile]
    if role == SPAWN:
        return "E"
    if role == DESTINATION:
        return "X"
    if role == HERO:
        return str(plan_objects[board.cells[tile]]["ae_id"])[-1]
    if role == WALL:
        return "#"
    return "o" if tile in card_cells else "."


def print_board(board, lists):
    plan_objects = by_def_id(lists["Plan_objects"])
    card_cells = {tile for _, tile, _ in board.card_exits}
    route = set()
    for spawn in board.tiles_with(SPAWN):
        route.update(board.routes[spawn])
    print(f"Board 1: {board.columns} x {board.rows}, row 0 at the bottom")
    print("  roles: E entrance, X exit, 1-6 hero slot (hero def_id), . road, "
          "o card drop cell, # wall or scenery")
    print("  route: arrows show where an enemy leaves each road tile")
    for y in reversed(range(board.rows)):
        roles_row, route_row = [], []
        for x in range(board.columns):
            tile = board.index(x, y)
            role = board.roles[tile]
            symbol = tile_symbol(board, tile, plan_objects, card_cells)
            roles_row.append(symbol)
            if tile in route and role not in (SPAWN, DESTINATION):
                route_row.append(ARROWS[board.direction[tile]])
            else:
                route_row.append(symbol if role in (SPAWN, DESTINATION, HERO) else " ")
        print(f"  {y:2d}  {' '.join(roles_row)}     {' '.join(route_row)}".rstrip())
    print("      " + " ".join(str(x % 10) for x in range(board.columns)))
    for spawn in board.tiles_with(SPAWN):
        print(f"  route from entrance {board.position(spawn)}: "
              f"{len(board.routes[spawn]) - 1} steps to the exit")
    for object_id, tile, lengths in board.card_exits:
        print(f"  card exit (plan object {object_id}) drops on {board.position(tile)}; "
              f"route then {', '.join(map(str, lengths))} steps")
    print()


def print_heroes(balance):
    print("Heroes at level 1 (no items); 'road' = road tiles inside the attack square")
    rows = []
    for hero in balance.heroes:
        rows.append((hero["def_id"], hero["name"], HERO_KIND.get(hero["def_id"], "?"),
                     hero["attack_range"], f"{hero['attacks_per_second']:g}",
                     f"{balance.hero_damage(hero, 1):.2f}",
                     f"{hero['critical_chance']:.0%} x{hero['critical_damage']:g}",
                     f"{hero_dps(hero, balance.damage_factor(1)):.2f}",
                     f"{balance.coverage.get(hero['def_id'], 0):g}"))
    print_table(("id", "name", "kind", "range", "att/s", "damage", "crit", "dps", "road"), rows)


def print_levels(balance):
    print("Hero levels: damage factor (x damage_base), gold per level, gold from level 1")
    levels = [1, 2, 3, 4, 5, 6, 8, 10, 12, 15, 20, 25, 30, 40, 50, 60, 80, 100]
    rows = []
    for level in levels:
        damages = [f"{balance.hero_damage(h, level):.1f}" for h in balance.heroes]
        rows.append((level, f"{balance.damage_factor(level):.2f}", *damages,
                     balance.step_cost(level),
                     short(balance.cumulative_cost(level)), short(balance.team_cost(level))))
    headers = ("level", "factor", *(h["name"][:7] for h in balance.heroes),
               "next lvl", "one hero", "all six")
    print_table(headers, rows)


def print_stages(balance, count, target):
    chain = balance.stage_chain(count)
    print(f"Stages of a first run (sum of max stages reached = {balance.sum_of_max_stages}).")
    print(f"'need': the level all heroes need for a kill ratio of {target:g} on every sequence; "
          "'cost': its gold for all six.")
    print("'levels', 'ratio': hero levels and kill ratio of a player who spends all gold "
          "before each stage, lowest hero first.")
    print("Kill ratio = damage one enemy of the hardest sequence takes on its walk / its hit "
          "points (below 1 it gets through).")
    rows, earned, wallet, short_of_gold = [], 0, 0, []
    levels = balance.uniform_levels(1)
    for index, stage in enumerate(chain, start=1):
        wallet = balance.spend(levels, wallet)
        ratio, sequence = balance.weakest_sequence(stage, index, levels)
        needed = balance.level_needed(stage, index, target)
        sequences = balance.stage_sequences(stage)
        spawn_seconds = sum(s["amount"] * s["cooldown"] for s in sequences) / STAGE_STEPS_PER_FRAME
        strongest = max((balance.enemies[s["enemy_def_id"]] for s in sequences),
                        key=lambda e: e["hp_base"], default=balance.enemies[1])
        hardest = "nothing spawns"
        if sequence is not None:
            hardest = f"{balance.enemies[sequence['enemy_def_id']]['name']} x{sequence['amount']}"
        gold = balance.stage_gold(stage, index)
        low, high = min(levels.values()), max(levels.values())
        rows.append((index, stage["def_id"], sum(s["amount"] for s in sequences),
                     f"{spawn_seconds:.0f}",
                     short(balance.enemy_hp(balance.enemies[1], index)),
                     f"{short(balance.enemy_hp(strongest, index))} {strongest['name']}",
                     short(gold), short(earned), needed or "-",
                     short(balance.team_cost(needed)) if needed else "-",
                     f"{low}" if low == high else f"{low}-{high}", f"{ratio:.2f}", hardest))
        if ratio < 1.0:
            short_of_gold.append(index)
        earned += gold
        wallet += gold
    print_table(("idx", "stage", "foes", "spawn s", "HP Skull", "HP strongest", "gold",
                 "earned", "need", "cost", "levels", "ratio", "hardest sequence"), rows)
    if short_of_gold:
        print("Stage indexes where a spend-everything player would let enemies through: "
              f"{', '.join(map(str, short_of_gold))}")
    else:
        print("A spend-everything player keeps a kill ratio of at least 1 at every stage shown.")
    print()


# --------------------------------------------------------------------------- main

def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("database", nargs="?", default=REPO / "content" / "database.json",
                        type=pathlib.Path, help="definitions database (default: %(default)s)")
    parser.add_argument("--tilewarden", type=pathlib.Path, default=None,
                        help="the tilewarden program that checks the data (default: "
                             "build/release/tilewarden, build/test/tilewarden, or on PATH)")
    parser.add_argument("--document-id", default=DEFAULT_DOCUMENT_ID,
                        help="the definitions node of the database (default: %(default)s)")
    parser.add_argument("--stages", type=int, default=None,
                        help="stage indexes to show (default: all stages plus 30 of end game)")
    parser.add_argument("--sum-of-max-stages", type=int, default=0,
                        help="stage indexes reached in earlier runs (each adds 1%% gold)")
    parser.add_argument("--target-ratio", type=float, default=1.5,
                        help="kill ratio a stage should offer at the 'need' level")
    return parser.parse_args()


def main():
    args = parse_arguments()
    tilewarden = find_tilewarden(args.tilewarden)
    if tilewarden is None:
        where = (f"{args.tilewarden} is not a file" if args.tilewarden is not None else
                 "it is neither in build/release nor in build/test nor on PATH")
        print(f"cannot find the tilewarden program, which checks the data: {where}. Build it "
              "(./run.sh builds build/release/tilewarden) or pass --tilewarden PATH.",
              file=sys.stderr)
        return 2
    root = json.loads(args.database.read_text(encoding="utf-8"))
    lists = root.get(args.document_id, {})
    count = args.stages if args.stages else len(lists.get("Stages") or []) + 30
    status, facts, curves = validate(tilewarden, args.database, args.document_id, count,
                                     args.sum_of_max_stages)
    if status != 0:
        return status
    if facts is None or curves is None:
        print("tilewarden validate found no problems but reported no board or curves",
              file=sys.stderr)
        return 2
    print()

    board = Board(facts)
    balance = Balance(lists, board, curves, args.sum_of_max_stages)
    print_board(board, lists)
    print_heroes(balance)
    print_levels(balance)
    print_stages(balance, count, args.target_ratio)
    return 0


if __name__ == "__main__":
    sys.exit(main())
