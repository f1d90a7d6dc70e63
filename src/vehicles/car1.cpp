/*
 * Drives a vehicle one physics step at a time. Start looks up the components and scene objects,
 * fills the wheel slots and starts two timers. Trigger reports then set or clear isBreaking, and
 * FixedUpdate turns that flag and ground contact into a speed, moves the body and spins the
 * wheels. isRampage overrides braking, and nothing here clears it once Start has run.
 */
#include "vehicles/car1.h"

#include <algorithm>

#include "core/game_context.h"
#include "core/scene_names.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/runtime/scene.h"
#include "score/console.h"
#include "score/kill_gui.h"
#include "signals/signal_control.h"

namespace crossing {

namespace {

constexpr float kGroundProbeRadius = 0.5f;
constexpr float kAcceleration = 10.0f;
// From 12 units a second a full stop takes 0.8 s and 4.8 units, so stopping volumes must reach at
// least that far ahead of the line.
constexpr float kBraking = 15.0f;
constexpr float kCoastingDrag = 2.0f;
constexpr float kWheelDegreesPerUnit = 100.0f;

// Parent before children, as the wheel slots are filled.
void CollectTagged(platform::Object& o, const platform::Tag& tag, std::vector<platform::Object*>& found) {
    if (o.tag == tag) found.push_back(&o);
    for (platform::Object* child : o.transform.Children()) CollectTagged(*child, tag, found);
}

}  // namespace

// The names here must match the strings Start passes to StartRoutine. The table is built once and
// shared by all vehicles.
const platform::OperationTable& Car1::Operations() const {
    static const platform::OperationTable table{
        platform::Op("RampagedByExplosion", &Car1::RampagedByExplosion),
        platform::RoutineOp("RampageTimer", &Car1::RampageTimer),
        platform::RoutineOp("SelfDestroyTimer", &Car1::SelfDestroyTimer),
    };
    return table;
}

void Car1::Start() {
    platform::Object& self = GetObject();
    rb = self.GetComponent<platform::RigidBody>();
    if (rb == nullptr) GetScene().log.Write("Car1: " + self.name + " has no RigidBody and cannot move");
    signal = HandleOf(FindComponent<SignalControl>(names::kCrossroad));
    console = HandleOf(FindComponent<Console>(names::kConsoleText));
    killGUI = HandleOf(FindComponent<KillGUI>(names::kKillGUI));
    CollectWheels();
    isBreaking = false;
    audiosource = self.GetComponents<platform::AudioSource>();
    if (audiosource.size() < 2)
        GetScene().log.Write("Car1: " + self.name + " needs two sound sources (horn, run-over)");
    // Slots follow the order of the sources on the object. Each is checked separately, so a
    // vehicle with one source can still honk.
    if (audiosource.size() > 0) audiosource[0]->clip = honk;
    if (audiosource.size() > 1) audiosource[1]->clip = runover;
    isRampage = false;
    StartRoutine("RampageTimer");
    StartRoutine("SelfDestroyTimer");
}

// Fills wheels in tree order and leaves in i the number filled, which TurnWheels uses as its
// bound. i starts at 0 and is not reset here, so call this once per vehicle. Slots without a wheel
// keep an empty reference.
void Car1::CollectWheels() {
    platform::Object& self = GetObject();
    const int slots = self.name == kTrailerName ? kTrailerWheelSlots : kWheelSlots;
    wheels.assign(slots, platform::ObjectRef{});
    std::vector<platform::Object*> found;
    CollectTagged(self, names::kWheelTag, found);
    for (platform::Object* wheel : found) {
        if (i == slots) break;
        wheels[i] = wheel->Ref();
        ++i;
    }
    // The extra wheels simply stay still.
    if (static_cast<int>(found.size()) > slots)
        GetScene().log.Write("Car1: " + self.name + " has " + std::to_string(found.size()) + " wheels; only " +
                             std::to_string(slots) + " turn");
}

void Car1::FixedUpdate(float dt) {
    platform::Transform& t = GetObject().transform;
    const glm::vec3 position = t.Position();
    checkSphere =
        GetScene().Shared<platform::PhysicsWorld>().CheckSphere(position, kGroundProbeRadius, mask, GetObject().Ref());
    if (checkSphere) {
        // A rampaging vehicle neither brakes nor gains speed while isBreaking is set. Otherwise
        // the last gain may pass maxspeed by up to one step: at 0.02 s, 11.9 becomes 12.1 and then
        // holds.
        if (isBreaking) {
            if (speed > 0.0f && !isRampage) speed = std::max(0.0f, speed - kBraking * dt);
        } else if (speed < maxspeed) {
            speed += kAcceleration * dt;
        }
    } else {
        // Without ground contact the vehicle only slows, and the airborne time counts towards
        // overheating.
        speed = std::max(0.0f, speed - kCoastingDrag * dt);
        DestructCount(dt);
    }
    // The body was removed while we waited for it, so no leave report came: that provokes.
    if (triggered && !triggeredObject.Exists()) {
        // triggered stays set, so later steps write the same values again until an exit report
        // clears it.
        isBreaking = false;
        isRampage = true;
    }
    if (rb != nullptr) rb->MovePosition(position + t.Forward() * speed * dt);
    TurnWheels(dt);
}

void Car1::TurnWheels(float dt) {
    if (i == 0) return;
    // A wheel knocked off the model is simply gone.
    for (int w = 0; w < i; ++w)
        if (platform::Object* wheel = wheels[w].Get())
            wheel->transform.RotateLocal({1.0f, 0.0f, 0.0f}, speed * kWheelDegreesPerUnit * dt);
}

// Braking for a body also remembers which one, so that FixedUpdate can notice if it is removed
// before any exit report.
void Car1::OnTriggerStay(platform::Collider& other) {
    platform::Object& o = other.GetObject();
    if (o.tag == names::kBodyTag) {
        if (isRampage) {
            isBreaking = false;
        } else {
            isBreaking = true;
            triggeredObject = o.Ref();
            triggered = true;
        }
    } else if (o.tag == names::kSignalForCarTag) {
        ReadSignal();
    }
}

void Car1::ReadSignal() {
    // A missing controller was reported when Start looked it up.
    const auto* control = platform::ComponentOf<SignalControl>(signal);
    if (control == nullptr) return;
    mode = control->vehicleMode;
    state = control->state;
    // Both indexes come from another component, so they are checked before the table is read. Out
    // of range, isBreaking keeps its value.
    if (mode < 0 || mode >= SignalControl::kModes || state < 0 || state >= SignalControl::kSteps) return;
    // Go clears the brake for any vehicle; stop sets it only when the vehicle is not rampaging.
    isBreaking = control->vehicleGo[mode][state] ? false : !isRampage;
}

void Car1::OnTriggerExit(platform::Collider& other) {
    const platform::Object& o = other.GetObject();
    if (o.tag == names::kBodyTag) {
        isBreaking = false;
        triggered = false;
    } else if (o.tag == names::kSignalForCarTag) {
        isBreaking = false;
    }
}

}  // namespace crossing
