#pragma once
// Carrying one level's definition from the level table into play: the
// level-start button and the world map copy the row of the level about to be
// played into a fresh in-game level record and set the level to play.
//
//   std::string error;
//   if (!FZ2::LevelGameData::CopyGameDatas(level, error)) ...   // error popup, stay
//
// The row's fourteen fields are copied as text (`gid` as decimal text);
// `pos_x` and `pos_y` stay unset and `myinfo` is empty.
#include <memory>
#include <string>

#include "board/core/LevelRecord.h"
#include "data/records/GameTables.h"

namespace FZ2 {

class LevelGameData {
public:
    // A new level record holding the row.
    static std::shared_ptr<JSON_GAMEINFO_ROOT> CopyGameDatas(const Tarnwick::LocalData::SPEC_GAME_MAP_M_ITEM& row);

    // Looks the level up in the stored level table and, when its row is
    // there, makes it the level record of play (GamePlayDatas::JSONGameRootData)
    // and sets GamePlayDatas::currentPlayLevel to the level. Without the
    // table or the row nothing changes; `error` names the problem and the
    // result is false (logged as an error line).
    static bool CopyGameDatas(int level, std::string& error);
};

}  // namespace FZ2
