/*
 * Turns command-line options into settings, picks hardware or software drawing for the window, and
 * ties SDL's events, window and shutdown to the engine's frames. Options are parsed and applied
 * first; Create then starts SDL, builds the drawing device and adds two systems to the engine, one
 * that calls back into the host at the start and end of a frame and one that draws. Run blocks
 * until the engine quits and only then saves the screenshot. The systems refer to the host and its
 * window, so the destructor detaches them before anything they use is freed. HeadlessView does the
 * same on a smaller scale for a test harness, without SDL events or a window.
 */
#include "engine/render/Host.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <string_view>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

namespace engine {

// ---- Options -------------------------------------------------------------------

bool ParseRunOptions(int argc, const char* const* argv, RunOptions& options, std::string& error) {
    // Values from an earlier parse are dropped here. After a false return the options found before
    // the bad argument remain set, so callers should look only at the error.
    options = RunOptions{};
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i] ? argv[i] : "";
        std::string_view name = arg;
        std::optional<std::string> inlineValue;
        // Only the first equals sign splits, so "--data-dir=/tmp/a=b" gives the name "--data-dir"
        // and the value "/tmp/a=b". Short options are never split, which makes "-h=x" an unknown
        // option.
        if (size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            inlineValue = std::string(arg.substr(eq + 1));
        }
        // Takes the inline value if there is one, otherwise the next argument whatever it looks
        // like, even one starting with dashes. An empty value counts as missing in both forms.
        auto value = [&](std::string& out) {
            if (inlineValue) {
                out = *inlineValue;
            } else if (i + 1 < argc && argv[i + 1]) {
                // The loop counter is captured by reference, so moving it on here keeps the loop
                // from reading the value again as an option.
                out = argv[++i];
            } else {
                error = std::string(name) + " needs a value";
                return false;
            }
            if (out.empty()) {
                error = std::string(name) + " needs a value";
                return false;
            }
            return true;
        };
        auto noValue = [&] {
            if (inlineValue) {
                error = std::string(name) + " takes no value";
                return false;
            }
            return true;
        };
        if (name == "--headless") {
            if (!noValue()) return false;
            options.headless = true;
        } else if (name == "--help" || name == "-h") {
            if (!noValue()) return false;
            options.help = true;
        } else if (name == "--frames") {
            std::string text;
            if (!value(text)) return false;
            int frames = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), frames);
            // The whole text must be digits of an int: "12abc" stops before the end, "99999999999"
            // is out of range, and "0" is refused because 0 internally means no limit.
            if (ec != std::errc() || end != text.data() + text.size() || frames <= 0) {
                error = "--frames needs a whole number above 0, not \"" + text + "\"";
                return false;
            }
            options.frames = frames;
        } else if (name == "--screenshot") {
            if (!value(options.screenshotPath)) return false;
        } else if (name == "--data-dir") {
            if (!value(options.dataDir)) return false;
        } else if (name == "--assets-dir") {
            if (!value(options.assetsDir)) return false;
        } else {
            error = "unknown option \"" + std::string(arg) + "\"";
            return false;
        }
    }
    return true;
}

std::string RunOptionsUsage(const std::string& program) {
    return "Usage: " + program +
           " [options]\n"
           "  --headless          draw without a window (software renderer)\n"
           "  --frames N          quit after N frames\n"
           "  --screenshot PATH   save the last frame as a PNG\n"
           "  --data-dir PATH     folder for saved data\n"
           "  --assets-dir PATH   folder searched first for assets\n"
           "  --help              show this text\n";
}

// An empty option leaves the default folder in place.
void ApplyRunOptions(const RunOptions& options) {
    if (!options.dataDir.empty()) DataFolder::SetRoot(options.dataDir);
    if (!options.assetsDir.empty()) {
        Resources::AddRootFirst(options.assetsDir);
        // Sprites cached before the new root was added could otherwise keep pictures found in the
        // older folders.
        Sprites::ClearCache();
    }
}

// ---- The window's drawing road ------------------------------------------------

namespace {

// Case-insensitive on one side only: the text is a lowered copy, while the word must already be
// lower case. The lambda takes unsigned char because tolower is undefined for negative char
// values.
bool Contains(std::string text, std::string_view word) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text.find(word) != std::string::npos;
}

}  // namespace

bool IsSoftwareRasterizer(const std::string& glRenderer) {
    for (std::string_view word : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "software renderer"})
        if (Contains(glRenderer, word)) return true;
    return false;
}

