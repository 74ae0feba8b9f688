#!/usr/bin/env python3
"""Loads every picture of the corpus on the Linux build and on the Windows build
(under Wine, one process loading them all) and compares what each gives: the
same size and pixels, or the same error number. The corpus: PngSuite and
bmpsuite where they are, the hostile pictures of the budget's tests, and small
files made here (GIFs without a colour table, with a first frame smaller than
the screen, interlaced; 16-bit PNGs, PNGs with partial alpha; icons and cursors
with BMP and PNG entries; JPEGs of ImageMagick's; BMPs with bytes of their
headers changed; broken metafiles; metafiles that draw, which only the Windows
build reads: refused there with 481 on Linux, read at their frame's size on
Windows)."""
import argparse
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import cross_project  # noqa: E402
import wine_prefix  # noqa: E402
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import metafile_drawings  # noqa: E402


# ---- fixtures -------------------------------------------------------------------

def png_of(width, height, colour_type, depth, rows):
    """A PNG of raw rows (bytes each, filter type 0 put in front here)."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, 0)
    data = zlib.compress(b"".join(b"\0" + row for row in rows))
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", data) + chunk(b"IEND", b"")


def gif_of(screen, frame, indices, palette, local=False, interlaced=False):
    """A GIF of one frame of up to four colours, coded as plain three-bit codes (a
    clear code before every two pixels); palette None gives no colour table."""
    (sw, sh), (left, top, w, h) = screen, frame
    table = b"".join(bytes(c) for c in (palette or [])) + b"\0" * 3 * (4 - len(palette or []))
    global_flags = 0x91 if palette and not local else 0
    out = b"GIF89a" + struct.pack("<HHBBB", sw, sh, global_flags, 0, 0)
    if global_flags:
        out += table
    image_flags = (0x81 if palette and local else 0) | (0x40 if interlaced else 0)
    out += b"\x2c" + struct.pack("<HHHHB", left, top, w, h, image_flags)
    if image_flags & 0x80:
        out += table
    rows = list(range(h))
    if interlaced:
        rows = [y for start, step in ((0, 8), (4, 8), (2, 4), (1, 2)) for y in range(start, h, step)]
    codes = []
    for n, i in enumerate(indices[y * w + x] for y in rows for x in range(w)):
        if n % 2 == 0:
            codes.append(4)
        codes.append(i)
    codes.append(5)
    bits, count, data = 0, 0, bytearray()
    for code in codes:
        bits |= code << count
        count += 3
        while count >= 8:
            data.append(bits & 0xFF)
            bits >>= 8
            count -= 8
    if count:
        data.append(bits)
    out += b"\x02"
    for at in range(0, len(data), 255):
        piece = data[at:at + 255]
        out += bytes([len(piece)]) + piece
    return out + b"\0\x3b"


def dib_of(width, height, pixels):
    """A 32-bit icon entry's bitmap: the colour rows bottom-up, then an AND mask
    that leaves out every pixel of alpha 0."""
    header = struct.pack("<IiiHHIIiiII", 40, width, 2 * height, 1, 32, 0, 0, 0, 0, 0, 0)
    colours = b"".join(bytes((b, g, r, a)) for y in reversed(range(height)) for (r, g, b, a) in pixels[y])
    stride = (width + 31) // 32 * 4
    mask = bytearray()
    for y in reversed(range(height)):
        row = bytearray(stride)
        for x in range(width):
            if pixels[y][x][3] == 0:
                row[x // 8] |= 0x80 >> (x % 8)
        mask += row
    return header + colours + bytes(mask)


def icon_of(entries, kind=1):
    """An icon (kind 1) or cursor (2) of entries (width, height, bit count, image)."""
    out = struct.pack("<HHH", 0, kind, len(entries))
    offset = 6 + 16 * len(entries)
    for w, h, bits, image in entries:
        out += struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, bits, len(image), offset)
        offset += len(image)
    return out + b"".join(e[3] for e in entries)


def placeable_wmf(width, height, inch, words=12):
    """A placeable WMF of width x height units, inch a inch, holding an end record
    (and words in all, as its header claims)."""
    return (struct.pack("<IHhhhhHIH", 0x9AC6CDD7, 0, 0, 0, width, height, inch, 0, 0) +
            struct.pack("<HHHIHIH", 1, 9, 0x300, words, 0, 3, 0) + struct.pack("<IH", 3, 0))


def emf(width, height, size=108):
    """An EMF of a frame in hundredths of a millimetre: its header and an end record."""
    header = struct.pack("<II4i4iIIIIHH", 1, 88, 0, 0, width, height, 0, 0, width, height, 0x464D4520,
                         0x10000, size, 2, 0, 0)
    return header + b"\0" * (88 - len(header)) + struct.pack("<5I", 14, 20, 0, 16, 20)


def rgba_rows(width, height, seed):
    rng = random.Random(seed)
    alphas = (0, 1, 64, 127, 128, 129, 200, 255)
    return [[(rng.randrange(256), rng.randrange(256), rng.randrange(256), alphas[(x + y) % len(alphas)])
             for x in range(width)] for y in range(height)]


def made_fixtures(folder):
    """The small files of this check, written into folder."""
    files = {}
    palette = [(255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 255)]
    checks = [(x + y) % 4 for y in range(6) for x in range(5)]
    files["gif-no-colour-table.gif"] = gif_of((5, 6), (0, 0, 5, 6), checks, None)
    files["gif-frame-smaller-than-screen.gif"] = gif_of((9, 7), (2, 3, 5, 2), checks[:10], palette)
    files["gif-frame-past-screen.gif"] = gif_of((3, 3), (1, 1, 5, 6), checks, palette)
    files["gif-local-table.gif"] = gif_of((5, 6), (0, 0, 5, 6), checks, palette, local=True)
    files["gif-interlaced.gif"] = gif_of((5, 11), (0, 0, 5, 11), [(x * y) % 4 for y in range(11) for x in range(5)],
                                         palette, interlaced=True)
    rgba = rgba_rows(5, 4, 1)
    files["png-partial-alpha.png"] = png_of(5, 4, 6, 8, [bytes(v for p in row for v in p) for row in rgba])
    files["png-grey-alpha.png"] = png_of(5, 4, 4, 8, [bytes(v for p in row for v in (p[0], p[3])) for row in rgba])
    rng = random.Random(2)
    files["png-16-bit-rgb.png"] = png_of(4, 3, 2, 16, [bytes(rng.randrange(256) for _ in range(24)) for _ in range(3)])
    files["png-16-bit-rgba.png"] = png_of(4, 3, 6, 16, [bytes(rng.randrange(256) for _ in range(32)) for _ in range(3)])
    files["png-16-bit-grey.png"] = png_of(4, 3, 0, 16, [bytes(rng.randrange(256) for _ in range(8)) for _ in range(3)])
    small, large = rgba_rows(16, 16, 3), rgba_rows(32, 32, 4)
    png_entry = png_of(32, 32, 6, 8, [bytes(v for p in row for v in p) for row in large])
    files["icon-bmp-entry.ico"] = icon_of([(16, 16, 32, dib_of(16, 16, small))])
    files["icon-png-entry.ico"] = icon_of([(32, 32, 32, png_entry)])
    files["icon-two-entries.ico"] = icon_of([(16, 16, 32, dib_of(16, 16, small)), (32, 32, 32, png_entry)])
    files["cursor.cur"] = icon_of([(16, 16, 32, dib_of(16, 16, small))], kind=2)
    files["icon-no-entries.ico"] = icon_of([])
    files["icon-entry-past-end.ico"] = icon_of([(16, 16, 32, dib_of(16, 16, small))])[:-100]
    # Broken metafiles, refused on both builds before any system code sees them.
    files["metafile-huge-frame.wmf"] = placeable_wmf(32767, 32767, 1)
    files["metafile-past-end.wmf"] = placeable_wmf(720, 360, 1440, words=0x10000)
    files["metafile-past-end.emf"] = emf(1270, 635, size=4096)
    files.update(metafile_drawings.DRAWINGS)
    for name, content in files.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(content)
    jpegs(folder)


def jpegs(folder):
    """JPEGs of ImageMagick's, where it is installed: subsampled, progressive, grey."""
    convert = shutil.which("convert")
    if convert is None:
        return
    source = os.path.join(folder, "icon-png-entry.ico")
    for name, options in {"jpeg-420.jpg": ["-sampling-factor", "2x2"],
                          "jpeg-422.jpg": ["-sampling-factor", "2x1"],
                          "jpeg-444.jpg": ["-sampling-factor", "1x1"],
                          "jpeg-progressive.jpg": ["-interlace", "JPEG"],
                          "jpeg-grey.jpg": ["-colorspace", "Gray"]}.items():
        subprocess.run([convert, source + "[0]", "-background", "black", "-flatten", "-quality", "80", *options,
                        os.path.join(folder, name)], check=True)


