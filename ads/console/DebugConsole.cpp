/*
 * Reads typed text, runs it as commands and shows the output in an overlay. Update collects keys
 * into typed_, and Return passes the line to Run, which splits it into words, finds the command
 * and converts the arguments to the form its handler takes. Print feeds the log and the
 * scroll-back, and Refresh copies scroll-back and prompt into the labels. Commands and printing
 * also work before BuildView, since the labels are checked before use.
 */
#include "ads/console/DebugConsole.h"

#if FRIMPO_DEVELOPER_TOOLS

#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Canvas.h"
#include "engine/render/Sprite.h"

namespace FZ2::DevConsole {

namespace {

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Accepts the text only if strtol consumes all of it, so "12x" and "abc" fail. The empty check is
// needed because strtol stops at the terminator there too, as if it had succeeded. The limits
// matter where long is wider than int. On failure value is left as it was.
bool WholeNumber(const std::string& text, int& value) {
    errno = 0;
    char* end = nullptr;
    const long n = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno == ERANGE || n < INT32_MIN || n > INT32_MAX) return false;
    value = static_cast<int>(n);
    return true;
}

bool DecimalNumber(const std::string& text, float& value) {
    errno = 0;
    // Same checks as WholeNumber, so "1.5" passes and "1.5x" does not; a result out of float's
    // range is refused through errno.
    char* end = nullptr;
    const float f = std::strtof(text.c_str(), &end);
    if (text.empty() || *end != '\0' || errno == ERANGE) return false;
    value = f;
    return true;
}

}  // namespace

void DebugConsole::AddCommand(std::string name, std::string help, Handler handler) {
    // Adding a name again replaces the earlier help and handler.
    commands_[std::move(name)] = Command{std::move(help), std::move(handler)};
}

void DebugConsole::Print(const std::string& text, bool error) {
    if (error)
        engine::Log::Error(text);
    else
        engine::Log::Info(text);
    // The log gets the text in one piece, while the scroll-back gets one entry per line, so a text
    // with one line break uses two of the kScrollBack places. One entry is dropped for each one
    // added beyond the limit.
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        scrollBack_.push_back(line);
        if (scrollBack_.size() > kScrollBack) scrollBack_.pop_front();
    }
    Refresh();
}

bool DebugConsole::Run(const std::string& line) {
    const std::vector<std::string> words = Words(line);
    if (words.empty()) return false;
    const std::string& name = words[0];
    // Handled before the lookup, so a command registered as "help" would never be reached. The map
    // lists names in sorted order, and lines pushed out of the scroll-back can still be read in
    // the log.
    if (name == "help") {
        for (const auto& [command, entry] : commands_) Print(entry.help.empty() ? command : command + ": " + entry.help);
        return true;
    }
    auto it = commands_.find(name);
    if (it == commands_.end()) {
        Print("Unknown command \"" + name + "\" (type help)", true);
        return false;
    }
    const Command& command = it->second;
    auto usage = [&] {
        Print("Usage: " + (command.help.empty() ? name : command.help), true);
        return false;
    };
    const size_t arguments = words.size() - 1;
    // The handler's stored type decides which arguments are legal, and conversion finishes before
    // the call, so a handler never sees half-parsed input. True means that the handler was called;
    // a handler reports its own failures through Print.
    return std::visit(
        [&](const auto& handler) -> bool {
            using H = std::decay_t<decltype(handler)>;
            if constexpr (std::is_same_v<H, std::function<void()>>) {
                if (arguments != 0) return usage();
                handler();
            } else if constexpr (std::is_same_v<H, std::function<void(int)>>) {
                int a = 0;
                if (arguments != 1 || !WholeNumber(words[1], a)) return usage();
                handler(a);
            } else if constexpr (std::is_same_v<H, std::function<void(int, int)>>) {
                int a = 0, b = 0;
                if (arguments != 2 || !WholeNumber(words[1], a) || !WholeNumber(words[2], b)) return usage();
                handler(a, b);
            } else if constexpr (std::is_same_v<H, std::function<void(float)>>) {
                float a = 0;
                if (arguments != 1 || !DecimalNumber(words[1], a)) return usage();
                handler(a);
            } else {
                if (arguments == 0) return usage();
                // The search starts after the command name so that an argument also found inside
                // the name is not matched there. For "removesave save" it starts at 10 and finds
                // 11, not 6. Inner spaces stay, trailing blanks go.
                const size_t start = line.find(words[1], line.find(name) + name.size());
                handler(line.substr(start, line.find_last_not_of(" \t") + 1 - start));
            }
            return true;
        },
        command.handler);
}