// Needs SDL's video subsystem to be running. The result is empty when the window, the context, the
// function lookup or the string itself fails, and the caller treats all four alike.
std::optional<std::string> ProbeOpenGlRenderer() {
    // A hidden window with an OpenGL context, made and dropped at once.
    SDL_Window* probe = SDL_CreateWindow("frimpo2-probe", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!probe) return std::nullopt;
    std::optional<std::string> name;
    if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
        using GetString = const unsigned char* (*)(unsigned int);
        constexpr unsigned int kGlRenderer = 0x1F01;
        // Creating the context also made it current, which glGetString relies on. The text belongs
        // to OpenGL, so it is copied into the string before the context is deleted.
        if (auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
            if (const unsigned char* text = getString(kGlRenderer)) name = reinterpret_cast<const char*>(text);
        SDL_GL_DeleteContext(context);
    }
    SDL_DestroyWindow(probe);
    return name;
}

// The checks run from the most explicit to the least: the engine's own variable, then SDL's, then
// the probe, which costs a window and a context and so runs only when neither has decided. Every
// path fills in the reason.
WindowRoad ChooseWindowRoad(std::string& reason) {
    const char* forced = std::getenv("FRIMPO_RENDER_ROAD");
    const std::string setting = forced ? forced : "";
    if (setting == "software") {
        reason = "FRIMPO_RENDER_ROAD=software";
        return WindowRoad::Software;
    }
    if (setting == "hardware") {
        reason = "FRIMPO_RENDER_ROAD=hardware";
        return WindowRoad::Hardware;
    }
    // The comparison is exact, so "Software" with a capital lands here too; it is reported and
    // then handled as auto.
    if (!setting.empty() && setting != "auto")
        Log::Warning("FRIMPO_RENDER_ROAD=\"" + setting + "\" is not auto, hardware or software; choosing by the machine");
    if (const char* driver = std::getenv("SDL_RENDER_DRIVER"); driver && std::string_view(driver) == "software") {
        reason = "SDL_RENDER_DRIVER=software";
        return WindowRoad::Software;
    }
    const std::optional<std::string> gl = ProbeOpenGlRenderer();
    if (!gl) {
        reason = "no OpenGL context could be made";
        return WindowRoad::Software;
    }
    if (IsSoftwareRasterizer(*gl)) {
        reason = "OpenGL is only a software rasterizer (" + *gl + ")";
        return WindowRoad::Software;
    }
    reason = "OpenGL renderer " + *gl;
    return WindowRoad::Hardware;
}

// ---- Host ----------------------------------------------------------------------

class Host::HostSystem : public ISystem {
public:
    // Keeps a plain reference, so it must be out of the engine before the host dies.
    explicit HostSystem(Host& host) : host_(host) {}
    void BeginFrame() override { host_.PumpEvents(); }
    void EndFrame() override { host_.EndFrame(); }

private:
    Host& host_;
};

Host::Host(Engine& engine, RunOptions options) : engine_(engine), options_(std::move(options)) {}

std::unique_ptr<Host> Host::Create(Engine& engine, const RunOptions& options, std::string& error) {
    std::unique_ptr<Host> host(new Host(engine, options));
    std::shared_ptr<RenderDevice> device;
    if (options.headless) {
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
            error = std::string("SDL events could not start: ") + SDL_GetError();
            return nullptr;
        }
        device = RenderDevice::CreateHeadless(Screen::Width(), Screen::Height());
        if (!device) {
            SDL_QuitSubSystem(SDL_INIT_EVENTS);
            error = "the headless renderer could not be made";
            return nullptr;
        }
    } else {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error = std::string("SDL video could not start (no display? try --headless): ") + SDL_GetError();
            return nullptr;
        }
        // Set as soon as video is up, so that each later early return lets the destructor shut
        // down video as well as events.
        host->sdlVideo_ = true;
        // The design frame, shrunk to fit the usable part of the display.
        int w = Screen::Width(), h = Screen::Height();
        SDL_Rect usable;
        // The size test keeps both numerators below positive after the margins are taken off. If
        // the display can't be queried, the full frame size is used.
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 100 && usable.w > 100) {
            // The cap of 1.0 means the window is never enlarged. For a 640 x 960 frame on a usable
            // area of 1280 x 780 the ratios are 1.94 and 0.75, so the window opens at 480 x 720.
            // The device below still gets the unscaled frame size.
            double scale = std::min({1.0, (usable.w - 40.0) / w, (usable.h - 60.0) / h});
            w = std::max(1, static_cast<int>(w * scale));
            h = std::max(1, static_cast<int>(h * scale));
        }
        host->window_ = SDL_CreateWindow("frimpo2", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!host->window_) {
            error = std::string("the window could not be made: ") + SDL_GetError();
            return nullptr;
        }
        std::string reason;
        const WindowRoad road = ChooseWindowRoad(reason);
        device = RenderDevice::CreateForWindow(host->window_, Screen::Width(), Screen::Height(),
                                               road == WindowRoad::Software);
        if (!device) {
            error = "the window renderer could not be made";
            return nullptr;
        }
        Log::Info("Window drawing: SDL " + device->RendererName() + " renderer (" + reason +
                  "); unchanged frames are not drawn again");
    }
    // The device is moved away here; from now on it is reached through the render system.
    host->renderSystem_ = std::make_shared<RenderSystem>(std::move(device));
    host->renderSystem_->SetPresent(!options.headless);
    // The reference stays valid after the return, because only the unique_ptr moves and not the
    // host it points to.
    host->hostSystem_ = std::make_shared<HostSystem>(*host);
    engine.AddSystem(host->hostSystem_);
    engine.AddSystem(host->renderSystem_);
    Log::Info(options.headless ? "Drawing headless at " + std::to_string(Screen::Width()) + "x" +
                                     std::to_string(Screen::Height())
                               : "Window open at " + std::to_string(Screen::Width()) + "x" +
                                     std::to_string(Screen::Height()) + " (letterboxed)");
    return host;
}

