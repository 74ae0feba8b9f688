-- Errors of the control and of the host arrive as objects with the automation
-- error's fields, and pcall catches them.
local form = Form(40, 40)
local px = form:AddControl("Pixmura1")

local function failure(f, ...)
  local ok, e = pcall(f, ...)
  assert(not ok, "expected an error")
  return e
end

local e = failure(function() px:ShowBitmap(5, 0, 0) end)
assert(e.Number == 1001, e.Number)
assert(e.Description == "Bitmap Nr. 5 doesn't exist!", e.Description)
assert(e.HelpContext == 40)
assert(e.HelpFile:match("PixmuraHelp%.hlp$"), e.HelpFile)
assert(e.Source ~= "")
assert(tostring(e) == "1001: Bitmap Nr. 5 doesn't exist!", tostring(e))

e = failure(function() px:LoadBitmap(-1, "x.bmp") end)
assert(e.Number == 1001 and e.Description == "The BitmapNumber can't be negative")

e = failure(function() px:RemoveSprite(12) end)
assert(e.Description == "The sprite with the number 12 doesn't exist", e.Description)

e = failure(function() px:LoadBitmap(1, "/no/such/file.bmp") end)
assert(e.Number == 53 or e.Number == 76, e.Number)

e = failure(function() px:NoSuchMethod() end)
assert(e.Number == 438, e.Number)
-- The description stays the runtime's; the host names the member beside it.
assert(e.Description == "Object doesn't support this property or method", e.Description)
assert(tostring(e) == "438: Object doesn't support this property or method: NoSuchMethod",
       tostring(e))

e = failure(function() px:ShowBitmap(1, "left", 0) end)
assert(e.Number == 13 and e.Description == "Type mismatch", e.Description)
assert(tostring(e) == "13: Type mismatch: argument 2 (x) of ShowBitmap", tostring(e))

e = failure(function() px.SpriteOrder = "by number" end)
assert(tostring(e) == "13: Type mismatch: the value given to SpriteOrder", tostring(e))

e = failure(function() px:LoadBitmap(1) end)
assert(e.Number == 449, "a required argument left out: " .. e.Number)

e = failure(function() px:LoadBitmap(40000, "x.bmp") end)
assert(e.Number == 6, "overflow of an Integer argument: " .. e.Number)

e = failure(LoadPicture, os.getenv("PIXMURA_TEST_OUT") .. "/missing.png")
assert(e.Number == 53, e.Number)

e = failure(function() Nothing:Refresh() end)
assert(e.Number == 91, e.Number)

-- The control stays usable after an error.
px.SpriteOrder = 1
assert(px.SpriteOrder == 1)
