' The control from the registered library, placed on a form: it finds the form
' as its Parent and draws on it, its errors reach Err with their fields, its
' events reach the script, and by-reference arguments come back.
Set f = Form(4, 3, RGB(0, 0, 255))
Set px = f.AddControl("Pixmura1")
px.SpriteOrder = 1
Print "SpriteOrder " & px.SpriteOrder
px.LoadBitmap 1, "tiny.bmp"
px.ShowBitmap 1, 1, 0
Print "at (1, 0) " & Hex(f.Point(1, 0))
px.RemoveBitmap 1
Print "removed " & Hex(f.Point(1, 0))
On Error Resume Next
px.ShowBitmap 9, 0, 0
Print Err.Number & " | " & Err.Description & " | " & Err.HelpContext
Err.Clear
px.LoadBitmap -1, "tiny.bmp"
Print Err.Number & " | " & Err.Description
Err.Clear
On Error GoTo 0
' Its events reach the script's procedure named for the control.
Sub Pixmura1_Progress(Pct)
  Print "Progress " & Pct
End Sub
transparent = RGB(255, 0, 0)
px.ConvertToSprite "tiny.bmp", "sprite.bmp", transparent, True
Print "TransperentRGB " & transparent
' Both optional arguments left out: the member still has its places to write.
px.ConvertToSprite "tiny.bmp", "plain.bmp"
Print "optional arguments left out"
' VBScript's own LoadPicture comes before the host's global members (under Wine
' it is a stub that raises 445); the host's is reached through its item, Host,
' and its pictures reach the control as OLE pictures, from a variable by
' reference as from a value.
Set pic = Host.LoadPicture("tiny.bmp")
px.TransferBitmap 2, pic
px.ShowBitmap 2, 2, 1
Print "transferred " & Hex(f.Point(2, 1)) & " " & Hex(f.Point(3, 2)) & " " & TypeName(pic)
px.TransferBitmap 3, (pic)
px.ShowBitmap 3, 0, 0
Print "transferred " & Hex(f.Point(0, 0)) & " " & Hex(f.Point(1, 1))
