' The control's changes of its persisted properties reach the host through its
' property notifications, as the procedure named for the control, with the
' property's name, in order; reading them tells nothing.
Sub Pixmura1_PropertyChanged(Name)
  Print "changed " & Name
End Sub
Set f = Form(4, 3)
Set px = f.AddControl("Pixmura1")
px.SpriteOrder = 1
px.Enabled = False
Print "SpriteOrder " & px.SpriteOrder & ", Enabled " & px.Enabled
Set other = f.AddControl("Other")
other.SpriteOrder = 1
Print "the other control tells its own procedure"
