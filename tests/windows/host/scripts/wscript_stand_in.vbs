' What the control's VBScript suite uses of the script host's WScript object,
' on pixmura.exe's Print; the suite's folder comes in as FOLDER.
Class ScriptHostStandIn
  Public Property Get Arguments(index)
    Arguments = "FOLDER"
  End Property
  Public Sub Echo(text)
    Print text
  End Sub
  Public Sub Quit(failed)
    If failed <> 0 Then Err.Raise 5
  End Sub
End Class
Dim WScript
Set WScript = New ScriptHostStandIn
