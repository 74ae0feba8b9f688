#pragma once
// The public C++ API of the Pixmura control: the control itself, the automation
// values and errors it speaks, and the surfaces and pictures a host draws with.
#include "pixmura/control/pixmura.hpp"
#include "pixmura/platform/automation/automation_error.hpp"
#include "pixmura/platform/automation/dispatch.hpp"
#include "pixmura/platform/automation/variant.hpp"
#include "pixmura/platform/hosting/dispatch_object.hpp"
#include "pixmura/platform/pictures/picture_files.hpp"
#include "pixmura/platform/pictures/picture_limits.hpp"
#include "pixmura/platform/raster/block_transfer.hpp"
#include "pixmura/platform/raster/surface.hpp"
