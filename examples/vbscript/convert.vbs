' The Pixmura control created by its ProgID, as any script host does, turning
' a bitmap into a sprite and its mask. Run it with the cscript of the width of
' the control installed (a 32-bit control serves 32-bit hosts only):
'   cscript //nologo convert.vbs picture.bmp sprite.bmp
Dim px, transparent
Set px = CreateObject("PixmuraControl.Pixmura")
transparent = RGB(255, 255, 255)
px.ConvertToSprite WScript.Arguments(0), WScript.Arguments(1), transparent, False
WScript.Echo "wrote " & WScript.Arguments(1) & " and its mask"
