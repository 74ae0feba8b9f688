-- SetNewObject moves the drawing to a picture box on the form.
local ex = os.getenv("PIXMURA_EXAMPLES") .. "/"
local black, white = RGB(0, 0, 0), RGB(255, 255, 255)
local form = Form(100, 100, black)
local box = form:AddPictureBox(60, 60, white)
assert(box.Width == 60 and box:Point(0, 0) == white)
local px = form:AddControl("Pixmura1")
px:LoadBitmap(1, ex .. "blue_tile.bmp")

px:SetNewObject(box)
px:ShowBitmap(1, 5, 5)
assert(box:Point(5, 5) == RGB(10, 20, 90), "drawn into the picture box")
assert(form:Point(5, 5) == black, "the form is untouched")

local ok, e = pcall(function() px:SetNewObject(form) end)
assert(not ok and e.Number == 1004, "bitmaps still shown")
assert(e.Description == "There is still bitmaps shown on the old object!")

px:RemoveBitmap(1)
ok, e = pcall(function() px:SetNewObject(Nothing) end)
assert(not ok and e.Number == 1003 and e.Description == "The object specified doesn't support this control!")

px:SetNewObject(form)
px:ShowBitmap(1, 30, 30)
assert(form:Point(30, 30) == RGB(10, 20, 90))

local out = os.getenv("PIXMURA_TEST_OUT")
box:SavePicture(out .. "/box.bmp")
local saved = LoadPicture(out .. "/box.bmp")
assert(saved.Width == 60 and saved.Height == 60)
