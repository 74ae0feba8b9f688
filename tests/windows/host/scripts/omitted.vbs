' ConvertToSprite with both optional arguments left out, as VBScript calls the
' control itself: white is the transparent colour.
Set f = Form(4, 4)
Set px = f.AddControl("Pixmura1")
px.ConvertToSprite "tiny.bmp", "omitted.bmp"
Print "converted"
