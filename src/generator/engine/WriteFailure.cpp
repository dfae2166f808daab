/*
 * WriteFailure's message joins the failing path with the system's text for its errno. FailureText
 * rethrows a stored exception to read its what() text.
 */
#include "generator/engine/WriteFailure.h"

#include <utility>

#include "platform/io/SystemError.h"

namespace glx {

WriteFailure::WriteFailure(FileFailure failure)
    : std::runtime_error(failure.Path + ": " + FormatSystemError(failure.Error)), failure_(std::move(failure)) {}

std::string FailureText(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "unknown exception";
  }
}

}  // namespace glx
