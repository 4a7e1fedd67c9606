#!/usr/bin/env python3
"""Checks the definitions database and prints the curves a designer tunes.

First it checks what the game needs to load the data at all: every record carries every key
of its record class with a value of the right type (one missing key leaves the whole list
unbound), the references between records resolve, and the board works (every tile reaches an
exit, hero slots stand beside the road, the card's drop cell can take an exit).

Then it recomputes the tuned numbers with the game's own 32-bit float arithmetic: enemy hit
points and gold per stage, hero damage per level and hero upgrade costs, and sets the gold a
first run earns against the cost of the hero levels each stage needs.

Usage: scripts/check_content.py [DATABASE] [--stages N] [--sum-of-max-stages N]
                                [--target-ratio R]
Exit status: 0 when the data is sound, 1 when it has errors, 2 when it cannot be read.
"""

import argparse
import json
import math
import pathlib
import struct
import sys
from collections import deque

DOCUMENT_ID_LENGTH = 44
INT32_MIN, INT32_MAX = -(2**31), 2**31 - 1
NO_PATH = INT32_MAX

# The public fields of every record class, after the inherited `id` and `def_id`, with the
# field's type: "int" (32-bit), "float" (32-bit) or "text".
RECORD_FIELDS = {
    "Gameplans": {"size_x": "int", "size_y": "int"},
    "Plan_placements": {"x": "int", "y": "int", "plan_object_def_id": "int"},
    "Plan_objects": {
        "asset_name": "text", "is_blocker": "int", "ae_type": "text",
        "is_placeable_on_id": "text", "has_ae": "int", "ae_timer": "int",
        "ae_trigger": "text", "ae_id": "int", "ae_amount": "int",
    },
    "Stages": {"stage_name": "text", "waves": "text", "next_stage_def_id": "int",
               "gem_reward": "int"},
    "Waves": {"wawe_id": "int", "enemy_def_id": "int", "amount": "int", "cooldown": "float"},
    "Enemies": {"name": "text", "hp_base": "float", "speed": "float", "spawn_type": "text",
                "gold_drop_base": "int"},
    "Heroes": {
        "name": "text", "asset_name": "text", "type": "text", "basic_attack_desc": "text",
        "slot": "int", "attack_range": "int", "cls": "text", "damage_base": "float",
        "attacks_per_second": "float", "critical_chance": "float",
        "critical_damage": "float", "skill_id": "int",
    },
    "Hero_items": {
        "hero_name": "text", "item_slot": "int", "asset_name": "text",
        "item_description": "text", "damage_base_incr": "float",
        "attacks_per_second_incr": "float", "critical_chance_incr": "float",
        "critical_damage_incr": "float", "levelup_gem_price": "int",
    },
    "Level_functions": {"stat": "text", "x": "text", "a": "float", "b": "float",
                        "c": "float", "d": "float"},
    "Chests": {
        "name": "text", "item_count": "int", "common_chance": "int",
        "uncommon_chance": "int", "rare_chance": "int", "epic_chance": "int",
        "legendary_chance": "int",
    },
    "Currencies": {"name": "text"},
    "Price_categories": {"name": "text", "price": "float", "currency": "text"},
    "Shop_items": {
        "shop_tab": "text", "tab_slot": "int", "offer_name": "text", "reward_type": "text",
        "reward_id": "int", "reward_amount": "int", "price_type": "text", "price_id": "int",
        "price_amount": "int", "cooldown": "int",
    },
    "Packs": {},
    "Constants": {"name": "text", "value": "float"},
}

HERO_SLOT_COUNT = 6
ENEMY_TYPE_COUNT = 19
HERO_CLASSES = {"warrior", "assassin", "hunter", "mage", "buffer", "support"}
HERO_TYPES = {"melee", "ranged"}

# Which battle behaviour the content assembly gives each hero definition (its factory table
# maps hero def_id to a hero template). The data does not say it, so it is mirrored here.
HERO_KIND = {1: "melee", 2: "melee", 3: "laser", 4: "mortar", 5: "thunder", 6: "laser"}

# Rough battle model used for "kill ratio" (see the content README for the reasoning).
STAGE_STEPS_PER_FRAME = 2.0   # a stage advances twice a frame: cooldown 2 means 1 second
MORTAR_FLIGHT_SECONDS = 1.2   # typical shell flight over 2-4 tiles
MORTAR_BLAST_CELLS = 3.0      # a blast of half-width 1 covers about 3 tiles of a 1-wide road
LEVEL_LIMIT = 5000            # no search or purchase goes beyond this hero level