def flipped_bmps(folder, sources, count):
    """Copies of BMPs with bytes of their headers changed, and some with absurd
    sizes written into them; the same ones on every run."""
    rng = random.Random(20)
    for n in range(count):
        source = sources[n % len(sources)]
        with open(source, "rb") as f:
            content = bytearray(f.read())
        if n % 3 == 0:  # a size far past what the data holds
            struct.pack_into("<ii", content, 18, rng.choice((10617624, 65535, 1 << 20, -(1 << 20))),
                             rng.choice((2, 65535, -2, 1 << 16)))
        else:
            for _ in range(1 + n % 4):
                content[rng.randrange(min(len(content), 70))] ^= 1 << rng.randrange(8)
        with open(os.path.join(folder, f"flipped-{n:03d}-{os.path.basename(source)}"), "wb") as out:
            out.write(content)


def corpus(folder, shared, hostile_writer):
    """(name, path) of every file to load, names relative to their corpus."""
    made = os.path.join(folder, "made")
    hostile = os.path.join(folder, "hostile")
    flipped = os.path.join(folder, "flipped")
    for f in (made, hostile, flipped):
        os.makedirs(f)
    made_fixtures(made)
    subprocess.run([hostile_writer, hostile], check=True)
    roots = {"made": made, "hostile": hostile, "flipped": flipped}
    for suite in ("pngsuite", "bmpsuite"):
        if os.path.isdir(os.path.join(shared, suite)):
            roots[suite] = os.path.join(shared, suite)
    bmps = sorted(os.path.join(d, f) for d, _, fs in os.walk(roots.get("bmpsuite", made)) for f in fs
                  if f.lower().endswith(".bmp"))
    if bmps:
        flipped_bmps(flipped, bmps, 120)
    files = []
    for root_name, root in sorted(roots.items()):
        for d, _, names in os.walk(root):
            for f in sorted(names):
                path = os.path.join(d, f)
                files.append((root_name + "/" + os.path.relpath(path, root), path))
    return sorted(files)


