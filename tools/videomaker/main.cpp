// videomaker OUTPUT.mp4 [WIDTH HEIGHT SECONDS FPS]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/videomaker/VideoMaker.h"

int main(int argc, char** argv) {
    // argc counts the program's name, so 2 means the output path alone and 6 means the path with
    // all four numbers; a partial set gets the usage text.
    if (argc != 2 && argc != 6) {
        std::fprintf(stderr, "usage: videomaker OUTPUT.mp4 [WIDTH HEIGHT SECONDS FPS]\n");
        return 2;
    }
    videomaker::Clip clip;
    if (argc == 6) {
        clip.width = std::atoi(argv[2]);
        clip.height = std::atoi(argv[3]);
        clip.seconds = std::atoi(argv[4]);
        clip.framesPerSecond = std::atoi(argv[5]);
        // atoi gives 0 for text that is not a number, which the lower bounds then refuse. The
        // defaults of Clip skip this check and lie within its limits.
        if (clip.width < 16 || clip.height < 16 || clip.width % 2 || clip.height % 2 || clip.seconds < 1 ||
            clip.framesPerSecond < 1 || clip.width > 4096 || clip.height > 4096 || clip.seconds > 600 ||
            clip.framesPerSecond > 60) {
            std::fprintf(stderr, "videomaker: even sizes 16 to 4096, 1 to 600 seconds, 1 to 60 frames a second\n");
            return 2;
        }
    }
    std::string error;
    if (!videomaker::Write(clip, argv[1], error)) {
        std::fprintf(stderr, "videomaker: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
