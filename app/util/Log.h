#pragma once
// The one wrapper every part of the game writes its diagnostic lines through.
// Each call hands exactly one line to the engine log at its level; the text
// goes out unchanged (no prefix, time or level word is added here). Callable
// from any thread (the analytics SDK's completion runs on a worker).
#include <exception>
#include <string_view>

namespace Voxtel::Util {

class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    // One error line with the exception's message (empty for an empty message).
    static void Error(const std::exception& exception);
    // The same for an exception caught as std::exception_ptr; a non-standard
    // exception gives an empty line. A null pointer writes nothing.
    static void Error(const std::exception_ptr& exception);
};

}  // namespace Voxtel::Util
