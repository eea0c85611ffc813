/*
 * Swaps the engine's shared data root for the object's lifetime, so instances may nest but not
 * otherwise overlap: an inner one saves the outer one's path and puts it back on destruction.
 */
#pragma once
// Points the data folder at a fresh temporary directory for one test and
// removes it afterwards.
#include <filesystem>
#include <random>
#include <string>

#include "engine/core/Files.h"

class TempDataFolder {
public:
    TempDataFolder() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("frimpo2-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
        previous_ = engine::DataFolder::Root();
        engine::DataFolder::SetRoot(path_);
    }
    ~TempDataFolder() {
        // The root goes back first, so it does not point at a folder being deleted; the error_code
        // overload keeps a failed removal from throwing out of the destructor.
        engine::DataFolder::SetRoot(previous_);
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};
