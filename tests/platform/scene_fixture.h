/*
 * Gives tests a working engine, a component that writes its hook calls into a shared journal, and
 * lookups over that journal. The journal is one static list for the whole process, so the fixture
 * empties it before each test, while the engine is a member and new for each test. SetUp runs
 * after construction, so entries made while the fixture is being built are dropped.
 */
#pragma once
// A small engine fixture: components that record which hooks ran, in which frame.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/engine.h"
#include "platform/scene/time.h"

namespace vesk::test {

/// Shared journal of hook calls: "<name>.<hook>@<frame>".
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

class Recorder : public Component {
    VESK_COMPONENT(Recorder)
public:
    Recorder() = default;
    explicit Recorder(std::string tag) : Tag(std::move(tag)) {}
    std::string Tag = "r";
    int Updates = 0;
    int Fixed = 0;
    int Lates = 0;
    // Stays at -1, which no real step length gives, until the first fixed update.
    float LastFixedDelta = -1;
    LateGroup Group = LateGroup::Default;
    LateGroup GetLateGroup() const override { return Group; }

    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override {
        ++Updates;
        Note("update");
    }
    void OnFixedUpdate() override {
        ++Fixed;
        LastFixedDelta = Time::DeltaTime();
        Note("fixed");
    }
    void OnLateUpdate() override {
        ++Lates;
        Note("late");
    }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

private:
    // A Recorder with the default tag updating in frame 3 writes "r.update@3".
    void Note(const char* hook) { Journal().push_back(Tag + "." + hook + "@" + std::to_string(Time::FrameCount())); }
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }
    void Step(int frames = 1, double dt = 1.0 / 30.0) {
        // A failed assertion leaves only this helper; the calling test goes on with its next line.
        for (int i = 0; i < frames; ++i) ASSERT_TRUE(engine.Frame(dt)) << engine.FailureMessage();
    }
    Scene& S() { return engine.ActiveScene(); }
    static bool Has(const std::string& entry) {
        for (auto& e : Journal())
            if (e == entry) return true;
        return false;
    }
    // Gives the first match, or -1 when the entry is absent, so check for presence before
    // comparing two positions.
    static int IndexOf(const std::string& entry) {
        for (size_t i = 0; i < Journal().size(); ++i)
            if (Journal()[i] == entry) return static_cast<int>(i);
        return -1;
    }
    Engine engine;
};

}  // namespace vesk::test
