Print "before"
Set f = Form(2, 2)
f.PSet 1, 1
Print "never"
