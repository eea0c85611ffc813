#include "engine/core/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

std::atomic<bool> gCrashBeforeRename{false};

fs::path DefaultDataRoot() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "frimpo2";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "frimpo2";
    return fs::temp_directory_path() / "frimpo2";
}

fs::path& DataRootStorage() {
    static fs::path root = DefaultDataRoot();
    return root;
}

std::vector<fs::path> DefaultAssetRoots() {
    std::vector<fs::path> roots;
#ifdef FRIMPO_ASSETS_DIR
    roots.emplace_back(FRIMPO_ASSETS_DIR);
#endif
#ifdef FRIMPO_GENERATED_ASSETS_DIR
    roots.emplace_back(FRIMPO_GENERATED_ASSETS_DIR);
#endif
    std::error_code ec;
    roots.push_back(fs::current_path(ec) / "assets");
    return roots;
}

std::vector<fs::path>& AssetRootsStorage() {
    static std::vector<fs::path> roots = DefaultAssetRoots();
    return roots;
}

// A relative name that stays inside its folder.
bool SafeRelative(std::string_view name) {
    if (name.empty()) return false;
    fs::path p{std::string(name)};
    if (p.is_absolute() || p.has_root_name()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

}  // namespace

bool WriteFileAtomic(const fs::path& path, const void* data, size_t size) {
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    static thread_local std::mt19937_64 rng{std::random_device{}()};
    // A hidden sibling, so listings by prefix never see a half-written file.
    std::string tempName(1, '.');
    tempName.append(path.filename().string()).append(".tmp").append(std::to_string(rng() % 1000000000ULL));
    fs::path temp = path.parent_path() / tempName;
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Could not write " + path.string() + ": " + std::strerror(errno));
        return false;
    }
    const auto* bytes = static_cast<const uint8_t*>(data);
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd, bytes + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            Log::Error("Could not write " + path.string() + ": " + std::strerror(errno));
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        done += static_cast<size_t>(n);
    }
    ::fsync(fd);
    ::close(fd);
    if (gCrashBeforeRename.exchange(false)) return false;  // as if the process died here
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        Log::Error("Could not replace " + path.string() + ": " + std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

std::optional<Bytes> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

const fs::path& DataFolder::Root() { return DataRootStorage(); }
void DataFolder::SetRoot(fs::path root) { DataRootStorage() = std::move(root); }

fs::path DataFolder::PathOf(std::string_view name) {
    if (!SafeRelative(name)) {
        Log::Error("Refused data file name outside the data folder: " + std::string(name));
        return {};
    }
    return Root() / fs::path(std::string(name));
}

bool DataFolder::Exists(std::string_view name) {
    auto p = PathOf(name);
    std::error_code ec;
    return !p.empty() && fs::is_regular_file(p, ec);
}

std::optional<uint64_t> DataFolder::Size(std::string_view name) {
    auto p = PathOf(name);
    std::error_code ec;
    if (p.empty()) return std::nullopt;
    auto size = fs::file_size(p, ec);
    if (ec) return std::nullopt;
    return size;
}

bool DataFolder::Delete(std::string_view name) {
    auto p = PathOf(name);
    std::error_code ec;
    return !p.empty() && fs::remove(p, ec);
}

std::optional<Bytes> DataFolder::ReadBytes(std::string_view name) {
    auto p = PathOf(name);
    if (p.empty()) return std::nullopt;
    return ReadFile(p);
}

std::optional<std::string> DataFolder::ReadText(std::string_view name) {
    auto bytes = ReadBytes(name);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool DataFolder::WriteBytes(std::string_view name, const void* data, size_t size) {
    auto p = PathOf(name);
    if (p.empty()) return false;
    return WriteFileAtomic(p, data, size);
}

bool DataFolder::Rename(std::string_view from, std::string_view to) {
    auto a = PathOf(from), b = PathOf(to);
    if (a.empty() || b.empty()) return false;
    std::error_code ec;
    if (b.has_parent_path()) fs::create_directories(b.parent_path(), ec);
    fs::rename(a, b, ec);
    if (ec) Log::Error("Could not rename " + a.string() + ": " + ec.message());
    return !ec;
}

std::vector<std::string> DataFolder::ListByPrefix(std::string_view prefix) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(Root(), ec)) {
        if (!entry.is_regular_file(ec)) continue;
        std::string name = entry.path().filename().string();
        if (!name.empty() && name[0] == '.') continue;  // temporaries of atomic writes
        if (name.compare(0, prefix.size(), prefix) == 0) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

void DataFolder::SimulateCrashBeforeRename(bool on) { gCrashBeforeRename = on; }

const std::vector<fs::path>& Resources::Roots() { return AssetRootsStorage(); }
void Resources::SetRoots(std::vector<fs::path> roots) { AssetRootsStorage() = std::move(roots); }
void Resources::AddRootFirst(fs::path root) {
    auto& roots = AssetRootsStorage();
    roots.insert(roots.begin(), std::move(root));
}

fs::path Resources::PathOf(std::string_view path) {
    if (!SafeRelative(path)) return {};
    std::error_code ec;
    for (const auto& root : Roots()) {
        fs::path p = root / fs::path(std::string(path));
        if (fs::is_regular_file(p, ec)) return p;
    }
    return {};
}

bool Resources::Exists(std::string_view path) {
    return !PathOf(path).empty();
}

std::optional<Bytes> Resources::ReadBytes(std::string_view path) {
    auto p = PathOf(path);
    if (p.empty()) return std::nullopt;
    return ReadFile(p);
}

std::optional<std::string> Resources::ReadText(std::string_view path) {
    auto bytes = ReadBytes(path);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace engine
