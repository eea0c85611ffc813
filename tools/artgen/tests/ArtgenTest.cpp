// Checks of the art generator: the shapes and canvas it draws with, the
// pixels of a few sprites (transparent corners, opaque centres, the right
// hue), clean slicing, seamless map stages, the PNG round trip and the files
// the build step writes.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "tools/artgen/Generator.h"
#include "tools/artgen/Kit.h"
#include "tools/artgen/Png.h"
#include "tools/artgen/Sprites.h"

namespace artgen {
namespace {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed afterwards.
class TempDir {
public:
    // The process id keeps test programs running side by side apart, and the counter keeps folders
    // within one process apart. Ids get reused, so a folder left by an earlier process is cleared
    // first.
    TempDir() {
        static int counter = 0;
        path_ = fs::temp_directory_path() /
                ("artgen_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    // The error_code overload does not report a failed removal by throwing; an exception leaving a
    // destructor would end the whole test program.
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// Throws for an unknown name, which GoogleTest reports as a failure of the running test;
// dereferencing the null pointer could take down the whole run.
const SpriteDef& Def(std::string_view name) {
    const SpriteDef* def = FindSprite(name);
    if (!def) throw std::runtime_error("no sprite " + std::string(name));
    return *def;
}

// Takes the shorter way round the colour circle: for 350 and 10 the plain difference is 340, and
// 360 - 340 gives 20. Both hues must lie within 0 to 360.
float HueDistance(float a, float b) {
    float d = std::fabs(a - b);
    return std::min(d, 360.0f - d);
}

// A file that cannot be opened gives an empty string, which the JSON parser then rejects with an
// exception, so the calling test fails.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// ---- Shapes and canvas ----

TEST(ArtgenShape, DistancesOfBasicShapes) {
    Shape circle = Circle({10, 10}, 5);
    // Distances are signed, negative inside. The centre is 5 deep in the circle; (18, 10) is 8
    // from the centre, so 3 outside the edge.
    EXPECT_NEAR(circle.Distance({10, 10}), -5.0f, 1e-4f);
    EXPECT_NEAR(circle.Distance({18, 10}), 3.0f, 1e-4f);

    Shape box = RoundRect(Box{0, 0, 20, 10}, 0);
    // The nearest edges of the 20 by 10 box are the top and bottom ones, both 5 away from its
    // centre.
    EXPECT_NEAR(box.Distance({10, 5}), -5.0f, 1e-4f);
    EXPECT_NEAR(box.Distance({25, 5}), 5.0f, 1e-4f);

    // Either winding gives the same sign.
    Shape clockwise = Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    Shape counter = Polygon({{0, 0}, {0, 10}, {10, 10}, {10, 0}});
    // One point inside, one beside an edge and one beyond a corner, where the nearest spot is a
    // vertex and not a side.
    for (Vec2 p : {Vec2{5, 5}, Vec2{-3, 4}, Vec2{12, 12}}) {
        EXPECT_NEAR(clockwise.Distance(p), counter.Distance(p), 1e-4f);
    }
    EXPECT_LT(clockwise.Distance({5, 5}), 0.0f);
    EXPECT_NEAR(clockwise.Distance({13, 5}), 3.0f, 1e-4f);

    Shape ring = Outline(Circle({0, 0}, 10), 2);
    // An outline is a band around the old edge: a point on the circle is inside it, while the
    // circle's centre now lies in the hole and has a positive distance.
    EXPECT_LT(ring.Distance({10, 0}), 0.0f);
    EXPECT_GT(ring.Distance({0, 0}), 0.0f);
}

TEST(ArtgenShape, UnionMatchesTheNearestChildEverywhere) {
    // The union skips children by their boxes; it must still give exactly the
    // smallest child distance, inside the overlaps too.
    std::vector<Shape> parts;
    Scatter random(4);
    for (int i = 0; i < 40; ++i) {
        parts.push_back(Circle({random.Range(0, 100), random.Range(0, 100)}, random.Range(2, 14)));
    }
    Shape all = Union(parts);
    for (int i = 0; i < 2000; ++i) {
        // The points reach 20 beyond the area that holds the centres, while no radius exceeds 14,
        // so the sample also covers places outside all the circles, where skipping by boxes
        // matters most.
        Vec2 p{random.Range(-20, 120), random.Range(-20, 120)};
        float expected = 1e9f;
        for (const Shape& s : parts) expected = std::min(expected, s.Distance(p));
        // ASSERT stops at the first wrong point instead of printing up to 2000 failures.
        ASSERT_NEAR(all.Distance(p), expected, 1e-4f) << "at " << p.x << ", " << p.y;
    }
}

TEST(ArtgenShape, TransformScalesDistances) {
    Shape unit = Circle({0, 0}, 1);
    Shape big = Transformed(unit, Similarity{{50, 50}, 10.0f, 30.0f});
    // The unit circle becomes one of radius 10 around (50, 50). The point (70, 50) is 20 from that
    // centre, hence 10 outside. In the circle's own units that is only 1, so the result has to be
    // scaled back up.
    EXPECT_NEAR(big.Distance({50, 50}), -10.0f, 1e-3f);
    EXPECT_NEAR(big.Distance({70, 50}), 10.0f, 1e-3f);
    Box bounds = big.Bounds();
    // The box may be larger than the circle, which spans 40 to 60, but must not cut into it.
    EXPECT_LE(bounds.x0, 40.0f);
    EXPECT_GE(bounds.x1, 60.0f);
}

TEST(ArtgenCanvas, EdgesAreAntialiasedAndBlendsBehave) {
    Canvas canvas(40, 40);
    canvas.Fill(Circle({20, 20}, 15), Color{1, 0, 0, 1});
    EXPECT_FLOAT_EQ(canvas.Pixel(20, 20).a, 1.0f);
    EXPECT_FLOAT_EQ(canvas.Pixel(1, 1).a, 0.0f);
    // Counts pixels that are neither empty nor full. The circle's edge is about 94 pixels long (2
    // * pi * 15), so more than 40 is a loose bound that a hard, stepped edge would still miss.
    int partial = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            float a = canvas.Pixel(x, y).a;
            if (a > 0.02f && a < 0.98f) ++partial;
        }
    }
    EXPECT_GT(partial, 40) << "a round edge needs partly covered pixels";

    // Atop paints only over what is there; Erase removes.
    canvas.Fill(Rect(Box{0, 0, 40, 40}), Color{0, 0, 1, 1}, FillStyle{1.0f, 1.0f, Blend::Atop});
    EXPECT_FLOAT_EQ(canvas.Pixel(1, 1).a, 0.0f);
    EXPECT_NEAR(canvas.Pixel(20, 20).b, 1.0f, 1e-5f);
    // The eraser has radius 5. (20, 30) is 10 from the centre, outside the eraser but within the
    // disc of radius 15, so it has to stay opaque.
    canvas.Fill(Circle({20, 20}, 5), Color{0, 0, 0, 1}, FillStyle{1.0f, 1.0f, Blend::Erase});
    EXPECT_FLOAT_EQ(canvas.Pixel(20, 20).a, 0.0f);
    EXPECT_FLOAT_EQ(canvas.Pixel(20, 30).a, 1.0f);
}

TEST(ArtgenCanvas, HalfTransparentPaintComposesToTheRightAlpha) {
    Canvas canvas(4, 4);
    canvas.FillAll(Solid(Color{1, 1, 1, 0.5f}));
    canvas.FillAll(Solid(Color{1, 1, 1, 0.5f}));
    // The second coat covers half of what the first left open: 0.5 + 0.5 * (1 - 0.5) = 0.75.
    EXPECT_NEAR(canvas.Pixel(2, 2).a, 0.75f, 1e-5f);
    std::vector<uint8_t> bytes = canvas.ToRgba8();
    // 0.75 * 255 is 191.25, stored as 191. The colour byte stays 255, so the exported colours are
    // not multiplied by alpha; if they were, it would be 191 too.
    EXPECT_EQ(bytes[3], 191);
    EXPECT_EQ(bytes[0], 255);
}

// ---- The sprite table ----

TEST(ArtgenTable, NamesAreUniqueAndEveryRowDrawsSomething) {
    std::set<std::string_view> names;
    for (const SpriteDef& def : AllSprites()) {
        EXPECT_TRUE(names.insert(def.name).second) << "duplicate " << def.name;
        EXPECT_GT(def.width, 0);
        EXPECT_GT(def.height, 0);
        // The borders may meet but not overlap, since they are cut from the same picture.
        EXPECT_LE(def.border.left + def.border.right, def.width) << def.name;
        EXPECT_LE(def.border.top + def.border.bottom, def.height) << def.name;
        // Compares addresses, so the lookup must return this very row and not a copy or another
        // row of the same name.
        EXPECT_EQ(FindSprite(def.name), &def);
    }
    EXPECT_EQ(FindSprite("No_Such_Sprite"), nullptr);
    // Drawing every row is the slow part; a stride keeps the sanitizer run
    // short while still reaching every kind of art.
    std::set<Art> seen;
    for (const SpriteDef& def : AllSprites()) {
        // The first row of each kind of art is drawn, because its insert succeeds. After that only
        // the two insect kinds and the icons go on being drawn row by row.
        if (!seen.insert(def.art).second && def.art != Art::Insect && def.art != Art::InsectOnBall && def.art != Art::Icon) continue;
        Canvas canvas = DrawSprite(def);
        ASSERT_EQ(canvas.Width(), def.width);
        ASSERT_EQ(canvas.Height(), def.height);
        int visible = 0;
        std::vector<uint8_t> rgba = canvas.ToRgba8();
        // Starts at 3 and steps by 4 to read just the alpha bytes; values up to 16 count as
        // invisible.
        for (size_t i = 3; i < rgba.size(); i += 4) visible += rgba[i] > 16 ? 1 : 0;
        // More than a fiftieth of the pixels must show: an 80 by 80 sprite has 6400, so at least
        // 129 of them.
        EXPECT_GT(visible, static_cast<int>(rgba.size() / 4 / 50)) << def.name << " is (nearly) empty";
    }
}

TEST(ArtgenTable, HoldsTheNamesTheGameAsksFor) {
    for (std::string_view name : {"Bubble_Green", "Bubble_Purple", "Bubble_Red", "Bubble_Yellow", "Bubble_bomb_active",
                                  "Bubble_Feather", "Item_Rainbow", "Bubble_Dung", "Bubble_O41", "Bubble_O44", "spider_ball",
                                  "Cocoon_A", "Plug_Yellow", "Obstacle_Fly", "Obstacle_Ladybug", "Obstacle_DragonFly",
                                  "Obstacle_StinkBug", "Obstacle_Moth", "Obstacle_InsectBug", "Bubble_character_18_Dragonfly",
                                  "Queen_Effect_Set", "Eff_Bubble_G", "Eff_Rainbow_one", "Aim_RainBow", "Star_Obj",
                                  "fz2m_ingame_pot", "fz2m_ingame_pot_purple", "Kanggaroo_Kathy", "Turtle_Oscar", "Owl_Set",
                                  "Img_Cloud_01", "CommingSoon_Cloud", "StageBackground_46", "InGameBackground_34"}) {
        EXPECT_NE(FindSprite(name), nullptr) << name;
    }
    // The numbered backgrounds end at 46 and 34, so the next number must not be found.
    EXPECT_EQ(FindSprite("StageBackground_47"), nullptr);
    EXPECT_EQ(FindSprite("InGameBackground_35"), nullptr);
}

// ---- Pixels of drawn sprites ----

struct BubbleCase {
    const char* name;
    float hue;  // the board colour's hue in degrees
};

// GoogleTest finds this function by its name and parameter type, and prints the bubble's name in
// messages instead of the raw bytes of the struct.
void PrintTo(const BubbleCase& c, std::ostream* os) { *os << c.name; }

class ArtgenBubble : public ::testing::TestWithParam<BubbleCase> {};

TEST_P(ArtgenBubble, IsARoundOpaqueBallOfItsColour) {
    const SpriteDef& def = Def(GetParam().name);
    Image image = ToImage(DrawSprite(def));
    // An ASSERT, because the fixed coordinates below are only meaningful in an 80 by 80 picture.
    ASSERT_EQ(image.width, 80);
    ASSERT_EQ(image.height, 80);
    // A bubble fills one grid cell: transparent corners, opaque middle.
    for (auto [x, y] : {std::pair{0, 0}, std::pair{79, 0}, std::pair{0, 79}, std::pair{79, 79}, std::pair{8, 8}, std::pair{71, 71}}) {
        // (8, 8) is about 45 from the centre at (40, 40), beyond the 40 that a ball filling the
        // cell can reach.
        EXPECT_EQ(image.At(x, y)[3], 0) << "corner " << x << "," << y;
    }
    for (auto [x, y] : {std::pair{40, 40}, std::pair{40, 4}, std::pair{4, 40}, std::pair{75, 40}, std::pair{40, 75}}) {
        // The outer four points lie 35 or 36 from the centre, so the ball has to be opaque almost
        // up to the edge of its cell.
        EXPECT_EQ(image.At(x, y)[3], 255) << "inside " << x << "," << y;
    }
    // Below the highlight the ball shows its own hue, strongly saturated.
    const uint8_t* p = image.At(46, 56);
    Color c{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1.0f};
    EXPECT_LT(HueDistance(HueOf(c), GetParam().hue), 20.0f) << "hue " << HueOf(c);
    EXPECT_GT(SaturationOf(c), 0.5f);
}

// The expected hues are computed from the palette, so a changed palette colour moves the
// expectation with it. The last argument names each case after its bubble; GoogleTest allows only
// letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(BoardColours, ArtgenBubble,
                         ::testing::Values(BubbleCase{"Bubble_Green", HueOf(palette::kGreen)},
                                           BubbleCase{"Bubble_Purple", HueOf(palette::kPurple)},
                                           BubbleCase{"Bubble_Red", HueOf(palette::kRed)},
                                           BubbleCase{"Bubble_Yellow", HueOf(palette::kYellow)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ArtgenSprites, BoardColoursAreFarApartInHue) {
    std::vector<Color> colours{palette::kGreen, palette::kPurple, palette::kRed, palette::kYellow};
    for (size_t i = 0; i < colours.size(); ++i) {
        // Starting at i + 1 compares each pair once and no colour with itself.
        for (size_t j = i + 1; j < colours.size(); ++j) {
            EXPECT_GT(HueDistance(HueOf(colours[i]), HueOf(colours[j])), 35.0f);
        }
    }
}

TEST(ArtgenSprites, EffectsCarryTheirBubbleColour) {
    // The pop of a green bubble is green, of a red one red.
    for (auto [name, colour] : {std::pair{"Eff_Bubble_G", palette::kGreen}, std::pair{"Eff_Bubble_R", palette::kRed}}) {
        Image image = ToImage(DrawSprite(Def(name)));
        // Sums for an average on the colour circle. Each hue is added as a unit vector, because
        // plain averaging breaks at the wrap: 350 and 10 would give 180, while their vectors point
        // to 0.
        double weight = 0, x = 0, y = 0;
        for (int j = 0; j < image.height; ++j) {
            for (int i = 0; i < image.width; ++i) {
                const uint8_t* p = image.At(i, j);
                Color c{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1.0f};
                // Faint and pale pixels are left out, since the hue of a nearly grey or white
                // pixel says little about the colour of the effect.
                if (p[3] < 200 || SaturationOf(c) < 0.5f) continue;
                float h = Radians(HueOf(c));
                x += std::cos(h);
                y += std::sin(h);
                weight += 1;
            }
        }
        // Enough coloured pixels must remain, or the mean would rest on a few stray ones or on
        // none.
        ASSERT_GT(weight, 100) << name;
        float mean = std::atan2(static_cast<float>(y), static_cast<float>(x)) * 180.0f / kPi;
        // atan2 answers from -180 to 180 degrees, while HueDistance expects 0 to 360: -30 becomes
        // 330.
        if (mean < 0) mean += 360.0f;
        EXPECT_LT(HueDistance(mean, HueOf(colour)), 25.0f) << name;
    }
}

TEST(ArtgenSprites, SlicedPiecesStretchCleanly) {
    // Between the left and right borders every column of a sliced sprite is
    // the same, and between top and bottom every row: stretching the middle
    // then shows no seams.
    for (std::string_view name : {"UI_Button_Green", "UI_Panel", "UI_Panel_Inner", "UI_Bar_Back", "UI_Bar_Fill", "UI_Row",
                                  "UI_Counter", "ScoreGauge_Frame", "ScoreGauge_Fill", "InGame_TopBar", "UI_Ribbon"}) {
        const SpriteDef& def = Def(name);
        // Without a border the middle would be the whole picture, and the comparisons below would
        // make no sense.
        ASSERT_TRUE(def.border.IsSet()) << name;
        Image image = ToImage(DrawSprite(def));
        // The middle runs from x0 up to but not including x1, and likewise from y0 to y1.
        int x0 = def.border.left, x1 = def.width - def.border.right;
        int y0 = def.border.top, y1 = def.height - def.border.bottom;
        for (int y = 0; y < def.height; ++y) {
            for (int x = x0 + 1; x < x1; ++x) {
                for (int k = 0; k < 4; ++k) {
                    // Each middle column is compared with the first one, not with its neighbour,
                    // so small differences cannot add up across the width. Two steps out of 255
                    // are allowed.
                    ASSERT_NEAR(image.At(x, y)[k], image.At(x0, y)[k], 2) << name << " column " << x << " row " << y;
                }
            }
        }
        // Rows may carry a vertical gradient, which stretches smoothly: each
        // middle row lies on the straight blend of the first and last one.
        // (A piece with no top and bottom border, the ribbon, is only meant
        // to stretch sideways.)
        if (def.border.top == 0 && def.border.bottom == 0) continue;
        // The first and last middle rows are the ends of the blend and are skipped. With a middle
        // only one row high the loop does not run, so the division by y1 - 1 - y0 = 0 is not
        // reached.
        for (int y = y0 + 1; y < y1 - 1; ++y) {
            // With middle rows 10 to 20, y0 is 10 and y1 is 21, so row 15 gives t = 5 / 10 = 0.5.
            float t = static_cast<float>(y - y0) / static_cast<float>(y1 - 1 - y0);
            for (int x = 0; x < def.width; ++x) {
                for (int k = 0; k < 4; ++k) {
                    float expected = Lerp(image.At(x, y0)[k], image.At(x, y1 - 1)[k], t);
                    ASSERT_NEAR(image.At(x, y)[k], expected, 3.0f) << name << " row " << y << " column " << x;
                }
            }
        }
    }
}

TEST(ArtgenSprites, MapStagesJoinWithoutASeam) {
    // Stage n + 1 sits on top of stage n: the top row of one and the bottom
    // row of the next must match.
    for (int stage : {0, 4, 5, 45}) {
        Image lower = ToImage(DrawSprite(Def("StageBackground_" + std::to_string(stage))));
        Image upper = ToImage(DrawSprite(Def("StageBackground_" + std::to_string(stage + 1))));
        // Every seventh column is a sufficient sample of the edge. The lower stage's width is used
        // for both pictures, so they must be equally wide.
        for (int x = 0; x < lower.width; x += 7) {
            // Row 0 is the top of a picture, so this is the edge on which the next stage's last
            // row rests.
            const uint8_t* a = lower.At(x, 0);
            const uint8_t* b = upper.At(x, upper.height - 1);
            for (int k = 0; k < 4; ++k) ASSERT_NEAR(a[k], b[k], 3) << "stages " << stage << "/" << stage + 1 << " x " << x;
        }
    }
}

TEST(ArtgenSprites, BackgroundsAreOpaque) {
    for (std::string_view name : {"InGameBackground_0", "InGameBackground_5", "StageBackground_12", "Title_Background"}) {
        Image image = ToImage(DrawSprite(Def(name)));
        // The step is a multiple of 4, which keeps the index on alpha bytes while visiting only
        // every 97th pixel.
        for (size_t i = 3; i < image.rgba.size(); i += 4 * 97) ASSERT_EQ(image.rgba[i], 255) << name;
    }
}

// ---- Files ----

TEST(ArtgenPng, RoundTripKeepsEveryByte) {
    TempDir dir;
    Canvas canvas = DrawSprite(Def("Bubble_Purple"));
    std::string error;
    ASSERT_TRUE(SavePng(canvas, dir.Path() / "ball.png", &error)) << error;
    std::optional<Image> loaded = LoadPng(dir.Path() / "ball.png", &error);
    ASSERT_TRUE(loaded) << error;
    // The file holds 8-bit channels and the canvas floats, so the loaded picture is compared with
    // the canvas after the same conversion to bytes.
    Image expected = ToImage(canvas);
    EXPECT_EQ(loaded->width, expected.width);
    EXPECT_EQ(loaded->height, expected.height);
    EXPECT_EQ(loaded->rgba, expected.rgba);
    // No temporary file is left behind.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir.Path())) files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1);
}

TEST(ArtgenPng, BadFilesAreReportedNotCrashed) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(LoadPng(dir.Path() / "missing.png", &error));
    EXPECT_FALSE(error.empty());
    {
        // The stream lives in its own block so that it is closed, and its text written out, before
        // LoadPng opens the file.
        std::ofstream junk(dir.Path() / "junk.png", std::ios::binary);
        junk << "this is not a picture";
    }
    EXPECT_FALSE(LoadPng(dir.Path() / "junk.png", &error));
    Canvas canvas(4, 4);
    // The folder is missing on purpose: SavePng is expected to report that, not to create it.
    EXPECT_FALSE(SavePng(canvas, dir.Path() / "no_such_folder" / "x.png", &error));
    EXPECT_FALSE(error.empty());
}

TEST(ArtgenGenerate, WritesPicturesSlicesAndPivots) {
    TempDir dir;
    // Covers the three outcomes: a bubble with neither border nor pivot, a panel with a border,
    // and two sprites with a pivot.
    std::vector<SpriteDef> chosen{Def("Bubble_Red"), Def("UI_Panel"), Def("Pollux_Default"), Def("Launcher_Cannon")};
    // A slice left over from an older table must not survive.
    fs::create_directories(dir.Path() / "sprites");
    { std::ofstream stale(dir.Path() / "sprites" / "Bubble_Red.json"); stale << "{\"border\":[1,1,1,1]}"; }

    // Fewer threads than sprites, so the four drawings have to be shared out and the count must
    // still be complete.
    GenerateReport report = Generate(dir.Path(), chosen, 3);
    EXPECT_TRUE(report.failures.empty());
    // Only pictures count. The JSON files written beside them do not, so the number is 4.
    EXPECT_EQ(report.written, static_cast<int>(chosen.size()));

    for (const SpriteDef& def : chosen) {
        std::optional<Image> image = LoadPng(dir.Path() / "sprites" / (std::string(def.name) + ".png"));
        ASSERT_TRUE(image) << def.name;
        EXPECT_EQ(image->width, def.width);
        EXPECT_EQ(image->height, def.height);
    }
    // The red bubble has nothing to put into a JSON file, so the generator has to delete the old
    // one; merely not writing a new one would leave the stale border in place.
    EXPECT_FALSE(fs::exists(dir.Path() / "sprites" / "Bubble_Red.json"));

    nlohmann::json panel = nlohmann::json::parse(ReadAll(dir.Path() / "sprites" / "UI_Panel.json"));
    // A missing key would read as null here and fail the comparison.
    EXPECT_EQ(panel["border"], nlohmann::json::array({48, 48, 48, 48}));
    EXPECT_FALSE(panel.contains("pivot"));

    nlohmann::json bear = nlohmann::json::parse(ReadAll(dir.Path() / "sprites" / "Pollux_Default.json"));
    // If the pivot were missing, get would throw on the null value, and the test would fail rather
    // than read a default.
    EXPECT_FLOAT_EQ(bear["pivot"][0].get<float>(), 0.5f);
    EXPECT_FLOAT_EQ(bear["pivot"][1].get<float>(), 0.0f);
    EXPECT_FALSE(bear.contains("border"));
}

TEST(ArtgenGenerate, ReportsAFolderItCannotWrite) {
    TempDir dir;
    { std::ofstream blocker(dir.Path() / "assets"); blocker << "a file where the folder should be"; }
    std::vector<SpriteDef> chosen{Def("Bubble_Red")};
    // The target path is an ordinary file, so no sprites folder can be created below it. The
    // failure must arrive in the report, with nothing counted as written.
    GenerateReport report = Generate(dir.Path() / "assets", chosen, 1);
    EXPECT_EQ(report.written, 0);
    ASSERT_FALSE(report.failures.empty());
}

TEST(ArtgenGenerate, JsonOnlyForSlicesAndPivots) {
    // Empty text stands for a sprite that needs no JSON file.
    EXPECT_EQ(SpriteJson(Def("Bubble_Green")), "");
    // The text is compared exactly, including the missing spaces and the final line break, so any
    // change of format shows up here.
    EXPECT_EQ(SpriteJson(Def("UI_Button_Red")), "{\"border\":[40,40,40,38]}\n");
    // The pivot has to appear in short form, as 0.2 and not with the digits of float rounding such
    // as 0.200000003.
    EXPECT_EQ(SpriteJson(Def("Launcher_Cannon")), "{\"pivot\":[0.5,0.2]}\n");
}

}  // namespace
}  // namespace artgen
