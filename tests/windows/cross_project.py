"""Configures and builds the small MinGW projects that the Windows checks use."""
import os
import re
import shutil
import subprocess
import sys

SKIP = 77  # the tests' SKIP_RETURN_CODE


def skip(why):
    print(f"SKIP: {why}")
    sys.exit(SKIP)


def cache_value(build, name):
    """A variable of build's CMakeCache.txt, or None."""
    try:
        with open(os.path.join(build, "CMakeCache.txt"), encoding="utf-8") as cache:
            for line in cache:
                match = re.match(rf"{re.escape(name)}:[A-Z]+=(.*)$", line.rstrip("\n"))
                if match:
                    return match.group(1)
    except FileNotFoundError:
        pass
    return None


def toolchain_settings(toolchain):
    """(C++ compiler, processor) that the toolchain file names, as CMake reads them."""
    script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "toolchain_settings.cmake")
    output = run_or_fail(["cmake", f"-DTOOLCHAIN={toolchain}", "-P", script], "reading the toolchain").stdout
    compiler, processor = output.split()
    return compiler, processor


def configure(source, build, toolchain, *definitions):
    """Configures source into build with the toolchain; skips without its compiler."""
    compiler, _ = toolchain_settings(toolchain)
    if shutil.which(compiler) is None:
        skip(f"{compiler} is not installed (scripts/setup.sh installs it)")
    command = ["cmake", "-S", source, "-B", build, "-G", "Ninja", f"-DCMAKE_TOOLCHAIN_FILE={toolchain}",
               *(f"-D{d}" for d in definitions)]
    run_or_fail(command, "configuring the MinGW project")


def configure_platform_tests(source, build, toolchain, googletest):
    """Configures the cross build of the automation, pictures and raster areas
    alone, with their Windows tests."""
    configure(source, build, toolchain, "CMAKE_BUILD_TYPE=Release", "PIXMURA_WINDOWS_PLATFORM_TESTS=ON",
              "PIXMURA_WARNINGS_AS_ERRORS=ON", f"PIXMURA_GOOGLETEST_SOURCE={googletest}")


def build(build_dir):
    run_or_fail(["cmake", "--build", build_dir], "building the MinGW project")


def run_or_fail(command, what):
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        print(f"FAILED {what}: {' '.join(command)}\n{result.stdout}{result.stderr}")
        sys.exit(1)
    return result
