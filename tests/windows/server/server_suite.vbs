' The control driven by VBScript as a Windows host drives it: created by its
' ProgID through COM, called late bound, its errors in Err with all fields.
'   cscript //nologo server_suite.vbs FOLDER
' FOLDER holds the registered pixmura.dll and red_first.bmp, a 3 x 2 picture
' whose top-left pixel is pure red. Prints "ok N what" or "not ok N what: ..."
' per check and exits with the number of failed checks.
Option Explicit

Dim folder, helpFile, picture, checks, failures
folder = WScript.Arguments(0)
helpFile = folder & "\PixmuraHelp.hlp"
picture = folder & "\red_first.bmp"
checks = 0
failures = 0

Sub Report(what, got, expected)
  checks = checks + 1
  If CStr(got) = CStr(expected) Then
    WScript.Echo "ok " & checks & " " & what
  Else
    failures = failures + 1
    WScript.Echo "not ok " & checks & " " & what & ": got [" & got & "], expected [" & expected & "]"
  End If
End Sub

' The last statement's error with every field, then no error any more.
Function Raised()
  Raised = Err.Number & "|" & Err.Description & "|" & Err.HelpFile & "|" & Err.HelpContext & "|" & Err.Source
  Err.Clear
End Function

Function NoError()
  NoError = "0|||0|"
End Function

' The control's own errors: help file beside the library, contexts 40 to 43,
' the platform's default source.
Function ControlError(number, description)
  ControlError = number & "|" & description & "|" & helpFile & "|" & (number - 961) & "|PixmuraControl"
End Function

' The platform's errors: the runtime's number and text, no help.
Function RuntimeError(number, description)
  RuntimeError = number & "|" & description & "||0|PixmuraControl"
End Function

Sub Expect(what, expected)
  Report what, Raised(), expected
End Sub

' Errors that VBScript raises itself from what OLE answers (coercions, names):
' their source is VBScript's, so the number and text are what count.
Sub ExpectNumber(what, number, description)
  Report what, Err.Number & "|" & Err.Description, number & "|" & description
  Err.Clear
End Sub

' Objects the control may be given as its drawing target, or not.
Class DrawingTarget
  Public hDC
End Class
Class NoDeviceContext
  Public Caption
End Class

Dim p, target, other, n, x, y, transparent, mask
On Error Resume Next

Set p = CreateObject("PixmuraControl.Pixmura")
Expect "CreateObject by ProgID", NoError()

' ---- properties
Report "SpriteOrder of a new instance", p.SpriteOrder, 0
Report "Enabled of a new instance", p.Enabled, True
p.SpriteOrder = 1
Report "SpriteOrder set to ocOrderByNumber", p.SpriteOrder, 1
p.SpriteOrder = 7
Report "SpriteOrder keeps any value", p.SpriteOrder, 7
p.Enabled = False
Report "Enabled set to False", p.Enabled, False
p.Enabled = True
p.SpriteOrder = 0
Expect "setting the properties", NoError()

' ---- no drawing target yet: the device context cannot be read
p.Refresh
Expect "Refresh without a drawing target", RuntimeError(91, "Object variable or With block variable not set")

' ---- the drawing target
p.SetNewObject Nothing
Expect "SetNewObject Nothing", ControlError(1003, "The object specified doesn't support this control!")
Set other = New NoDeviceContext
p.SetNewObject other
Expect "SetNewObject of an object without hDC", ControlError(1003, "The object specified doesn't support this control!")
Set target = New DrawingTarget
target.hDC = 0
p.SetNewObject target
Expect "SetNewObject of an object with hDC", NoError()

' ---- the control's numbered errors
p.LoadBitmap -1, picture
Expect "LoadBitmap -1", ControlError(1001, "The BitmapNumber can't be negative")
p.LoadSprite -1, picture
Expect "LoadSprite -1", ControlError(1001, "The SpriteNumber can't be negative")
p.UnloadBitmap -1
Expect "UnloadBitmap -1", ControlError(1001, "The BitmapNumber can't be negative")
p.UnloadSprite -1
Expect "UnloadSprite -1", ControlError(1001, "The SpriteNumber can't be negative")
p.RemoveBitmap -1
Expect "RemoveBitmap -1", ControlError(1001, "The BitmapNumber can't be negative")
p.RemoveSprite -1
Expect "RemoveSprite -1", ControlError(1001, "The SpriteNumber can't be negative")
p.ShowBitmap 5, 0, 0
Expect "ShowBitmap 5", ControlError(1001, "Bitmap Nr. 5 doesn't exist!")
p.ShowBitmap -3, 0, 0
Expect "ShowBitmap -3", ControlError(1001, "Bitmap Nr.-3 doesn't exist!")
p.ShowSprite 5, 0, 0
Expect "ShowSprite 5", ControlError(1001, "Sprite Nr. 5 doesn't exist!")
p.DrawBitmap 0, 0, 0
Expect "DrawBitmap 0", ControlError(1001, "Bitmap Nr. 0 doesn't exist!")
p.DrawSprite 5, 0, 0
Expect "DrawSprite 5", ControlError(1001, "Sprite Nr. 5 doesn't exist!")
p.RemoveBitmap 12
Expect "RemoveBitmap 12", ControlError(1001, "The Bitmap with the number 12 doesn't exist")
p.RemoveSprite 12
Expect "RemoveSprite 12", ControlError(1001, "The sprite with the number 12 doesn't exist")
p.UnloadBitmap 3
Expect "UnloadBitmap 3", ControlError(1001, "The bitmap is already unloaded")
p.UnloadSprite 3
Expect "UnloadSprite 3", ControlError(1001, "The sprite is already unloaded")

