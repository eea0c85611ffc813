#pragma once
// The world-map scene's controller. On entry it rebuilds the map in a fixed
// order (stages, camera, buttons, counters, the player's picture, level
// effects), then either starts level 1 at once (a new player's very first
// play) or queues the start-up popups. It plays the arrival that the result
// popups left in GameStartDatas::currentWorldMapState: the player's picture
// walking to the next ball or to the gate, the gate-opened walk, the life
// store after a failure. It keeps the local gate-key count on resume and
// handles the back key.
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "map/stage/WorldMapLinks.h"

namespace FZ2 {

class TextPrinterForWorldMap;
class Camera3DScroller;
class BtnsSetter;
class WorldMapEffectManager;

class WorldMap : public engine::Component, public IMapPictures {
public:
    // The world map's rewarded-ad offers (WORLDMAP_FREE_ITEM, then
    // PRETTY_PLEASE_WATCH) when one passes; the level start otherwise.
    void ShowADPopup();
    static constexpr int kWorldMapFreeItem = 17;
    static constexpr int kPrettyPleaseWatch = 18;

    std::map<std::string, engine::ObjectRef> friendsPictureList;
    std::map<std::string, engine::ObjectRef> friendsImgSlotList;
    engine::ObjectRef currentLevelEffect;
    engine::ObjectRef levelOpenEffect;
    engine::ObjectRef currentGateOpenEffect;
    engine::ObjectRef gateOpenEffect;
    engine::ObjectRef topBar;
    engine::ObjectRef honeyAds;
    int32_t headmostStage = 1;
    int32_t srcLevel = 0, srcLevelZeroBasis = 0;
    int32_t destLevel = 0, destLevelZeroBasis = 0;
    engine::ObjectRef _playerPortrait;  // "Box_Picturebox"
    engine::ObjectRef _imgSlot;         // "PictureSlot"

    // Given once when the scene is built.
    void SetLinks(const WorldMapLinks& links, engine::WeakRef<Camera3DScroller> scroller,
                  engine::WeakRef<TextPrinterForWorldMap> printer,
                  engine::WeakRef<BtnsSetter> buttons, engine::WeakRef<WorldMapEffectManager> effects);

    void Force_Start();
    void ResetWorldMap();
    // Recomputes the gate in front of the player's keys from the time since
    // the player first reached it; true when its wait is 0.
    bool CheckStageGateKeyCheck();
    void SetFriendsPicture() override;
    void SetCurrentLevelEffect();
    void SetCurrentLevelEffect(int32_t stage, int32_t ballIndex);
    void SetActiveOfPlayerPicture(bool enable);
    void SetPlayerPicturePosition(int32_t stage, int32_t ballIndex);
    void ChangeTopBarDepth(bool isFront);
    void ClearAllEffect();
    // The window of stages moved: show the picture when its stage is near.
    void UpdatePlayerPicture() override;

    bool IsPlayerPictureShown() const;
    // A game-server command failed with `code`: "Connection Failed", and its
    // OK logs in again.
    void OnNetworkCommandError(const std::string& code);
    // A game-info answer arrived: when it asks for it, the play record is
    // set again and the map reloads.
    void OnGameInfoLoaded(bool reload);

protected:
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool pauseStatus) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::set<std::string> friendsWithPlaceholder_;  // friends shown before their picture was cached
    void UpdateMaxLevelAndStage();
    void SetBeforeResetWorldMap();
    void SetPlayerPicture();
    // Writes the first-visit flag; a failed write is logged and the map goes on.
    static void SaveDirectPlayFlag(bool value);
    // The flag set this run when its write failed.
    inline static bool directPlayThisRun_ = false;
    void CreatePlayerPicture(bool move, bool needPopup);
    void BuildPlayerPicture();
    bool SetPlayerPictureOnLevel(int32_t stage, int32_t ballIndex);
    void SetPlayerPictureOnGate(int32_t stage);
    void MovePlayerPicture(engine::Vec3 target, bool needPopup);
    static engine::Routine GateApproach(engine::WeakRef<WorldMap> self, engine::Vec3 target);
    static engine::Routine GateOpenedWalk(engine::WeakRef<WorldMap> self);
    void ShowPopup(bool needPopup, bool needGidUp, bool isIdle);
    void SetLevelOpenEffect();
    void SetGateOpenEffect();
    void SetUIEffect();
    void OnClickForStage1();
    void InitializeStartUpPopups();
    void OpenLevelStartPopUp();
    int32_t Gid() const;

    WorldMapLinks links_;
    engine::WeakRef<Camera3DScroller> scroller_;
    engine::WeakRef<TextPrinterForWorldMap> printer_;
    engine::WeakRef<BtnsSetter> buttons_;
    engine::WeakRef<WorldMapEffectManager> effects_;
    bool started_ = false;
    uint64_t commandErrors_ = 0;  // the request queue's subscription while shown
    uint64_t gameInfo_ = 0;       // the game-info answer's subscription while shown
};

}  // namespace FZ2
