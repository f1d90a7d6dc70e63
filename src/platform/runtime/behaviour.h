#pragma once

#include <string>

#include "platform/runtime/component.h"
#include "platform/runtime/object.h"
#include "platform/runtime/object_ref.h"
#include "platform/runtime/operation.h"
#include "platform/runtime/routine.h"

namespace crossing::platform {

class Collider;
class Object;
struct Collision;

// Game logic attached to an object. The scene calls Awake when it is attached, Start once
// before its first step, then FixedUpdate every physics step and Update every frame.
class Behaviour : public Component {
public:
    virtual void Awake() {}
    virtual void Start() {}
    virtual void FixedUpdate(float /*dt*/) {}
    virtual void Update(float /*dt*/) {}

    // Contact reports for the body on this object (or this object's static collider).
    // Enter and exit come once; stay comes every physics step while the pair touches.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    // Once when this body starts touching another solid body.
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}

    // The names other behaviours and the console may invoke, and the routines that may
    // be started by name. One static table per class.
    virtual const OperationTable& Operations() const;

    // Starts the routine registered under that name (at most one argument). An unknown
    // name or the wrong argument starts nothing and says so on the developer log.
    void StartRoutine(const std::string& name, const Argument& argument = {});
    // Ends every running routine of that name on this behaviour.
    void StopRoutines(const std::string& name);
    int RunningRoutines(const std::string& name) const;

    bool Started() const { return started_; }

protected:
    Object* Find(const std::string& name) const;
    // A weak handle to the first object of that name, empty when there is none.
    ObjectRef FindRef(const std::string& name) const;
    // The T on the first object of that name. A missing object or component is scene data
    // gone wrong: nullptr, and a developer-log line naming what is missing.
    template <class T>
    T* FindComponent(const std::string& name) const {
        Object* object = Find(name);
        T* found = object != nullptr ? object->GetComponent<T>() : nullptr;
        if (found == nullptr) ReportMissing(name, object != nullptr);
        return found;
    }
    void ReportMissing(const std::string& name, bool objectExists) const;

private:
    friend class Scene;
    bool started_ = false;
};

}  // namespace crossing::platform