# ---- the two builds -------------------------------------------------------------

def read_results(path):
    results = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            name, result, micros = line.rstrip("\n").split("\t")
            results[name] = (result, int(micros))
    return results


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def write_list(path, files, convert):
    with open(path, "w", encoding="utf-8") as f:
        for name, file in files:
            f.write(f"{name}\t{convert(file)}\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--toolchain", required=True, help="the MinGW toolchain file")
    parser.add_argument("--build", required=True, help="the shared cross build")
    parser.add_argument("--work", required=True, help="a folder for the check's files and logs")
    parser.add_argument("--linux-digests", required=True, help="picture_digests of the Linux build")
    parser.add_argument("--hostile-writer", required=True, help="write_hostile_pictures of the Linux build")
    parser.add_argument("--shared", required=True, help="the folder holding pngsuite and bmpsuite")
    arguments = parser.parse_args()
    toolchain = os.path.abspath(arguments.toolchain)
    kind = wine_prefix.require_wine(toolchain)
    build = cross_project.shared_build(arguments.build, toolchain)
    logs = cross_project.work_folder(arguments.work)
    program = os.path.join(build, "platform", "picture_digests.exe")

    with tempfile.TemporaryDirectory(dir=logs) as work:
        files = corpus(work, arguments.shared, arguments.hostile_writer)
        write_list(os.path.join(work, "linux.txt"), files, os.path.abspath)
        write_list(os.path.join(work, "windows.txt"), files, windows_path)
        subprocess.run([arguments.linux_digests, os.path.join(work, "linux.txt"), os.path.join(work, "linux.out")],
                       check=True)
        linux = read_results(os.path.join(work, "linux.out"))
        windows_out = os.path.join(work, "windows.out")
        try:
            with wine_prefix.fresh_prefix(logs, kind) as environment:
                code, output, elapsed = wine_prefix.timed(
                    [wine_prefix.loader(environment), program, windows_path(os.path.join(work, "windows.txt")),
                     windows_path(windows_out)], environment, os.path.join(logs, "picture_digests.log"))
        except wine_prefix.PrefixFailed as failure:
            print(f"FAILED: {failure}")
            return 1
        windows = read_results(windows_out) if os.path.exists(windows_out) else {}
    return compare(files, linux, windows, code, output, elapsed)


