/*
 * Forwards text to the engine log at the matching level; an exception_ptr is rethrown and caught
 * here to reach its message.
 */
#include "app/util/Log.h"

#include "engine/core/Log.h"

namespace Voxtel::Util {

void Log::Info(std::string_view message) { engine::Log::Info(message); }

void Log::Warning(std::string_view message) { engine::Log::Warning(message); }

void Log::Error(std::string_view message) { engine::Log::Error(message); }

void Log::Error(const std::exception& exception) { engine::Log::Error(exception.what()); }

void Log::Error(const std::exception_ptr& exception) {
    // std::rethrow_exception requires a non-null pointer.
    if (!exception) return;
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    } catch (...) {
        engine::Log::Error("");
    }
}

}  // namespace Voxtel::Util
