"""One scene of calls on the control, written out as a Lua script for the Linux
host and as a VBScript script for the Windows host, so that both run exactly the
same calls. After every call each script prints the call's number, name and
error number (0 when it succeeded) and saves the form as frameNN.bmp."""

# (member, arguments); a property put is ("=SpriteOrder", [value]).
CALLS = [
    ("=SpriteOrder", [1]),
    ("LoadBitmap", [1, "a.bmp"]),
    ("LoadBitmap", [2, "b.bmp"]),
    ("LoadSprite", [1, "s.bmp"]),
    ("LoadSprite", [2, "s.bmp", "s.msk"]),
    ("ShowBitmap", [1, 2, 1]),
    ("ShowBitmap", [2, 4, 3]),
    ("ShowSprite", [1, 3, 2]),
    ("ShowSprite", [2, 1, 4]),
    ("ShowBitmap", [1, 5, 2]),
    ("ShowSprite", [1, 6, 3]),
    ("RemoveBitmap", [2]),
    ("RemoveSprite", [1]),
    ("RemoveSprite", [1]),
    ("ShowSprite", [1, 0, 0]),
    ("Refresh", []),
    ("DrawBitmap", [2, 8, 0]),
    ("DrawSprite", [1, 9, 5]),
    ("ShowBitmap", [9, 0, 0]),
    ("RemoveBitmap", [-1]),
    ("=SpriteOrder", [0]),
    ("ShowBitmap", [2, 1, 1]),
    ("ShowSprite", [2, 2, 2]),
    ("ShowBitmap", [1, 3, 3]),
    ("ShowSprite", [1, 7, 1]),
    ("ShowBitmap", [2, 6, 2]),
    ("Refresh", []),
    ("RemoveBitmap", [1]),
    ("RemoveSprite", [2]),
    ("UnloadBitmap", [2]),
    ("ShowBitmap", [2, 0, 0]),
    ("Refresh", []),
]
FORM = (12, 8, (10, 20, 30))


def _literal(value):
    return f'"{value}"' if isinstance(value, str) else str(value)


def lua_script():
    width, height, (r, g, b) = FORM
    lines = [f"local frm = Form({width}, {height}, RGB({r}, {g}, {b}))",
             'local px = frm:AddControl("Pixmura1")',
             "local n = 0",
             "local function step(name, call)",
             "  n = n + 1",
             "  local ok, e = pcall(call)",
             '  print(n .. " " .. name .. " " .. (ok and 0 or e.Number))',
             '  frm:SavePicture(string.format("frame%02d.bmp", n))',
             "end"]
    for member, arguments in CALLS:
        if member.startswith("="):
            body = f"px.{member[1:]} = {_literal(arguments[0])}"
        else:
            body = f"px:{member}({', '.join(map(_literal, arguments))})"
        lines.append(f'step("{member.lstrip("=")}", function() {body} end)')
    return "\n".join(lines) + "\n"


def vbscript():
    width, height, (r, g, b) = FORM
    lines = [f"Set frm = Form({width}, {height}, RGB({r}, {g}, {b}))",
             'Set px = frm.AddControl("Pixmura1")',
             "n = 0",
             "Sub Done(name)",
             "  n = n + 1",
             '  Print n & " " & name & " " & Err.Number',
             "  Err.Clear",
             '  frm.SavePicture "frame" & Right("0" & n, 2) & ".bmp"',
             "End Sub",
             "On Error Resume Next"]
    for member, arguments in CALLS:
        if member.startswith("="):
            call = f"px.{member[1:]} = {_literal(arguments[0])}"
        else:
            call = f"px.{member} {', '.join(map(_literal, arguments))}".rstrip()
        lines.append(f'{call} : Done "{member.lstrip("=")}"')
    return "\r\n".join(lines) + "\r\n"
