#include <stdexcept>

#include "host/commands.hpp"

namespace pixmura::host {

int runDemo(const DemoOptions&) { throw std::runtime_error("the demo is not built yet"); }
int runConvert(const ConvertOptions&) { throw std::runtime_error("convert is not built yet"); }

}  // namespace pixmura::host