# --------------------------------------------------------------------------- float32 maths

def f32(value):
    """Rounds a Python float to the nearest 32-bit float, as every step in the game does."""
    try:
        return struct.unpack("f", struct.pack("f", value))[0]
    except OverflowError:
        return math.copysign(math.inf, value)


def powf(base, exponent):
    try:
        return f32(math.pow(base, exponent))
    except OverflowError:
        return math.inf


def level_function_value(fn, x, factor):
    """F x (c*X + a*X^b + d), rounded to float after every operation, in the game's order."""
    big_x = f32(float(x))
    t1 = f32(fn["c"] * big_x)
    t2 = f32(t1 + f32(fn["a"] * powf(big_x, fn["b"])))
    t3 = f32(t2 + fn["d"])
    return f32(factor * t3)


def ceil_f32(value):
    """Single-precision ceiling; exact for a float32 value, non-finite values pass through."""
    if math.isinf(value) or math.isnan(value):
        return value
    return float(math.ceil(value))


def saturate_int32(value):
    if math.isnan(value):
        return 0
    if value >= INT32_MAX:
        return INT32_MAX
    if value <= INT32_MIN:
        return INT32_MIN
    return int(value)


def enemy_hp(enemy, hp_function, stage_index):
    return saturate_int32(ceil_f32(level_function_value(hp_function, stage_index,
                                                             enemy["hp_base"])))


def gold_drop(enemy, stage_index, sum_of_max_stages):
    n = saturate_int32(enemy["gold_drop_base"] * stage_index)
    m = f32(f32(f32(float(sum_of_max_stages)) / 100.0) + 1.0)
    return saturate_int32(ceil_f32(f32(m * f32(float(n)))))


def upgrade_step_cost(cost_function, level):
    """Gold for one level bought at `level`: ceil(d + (c*X + a*X^b))."""
    big_x = f32(float(level))
    inner = f32(f32(cost_function["c"] * big_x)
                + f32(cost_function["a"] * powf(big_x, cost_function["b"])))
    return saturate_int32(ceil_f32(f32(cost_function["d"] + inner)))


# --------------------------------------------------------------------------- loading

class Report:
    def __init__(self):
        self.errors = []
        self.warnings = []

    def error(self, path, text):
        self.errors.append(f"{path}: {text}")

    def warning(self, path, text):
        self.warnings.append(f"{path}: {text}")


def is_int(value):
    return isinstance(value, int) and not isinstance(value, bool)


def is_number(value):
    return (isinstance(value, (int, float)) and not isinstance(value, bool)
            and math.isfinite(value))


INITIAL_VALUES = {"int": 0, "float": 0.0, "text": None}


def value_problem(kind, value):
    """Why `value` does not suit a field of `kind`, or None when it does."""
    if value is None:
        return None if kind == "text" else "is null; a number is expected (it would stay 0)"
    if kind == "int":
        if not is_int(value):
            return f"{value!r} is not a whole number"
        if not INT32_MIN <= value <= INT32_MAX:
            return f"{value} does not fit a 32-bit integer"
    elif kind == "float":
        if not is_number(value):
            return f"{value!r} is not a finite number"
    elif not isinstance(value, str):
        return f"{value!r} is not a text"
    return None


def find_definitions_node(root, report):
    if not isinstance(root, dict):
        report.error("$", "the database must be one JSON object of nodes")
        return None, None
    config = root.get("Config")
    if not isinstance(config, dict):
        report.error("Config", "node is missing")
    elif not isinstance(config.get("App_Version"), str):
        report.error("Config.App_Version", "must be a dotted version text")
    elif not all(part.isdigit() for part in config["App_Version"].split(".")):
        report.error("Config.App_Version", f"'{config['App_Version']}' is not a dotted version")
    others = [key for key in root if key != "Config"]
    if len(others) != 1:
        report.error("$", f"expected exactly one definitions node besides Config, found {others}")
        return None, None
    doc_id = others[0]
    if len(doc_id) != DOCUMENT_ID_LENGTH:
        report.error(doc_id, f"document id has {len(doc_id)} characters, "
                             f"{DOCUMENT_ID_LENGTH} are needed")
    node = root[doc_id]
    if not isinstance(node, dict):
        report.error(doc_id, "must hold the record lists")
        return doc_id, None
    return doc_id, node


