// The include check on small made-up trees: what passes, what fails and
// what it prints.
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

// What one shell command gave back. The exit code stays -1 when no pipe could be opened or when
// the process ended without a normal exit, so it can't be mistaken for the codes 0, 1 and 2 that
// the tests expect.
struct Result {
    int exitCode = -1;
    std::string output;
};

// Gives each test an empty folder of its own. File and Lines fill it with sources, Run puts
// together a command line for the check over that folder, and Shell runs it and collects the
// result. A test may change the tree and call Run again, since nothing is kept between runs but
// the files.
class LayerCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        // Two random numbers in the name keep test processes that run at the same time out of each
        // other's trees.
        root_ = fs::temp_directory_path() / ("frimpo2-layercheck-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(root_);
    }
    void TearDown() override {
        std::error_code ec;
        // The overload with an error code doesn't throw, so a folder that can't be removed does
        // not fail the test.
        fs::remove_all(root_, ec);
    }

    // A source file whose lines include the given files.
    void File(const std::string& path, const std::vector<std::string>& includes) {
        std::vector<std::string> lines;
        for (const auto& include : includes) lines.push_back("#include \"" + include + "\"");
        Lines(path, lines);
    }
    // A source file of the given lines (after "#pragma once", before <vector>).
    void Lines(const std::string& path, const std::vector<std::string>& lines) {
        // An ofstream creates the file but not its folders, so these must exist first.
        fs::create_directories((root_ / path).parent_path());
        // Opening truncates, so writing the same path again replaces the file. Tests use this to
        // take an include away or to try one line after another.
        std::ofstream out(root_ / path);
        out << "#pragma once\n";
        for (const auto& line : lines) out << line << "\n";
        // Puts one include that matches no file of the tree into each source, which the check has
        // to pass over.
        out << "#include <vector>\n";
    }

    // Layers low "low" and high "high" unless `layers` names others; the
    // exemption lines and the link lines, when any.
    Result Run(const std::vector<std::string>& exemptions = {}, const std::vector<std::string>& links = {},
               const std::string& layers = "--layer low=low --layer high=high") {
        // The folder named by --top is expected to rank above the layers: a test below wants
        // "layer tools, higher" when high includes it.
        std::string command = std::string(FRIMPO_LAYERCHECK) + " --root " + root_.string() + " " + layers + " --top tools";
        if (!exemptions.empty()) {
            std::ofstream out(root_ / "exemptions.txt");
            // A comment line goes into each exemption file, so the runs that expect exit code 0
            // also show that such lines are skipped.
            out << "# temporary\n";
            for (const auto& line : exemptions) out << line << "\n";
            command += " --exemptions " + (root_ / "exemptions.txt").string();
        }
        if (!links.empty()) {
            std::ofstream out(root_ / "links.txt");
            for (const auto& line : links) out << line << "\n";
            command += " --links '" + (root_ / "links.txt").string() + "'";
        }
        return Shell(command);
    }

    static Result Shell(const std::string& command) {
        Result result;
        // Sending stderr into stdout lets the tests search one text, whichever stream a message
        // was written to.
        FILE* pipe = popen((command + " 2>&1").c_str(), "r");
        if (!pipe) return result;
        // fgets takes at most 511 characters at a time; a longer line arrives in pieces, and
        // appending them joins it again.
        std::array<char, 512> buffer{};
        while (fgets(buffer.data(), buffer.size(), pipe)) result.output += buffer.data();
        // pclose waits for the command and returns a wait status, not the exit code itself. The
        // macros take the code out; a process killed by a signal gives -1.
        const int status = pclose(pipe);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return result;
    }

    fs::path root_;
};

}  // namespace

TEST_F(LayerCheckTest, DownwardIncludesPass) {
    File("low/core/Types.h", {});
    File("low/grid/Grid.h", {"low/core/Types.h"});
    // Covers three cases in one file: a lower layer, a header of its own folder, and a path that
    // names no file in the tree.
    File("high/play/Play.cpp", {"low/grid/Grid.h", "high/play/Play.h", "missing/Not.h"});
    File("high/play/Play.h", {});
    // tools may include high, because the --top folder ranks above it.
    File("tools/gen/Gen.cpp", {"high/play/Play.h"});
    auto r = Run();
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("no circles"), std::string::npos) << r.output;
}

