#pragma once
// What a command checks before it writes a file: that the write will succeed, so
// that a failure leaves nothing half done.
#include <string>

namespace pixmura::host {

// The file can be written as the control writes files: a new file is made in its
// folder and takes its place. Raises the runtime's error writing would meet: 76
// "Path not found" without the folder, 75 "Path/File access error" where a folder
// or device is in the file's place, 70 "Permission denied" where it may not be
// replaced or made.
void checkCanWrite(const std::string& path);

// The name ends in the extension (given with its dot, in lower case), in any case.
bool hasExtension(const std::string& path, const std::string& lowerCaseExtension);
// The name ends in ".bmp", in any case.
bool hasBmpExtension(const std::string& path);

}  // namespace pixmura::host
