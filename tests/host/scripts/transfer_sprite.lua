-- Pictures the host loads itself go into the slots with TransferSprite and TransferBitmap.
local ex = os.getenv("PIXMURA_EXAMPLES") .. "/"
local green = RGB(0, 200, 0)
local form = Form(80, 60, green)
local px = form:AddControl("Pixmura1")

local sprite, mask = LoadPicture(ex .. "star.bmp"), LoadPicture(ex .. "star.msk")
assert(sprite.Width == 48 and mask.Height == 48)
px:TransferSprite(4, sprite, mask)
px:ShowSprite(4, 10, 5)
assert(form:Point(10, 5) == green, "outside the star the form shows through")
assert(form:Point(10 + 23, 5 + 23) == RGB(250, 210, 40), "the star's middle")

px:TransferBitmap(2, LoadPicture(ex .. "red_tile.bmp"))
px:DrawBitmap(2, 0, 0)
assert(form:Point(0, 0) == RGB(90, 10, 10))

form:PaintPicture(sprite, 70, 50)
assert(form:Point(70, 50) == RGB(0, 0, 0), "the host paints a picture object as it is")
