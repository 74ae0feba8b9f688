#pragma once
// The public C++ API of the Pixmura control.
#include "pixmura/control/pixmura.hpp"
#include "pixmura/platform/automation/automation_error.hpp"
#include "pixmura/platform/pictures/picture_files.hpp"
