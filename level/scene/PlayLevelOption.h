#pragma once
// The developer option `--play-level N` of the game: until the level-start
// popup exists, it plays level N straight from the title. Once the title
// scene has loaded, level N's row of the level table is copied into the
// in-game level record (as the level start does) and the play scene loads.
// A level without a row logs an error, shows "Error" with the reason, and
// the title stays.
//
//   int level = 0;
//   if (!FZ2::PlayLevelOption::Extract(argc, argv, level, error)) ... // bad option
//   ... boot ...
//   if (level > 0) FZ2::PlayLevelOption::Install(level);
#include <string>

namespace FZ2 {

class PlayLevelOption {
public:
    static constexpr const char* kOption = "--play-level";

    // Takes "--play-level N" or "--play-level=N" out of the arguments (the
    // others keep their order); `level` is 0 when the option is absent.
    // False, with `error` set, when its value is missing or not a level
    // number above 0.
    static bool Extract(int& argc, char** argv, int& level, std::string& error);
    // Plays `level` once the title has loaded (needs the boot's scene service).
    static void Install(int level);
};

}  // namespace FZ2
