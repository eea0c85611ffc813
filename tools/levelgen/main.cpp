// levelgen: writes the default level set as JSON for the seed packer.
//   levelgen <output.json>
#include <cstdio>

#include "engine/core/Log.h"
#include "tools/levelgen/LevelGenerator.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: levelgen <output.json>\n");
        return 2;
    }
    return levelgen::WriteDefaultLevelSet(argv[1]) ? 0 : 1;
}
