#pragma once
// The list of every sprite the game loads by name, and drawing one of them.
//
// Each row names a sprite, the kind of picture drawn for it (`Art`), its main
// colour, its size in pixels (100 pixels are one world unit; the UI is laid
// out for 640 x 960), a variant that picks among looks of the same kind (an
// insect, a stage, an expression), and for sliced sprites the border that
// must not stretch. The generator writes `sprites/<name>.png`, plus
// `sprites/<name>.json` with {"border":[left,bottom,right,top]} and/or
// {"pivot":[x,y]} (0..1 from the bottom-left corner) when a row has them.
#include <span>
#include <string_view>
#include <vector>

#include "tools/artgen/Canvas.h"

namespace artgen {

enum class Art {
    // Board
    Ball,           // glossy bubble in `colour`
    Plug,           // honeycomb plug holding a bubble of `colour`
    BlackBlocker,   // O41
    WoodBall,       // O42
    StoneBall,      // O43
    CrackedStone,   // O44
    WebBall,        // spider and webbed bubbles
    Cocoon,         // larva
    RainbowBall,
    FeatherBall,
    BombBall,
    FireBall,
    DungBall,
    AttackBall,     // a bubble recoloured by the queen (`colour`)
    IceOverlay,
    CrystalOverlay, // facets in `colour`
    SmokeOverlay,
    SpikeBall,
    Tornado,        // variant 0 idle, 1 appearing, 2 stopping, 3 absorbing
    HoneyChip,      // `colour` face; variant 1 = plain chip without a face
    BeeBubble,      // the clear bubble around a goal bee, tinted `colour`
    BossCollect,
    AimDot,         // variant 1 = rainbow, 2 = fireball
    // Creatures
    Insect,         // variant = Bug
    InsectOnBall,   // variant = Bug, drawn small to sit on a bubble
    Bee,            // variant = Bug (Honeybee, Workbee, Generalbee)
    InsectPose,     // variant = Bug * 16 + InsectPose; `colour` is the carried pot's for Carry
    DungSplash,     // variant 0 dung on a bubble, 1 the splash where a shot lands
    Queen,
    Bear,           // variant = BearMood
    Kangaroo,
    Turtle,
    Owl,
    // Launcher and pots
    LauncherBase,
    LauncherCannon,
    SwapButton,
    Pot,            // pot in `colour`
    PotCover,       // lid in `colour`
    PotFever,       // fiery glow over a pot, `colour` tint
    PotArrow,
    Acorn,
    // Effects
    Burst,          // pop of droplets in `colour`
    RainbowBurst,
    FireBurst,
    DebrisBurst,    // splinters or stone chips in `colour`
    Splash,         // upward splash at a pot in `colour`
    Explosion,
    MuzzleFlash,
    SparkleTrail,   // `colour` sparkles
    HoneyWave,
    StarBurst,      // glowing star burst in `colour`
    SparkleRing,    // ring of sparkles in `colour`
    Confetti,
    GlowRing,       // ring of light around the loaded bubble, `colour`
    RainbowRing,
    Poof,           // puff of smoke
    PlusBadge,      // "+N" with N = variant
    WebBurst,
    LeafBurst,
    MagicBurst,     // `colour` swirl of stars
    HoneyDipper,
    LevelMarker,    // current level ring and arrow
    Snowflake,
    Petal,
    FireflyDot,
    // Play HUD
    GaugeFrame,
    GaugeFill,
    GaugeStar,      // variant 0 off, 1 on
    TopBar,
    MovesBadge,
    ItemSlot,
    CountBadge,     // small round badge in `colour`
    QueenGaugeSlot, // variant 0 empty, 1 full, 2 glow
    // UI
    Panel,
    PanelInner,
    Ribbon,
    Button,         // sliced button in `colour`
    RoundButton,    // round button in `colour`
    CloseButton,
    BarBack,
    BarFill,
    ListRow,
    Counter,
    CheckBox,
    Toggle,         // variant 0 off, 1 on
    Spinner,
    Dim,            // variant 0 flat, 1 vertical fade, 2 spotlight
    Hand,
    PictureFrame,
    PictureMask,
    // Icons (variant = Icon)
    Icon,
    // Store
    HoneyJars,      // variant = how many (1, 2, 3 = crate, 4 = pile)
    GiftBox,        // box in `colour`
    // World map
    LevelBall,      // variant 0 normal, 1 boss, 2 locked
    ModeBadge,      // variant = game mode 1..5
    Gate,           // variant 0 closed, 1 open
    Cloud,          // variant picks the silhouette
    CloudBank,
    StageBackground,   // variant = art stage index 0..46
    MapDecor,          // world-map decoration: 0 path stone, 1 mushroom, 2 flower bush, 3 signpost, 4 beehive
    PlayBackground,    // variant = background index 0..34
    TitleBackground,
    CountBadgeDigit, DizzyInsect, SwatSplat, SpiderThread, Shards, RowArrow,  // InsectStates.cpp
};

// Insects and other creatures, for Art::Insect, InsectOnBall and Bee.
enum class Bug {
    Fly, RhinoBeetle, Ant, Scorpion, Caterpillar, FlyBug, Spider, Ladybug, Cicada, Butterfly,
    Mosquito, FireFly, StinkBug, Moth, DungBeetle, Mite, StickBug, Dragonfly,
    Honeybee, Workbee, Generalbee,
};

// What an insect's state picture shows (Art::InsectPose).
enum class InsectPose { Appear, Hit, Gone, Flap, Throw, Carry };

enum class BearMood { Default, Success, Fail, Throw, Worried };

enum class Icon {
    Heart, HeartUnlimited, Honey, Key, Star, StarOff, Token, Settings, Close, Plus, Lock, Check,
    Mail, Gift, Friends, Music, Sound, Play, Retry, Back, NoConnection, Calendar, Crown, Infinity,
    BeeGoal, PlugGoal, HoneyChipGoal, PiggyBank, Spin, Sale, Gem, Video, Pause, Info, Coin, LongGuide,
    Hammer, Swatter, PlusFive, Trophy, Clock, Shop, Exit, Guest,
};

struct Border {
    int left = 0, bottom = 0, right = 0, top = 0;
    bool IsSet() const { return left || bottom || right || top; }
};

struct Pivot {
    float x = 0.5f, y = 0.5f;  // 0..1 from the bottom-left corner
    bool IsCentre() const { return x == 0.5f && y == 0.5f; }
};

struct SpriteDef {
    std::string_view name;
    Art art;
    Color colour;
    int width;
    int height;
    int variant = 0;
    Border border{};
    Pivot pivot{};
};

constexpr int V(Bug bug) { return static_cast<int>(bug); }
constexpr int V(Icon icon) { return static_cast<int>(icon); }
constexpr int V(BearMood mood) { return static_cast<int>(mood); }

// Every sprite, in a stable order. Names are unique.
std::span<const SpriteDef> AllSprites();
// The row of a name, or nullptr.
const SpriteDef* FindSprite(std::string_view name);
// Draws one sprite at its size.
Canvas DrawSprite(const SpriteDef& def);

}  // namespace artgen
