#!/usr/bin/env python3
"""Check the one-way rule between the code's layers.

    platform  <-  engine  <-  game logic  <-  game, sim  <-  apps

A file may include its own layer and the layers to its left, never one to its right. The game logic is
every subsystem folder of src/ (core, balance, progression, ...); they may include each other. `game`
(the boot, the console, the scenes) and `sim` (the simulator) sit above them; the simulator may use the
game, the game never the simulator. Nothing below apps/ includes SDL or ImGui.

Usage: tools/check_layers.py [ROOT]   (default: the repository this tool lives in)
Exit status 0 when every include keeps the rule, 1 otherwise (each fault is printed as file:line).
"""

import os
import re
import sys

# Rank of each top-level source folder; a file may include folders of equal or lower rank.
ENGINE_FOLDERS = {"platform": 0, "engine": 1}
LOGIC_RANK = 2
GAME_FOLDERS = {"game": 3, "sim": 4}
APPS_RANK = 5
# The front ends' own folders, found only inside apps/.
APP_LOCAL = {"contracts", "panels"}
# Libraries only a front end may use.
FRONT_END_HEADERS = re.compile(r'#\s*include\s*[<"](SDL|imgui|backends/imgui)')
INCLUDE = re.compile(r'^\s*#\s*include\s*"([A-Za-z_]+)/')


def rank_of_src_folder(folder, logic_folders):
    if folder in ENGINE_FOLDERS:
        return ENGINE_FOLDERS[folder]
    if folder in GAME_FOLDERS:
        return GAME_FOLDERS[folder]
    if folder in logic_folders:
        return LOGIC_RANK
    return None


def check(root):
    src = os.path.join(root, "src")
    logic_folders = {
        name
        for name in os.listdir(src)
        if os.path.isdir(os.path.join(src, name)) and name not in ENGINE_FOLDERS and name not in GAME_FOLDERS
    }
    faults = []
    for top, base_rank in (("src", None), ("apps", APPS_RANK)):
        for dirpath, _, files in os.walk(os.path.join(root, top)):
            rel = os.path.relpath(dirpath, root).split(os.sep)
            if base_rank is None:
                if len(rel) < 2:
                    continue
                own_rank = rank_of_src_folder(rel[1], logic_folders)
                own_name = rel[1]
            else:
                own_rank, own_name = base_rank, "apps"
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(dirpath, name)
                shown = os.path.relpath(path, root)
                with open(path, encoding="utf-8") as f:
                    for number, line in enumerate(f, 1):
                        if own_rank < APPS_RANK and FRONT_END_HEADERS.search(line):
                            faults.append(f"{shown}:{number}: {own_name} includes a front-end library: {line.strip()}")
                            continue
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        folder = match.group(1)
                        if own_rank == APPS_RANK and folder in APP_LOCAL:
                            continue
                        target = rank_of_src_folder(folder, logic_folders)
                        if target is None:
                            faults.append(f"{shown}:{number}: includes \"{folder}/\", which is no layer of the game")
                        elif target > own_rank:
                            faults.append(
                                f"{shown}:{number}: {own_name} (a lower layer) includes {folder}/: {line.strip()}")
    return faults


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    faults = check(root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) break the layer rule (platform <- engine <- game logic <- game, sim <- apps)")
        return 1
    print("layers: every include keeps the rule")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
