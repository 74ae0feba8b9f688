-- Form() without a size takes the one given with --size.
local form = Form()
form.BackColor = RGB(255, 0, 0)
form:Cls()
form:PSet(2, 1, RGB(0, 255, 0))
