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

struct Result {
    int exitCode = -1;
    std::string output;
};

class LayerCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        root_ = fs::temp_directory_path() / ("frimpo2-layercheck-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(root_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // A source file whose lines include the given files.
    void File(const std::string& path, const std::vector<std::string>& includes) {
        fs::create_directories((root_ / path).parent_path());
        std::ofstream out(root_ / path);
        out << "#pragma once\n";
        for (const auto& include : includes) out << "#include \"" << include << "\"\n";
        out << "#include <vector>\n";
    }

    // Layers low "low" and high "high"; the exemption lines, when any.
    Result Run(const std::vector<std::string>& exemptions = {}) {
        std::string command = std::string(FRIMPO_LAYERCHECK) + " --root " + root_.string() +
                              " --layer low=low --layer high=high --top tools";
        if (!exemptions.empty()) {
            std::ofstream out(root_ / "exemptions.txt");
            out << "# temporary\n";
            for (const auto& line : exemptions) out << line << "\n";
            command += " --exemptions " + (root_ / "exemptions.txt").string();
        }
        command += " 2>&1";
        Result result;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return result;
        std::array<char, 512> buffer{};
        while (fgets(buffer.data(), buffer.size(), pipe)) result.output += buffer.data();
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
    File("high/play/Play.cpp", {"low/grid/Grid.h", "high/play/Play.h", "missing/Not.h"});
    File("high/play/Play.h", {});
    File("tools/gen/Gen.cpp", {"high/play/Play.h"});
    auto r = Run();
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("no circles"), std::string::npos) << r.output;
}

TEST_F(LayerCheckTest, ACircleBetweenSubFoldersFailsAndNamesEachInclude) {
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

    File("high/b/B.h", {});
    auto stale = Run({"high/*", "high/b -> high/a"});
    EXPECT_EQ(stale.exitCode, 0);
    EXPECT_NE(stale.output.find("no circle is left inside high/"), std::string::npos) << stale.output;
    EXPECT_NE(stale.output.find("names an include that is gone"), std::string::npos) << stale.output;

    auto bad = Run({"high"});
    EXPECT_EQ(bad.exitCode, 2) << bad.output;
}
