' PaintPicture draws a picture file at a place, clipped by the form; SavePicture
' writes the form as a 24-bit BMP. tiny.bmp is 2 x 2: red, green / blue, white.
Dim f
Set f = Form(4, 3, RGB(0, 0, 0))
f.PaintPicture "tiny.bmp", 1, 1
Print Hex(f.Point(1, 1)) & " " & Hex(f.Point(2, 1)) & " " & Hex(f.Point(1, 2)) & " " & Hex(f.Point(2, 2)) & " " & Hex(f.Point(0, 0))
f.PaintPicture "tiny.bmp", 3, -1
Print Hex(f.Point(3, 0)) & " " & Hex(f.Point(3, 1))
f.SavePicture "saved.bmp"
Print "saved"
