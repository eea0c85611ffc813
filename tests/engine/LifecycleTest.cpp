#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Harness.h"

using namespace engine;

namespace {

std::vector<std::string>* gEvents = nullptr;

class Recorder : public Component {
public:
    explicit Recorder(std::string tag) : tag_(std::move(tag)) {}

protected:
    void Awake() override { Add("Awake"); }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override { Add("Start"); }
    void FixedUpdate() override { Add("FixedUpdate"); }
    void Update() override { Add("Update"); }
    void LateUpdate() override { Add("LateUpdate"); }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }

private:
    void Add(const std::string& what) {
        if (gEvents) gEvents->push_back(tag_ + ":" + what);
    }
    std::string tag_;
};

struct EventLog {
    EventLog() { gEvents = &events; }
    ~EventLog() { gEvents = nullptr; }
    std::vector<std::string> events;
};

}  // namespace

TEST(LifecycleTest, FirstFrameRunsAwakeEnableStartThenFixedUpdateLateUpdate) {
    EventLog log;
    Harness h;
    auto* obj = h.CreateObject("A");
    obj->AddComponent<Recorder>("a");
    EXPECT_EQ(log.events, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    log.events.clear();
    // 1/60 s: no fixed step yet (0.02 s not reached).
    h.Step();
    EXPECT_EQ(log.events, (std::vector<std::string>{"a:Start", "a:Update", "a:LateUpdate"}));
    log.events.clear();
    // Time 2/60 = 0.0333: the first fixed step at 0.02.
    h.Step();
    EXPECT_EQ(log.events, (std::vector<std::string>{"a:FixedUpdate", "a:Update", "a:LateUpdate"}));
    log.events.clear();
    obj->Destroy();
    EXPECT_TRUE(obj->IsDestroyed());
    h.Step();
    // Destroyed at the end of the frame: the frame itself still runs.
    EXPECT_EQ(log.events, (std::vector<std::string>{"a:FixedUpdate", "a:Update", "a:LateUpdate", "a:OnDisable",
                                                    "a:OnDestroy"}));
}
