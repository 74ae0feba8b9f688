-- A form and its controls live while the script reaches the form or any of
-- them (that they go once it reaches none, the soak measures).
local ex = os.getenv("PIXMURA_EXAMPLES") .. "/"
local main = Form(8, 8)

-- A control kept alone keeps its form: it still draws there.
local kept = Form(50, 50, RGB(0, 0, 255)):AddControl("Kept")
collectgarbage()
collectgarbage()
kept:LoadBitmap(1, ex .. "red_tile.bmp")
kept:ShowBitmap(1, 0, 0)
kept:RemoveBitmap(1)

-- A form kept alone keeps its controls: the name is still taken.
local form = Form(8, 8)
form:AddControl("Only")
collectgarbage()
collectgarbage()
assert(not pcall(form.AddControl, form, "Only"), "the control went without its form")

-- A picture box kept alone keeps its form and the controls on either.
local box = Form(9, 9):AddPictureBox(3, 3)
local onBox = box:AddControl("OnBox")
onBox = nil
collectgarbage()
assert(box.Width == 3 and not pcall(box.AddControl, box, "OnBox"))

assert(main.Width == 8, "the first form is the program's")