TEST_F(LayerCheckTest, ACircleBetweenSubFoldersFailsAndNamesEachInclude) {
    // No file includes itself by any route here. The circle appears when files are grouped by
    // sub-folder: shot needs queue through Shot.cpp, and queue needs shot through Queue.cpp.
    File("high/shot/Shot.cpp", {"high/queue/Queue.h"});
    File("high/queue/Queue.h", {});
    File("high/queue/Queue.cpp", {"high/shot/Shot.h"});
    File("high/shot/Shot.h", {});
    auto r = Run();
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("include circle: high/queue -> high/shot -> high/queue"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("high/queue/Queue.cpp:2 includes high/shot/Shot.h"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("high/shot/Shot.cpp:2 includes high/queue/Queue.h"), std::string::npos) << r.output;
}

TEST_F(LayerCheckTest, ALowerLayerIncludingAHigherOneFails) {
    // Two separate breaches in one tree. Both messages are expected from a single run, so the
    // check must not stop at the first one.
    File("high/play/Play.h", {});
    File("low/store/Store.cpp", {"high/play/Play.h"});
    File("tools/gen/Gen.h", {});
    File("high/play/Uses.cpp", {"tools/gen/Gen.h"});
    auto r = Run();
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("layer order: low/store (layer low) includes high/play (layer high, higher)"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("layer order: high/play (layer high) includes tools/gen (layer tools, higher)"),
              std::string::npos)
        << r.output;
}

TEST_F(LayerCheckTest, LooseFilesOfATopFolderAreUnitsOfTheirOwn) {
    // platform/Platform.cpp gathers the sub-folders, which include the small
    // platform/Pollable.h: no circle.
    File("low/Pollable.h", {});
    // If the loose files counted as one unit "low", this include and the one in Net.h would close
    // a circle between low and low/net.
    File("low/Platform.cpp", {"low/net/Net.h"});
    File("low/net/Net.h", {"low/Pollable.h"});
    EXPECT_EQ(Run().exitCode, 0);
}

TEST_F(LayerCheckTest, ExemptionsLetKnownCirclesPassAndSayWhenTheyAreStale) {
    File("high/a/A.h", {"high/b/B.h"});
    File("high/b/B.h", {"high/a/A.h"});
    auto folder = Run({"high/*"});
    EXPECT_EQ(folder.exitCode, 0) << folder.output;
    auto edge = Run({"high/b -> high/a"});
    EXPECT_EQ(edge.exitCode, 0) << edge.output;

    // Rewriting B.h without includes leaves just the edge from a to b. Both exemptions then have
    // nothing to excuse, which is reported but still exits with 0.
    File("high/b/B.h", {});
    auto stale = Run({"high/*", "high/b -> high/a"});
    EXPECT_EQ(stale.exitCode, 0);
    EXPECT_NE(stale.output.find("no circle is left inside high/"), std::string::npos) << stale.output;
    EXPECT_NE(stale.output.find("names an include that is gone"), std::string::npos) << stale.output;

    // A bare folder name is neither form. Exit code 2 tells unusable input apart from code 1, a
    // broken layer rule.
    auto bad = Run({"high"});
    EXPECT_EQ(bad.exitCode, 2) << bad.output;
}

TEST_F(LayerCheckTest, RelativeAndAngleBracketIncludesAreFollowedAsTheCompilerFindsThem) {
    File("high/play/Play.h", {});
    File("low/core/Types.h", {});
    struct Case {
        const char* line;     // in low/store/Store.cpp
        const char* written;  // as the error quotes it; empty: the include passes
    };
    // Paths in quotes are taken from low/store/, so "../../" is the top of the tree and "../core/"
    // is low/core/. The third case has spaces inside the directive and a detour through low/..
    // that must be resolved. The last three pass: a file of the same layer, a path that climbs
    // above the root although it ends in high/play/Play.h, and a library header that isn't in the
    // tree.
    const Case cases[] = {
        {"#include \"../../high/play/Play.h\"", "(written \"../../high/play/Play.h\")"},
        {"#include <high/play/Play.h>", "(written <high/play/Play.h>)"},
        {"#  include   \"../../low/../high/play/Play.h\"", "(written \"../../low/../high/play/Play.h\")"},
        {"#include \"../core/Types.h\"", ""},
        {"#include <low/core/Types.h>", ""},
        {"#include \"../../../../outside/high/play/Play.h\"", ""},
        {"#include <gtest/gtest.h>", ""},
    };
    for (const Case& c : cases) {
        // Replaces Store.cpp in each round, so a failure comes from this one line and not from an
        // earlier case.
        Lines("low/store/Store.cpp", {c.line});
        auto r = Run();
        if (*c.written) {
            EXPECT_EQ(r.exitCode, 1) << c.line << "\n" << r.output;
            EXPECT_NE(r.output.find("layer order: low/store (layer low) includes high/play (layer high, higher)"),
                      std::string::npos)
                << c.line << "\n" << r.output;
            // The message must give both the file that was found and the text as written, so that
            // the line can be searched for.
            EXPECT_NE(r.output.find("low/store/Store.cpp:2 includes high/play/Play.h " + std::string(c.written)),
                      std::string::npos)
                << c.line << "\n" << r.output;
        } else {
            EXPECT_EQ(r.exitCode, 0) << c.line << "\n" << r.output;
        }
    }
}

TEST_F(LayerCheckTest, AQuotedIncludeBesideItsFileIsAnEdgeToo) {
    // "Queue.h" from high/shot/ is high/shot/Queue.h when it is there, and
    // the repository top's high/queue/... only by its full path.
    File("high/queue/Queue.h", {"high/shot/Shot.h"});
    File("high/shot/Shot.h", {});
    // From high/shot/ this leads to high/queue/Queue.h, which includes Shot.h in turn and closes
    // the circle.
    Lines("high/shot/Shot.cpp", {"#include \"../queue/Queue.h\""});
    auto r = Run();
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("include circle: high/queue -> high/shot -> high/queue"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("high/shot/Shot.cpp:2 includes high/queue/Queue.h (written \"../queue/Queue.h\")"),
              std::string::npos)
        << r.output;
}

TEST_F(LayerCheckTest, ASubFolderLibraryIsALayerBelowTheRestOfItsFolder) {
    // As board_core (board/core) sits below board and data_codec below data.
    const std::string layers = "--layer core=low/core --layer low=low --layer high=high";
    File("low/core/Types.h", {});
    File("low/grid/Grid.h", {"low/core/Types.h"});
    EXPECT_EQ(Run({}, {}, layers).exitCode, 0);

    // The same two folders the other way round: core now includes grid, which is upward although
    // both lie under low/.
    File("low/core/Types.cpp", {"low/grid/Grid.h"});
    auto r = Run({}, {}, layers);
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("layer order: low/core (layer core) includes low/grid (layer low, higher)"),
              std::string::npos)
        << r.output;
}

