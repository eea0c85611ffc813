// mapgen <output.json>: writes the world map's layout.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/mapgen/MapLayoutGenerator.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: mapgen <output.json>\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    // The result goes unchecked here because a bare file name has an empty parent path; a folder
    // that could not be made shows up when the stream below fails to open.
    std::error_code ec;
    std::filesystem::create_directories(out.parent_path(), ec);
    // Written beside the target and renamed over it after the block has closed the stream, so a
    // write reported as failed leaves the previous layout in place.
    const std::filesystem::path temp = out.string() + ".tmp";
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        file << mapgen::ToJson(mapgen::GenerateAll()) << '\n';
        if (!file) {
            std::fprintf(stderr, "mapgen: cannot write %s\n", temp.c_str());
            return 1;
        }
    }
    std::filesystem::rename(temp, out, ec);
    if (ec) {
        std::fprintf(stderr, "mapgen: cannot replace %s: %s\n", out.c_str(), ec.message().c_str());
        return 1;
    }
    return 0;
}
