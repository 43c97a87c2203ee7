#!/usr/bin/env python3
"""tools/check_layers.py on small trees of its own: an upward include fails, by any spelling;
includes within a layer, down the layers and of outside headers pass; a bad table is refused."""

import pathlib
import subprocess
import sys
import tempfile
import textwrap
import unittest

CHECKER = pathlib.Path(__file__).resolve().parents[2] / "tools" / "check_layers.py"

TABLE = """
    # a small engine under a game
    Engine/Core:
    Engine/Data:      Engine/Core
    Engine/Render:    Engine/Data
    Engine/Ui:        Engine/Render
    Game:             Engine/*
"""


class CheckLayersTest(unittest.TestCase):
    def setUp(self):
        self._folder = tempfile.TemporaryDirectory()
        self.root = pathlib.Path(self._folder.name)
        self.write("layers.txt", TABLE)
        for header in ("Engine/Core/Object.h", "Engine/Data/Json.h", "Engine/Render/Mesh.h",
                       "Engine/Ui/Canvas.h", "Game/Player.h"):
            self.write(header, "#pragma once\n")

    def tearDown(self):
        self._folder.cleanup()

    def write(self, path, text):
        file = self.root / path
        file.parent.mkdir(parents=True, exist_ok=True)
        file.write_text(textwrap.dedent(text))

    def check(self):
        return subprocess.run([sys.executable, str(CHECKER), "--root", str(self.root), "--table",
                               str(self.root / "layers.txt")], capture_output=True, text=True)

    def test_includes_within_and_below_a_layer_and_of_outside_headers_pass(self):
        self.write("Engine/Render/Mesh.cpp", """\
            #include "Engine/Render/Mesh.h"
            #include <vector>
            #include "Engine/Data/Json.h"
            #include "Engine/Core/Object.h"
            #include <glm/glm.hpp>
            #include "NotInThisTree.h"
        """)
        self.write("Game/Player.cpp", """\
            #include "Game/Player.h"
            #include "Engine/Ui/Canvas.h"
            #include "Engine/Core/Object.h"
        """)
        result = self.check()
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_each_upward_include_fails_with_its_file_line_and_layers(self):
        cases = [
            # (file, its text, the line the checker must print)
            ("Engine/Core/Guarded.cpp", '#include "Engine/Core/Object.h"\n'
             '#include "Engine/Data/Json.h"\n',
             "Engine/Core/Guarded.cpp:2: Engine/Core includes Engine/Data/Json.h of Engine/Data"),
            ("Engine/Render/Service.cpp", '#include "Engine/Ui/Canvas.h"\n',
             "Engine/Render/Service.cpp:1: Engine/Render includes Engine/Ui/Canvas.h of Engine/Ui"),
            ("Engine/Data/Scene.h", "#pragma once\n  #  include <Game/Player.h>\n",
             "Engine/Data/Scene.h:2: Engine/Data includes Game/Player.h of Game"),
            ("Engine/Render/Pass.cpp", '#include "../Ui/Canvas.h"\n',
             "Engine/Render/Pass.cpp:1: Engine/Render includes Engine/Ui/Canvas.h of Engine/Ui"),
        ]
        for path, text, line in cases:
            with self.subTest(path=path):
                self.write(path, text)
                result = self.check()
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(line, result.stdout)
                (self.root / path).unlink()

    def test_a_folder_inside_a_layer_belongs_to_the_longest_matching_layer(self):
        self.write("layers.txt", TABLE + "    Game/Tests:  Game\n")
        self.write("Game/Tests/PlayerTest.cpp", '#include "Game/Player.h"\n')
        self.write("Game/Menu.cpp", '#include "Game/Tests/Helper.h"\n')
        self.write("Game/Tests/Helper.h", "#pragma once\n")
        result = self.check()
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertIn("Game/Menu.cpp:1: Game includes Game/Tests/Helper.h of Game/Tests",
                      result.stdout)
        self.assertNotIn("PlayerTest", result.stdout)

    def test_a_file_beside_the_layers_but_in_none_fails(self):
        self.write("Engine/Audio/Mixer.cpp", '#include "Engine/Core/Object.h"\n')
        self.write("Tools/Editor.cpp", '#include "Game/Player.h"\n')
        result = self.check()
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertIn("Engine/Audio/Mixer.cpp: in no layer", result.stdout)
        self.assertNotIn("Tools/Editor.cpp", result.stdout)

    def test_a_table_with_a_cycle_an_unknown_layer_or_a_missing_folder_is_refused(self):
        cases = [
            ("Engine/Core:  Engine/Ui\n" + TABLE.replace("    Engine/Core:\n", ""),
             "build on each other"),
            (TABLE + "    Tools:  Editor\n", "Editor is not a layer"),
            (TABLE + "    Editor:  Game\n", "no folder for Editor"),
        ]
        for table, message in cases:
            with self.subTest(message=message):
                self.write("layers.txt", table)
                result = self.check()
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(message, result.stderr)


if __name__ == "__main__":
    unittest.main()
