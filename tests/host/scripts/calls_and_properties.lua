-- Calls and properties reach the control late-bound, by name, in any case.
local ex = os.getenv("PIXMURA_EXAMPLES") .. "/"
local form = Form(120, 80, RGB(0, 0, 255))
assert(form.Width == 120 and form.Height == 80)
assert(type(form.hDC) == "number" and form.hDC ~= 0)
assert(form:Point(0, 0) == RGB(0, 0, 255))
assert(form:Point(120, 0) == -1, "outside the form a pixel reads -1")

local px = form:AddControl("Pixmura1")
assert(px.SpriteOrder == 0, "a new control orders by time")
assert(px.Enabled == true)
px.SpriteOrder = 1
assert(px.spriteorder == 1, "names are case-insensitive")
assert(rgb(0, 0, 255) == RGB(0, 0, 255), "so are the host's global names")
px.Enabled = false
assert(px.Enabled == false)

px:LoadBitmap(3, ex .. "red_tile.bmp")
px:showbitmap(3, 10, 20)
local frame = RGB(90, 10, 10)
assert(form:Point(10, 20) == frame, "the bitmap is drawn on the form it sits on")
assert(form:Point(9, 20) == RGB(0, 0, 255))
px:RemoveBitmap(3)
assert(form:Point(10, 20) == RGB(0, 0, 255), "removing puts the background back")

-- Omitted optional arguments: the mask is found by the sprite's own name.
px:LoadSprite(1, ex .. "ball.bmp")
px:ShowSprite(1, 50, 20)
assert(form:Point(50, 20) == RGB(0, 0, 255), "the ball's corner is transparent")
assert(form:Point(70, 40) ~= RGB(0, 0, 255), "the ball's middle is drawn")

form:PSet(1, 1, RGB(1, 2, 3))
assert(form:Point(1, 1) == RGB(1, 2, 3))
form:Cls()
assert(form:Point(1, 1) == RGB(0, 0, 255) and form:Point(70, 40) == RGB(0, 0, 255))
DoEvents()
