#pragma once

#include <exception>
#include <string>

namespace platform {

// Root of the program's errors: each carries the exact text the error box shows.
class Exception : public std::exception {
public:
    explicit Exception(std::string message);
    const char* what() const noexcept override;
    const std::string& Message() const noexcept;

private:
    std::string message_;
};

// Text that is not a number of the expected kind.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// An argument outside what a routine supports.
class ERangeError : public Exception {
public:
    using Exception::Exception;
};

// A real beyond the double range: "Floating point overflow".
class EOverflow : public Exception {
public:
    EOverflow();
};

// Raised before a recursion would exhaust its thread's stack: "Stack overflow".
class EStackOverflow : public Exception {
public:
    EStackOverflow();
};

// Memory, or the room for a computation's thread, ran out: "Out of memory".
class EOutOfMemory : public Exception {
public:
    EOutOfMemory();
};

// A computation the user cancelled; the error display stays silent for it.
class EAbort : public Exception {
public:
    EAbort();
};

} // namespace platform
