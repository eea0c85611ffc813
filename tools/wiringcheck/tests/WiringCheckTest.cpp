// The wiring check on small made-up trees (what passes, what fails and what
// it prints), and on the game's own tree with its folder list.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Result {
    int exitCode = -1;
    std::string output;
};

// Runs the command through the shell and collects what it prints. The exit code stays -1 when the
// pipe can't be opened or the process did not exit normally, so it can't be mistaken for one of
// the tool's own codes 0, 1 and 2.
Result RunCommand(const std::string& command) {
    Result result;
    // popen reads standard output only, while wiringcheck reports on standard error, so the two
    // are joined here.
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return result;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) result.output += buffer.data();
    // The output is read to its end before this wait. pclose returns a wait status, not the exit
    // code, and WEXITSTATUS means something only once WIFEXITED holds.
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Gives each test its own empty source tree under the temporary directory, with File to fill it
// and Run to check it.
class WiringCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        // The random numbers keep test processes running side by side out of each other's trees.
        root_ = fs::temp_directory_path() / ("frimpo2-wiringcheck-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(root_);
    }
    void TearDown() override {
        std::error_code ec;
        // The overload with an error code doesn't throw when the removal fails, so leftover files
        // don't fail a test.
        fs::remove_all(root_, ec);
    }
    void File(const std::string& path, const std::string& text) {
        fs::create_directories((root_ / path).parent_path());
        // The temporary stream closes at the end of this statement, so the text is written out
        // before the tool is run; a file already at the path is replaced.
        std::ofstream(root_ / path) << text;
    }
    // Checks the made-up tree with `folders` as its list; the names are relative to root_. The
    // list file is written anew on every call, so one test can run different lists over the same
    // tree.
    Result Run(const std::vector<std::string>& folders) {
        std::ofstream list(root_ / "folders.txt");
        list << "# converted\n";
        for (const auto& folder : folders) list << folder << "\n";
        // Closing flushes the list; without it the tool could start while the names are still in
        // the stream's buffer.
        list.close();
        return RunCommand(std::string(FRIMPO_WIRINGCHECK) + " --root " + root_.string() + " --folders " +
                          (root_ / "folders.txt").string());
    }

    fs::path root_;
};

// A component that takes its collaborators in Wire and locks them at the call.
constexpr const char* kWiredComponent = R"cpp(#include "app/registry/Manager.h"
// Looked up once: Voxtel::Manager::Get<IGameInfoRequest>() in Wire, never at the call.
void GamePlay_Main::Wire(const LevelParts& parts) {
    _clear = parts.clear;
    auto fallback = [] { return Voxtel::Manager::Get<IScore>(); };
    if (_clear.expired()) _clear = Voxtel::Manager::Get<IClear>();
}
void GamePlay_Main::MoveToLobby() {
    const char* text = "Voxtel::Manager::Get<NotALookup>()";
    if (auto clear = _clear.lock()) clear->ReSetInGame();
}
)cpp";

// Covers the ways a lookup may stand: in Wire and a lambda inside it, in a file allowed by its
// name although its function is Fill, in a lambda within Install, and in a PartsOf defined inside
// a struct. The component also carries lookups in a comment and a string, which must not count.
TEST_F(WiringCheckTest, LookupsInWireInstallAndWiringFilesPass) {
    File("level/main/GamePlay_Main.cpp", kWiredComponent);
    File("level/scene/LevelWiring.cpp", "void Fill() { auto x = Voxtel::Manager::Get<A>(); }\n");
    File("level/scene/PlayScene.cpp",
         "void PlayScene::Install() {\n  Declarations::Set(Slot::Main, [](C& c) { c.Register<X>(); });\n"
         "  Ports::Port<IBanner>::Bind([] { return Voxtel::Manager::Get<Ads>(); });\n}\n");
    File("level/scene/Parts.h", "struct S {\n  static Parts PartsOf(const Content& c) { return {Wiring::Locate<A>()}; }\n};\n");
    const Result result = Run({"level"});
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.output, "");
}

