-- A small form with a bitmap and a sprite on it, for the window test.
local ex = os.getenv("PIXMURA_EXAMPLES") .. "/"
local form = Form(96, 64, RGB(20, 120, 40))
local px = form:AddControl("Pixmura1")
px:LoadBitmap(1, ex .. "red_tile.bmp")
px:LoadSprite(1, ex .. "ball.bmp")
px:ShowBitmap(1, 4, 4)
px:ShowSprite(1, 40, 20)
for x = 0, 95 do form:PSet(x, 63, RGB(x * 2, 0, 255 - x * 2)) end
DoEvents()
