// Pictures for the web tests, written in their own bytes.

// A 24-bit BMP of rows of 0xRRGGBB, top row first.
export function bmp(rows) {
  const height = rows.length, width = rows[0].length, stride = (width * 3 + 3) & ~3;
  const out = Buffer.alloc(54 + stride * height);
  out.write("BM", 0);
  out.writeUInt32LE(out.length, 2);
  out.writeUInt32LE(54, 10);
  out.writeUInt32LE(40, 14);
  out.writeInt32LE(width, 18);
  out.writeInt32LE(height, 22);
  out.writeUInt16LE(1, 26);
  out.writeUInt16LE(24, 28);
  rows.forEach((row, y) => row.forEach((p, x) => {
    const at = 54 + (height - 1 - y) * stride + x * 3;
    out[at] = p & 0xff;
    out[at + 1] = (p >> 8) & 0xff;
    out[at + 2] = p >> 16;
  }));
  return out;
}
