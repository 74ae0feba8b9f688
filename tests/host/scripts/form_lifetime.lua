-- A form and its controls live while the script reaches the form or any of
-- them, and go together once it reaches none.
--   PIXMURA_FORMS_GROWTH_KB  when set: the most memory 2000 dropped forms, each
--                            with a control, may leave behind
local ex = os.getenv("PIXMURA_EXAMPLES") .. "/"
local growthLimit = tonumber(os.getenv("PIXMURA_FORMS_GROWTH_KB") or "")
local main = Form(8, 8)

local function residentKb()
  for line in io.lines("/proc/self/status") do
    local kb = line:match("^VmRSS:%s*(%d+) kB")
    if kb then return tonumber(kb) end
  end
end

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

local function dropForms(count)
  for i = 1, count do
    local dropped = Form(64, 48)
    local px = dropped:AddControl("Dropped")
    px:LoadBitmap(1, ex .. "red_tile.bmp")
    px:ShowBitmap(1, i % 16, 0)
  end
end
dropForms(200)
collectgarbage()
local before = residentKb()
dropForms(2000)
collectgarbage()
local after = residentKb()
print(string.format("2000 dropped forms with a control: %d kB -> %d kB", before, after))
if growthLimit then
  assert(after - before <= growthLimit, string.format("%d kB left behind", after - before))
end
assert(main.Width == 8, "the first form is the program's")
