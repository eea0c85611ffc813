// The host: developer options, the headless run loop, screenshots, window
// events turned into engine events.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/Host.h"
#include "support/TempDataFolder.h"

using namespace engine;

namespace {

// Two random draws make a name clash between runs unlikely. Nothing is created here, so the caller
// adds the extension and removes the file it writes.
std::filesystem::path TempPath(const std::string& stem) {
    std::random_device rd;
    return std::filesystem::temp_directory_path() / (stem + std::to_string(rd()) + std::to_string(rd()));
}

// Puts a program name at index 0, as in a real argv, then parses. The vector comes by value, so
// the insertion leaves the caller's list alone and b.args[0] below still names the option under
// test.
bool Parse(std::vector<const char*> args, RunOptions& options, std::string& error) {
    args.insert(args.begin(), "frimpo2");
    return ParseRunOptions(static_cast<int>(args.size()), args.data(), options, error);
}

// Records the application events it hears.
class Listener : public Component {
public:
    int quits = 0;
    std::vector<bool> focus;
    std::vector<bool> pauses;

protected:
    void OnApplicationQuit() override { ++quits; }
    void OnApplicationFocus(bool hasFocus) override { focus.push_back(hasFocus); }
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

}  // namespace

TEST(RenderHostTest, OptionsParse) {
    RunOptions o;
    std::string error;
    // Mixes both ways of giving a value, as the next argument and after an equals sign.
    ASSERT_TRUE(Parse({"--headless", "--frames", "60", "--screenshot", "/tmp/x.png", "--data-dir=/tmp/d"}, o, error));
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 60);
    EXPECT_EQ(o.screenshotPath, "/tmp/x.png");
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_FALSE(o.help);
    // The same o still holds headless and 60 frames from the parse above, so the next two checks
    // pass only if each parse starts again from the defaults.
    ASSERT_TRUE(Parse({}, o, error));
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.frames, 0);
    ASSERT_TRUE(Parse({"--frames=7", "--assets-dir", "a", "--help"}, o, error));
    EXPECT_EQ(o.frames, 7);
    EXPECT_EQ(o.assetsDir, "a");
    EXPECT_TRUE(o.help);

    struct Bad {
        std::vector<const char*> args;
        const char* message;
    };
    // Messages are matched as substrings, so one "above 0" covers zero, a negative, trailing
    // letters and a number too big for a 32-bit int.
    const Bad bad[] = {
        {{"--fullscreen"}, "unknown option \"--fullscreen\""},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "0"}, "above 0"},
        {{"--frames", "-3"}, "above 0"},
        {{"--frames", "12x"}, "above 0"},
        {{"--frames", "99999999999"}, "above 0"},
        {{"--screenshot"}, "--screenshot needs a value"},
        {{"--data-dir="}, "--data-dir needs a value"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"stray"}, "unknown option \"stray\""},
    };
    for (const Bad& b : bad) {
        // Neighbouring rows expect the same text, so a message left from the row before could pass
        // for this one.
        error.clear();
        EXPECT_FALSE(Parse(b.args, o, error)) << b.args[0];
        EXPECT_NE(error.find(b.message), std::string::npos) << error;
    }
    EXPECT_NE(RunOptionsUsage("frimpo2").find("--screenshot PATH"), std::string::npos);
}

TEST(RenderHostTest, ApplyingOptionsPointsTheFolders) {
    // Both roots are shared by the whole process and must be put back for later tests. The checks
    // are EXPECT, not ASSERT, so a failed one still reaches the restoring lines.
    auto previousData = DataFolder::Root();
    auto previousAssets = Resources::Roots();
    RunOptions o;
    o.dataDir = "/tmp/frimpo2-data-option";
    o.assetsDir = "/tmp/frimpo2-assets-option";
    ApplyRunOptions(o);
    EXPECT_EQ(DataFolder::Root(), std::filesystem::path(o.dataDir));
    EXPECT_EQ(Resources::Roots().front(), std::filesystem::path(o.assetsDir));
    DataFolder::SetRoot(previousData);
    Resources::SetRoots(previousAssets);
}

