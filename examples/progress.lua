-- ConvertToSprite with a Progress handler, then the converted sprite on a form.
--   pixmura run examples/progress.lua --out ship.png
local here = debug.getinfo(1, "S").source:match("^@(.*)/") or "."
local out = os.tmpname()
local form = Form(160, 100, RGB(40, 90, 200))
local px = form:AddControl("Converter")

function Converter_Progress(pct)              -- <control name>_Progress
  io.write(string.format("\r%3d%%", pct))
  DoEvents()
end
px:ConvertToSprite(here .. "/ship.bmp", out .. ".bmp")  -- white is transparent
print()

px:LoadSprite(1, out .. ".bmp")               -- finds the mask out.msk by its name
px:ShowSprite(1, 48, 26)
os.remove(out .. ".bmp"); os.remove(out .. ".msk"); os.remove(out)
