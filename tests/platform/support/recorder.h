#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/behaviour.h"
#include "platform/runtime/scene.h"

namespace crossing::platform::sandbox {

using Journal = std::vector<std::string>;

// Writes each engine call it gets into a shared journal, as "name:call".
class Recorder : public Behaviour {
public:
    Journal* journal = nullptr;
    // Run after the journal line; a copy runs, so a hook may clear itself.
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onFixedUpdate;

    void Start() override { Note("Start"); }
    void FixedUpdate(float) override {
        Note("FixedUpdate");
        if (auto hook = onFixedUpdate) hook(*this);
    }
    void Update(float dt) override {
        lastDelta = dt;
        Note("Update");
        if (auto hook = onUpdate) hook(*this);
    }
    const OperationTable& Operations() const override {
        static const OperationTable table{RoutineOp("Tick", &Recorder::Tick), RoutineOp("Once", &Recorder::Once)};
        return table;
    }

    // Notes "Tick" after every wait of `seconds`.
    Routine Tick(float seconds) {
        for (;;) {
            co_await Wait{seconds};
            Note("Tick");
        }
    }
    // Waits `seconds` once. A guard in the routine's frame sets *onceFrameGone when the frame is destroyed.
    Routine Once(float seconds) {
        bool* gone = onceFrameGone;
        auto guard = std::shared_ptr<bool>(gone, [](bool* flag) {
            if (flag != nullptr) *flag = true;
        });
        co_await Wait{seconds};
        Note("Once");
    }

    void Note(const std::string& call) {
        if (journal != nullptr) journal->push_back(GetObject().name + ":" + call);
    }

    float lastDelta = -1.0f;
    bool* onceFrameGone = nullptr;
};

inline Recorder& AddRecorder(Scene& scene, const std::string& name, Journal& journal, Object* parent = nullptr) {
    Object& object = scene.CreateObject(name, parent);
    auto& recorder = object.AddComponent<Recorder>();
    recorder.journal = &journal;
    return recorder;
}

inline int CountOf(const Journal& journal, const std::string& line) {
    return static_cast<int>(std::count(journal.begin(), journal.end(), line));
}

}  // namespace crossing::platform::sandbox