TEST_F(LayerCheckTest, ALibraryLinkingAHigherLayerFails) {
    // The includes are in order throughout, so the exit code of each case depends on the link
    // lines alone.
    File("low/core/Types.h", {});
    File("high/play/Play.h", {"low/core/Types.h"});
    struct Case {
        std::vector<std::string> links;
        const char* error;  // empty: the links pass
    };
    // Each line is a target, "=" and a comma-separated list. The first case passes with names that
    // are no layers, a trailing empty entry and a repeated one. The others must fail: a plain
    // upward link, one wrapped in $<LINK_ONLY:...>, and one with spaces around the names, on the
    // last of three lines.
    const Case cases[] = {
        {{"low=engine,PkgConfig::PROTOBUF,", "high=low,low"}, ""},
        {{"low=high"}, "link order: low links high (a higher layer)"},
        {{"low=,$<LINK_ONLY:high>"}, "link order: low links high (a higher layer)"},
        {{"high=low", "tools=high", "low= engine , high "}, "link order: low links high (a higher layer)"},
    };
    for (const Case& c : cases) {
        auto r = Run({}, c.links);
        if (*c.error) {
            EXPECT_EQ(r.exitCode, 1) << c.links.front() << "\n" << r.output;
            EXPECT_NE(r.output.find(c.error), std::string::npos) << r.output;
        } else {
            EXPECT_EQ(r.exitCode, 0) << r.output;
            EXPECT_NE(r.output.find("links in order"), std::string::npos) << r.output;
        }
    }
    // Run would write the links file it names, so this command is put together by hand to point at
    // a file that doesn't exist. That must end with code 2 and not pass as "no links".
    auto unreadable = Shell(std::string(FRIMPO_LAYERCHECK) + " --root " + root_.string() +
                            " --layer low=low --links " + (root_ / "absent.txt").string());
    EXPECT_EQ(unreadable.exitCode, 2) << unreadable.output;
}

