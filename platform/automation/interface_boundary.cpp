/*
 * Translates whatever exception is in flight into the runtime's numbered errors, choosing the
 * number by exception type.
 */
#include "platform/automation/interface_boundary.hpp"

#include <new>
#include <stdexcept>
#include <system_error>

#include "pixmura/platform/automation/automation_error.hpp"
#include "pixmura/platform/automation/runtime_errors.hpp"

namespace pixmura::platform {

void rethrowAsAutomationError() {
  try {
    // Needs an exception being handled; without one, a bare throw ends the process through
    // std::terminate.
    throw;
  } catch (const AutomationError&) {
    // Passed on unchanged, so an error already carrying its number is not turned into
    // InternalError by the last handler.
    throw;
  } catch (const std::bad_alloc&) {
    raiseRuntimeError(RuntimeError::OutOfMemory);
  } catch (const std::length_error&) {  // a container asked for more than memory holds
    raiseRuntimeError(RuntimeError::OutOfMemory);
  } catch (const std::invalid_argument&) {
    raiseRuntimeError(RuntimeError::InvalidProcedureCall);
  } catch (const std::out_of_range&) {
    raiseRuntimeError(RuntimeError::InvalidProcedureCall);
  } catch (const std::system_error&) {  // files and streams
    // Also catches std::filesystem::filesystem_error and std::ios_base::failure, which derive from
    // it.
    raiseRuntimeError(RuntimeError::PathFileAccessError);
  } catch (...) {
    raiseRuntimeError(RuntimeError::InternalError);
  }
}

}  // namespace pixmura::platform
