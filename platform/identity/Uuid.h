#pragma once
// Random (version 4) UUIDs from the secure random source, as lower-case
// "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx" text.
#include <string>
#include <string_view>

namespace platform {

std::string NewUuidV4();
// True for the 36-character hyphenated form (any version, either case).
bool IsUuidText(std::string_view text);

}  // namespace platform
