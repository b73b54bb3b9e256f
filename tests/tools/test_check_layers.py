#!/usr/bin/env python3
"""tools/check_layers.py passes the real tree and refuses each kind of layer fault in a small tree."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, os.pardir, os.pardir))
TOOL = os.path.join(ROOT, "tools", "check_layers.py")


def run(root):
    result = subprocess.run([sys.executable, TOOL, root], capture_output=True, text=True, timeout=60)
    return result.returncode, result.stdout + result.stderr


class CheckLayersTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="qv-check-layers-")
        # A tree that keeps the rule: each layer includes itself and the layers below.
        self.write("src/platform/Log.h", '#pragma once\n')
        self.write("src/engine/World.h", '#include "platform/Log.h"\n')
        self.write("src/core/MainData.h", '#include "engine/World.h"\n#include "rewards/Bonus.h"\n')
        self.write("src/rewards/Bonus.h", '#include "core/MainData.h"\n')
        self.write("src/game/Console.cpp", '#include "core/MainData.h"\n#include <string>\n')
        self.write("src/sim/SimBot.cpp", '#include "game/Console.h"\n')
        self.write("apps/desktop/main.cpp", '#include "game/Console.h"\n#include "panels/Looks.h"\n'
                   '#include <SDL.h>\n#include "imgui.h"\n')

    def tearDown(self):
        shutil.rmtree(self.root)

    def write(self, path, text):
        full = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)

    def test_the_shipped_tree_keeps_the_rule(self):
        code, out = run(ROOT)
        self.assertEqual(code, 0, out)

    def test_a_small_tree_that_keeps_the_rule_passes(self):
        code, out = run(self.root)
        self.assertEqual(code, 0, out)

    def test_each_fault_is_refused_with_its_file_and_line(self):
        cases = [
            ("engine includes game logic", "src/engine/Scene.cpp", '#include "core/MainData.h"\n'),
            ("platform includes the engine", "src/platform/Store.cpp", '\n#include "engine/World.h"\n'),
            ("game logic includes the console", "src/rewards/Wheel.cpp", '#include "game/Console.h"\n'),
            ("game logic includes the simulator", "src/ui/Hub.cpp", '#include "sim/SimBot.h"\n'),
            ("the game includes the simulator", "src/game/Boot.cpp", '#include "sim/SimBot.h"\n'),
            ("game logic uses SDL", "src/rooms/Room.cpp", '#include <SDL.h>\n'),
            ("the engine uses ImGui", "src/engine/Draw.cpp", '#include "imgui.h"\n'),
            ("an include of no layer", "src/core/Odd.cpp", '#include "desktop/Panel.h"\n'),
        ]
        for name, path, text in cases:
            with self.subTest(name):
                self.write(path, text)
                code, out = run(self.root)
                self.assertEqual(code, 1, out)
                line = 2 if text.startswith("\n") else 1
                self.assertIn(f"{path}:{line}:", out)
                os.remove(os.path.join(self.root, path))
        code, out = run(self.root)
        self.assertEqual(code, 0, out)


if __name__ == "__main__":
    unittest.main()
