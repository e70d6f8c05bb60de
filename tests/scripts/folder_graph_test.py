#!/usr/bin/python3
"""scripts/check-folder-graph on small trees of its own: each case plants one include in a tree
whose layers are `high`, `low` and the engine's `engine/render` over `engine`, and says whether
the check lets it through."""
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.realpath(os.path.join(os.path.dirname(__file__), "..", ".."))
CHECK = os.path.join(ROOT, "scripts", "check-folder-graph")

README = """# A tree

## Layering

```
high
low
engine/render
engine
```

- hub: `src/engine/Hub.cpp`

## After
"""

FILES = ["high/High.h", "low/Low.h", "low/deep/Deep.h", "engine/render/Draw.h", "engine/Core.h",
         "engine/Hub.cpp"]


class FolderGraphCheck(unittest.TestCase):
    def check(self, including, include, extra_folder=None):
        with tempfile.TemporaryDirectory() as tree:
            with open(os.path.join(tree, "README.md"), "w", encoding="utf-8") as readme:
                readme.write(README)
            for name in FILES + ([extra_folder + "/Extra.h"] if extra_folder else []):
                path = os.path.join(tree, "src", name)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w", encoding="utf-8") as source:
                    source.write(f'#include "{include}"\n' if name == including else "\n")
            return subprocess.run([CHECK, tree], capture_output=True, text=True)

    def test_includes_pass_or_fail_by_the_folder_they_reach(self):
        cases = [
            # (including file, include, passes)
            ("high/High.h", "low/Low.h", True),
            ("high/High.h", "engine/Core.h", True),
            ("low/Low.h", "high/High.h", False),
            ("low/Low.h", "../high/High.h", False),  # found beside the including file
            ("low/deep/Deep.h", "../../high/High.h", False),
            ("low/deep/Deep.h", "../Low.h", True),  # a subfolder is its folder's own
            ("high/High.h", "../low/Low.h", True),
            ("low/Low.h", "../../outside.h", True),  # nothing there: not a file of src/
            ("engine/Core.h", "engine/render/Draw.h", False),
            ("engine/Core.h", "render/Draw.h", False),
            ("engine/Hub.cpp", "engine/render/Draw.h", True),  # the engine's hub
            ("engine/Hub.cpp", "high/High.h", False),  # ... reaches no game folder
        ]
        for including, include, passes in cases:
            with self.subTest(including=including, include=include):
                run = self.check(including, include)
                self.assertEqual(run.returncode == 0, passes, run.stderr)
                if not passes:
                    self.assertIn(f'src/{including} includes "{include}"', run.stderr)

    def test_a_folder_left_out_of_the_order_fails(self):
        for folder in ["middle", "engine/audio"]:
            with self.subTest(folder=folder):
                run = self.check("high/High.h", "low/Low.h", extra_folder=folder)
                self.assertNotEqual(run.returncode, 0)
                self.assertIn(f"src/{folder}/ is missing", run.stderr)


if __name__ == "__main__":
    sys.exit(unittest.main())
