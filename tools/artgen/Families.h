#pragma once
// Drawing functions of each family of sprites. Each returns false when the
// row's Art is not one of its own.
#include "tools/artgen/Kit.h"
#include "tools/artgen/Sprites.h"

namespace artgen {

bool DrawBoardArt(Canvas& canvas, const SpriteDef& def);
bool DrawCreatureArt(Canvas& canvas, const SpriteDef& def);
bool DrawPlayArt(Canvas& canvas, const SpriteDef& def);
bool DrawEffectArt(Canvas& canvas, const SpriteDef& def);
bool DrawUiArt(Canvas& canvas, const SpriteDef& def);
bool DrawSceneryArt(Canvas& canvas, const SpriteDef& def);
bool DrawInsectStateArt(Canvas& canvas, const SpriteDef& def);
// The insects' state pictures and the dung (InsectPosesB.cpp), with their rows.
bool DrawInsectPoseArt(Canvas& canvas, const SpriteDef& def);
std::span<const SpriteDef> InsectPoseSprites();

// Shared between families: an insect drawn in a frame where its body spans
// about -50..50 units with its head towards -y.
void DrawBug(Pen& pen, Bug bug);
// A bee seen from the side, facing left, about -50..50 units.
void DrawBee(Pen& pen, Bug bug);
// A five-pointed star, lit (gold) or unlit, in a frame of `size` units.
void DrawStarShape(Pen& pen, bool lit, float size);
// Icon art in a frame of -50..50 units.
void DrawIconArt(Pen& pen, Icon icon);

}  // namespace artgen
