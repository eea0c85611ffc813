#pragma once
// The in-game developer console (developer builds only): a list of named
// commands, each with a help line and one argument form, typed into a line
// at the top of the window. F1 opens and closes it; Return runs the line;
// "help" lists the commands. Output lines go to the engine log and to the
// console's own scroll-back.
//
//   console->AddCommand("heart", "heart [amount]. Change heart count", [](int n) { ... });
//   console->Run("heart 5");
//
// Arguments: none, one whole number, two whole numbers, one decimal number
// or one word (the rest of the line). A line whose arguments do not fit its
// command prints the command's usage and runs nothing; an unknown command
// says so. The console object is kept across scene loads.
#if FRIMPO_DEVELOPER_TOOLS
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class UIText;
}

namespace FZ2::DevConsole {

class DebugConsole : public engine::Component {
public:
    using Handler = std::variant<std::function<void()>, std::function<void(int)>, std::function<void(int, int)>,
                                 std::function<void(float)>, std::function<void(const std::string&)>>;
    static constexpr size_t kScrollBack = 16;

    void AddCommand(std::string name, std::string help, Handler handler);
    bool HasCommand(const std::string& name) const { return commands_.count(name) != 0; }
    size_t CommandCount() const { return commands_.size(); }
    // Parses and runs one line; false when nothing ran (unknown command, bad
    // arguments, empty line).
    bool Run(const std::string& line);
    // A line for the scroll-back and the engine log (as an error when asked).
    void Print(const std::string& text, bool error = false);
    const std::deque<std::string>& ScrollBack() const { return scrollBack_; }

    bool IsOpen() const { return open_; }
    void SetOpen(bool open);

    // Builds the console's overlay (hidden) under `object`.
    void BuildView();

    void Update() override;

private:
    struct Command {
        std::string help;
        Handler handler;
    };
    void Refresh();

    std::map<std::string, Command> commands_;
    std::deque<std::string> scrollBack_;
    std::vector<std::string> history_;
    std::string typed_;
    bool open_ = false;
    engine::ObjectRef overlay_;
    engine::WeakRef<engine::UIText> lines_;
    engine::WeakRef<engine::UIText> prompt_;
};

}  // namespace FZ2::DevConsole
#endif
