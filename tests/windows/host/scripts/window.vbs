' Shown with --window: the form's window presents what its device context holds.
Set f = Form(5, 4, RGB(255, 0, 0))
f.PSet 1, 2, RGB(0, 0, 255)
DoEvents
f.PSet 4, 3, RGB(0, 255, 0)
Print "drawn"
