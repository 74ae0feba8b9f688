#!/usr/bin/env python3
"""The layer check, run on small trees made for each rule."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-layers.py")

# Files every tree has: a public header of each kind and a private one.
BASE = {
    "include/pixmura/platform/raster/colorref.hpp": "#include <cstdint>\n",
    "include/pixmura/platform/dialogs/dialog_window.hpp": "",
    "include/pixmura/control/pixmura.hpp": '#include "pixmura/platform/raster/colorref.hpp"\n',
    "platform/raster/surface_set.hpp": '#include "pixmura/platform/raster/colorref.hpp"\n',
    "platform/hosting/portable/registry_file.hpp": "",
    "control/shared/control_state.hpp": '#include "platform/raster/surface_set.hpp"\n',
    "store/slot_store.hpp": '#include "control/shared/control_state.hpp"\n',
    "compositor/compositor.hpp": '#include "control/shared/control_state.hpp"\n',
    "control/type_library.hpp": "",
    "control/win32/com_object.hpp": "",
    "host/form.hpp": '#include "pixmura/control/pixmura.hpp"\n',
}

# (what the case shows, extra files, the offending include or None when the tree is sound)
CASES = [
    ("a sound tree passes", {}, None),
    ("a folder includes one below it",
     {"store/slot_store.cpp": '#include "store/slot_store.hpp"\n#include "platform/raster/surface_set.hpp"\n'}, None),
    ("quotes find a file beside the source", {"store/slot_store.cpp": '#include "slot_store.hpp"\n'}, None),
    ("tests include anything",
     {"tests/store/slot_test.cpp": '#include "host/form.hpp"\n#include "platform/hosting/portable/registry_file.hpp"\n'},
     None),
    ("a backend includes its own headers",
     {"platform/hosting/portable/registry_file.cpp": '#include "platform/hosting/portable/registry_file.hpp"\n'}, None),
    ("an include that points up",
     {"platform/raster/surface_set.cpp": '#include "store/slot_store.hpp"\n'}, "points up"),
    ("a platform area reaching a higher area's public header",
     {"platform/raster/surface.cpp": '#include "pixmura/platform/dialogs/dialog_window.hpp"\n'}, "points up"),
    ("a platform area reaching the control's public header",
     {"platform/raster/surface.cpp": '#include "pixmura/control/pixmura.hpp"\n'}, "points up"),
    ("subsystems side by side",
     {"store/slot_store.cpp": '#include "compositor/compositor.hpp"\n'}, "side by side"),
    ("core code reaching into a backend",
     {"control/exports.cpp": '#include "platform/hosting/portable/registry_file.hpp"\n'}, "backend"),
    ("an area reaching into its own backend",
     {"platform/hosting/class_factory.cpp": '#include "platform/hosting/portable/registry_file.hpp"\n'}, "backend"),
    ("a backend outside platform/ includes the same backend of an area below",
     {"control/win32/com_object.cpp": '#include "control/win32/com_object.hpp"\n'
                                      '#include "platform/hosting/win32/classes_root.hpp"\n',
      "platform/hosting/win32/classes_root.hpp": ""}, None),
    ("core code reaching into the control's backend",
     {"control/exports.cpp": '#include "control/win32/com_object.hpp"\n'}, "reaches into the backend control/win32"),
    ("a backend outside platform/ reaching another backend",
     {"control/win32/com_object.cpp": '#include "platform/hosting/portable/registry_file.hpp"\n'}, "backend"),
    ("host including the control's internals",
     {"host/typelib.cpp": '#include "control/type_library.hpp"\n'}, "host includes only"),
    ("a public header including a private one",
     {"include/pixmura/platform/raster/surface.hpp": '#include "platform/raster/surface_set.hpp"\n'}, "non-public"),
    ("a public header including a system header",
     {"include/pixmura/platform/raster/surface.hpp": "#include <windows.h>\n"}, "standard library"),
    ("an include that names no file", {"store/slot_store.cpp": '#include "store/gone.hpp"\n'}, "names no file"),
    ("a folder with no floor", {"gadgets/gadget.cpp": '#include "store/slot_store.hpp"\n'}, "no floor"),
    ("a cycle inside one area",
     {"platform/raster/surface_set.cpp": '#include "platform/raster/portable/surface.hpp"\n',
      "platform/raster/portable/surface.hpp": '#include "platform/raster/surface_set.hpp"\n'},
     "cycle: platform/raster -> platform/raster/portable -> platform/raster"),
]


def check(files):
    with tempfile.TemporaryDirectory() as root:
        for path, text in {**BASE, **files}.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as file:
                file.write(text)
        return subprocess.run([sys.executable, SCRIPT, "--root", root], capture_output=True, text=True)


class LayerCheck(unittest.TestCase):
    def test_cases(self):
        for what, files, offence in CASES:
            with self.subTest(what):
                result = check(files)
                if offence is None:
                    self.assertEqual(result.returncode, 0, result.stdout)
                else:
                    self.assertEqual(result.returncode, 1, result.stdout)
                    self.assertIn(offence, result.stdout)

    def test_each_offence_names_the_file_and_line(self):
        result = check({"store/slot_store.cpp": '// slots\n#include "compositor/compositor.hpp"\n'})
        self.assertIn('store/slot_store.cpp:2: #include "compositor/compositor.hpp"', result.stdout)

    def test_build_trees_are_not_read(self):
        result = check({"build/CMakeCache.txt": "", "build/store/bad.cpp": '#include "host/form.hpp"\n'})
        self.assertEqual(result.returncode, 0, result.stdout)


if __name__ == "__main__":
    unittest.main()
