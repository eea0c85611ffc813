#pragma once
// The title scene: the game's first interactive screen. It plays the title
// music, shows the logo (with its jelly bounce), the floating bubbles and
// the Play button, logs in silently through the shell's login port on its
// first showing, and answers the back key. Play leads to the world map.
//
//   FZ2::TitleScene::Install();   // in main, after AppShell::Install
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class UIText;
}

namespace FZ2 {

class Btn_PlayInTitle;

class Title : public engine::Component {
public:
    engine::ObjectRef img_logo_portrait;
    engine::WeakRef<Btn_PlayInTitle> btn_play;
    engine::ObjectRef loadingText;
    engine::ObjectRef bottomLeft;
    engine::WeakRef<engine::UIText> text_uid_portrait;

    // Loading: the Play button and the bottom-left group hidden, the
    // loading text shown; and the reverse.
    void SetLoading(bool loading);
    // On the title only: optionally the loading off, then the button's
    // face and the info texts.
    void CheckLoginStatus(bool hideLoading);
    void SetGameInfo();

    // The jelly bounce of the logo.
    void PlayJelly();

protected:
    void Start() override;
    void Update() override;

private:
    static engine::Routine LogoRoutine(engine::WeakRef<Title> self, bool firstStart);
    void TryFirstAuthorizing();
};

class Btn_PlayInTitle : public engine::Component {
public:
    engine::WeakRef<engine::UIText> playText;
    engine::WeakRef<Title> _title;

    void OnClick();
    // "Play" for a remembered login, else "Start".
    void SetBtnStatus();
    // Leaves for the world map.
    static void Play();
};

// A decorative bubble that bobs up and down around its start position.
class TitleBubbleMove : public engine::Component {
public:
    float angle = 0.0f;  // degrees
    int speed = 0;
    float heightRange = 0.0f;
    int dir = 0;
    engine::Vec3 startPos{};

protected:
    void Start() override;
    void Update() override;
};

namespace TitleScene {
// Builds the title's objects into the title scene each time it loads.
void Install();
// Builds the title under a new scene object (what the build step does).
Title* Build();
}  // namespace TitleScene

}  // namespace FZ2