def read_only_on_windows(linux, windows):
    """A metafile that draws: refused on Linux, read at its frame's size on Windows."""
    return linux == "error 481" and windows.startswith("%d x %d " % metafile_drawings.FRAME_PIXELS)


def compare(files, linux, windows, code, output, elapsed):
    failed = False
    if code != 0 or len(windows) != len(files):
        last = files[len(windows)][0] if len(windows) < len(files) else "(none)"
        print(f"FAILED: the Windows build exited with {code} after {len(windows)} of {len(files)} files;"
              f" next: {last}\n{output}")
        failed = True
    windows_only = {"made/" + n for n in metafile_drawings.DRAWINGS}
    differ = [n for n, _ in files if n in windows and n not in windows_only and windows[n][0] != linux[n][0]]
    differ += [n for n in sorted(windows_only) if n in windows and not read_only_on_windows(linux[n][0], windows[n][0])]
    by_corpus = {}
    for name, _ in files:
        corpus_name = name.split("/")[0]
        same, refused, total = by_corpus.get(corpus_name, (0, 0, 0))
        same_result = name in windows and windows[name][0] == linux[name][0]
        by_corpus[corpus_name] = (same + same_result, refused + linux[name][0].startswith("error"), total + 1)
    for corpus_name, (same, refused, total) in sorted(by_corpus.items()):
        print(f"{corpus_name}: {same} of {total} the same ({refused} refused on Linux)")
    hostile = [n for n, _ in files if n.startswith("hostile/") and n in windows]
    if hostile:
        slowest = max(hostile, key=lambda n: windows[n][1])
        print(f"hostile pictures: slowest on Windows {windows[slowest][1]} us ({slowest}),"
              f" on Linux {max(linux[n][1] for n in hostile)} us")
    drawn = [n for n in windows_only if n in windows and read_only_on_windows(linux[n][0], windows[n][0])]
    print(f"metafiles that draw: {len(drawn)} of {len(windows_only)} refused on Linux and read on Windows")
    print(f"the Windows process took {elapsed:.1f} s for {len(windows)} files")
    for name in differ[:40]:
        print(f"DIFFERS {name}: Linux {linux[name][0]}, Windows {windows[name][0]}")
    if differ:
        print(f"FAILED: {len(differ)} files differ")
        failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
