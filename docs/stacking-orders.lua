-- Draws docs/stacking-orders.png: the same calls under each stacking order.
--   build/host/pixmura run docs/stacking-orders.lua --out docs/stacking-orders.png
local here = debug.getinfo(1, "S").source:match("^@(.*)/") or "."
local examples = here .. "/../examples/"
local form = Form(300, 110)
form:PaintPicture(examples .. "background.bmp", 0, 0)
for y = 0, 109 do form:PSet(150, y, RGB(255, 255, 255)) end

-- Left half by number, right half by time; shown in this order in both.
local function scene(name, order, left)
  local px = form:AddControl(name)
  px.SpriteOrder = order
  px:LoadBitmap(1, examples .. "red_tile.bmp")
  px:LoadBitmap(2, examples .. "blue_tile.bmp")
  px:LoadSprite(1, examples .. "ball.bmp")
  px:LoadSprite(2, examples .. "star.bmp")
  px:ShowSprite(1, left + 6, 34)
  px:ShowSprite(2, left + 88, 18)
  px:ShowBitmap(2, left + 30, 12)
  px:ShowBitmap(1, left + 60, 44)
end
scene("ByNumber", 1, 0)
scene("ByTime", 0, 150)
