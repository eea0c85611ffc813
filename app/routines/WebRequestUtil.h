#pragma once
// One-line test of a finished web request.
#include "engine/http/HttpClient.h"

namespace Voxtel::Util {

class WebRequestUtil {
public:
    // True exactly when the request ended in the HTTP client's success state
    // (an answer with a status below 400 arrived in full): no connection,
    // protocol or data-processing error, no time-out or abort.
    static bool IsWebRequestSuccess(const engine::HttpOperation& request) {
        return request.Result() == engine::HttpResult::Success;
    }
};

}  // namespace Voxtel::Util
