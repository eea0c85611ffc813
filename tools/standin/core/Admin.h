#pragma once
// The stand-in's own endpoints under /standin/ (tests and developers only):
// readiness, the fault switch, database queries and set-up, the clock. Every
// one answers callers on loopback only.
#include <httplib.h>

#include <string>
#include <vector>

#include "tools/standin/core/Context.h"
#include "tools/standin/core/Http.h"

namespace standin {

void RegisterAdmin(httplib::Server& server, Context& ctx, std::vector<std::string> services);

// Refuses (403) a caller that is not on loopback; true when refused.
bool RefuseRemote(const httplib::Request& req, httplib::Response& res);

}  // namespace standin