// The check as the build runs it, on a small project built with the
// repository's own library function and check: whichever target is built,
// the check runs first, and an upward link or include stops the build.
TEST_F(LayerCheckTest, TheBuildChecksBeforeAnyTargetAndStopsOnAnUpwardLinkOrInclude) {
    const std::string repo = FRIMPO_SOURCE_DIR;
    // Unlike Lines, this writes the text exactly as given. The stream is a temporary that closes
    // at the end of the statement, so the file is complete before a build reads it.
    auto write = [&](const std::string& path, const std::string& text) {
        fs::create_directories((root_ / path).parent_path());
        std::ofstream(root_ / path) << text;
    };
    // FRIMPO_LAYERS is set before the layercheck folder is added, lowest layer first. app links
    // just low, and its main.cpp includes nothing.
    write("CMakeLists.txt", "cmake_minimum_required(VERSION 3.25)\nproject(layers_fixture CXX)\n"
                            "include(" + repo + "/cmake/Frimpo.cmake)\n"
                            "add_subdirectory(low)\nadd_subdirectory(high)\n"
                            "set(FRIMPO_LAYERS low high)\n"
                            "add_subdirectory(" + repo + "/tools/layercheck layercheck)\n"
                            "add_executable(app app/main.cpp)\ntarget_link_libraries(app PRIVATE low)\n");
    write("low/CMakeLists.txt", "frimpo_library(low)\n");
    write("low/core/Low.h", "#pragma once\nint Low();\n");
    write("low/core/Low.cpp", "#include \"low/core/Low.h\"\nint Low() { return 1; }\n");
    write("high/CMakeLists.txt", "frimpo_library(high DEPS low)\n");
    write("high/play/High.h", "#pragma once\nint High();\n");
    write("high/play/High.cpp", "#include \"high/play/High.h\"\n#include \"low/core/Low.h\"\nint High() { return Low(); }\n");
    write("app/main.cpp", "int main() { return 0; }\n");

    const std::string build = (root_ / "build").string();
    std::string configure = std::string(FRIMPO_CMAKE) + " -S " + root_.string() + " -B " + build + " -G \"" +
                            FRIMPO_CMAKE_GENERATOR + "\"";
    // An empty launcher setting adds no option at all.
    if (*FRIMPO_CXX_LAUNCHER) configure += std::string(" -DCMAKE_CXX_COMPILER_LAUNCHER=") + FRIMPO_CXX_LAUNCHER;
    auto configured = Shell(configure);
    // ASSERT ends the test here, because each later step needs a configured build folder.
    ASSERT_EQ(configured.exitCode, 0) << configured.output;
    const std::string buildApp = std::string(FRIMPO_CMAKE) + " --build " + build + " --target app";

    auto clean = Shell(buildApp);
    EXPECT_EQ(clean.exitCode, 0) << clean.output;
    EXPECT_NE(clean.output.find("Checking the include layers"), std::string::npos) << clean.output;
    EXPECT_NE(clean.output.find("links in order"), std::string::npos) << clean.output;

    // No second configure is needed: the build notices the changed CMakeLists.txt and runs CMake
    // again by itself.
    write("low/CMakeLists.txt", "frimpo_library(low)\ntarget_link_libraries(low PUBLIC high)\n");
    auto linked = Shell(buildApp);
    EXPECT_NE(linked.exitCode, 0) << linked.output;
    EXPECT_NE(linked.output.find("link order: low links high (a higher layer)"), std::string::npos) << linked.output;

    // Puts the link back in order first, so that the next failure can come from the include alone.
    write("low/CMakeLists.txt", "frimpo_library(low)\n");
    write("low/core/Low.cpp", "#include \"low/core/Low.h\"\n#include \"../../high/play/High.h\"\nint Low() { return 1; }\n");
    auto included = Shell(buildApp);
    EXPECT_NE(included.exitCode, 0) << included.output;
    EXPECT_NE(included.output.find("layer order: low/core (layer low) includes high/play (layer high, higher)"),
              std::string::npos)
        << included.output;
}