TEST(RenderHostTest, HeadlessRunStopsAfterTheFramesAndSavesTheScreenshot) {
    auto png = TempPath("frimpo2-shot-").string() + ".png";
    TempDataFolder data;  // quitting and focus loss save the preferences
    RunOptions options;
    options.headless = true;
    options.frames = 3;
    options.screenshotPath = png;
    // Declared before the host, which is built on it, so the host is destroyed first.
    Engine engine;
    std::string error;
    auto host = Host::Create(engine, options, error);
    ASSERT_NE(host, nullptr) << error;
    EXPECT_TRUE(host->IsHeadless());
    auto* camera = engine.CreateObject("Camera");
    camera->SetPosition({0, 0, -10});
    // With no sprites in the scene the whole frame is this red, and one pixel at the middle of 640
    // x 960 is enough to check the picture.
    camera->AddComponent<Camera>()->SetBackgroundColor({1, 0, 0, 1});
    auto* listener = engine.CreateObject("Listener")->AddComponent<Listener>();

    EXPECT_EQ(host->Run(), 0);
    EXPECT_EQ(engine.GetTime().FrameCount(), 3);
    EXPECT_EQ(host->Renderer().FramesDrawn(), 3);
    // Running out of frames counts as quitting too, and the event is heard once.
    EXPECT_EQ(listener->quits, 1);
    // SDL_image reads the file back, so the check covers what is on disk.
    SDL_Surface* saved = IMG_Load(png.c_str());
    ASSERT_NE(saved, nullptr);
    auto image = Image::Adopt(saved);
    EXPECT_EQ(image->Width(), 640);
    EXPECT_EQ(image->Height(), 960);
    EXPECT_EQ(image->PixelAt(320, 480), (Color32{255, 0, 0, 255}));
    std::filesystem::remove(png);
}

TEST(RenderHostTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    TempDataFolder data;  // quitting and focus loss save the preferences
    RunOptions options;
    options.headless = true;
    options.frames = 1;
    // The folder does not exist, so the frame is drawn but saving fails, which turns the exit code
    // from 0 to 1.
    options.screenshotPath = "/nonexistent-folder/shot.png";
    Engine engine;
    std::string error;
    auto host = Host::Create(engine, options, error);
    ASSERT_NE(host, nullptr) << error;
    LogCapture log;
    EXPECT_EQ(host->Run(), 1);
    EXPECT_TRUE(log.Contains("/nonexistent-folder/shot.png", LogLevel::Error));
}

TEST(RenderHostTest, QuitAndWindowEventsBecomeEngineEvents) {
    TempDataFolder data;  // quitting and focus loss save the preferences
    RunOptions options;
    options.headless = true;
    options.frames = 600;  // the quit event ends the run long before
    Engine engine;
    std::string error;
    auto host = Host::Create(engine, options, error);
    ASSERT_NE(host, nullptr) << error;
    auto* listener = engine.CreateObject("Listener")->AddComponent<Listener>();
    std::vector<Uint32> seen;
    // Hears the raw SDL events, while the listener hears what the engine makes of them.
    host->Events().Subscribe([&](const SDL_Event& e) { seen.push_back(e.type); });

    auto windowEvent = [](Uint8 which) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = which;
        // SDL copies the event into its queue, so a local variable is enough.
        SDL_PushEvent(&e);
    };
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);

    EXPECT_EQ(host->Run(), 0);
    // All five events were queued before Run, so the quit ends the run within its first frame
    // instead of the 600th.
    EXPECT_EQ(engine.GetTime().FrameCount(), 1);
    // Comparing whole vectors also proves that minimizing does not count as a focus change, nor
    // losing focus as a pause.
    EXPECT_EQ(listener->focus, (std::vector<bool>{false, true}));
    EXPECT_EQ(listener->pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(listener->quits, 1);
    // Four window events and the quit, with the quit last as pushed.
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen.back(), static_cast<Uint32>(SDL_QUIT));
}
