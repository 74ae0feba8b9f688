' Without the control's library registered, the form cannot create the control:
' the host links no copy of it.
On Error Resume Next
Set f = Form(2, 2)
Set px = f.AddControl("Pixmura1")
Print Err.Number & " | " & Err.Description & " | " & Err.Source
