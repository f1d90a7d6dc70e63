// The last step's reports handed to the behaviours, with no allocation and no cast: each
// object keeps its behaviours in a list of their own.
#include "platform/physics/physics_world_impl.h"

#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/runtime/behaviour.h"

namespace crossing::platform {

namespace {

// Calls `call` on every started, enabled behaviour of the receiver, in component order,
// while the receiver is still there and shown. Behaviours added meanwhile wait for the next report.
template <class Call>
void Deliver(const ObjectRef& receiver, Call&& call) {
    Object* o = receiver.Get();
    // An object already destroyed in this step hears nothing more.
    if (o == nullptr || o->Removing()) return;
    const std::size_t count = o->Behaviours().size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!receiver.Exists() || o->Removing() || !o->ActiveInHierarchy()) return;
        Behaviour* b = o->Behaviours()[i];
        if (b->enabled && b->Started()) call(*b);
    }
}

}  // namespace

void PhysicsWorld::DispatchReports() {
    Impl& w = *impl_;
    using Call = void (*)(Behaviour&, Collider&);
    auto triggerReports = [&w](std::vector<Impl::TriggerReport>& reports, Call call) {
        for (const auto& r : reports) {
            ColliderRec* trigger = w.FindCollider(r.trigger);
            ColliderRec* other = w.FindCollider(r.other);
            if (trigger == nullptr || other == nullptr) continue;
            const ObjectRef triggerSide = Impl::ReceiverOf(*trigger);
            const ObjectRef otherSide = Impl::ReceiverOf(*other);
            Collider* otherCollider = other->collider;
            Collider* triggerCollider = trigger->collider;
            Deliver(triggerSide, [&](Behaviour& b) {
                if (w.FindCollider(r.other) != nullptr) call(b, *otherCollider);
            });
            Deliver(otherSide, [&](Behaviour& b) {
                if (w.FindCollider(r.trigger) != nullptr) call(b, *triggerCollider);
            });
        }
        reports.clear();
    };
    triggerReports(w.enters, [](Behaviour& b, Collider& c) { b.OnTriggerEnter(c); });
    triggerReports(w.stays, [](Behaviour& b, Collider& c) { b.OnTriggerStay(c); });
    triggerReports(w.exits, [](Behaviour& b, Collider& c) { b.OnTriggerExit(c); });

    for (const auto& contact : w.contacts) {
        const BodyRec* bodyA = w.FindBody(contact.a);
        const BodyRec* bodyB = w.FindBody(contact.b);
        const glm::vec3 va = bodyA != nullptr ? bodyA->stepVelocity : glm::vec3(0.0f);
        const glm::vec3 vb = bodyB != nullptr ? bodyB->stepVelocity : glm::vec3(0.0f);
        const ObjectRef sideA = w.ReceiverOfWorldObject(contact.a);
        const ObjectRef sideB = w.ReceiverOfWorldObject(contact.b);
        auto report = [&](const ObjectRef& receiver, const ObjectRef& other, std::uint64_t otherCollider,
                          glm::vec3 relative) {
            Deliver(receiver, [&](Behaviour& b) {
                Collision collision;
                collision.other = other;
                const ColliderRec* c = w.FindCollider(otherCollider);
                collision.otherCollider = c != nullptr ? c->collider : nullptr;
                collision.point = contact.point;
                collision.relativeVelocity = relative;
                b.OnCollisionEnter(collision);
            });
        };
        report(sideA, sideB, contact.colliderB, va - vb);
        report(sideB, sideA, contact.colliderA, vb - va);
    }
    w.contacts.clear();
}

}  // namespace crossing::platform