TEST_F(WiringCheckTest, ALookupAtTheCallFailsAndSaysWhere) {
    struct Case {
        const char* name;
        const char* text;
        const char* lookup;
        const char* function;
    };
    // The expected lookup starts at Manager, Port or Wiring because the tool's pattern matches
    // from there and leaves out the qualifiers before it. A lambda's lookup is reported under the
    // enclosing function. The one in the constructor's list stands before the body's '{', so it
    // belongs to no function.
    const Case cases[] = {
        {"registry", "void GamePlay_Main::MoveToLobby() {\n  if (auto info = Voxtel::Manager::Get<IGameInfoRequest>()) info->Request();\n}\n",
         "Manager::Get<IGameInfoRequest>", "MoveToLobby"},
        {"has", "bool A::Ready() const {\n  return Voxtel::Manager::Has<IPlayPopups>();\n}\n", "Manager::Has<IPlayPopups>", "Ready"},
        {"port", "void A::Show() {\n  if (auto ads = Ports::Port<Ports::IBannerAds>::Get()) ads->ShowBannerAd();\n}\n",
         "Port<Ports::IBannerAds>::Get", "Show"},
        {"locator", "void A::Tick() {\n  auto a = Wiring::Locate<A>().lock();\n}\n", "Wiring::Locate<A>", "Tick"},
        {"in a lambda at the call",
         "void A::Start() {\n  Run([] {\n    if (auto s = Voxtel::Manager::Get<S>()) s->Go();\n  });\n}\n", "Manager::Get<S>",
         "Start"},
        {"in a constructor's list", "A::A() : s_(Voxtel::Manager::Get<S>()) {}\n", "Manager::Get<S>", "(no function)"},
        {"in a header's member", "class A {\n  void Go() {\n    Voxtel::Manager::Get<S>();\n  }\n};\n", "Manager::Get<S>", "Go"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root_ / "level");
        File("level/main/GamePlay_Main.cpp", kWiredComponent);
        File("level/popups/Popup.cpp", std::string("// a component\n") + c.text);
        const Result result = Run({"level"});
        EXPECT_EQ(result.exitCode, 1) << result.output;
        // The text stops at the colon because the line number differs from case to case.
        EXPECT_NE(result.output.find(std::string("wiringcheck: lookup at the call: level/popups/Popup.cpp:")), std::string::npos)
            << result.output;
        // The leading space and the closing newline pin down both ends: a lookup printed with
        // Voxtel:: in front, or a longer function name, would not match.
        EXPECT_NE(result.output.find(std::string(" ") + c.lookup + " in " + c.function + "\n"), std::string::npos) << result.output;
        // A count of 1 also shows that the wired component beside the popup added no finding.
        EXPECT_NE(result.output.find("wiringcheck: 1 lookups outside install and wiring code"), std::string::npos) << result.output;
    }
}

// The tree stays the same between the two runs and only the list grows, so the change from 0 to 1
// comes from listing map/flow.
TEST_F(WiringCheckTest, OnlyTheListedFoldersAreChecked) {
    File("map/flow/Popup.cpp", "void A::Go() { Voxtel::Manager::Get<S>(); }\n");
    File("level/main/GamePlay_Main.cpp", kWiredComponent);
    EXPECT_EQ(Run({"level"}).exitCode, 0);
    const Result both = Run({"level", "map/flow"});
    EXPECT_EQ(both.exitCode, 1) << both.output;
    EXPECT_NE(both.output.find("map/flow/Popup.cpp:1 Manager::Get<S> in Go"), std::string::npos) << both.output;
}

// Exit code 2 sets a wrong list apart from found lookups, which give 1.
TEST_F(WiringCheckTest, AListedFolderThatIsNotThereIsAnError) {
    const Result result = Run({"store"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.output.find("store (in folders.txt) is not a folder"), std::string::npos) << result.output;
}

// The game's own tree passes with its list, and a lookup put at a call in a
// converted folder of a copy of it fails the check.
TEST_F(WiringCheckTest, TheGameTreePassesAndADeliberateLookupInAConvertedFolderFails) {
    const fs::path source = FRIMPO_SOURCE_DIR;
    const fs::path list = source / "tools/wiringcheck/folders.txt";
    const Result clean = RunCommand(std::string(FRIMPO_WIRINGCHECK) + " --root " + source.string() + " --folders " + list.string());
    // The rest builds on this: only if the real folders have no findings can a failure of the copy
    // be put down to the added file.
    ASSERT_EQ(clean.exitCode, 0) << clean.output;

    std::ifstream in(list);
    std::string line, converted;
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#' && converted.empty()) converted = line.substr(0, line.find_first_of(" #"));
    // The check for an empty name matters because source / "" is still a directory, and the whole
    // source tree would then be copied.
    ASSERT_TRUE(!converted.empty() && fs::is_directory(source / converted)) << "the list names a folder first";
    for (const auto& entry : fs::recursive_directory_iterator(source / converted)) {
        if (!entry.is_regular_file()) continue;
        // Keeping the path relative to the source tree lets the same folder name resolve under
        // root_.
        const fs::path to = root_ / fs::relative(entry.path(), source);
        fs::create_directories(to.parent_path());
        fs::copy_file(entry.path(), to);
    }
    // Neither the file's name nor OnClick matches the allowed names, and the lookup is on the
    // second line, hence the ":2" expected below.
    File(converted + "/Deliberate.cpp", "void Deliberate::OnClick() {\n  if (auto s = Voxtel::Manager::Get<PopupManager>()) s->TurnOffAll(true);\n}\n");
    const Result broken = Run({converted});
    EXPECT_EQ(broken.exitCode, 1) << broken.output;
    EXPECT_NE(broken.output.find(converted + "/Deliberate.cpp:2 Manager::Get<PopupManager> in OnClick"), std::string::npos)
        << broken.output;
}

}  // namespace
