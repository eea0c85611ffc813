#pragma once
// Files the game reads and writes.
//
// DataFolder is the persistent data folder (saved records, key-value files,
// preferences). Names are relative to its root and may contain sub-folders
// ("Pictures/123.png"); a name that would leave the folder ("..", absolute
// paths) is refused. Every write is atomic: the bytes go to a temporary file
// in the same folder, are flushed to the disk, then renamed over the old
// file, and the folder is flushed too, so a crash or a power cut mid-write
// leaves either the old or the new file, never a short one, and a write that
// returned true stays written. Temporary files are hidden siblings
// (".<name>.tmp<digits>"); those of writes cut short are removed by
// RemoveLeftovers.
//
// Resources are the read-only files packed with the game under assets/.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Bytes = std::vector<uint8_t>;

class DataFolder {
public:
    // The folder in use. Defaults to $XDG_DATA_HOME/frimpo2 (or
    // ~/.local/share/frimpo2); the game's --data-dir option and tests set it.
    static const std::filesystem::path& Root();
    static void SetRoot(std::filesystem::path root);

    // Full path of a name inside the folder; empty when the name is unsafe.
    static std::filesystem::path PathOf(std::string_view name);

    // Whether anything is at the name: a file of any mode, a folder, a link.
    // A name that is taken but does not read (ReadBytes gives nullopt) is
    // damage to deal with, never absence.
    static bool Exists(std::string_view name);
    static std::optional<uint64_t> Size(std::string_view name);
    static bool Delete(std::string_view name);
    // The bytes of a file; nullopt when there is none or it cannot be read.
    static std::optional<Bytes> ReadBytes(std::string_view name);
    static std::optional<std::string> ReadText(std::string_view name);
    // Atomic replace; false (with a log line) when it could not be written.
    static bool WriteBytes(std::string_view name, const void* data, size_t size);
    static bool WriteBytes(std::string_view name, const Bytes& bytes) {
        return WriteBytes(name, bytes.data(), bytes.size());
    }
    static bool WriteText(std::string_view name, std::string_view text) {
        return WriteBytes(name, text.data(), text.size());
    }
    // Moves a file inside the folder (replacing the target), with the file
    // and the folder flushed to the disk.
    static bool Rename(std::string_view from, std::string_view to);

    // Makes PreviousCopyName(name) a copy of the file as it is now (a hard
    // link, or a byte copy where the file system has none), replacing the
    // older copy atomically; called just before a write replaces the file,
    // so the copy replaced last stays at hand when the new one is damaged.
    // Nothing happens (true) when the file is absent or empty.
    static bool KeepPreviousCopy(std::string_view name);
    // "Previous/<name>": where KeepPreviousCopy keeps a file's last copy.
    static std::string PreviousCopyName(std::string_view name);

    // Removes, anywhere in the folder, the temporary files that writes and
    // downloads cut short by a crash or a kill left behind (hidden names
    // ending in ".tmp" or ".download" with optional digits), when they are
    // at least minAge old (so a write in progress elsewhere is left alone).
    // Returns how many were removed.
    static size_t RemoveLeftovers(std::chrono::seconds minAge);
    // Whether a name is such a temporary file name.
    static bool IsLeftoverName(std::string_view fileName);
    // Whether a name from outside (a user id, a key) can be used as one file
    // name directly in the folder: not empty, not "." or "..", no path
    // separator, no NUL.
    static bool IsPlainFileName(std::string_view name);
    // Names (relative to the root, top level only) that start with the prefix.
    static std::vector<std::string> ListByPrefix(std::string_view prefix);

    // Test hook: when set, the next atomic write stops after writing the
    // temporary file and before the rename, as a crash would.
    static void SimulateCrashBeforeRename(bool on);
    // Test hook: while on, every atomic write fails as on a full disk
    // (ENOSPC), leaving the file it would replace as it was.
    static void SimulateDiskFull(bool on);

    // Creates the root when absent and makes it the owner's only (0700);
    // every write into the folder does this first. Files are written 0600.
    static void MakeRootPrivate();

    // Test hook: called at each step of every atomic write (and of
    // KeepPreviousCopy and Rename) with the file's full path, so a test can
    // kill the process at exactly that point. Empty to remove.
    enum class WritePoint { TempWritten, TempSynced, Renamed, FolderSynced };
    static void SetWritePointHook(std::function<void(WritePoint, const std::filesystem::path&)> hook);
};

// Atomic write of any path (used by DataFolder and by tools).
bool WriteFileAtomic(const std::filesystem::path& path, const void* data, size_t size);
std::optional<Bytes> ReadFile(const std::filesystem::path& path);

class Resources {
public:
    // The folders searched, first match wins: by default the checkout's
    // assets/ and the build's generated assets (drawn sprites, packed
    // tables). The --assets-dir option and tests put a folder first.
    static const std::vector<std::filesystem::path>& Roots();
    static void SetRoots(std::vector<std::filesystem::path> roots);
    static void AddRootFirst(std::filesystem::path root);

    static bool Exists(std::string_view path);
    static std::optional<Bytes> ReadBytes(std::string_view path);
    static std::optional<std::string> ReadText(std::string_view path);
    // The full path of the first root holding the file; empty when none does.
    static std::filesystem::path PathOf(std::string_view path);
};

}  // namespace engine
