-- An error nobody catches ends the script.
local form = Form(10, 10)
local px = form:AddControl("Pixmura1")
px:ShowSprite(7, 0, 0)
print("not reached")
