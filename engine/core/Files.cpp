/*
 * Stores the player's data files and finds assets by relative name. DataFolder and Resources check
 * a name with SafeRelative before joining it to a root; a refused name becomes an empty path,
 * which their callers turn into false or nullopt. Writes fill a hidden temporary beside the
 * target, flush it, rename it over the target and flush the folder, so a reader finds either the
 * old content or the new. Temporaries that an interrupted write leaves behind are recognised by
 * name and removed by RemoveLeftovers.
 */
#include "engine/core/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// Used up by the first write that gets as far as the rename, while gDiskFull stays in force until
// it is switched off.
std::atomic<bool> gCrashBeforeRename{false};
std::atomic<bool> gDiskFull{false};

fs::path DefaultDataRoot() {
    // A variable that is set but empty counts as unset; otherwise the result would be a path
    // relative to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "frimpo2";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "frimpo2";
    return fs::temp_directory_path() / "frimpo2";
}

fs::path& DataRootStorage() {
    // Worked out on first use, so the environment is read then and no other file's static
    // initialisation order matters.
    static fs::path root = DefaultDataRoot();
    return root;
}

std::vector<fs::path> DefaultAssetRoots() {
    // The order is the search order: Resources::PathOf takes the first root that has the file, so
    // the working directory's assets come last.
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
    // Compares whole path parts, so "a..b" passes while "maps/../x" is refused.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

}  // namespace

