#pragma once
// Whether the map data of a level is current, and fetching it behind the
// loading popup when it is not. The map-data answer writes the server's
// map version into the entry of every level row it stores
// (GameStartDatas::GameMapVersionData).
#include <cstdint>
#include <functional>

namespace FZ2 {

// The map-data request of the game server (`game_map` for the levels
// around one level). `done` is called once, whether the request succeeded
// or failed.
class IGameMapRequest {
public:
    virtual ~IGameMapRequest() = default;
    virtual void Request(int32_t level, std::function<void(bool succeeded)> done) = 0;
};

class GameMapVersionManager {
public:
    // The last request of RequestAndLoading has been answered (or failed).
    inline static bool isRequest = false;

    // False when the level has no stored version; otherwise whether it is
    // the server's current map version.
    static bool CheckCurrentGameMapVersion(int32_t level);
    // Shows the loading popup and asks for the level's map data; the answer,
    // or a failure, hides the popup and sets isRequest.
    static void RequestAndLoading(int32_t level);
    static bool CheckRequest() { return isRequest; }
};

}  // namespace FZ2
