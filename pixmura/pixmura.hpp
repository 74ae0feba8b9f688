#pragma once
// The public C++ API of the Pixmura control.
#include "control/pixmura.hpp"
#include "platform/automation/automation_error.hpp"
#include "platform/pictures/picture_files.hpp"