void DebugConsole::SetOpen(bool open) {
    open_ = open;
    if (auto* overlay = overlay_.Get()) overlay->SetActive(open);
    Refresh();
}

void DebugConsole::BuildView() {
    // The overlay is a child so that it can be switched off while this component keeps running and
    // can still see F1.
    engine::GameObject* overlay = engine::GameObject::Create("DebugConsole_Overlay", GetGameObject());
    auto* canvas = overlay->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(30000);
    auto* back = overlay->CreateChild("Back");
    auto* backRect = back->AddComponent<engine::RectTransform>();
    // The panel takes the top 45 percent of the window, and the prompt the lowest tenth of that.
    // In a window 1000 high the panel is 450, with 45 for the prompt.
    backRect->SetAnchors({0.0f, 0.55f}, {1.0f, 1.0f});
    backRect->SetSizeDelta({0, 0});
    auto* shade = back->AddComponent<engine::UIImage>();
    shade->SetSprite(std::make_shared<engine::Sprite>("DebugConsole_Shade",
                                                      engine::Image::Solid(4, 4, engine::Color32{0, 0, 0, 200})));
    shade->SetRaycastTarget(true);
    auto text = [&](const char* name, engine::Vec2 anchorMin, engine::Vec2 anchorMax, engine::Color color) {
        auto* object = back->CreateChild(name);
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->SetAnchors(anchorMin, anchorMax);
        rect->SetSizeDelta({-20, -10});
        auto* label = object->AddComponent<engine::UIText>("");
        label->SetFontSize(16);
        label->SetColor(color);
        label->SetAnchor(engine::AnchorPoint::LowerLeft);
        label->SetRaycastTarget(false);
        return label;
    };
    lines_ = engine::WeakRef<engine::UIText>(text("Lines", {0.0f, 0.1f}, {1.0f, 1.0f}, {0.85f, 0.95f, 0.85f, 1.0f}));
    prompt_ = engine::WeakRef<engine::UIText>(text("Prompt", {0.0f, 0.0f}, {1.0f, 0.1f}, {1.0f, 1.0f, 0.6f, 1.0f}));
    overlay_ = engine::ObjectRef(overlay);
    // Applies a SetOpen made before the view existed.
    overlay->SetActive(open_);
    Refresh();
}

void DebugConsole::Refresh() {
    if (auto* lines = lines_.Get()) {
        std::string all;
        for (const std::string& line : scrollBack_) all += (all.empty() ? "" : "\n") + line;
        lines->SetText(all);
    }
    if (auto* prompt = prompt_.Get()) prompt->SetText("> " + typed_ + "_");
}

void DebugConsole::Update() {
    const engine::Input& input = engine::InputSystem::Current();
    if (input.GetKeyDown(engine::KeyCode::F1)) {
        SetOpen(!open_);
        // The rest of the frame's input is skipped, so nothing typed in the frame of the toggle
        // reaches the line.
        return;
    }
    if (!open_) return;
    bool changed = false;
    if (!input.InputString().empty()) {
        typed_ += input.InputString();
        changed = true;
    }
    if (input.GetKeyDown(engine::KeyCode::Backspace) && !typed_.empty()) {
        // One UTF-8 character back.
        do typed_.pop_back();
        while (!typed_.empty() && (static_cast<unsigned char>(typed_.back()) & 0xC0) == 0x80);
        changed = true;
    }
    if (input.GetKeyDown(engine::KeyCode::Up) && !history_.empty()) {
        // Recalls the latest line only; pressing Up again gives the same one.
        typed_ = history_.back();
        changed = true;
    }
    // Tested before Return, so when both come in one frame the line is not run. The typed text
    // stays for the next opening.
    if (input.GetKeyDown(engine::KeyCode::Escape)) {
        SetOpen(false);
        return;
    }
    if (input.GetKeyDown(engine::KeyCode::Return)) {
        // The copy lets typed_ be cleared before Run, so output printed by the command already
        // shows an empty prompt.
        const std::string line = typed_;
        typed_.clear();
        if (!line.empty()) {
            history_.push_back(line);
            Print("> " + line);
            Run(line);
        }
        changed = true;
    }
    if (changed) Refresh();
}

}  // namespace FZ2::DevConsole
#endif
