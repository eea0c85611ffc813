// The key-value reader: a key file's bytes, read plain and enciphered as
// every value type the game stores. Each read gives a value or raises
// DataError.
#include <fstream>

#include "data/keyvalue/SaveTool.h"
#include "engine/core/Files.h"
#include "fuzz/FuzzSupport.h"

using FZ2::SaveTool;

namespace {

const std::string kKey = "FuzzKey";

template <typename T>
void Read(bool encrypted) {
    try {
        if (encrypted)
            (void)SaveTool::LoadEncrypt<T>(kKey);
        else
            (void)SaveTool::Load<T>(kKey);
    } catch (const Tarnwick::LocalData::DataError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path folder = [] {
        fuzz::QuietLog();
        auto path = std::filesystem::temp_directory_path() / ("frimpo2-fuzz-kv-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        engine::DataFolder::SetRoot(path);
        return path;
    }();
    fuzz::Input input(data, size);
    {
        // Written directly, not atomically: no flush per input.
        std::ofstream out(folder / SaveTool::FileNameOf(kKey), std::ios::binary | std::ios::trunc);
        out.write(input.rest.data(), static_cast<std::streamsize>(input.rest.size()));
    }
    const bool encrypted = input.selector & 1;
    switch ((input.selector >> 1) % 4) {
        case 0: Read<std::optional<std::string>>(encrypted); break;
        case 1: Read<int32_t>(encrypted); break;
        case 2: Read<uint32_t>(encrypted); break;
        default: Read<bool>(encrypted); break;
    }
    return 0;
}
