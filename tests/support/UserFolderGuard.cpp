/*
 * Redirects the process's home and XDG variables into a temporary tree, then asks the engine for
 * its data root to confirm that the redirect took effect. The order matters: the variables must be
 * set before that first call to Root(). From then on a gtest listener looks through the tree after
 * each test, reports leftovers as a failure of that test and empties the tree. The listener holds
 * only a reference, so the guard must outlive it.
 */
#include "support/UserFolderGuard.h"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <system_error>

#include "engine/core/Files.h"

namespace fs = std::filesystem;

namespace {

fs::path DataHome(const fs::path& home) { return home / ".local" / "share"; }

class StrayListener : public ::testing::EmptyTestEventListener {
public:
    explicit StrayListener(const UserFolderGuard& guard) : guard_(guard) {}

    void OnTestEnd(const ::testing::TestInfo&) override {
        const auto strays = guard_.Strays();
        if (strays.empty()) return;
        std::string names;
        for (const auto& name : strays) names += "\n    " + name;
        ADD_FAILURE() << "The test wrote into the user's own data folder (" << guard_.DefaultDataFolder().string()
                      << " stands in for it) instead of a temporary folder of its own; it left:" << names;
        // Emptied after the report, so the next test is not blamed for the same files.
        guard_.Clear();
    }

private:
    const UserFolderGuard& guard_;
};

}  // namespace

UserFolderGuard::UserFolderGuard() {
    std::random_device rd;
    std::error_code ec;
    home_ = fs::temp_directory_path(ec) / ("frimpo2-user-home-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(DataHome(home_), ec);
    if (ec) {
        std::fprintf(stderr, "UserFolderGuard: cannot make %s: %s\n", home_.c_str(), ec.message().c_str());
        return;
    }
    setenv("HOME", home_.c_str(), 1);
    setenv("XDG_DATA_HOME", DataHome(home_).c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home_ / ".config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home_ / ".cache").c_str(), 1);
    // The engine reads the default once, on first use: it must not have been
    // used before main.
    const fs::path root = engine::DataFolder::Root();
    // The expected path is .local/share/frimpo2 under the new home; any other root means the
    // variables came too late, and the guard stays unarmed.
    if (root != DefaultDataFolder()) {
        std::fprintf(stderr, "UserFolderGuard: the data folder was fixed before the tests started (%s)\n",
                     root.c_str());
        return;
    }
    armed_ = true;
}

UserFolderGuard::~UserFolderGuard() {
    std::error_code ec;
    if (!home_.empty()) fs::remove_all(home_, ec);
}

fs::path UserFolderGuard::DefaultDataFolder() const { return DataHome(home_) / "frimpo2"; }

std::vector<std::string> UserFolderGuard::Strays() const {
    std::vector<std::string> found;
    std::error_code ec;
    const fs::path data = DataHome(home_);
    // An error while opening or advancing ends the walk instead of throwing. Folders are passed
    // over, so a stray shows as a path such as frimpo2/save.dat.
    for (auto it = fs::recursive_directory_iterator(data, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_directory(ec)) continue;
        found.push_back(fs::relative(it->path(), data, ec).string());
    }
    // An empty folder left behind counts too: something made it.
    if (found.empty() && fs::exists(DefaultDataFolder(), ec)) found.push_back("frimpo2/");
    return found;
}

void UserFolderGuard::Clear() const {
    std::error_code ec;
    const fs::path data = DataHome(home_);
    // Deletes what is inside the share folder but keeps the folder itself, where the next walk
    // starts.
    for (const auto& entry : fs::directory_iterator(data, ec)) fs::remove_all(entry.path(), ec);
}

std::unique_ptr<::testing::TestEventListener> UserFolderGuard::MakeListener() const {
    return std::make_unique<StrayListener>(*this);
}