def load_lists(node, doc_id, report):
    """Returns {list name: records}, holding only lists that the game would bind."""
    lists = {}
    for name in node:
        if name not in RECORD_FIELDS:
            report.error(f"{doc_id}.{name}", "is not a list the game knows")
    for name, fields in RECORD_FIELDS.items():
        path = f"{doc_id}.{name}"
        records = node.get(name)
        if not isinstance(records, list):
            report.error(path, "list is missing" if records is None else "must be a JSON array")
            continue
        expected = {"id": "int", "def_id": "int", **fields}
        bindable = True
        for index, record in enumerate(records):
            record_path = f"{path}[{index}]"
            if not isinstance(record, dict):
                report.error(record_path, "must be an object")
                bindable = False
                continue
            for key, kind in expected.items():
                if key not in record:
                    report.error(record_path, f"lacks the key '{key}', so the whole list "
                                              "would stay unbound")
                    bindable = False
                    continue
                problem = value_problem(kind, record[key])
                if problem:
                    report.error(f"{record_path}.{key}", problem)
                    # the checks below see what the game would keep: the field's initial value
                    record[key] = INITIAL_VALUES[kind]
            for key in record:
                if key not in expected:
                    report.error(f"{record_path}.{key}", "is not a field of the record class")
        if bindable:
            check_unique_def_ids(records, path, report)
            lists[name] = records
    return lists


def check_unique_def_ids(records, path, report):
    seen = {}
    for index, record in enumerate(records):
        def_id = record["def_id"]
        if def_id in seen:
            report.error(f"{path}[{index}].def_id", f"{def_id} repeats {path}[{seen[def_id]}]; "
                                                    "lookups would only ever find the first")
        else:
            seen[def_id] = index


def cell_list(cells, limit=12):
    shown = ", ".join(f"({x}, {y})" for x, y in cells[:limit])
    return shown + (f" and {len(cells) - limit} more" if len(cells) > limit else "")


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


def parse_placeable_on(text):
    """The game's reading of `is_placeable_on_id`."""
    if not text:
        return []
    if len(text) == 1:
        return [parse_int_piece(text)]
    return [parse_int_piece(piece) for piece in text.split(",")]


def parse_waves(text):
    if not text:
        return []
    return [parse_int_piece(piece) for piece in text.split(",")]


# --------------------------------------------------------------------------- board

EMPTY, DESTINATION, WALL, SPAWN, HERO = "Empty", "Destination", "Wall", "SpawnPoint", "Hero"
NORTH, EAST, SOUTH, WEST = 0, 1, 2, 3
ARROWS = "^>v<"


def role_of(plan_object):
    ae_type = plan_object["ae_type"]
    if ae_type == "entrance":
        return SPAWN
    if ae_type == "exit":
        return DESTINATION
    if ae_type == "hero_slot":
        return HERO
    if plan_object["is_blocker"] == 1:
        return WALL
    return EMPTY


class Board:
    """The board as the battle builds it, with the battle's breadth-first path search."""

    def __init__(self, columns, rows, cells, plan_objects):
        self.columns, self.rows = columns, rows
        self.cells = cells                      # plan object def_id per tile index
        self.roles = [role_of(plan_objects[c]) for c in cells]
        self.next_tile = [None] * len(cells)
        self.distance = [NO_PATH] * len(cells)
        self.direction = [NORTH] * len(cells)

    def index(self, x, y):
        return x + y * self.columns

    def position(self, index):
        return index % self.columns, index // self.columns

    def neighbour(self, index, direction):
        x, y = self.position(index)
        dx, dy = ((0, 1), (1, 0), (0, -1), (-1, 0))[direction]
        nx, ny = x + dx, y + dy
        if 0 <= nx < self.columns and 0 <= ny < self.rows:
            return self.index(nx, ny)
        return None

    def find_paths(self):
        front = deque()
        for i, role in enumerate(self.roles):
            self.next_tile[i] = None
            self.distance[i] = 0 if role == DESTINATION else NO_PATH
            if role == DESTINATION:
                front.append(i)
        if not front:
            return False
        while front:
            tile = front.popleft()
            x, y = self.position(tile)
            order = (NORTH, SOUTH, EAST, WEST) if (x ^ y) & 1 else (WEST, EAST, SOUTH, NORTH)
            for direction in order:
                grown = self.grow(tile, direction)
                if grown is not None:
                    front.append(grown)
        return all(d != NO_PATH for d in self.distance)

    def grow(self, tile, direction):
        neighbour = self.neighbour(tile, direction)
        if neighbour is None or self.distance[neighbour] != NO_PATH:
            return None
        self.next_tile[neighbour] = tile
        self.distance[neighbour] = self.distance[tile] + 1
        self.direction[neighbour] = (direction + 2) % 4   # from the neighbour back to `tile`
        return None if self.roles[neighbour] in (WALL, HERO) else neighbour

    def route_from(self, start):
        route = [start]
        while self.next_tile[route[-1]] is not None and len(route) <= len(self.cells):
            route.append(self.next_tile[route[-1]])
        return route

    def tiles_with(self, role):
        return [i for i, r in enumerate(self.roles) if r == role]


