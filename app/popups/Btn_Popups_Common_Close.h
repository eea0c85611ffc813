#pragma once
// An old close button still found on a few popup layouts: it logs that it
// is deprecated (with its parent's name), plays the close-popup cue and
// closes every popup with the stacked popup reopened. Put it on an object
// with an engine::Button; it answers that button's clicks.
#include "engine/core/Component.h"

class Btn_Popups_Common_Close : public engine::Component {
public:
    void OnClick();

protected:
    void Awake() override;
};
