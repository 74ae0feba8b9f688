-- A control on a form opens its About box, for the window test.
local form = Form(48, 32, RGB(20, 120, 40))
local px = form:AddControl("Pixmura1")
px:About()
DoEvents()
