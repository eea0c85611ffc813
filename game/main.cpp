// frimpo2: the game executable.
#include "engine/core/Log.h"

int main(int, char**) {
    engine::Log::Info("frimpo2 starting");
    return 0;
}
