"""The cross build of the Windows tree that the Windows checks of one
architecture share (tests/windows/cross, made by cross_build.py), the
commands the checks run, and the configuring of the benchmarks' own projects."""
import os
import re
import shutil
import subprocess
import sys

SKIP = 77  # the tests' SKIP_RETURN_CODE
# Written in the shared build's folder when it is configured, then when built.
STAGE_FILE = "windows_checks_stage.txt"
STAGES = ("configured", "built")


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


def require_compiler(toolchain):
    """Skips the check where the toolchain's compiler is not installed."""
    compiler, _ = toolchain_settings(toolchain)
    if shutil.which(compiler) is None:
        skip(f"{compiler} is not installed (scripts/setup.sh installs it)")


def configure(source, build, toolchain, *definitions):
    """Configures source into build with the toolchain, for the Windows
    benchmarks' projects of their own; skips without its compiler."""
    require_compiler(toolchain)
    command = ["cmake", "-S", source, "-B", build, "-G", "Ninja", f"-DCMAKE_TOOLCHAIN_FILE={toolchain}",
               *(f"-D{d}" for d in definitions)]
    run_or_fail(command, "configuring the MinGW project")


def record_stage(build, stage):
    with open(os.path.join(build, STAGE_FILE), "w", encoding="utf-8") as out:
        out.write(stage + "\n")


def stage_of(build):
    try:
        with open(os.path.join(build, STAGE_FILE), encoding="utf-8") as text:
            return text.read().strip()
    except FileNotFoundError:
        return None


def shared_build(build, toolchain, stage="built"):
    """The shared cross build's folder, once it has reached the stage; skips
    where the compiler is missing, fails where the build is not there."""
    require_compiler(toolchain)
    build = os.path.abspath(build)
    reached = stage_of(build)
    if reached not in STAGES or STAGES.index(reached) < STAGES.index(stage):
        print(f"FAILED: the shared cross build in {build} is not {stage} (the check windows_build, or "
              f"windows_build_x64, makes it: {reached or 'not started'})")
        sys.exit(1)
    return build


def work_folder(folder):
    """A check's own folder for its logs and files, emptied first."""
    folder = os.path.abspath(folder)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    return folder


def run_or_fail(command, what):
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        print(f"FAILED {what}: {' '.join(command)}\n{result.stdout}{result.stderr}")
        sys.exit(1)
    return result
