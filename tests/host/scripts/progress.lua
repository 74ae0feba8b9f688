-- Progress reaches the global <control name>_Progress, after every row of both passes.
local ex = os.getenv("PIXMURA_EXAMPLES") .. "/"
local out = os.getenv("PIXMURA_TEST_OUT")
local form = Form(10, 10)
local ship = form:AddControl("Ship")
local seen = {}
function Ship_Progress(pct)
  seen[#seen + 1] = pct
  DoEvents()
end
ship:ConvertToSprite(ex .. "ship.bmp", out .. "/ship.bmp")
-- ship.bmp is 64 x 48: 49 events per pass.
assert(#seen == 98, #seen)
assert(seen[1] == 0 and seen[49] == 35 and seen[50] == 35 and seen[98] == 100)
for i = 2, #seen do assert(seen[i] >= seen[i - 1], "progress never goes back") end

local picture, mask = LoadPicture(out .. "/ship.bmp"), LoadPicture(out .. "/ship.msk")
assert(picture.Width == 64 and mask.Height == 48)

-- An error raised by the handler ends the conversion and reaches the caller.
function Ship_Progress(pct)
  if pct >= 35 then error({Number = 777, Description = "stopped at " .. pct}) end
end
local ok, e = pcall(function() ship:ConvertToSprite(ex .. "ship.bmp", out .. "/again.bmp") end)
assert(not ok and e.Number == 777 and e.Description == "stopped at 35", tostring(e))
