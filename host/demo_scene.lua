-- The demo's scene: a host form with a Pixmura control on it, driven late-bound.
-- The demo command gives it EXAMPLES (the sample pictures), OUT (its output
-- folder) and Frame(caption), which keeps a picture of the form.
local ex = EXAMPLES .. "/"
local form = Form(320, 200)
local px = form:AddControl("Pixmura1")

form:PaintPicture(ex .. "background.bmp", 0, 0)
Frame("the host paints its background")

px:LoadBitmap(1, ex .. "red_tile.bmp")
px:LoadBitmap(2, ex .. "blue_tile.bmp")
px:LoadSprite(1, ex .. "ball.bmp")          -- the mask ball.msk is found by its name
px:LoadSprite(2, ex .. "star.bmp", ex .. "star.msk")

px.SpriteOrder = 1                          -- ocOrderByNumber
px:ShowBitmap(1, 40, 40)
px:ShowBitmap(2, 64, 64)
Frame("number order: bitmap 1 lies above bitmap 2, though shown first")

px:ShowSprite(2, 88, 40)
px:ShowSprite(1, 100, 70)
Frame("sprites keep their background: sprite 1 above sprite 2, both above bitmaps")

px:ShowSprite(1, 200, 110)
Frame("sprite 1 moved: the background under its old place is back")

px:RemoveSprite(1)
px:RemoveSprite(2)
px:RemoveBitmap(2)
px:RemoveBitmap(1)
Frame("everything removed: the form is as the host painted it")

-- A removed item keeps its saved background, and showing it again puts that back
-- first; loading the slots afresh forgets it, so the next scene starts clean.
px:LoadBitmap(1, ex .. "red_tile.bmp")
px:LoadBitmap(2, ex .. "blue_tile.bmp")
px:LoadSprite(1, ex .. "ball.bmp")
px:LoadSprite(2, ex .. "star.bmp")

-- Bitmap 1 comes before sprite 1, so the background sprite 1 saves holds the
-- bitmap: moving the sprite puts the bitmap back whole. Had the bitmap come
-- after, the sprite's older background would cut a notch into it, as specified.
px.SpriteOrder = 0                          -- ocOrderByTime
px:ShowBitmap(1, 75, 75)
px:ShowSprite(1, 50, 60)
px:ShowSprite(2, 105, 90)
Frame("time order: bitmap 1, then sprite 1, then sprite 2, the newest on top")

px:ShowBitmap(2, 95, 55)
Frame("bitmap 2 shown last lies above everything")

px:ShowSprite(1, 130, 70)
Frame("sprite 1 shown again: moved, and now the newest")

px:RemoveSprite(1)
Frame("sprite 1 removed: what lay under it is back")

local events, last = 0, nil
function Pixmura1_Progress(pct)
  events, last = events + 1, pct
end
px:ConvertToSprite(ex .. "ship.bmp", OUT .. "/ship_sprite.bmp")
print(string.format("ConvertToSprite raised %d Progress events, the last %d%%", events, last))
px:LoadSprite(3, OUT .. "/ship_sprite.bmp")
px:ShowSprite(3, 190, 120)
Frame("a converted sprite: the ship's white ground is transparent")

form:PaintPicture(ex .. "background.bmp", 0, 0)
Frame("the host paints over the form")

px:Refresh()
Frame("Refresh draws every shown item again, oldest first")

px:DrawSprite(2, 250, 20)
px:DrawBitmap(1, 10, 140)
Frame("DrawSprite and DrawBitmap stamp pictures without tracking them")
