// Required and optional collaborators: a required one that is absent fails
// the wiring, an optional one that is absent says so exactly once.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "app/registry/Manager.h"
#include "app/registry/Wiring.h"
#include "engine/core/Log.h"

namespace {

using namespace FZ2;

struct IScore {
    virtual ~IScore() = default;
    virtual int Points() const = 0;
};
struct Score : IScore {
    int Points() const override { return 7; }
};

// Compares whole lines, so a warning with any other wording is not counted.
size_t Warnings(const engine::LogCapture& capture, const std::string& text) {
    size_t count = 0;
    for (const auto& line : capture.Lines(engine::LogLevel::Warning))
        if (line.text == text) ++count;
    return count;
}

TEST(WiringTest, ARequiredCollaboratorThatIsAbsentFailsTheWiringByName) {
    std::weak_ptr<IScore> empty;
    // Catching by hand gives access to the message. If nothing is thrown, FAIL records the failure
    // and leaves the test.
    try {
        Wiring::Require(empty, "GamePlay_Main", "score");
        FAIL() << "no exception";
    } catch (const Wiring::Missing& missing) {
        EXPECT_STREQ(missing.what(), "GamePlay_Main is built without its score");
    }
    auto score = std::make_shared<Score>();
    // The temporary pointer shares ownership with `score`, so the weak slot stays valid for as
    // long as `score` lives.
    std::weak_ptr<IScore> slot = std::shared_ptr<IScore>(score);
    EXPECT_EQ(Wiring::Require(slot, "GamePlay_Main", "score")->Points(), 7);
}

TEST(WiringTest, AnOptionalCollaboratorWarnsOnceWhenItIsAbsent) {
    const std::string text = "[Wiring] GamePlay_Main goes on without its score";
    // The record of reported absences is shared by the whole process; an entry left by another
    // test would silence the warning expected here.
    Wiring::ForgetAbsences();
    struct Case {
        const char* name;
        bool presentAtWire;
        bool goneAfter;
        size_t warnings;
    };
    const Case cases[] = {
        {"present throughout", true, false, 0},
        {"absent at the wiring", false, false, 1},
        {"gone after the wiring", true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case keeps the warnings of earlier cases out of the count.
        engine::LogCapture capture;
        auto score = std::make_shared<Score>();
        std::weak_ptr<IScore> slot;
        if (c.presentAtWire) slot = std::shared_ptr<IScore>(score);
        Wiring::Optional<IScore> optional;
        optional.Wire(slot, "GamePlay_Main", "score");
        // Drops the last owner after the wiring, so the absence can only be noticed by a later
        // Lock.
        if (c.goneAfter) score.reset();
        // Repeated calls show that the warning is not given again on each Lock.
        for (int call = 0; call < 3; ++call) {
            auto live = optional.Lock();
            EXPECT_EQ(live != nullptr, c.presentAtWire && !c.goneAfter);
        }
        EXPECT_EQ(Warnings(capture, text), c.warnings);
        EXPECT_TRUE(capture.Lines(engine::LogLevel::Error).empty());
        // The cases use the same owner and slot names, so without this the third case would stay
        // silent after the second.
        Wiring::ForgetAbsences();
    }
}

TEST(WiringTest, AnAbsenceIsSaidOncePerProcessHoweverOftenTheSceneIsWired) {
    Wiring::ForgetAbsences();
    engine::LogCapture capture;
    for (int build = 0; build < 3; ++build) {
        // Each round uses a new Optional, so the memory of the warning has to lie outside the
        // object.
        Wiring::Optional<IScore> optional;
        optional.Wire({}, "GamePlay_Main", "score");
        EXPECT_EQ(optional.Lock(), nullptr);
    }
    EXPECT_EQ(Warnings(capture, "[Wiring] GamePlay_Main goes on without its score"), 1u);
    EXPECT_EQ(Wiring::AbsencesSaid(), (std::set<std::string>{"GamePlay_Main: score"}));
    Wiring::ForgetAbsences();
}

TEST(WiringTest, AnOptionalThatWasNeverWiredSaysSoOnce) {
    engine::LogCapture capture;
    Wiring::Optional<IScore> optional;
    EXPECT_EQ(optional.Lock(), nullptr);
    EXPECT_EQ(optional.Lock(), nullptr);
    auto lines = capture.Lines(engine::LogLevel::Warning);
    // Must stop the test on a mismatch, since the next line reads the first element.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("was used before it was wired"), std::string::npos) << lines[0].text;
}

TEST(WiringTest, TheLocatorFindsWhatTheRegistryHoldsUnderTheKey) {
    // The registry is a process-wide instance, so the test starts from a new one and clears it
    // again at the end.
    Voxtel::Manager::ResetForTests();
    Voxtel::Manager::CreateInstance();
    EXPECT_TRUE(Wiring::Locate<IScore>().expired());
    auto score = std::make_shared<Score>();
    // Lookup goes by the exact type key: the object is a Score, but only a request for IScore
    // finds it.
    Voxtel::Manager::Instance()->AddInstance(Voxtel::TypeKey::Of<IScore>(),
                                             Voxtel::ServiceInstance::Owned<IScore>(std::shared_ptr<IScore>(score)));
    auto found = Wiring::Locate<IScore>().lock();
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Points(), 7);
    EXPECT_TRUE(Wiring::Locate<Score>().expired()) << "stored under the interface only";
    Voxtel::Manager::ResetForTests();
}

}  // namespace
