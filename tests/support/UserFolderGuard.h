#pragma once
// Keeps tests out of the user's own data folder (see tests/main/TestMain.cpp).
//
// The guard makes a fresh stand-in home under the temporary folder, points
// HOME, XDG_DATA_HOME, XDG_CONFIG_HOME and XDG_CACHE_HOME at it, and checks
// that the data folder the engine would use by default now lies inside it.
// Strays() lists what appeared under the stand-in's data folders; the
// listener fails the test that just ended when there is anything, and clears
// it. The stand-in goes with the guard.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

class UserFolderGuard {
public:
    UserFolderGuard();
    ~UserFolderGuard();
    UserFolderGuard(const UserFolderGuard&) = delete;
    UserFolderGuard& operator=(const UserFolderGuard&) = delete;

    // False (with a line on stderr) when the stand-in could not be made or
    // the data folder was fixed before the guard could move it.
    bool Armed() const { return armed_; }
    const std::filesystem::path& Home() const { return home_; }
    // The data folder the game uses when nobody sets one.
    std::filesystem::path DefaultDataFolder() const;

    // Files and folders under the stand-in's data folders (relative paths).
    std::vector<std::string> Strays() const;
    // Empties the stand-in's data folders again.
    void Clear() const;

    // A listener that fails each test after which Strays() is not empty.
    std::unique_ptr<::testing::TestEventListener> MakeListener() const;

private:
    std::filesystem::path home_;
    bool armed_ = false;
};
