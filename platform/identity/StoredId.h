#pragma once
// A random UUID kept in a file of the data folder, the same across runs: read
// when present, made and written (atomically) when missing. A damaged file
// (not a UUID) is logged and replaced by a fresh id. When the file cannot be
// written the fresh id is still used for this process (logged), so callers
// always get an id and it is never shared between devices. The id is kept in
// memory per data folder.
#include <filesystem>
#include <string>

namespace platform {

class StoredId {
public:
    // `fileName` is a data-folder name ("platform/advertising_id.txt");
    // `what` names the id in log lines ("advertising id").
    StoredId(std::string fileName, std::string what);
    const std::string& Get();
    const std::string& FileName() const { return fileName_; }

private:
    std::string fileName_;
    std::string what_;
    std::string id_;
    std::filesystem::path root_;  // the data folder the id belongs to
};

}  // namespace platform