def build_board(lists, report):
    plans = lists.get("Gameplans", [])
    plan = by_def_id(plans).get(1)
    if plan is None:
        report.error("Gameplans", "has no gameplan with def_id 1, the board the game plays")
        return None
    columns, rows = plan["size_x"], plan["size_y"]
    if not (0 < columns and 0 < rows and columns * rows <= 1_000_000):
        report.error("Gameplans[def_id 1]", f"size {columns} x {rows} is not a usable board")
        return None
    plan_objects = by_def_id(lists.get("Plan_objects", []))
    cells = [0] * (columns * rows)
    for index, placement in enumerate(lists.get("Plan_placements", [])):
        path = f"Plan_placements[{index}]"
        x, y, object_id = placement["x"], placement["y"], placement["plan_object_def_id"]
        if not (0 <= x < columns and 0 <= y < rows):
            report.error(path, f"cell ({x}, {y}) lies outside the {columns} x {rows} board")
            continue
        if object_id not in plan_objects:
            report.error(path, f"plan object {object_id} does not exist")
            continue
        if cells[x + y * columns]:
            report.error(path, f"cell ({x}, {y}) already has a placement; the later one wins")
        cells[x + y * columns] = object_id
    missing = [(i % columns, i // columns) for i, c in enumerate(cells) if c == 0]
    if missing:
        report.error("Plan_placements", f"cells without a plan object: {cell_list(missing)}")
        return None
    return Board(columns, rows, cells, plan_objects)


def check_board(board, lists, report):
    if not board.tiles_with(SPAWN):
        report.error("Plan_placements", "the board has no entrance")
    if not board.tiles_with(DESTINATION):
        report.error("Plan_placements", "the board has no exit")
    if not board.find_paths():
        cut_off = [board.position(i) for i, d in enumerate(board.distance) if d == NO_PATH]
        report.error("Plan_placements", f"tiles that no exit can reach: {cell_list(cut_off)}")
    route_cells = set()
    for spawn in board.tiles_with(SPAWN):
        route = board.route_from(spawn)
        if board.roles[route[-1]] != DESTINATION:
            report.error("Plan_placements", f"entrance {board.position(spawn)} has no way out")
        route_cells.update(route)
    heroes = by_def_id(lists.get("Heroes", []))
    plan_objects = by_def_id(lists.get("Plan_objects", []))
    seen_heroes = {}
    for tile in board.tiles_with(HERO):
        hero_id = plan_objects[board.cells[tile]]["ae_id"]
        where = board.position(tile)
        if hero_id not in heroes:
            report.error("Plan_objects", f"hero slot at {where} names hero {hero_id}, "
                                         "which does not exist")
        if hero_id in seen_heroes:
            report.warning("Plan_placements", f"hero {hero_id} stands on two slots: "
                                              f"{seen_heroes[hero_id]} and {where}")
        seen_heroes[hero_id] = where
        beside = [board.neighbour(tile, d) for d in range(4)]
        if not any(n in route_cells for n in beside if n is not None):
            report.warning("Plan_placements", f"hero slot at {where} does not touch the road")
    if len(seen_heroes) != HERO_SLOT_COUNT:
        report.error("Plan_placements", f"{len(seen_heroes)} hero slots, "
                                        f"{HERO_SLOT_COUNT} are expected")


def card_targets(board, lists, report):
    """For every exit a card can place: the drop cell the game offers, and its effect."""
    targets = []
    placements = lists.get("Plan_placements", [])
    for index, plan_object in enumerate(lists.get("Plan_objects", [])):
        if role_of(plan_object) != DESTINATION or not plan_object["is_placeable_on_id"]:
            continue
        path = f"Plan_objects[{index}].is_placeable_on_id"
        try:
            onto = parse_placeable_on(plan_object["is_placeable_on_id"])
        except ValueError:
            continue                                    # reported with the references
        placement = next((p for p in placements if p["plan_object_def_id"] == onto[0]), None)
        if placement is None:
            report.error(path, f"plan object {onto[0]} stands on no cell, so the card has "
                               "nowhere to drop")
            continue
        tile = board.index(placement["x"], placement["y"])
        if board.roles[tile] != EMPTY:
            report.error(path, f"the drop cell ({placement['x']}, {placement['y']}) is a "
                               f"{board.roles[tile]}; an exit can only open on open ground")
            continue
        targets.append((plan_object["def_id"], tile))
    return targets


def route_length_with_exit_at(board, tile):
    saved = board.roles[tile]
    board.roles[tile] = DESTINATION
    board.find_paths()
    lengths = [len(board.route_from(s)) - 1 for s in board.tiles_with(SPAWN)]
    board.roles[tile] = saved
    board.find_paths()
    return lengths


# --------------------------------------------------------------------------- references

def check_references(lists, report):
    check_plan_objects(lists, report)
    used_waves = check_stages(lists, report)
    check_sequences(lists, used_waves, report)
    check_enemies(lists, report)
    check_heroes(lists, report)
    check_hero_items(lists, by_def_id(lists.get("Heroes", [])), report)
    check_level_functions(lists, report)
    check_shop(lists, report)


def check_plan_objects(lists, report):
    plan_objects = by_def_id(lists.get("Plan_objects", []))
    for index, plan_object in enumerate(lists.get("Plan_objects", [])):
        path = f"Plan_objects[{index}].is_placeable_on_id"
        try:
            targets = parse_placeable_on(plan_object["is_placeable_on_id"])
        except ValueError as error:
            report.error(path, str(error))
            continue
        for target in targets:
            if target not in plan_objects:
                report.error(path, f"plan object {target} does not exist")


def check_stages(lists, report):
    """Checks the stages and returns the wave ids they play."""
    stages = by_def_id(lists.get("Stages", []))
    wave_ids_with_sequences = {s["wawe_id"] for s in lists.get("Waves", [])}
    used_waves = set()
    for index, stage in enumerate(lists.get("Stages", [])):
        path = f"Stages[{index}]"
        try:
            wave_ids = parse_waves(stage["waves"])
        except ValueError as error:
            report.error(f"{path}.waves", str(error))
            continue
        if not wave_ids:
            report.error(f"{path}.waves", "is empty; the stage could not begin")
        for wave_id in wave_ids:
            used_waves.add(wave_id)
            if wave_id not in wave_ids_with_sequences:
                report.error(f"{path}.waves", f"wave {wave_id} has no sequence in Waves")
        if stage["next_stage_def_id"] not in stages:
            report.error(f"{path}.next_stage_def_id",
                         f"stage {stage['next_stage_def_id']} does not exist")
        if stage["gem_reward"] < 0:
            report.error(f"{path}.gem_reward", "is negative")
    if 1 not in stages:
        report.error("Stages", "has no stage with def_id 1, where every run starts")
    return used_waves


def check_sequences(lists, used_waves, report):
    enemies = by_def_id(lists.get("Enemies", []))
    for index, sequence in enumerate(lists.get("Waves", [])):
        path = f"Waves[{index}]"
        if sequence["enemy_def_id"] not in enemies:
            report.error(f"{path}.enemy_def_id",
                         f"enemy {sequence['enemy_def_id']} does not exist")
        if sequence["amount"] < 0:
            report.error(f"{path}.amount", "is negative")
        if sequence["cooldown"] < 0:
            report.error(f"{path}.cooldown", "is negative")
        elif sequence["cooldown"] == 0:
            report.warning(f"{path}.cooldown", "is 0: the whole sequence spawns at once")
        if sequence["wawe_id"] not in used_waves:
            report.warning(f"{path}.wawe_id", f"wave {sequence['wawe_id']} is in no stage")


def check_enemies(lists, report):
    enemies = by_def_id(lists.get("Enemies", []))
    for index, enemy in enumerate(lists.get("Enemies", [])):
        if enemy["speed"] <= 0 or enemy["hp_base"] <= 0:
            report.error(f"Enemies[{index}]", "speed and hp_base must be above 0")
    missing = sorted(set(range(1, ENEMY_TYPE_COUNT + 1)) - set(enemies))
    if missing:
        report.error("Enemies", f"no definition for enemy types {missing}")


def check_heroes(lists, report):
    heroes = by_def_id(lists.get("Heroes", []))
    missing = sorted(set(range(1, HERO_SLOT_COUNT + 1)) - set(heroes))
    if missing:
        report.error("Heroes", f"no definition for hero types {missing}")
    for index, hero in enumerate(lists.get("Heroes", [])):
        path = f"Heroes[{index}]"
        if hero["cls"] not in HERO_CLASSES:
            report.error(f"{path}.cls", f"'{hero['cls']}' is not a hero class")
        if hero["type"] not in HERO_TYPES:
            report.error(f"{path}.type", f"'{hero['type']}' is neither melee nor ranged")
        if hero["attack_range"] < 1:
            report.error(f"{path}.attack_range", "must be at least 1")
        if not 0 <= hero["critical_chance"] <= 1:
            report.error(f"{path}.critical_chance", "must lie between 0 and 1")


def check_hero_items(lists, heroes, report):
    names = {hero["name"]: hero for hero in heroes.values()}
    slots = {}
    first_item = {}
    for index, item in enumerate(lists.get("Hero_items", [])):
        path = f"Hero_items[{index}]"
        hero_name = item["hero_name"]
        if hero_name not in names:
            report.error(f"{path}.hero_name", f"no hero is named '{hero_name}'")
            continue
        if (hero_name, item["item_slot"]) in slots:
            report.error(f"{path}.item_slot", f"{hero_name} already has an item in slot "
                                              f"{item['item_slot']}")
        slots[(hero_name, item["item_slot"])] = index
        first_item.setdefault(hero_name, item)
        description = item["item_description"] or ""
        try:
            description.format(hero_name)
        except (IndexError, KeyError, ValueError):
            report.error(f"{path}.item_description", "may only use the placeholder {0}")
        if "{0}" not in description:
            report.warning(f"{path}.item_description", "does not name the hero with {0}")
        if item["levelup_gem_price"] <= 0:
            report.error(f"{path}.levelup_gem_price", "must be above 0")
    for name in names:
        if (name, 1) not in slots:
            report.error("Hero_items", f"{name} has no item in slot 1, the one battles read")
        elif first_item[name]["item_slot"] != 1:
            report.warning("Hero_items", f"the first item of {name} is not its slot-1 item; "
                                         "the hero items screen shows the first one")


def check_level_functions(lists, report):
    wanted = {"damage": "hero_level", "enemy_HP": "stage", "hero_upgrade_cost": "hero_level"}
    first = {}
    for fn in lists.get("Level_functions", []):
        first.setdefault(fn["stat"], fn)
    for stat, x in wanted.items():
        if stat not in first:
            report.error("Level_functions", f"no function for '{stat}'")
        elif stat != "hero_upgrade_cost" and first[stat]["x"] != x:
            report.error("Level_functions", f"'{stat}' runs over '{first[stat]['x']}', "
                                            f"expected '{x}'")


def check_shop(lists, report):
    categories = by_def_id(lists.get("Price_categories", []))
    names = [c["name"] for c in lists.get("Price_categories", [])]
    for name in set(names):
        if names.count(name) > 1:
            report.error("Price_categories", f"product id '{name}' is used twice")
    videos = 0
    for index, item in enumerate(lists.get("Shop_items", [])):
        path = f"Shop_items[{index}]"
        if item["reward_amount"] <= 0:
            report.error(f"{path}.reward_amount", "must be above 0")
        if item["price_id"] == 0:
            videos += 1
            if item["cooldown"] <= 0:
                report.error(f"{path}.cooldown", "a rewarded video needs a cool-down")
        elif item["price_id"] not in categories:
            report.error(f"{path}.price_id", f"price category {item['price_id']} does not exist")
    for category in categories.values():
        if not any(i["price_id"] == category["def_id"] for i in lists.get("Shop_items", [])):
            report.warning("Price_categories", f"'{category['name']}' prices no shop item")
    if videos == 0:
        report.warning("Shop_items", "no rewarded-video offer (price_id 0)")


# --------------------------------------------------------------------------- balance model

class Balance:
    """First-run economy: what each stage throws at the heroes and what it pays."""

    def __init__(self, lists, board, sum_of_max_stages):
        functions = {}
        for fn in lists["Level_functions"]:
            functions.setdefault(fn["stat"], fn)
        self.damage_fn = functions["damage"]
        self.hp_fn = functions["enemy_HP"]
        self.cost_fn = functions["hero_upgrade_cost"]
        self.enemies = by_def_id(lists["Enemies"])
        self.heroes = sorted(by_def_id(lists["Heroes"]).values(), key=lambda h: h["def_id"])
        self.stages = by_def_id(lists["Stages"])
        self.sequences = lists["Waves"]
        self.sum_of_max_stages = sum_of_max_stages
        self.coverage = hero_coverage(board, lists)
        self._cumulative_cost = [0, 0]         # index L: gold to take one hero from 1 to L

    # Per-level numbers --------------------------------------------------------------------

    def damage_factor(self, level):
        return level_function_value(self.damage_fn, level, 1.0)

    def hero_damage(self, hero, level):
        return level_function_value(self.damage_fn, level, hero["damage_base"])

    def cumulative_cost(self, level):
        while len(self._cumulative_cost) <= level:
            previous = len(self._cumulative_cost) - 1
            self._cumulative_cost.append(self._cumulative_cost[-1]
                                         + upgrade_step_cost(self.cost_fn, previous))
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
        return sum(s["amount"] * gold_drop(self.enemies[s["enemy_def_id"]], index,
                                           self.sum_of_max_stages)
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
        hp = enemy_hp(self.enemies[sequence["enemy_def_id"]], self.hp_fn, index)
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
            price = upgrade_step_cost(self.cost_fn, levels[hero_id])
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
    board.find_paths()
    spawns = board.tiles_with(SPAWN)
    routes = [board.route_from(s) for s in spawns]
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


def print_board(board, lists, targets):
    plan_objects = by_def_id(lists["Plan_objects"])
    card_cells = {tile for _, tile in targets}
    board.find_paths()
    route = set()
    for spawn in board.tiles_with(SPAWN):
        route.update(board.route_from(spawn))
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
              f"{len(board.route_from(spawn)) - 1} steps to the exit")
    for object_id, tile in targets:
        lengths = route_length_with_exit_at(board, tile)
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
                     upgrade_step_cost(balance.cost_fn, level),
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
                     short(enemy_hp(balance.enemies[1], balance.hp_fn, index)),
                     f"{short(enemy_hp(strongest, balance.hp_fn, index))} {strongest['name']}",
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
    repo = pathlib.Path(__file__).resolve().parent.parent
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("database", nargs="?", default=repo / "content" / "database.json",
                        type=pathlib.Path, help="definitions database (default: %(default)s)")
    parser.add_argument("--stages", type=int, default=None,
                        help="stage indexes to show (default: all stages plus 30 of end game)")
    parser.add_argument("--sum-of-max-stages", type=int, default=0,
                        help="stage indexes reached in earlier runs (each adds 1%% gold)")
    parser.add_argument("--target-ratio", type=float, default=1.5,
                        help="kill ratio a stage should offer at the 'need' level")
    return parser.parse_args()


def main():
    args = parse_arguments()
    try:
        root = json.loads(args.database.read_text(encoding="utf-8"))
    except (OSError, UnicodeDecodeError, json.JSONDecodeError) as error:
        print(f"{args.database}: cannot read the database: {error}", file=sys.stderr)
        return 2

    report = Report()
    doc_id, node = find_definitions_node(root, report)
    lists = load_lists(node, doc_id, report) if node is not None else {}
    check_references(lists, report)
    board = build_board(lists, report) if "Plan_placements" in lists else None
    targets = []
    if board is not None and "Plan_objects" in lists:
        check_board(board, lists, report)
        targets = card_targets(board, lists, report)

    for line in report.warnings:
        print(f"warning: {line}")
    for line in report.errors:
        print(f"error: {line}")
    if report.errors:
        print(f"{len(report.errors)} data error(s) in {args.database}")
        return 1
    if report.warnings:
        print()

    balance = Balance(lists, board, args.sum_of_max_stages)
    print_board(board, lists, targets)
    print_heroes(balance)
    print_levels(balance)
    count = args.stages if args.stages else len(lists["Stages"]) + 30
    print_stages(balance, count, args.target_ratio)
    return 0


if __name__ == "__main__":
    sys.exit(main())
