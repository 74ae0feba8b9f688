-- A form with a Pixmura control on it: a bitmap and a sprite over a background.
--   pixmura run examples/hello.lua --out hello.png
local here = debug.getinfo(1, "S").source:match("^@(.*)/") or "."
local form = Form(320, 200)
form:PaintPicture(here .. "/background.bmp", 0, 0)

local px = form:AddControl("Pixmura1")
px:LoadBitmap(1, here .. "/red_tile.bmp")
px:LoadSprite(1, here .. "/ball.bmp")        -- its mask is ball.msk
px:ShowBitmap(1, 100, 60)
px:ShowSprite(1, 130, 80)                    -- the corners stay transparent

local ok, e = pcall(function() px:ShowSprite(9, 0, 0) end)
print(ok, e.Number, e.Description)           -- false 1001 Sprite Nr. 9 doesn't exist!