' ---- the platform's errors, with the same numbers and texts
p.LoadBitmap 1, folder & "\no such file.bmp"
Expect "LoadBitmap of a missing file", RuntimeError(53, "File not found")
p.LoadBitmap 1
Expect "LoadBitmap without its file name", RuntimeError(449, "Argument not optional")
p.LoadBitmap , picture
Expect "LoadBitmap without its number", RuntimeError(449, "Argument not optional")
p.LoadBitmap 1, picture, 3
Expect "LoadBitmap with an argument too many", _
  RuntimeError(450, "Wrong number of arguments or invalid property assignment")
p.LoadBitmap 40000, picture
ExpectNumber "LoadBitmap 40000 into an Integer", 6, "Overflow"
p.LoadBitmap "three", picture
ExpectNumber "LoadBitmap of a word", 13, "Type mismatch"
p.SpriteOrder = "by number"
ExpectNumber "SpriteOrder set to a word", 13, "Type mismatch"
p.NoSuchMember 1
ExpectNumber "a member the control does not have", 438, "Object doesn't support this property or method"

' ---- loading, showing and removing, with variables passed by reference
n = 1 : x = 0 : y = 0
p.LoadBitmap n, picture
Expect "LoadBitmap n, file", NoError()
p.RemoveBitmap n
Expect "RemoveBitmap of a bitmap not shown", ControlError(1002, "The bitmap is not shown and can not be removed")
p.ShowBitmap n, x, y
Expect "ShowBitmap n, x, y", NoError()
Report "a variable passed by reference keeps its value", n, 1
Dim slotText, placeDouble, placeFlag, slotByte
slotText = "1" : placeDouble = 1.6 : placeFlag = True : slotByte = CByte(1)
p.ShowBitmap slotText, placeDouble, placeFlag
Expect "ShowBitmap with a String, a Double and a Boolean", NoError()
Report "a String slot number stays the String", TypeName(slotText) & " " & slotText, "String 1"
Report "a Double place stays the Double", TypeName(placeDouble) & " " & placeDouble, "Double 1.6"
Report "a Boolean place stays the Boolean", TypeName(placeFlag) & " " & placeFlag, "Boolean True"
p.ShowBitmap slotByte, x, y
Report "a Byte slot number stays the Byte", TypeName(slotByte) & " " & slotByte, "Byte 1"
p.SetNewObject target
Expect "SetNewObject with a bitmap shown", ControlError(1004, "There is still bitmaps shown on the old object!")
p.RemoveBitmap 1
Expect "RemoveBitmap of a shown bitmap", NoError()
p.ShowBitmap 1, 40000, 0
Expect "ShowBitmap at a place beyond 16 bits", RuntimeError(6, "Overflow")
p.DrawBitmap 1, 1, 1
p.Refresh
Expect "DrawBitmap and Refresh", NoError()

' ---- conversion: omitted optional arguments, and TransperentRGB written back
p.ConvertToSprite picture, folder & "\converted.bmp"
Expect "ConvertToSprite with both optional arguments left out", NoError()
transparent = 0
p.ConvertToSprite picture, folder & "\first.bmp", transparent, True
Expect "ConvertToSprite with UseFirstColor", NoError()
Report "TransperentRGB receives the top-left colour", transparent, RGB(255, 0, 0)
p.ConvertToSprite picture, folder & "\literal.bmp", 0, True
Expect "ConvertToSprite with a literal colour and UseFirstColor", NoError()
Dim useFirst
transparent = "0" : useFirst = 1
p.ConvertToSprite picture, folder & "\first.bmp", transparent, useFirst
Report "TransperentRGB holding a String gets the colour as a Long", _
  TypeName(transparent) & " " & transparent, "Long " & RGB(255, 0, 0)
Report "UseFirstColor given as 1 stays the Integer", TypeName(useFirst) & " " & useFirst, "Integer 1"
transparent = "65280"
p.ConvertToSprite picture, folder & "\kept.bmp", transparent, False
Report "without UseFirstColor TransperentRGB stays as it was", TypeName(transparent) & " " & transparent, _
  "String 65280"
p.LoadSprite 2, folder & "\converted.bmp"
Expect "LoadSprite with MaskFilename left out finds the converted mask", NoError()
mask = folder & "\first.msk"
p.LoadSprite 3, folder & "\first.bmp", mask
Expect "LoadSprite with its mask named", NoError()
p.RemoveSprite 2
Expect "RemoveSprite of a sprite not shown", ControlError(1002, "The sprite is not shown and can not be removed")
p.ShowSprite 2, 0, 0
p.SetNewObject target
Expect "SetNewObject with a sprite shown", ControlError(1004, "There is still sprites shown on the old object!")
p.RemoveSprite 2
p.DrawSprite 3, 2, 2
p.UnloadSprite 2
p.UnloadSprite 3
p.UnloadBitmap 1
Expect "ShowSprite, RemoveSprite, DrawSprite and unloading", NoError()
p.UnloadBitmap 1
Expect "UnloadBitmap of an unloaded bitmap", ControlError(1001, "The bitmap is already unloaded")

' ---- the rest of the interface
p.TransferBitmap -1, Nothing
Expect "TransferBitmap -1", ControlError(1001, "The BitmapNumber can't be negative")
p.TransferSprite -1, Nothing, Nothing
Expect "TransferSprite -1", ControlError(1001, "The SpriteNumber can't be negative")
p.About
Expect "About", NoError()

' ---- a new instance is its own
Dim q
Set q = CreateObject("PixmuraControl.Pixmura")
p.SpriteOrder = 1
Report "a second instance keeps its own SpriteOrder", q.SpriteOrder, 0
Set q = Nothing
Set p = Nothing
Expect "releasing the instances", NoError()

WScript.Echo checks & " checks, " & failures & " failed"
WScript.Quit failures
