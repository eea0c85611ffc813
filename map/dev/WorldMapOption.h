#pragma once
// The developer option `--world-map` of the game: until the title's Play
// button exists, it opens the world map as soon as the title has loaded.
//
//   if (FZ2::WorldMapOption::Extract(argc, argv)) ... after the boot: Arm();
namespace FZ2 {

class WorldMapOption {
public:
    static constexpr const char* kOption = "--world-map";

    // Takes "--world-map" out of the arguments; true when it was there.
    static bool Extract(int& argc, char** argv);
    // Opens the world map once the title has loaded (needs the boot's
    // scene service).
    static void Arm();
};

}  // namespace FZ2
