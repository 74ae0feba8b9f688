' A form's size, back colour and pixels: set, read back, cleared; picture boxes
' are forms of their own. The colours are COLORREFs, red in the low byte.
Dim f
Set f = Form(3, 2, RGB(10, 20, 30))
Print f.Width & "x" & f.Height & " back " & Hex(f.BackColor)
f.PSet 0, 0, RGB(255, 0, 0)
f.PSet 2, 1, RGB(0, 255, 0)
f.PSet 3, 0, RGB(0, 0, 255)
f.PSet -1, 0, RGB(0, 0, 255)
Print Hex(f.Point(0, 0)) & " " & Hex(f.Point(1, 0)) & " " & Hex(f.Point(2, 1)) & " " & f.Point(3, 0) & " " & f.Point(0, -1)
' The top byte of a colour is no colour.
f.PSet 1, 1, &H12345678
Print Hex(f.Point(1, 1))
f.BackColor = RGB(1, 2, 3)
Print "before Cls " & Hex(f.Point(0, 0))
f.Cls
Print "after Cls " & Hex(f.Point(0, 0)) & " " & Hex(f.Point(2, 1)) & " back " & Hex(f.BackColor)
Print TypeName(f.hDC) & " " & (f.hDC <> 0)

Dim box, tinted
Set box = f.AddPictureBox(2, 4)
Set tinted = f.AddPictureBox(1, 1, RGB(9, 8, 7))
Print "box " & box.Width & "x" & box.Height & " back " & Hex(box.BackColor) & " " & Hex(box.Point(1, 3)) & " " & Hex(tinted.Point(0, 0))
Print "own device contexts " & (box.hDC <> f.hDC And box.hDC <> tinted.hDC)
box.PSet 1, 3, RGB(0, 0, 255)
Print "drawn on the box alone " & Hex(box.Point(1, 3)) & " " & Hex(f.Point(1, 1))

' Form() without a size takes the one given with --size; black without a colour.
Dim plain
Set plain = Form()
Print "default " & plain.Width & "x" & plain.Height & " " & plain.Point(0, 0)
' The same object each time the script reaches it.
Print "same form " & (box Is box) & " " & (f Is plain)
