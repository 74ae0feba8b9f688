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
    "platform/hosting/posix/registry_file.hpp": "",
    "core/state/control_state.hpp": '#include "platform/raster/surface_set.hpp"\n',
    "core/store/slot_store.hpp": '#include "core/state/control_state.hpp"\n',
    "core/compositor/compositor.hpp": '#include "core/state/control_state.hpp"\n',
    "core/control/type_library.hpp": "",
    "library/win32/com_object.hpp": "",
    "host/form.hpp": '#include "pixmura/control/pixmura.hpp"\n',
}

# (what the case shows, extra files, the offending text or None when the tree is sound).
# Includes that point up or sideways do not compile: tests/layers shows it.
CASES = [
    ("a sound tree passes", {}, None),
    ("a folder includes one below it",
     {"core/store/slot_store.cpp": '#include "core/store/slot_store.hpp"\n#include "platform/raster/surface_set.hpp"\n'}, None),
    ("quotes find a file beside the source", {"core/store/slot_store.cpp": '#include "slot_store.hpp"\n'}, None),
    ("tests include anything",
     {"tests/core/store/slot_test.cpp": '#include "host/form.hpp"\n#include "platform/hosting/posix/registry_file.hpp"\n'},
     None),
    ("a backend includes its own headers",
     {"platform/hosting/posix/registry_file.cpp": '#include "platform/hosting/posix/registry_file.hpp"\n'}, None),
    ("core code reaching into a backend",
     {"core/control/exports.cpp": '#include "platform/hosting/posix/registry_file.hpp"\n'}, "backend"),
    ("an area reaching into its own backend",
     {"platform/hosting/class_factory.cpp": '#include "platform/hosting/posix/registry_file.hpp"\n'}, "backend"),
    ("a backend outside platform/ includes the same backend of an area below",
     {"library/win32/com_object.cpp": '#include "library/win32/com_object.hpp"\n'
                                      '#include "platform/hosting/win32/classes_root.hpp"\n',
      "platform/hosting/win32/classes_root.hpp": ""}, None),
    ("core code reaching into the library's backend",
     {"core/control/exports.cpp": '#include "library/win32/com_object.hpp"\n'}, "reaches into the backend library/win32"),
    ("a backend outside platform/ reaching another backend",
     {"library/win32/com_object.cpp": '#include "platform/hosting/posix/registry_file.hpp"\n'}, "backend"),
    ("a binding of one backend includes that backend",
     {"host/vbscript/engine.cpp": '#include "host/window/win32/form_view.hpp"\n',
      "host/window/win32/form_view.hpp": ""}, None),
    ("a binding of one backend reaching another backend",
     {"host/vbscript/engine.cpp": '#include "host/window/posix/form_view.hpp"\n',
      "host/window/posix/form_view.hpp": ""}, "reaches into the backend host/window/posix"),
    ("the host's COM objects are made of the COM area",
     {"host/library/win32/script_site.hpp": '#include "platform/com/win32/com_implementation.hpp"\n',
      "platform/com/win32/com_implementation.hpp": ""}, None),
    ("the host reaching into a backend folder of another area of the platform",
     {"host/library/win32/ole_control.cpp": '#include "platform/hosting/win32/classes_root.hpp"\n',
      "platform/hosting/win32/classes_root.hpp": ""}, "the host reaches into platform/hosting/win32"),
    ("a public header including a private one",
     {"include/pixmura/platform/raster/surface.hpp": '#include "platform/raster/surface_set.hpp"\n'}, "non-public"),
    ("a public header including a system header",
     {"include/pixmura/platform/raster/surface.hpp": "#include <windows.h>\n"}, "standard library"),
    ("shared code testing for Windows",
     {"core/store/mask_file_name.cpp": "#ifdef _WIN32\n#endif\n"}, "_WIN32 is tested only in the platform and backend folders"),
    ("shared code testing for Windows in an expression",
     {"host/run_command.cpp": "#if defined(_WIN32) && 1\n#endif\n"}, "_WIN32 is tested only"),
    ("a backend, the platform, a test and the export mark test for Windows",
     {"host/window/win32/form.cpp": "#ifdef _WIN32\n#endif\n",
      "platform/pictures/readers/pixel_store.hpp": "#ifdef _WIN32\n#endif\n",
      "tests/core/store/mask_test.cpp": "#ifndef _WIN32\n#endif\n",
      "include/pixmura/config/export.hpp": "#if defined(_WIN32)\n#endif\n"}, None),
    ("a cycle inside one area",
     {"platform/raster/surface_set.cpp": '#include "platform/raster/posix/surface.hpp"\n',
      "platform/raster/posix/surface.hpp": '#include "platform/raster/surface_set.hpp"\n'},
     "cycle: platform/raster -> platform/raster/posix -> platform/raster"),
    ("a cycle between floors",
     {"core/state/control_state.cpp": '#include "core/store/slot_store.hpp"\n'},
     "cycle: core/state -> core/store -> core/state"),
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
        result = check({"core/store/slot_store.cpp": '// slots\n#include "platform/hosting/posix/registry_file.hpp"\n'})
        self.assertIn('core/store/slot_store.cpp:2: #include "platform/hosting/posix/registry_file.hpp"', result.stdout)

    def test_build_trees_are_not_read(self):
        result = check({"build/CMakeCache.txt": "", "build/store/bad.cpp": "#ifdef _WIN32\n#endif\n"})
        self.assertEqual(result.returncode, 0, result.stdout)


if __name__ == "__main__":
    unittest.main()
