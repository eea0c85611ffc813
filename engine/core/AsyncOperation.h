#pragma once
// Something that finishes later: a scene load, a web request, a download.
// Routines can co_await any AsyncOperation (see Routine.h); the routine is
// resumed on the first frame on which IsDone() is true.
#include <memory>
#include <string>

namespace engine {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool IsDone() const = 0;
    // 0 to 1; 1 once done.
    virtual float Progress() const { return IsDone() ? 1.0f : 0.0f; }
    // True when the operation ended without doing its work; Error() says why.
    virtual bool Failed() const { return false; }
    virtual std::string Error() const { return {}; }
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace engine
