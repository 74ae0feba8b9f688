' Shown with --window: the control sits in place on its form's window.
Set f = Form(64, 48, RGB(0, 0, 128))
Set px = f.AddControl("Pixmura1")
Print "in place"
