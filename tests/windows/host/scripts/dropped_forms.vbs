' Forms made and dropped, each with a control that holds a loaded bitmap: what
' the script no longer reaches goes. A control kept without its form keeps the
' form it draws on, and a form kept without its control keeps what it drew.
Set kept = Form(4, 3, RGB(0, 0, 255)).AddControl("Kept")
kept.LoadBitmap 1, "tiny.bmp"
Set f = Form(4, 3, RGB(0, 0, 255))
Set c = f.AddControl("Drawn")
c.LoadBitmap 1, "tiny.bmp"
c.ShowBitmap 1, 1, 0
Set c = Nothing
For i = 1 To ROUNDS
  Set dropped = Form(64, 48, RGB(0, 0, 128))
  Set px = dropped.AddControl("Pixmura1")
  px.LoadBitmap 1, "tiny.bmp"
  px.ShowBitmap 1, i Mod 60, 0
  Set dropped = Nothing
Next
Set px = Nothing
kept.ShowBitmap 1, 1, 0
kept.Refresh
Print "kept control draws " & TypeName(kept)
Print "kept form at (1, 0) " & Hex(f.Point(1, 0))
