-- A soak (the tests run it short, bench/soak_bench long): calls that load,
-- show, move, remove, refresh and unload on four controls, pictures painted on
-- the form, and forms with controls made and dropped, while resident memory is
-- sampled.
--   PIXMURA_SOAK_CALLS   calls into the controls and the form (1000000)
--   PIXMURA_SOAK_FORMS   forms, each with a control, made and dropped (2000)
--   PIXMURA_SOAK_GROWTH_KB  when set: fails if memory after the warm-up (the
--                        first tenth) grows by more than this
--   PIXMURA_SOAK_SAMPLES when set: prints this many samples of memory over time
local ex = os.getenv("PIXMURA_EXAMPLES") .. "/"
local calls = tonumber(os.getenv("PIXMURA_SOAK_CALLS") or "1000000")
local forms = tonumber(os.getenv("PIXMURA_SOAK_FORMS") or "2000")
local growthLimit = tonumber(os.getenv("PIXMURA_SOAK_GROWTH_KB") or "")
local samples = tonumber(os.getenv("PIXMURA_SOAK_SAMPLES") or "0")

local function residentKb()
  for line in io.lines("/proc/self/status") do
    local kb = line:match("^VmRSS:%s*(%d+) kB")
    if kb then return tonumber(kb) end
  end
end

local form = Form(200, 150)
local controls = {}
for i = 1, 4 do controls[i] = form:AddControl("Soak" .. i) end
local tile = LoadPicture(ex .. "red_tile.bmp")

-- One round: 25 calls.
local function round(n)
  local px = controls[n % 4 + 1]
  local x, y = n % 150, (n * 7) % 100
  if n % 20 < 4 then
    px:LoadSprite(1, ex .. "ball.bmp")
    px:LoadBitmap(2, ex .. "blue_tile.bmp")
  end
  for step = 0, 4 do
    px:ShowSprite(1, x + step, y)
    px:ShowBitmap(2, y, x % 100 + step)
  end
  px:RemoveSprite(1)
  px:RemoveBitmap(2)
  px:ShowSprite(1, y, x % 100)
  px:Refresh()
  px:RemoveSprite(1)
  for _ = 1, 5 do form:PaintPicture(tile, x, y) end
  for _ = 1, 6 do px:DrawBitmap(2, x, y) end
  if n % 20 >= 16 then
    px:UnloadSprite(1)
    px:UnloadBitmap(2)
  end
end

local function dropForm(n)
  local dropped = Form(64, 48)
  local px = dropped:AddControl("Dropped")
  px:LoadBitmap(1, ex .. "red_tile.bmp")
  px:ShowBitmap(1, n % 30, 0)
  if n % 2 == 0 then dropped:AddPictureBox(16, 16):AddControl("OnABox") end
end

local rounds = calls // 25
local formEvery = math.max(1, rounds // math.max(1, forms))
local sampleEvery = samples > 0 and math.max(1, rounds // samples) or 0
local warmedUp, highest
local start = os.clock()
for n = 0, rounds - 1 do
  round(n)
  if n % formEvery == 0 then dropForm(n) end
  if n == rounds // 10 then
    collectgarbage()
    warmedUp = residentKb()
    highest = warmedUp
  end
  if warmedUp and n % 1000 == 0 then highest = math.max(highest, residentKb()) end
  if sampleEvery > 0 and n % sampleEvery == 0 then
    print(string.format("%9d calls %8.2f s %8d kB", n * 25, os.clock() - start, residentKb()))
  end
end
collectgarbage()
local final = residentKb()
highest = math.max(highest or final, final)
print(string.format("calls %d, forms %d, kB after warm-up %d, highest %d, at the end %d",
                    rounds * 25, forms, warmedUp or 0, highest, final))
if growthLimit then
  assert(highest - warmedUp <= growthLimit,
         string.format("memory grew by %d kB after the warm-up", highest - warmedUp))
end
