-- Draws docs/lifting-chain.png: four overlapping sprites shown 1 to 4 in number
-- order (left), and the same after Refresh (right).
--   build/host/pixmura run docs/lifting-chain.lua --out docs/lifting-chain.png
local here = debug.getinfo(1, "S").source:match("^@(.*)/") or "."
local examples = here .. "/../examples/"
local form = Form(240, 80)
form:PaintPicture(examples .. "background.bmp", 0, 0)
for y = 0, 79 do form:PSet(120, y, RGB(255, 255, 255)) end

local function scene(name, left)
  local px = form:AddControl(name)
  px.SpriteOrder = 1
  for n = 1, 4 do
    px:LoadSprite(n, examples .. (n % 2 == 1 and "ball.bmp" or "star.bmp"))
  end
  for n = 1, 4 do px:ShowSprite(n, left + 8 + 15 * (n - 1), 20) end
  return px
end
scene("Shown", 0)
scene("Refreshed", 120):Refresh()
