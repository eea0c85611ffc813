#include "engine/render/Host.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string_view>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

namespace engine {

// ---- Options -------------------------------------------------------------------

bool ParseRunOptions(int argc, const char* const* argv, RunOptions& options, std::string& error) {
    options = RunOptions{};
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i] ? argv[i] : "";
        std::string_view name = arg;
        std::optional<std::string> inlineValue;
        if (size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            inlineValue = std::string(arg.substr(eq + 1));
        }
        auto value = [&](std::string& out) {
            if (inlineValue) {
                out = *inlineValue;
            } else if (i + 1 < argc && argv[i + 1]) {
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

void ApplyRunOptions(const RunOptions& options) {
    if (!options.dataDir.empty()) DataFolder::SetRoot(options.dataDir);
    if (!options.assetsDir.empty()) {
        Resources::AddRootFirst(options.assetsDir);
        Sprites::ClearCache();
    }
}

// ---- Host ----------------------------------------------------------------------

class Host::HostSystem : public ISystem {
public:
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
        host->sdlVideo_ = true;
        // The design frame, shrunk to fit the usable part of the display.
        int w = Screen::Width(), h = Screen::Height();
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 100 && usable.w > 100) {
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
        device = RenderDevice::CreateForWindow(host->window_, Screen::Width(), Screen::Height());
        if (!device) {
            error = "the window renderer could not be made";
            return nullptr;
        }
    }
    host->renderSystem_ = std::make_shared<RenderSystem>(std::move(device));
    host->renderSystem_->SetPresent(!options.headless);
    host->hostSystem_ = std::make_shared<HostSystem>(*host);
    engine.AddSystem(host->hostSystem_);
    engine.AddSystem(host->renderSystem_);
    Log::Info(options.headless ? "Drawing headless at " + std::to_string(Screen::Width()) + "x" +
                                     std::to_string(Screen::Height())
                               : "Window open at " + std::to_string(Screen::Width()) + "x" +
                                     std::to_string(Screen::Height()) + " (letterboxed)");
    return host;
}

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
        events_.Raise(event);
        if (event.type == SDL_QUIT) {
            engine_.Quit();
        } else if (event.type == SDL_WINDOWEVENT) {
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED: engine_.SendApplicationFocus(true); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: engine_.SendApplicationFocus(false); break;
                case SDL_WINDOWEVENT_MINIMIZED: engine_.SendApplicationPause(true); break;
                case SDL_WINDOWEVENT_RESTORED: engine_.SendApplicationPause(false); break;
                default: break;
            }
        }
    }
}

void Host::EndFrame() {
    ++framesRun_;
    if (options_.frames > 0 && framesRun_ >= options_.frames) engine_.Quit();
}

int Host::Run() {
    int code = engine_.Run();
    if (!options_.screenshotPath.empty()) {
        if (Device().SavePng(options_.screenshotPath)) {
            Log::Info("Screenshot saved to " + options_.screenshotPath);
        } else {
            code = code == 0 ? 1 : code;
        }
    }
    return code;
}

// ---- HeadlessView --------------------------------------------------------------

HeadlessView::HeadlessView(Harness& harness, int width, int height) : harness_(harness) {
    Screen::SetSize(width, height);
    std::shared_ptr<RenderDevice> device = RenderDevice::CreateHeadless(width, height);
    if (!device) {
        Log::Error("HeadlessView: the software renderer could not be made");
        std::abort();
    }
    system_ = std::make_shared<RenderSystem>(std::move(device));
    harness_.AddSystem(system_);
}

HeadlessView::~HeadlessView() {
    harness_.GetEngine().RemoveSystem(system_.get());
    system_.reset();
    Screen::Reset();
}

void HeadlessView::Render() { system_->DrawFrame(); }

Color32 HeadlessView::PixelAt(Vec2 p) const {
    return system_->Device().PixelAt(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
}

Color32 HeadlessView::PixelAt(int x, int y) const { return system_->Device().PixelAt(x, y); }

std::shared_ptr<Image> HeadlessView::Frame() const { return system_->Device().ReadFrame(); }

bool HeadlessView::SavePng(const std::string& path) const { return system_->Device().SavePng(path); }

}  // namespace engine
