#pragma once
// The game's legacy global values that several roads still share. The boot
// stores the advertising identifier here when the platform answers; the
// game server's login request sends it.
#include <string>

class c_gv {
public:
    inline static std::string AdvertisingID;
};