namespace {

std::function<void(DataFolder::WritePoint, const fs::path&)>& WritePointHook() {
    static std::function<void(DataFolder::WritePoint, const fs::path&)> hook;
    return hook;
}

void AtWritePoint(DataFolder::WritePoint point, const fs::path& path) {
    // The hook is given the final path, not the temporary's. With no hook set, nothing happens.
    if (auto& hook = WritePointHook()) hook(point, path);
}

// A hidden sibling name, so listings by prefix never see a half-written file.
fs::path TempSibling(const fs::path& path, const char* kind) {
    // One generator per thread, so concurrent writers need no lock to draw a name.
    static thread_local std::mt19937_64 rng{std::random_device{}()};
    std::string name(1, '.');
    // "save.dat" becomes something like ".save.dat.tmp4711". IsLeftoverName relies on this shape:
    // leading dot, kind, then digits. The temporary stays in the target's folder because a rename
    // cannot cross file systems.
    name.append(path.filename().string()).append(kind).append(std::to_string(rng() % 1000000000ULL));
    return path.parent_path() / name;
}

bool SyncFd(int fd) {
    while (::fsync(fd) != 0) {
        if (errno != EINTR) return false;
    }
    return true;
}

// Flushes a folder's entries (a rename inside it) to the disk.
void SyncFolder(const fs::path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder.
    fs::path dir = folder.empty() ? fs::path(".") : folder;
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Only a warning, because the rename has already happened and the new content is in place.
    if (fd < 0 || !SyncFd(fd))
        Log::Warning("Could not flush the folder " + dir.string() + ": " + std::strerror(errno));
    if (fd >= 0) ::close(fd);
}

bool WriteAll(int fd, const uint8_t* bytes, size_t size) {
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd, bytes + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // write may take fewer bytes than asked. With 10 to write and 6 taken, the next call
        // starts at offset 6 and asks for 4.
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool WriteFileAtomic(const fs::path& path, const void* data, size_t size) {
    std::error_code ec;
    // The error is ignored here because a folder that could not be made shows up when the
    // temporary is opened.
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    fs::path temp = TempSibling(path, ".tmp");
    // Owner only: the files hold the player's records, tokens and keys.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        Log::Error("Could not write " + path.string() + ": " + std::strerror(errno));
        return false;
    }
    auto fail = [&](const char* what) {
        // Logged before close and unlink, since either may overwrite errno.
        Log::Error(std::string("Could not ") + what + " " + path.string() + ": " + std::strerror(errno));
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return false;
    };
    if (gDiskFull.load()) {
        // Set by hand because fail takes its message from errno.
        errno = ENOSPC;
        return fail("write");
    }
    if (!WriteAll(fd, static_cast<const uint8_t*>(data), size)) return fail("write");
    AtWritePoint(DataFolder::WritePoint::TempWritten, path);
    // A write whose bytes may not have reached the disk is not reported as done.
    if (!SyncFd(fd)) return fail("flush");
    const int closed = ::close(fd);
    // Cleared even when close failed, so fail does not close a number that another thread may have
    // been given since.
    fd = -1;
    if (closed != 0) return fail("close");
    AtWritePoint(DataFolder::WritePoint::TempSynced, path);
    // The temporary stays on disk, as it would after a real crash, and the target keeps its old
    // content.
    if (gCrashBeforeRename.exchange(false)) return false;  // as if the process died here
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail("replace");
    AtWritePoint(DataFolder::WritePoint::Renamed, path);
    // Without this a power cut could bring back the old file after a save
    // that had been reported done.
    SyncFolder(path.parent_path());
    AtWritePoint(DataFolder::WritePoint::FolderSynced, path);
    return true;
}

std::optional<Bytes> ReadFile(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;  // a folder or a device holds no file's bytes
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // Read in blocks (a character at a time costs a millisecond a picture).
    Bytes bytes;
    // The size only reserves memory; the loop decides how much is read, so a file that changes
    // length meanwhile does no harm.
    if (const auto size = fs::file_size(path, ec); !ec) bytes.reserve(static_cast<size_t>(size));
    char block[64 * 1024];
    while (in) {
        in.read(block, sizeof block);
        // The last read usually comes up short and puts the stream in a failed state, yet gcount
        // still tells how much arrived. A 100 KiB file gives 64 KiB, then 36 KiB, and the loop
        // ends.
        const auto got = in.gcount();
        if (got > 0) bytes.insert(bytes.end(), reinterpret_cast<const uint8_t*>(block),
                                  reinterpret_cast<const uint8_t*>(block) + got);
    }
    // Reaching the end is normal; bad means a real read error, and then the partial bytes are
    // thrown away.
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
    // Looks at the entry itself without following links, so a link whose target is gone still
    // counts as existing.
    return !p.empty() && fs::exists(fs::symlink_status(p, ec));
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
    // Also false when there was nothing to delete.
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
    // Comes before the write, so a newly made root is closed to other accounts before it holds any
    // bytes.
    MakeRootPrivate();
    return WriteFileAtomic(p, data, size);
}

void DataFolder::MakeRootPrivate() {
    const fs::path& root = Root();
    if (root.empty()) return;
    std::error_code ec;
    fs::create_directories(root, ec);
    const auto status = fs::status(root, ec);
    if (ec) return;
    // Only the player's own account may look inside.
    if ((status.permissions() & (fs::perms::group_all | fs::perms::others_all)) != fs::perms::none ||
        (status.permissions() & fs::perms::owner_all) != fs::perms::owner_all) {
        // Reached only when the mode differs: 0755 has group and other bits and becomes 0700,
        // while a root already at 0700 is left alone.
        fs::permissions(root, fs::perms::owner_all, fs::perm_options::replace, ec);
        if (ec) Log::Warning("Could not make the data folder " + root.string() + " private: " + ec.message());
    }
}

bool DataFolder::Rename(std::string_view from, std::string_view to) {
    auto a = PathOf(from), b = PathOf(to);
    if (a.empty() || b.empty()) return false;
    std::error_code ec;
    if (b.has_parent_path()) fs::create_directories(b.parent_path(), ec);
    // The bytes first (a file written by another library may not be
    // flushed), then the move, then the folders that changed.
    if (int fd = ::open(a.c_str(), O_RDONLY | O_CLOEXEC); fd >= 0) {
        if (!SyncFd(fd)) Log::Warning("Could not flush " + a.string() + ": " + std::strerror(errno));
        ::close(fd);
    }
    AtWritePoint(WritePoint::TempSynced, b);
    ec.clear();
    fs::rename(a, b, ec);
    if (ec) {
        Log::Error("Could not rename " + a.string() + ": " + ec.message());
        return false;
    }
    AtWritePoint(WritePoint::Renamed, b);
    SyncFolder(b.parent_path());
    // The target folder is flushed before the source, so the new name is forced to disk ahead of
    // the old one's removal. Within one folder a single flush covers both.
    if (a.parent_path() != b.parent_path()) SyncFolder(a.parent_path());
    AtWritePoint(WritePoint::FolderSynced, b);
    return true;
}

std::string DataFolder::PreviousCopyName(std::string_view name) { return "Previous/" + std::string(name); }

bool DataFolder::KeepPreviousCopy(std::string_view name) {
    auto current = PathOf(name);
    if (current.empty()) return false;
    std::error_code ec;
    auto size = fs::file_size(current, ec);
    // A missing or empty current file also leaves an older previous copy untouched.
    if (ec || size == 0) return true;  // nothing worth keeping
    fs::path previous = PathOf(PreviousCopyName(name));
    fs::create_directories(previous.parent_path(), ec);
    fs::path temp = TempSibling(previous, ".tmp");
    // A hard link is a second name for the same bytes, so nothing is copied. It keeps the old
    // content because WriteFileAtomic replaces the current file by rename; code that changed that
    // file in place would change this copy too. The link goes to a temporary name because link
    // cannot replace an existing file, whereas the rename below can.
    if (::link(current.c_str(), temp.c_str()) != 0) {
        // No hard links here: copy the bytes.
        auto bytes = ReadFile(current);
        // The fallback writes through a temporary of its own, named after this one; IsLeftoverName
        // matches that longer name as well.
        if (!bytes || !WriteFileAtomic(temp, bytes->data(), bytes->size())) {
            Log::Warning("Could not keep the previous copy of " + std::string(name));
            ::unlink(temp.c_str());
            return false;
        }
    }
    if (::rename(temp.c_str(), previous.c_str()) != 0) {
        Log::Warning("Could not keep the previous copy of " + std::string(name) + ": " + std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(previous.parent_path());
    return true;
}

bool DataFolder::IsLeftoverName(std::string_view fileName) {
    if (fileName.size() < 2 || fileName[0] != '.') return false;
    size_t end = fileName.size();
    while (end > 0 && std::isdigit(static_cast<unsigned char>(fileName[end - 1]))) --end;
    // For ".save.dat.tmp4711" this leaves ".save.dat.tmp", which matches. The length test below
    // asks for at least one character between the leading dot and the suffix, so ".tmp5" is not a
    // leftover. The digits are optional.
    std::string_view stem = fileName.substr(0, end);
    for (std::string_view suffix : {std::string_view(".tmp"), std::string_view(".download")})
        if (stem.size() > suffix.size() + 1 && stem.compare(stem.size() - suffix.size(), suffix.size(), suffix) == 0)
            return true;
    return false;
}

size_t DataFolder::RemoveLeftovers(std::chrono::seconds minAge) {
    size_t removed = 0;
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    // Collected first and deleted after the walk, so the folders do not change under the iterator.
    std::vector<fs::path> leftovers;
    for (auto it = fs::recursive_directory_iterator(Root(), fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code entryError;
        if (it->is_symlink(entryError)) {
            if (it->is_directory(entryError)) it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file(entryError)) continue;
        if (!IsLeftoverName(it->path().filename().string())) continue;
        auto written = it->last_write_time(entryError);
        // The age limit spares the temporary of a write still under way. A file whose time cannot
        // be read is kept.
        if (entryError || now - written < minAge) continue;
        leftovers.push_back(it->path());
    }
    for (const auto& path : leftovers) {
        std::error_code removeError;
        if (fs::remove(path, removeError)) ++removed;
    }
    if (removed > 0)
        Log::Info("Removed " + std::to_string(removed) + " temporary file(s) left by writes cut short");
    return removed;
}

bool DataFolder::IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The length is given because the list contains a zero character, which would otherwise end it
    // after the backslash.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::vector<std::string> DataFolder::ListByPrefix(std::string_view prefix) {
    std::vector<std::string> names;
    std::error_code ec;
    // Lists the root folder only, so the copies under "Previous" do not appear. A root that cannot
    // be opened gives an empty list.
    for (const auto& entry : fs::directory_iterator(Root(), ec)) {
        if (!entry.is_regular_file(ec)) continue;
        std::string name = entry.path().filename().string();
        if (!name.empty() && name[0] == '.') continue;  // temporaries of atomic writes
        if (name.compare(0, prefix.size(), prefix) == 0) names.push_back(name);
    }
    // Directory order is unspecified, so sorting gives callers a stable result.
    std::sort(names.begin(), names.end());
    return names;
}

void DataFolder::SimulateCrashBeforeRename(bool on) { gCrashBeforeRename = on; }

void DataFolder::SimulateDiskFull(bool on) { gDiskFull = on; }

void DataFolder::SetWritePointHook(std::function<void(WritePoint, const fs::path&)> hook) {
    // Passing an empty function removes the hook.
    WritePointHook() = std::move(hook);
}

const std::vector<fs::path>& Resources::Roots() { return AssetRootsStorage(); }
void Resources::SetRoots(std::vector<fs::path> roots) { AssetRootsStorage() = std::move(roots); }
void Resources::AddRootFirst(fs::path root) {
    auto& roots = AssetRootsStorage();
    // First place means this root's files win over files of the same name in the others.
    roots.insert(roots.begin(), std::move(root));
}

fs::path Resources::PathOf(std::string_view path) {
    // Refused without a log line, unlike in DataFolder; callers cannot tell a refused name from a
    // missing asset.
    if (!SafeRelative(path)) return {};
    std::error_code ec;
    for (const auto& root : Roots()) {
        fs::path p = root / fs::path(std::string(path));
        // The choice is made file by file: if the first root lacks a file, the next one supplies
        // it, so a root may hold just a few replacements.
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
