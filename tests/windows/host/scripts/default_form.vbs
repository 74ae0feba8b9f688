' Form() without a size takes the one given with --size.
Set f = Form()
f.BackColor = RGB(255, 0, 0)
f.Cls
f.PSet 2, 1, RGB(0, 255, 0)
