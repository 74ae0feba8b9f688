-- Values a script should not hand to the bindings get a numbered error, and a
-- handler's error value is given back as it was, whatever its metamethods do.
local ex = os.getenv("PIXMURA_EXAMPLES") .. "/"
local out = os.getenv("PIXMURA_TEST_OUT")
local form = Form(10, 10)
local ship = form:AddControl("Ship")
local picture = LoadPicture(ex .. "ship.bmp")

local function number(f, ...)
  local ok, e = pcall(f, ...)
  assert(not ok, "expected an error")
  return type(e) == "table" and e.Number or e
end

-- Every metamethod given a value of another kind.
local objectMeta, pictureMeta = getmetatable(form), getmetatable(picture)
for _, other in ipairs({ {}, 42, "text", picture, false }) do
  assert(number(pictureMeta.__index, {}, "Width") == 13)
  assert(number(objectMeta.__index, other, "Width") == 13, tostring(other))
  assert(number(objectMeta.__newindex, other, "Width", 1) == 13, tostring(other))
  assert(number(objectMeta.__tostring, other) == 13, tostring(other))
  assert(objectMeta.__eq(form, other) == false)
  pictureMeta.__gc(other)
  objectMeta.__gc(other)
end
assert(number(pictureMeta.__index, form, "Width") == 13)
assert(objectMeta.__eq(form, form))

-- A finaliser run twice lets go once; what is left reads as nothing.
local doomed = LoadPicture(ex .. "ship.bmp")
pictureMeta.__gc(doomed)
pictureMeta.__gc(doomed)
assert(doomed.Width == nil)
local gone = form:AddPictureBox(2, 2)
objectMeta.__gc(gone)
objectMeta.__gc(gone)
assert(tostring(gone) == "Nothing")
assert(number(function() return gone.Width end) == 91)

-- A handler raises a value whose fields raise when read.
local hostile = setmetatable({}, {
  __index = function() error("no fields here") end,
  __tostring = function() error("no text either") end,
})
function Ship_Progress() error(hostile) end
for i = 1, 3 do
  local ok, e = pcall(function() ship:ConvertToSprite(ex .. "ship.bmp", out .. "/h" .. i .. ".bmp") end)
  assert(not ok and rawequal(e, hostile), tostring(i))
end
local errorMeta = getmetatable(select(2, pcall(function() ship:ShowBitmap(5, 0, 0) end)))
assert(errorMeta.__tostring(hostile) == "table")
assert(errorMeta.__tostring(7) == "7")

-- A handler raised in a coroutine runs on that coroutine.
local seen = 0
function Ship_Progress() seen = seen + 1 end
assert(coroutine.wrap(function()
  ship:ConvertToSprite(ex .. "ship.bmp", out .. "/co.bmp")
  return true
end)())
assert(seen == 98, seen)
function Ship_Progress() coroutine.yield() end
assert(not pcall(coroutine.wrap(function()
  ship:ConvertToSprite(ex .. "ship.bmp", out .. "/yield.bmp")
end)))
