/*
 * Keeps each error's text in the base class, where what and Message read the same string; what
 * they return is valid only as long as the exception object lives.
 */
#include "platform/core/Exceptions.h"

#include <utility>

namespace platform {

Exception::Exception(std::string message) : message_(std::move(message)) {}

const char* Exception::what() const noexcept {
    return message_.c_str();
}

const std::string& Exception::Message() const noexcept {
    return message_;
}

EOverflow::EOverflow() : Exception("Floating point overflow") {}

EStackOverflow::EStackOverflow() : Exception("Stack overflow") {}

EOutOfMemory::EOutOfMemory() : Exception("Out of memory") {}

EAbort::EAbort() : Exception("Operation aborted") {}

} // namespace platform
