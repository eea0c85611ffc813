/*
 * Holds the catalogue of sprites the tool can draw and turns one entry into pixels. Hand-written
 * rows, insect pose rows and numbered background rows are joined into one table the first time it
 * is needed, and the table is not changed afterwards. Lookup by name goes through an index built
 * from that table, which stores pointers into it and views of its names. Drawing does not touch
 * the table: it takes a row, makes a canvas of the row's size and offers it to the art families
 * one after another until one accepts.
 */
#include "tools/artgen/Sprites.h"

#include <deque>
#include <string>
#include <unordered_map>

#include "tools/artgen/Families.h"
#include "tools/artgen/Kit.h"

namespace artgen {
namespace {

using namespace palette;

// Colours that the rows below use besides those from palette. A constant added here under a name
// that palette also has would hide the palette one for the rest of this unnamed namespace, and
// rows using the name would change colour without any error. This one serves a single row,
// fz2m_ingame_pot.
constexpr Color kPotOrange = Color::Hex(0xE39A3B);
// Shared by the purple pot and its cover, Pot_Cover_P, so that the two match. UI_Button_Purple and
// one store package spell out the same value themselves and do not follow a change made here.
constexpr Color kPotPurple = Color::Hex(0x9B5BE0);
// A dark violet grey and not pure black. Only Bubble_O41 uses it; the bomb bubble has its own
// darker value in its row, and the dimming rows use true black with an alpha of 0.6.
constexpr Color kBlack = Color::Hex(0x3B3A48);
constexpr Color kSmoke = Color::Hex(0xB3AEC2);
constexpr Color kIce = Color::Hex(0x9EE3F7);
// Used by two unrelated rows, Obstacle_Spike and Icon_Settings, so a change made for the board
// also alters an interface icon.
constexpr Color kSteel = Color::Hex(0x7D8794);
// Shared by the four tornado rows, which have the same art, colour and size and differ only in
// their variant, 0 to 3.
constexpr Color kWind = Color::Hex(0xBFD3E6);
// Ties the fire sprites together: the fireball, its aim dot, its pop and its glow, and the bomb
// explosion. The muzzle flashes are not part of this group; they use kHoney.
constexpr Color kFire = Color::Hex(0xFF7A1F);
// Marks what belongs to the queen and the bosses: the three queen gauge slots, the queen's attack,
// the boss gauge effect and the boss level ball. The queen herself has a darker purple of her own
// in her row.
constexpr Color kRoyal = Color::Hex(0xB45CE0);
// All Pollux rows take this colour, so the bear keeps one fur colour while the variant changes his
// mood. Pollux_Success and Pollux_Finale even pass the same mood and size, so those two rows
// differ only by name.
constexpr Color kBear = Color::Hex(0xA0683A);
// Pivot for the standing characters: the bear, the kangaroo, the turtle and the owl. The pivot is
// the last field of a row, so a row that sets it must also fill in the fields before it, with {}
// standing for no slice border. Rows that leave the pivot out keep the default that SpriteDef
// gives.
constexpr Pivot kFeet{0.5f, 0.0f};
// Used by Launcher_Cannon alone. It is centred across like kFeet but has 0.2 where kFeet has 0.
// The cannon's row therefore has a different pivot from Launcher_Base, which leaves the field out.
constexpr Pivot kCannonJoint{0.5f, 0.2f};

// name, art, main colour, width, height, variant, slice border, pivot
const SpriteDef kSprites[] = {
    // ---- Board: bubbles (80 px: one 0.53-unit cell at the grid's 0.65 scale) ----
    {"Bubble_Green", Art::Ball, kGreen, 80, 80},
    {"Bubble_Purple", Art::Ball, kPurple, 80, 80},
    {"Bubble_Red", Art::Ball, kRed, 80, 80},
    {"Bubble_Yellow", Art::Ball, kYellow, 80, 80},
    {"Plug_Green", Art::Plug, kGreen, 80, 80},
    {"Plug_Purple", Art::Plug, kPurple, 80, 80},
    {"Plug_Red", Art::Plug, kRed, 80, 80},
    {"Plug_Yellow", Art::Plug, kYellow, 80, 80},
    {"Bubble_O41", Art::BlackBlocker, kBlack, 80, 80},
    {"Bubble_O42", Art::WoodBall, kWood, 80, 80},
    {"Bubble_O43", Art::StoneBall, kStone, 80, 80},
    {"Bubble_O44", Art::CrackedStone, kStone, 80, 80},
    {"spider_ball", Art::WebBall, Color::Hex(0xC9C3DA), 80, 80},
    {"Cocoon_A", Art::Cocoon, Color::Hex(0xEAD7A8), 80, 80},
    {"Item_Rainbow", Art::RainbowBall, kWhite, 80, 80},
    {"Bubble_Feather", Art::FeatherBall, Color::Hex(0x8ED8F8), 80, 80},
    {"Bubble_bomb_active", Art::BombBall, Color::Hex(0x2F3040), 80, 80},
    {"Item_Fireball", Art::FireBall, kFire, 80, 80},
    {"Bubble_Dung", Art::DungBall, Color::Hex(0x7B5430), 80, 80},
    {"Attack_Bubble_Green", Art::AttackBall, kGreen, 96, 96},
    {"Attack_Bubble_Purple", Art::AttackBall, kPurple, 96, 96},
    {"Attack_Bubble_Red", Art::AttackBall, kRed, 96, 96},
    {"Attack_Bubble_Yellow", Art::AttackBall, kYellow, 96, 96},
    // ---- Board: overlays (sized for the scale the board gives them) ----
    {"Obstacle_Ice", Art::IceOverlay, kIce, 57, 57},
    {"Obstacle_Crystal_G", Art::CrystalOverlay, kGreen, 80, 80},
    {"Obstacle_Crystal_P", Art::CrystalOverlay, kPurple, 80, 80},
    {"Obstacle_Crystal_R", Art::CrystalOverlay, kRed, 80, 80},
    {"Obstacle_Crystal_Y", Art::CrystalOverlay, kYellow, 80, 80},
    {"Obstacle_Smoke", Art::SmokeOverlay, kSmoke, 62, 62},
    {"Obstacle_Spike", Art::SpikeBall, kSteel, 54, 54},
    {"Obstacle_Tornado", Art::Tornado, kWind, 54, 54, 0},
    {"Eff_tornado_creation", Art::Tornado, kWind, 54, 54, 1},
    {"Eff_tornado_stop", Art::Tornado, kWind, 54, 54, 2},
    {"Eff_tornado_absorb", Art::Tornado, kWind, 54, 54, 3},
    {"HoneyChip", Art::HoneyChip, kHoney, 160, 160, 1},
    {"HoneyChip_Green", Art::HoneyChip, kGreen, 160, 160},
    {"HoneyChip_Purple", Art::HoneyChip, kPurple, 160, 160},
    {"HoneyChip_Red", Art::HoneyChip, kRed, 160, 160},
    {"HoneyChip_Yellow", Art::HoneyChip, kYellow, 160, 160},
    {"Boss_Collect", Art::BossCollect, kHoney, 80, 80},
    // ---- Goal bees: the bee, its bubble and the bee that flies to the goal ----
    {"Obstacle_Honeybee", Art::Bee, Color::Hex(0xFFCF2E), 80, 80, V(Bug::Honeybee)},
    {"Obstacle_Honeybee_bubble", Art::BeeBubble, Color::Hex(0xFFE27A), 80, 80},
    {"Obstacle_Honeybee_re", Art::Bee, Color::Hex(0xFFCF2E), 80, 80, V(Bug::Honeybee)},
    {"Obstacle_Workbee", Art::Bee, Color::Hex(0xF5A623), 80, 80, V(Bug::Workbee)},
    {"Obstacle_Workbee_bubble", Art::BeeBubble, Color::Hex(0xFFB86A), 80, 80},
    {"Obstacle_Workbee_re", Art::Bee, Color::Hex(0xF5A623), 80, 80, V(Bug::Workbee)},
    {"Obstacle_Generalbee", Art::Bee, Color::Hex(0xFFB300), 80, 80, V(Bug::Generalbee)},
    {"Obstacle_General_bubble", Art::BeeBubble, Color::Hex(0xFF8A8A), 80, 80},
    {"Obstacle_Generalbee_re", Art::Bee, Color::Hex(0xFFB300), 80, 80, V(Bug::Generalbee)},
    // ---- Aim guide dots ----
    {"Aim_G", Art::AimDot, kGreen, 18, 18},
    {"Aim_P", Art::AimDot, kPurple, 18, 18},
    {"Aim_R", Art::AimDot, kRed, 18, 18},
    {"Aim_Y", Art::AimDot, kYellow, 18, 18},
    {"Aim_B", Art::AimDot, kBlue, 18, 18},
    {"Aim_None", Art::AimDot, Color::Hex(0xD8DCE4), 18, 18},
    {"Aim_RainBow", Art::AimDot, kWhite, 18, 18, 1},
    {"Aim_FireBall", Art::AimDot, kFire, 18, 18, 2},
    // ---- Insects loose on the field ----
    {"Obstacle_Fly", Art::Insect, Color::Hex(0x4D5B6C), 112, 112, V(Bug::Fly)},
    {"Obstacle_Beetle", Art::Insect, Color::Hex(0x5A3A26), 112, 112, V(Bug::RhinoBeetle)},
    {"Obstacle_Ant", Art::Insect, Color::Hex(0xC9472F), 112, 112, V(Bug::Ant)},
    {"Obstacle_Scorpion", Art::Insect, Color::Hex(0xD3862F), 128, 128, V(Bug::Scorpion)},
    {"Obstacle_Flybug", Art::Insect, Color::Hex(0x2FA37A), 112, 112, V(Bug::FlyBug)},
    {"Obstacle_Spider", Art::Insect, Color::Hex(0x4B3A63), 96, 96, V(Bug::Spider)},
    {"Obstacle_Ladybug", Art::Insect, Color::Hex(0xE6332F), 64, 64, V(Bug::Ladybug)},
    {"Obstacle_Cicada", Art::Insect, Color::Hex(0x6E7A3C), 128, 128, V(Bug::Cicada)},
    {"Obstacle_Butterfly", Art::Insect, Color::Hex(0xFF8A3D), 144, 144, V(Bug::Butterfly)},
    {"Obstacle_Mosquito", Art::Insect, Color::Hex(0x6A6478), 80, 80, V(Bug::Mosquito)},
    {"Obstacle_FireFly", Art::Insect, Color::Hex(0x3E3630), 80, 80, V(Bug::FireFly)},
    {"Obstacle_StinkBug", Art::Insect, Color::Hex(0x7C9A3C), 112, 112, V(Bug::StinkBug)},
    {"Obstacle_Moth", Art::Insect, Color::Hex(0xA48A68), 144, 144, V(Bug::Moth)},
    {"Obstacle_DungBeetle", Art::Insect, Color::Hex(0x3C2E3E), 112, 112, V(Bug::DungBeetle)},
    {"Obstacle_Mite", Art::Insect, Color::Hex(0xD9342C), 57, 57, V(Bug::Mite)},
    {"Obstacle_InsectBug", Art::Insect, Color::Hex(0x8E7F3E), 640, 96, V(Bug::StickBug)},
    {"Obstacle_DragonFly", Art::Insect, Color::Hex(0x2E9CCA), 128, 128, V(Bug::Dragonfly)},
    // ---- Insect states (InsectStates.cpp) ----
    {"Obstacle_Count_0", Art::CountBadgeDigit, Color::Hex(0x3A3A46), 32, 32, 0},
    {"Obstacle_Count_1", Art::CountBadgeDigit, Color::Hex(0xE5483A), 32, 32, 1},
    {"Obstacle_Count_2", Art::CountBadgeDigit, Color::Hex(0xF08A2C), 32, 32, 2},
    {"Obstacle_Count_3", Art::CountBadgeDigit, Color::Hex(0xE8B21E), 32, 32, 3},
    {"Obstacle_Count_4", Art::CountBadgeDigit, Color::Hex(0x4FB748), 32, 32, 4},
    {"Obstacle_Count_5", Art::CountBadgeDigit, Color::Hex(0x3C8DF0), 32, 32, 5},
    {"Obstacle_Count_6", Art::CountBadgeDigit, Color::Hex(0x8B5BD8), 32, 32, 6},
    {"Obstacle_Fly_Dizzy", Art::DizzyInsect, Color::Hex(0x4D5B6C), 112, 112, V(Bug::Fly)},
    {"Obstacle_DragonFly_Dizzy", Art::DizzyInsect, Color::Hex(0x2E9CCA), 128, 128, V(Bug::Dragonfly)},
    {"Obstacle_Spider_Dizzy", Art::DizzyInsect, Color::Hex(0x4B3A63), 96, 96, V(Bug::Spider)},
    {"Obstacle_Fly_Hit", Art::SwatSplat, Color::Hex(0xFFC21F), 112, 112},
    {"Obstacle_Spider_Thread", Art::SpiderThread, Color::Hex(0xF4F1FA), 12, 160},
    {"Obstacle_Shards", Art::Shards, Color::Hex(0xFFFFFF), 96, 96},
    {"Obstacle_InsectBug_Arrow", Art::RowArrow, Color::Hex(0xFFD23F), 48, 48},
    {"Obstacle_FireFly_Glow_G", Art::GlowRing, kGreen, 96, 96},
    {"Obstacle_FireFly_Glow_P", Art::GlowRing, kPurple, 96, 96},
    {"Obstacle_FireFly_Glow_R", Art::GlowRing, kRed, 96, 96},
    {"Obstacle_FireFly_Glow_Y", Art::GlowRing, kYellow, 96, 96},
    // ---- Insects drawn on their carrier bubble (the boss icon uses them too) ----
    {"Bubble_character_01_Fly", Art::InsectOnBall, Color::Hex(0x4D5B6C), 80, 80, V(Bug::Fly)},
    {"Bubble_character_02_RhinoBeetle", Art::InsectOnBall, Color::Hex(0x5A3A26), 80, 80, V(Bug::RhinoBeetle)},
    {"Bubble_character_03_Ant", Art::InsectOnBall, Color::Hex(0xC9472F), 80, 80, V(Bug::Ant)},
    {"Bubble_character_04_Scolpion", Art::InsectOnBall, Color::Hex(0xD3862F), 80, 80, V(Bug::Scorpion)},
    {"Bubble_character_05_Ceterpillar", Art::InsectOnBall, Color::Hex(0x84C940), 80, 80, V(Bug::Caterpillar)},
    {"Bubble_character_06_FlyBug", Art::InsectOnBall, Color::Hex(0x2FA37A), 80, 80, V(Bug::FlyBug)},
    {"Bubble_character_07_Spider", Art::InsectOnBall, Color::Hex(0x4B3A63), 80, 80, V(Bug::Spider)},
    {"Bubble_character_08_LadyBug", Art::InsectOnBall, Color::Hex(0xE6332F), 80, 80, V(Bug::Ladybug)},
    {"Bubble_character_09_Cicada", Art::InsectOnBall, Color::Hex(0x6E7A3C), 80, 80, V(Bug::Cicada)},
    {"Bubble_character_10_ButterFly", Art::InsectOnBall, Color::Hex(0xFF8A3D), 80, 80, V(Bug::Butterfly)},
    {"Bubble_character_11_Mosquito", Art::InsectOnBall, Color::Hex(0x6A6478), 80, 80, V(Bug::Mosquito)},
    {"Bubble_character_12_FireFly", Art::InsectOnBall, Color::Hex(0x3E3630), 80, 80, V(Bug::FireFly)},
    {"Bubble_character_13_StinkBug", Art::InsectOnBall, Color::Hex(0x7C9A3C), 80, 80, V(Bug::StinkBug)},
    {"Bubble_character_14_Moth", Art::InsectOnBall, Color::Hex(0xA48A68), 80, 80, V(Bug::Moth)},
    {"Bubble_character_15_DungBeetle", Art::InsectOnBall, Color::Hex(0x3C2E3E), 80, 80, V(Bug::DungBeetle)},
    {"Bubble_character_16_Mite", Art::InsectOnBall, Color::Hex(0xD9342C), 80, 80, V(Bug::Mite)},
    {"Bubble_character_17_Stickbug", Art::InsectOnBall, Color::Hex(0x8E7F3E), 80, 80, V(Bug::StickBug)},
    {"Bubble_character_18_Dragonfly", Art::InsectOnBall, Color::Hex(0x2E9CCA), 80, 80, V(Bug::Dragonfly)},
    // ---- Characters ----
    {"Queen_Effect_Set", Art::Queen, Color::Hex(0x7B3FA8), 200, 220},
    {"Queen_Gauge_Empty", Art::QueenGaugeSlot, kRoyal, 36, 36, 0},
    {"Queen_Gauge_Full", Art::QueenGaugeSlot, kRoyal, 36, 36, 1},
    {"Queen_Gauge_Glow", Art::QueenGaugeSlot, kRoyal, 48, 48, 2},
    {"Pollux_Default", Art::Bear, kBear, 200, 220, V(BearMood::Default), {}, kFeet},
    {"Pollux_Success", Art::Bear, kBear, 200, 220, V(BearMood::Success), {}, kFeet},
    {"Pollux_Fail", Art::Bear, kBear, 200, 220, V(BearMood::Fail), {}, kFeet},
    {"Pollux_Finale", Art::Bear, kBear, 200, 220, V(BearMood::Success), {}, kFeet},
    {"Pollux_Throw", Art::Bear, kBear, 200, 220, V(BearMood::Throw), {}, kFeet},
    {"Pollux_Bubbles5", Art::Bear, kBear, 200, 220, V(BearMood::Worried), {}, kFeet},
    {"Kanggaroo_Kathy", Art::Kangaroo, Color::Hex(0xD08C4A), 160, 190, 0, {}, kFeet},
    {"Turtle_Oscar", Art::Turtle, Color::Hex(0x5E9B3C), 170, 130, 0, {}, kFeet},
    {"Owl_Set", Art::Owl, Color::Hex(0x9C7A66), 150, 180, 0, {}, kFeet},
    // ---- Launcher, pots and the combo ladder ----
    {"Launcher_Base", Art::LauncherBase, kHoney, 180, 110},
    {"Launcher_Cannon", Art::LauncherCannon, kHoney, 84, 150, 0, {}, kCannonJoint},
    {"Launcher_Swap", Art::SwapButton, Color::Hex(0x54B948), 72, 72},
    {"fz2m_ingame_pot", Art::Pot, kPotOrange, 124, 96},
    {"fz2m_ingame_pot_purple", Art::Pot, kPotPurple, 124, 96},
    {"Pot_Cover", Art::PotCover, kWood, 124, 44},
    {"Pot_Cover_P", Art::PotCover, kPotPurple, 124, 44},
    {"Pot_Fever", Art::PotFever, Color::Hex(0xFF8A1F), 124, 110},
    {"Pot_Fever_P", Art::PotFever, Color::Hex(0xD66BFF), 124, 110},
    {"Pot_Arrow", Art::PotArrow, Color::Hex(0x54B948), 44, 52},
    {"Acorn", Art::Acorn, Color::Hex(0xC9782E), 52, 60},
    // ---- Play-scene HUD ----
    {"ScoreGauge_Frame", Art::GaugeFrame, kWood, 96, 44, 0, {22, 20, 22, 20}},
    {"ScoreGauge_Fill", Art::GaugeFill, kHoney, 64, 28, 0, {14, 13, 14, 13}},
    {"ScoreGauge_Star_On", Art::GaugeStar, kGold, 40, 40, 1},
    {"ScoreGauge_Star_Off", Art::GaugeStar, Color::Hex(0x8A7462), 40, 40, 0},
    {"InGame_TopBar", Art::TopBar, kWood, 256, 140, 0, {64, 40, 64, 40}},
    {"InGame_MovesBadge", Art::MovesBadge, kHoney, 110, 110},
    {"Item_Slot", Art::ItemSlot, kWood, 104, 104},
    {"Item_CountBadge", Art::CountBadge, kRed, 36, 36},
    {"Item_CountBadge_Green", Art::CountBadge, Color::Hex(0x54B948), 36, 36},
    {"Item_LongGuide", Art::Icon, kGreen, 80, 80, V(Icon::LongGuide)},
    {"Item_Hammer", Art::Icon, kWood, 80, 80, V(Icon::Hammer)},
    {"Item_Swatter", Art::Icon, kRed, 80, 80, V(Icon::Swatter)},
    {"Item_Dipper", Art::Icon, kWood, 80, 80, V(Icon::Hammer)},
    {"Item_Guide", Art::Icon, kGreen, 80, 80, V(Icon::LongGuide)},
    {"Plus_bubble5", Art::Icon, kBlue, 80, 80, V(Icon::PlusFive)},
    // ---- Effects ----
    {"Eff_Bubble_G", Art::Burst, kGreen, 128, 128},
    {"Eff_Bubble_P", Art::Burst, kPurple, 128, 128},
    {"Eff_Bubble_R", Art::Burst, kRed, 128, 128},
    {"Eff_Bubble_Y", Art::Burst, kYellow, 128, 128},
    {"Eff_Rainbow_one", Art::RainbowBurst, kWhite, 128, 128},
    {"Eff_Rainbow_big", Art::RainbowBurst, kWhite, 192, 192},
    {"FireballPop", Art::FireBurst, kFire, 128, 128},
    {"Eff_Woodenball_bomb", Art::DebrisBurst, kWood, 128, 128},
    {"Eff_Stone_bomb", Art::DebrisBurst, kStone, 128, 128},
    {"HardStone", Art::DebrisBurst, Color::Hex(0x6D727B), 128, 128},
    {"Eff_Drop", Art::Splash, kHoney, 128, 128},
    {"Eff_Combo", Art::StarBurst, kGold, 96, 96},
    {"Bomb_Boom", Art::Explosion, kFire, 192, 192},
    {"Eff_Cannon", Art::MuzzleFlash, kHoney, 96, 96},
    {"Eff_Cannon_P", Art::MuzzleFlash, kHoney, 96, 96},
    {"Eff_Collect_A_1", Art::SparkleTrail, kGold, 96, 96},
    {"Eff_Collect_A_2", Art::SparkleTrail, Color::Hex(0xFFB86A), 96, 96},
    {"Eff_Collect_A_3", Art::SparkleTrail, Color::Hex(0xFF8A8A), 96, 96},
    {"Eff_Collect_B", Art::SparkleTrail, kHoney, 96, 96},
    {"Eff_Honeywave", Art::HoneyWave, kHoney, 640, 120},
    {"Eff_scorestar", Art::StarBurst, kGold, 128, 128},
    {"Eff_scorestar_get", Art::SparkleRing, kGold, 128, 128},
    {"Star_Obj", Art::Icon, kGold, 64, 64, V(Icon::Star)},
    {"Eff_Congratulations", Art::Confetti, kWhite, 320, 320},
    {"Eff_Lguideline_G", Art::GlowRing, kGreen, 120, 120},
    {"Eff_Lguideline_P", Art::GlowRing, kPurple, 120, 120},
    {"Eff_Lguideline_R", Art::GlowRing, kRed, 120, 120},
    {"Eff_Lguideline_Y", Art::GlowRing, kYellow, 120, 120},
    {"Eff_turtle_gl", Art::GlowRing, Color::Hex(0xFF6A3C), 120, 120},
    {"Eff_Fireball_gl", Art::GlowRing, kFire, 120, 120},
    {"Eff_Owl_gl", Art::GlowRing, Color::Hex(0x8ED8F8), 120, 120},
    {"Eff_Rainbow_gl", Art::RainbowRing, kWhite, 120, 120, 0},
    {"Eff_Rainbow_turn", Art::RainbowRing, kWhite, 120, 120, 1},
    {"Eff_itemuse_G", Art::MagicBurst, kGreen, 128, 128},
    {"Eff_itemuse_P", Art::MagicBurst, kPurple, 128, 128},
    {"Eff_itemuse_R", Art::MagicBurst, kRed, 128, 128},
    {"Eff_itemuse_Y", Art::MagicBurst, kYellow, 128, 128},
    {"Eff_Obstacle_Eliminato", Art::Poof, kWhite, 128, 128},
    {"Eff_AddGuideLine", Art::SparkleTrail, kGreen, 128, 128},
    {"Eff_Plus2bubble", Art::PlusBadge, kGreen, 96, 96, 2},
    {"Eff_Plus3bubble", Art::PlusBadge, kGreen, 96, 96, 3},
    {"Eff_Plus5bubble", Art::PlusBadge, kGreen, 96, 96, 5},
    {"Eff_Plus15bubble", Art::PlusBadge, kGreen, 96, 96, 15},
    {"Eff_Larva", Art::Poof, kWhite, 96, 96},
    {"Eff_Larva_disappear", Art::Poof, kWhite, 96, 96},
    {"Eff_Spider_ball", Art::WebBurst, kWhite, 96, 96},
    {"Eff_acorn_disappear", Art::LeafBurst, Color::Hex(0xC9782E), 96, 96},
    {"Eff_Queen_Attack", Art::MagicBurst, kRoyal, 160, 160},
    {"Eff_Boss_Gauge", Art::SparkleRing, kRoyal, 96, 96},
    {"NewHoneyDipper", Art::HoneyDipper, kWood, 128, 128},
    // ---- World map ----
    {"LevelBall_Normal", Art::LevelBall, kHoney, 72, 72, 0},
    {"LevelBall_Boss", Art::LevelBall, kRoyal, 84, 84, 1},
    {"LevelBall_Locked", Art::LevelBall, kStone, 72, 72, 2},
    {"LevelBall_Star", Art::GaugeStar, kGold, 24, 24, 1},
    {"LevelBall_Star_Off", Art::GaugeStar, Color::Hex(0x8A7462), 24, 24, 0},
    {"LevelBall_Mode_1", Art::ModeBadge, kBlue, 32, 32, 1},
    {"LevelBall_Mode_2", Art::ModeBadge, kBlue, 32, 32, 2},
    {"LevelBall_Mode_3", Art::ModeBadge, kBlue, 32, 32, 3},
    {"LevelBall_Mode_4", Art::ModeBadge, kBlue, 32, 32, 4},
    {"LevelBall_Mode_5", Art::ModeBadge, kBlue, 32, 32, 5},
    {"Eff_Levelball_now", Art::LevelMarker, Color::Hex(0xFFE066), 96, 128},
    {"Eff_Levelball_open", Art::SparkleRing, kGold, 128, 128},
    {"Gate_Closed", Art::Gate, kWood, 200, 150, 0},
    {"Gate_Open", Art::Gate, kWood, 200, 150, 1},
    {"Gate_Open_Particle", Art::SparkleTrail, kGold, 160, 160},
    {"Current_Gate_Open_Particle", Art::SparkleRing, kGold, 160, 160},
    {"Img_Cloud_01", Art::Cloud, kWhite, 300, 150, 1},
    {"Img_Cloud_02", Art::Cloud, kWhite, 260, 130, 2},
    {"Img_Cloud_03", Art::Cloud, kWhite, 220, 110, 3},
    {"CommingSoon_Cloud", Art::CloudBank, kWhite, 640, 300},
    {"Map_PathStone", Art::MapDecor, Color::Hex(0xE9DFC8), 40, 28, 0},
    {"Map_Mushroom", Art::MapDecor, kRed, 72, 72, 1},
    {"Map_FlowerBush", Art::MapDecor, Color::Hex(0xFF7FB5), 96, 72, 2},
    {"Map_Signpost", Art::MapDecor, kWood, 72, 88, 3},
    {"Map_Beehive", Art::MapDecor, kHoney, 80, 96, 4},
    {"Eff_World_Particle_Flower", Art::Petal, Color::Hex(0xFF9EC7), 32, 32},
    {"Eff_World_Particle_FireFly", Art::FireflyDot, Color::Hex(0xDFFF6B), 32, 32},
    {"Eff_World_Particle_Snow", Art::Snowflake, kWhite, 32, 32},
    {"Snow", Art::Snowflake, kWhite, 48, 48},
    {"Valentine", Art::Icon, kRed, 48, 48, V(Icon::Heart)},
    {"Eff_World_Particle", Art::Petal, Color::Hex(0xFF9EC7), 32, 32},
    {"Box_Picturebox", Art::PictureFrame, kHoney, 96, 96},
    {"PictureSlot", Art::PictureFrame, kHoney, 96, 96},
    {"Picture_Mask", Art::PictureMask, kWhite, 80, 80},
    {"Title_Background", Art::TitleBackground, Color::Hex(0x6FC8F2), 640, 960},
    // ---- Interface (sliced pieces carry their border) ----
    {"UI_Panel", Art::Panel, kCream, 128, 128, 0, {48, 48, 48, 48}},
    {"UI_Panel_Inner", Art::PanelInner, Color::Hex(0xF2DDB0), 64, 64, 0, {20, 20, 20, 20}},
    {"UI_Ribbon", Art::Ribbon, kRed, 256, 72, 0, {64, 0, 64, 0}},
    {"UI_Button_Green", Art::Button, Color::Hex(0x54B948), 160, 84, 0, {40, 40, 40, 38}},
    {"UI_Button_Orange", Art::Button, Color::Hex(0xF29A1E), 160, 84, 0, {40, 40, 40, 38}},
    {"UI_Button_Blue", Art::Button, Color::Hex(0x3F8CE0), 160, 84, 0, {40, 40, 40, 38}},
    {"UI_Button_Red", Art::Button, Color::Hex(0xE8453C), 160, 84, 0, {40, 40, 40, 38}},
    {"UI_Button_Purple", Art::Button, Color::Hex(0x9B5BE0), 160, 84, 0, {40, 40, 40, 38}},
    {"UI_Button_Grey", Art::Button, Color::Hex(0x9AA0A8), 160, 84, 0, {40, 40, 40, 38}},
    {"UI_Button_Round_Green", Art::RoundButton, Color::Hex(0x54B948), 88, 88},
    {"UI_Button_Round_Orange", Art::RoundButton, Color::Hex(0xF29A1E), 88, 88},
    {"UI_Button_Round_Blue", Art::RoundButton, Color::Hex(0x3F8CE0), 88, 88},
    {"UI_Button_Close", Art::CloseButton, kRed, 72, 72},
    {"UI_Bar_Back", Art::BarBack, Color::Hex(0x5A3A1E), 64, 28, 0, {14, 13, 14, 13}},
    {"UI_Bar_Fill", Art::BarFill, kHoney, 64, 28, 0, {14, 13, 14, 13}},
    {"UI_Bar_Fill_Green", Art::BarFill, Color::Hex(0x54B948), 64, 28, 0, {14, 13, 14, 13}},
    {"UI_Row", Art::ListRow, kCream, 128, 80, 0, {32, 32, 32, 32}},
    {"UI_Counter", Art::Counter, Color::Hex(0x2A1808), 128, 52, 0, {26, 24, 26, 24}},
    {"UI_CheckBox", Art::CheckBox, kCream, 52, 52},
    {"Check_Box", Art::CheckBox, kCream, 52, 52},
    {"Img_Check_Mark", Art::Icon, kGreen, 52, 52, V(Icon::Check)},
    {"Icn_check", Art::Icon, kGreen, 40, 40, V(Icon::Check)},
    {"UI_Badge", Art::CountBadge, kRed, 32, 32},
    {"UI_Toggle_On", Art::Toggle, Color::Hex(0x54B948), 96, 52, 1},
    {"UI_Toggle_Off", Art::Toggle, Color::Hex(0x9A8E84), 96, 52, 0},
    {"UI_Spinner", Art::Spinner, kHoney, 72, 72},
    {"UI_Dim", Art::Dim, Color{0, 0, 0, 0.6f}, 32, 32, 0, {8, 8, 8, 8}},
    {"Img_Popup_Blind_Pet", Art::Dim, Color{0, 0, 0, 0.6f}, 32, 32, 0, {8, 8, 8, 8}},
    {"Img_Popup_Blind_gradient", Art::Dim, Color{0, 0, 0, 0.6f}, 256, 256, 1},
    {"Img_Popup_Blind_gradient_center", Art::Dim, Color{0, 0, 0, 0.6f}, 256, 256, 2},
    {"Tutorial_Hand", Art::Hand, Color::Hex(0xFFE0C2), 96, 96},
    // ---- Icons ----
    {"Icon_Heart", Art::Icon, kRed, 64, 64, V(Icon::Heart)},
    {"Icon_Heart_Unlimited", Art::Icon, kRed, 64, 64, V(Icon::HeartUnlimited)},
    {"Icon_Honey", Art::Icon, kHoney, 64, 64, V(Icon::Honey)},
    {"Icon_Key", Art::Icon, kGold, 64, 64, V(Icon::Key)},
    {"Icon_Star", Art::Icon, kGold, 64, 64, V(Icon::Star)},
    {"Icon_Star_Off", Art::Icon, Color::Hex(0x8A7462), 64, 64, V(Icon::StarOff)},
    {"Icon_Token", Art::Icon, Color::Hex(0x6FD0A0), 64, 64, V(Icon::Token)},
    {"Icon_Coin", Art::Icon, Color::Hex(0xFFC83D), 64, 64, V(Icon::Coin)},
    {"Icon_Gem", Art::Icon, Color::Hex(0x4AA8F0), 64, 64, V(Icon::Gem)},
    {"Icon_Settings", Art::Icon, kSteel, 64, 64, V(Icon::Settings)},
    {"Icon_Close", Art::Icon, kWhite, 64, 64, V(Icon::Close)},
    {"Icon_Plus", Art::Icon, kGreen, 64, 64, V(Icon::Plus)},
    {"Icon_Lock", Art::Icon, kGold, 64, 64, V(Icon::Lock)},
    {"Icon_Check", Art::Icon, kGreen, 64, 64, V(Icon::Check)},
    {"Icon_Mail", Art::Icon, kWhite, 64, 64, V(Icon::Mail)},
    {"Icon_Gift", Art::Icon, kBlue, 64, 64, V(Icon::Gift)},
    {"Icon_Friends", Art::Icon, kBlue, 64, 64, V(Icon::Friends)},
    {"Icon_Music", Art::Icon, kPurple, 64, 64, V(Icon::Music)},
    {"Icon_Sound", Art::Icon, kBlue, 64, 64, V(Icon::Sound)},
    {"Icon_Play", Art::Icon, kGreen, 64, 64, V(Icon::Play)},
    {"Icon_Retry", Art::Icon, kGreen, 64, 64, V(Icon::Retry)},
    {"Icon_Back", Art::Icon, kHoney, 64, 64, V(Icon::Back)},
    {"Icon_Pause", Art::Icon, kHoney, 64, 64, V(Icon::Pause)},
    {"Icon_Info", Art::Icon, kBlue, 64, 64, V(Icon::Info)},
    {"Icon_NoConnection", Art::Icon, kStone, 64, 64, V(Icon::NoConnection)},
    {"Icon_Calendar", Art::Icon, kRed, 64, 64, V(Icon::Calendar)},
    {"Icon_Crown", Art::Icon, kGold, 64, 64, V(Icon::Crown)},
    {"Icon_Infinity", Art::Icon, kBlue, 64, 64, V(Icon::Infinity)},
    {"Icon_Bee", Art::Icon, kYellow, 64, 64, V(Icon::BeeGoal)},
    {"Icon_Plug", Art::Icon, kHoney, 64, 64, V(Icon::PlugGoal)},
    {"Icon_HoneyChip", Art::Icon, kHoney, 64, 64, V(Icon::HoneyChipGoal)},
    {"Icon_PiggyBank", Art::Icon, Color::Hex(0xFF9EB5), 64, 64, V(Icon::PiggyBank)},
    {"Icon_Spin", Art::Icon, kRed, 64, 64, V(Icon::Spin)},
    {"Icon_Sale", Art::Icon, kRed, 64, 64, V(Icon::Sale)},
    {"SaleTag", Art::Icon, kRed, 48, 48, V(Icon::Sale)},
    {"Icon_Video", Art::Icon, kRed, 64, 64, V(Icon::Video)},
    {"Icon_Trophy", Art::Icon, kGold, 64, 64, V(Icon::Trophy)},
    {"Icon_Clock", Art::Icon, kWhite, 64, 64, V(Icon::Clock)},
    {"Icon_Shop", Art::Icon, kGreen, 64, 64, V(Icon::Shop)},
    {"Icon_Exit", Art::Icon, kWood, 64, 64, V(Icon::Exit)},
    {"Icon_Guest", Art::Icon, kStone, 64, 64, V(Icon::Guest)},
    // Icons the popups address by their own names.
    {"Img_Token", Art::Icon, Color::Hex(0x6FD0A0), 64, 64, V(Icon::Token)},
    {"Img_Key", Art::Icon, kGold, 64, 64, V(Icon::Key)},
    {"Img_Accept", Art::Icon, kRed, 64, 64, V(Icon::Heart)},
    {"Img_Life_01", Art::Icon, kRed, 64, 64, V(Icon::Heart)},
    {"Img_Life_02", Art::Icon, kRed, 64, 64, V(Icon::Heart)},
    {"Img_Life_03", Art::Icon, kRed, 64, 64, V(Icon::Heart)},
    {"BC_popup_img_10", Art::Icon, kRed, 64, 64, V(Icon::Heart)},
    {"BC_popup_img_17", Art::Icon, Color::Hex(0xFFC83D), 64, 64, V(Icon::Coin)},
    {"BC_popup_img_18", Art::Icon, Color::Hex(0x4AA8F0), 64, 64, V(Icon::Gem)},
    // ---- Store pictures ----
    {"fz2m_img_store_honey_110", Art::HoneyJars, kHoney, 160, 128, 4},
    {"popup_store_honey_02", Art::HoneyJars, kHoney, 128, 128, 1},
    {"popup_store_honey_04", Art::HoneyJars, kHoney, 128, 128, 2},
    {"popup_store_honey_05", Art::HoneyJars, kHoney, 128, 128, 3},
    {"fz2m_img_store_package1", Art::GiftBox, Color::Hex(0x3FA9F5), 160, 160},
    {"fz2m_img_store_package2", Art::GiftBox, Color::Hex(0x54B948), 160, 160},
    {"fz2m_img_store_package3", Art::GiftBox, Color::Hex(0x9B5BE0), 160, 160},
    {"fz2m_img_store_package4", Art::GiftBox, Color::Hex(0xE8453C), 160, 160},
};

// The world map's stage pictures (one per art stage, 47) and the play
// field's backgrounds (35), numbered like the game's picture lists.
constexpr int kStageBackgrounds = 47;
// Both counts are used only as loop limits in BuildTable, so the highest number is one less than
// the count: InGameBackground_34 here and StageBackground_46 above. Raising a count adds names at
// the end and leaves the existing numbers alone; lowering it makes FindSprite return null for the
// names that drop out.
constexpr int kPlayBackgrounds = 35;

// Keeps the generated names and the rows that refer to them together, so that they live equally
// long. Moving a Table is fine, since the deque hands over its elements where they are. A copy
// would not be independent: its rows would still refer to the names held by the table it was
// copied from.
struct Table {
    // A deque, because push_back on it leaves the existing elements in place. In a vector, growth
    // would move the strings, and a short string keeps its characters inside the object itself, so
    // the rows made earlier would be left with names pointing at freed memory.
    std::deque<std::string> names;  // stable storage for generated names
    // A vector, because AllSprites hands the rows out as one contiguous span. FindSprite also
    // gives out pointers to single rows, so nothing may be added or removed once the table is
    // built: growth would move the rows and leave those pointers dangling.
    std::vector<SpriteDef> rows;
};

// Joins all sources into one table on the first call and returns the same table on each later one.
// The order is fixed: hand-written rows, pose rows, stage backgrounds, then play backgrounds. That
// order decides which row a lookup finds if a name occurs twice, because the index keeps the
// first.
const Table& BuildTable() {
    // A function-local static is initialised once, even when several threads arrive together; the
    // others wait until the lambda has returned. It also means that no work is done at program
    // start, and that the table does not depend on the order in which globals of different source
    // files are set up.
    static const Table table = [] {
        Table t;
        // The rows are copied out of the array instead of being used in place, because a span
        // needs all rows in one block and further rows follow. After this, kSprites itself is not
        // read again.
        for (const SpriteDef& def : kSprites) t.rows.push_back(def);
        // Pose rows come from their own source and join the table as equals, so AllSprites and
        // FindSprite need no special case for them. The copy takes a row's fields but not the
        // characters behind its name, so these must stay alive as long as the table does.
        for (const SpriteDef& def : InsectPoseSprites()) t.rows.push_back(def);
        for (int i = 0; i < kStageBackgrounds; ++i) {
            // The string must be in the deque before its row is made, because the row refers to
            // the stored string. A row built from the temporary that to_string helps to make would
            // lose its name at the end of the statement.
            t.names.push_back("StageBackground_" + std::to_string(i));
            // back() is the name added just above. The loop number also goes in as the variant,
            // and it is the only thing besides the name that tells these rows apart: i = 0 gives
            // StageBackground_0 with variant 0, i = 46 gives StageBackground_46 with variant 46,
            // both 640 x 510 with the same main colour.
            t.rows.push_back({t.names.back(), Art::StageBackground, kGreen, 640, 510, i});
        }
        // The numbering starts again at 0, so stage and play backgrounds share variants. The art
        // field keeps them apart: variant 3 of StageBackground and variant 3 of PlayBackground are
        // different requests.
        for (int i = 0; i < kPlayBackgrounds; ++i) {
            t.names.push_back("InGameBackground_" + std::to_string(i));
            // Same pattern as above, at 272 x 444 and with a light blue as main colour. The two
            // loops add 47 + 35 = 82 rows after the hand-written and pose rows.
            t.rows.push_back({t.names.back(), Art::PlayBackground, Color::Hex(0x8FD3FF), 272, 444, i});
        }
        // Returning the local by name lets it be built in place or moved, never copied, so the
        // names that the rows refer to stay where they are.
        return t;
    }();
    return table;
}

}  // namespace

// The span looks straight into the static table, so it costs nothing to copy and stays valid until
// the program shuts down. The first call builds the table; later calls return the same rows in the
// same order, so a position in the span keeps its meaning for the whole run.
std::span<const SpriteDef> AllSprites() { return BuildTable().rows; }

// Looks a name up in a hash index instead of walking the rows. The match is exact and
// case-sensitive: "Bubble_Green" gives the 80 x 80 ball row, "bubble_green" gives null. The row
// belongs to the static table, so callers may keep the pointer but must not delete it. The name
// passed in is needed only during the call.
const SpriteDef* FindSprite(std::string_view name) {
    // Built on the first lookup and kept afterwards. Its initialiser calls AllSprites, so the
    // table is finished before the index is, and statics are destroyed in reverse order, so the
    // index also goes first. Its keys and pointers therefore never outlive the rows they refer to.
    static const std::unordered_map<std::string_view, const SpriteDef*> index = [] {
        std::unordered_map<std::string_view, const SpriteDef*> map;
        // The loop variable must be a reference: &def has to be the address of the row in the
        // table, not of a copy that ends with each pass. emplace leaves an existing key alone, so
        // for a repeated name the earliest row wins and later ones can be reached only through
        // AllSprites.
        for (const SpriteDef& def : AllSprites()) map.emplace(def.name, &def);
        return map;
    }();
    auto it = index.find(name);
    // An unknown name is an ordinary result and not an error, so callers have to test for null
    // before they use the row or pass it to DrawSprite, which takes a reference.
    return it == index.end() ? nullptr : it->second;
}

// Draws one row from scratch and hands the canvas to the caller. Nothing is cached here, so
// drawing the same row twice does the work twice. The row need not come from the table: any
// SpriteDef will do if its art is one that a family accepts, which makes it possible to try a size
// or colour without adding a row.
Canvas DrawSprite(const SpriteDef& def) {
    // The canvas takes its size from the row, so art has to fit itself to very different shapes:
    // Obstacle_InsectBug is 640 x 96, while Obstacle_Spider_Thread is 12 x 160.
    Canvas canvas(def.width, def.height);
    // Each family returns whether the art was its own, and || stops at the first that says yes, so
    // later families do not run. This relies on a family leaving the canvas alone when it returns
    // false, or its marks would show beneath the real art. The order matters only if two families
    // accept the same art; the earlier one then wins. A new family must be added to this chain, or
    // its rows are never drawn.
    bool drawn = DrawBoardArt(canvas, def) || DrawCreatureArt(canvas, def) || DrawPlayArt(canvas, def) ||
                 DrawEffectArt(canvas, def) || DrawUiArt(canvas, def) || DrawSceneryArt(canvas, def) ||
                 DrawInsectStateArt(canvas, def) || DrawInsectPoseArt(canvas, def);
    (void)drawn;  // every Art has a family; the tests check that each row draws something
    // If every family declined, the canvas comes back just as it was constructed, without an
    // exception or an error code, so the caller cannot tell this from the return value.
    return canvas;
}

}  // namespace artgen
