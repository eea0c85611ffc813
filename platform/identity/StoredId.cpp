/*
 * Serves one id from memory for as long as the data folder stays the same, and goes back to the
 * file when the folder changes. Text from the file is trimmed before the UUID check, because the
 * writing side ends it with a newline.
 */
#include "platform/identity/StoredId.h"

#include <cctype>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "platform/identity/Uuid.h"

namespace platform {

namespace {

std::string Trim(std::string text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    size_t start = 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
    return text.substr(start);
}

}  // namespace

StoredId::StoredId(std::string fileName, std::string what) : fileName_(std::move(fileName)), what_(std::move(what)) {}

const std::string& StoredId::Get() {
    const auto& root = engine::DataFolder::Root();
    // Comparing the root as well makes a switch of data folder drop the cached id, so one folder's
    // id is not handed out for another.
    if (!id_.empty() && root == root_) return id_;
    root_ = root;
    id_.clear();

    if (auto text = engine::DataFolder::ReadText(fileName_)) {
        std::string stored = Trim(*text);
        if (IsUuidText(stored)) {
            id_ = stored;
            return id_;
        }
        engine::Log::Error("The stored " + what_ + " in " + fileName_ + " is damaged; a new one is made");
    }
    id_ = NewUuidV4();
    if (!engine::DataFolder::WriteText(fileName_, id_ + "\n"))
        engine::Log::Warning("The new " + what_ + " could not be stored in " + fileName_ +
                             "; it holds for this run only");
    return id_;
}

}  // namespace platform
