"""Small metafiles that draw: filled rectangles and lines in distinct colours,
as placeable WMFs and as EMFs, written record by record. Every one's frame is
FRAME_PIXELS at a screen of 96 pixels to the inch."""
import struct

RED, GREEN, BLUE, WHITE, ORANGE, PURPLE = 0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF, 0x0080FF, 0xFF0080  # COLORREFs

# A drawing is a list of steps: ("brush", colour), ("pen", colour) (width 1,
# solid), ("no pen",), ("rectangle", left, top, right, bottom), ("line", x0, y0, x1, y1).
RECTANGLES = [("no pen",), ("brush", RED), ("rectangle", 0, 0, 9, 7), ("brush", GREEN), ("rectangle", 1, 1, 5, 4),
              ("brush", BLUE), ("rectangle", 4, 3, 9, 7)]
LINES = [("no pen",), ("brush", WHITE), ("rectangle", 0, 0, 9, 7), ("pen", BLUE), ("line", 0, 0, 7, 0),
         ("pen", RED), ("line", 2, 1, 2, 5), ("pen", ORANGE), ("line", 3, 1, 7, 5)]
OUTLINED = [("brush", PURPLE), ("pen", GREEN), ("rectangle", 1, 1, 7, 5)]


# ---- WMF: records of 16-bit words ------------------------------------------

def wmf_record(function, *words):
    return struct.pack("<IH", 3 + len(words), function) + struct.pack(f"<{len(words)}H", *(w & 0xFFFF for w in words))


def wmf_colour(colour):
    return colour & 0xFFFF, colour >> 16


class ObjectTable:
    """A metafile's object table: an object replaced is deleted once its
    successor is selected, so three slots from first serve a pen and a brush."""
    def __init__(self, first, select, delete):
        self.free, self.slots, self.select, self.delete = {first, first + 1, first + 2}, {}, select, delete

    def replace(self, kind, create):
        """The records that create (create(slot)) and select the new object of kind."""
        slot = min(self.free - set(self.slots.values()))
        records = [create(slot), self.select(slot)]
        if kind in self.slots:
            records.append(self.delete(self.slots[kind]))
        self.slots[kind] = slot
        return records


def wmf_records(steps):
    records = []
    table = ObjectTable(0, lambda slot: wmf_record(0x012D, slot), lambda slot: wmf_record(0x01F0, slot))
    def select(kind, record):
        records.extend(table.replace(kind, lambda _: record))
    for step in steps:
        name, *values = step
        if name == "brush":
            select("brush", wmf_record(0x02FC, 0, *wmf_colour(values[0]), 0))
        elif name == "pen":
            select("pen", wmf_record(0x02FA, 0, 1, 0, *wmf_colour(values[0])))
        elif name == "no pen":
            select("pen", wmf_record(0x02FA, 5, 0, 0, 0, 0))
        elif name == "rectangle":
            left, top, right, bottom = values
            records.append(wmf_record(0x041B, bottom, right, top, left))
        elif name == "line":
            x0, y0, x1, y1 = values
            records += [wmf_record(0x0214, y0, x0), wmf_record(0x0213, y1, x1)]
    return records


def placeable_wmf(steps, width, height, inch=96, scale=1):
    """A placeable WMF whose frame is width x height units, inch to the inch; the
    drawing's coordinates are multiplied by scale."""
    scaled = [(s[0], *(v * scale for v in s[1:])) if s[0] in ("rectangle", "line") else s for s in steps]
    body = [wmf_record(0x020B, 0, 0), wmf_record(0x020C, height, width)] + wmf_records(scaled)
    body.append(struct.pack("<IH", 3, 0))
    words = 9 + sum(len(r) for r in body) // 2
    header = struct.pack("<HHHIHIH", 1, 9, 0x300, words, 3, max(len(r) for r in body) // 2, 0)
    placeable = struct.pack("<IHhhhhHI", 0x9AC6CDD7, 0, 0, 0, width, height, inch, 0)
    checksum = 0
    for (word,) in struct.iter_unpack("<H", placeable):
        checksum ^= word
    return placeable + struct.pack("<H", checksum) + header + b"".join(body)


# ---- EMF: records of 32-bit words ------------------------------------------

NULL_PEN = 0x80000008


def emf_record(kind, *values):
    return struct.pack(f"<{2 + len(values)}I", kind, 8 + 4 * len(values), *(v & 0xFFFFFFFF for v in values))


def emf_records(steps):
    records = []
    table = ObjectTable(1, lambda handle: emf_record(37, handle), lambda handle: emf_record(40, handle))
    def select(kind, record_kind, *values):
        records.extend(table.replace(kind, lambda handle: emf_record(record_kind, handle, *values)))
    for step in steps:
        name, *values = step
        if name == "brush":
            select("brush", 39, 0, values[0], 0)
        elif name == "pen":
            select("pen", 38, 0, 1, 0, values[0])
        elif name == "no pen":
            records.append(emf_record(37, NULL_PEN))
            if "pen" in table.slots:
                records.append(emf_record(40, table.slots.pop("pen")))
        elif name == "rectangle":
            records.append(emf_record(43, *values))
        elif name == "line":
            records += [emf_record(27, *values[:2]), emf_record(54, *values[2:])]
    return records


def emf(steps, width, height):
    """An EMF of width x height pixels of a 96 to the inch reference device, its
    frame the same in hundredths of a millimetre."""
    records = emf_records(steps)
    records.append(struct.pack("<5I", 14, 20, 0, 16, 20))
    frame = (0, 0, round(width * 2540 / 96), round(height * 2540 / 96))
    size = 88 + sum(len(r) for r in records)
    header = struct.pack("<II4i4iIIIIHHIII2i2i", 1, 88, 0, 0, width - 1, height - 1, *frame, 0x464D4520,
                         0x10000, size, len(records) + 1, 4, 0, 0, 0, 0, 960, 960, 254, 254)
    return header + b"".join(records)


FRAME_PIXELS = (8, 6)
_W, _H = FRAME_PIXELS
DRAWINGS = {
    "drawing-rectangles.wmf": placeable_wmf(RECTANGLES, _W, _H),
    "drawing-lines.wmf": placeable_wmf(LINES, _W, _H),
    "drawing-outlined.wmf": placeable_wmf(OUTLINED, _W, _H),
    "drawing-rectangles-half-scale.wmf": placeable_wmf(RECTANGLES, 2 * _W, 2 * _H, inch=192, scale=2),
    "drawing-rectangles.emf": emf(RECTANGLES, _W, _H),
    "drawing-lines.emf": emf(LINES, _W, _H),
    "drawing-outlined.emf": emf(OUTLINED, _W, _H),
}
