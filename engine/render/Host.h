#pragma once
// The game's host: SDL set-up, the window (or a headless software target),
// the render system, the SDL event pump and the run loop with the
// developer options; and HeadlessView, the headless drawing tests use.
//
//   engine::RunOptions options;
//   std::string error;
//   if (!engine::ParseRunOptions(argc, argv, options, error)) { print error and usage; return 2; }
//   engine::ApplyRunOptions(options);           // data and assets folders
//   engine::Engine engine;
//   auto host = engine::Host::Create(engine, options, error);
//   ... build the first scene ...
//   return host->Run();
//
// Window mode opens a resizable window showing the 640 x 960 frame
// letterboxed (drawn straight onto the window at 1:1), on the road
// ChooseWindowRoad picks; frames that show nothing new are not drawn or
// presented again (RenderDevice.h). Closing the window asks the engine to quit (Run then sends
// the application-quit broadcast). Focus changes are sent as application
// focus events. --frames N quits after N frames; --screenshot PATH saves the
// last frame as a PNG before returning.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Harness.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

struct RunOptions {
    bool headless = false;
    int frames = 0;               // 0: until quit
    std::string screenshotPath;   // empty: none
    std::string dataDir;          // empty: the default data folder
    std::string assetsDir;        // empty: the default asset folders
    bool help = false;
};

// Parses --headless, --frames N, --screenshot PATH, --data-dir PATH,
// --assets-dir PATH and --help (also "--opt=value"). False with a message in
// `error` for an unknown option, a missing value or a bad number.
bool ParseRunOptions(int argc, const char* const* argv, RunOptions& options, std::string& error);
std::string RunOptionsUsage(const std::string& program);
// Points the data folder and the resources at the given folders.
void ApplyRunOptions(const RunOptions& options);

// How the window is drawn: an accelerated SDL renderer, or SDL's software
// renderer straight onto the window's surface (no OpenGL in between).
enum class WindowRoad { Hardware, Software };

// The road for this machine: FRIMPO_RENDER_ROAD=hardware|software|auto
// (default auto) forces one; SDL_RENDER_DRIVER=software means software;
// otherwise a throw-away OpenGL context is made and its GL_RENDERER read:
// a software rasterizer (Mesa's llvmpipe, softpipe, swrast) or no OpenGL at
// all takes the software road, anything else the hardware one. `reason`
// says why (for the log). Needs SDL video.
WindowRoad ChooseWindowRoad(std::string& reason);
// Whether a GL_RENDERER string names a software rasterizer.
bool IsSoftwareRasterizer(const std::string& glRenderer);
// GL_RENDERER of a throw-away context; nullopt when none can be made.
std::optional<std::string> ProbeOpenGlRenderer();

class Host {
public:
    // Initialises SDL (video in window mode, events always), makes the
    // window or the headless target and adds the render system (and the
    // host's own system) to the engine. Null with `error` on failure.
    static std::unique_ptr<Host> Create(Engine& engine, const RunOptions& options, std::string& error);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Runs the engine until it quits or the frame count is reached, saves
    // the screenshot if asked; returns the exit code (1 when the screenshot
    // could not be saved).
    int Run();

    bool IsHeadless() const { return options_.headless; }
    const RunOptions& Options() const { return options_; }
    RenderSystem& Renderer() const { return *renderSystem_; }
    RenderDevice& Device() const { return renderSystem_->Device(); }
    SDL_Window* Window() const { return window_; }
    // Every SDL event the host takes from the queue, at the start of each
    // frame (input listens here). Window close and focus are also handled
    // by the host.
    Event<const SDL_Event&>& Events() { return events_; }

    // The host's per-frame work (public for tests): polls events; counts
    // frames and asks the engine to quit after the last one.
    void PumpEvents();
    void EndFrame();

private:
    Host(Engine& engine, RunOptions options);
    class HostSystem;

    Engine& engine_;
    RunOptions options_;
    SDL_Window* window_ = nullptr;
    std::shared_ptr<RenderSystem> renderSystem_;
    std::shared_ptr<HostSystem> hostSystem_;
    Event<const SDL_Event&> events_;
    int framesRun_ = 0;
    bool sdlVideo_ = false;
};

// Headless drawing for tests: adds a render system with a software target
// of the screen size to the harness' engine (sets Screen's size first).
//
//   engine::Harness h;
//   engine::HeadlessView view(h);
//   ... build a scene ...
//   h.Step();                              // the frame is drawn in its Render step
//   EXPECT_EQ(view.PixelAt({320, 480}), (engine::Color32{255, 0, 0, 255}));
//   view.SavePng("/tmp/frame.png");
class HeadlessView {
public:
    explicit HeadlessView(Harness& harness, int width = Screen::kDesignWidth, int height = Screen::kDesignHeight);
    ~HeadlessView();
    HeadlessView(const HeadlessView&) = delete;
    HeadlessView& operator=(const HeadlessView&) = delete;

    // Draws the scene as it is now (between frames).
    void Render();
    // A pixel of the last drawn frame at a screen point (bottom-left origin).
    Color32 PixelAt(Vec2 screenPoint) const;
    Color32 PixelAt(int x, int y) const;
    std::shared_ptr<Image> Frame() const;
    bool SavePng(const std::string& path) const;

    RenderSystem& System() const { return *system_; }
    RenderDevice& Device() const { return system_->Device(); }

private:
    Harness& harness_;
    std::shared_ptr<RenderSystem> system_;
};

}  // namespace engine
