/*
 * Gives behaviours their by-name routines and lookups by passing the work to the owning scene.
 * StartRoutine searches the table that the virtual Operations returns, and the entry it finds
 * reports a problem as text. Failures go to the scene's log under the object's name, so the caller
 * gets no result to check.
 */
#include "platform/runtime/behaviour.h"

#include "platform/runtime/object.h"
#include "platform/runtime/scene.h"

namespace crossing::platform {

namespace detail {

std::string WrongArgument(const std::string& name, const char* expected, const Argument& got) {
    return name + " expects " + expected + ", not " + DescribeArgument(got);
}

void BeginRoutine(Behaviour& owner, const std::string& name, Routine routine) {
    owner.GetScene().Routines().Start(owner, name, std::move(routine));
}

}  // namespace detail

// The table is static because callers receive a reference; classes without an override share this
// empty one.
const OperationTable& Behaviour::Operations() const {
    static const OperationTable none;
    return none;
}

void Behaviour::StartRoutine(const std::string& name, const Argument& argument) {
    for (const auto& entry : Operations()) {
        // The kind is tested too, so another kind of operation with the same name is passed over
        // and the search goes on.
        if (entry.kind == Operation::Kind::Routine && entry.name == name) {
            // An empty string means the entry accepted the argument.
            const std::string problem = entry.invoke(*this, argument);
            if (!problem.empty()) GetScene().log.Write(GetObject().name + ": " + problem);
            return;
        }
    }
    GetScene().log.Write(GetObject().name + ": no routine named " + name);
}

void Behaviour::StopRoutines(const std::string& name) { GetScene().Routines().Stop(*this, name); }

int Behaviour::RunningRoutines(const std::string& name) const { return GetScene().Routines().Running(*this, name); }

Object* Behaviour::Find(const std::string& name) const { return GetScene().Find(name); }

ObjectRef Behaviour::FindRef(const std::string& name) const {
    Object* found = Find(name);
    return found != nullptr ? found->Ref() : ObjectRef{};
}

void Behaviour::ReportMissing(const std::string& name, bool objectExists) const {
    GetScene().log.Write(GetObject().name + ": " +
                         (objectExists ? name + " lacks the component it needs" : "no object named " + name));
}

}  // namespace crossing::platform
