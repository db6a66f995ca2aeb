#!/usr/bin/env python3
"""scripts/check-layers on small planted trees: a clean tree passes, each planted
violation fails and is named by file, line and rule, and allowed edges stay quiet.

    python3 tests/scripts/check_layers_test.py [path/to/check-layers]
"""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SCRIPT = Path(__file__).resolve().parents[2] / "scripts" / "check-layers"

# A tiny tree that keeps every rule, with one of each allowed edge.
CLEAN_TREE = {
    "engine/core/Object.h": "#pragma once\n#include <string>\n",
    "engine/util/Random.h": '#include "engine/core/Object.h"\n',
    "engine/input/Input.h": '#include "engine/util/Random.h"\n',
    "engine/ui/EventSystem.cpp": '#include "engine/input/Input.h"\n#include "EventSystem.h"\n',
    "engine/ui/EventSystem.h": "#pragma once\n",
    "engine/net/Fetch_web.cpp": "#include <emscripten/fetch.h>\n",
    "sdk/Ads.h": '#include "engine/core/Object.h"\n',
    "sdk/haptics/Vibrate_web.cpp": "#include <emscripten/emscripten.h>\n",
    "game/core/Bus.h": '#include "game/core/events/runner.h"\n#include "sdk/Ads.h"\n',
    "game/core/events/runner.h": '#include "game/core/types/SectorTypes.h"\n',
    "game/core/types/SectorTypes.h": "#pragma once\n",
    "game/runner/Sector.cpp": '#include "game/core/Bus.h"\n#include "game/state/Save.h"\n',
    "game/state/Save.h": "#pragma once\n",
    "content/Prefabs.cpp": '#include "game/runner/Sector.cpp"\n',
    "app/main.cpp": '#include "content/Prefabs.cpp"\n',
    "web/main_web.cpp": '#include <emscripten/emscripten.h>\n#include <GLES3/gl3.h>\n#include "content/Prefabs.cpp"\n',
    "tests/support/Fixture.h": '#include "game/core/Bus.h"\n',
    "tests/engine/core/ObjectTest.cpp": '#include "support/Fixture.h"\n#include "engine/core/Object.h"\n',
    "tests/engine/core/Helper.h": "#pragma once\n",
    "tests/engine/core/HelperTest.cpp": '#include "Helper.h"\n',
    # Not a source file, and a folder the check never enters.
    "game/README.md": '#include "web/anything.h"\n',
    "tests/e2e/node_modules/x/y.h": '#include "web/anything.h"\n',
}

# (file, text, what the report must say): each plants one violation into the clean tree.
VIOLATIONS = [
    ("engine/core/Bad.cpp", '#include "game/core/Bus.h"\n', "engine may include only engine"),
    ("sdk/Bad.cpp", '#include "game/core/Bus.h"\n', "sdk may include only engine, sdk"),
    ("game/state/Bad.cpp", '#include "content/Prefabs.cpp"\n', "game may include only engine, game, sdk"),
    ("game/state/Web.cpp", '#include "web/main_web.cpp"\n', "game may include only engine, game, sdk"),
    ("content/Bad.cpp", '#include "app/main.cpp"\n', "content may include only"),
    ("web/Bad.cpp", '#include "app/main.cpp"\n', "web may include only"),
    ("game/core/Bad.h", '#include "game/runner/Sector.cpp"\n', "game/core includes no other game folder"),
    ("game/core/events/Bad.h", '#include "game/state/Save.h"\n', "game/core includes no other game folder"),
    ("game/runner/Em.cpp", "#include <emscripten/html5.h>\n", "Emscripten headers belong in web/"),
    ("game/runner/Em2.cpp", "#include <emscripten.h>\n", "Emscripten headers belong in web/"),
    ("engine/net/Curl.cpp", "#include <emscripten/fetch.h>\n", "Emscripten headers belong in web/"),
    ("sdk/haptics/Vibrate.cpp", "#include <emscripten/emscripten.h>\n", "Emscripten headers belong in web/"),
    ("engine/render/Gl.cpp", "#include <GLES3/gl3.h>\n", "GL headers belong in web/"),
    ("engine/core/Up.cpp", '#include "engine/util/Random.h"\n', "engine/core may include only engine/{core}"),
    ("engine/util/Side.cpp", '#include "engine/input/Input.h"\n', "engine/util may include only engine/{core, util}"),
    ("engine/input/Side.cpp", '#include "engine/ui/EventSystem.h"\n', "engine/input may include only"),
    ("engine/core/Dots.cpp", '#include "../../game/core/Bus.h"\n', "engine may include only engine"),
    ("engine/core/Angle.cpp", "#include <game/core/Bus.h>\n", "engine may include only engine"),
    ("engine/core/Lost.cpp", '#include "Nowhere.h"\n', "cannot tell which layer"),
    ("tests/engine/core/Bad.cpp", '#include "game/core/Bus.h"\n', "tests/engine may include only engine, tests"),
    ("tests/support/Bad.h", '#include "app/CommandLine.h"\n', "tests/support may include only"),
]


def write_tree(root, files):
    for name, text in files.items():
        path = root / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)


def run_check(root):
    done = subprocess.run([sys.executable, str(SCRIPT), "--root", str(root)], capture_output=True, text=True, timeout=60)
    return done.returncode, done.stdout + done.stderr


class CheckLayersTest(unittest.TestCase):
    def test_clean_tree_passes(self):
        with tempfile.TemporaryDirectory() as folder:
            write_tree(Path(folder), CLEAN_TREE)
            code, output = run_check(folder)
            self.assertEqual(code, 0, output)
            self.assertIn("keep to the layering", output)

    def test_each_planted_violation_fails_and_is_named(self):
        for name, text, rule in VIOLATIONS:
            with self.subTest(file=name), tempfile.TemporaryDirectory() as folder:
                write_tree(Path(folder), {**CLEAN_TREE, name: "// planted\n" + text})
                code, output = run_check(folder)
                self.assertEqual(code, 1, output)
                self.assertIn(f"{name}:2: includes", output)
                self.assertIn(rule, output)
                self.assertIn("1 include(s) break the layering", output)

    def test_includes_in_block_comments_do_not_count(self):
        commented = "/* an example:\n#include \"game/core/Bus.h\"\n*/\n#include \"engine/core/Object.h\"\n"
        with tempfile.TemporaryDirectory() as folder:
            write_tree(Path(folder), {**CLEAN_TREE, "engine/core/Doc.h": commented})
            code, output = run_check(folder)
            self.assertEqual(code, 0, output)

    def test_every_violation_of_a_file_is_reported(self):
        two = '#include "content/Prefabs.cpp"\n#include <emscripten/html5.h>\n'
        with tempfile.TemporaryDirectory() as folder:
            write_tree(Path(folder), {**CLEAN_TREE, "game/state/Two.cpp": two})
            code, output = run_check(folder)
            self.assertEqual(code, 1, output)
            self.assertIn("game/state/Two.cpp:1:", output)
            self.assertIn("game/state/Two.cpp:2:", output)

    def test_a_missing_root_is_a_clear_error(self):
        with tempfile.TemporaryDirectory() as folder:
            code, output = run_check(Path(folder) / "missing")
            self.assertEqual(code, 2)
            self.assertIn("no such folder", output)


if __name__ == "__main__":
    if len(sys.argv) > 1 and not sys.argv[1].startswith("-"):
        SCRIPT = Path(sys.argv.pop(1)).resolve()
    unittest.main(verbosity=2)
