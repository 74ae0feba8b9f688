Err.Raise 1001, "PixmuraControl", "Sprite Nr. 7 doesn't exist!", "C:\help\PixmuraHelp.hlp", 40
