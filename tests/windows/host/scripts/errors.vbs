' Every error of the host's objects reaches Err with its number, description,
' source, help file and help context; the script goes on after each.
On Error Resume Next
Sub Report(what)
  Print what & ": " & Err.Number & " | " & Err.Description & " | " & Err.Source & " | " & Err.HelpFile & " | " & Err.HelpContext
  Err.Clear
End Sub

Dim f, g
Set f = Form(2, 2)
Set g = Form(0, 5) : Report "Form(0, 5)"
Set g = Form(2, 16385) : Report "Form(2, 16385)"
Set g = Form("wide", 2) : Report "Form(""wide"", 2)"
Set g = Form(40000000000, 2) : Report "Form(40000000000, 2)"
f.PaintPicture "missing.bmp", 0, 0 : Report "PaintPicture missing.bmp"
f.PaintPicture "not_a_picture.bmp", 0, 0 : Report "PaintPicture not_a_picture.bmp"
f.PaintPicture "tiny.bmp", 0 : Report "PaintPicture without y"
x = f.Point(1) : Report "Point(1)"
f.PSet "left", 0, 0 : Report "PSet ""left"", 0, 0"
f.PSet 0, 0 : Report "PSet 0, 0"
f.SavePicture "saved.gif" : Report "SavePicture saved.gif"
f.SavePicture "no such folder\saved.bmp" : Report "SavePicture into no folder"
f.Width = 5 : Report "Width = 5"
f.AddControl "" : Report "AddControl """""
Set g = f.AddPictureBox(0, 1) : Report "AddPictureBox(0, 1)"
f.Nonsense : Report "Nonsense"
Print Null : Report "Print Null"
Print "went on to the end"