// Also runs for a host that Create gave up on halfway, hence the null checks. The engine is held
// by reference and must outlive the host.
Host::~Host() {
    if (hostSystem_) engine_.RemoveSystem(hostSystem_.get());
    if (renderSystem_) engine_.RemoveSystem(renderSystem_.get());
    hostSystem_.reset();
    renderSystem_.reset();  // the device (and its renderer) goes before the window
    if (window_) SDL_DestroyWindow(window_);
    if (sdlVideo_)
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    else
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void Host::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Listeners see the event before the host reacts to it, including quit and window events.
        events_.Raise(event);
        if (event.type == SDL_QUIT) {
            // This only asks the engine to stop; the loop goes on until the queue is empty, so
            // later events still reach the listeners.
            engine_.Quit();
        } else if (event.type == SDL_WINDOWEVENT) {
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED: engine_.SendApplicationFocus(true); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: engine_.SendApplicationFocus(false); break;
                case SDL_WINDOWEVENT_MINIMIZED: engine_.SendApplicationPause(true); break;
                case SDL_WINDOWEVENT_RESTORED: engine_.SendApplicationPause(false); break;
                default: break;
            }
            // A second switch, because a restored window needs both the resume message above and a
            // redraw here.
            switch (event.window.event) {
                // The window's contents may be gone or its size changed: the
                // next frame is drawn and shown even when nothing moved.
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    if (renderSystem_) renderSystem_->Device().Invalidate();
                    break;
                default: break;
            }
        }
    }
}

void Host::EndFrame() {
    ++framesRun_;
    // With a limit of 3 the count reaches 3 at the end of the third frame and the quit is
    // requested there. A limit of 0 never triggers it.
    if (options_.frames > 0 && framesRun_ >= options_.frames) engine_.Quit();
}

int Host::Run() {
    int code = engine_.Run();
    if (!options_.headless) {
        const RenderDevice& device = Device();
        Log::Info("Window frames: " + std::to_string(device.FramesPresented()) + " drawn and shown (" +
                  std::to_string(device.FramesPresentedInPart()) + " of them only where they changed), " +
                  std::to_string(device.FramesSkipped()) + " unchanged");
    }
    if (!options_.screenshotPath.empty()) {
        if (Device().SavePng(options_.screenshotPath)) {
            Log::Info("Screenshot saved to " + options_.screenshotPath);
        } else {
            // A failed save turns success into 1, but an error code from the engine is kept.
            code = code == 0 ? 1 : code;
        }
    }
    return code;
}

// ---- HeadlessView --------------------------------------------------------------

HeadlessView::HeadlessView(Harness& harness, int width, int height) : harness_(harness) {
    // The size is set first so that layout and the device agree on it from the first frame. It is
    // global state, which the destructor resets for the next test.
    Screen::SetSize(width, height);
    std::shared_ptr<RenderDevice> device = RenderDevice::CreateHeadless(width, height);
    if (!device) {
        Log::Error("HeadlessView: the software renderer could not be made");
        // A constructor has no return value to report failure with, and every other method relies
        // on the system being there.
        std::abort();
    }
    system_ = std::make_shared<RenderSystem>(std::move(device));
    harness_.AddSystem(system_);
}

HeadlessView::~HeadlessView() {
    // The harness must still be alive here, so declare it before the view.
    harness_.GetEngine().RemoveSystem(system_.get());
    system_.reset();
    Screen::Reset();
}

void HeadlessView::Render() { system_->DrawFrame(); }

Color32 HeadlessView::PixelAt(Vec2 p) const {
    // Floor rather than a bare cast, which rounds towards zero: -0.5 becomes -1 and stays outside
    // the frame instead of reading column 0, while 320.9 gives 320.
    return system_->Device().PixelAt(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
}

Color32 HeadlessView::PixelAt(int x, int y) const { return system_->Device().PixelAt(x, y); }

std::shared_ptr<Image> HeadlessView::Frame() const { return system_->Device().ReadFrame(); }

bool HeadlessView::SavePng(const std::string& path) const { return system_->Device().SavePng(path); }

}  // namespace engine
