// The control driven by JScript through its ProgID: JScript passes every
// argument by value (its numbers as Long or Double), which the control takes
// without writing any back, and it reads the control's errors by number and
// OLE's coercion errors as their HRESULTs.
//   cscript //nologo server_suite.js FOLDER
// FOLDER holds red_first.bmp, whose top-left pixel is pure red. Prints
// "ok N what" or "not ok N what: ..." per check and exits with the number of
// failed checks.
var folder = WScript.Arguments(0);
var picture = folder + "\\red_first.bmp";
var checks = 0, failures = 0;

function report(what, got, expected) {
  checks++;
  if (String(got) === String(expected)) {
    WScript.Echo("ok " + checks + " " + what);
  } else {
    failures++;
    WScript.Echo("not ok " + checks + " " + what + ": got [" + got + "], expected [" + expected + "]");
  }
}

// "0" for a call that succeeds, else its error's number (the low 16 bits of
// the HRESULT JScript shows) and description.
function outcome(call) {
  try {
    call();
    return "0";
  } catch (e) {
    return (e.number & 0xFFFF) + "|" + e.description;
  }
}

// The HRESULT of a failed call as JScript shows it, in hexadecimal: OLE's own
// results for a coercion, as OLE's dispatch answers them.
function failure(call) {
  try {
    call();
    return "0";
  } catch (e) {
    return (e.number >>> 0).toString(16);
  }
}

var p = new ActiveXObject("PixmuraControl.Pixmura");
report("SpriteOrder of a new instance", p.SpriteOrder, 0);
p.SpriteOrder = 1;
report("SpriteOrder set", p.SpriteOrder, 1);
report("Enabled of a new instance", p.Enabled, true);

report("LoadBitmap -1", outcome(function () { p.LoadBitmap(-1, picture); }),
       "1001|The BitmapNumber can't be negative");
report("LoadBitmap without its file name", outcome(function () { p.LoadBitmap(1); }),
       "449|Argument not optional");
report("LoadBitmap of a word", failure(function () { p.LoadBitmap("three", picture); }),
       "80020005");
report("LoadBitmap 40000 into an Integer", failure(function () { p.LoadBitmap(40000, picture); }), "8002000a");
report("SpriteOrder set to a word", failure(function () { p.SpriteOrder = "by number"; }), "80020005");

report("SetNewObject of an object with hDC", outcome(function () { p.SetNewObject({hDC: 0}); }), "0");
report("LoadBitmap", outcome(function () { p.LoadBitmap(1, picture); }), "0");
var x = 1.6;
report("ShowBitmap at a Double place", outcome(function () { p.ShowBitmap(1, x, 0); }), "0");
report("the Double is untouched", x, 1.6);
report("ConvertToSprite with both optional arguments left out",
       outcome(function () { p.ConvertToSprite(picture, folder + "\\js_default.bmp"); }), "0");
report("ConvertToSprite with a literal colour and UseFirstColor",
       outcome(function () { p.ConvertToSprite(picture, folder + "\\js_first.bmp", 0, true); }), "0");
report("ShowSprite of the converted sprite", outcome(function () {
  p.LoadSprite(2, folder + "\\js_first.bmp");
  p.ShowSprite(2, 0, 0);
}), "0");
p = null;

WScript.Echo(checks + " checks, " + failures + " failed");
WScript.Quit(failures);
