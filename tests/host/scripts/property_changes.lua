-- The control's changes of its persisted properties reach the container as the
-- global <control name>_PropertyChanged, with the property's name, in order.
local form = Form(4, 3)
local px = form:AddControl("Pixmura1")
local seen = {}
function Pixmura1_PropertyChanged(name) seen[#seen + 1] = name end
px.SpriteOrder = 1
px.Enabled = false
px.SpriteOrder = 0
assert(table.concat(seen, " ") == "SpriteOrder Enabled SpriteOrder", table.concat(seen, " "))
-- Reading a property, or a call that changes none, tells nothing.
local order, enabled = px.SpriteOrder, px.Enabled
px:Refresh()
assert(#seen == 3 and order == 0 and enabled == false, #seen)
-- Another control on the form tells its own procedure.
local other = form:AddControl("Other")
other.Enabled = false
assert(#seen == 3, #seen)
