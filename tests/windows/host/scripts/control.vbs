' The control made through COM from the registered library and placed on a
' form: it loads the form's saved properties, draws on the form it finds as its
' Parent, raises its events into the procedures named after it, and its errors
' and those of its event handlers reach Err with every field.
Dim f, px
Set f = Form(8, 6, RGB(0, 0, 128))
Set px = f.AddControl("Pixmura1")
Print TypeName(px) & " SpriteOrder " & px.SpriteOrder & " Enabled " & px.Enabled
px.LoadBitmap 1, "tiny.bmp"
px.ShowBitmap 1, 2, 3
Print "shown on its form " & Hex(f.Point(2, 3)) & " " & Hex(f.Point(3, 4)) & " " & Hex(f.Point(1, 3))
px.RemoveBitmap 1
Print "removed " & Hex(f.Point(2, 3))

On Error Resume Next
px.ShowSprite 9, 0, 0
Print Err.Number & " | " & Err.Description & " | " & Err.Source & " | " & Err.HelpFile & " | " & Err.HelpContext
Err.Clear
On Error Goto 0

Dim seen, transparent
Sub Pixmura1_Progress(Pct)
  seen = seen & " " & Pct
End Sub
Sub Other_Progress(Pct)
  seen = seen & " other:" & Pct
  If stopAt >= 0 And Pct >= stopAt Then Err.Raise 777, "the handler", "stopped at " & Pct, "handler.hlp", 5
End Sub
Dim stopAt : stopAt = -1
transparent = RGB(255, 255, 255)
px.ConvertToSprite "tiny.bmp", "sprite.bmp", transparent, False
Print "progress" & seen

Dim other
Set other = f.AddControl("Other")
seen = ""
transparent = 0
other.ConvertToSprite "tiny.bmp", "first.bmp", transparent, True
Print "progress" & seen & ", transparent " & Hex(transparent)

' An error raised by a handler ends the conversion and reaches the caller.
seen = ""
stopAt = 35
On Error Resume Next
other.ConvertToSprite "tiny.bmp", "stopped.bmp", transparent, False
Print "stopped: " & Err.Number & " | " & Err.Description & " | " & Err.Source & " | " & Err.HelpFile & " | " & Err.HelpContext & " after" & seen
Err.Clear
On Error Goto 0

' Another drawing target: a picture box of the form.
Dim box
Set box = f.AddPictureBox(4, 4, RGB(0, 255, 0))
other.SetNewObject box
other.LoadBitmap 0, "tiny.bmp"
other.ShowBitmap 0, 1, 1
Print "on the box " & Hex(box.Point(1, 1)) & ", the form keeps " & Hex(f.Point(1, 1))

On Error Resume Next
f.AddControl "other"
Print "a second Other: " & Err.Number & " | " & Err.Description
