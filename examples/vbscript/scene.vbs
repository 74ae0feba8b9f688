' A small scene for pixmura.exe: a form, the Pixmura control on it, a bitmap
' shown and the form saved. Run it from a folder holding tile.bmp:
'   pixmura.exe run scene.vbs
Dim f, px
Set f = Form(6, 4, RGB(0, 0, 128))
Set px = f.AddControl("Pixmura1")
px.LoadBitmap 1, "tile.bmp"
px.ShowBitmap 1, 1, 1
f.SavePicture "scene.bmp"
Print "saved scene.bmp, " & Hex(f.Point(1, 1)) & " at 1,1"
