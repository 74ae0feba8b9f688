-- A 1000-sprite frame on the Linux host: every sprite shown at a new place in
-- time order, timed over FRAMES frames after two unmeasured ones.
local count, frames = 1000, 20
local form = Form(640, 480)
local px = form:AddControl("Pixmura1")
form:PaintPicture(os.getenv("PIXMURA_EXAMPLES") .. "/background.bmp", 0, 0)
for n = 1, count do px:LoadSprite(n, os.getenv("PIXMURA_EXAMPLES") .. "/ball.bmp") end
local function frame(f)
  for n = 1, count do px:ShowSprite(n, (n * 7 + f * 3) % 600, (n * 13 + f * 5) % 440) end
end
frame(0)
frame(1)
local start = os.clock()
for f = 2, frames + 1 do frame(f) end
print(string.format("%.3f", (os.clock() - start) * 1000 / frames))
