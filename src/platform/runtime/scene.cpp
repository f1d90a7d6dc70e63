/*
 * Keeps a scene's objects in reusable slots and drives their behaviours through the frame phases.
 * An ObjectRef carries a slot index and a generation, so it stops resolving once its object is
 * freed, even if the slot is used again. Removal takes two steps: Destroy marks a subtree and ends
 * its routines, and ProcessRemovals later frees it through RemoveNow, which scene loads and the
 * destructor share. Behaviours can call back into the scene while it walks its lists, so the loops
 * use indices, copies or swapped-out lists.
 */
#include "platform/runtime/scene.h"

#include <algorithm>
#include <unordered_set>

#include "platform/runtime/behaviour.h"

namespace crossing::platform {

Object* ObjectRef::Get() const { return scene_ == nullptr ? nullptr : scene_->Resolve(index_, generation_); }

Scene::Scene(std::uint32_t seed, bool echoLog) : random(seed), log(echoLog) {}

Scene::~Scene() {
    // A copy, because RemoveNow erases from order_ while it still holds the list it was given.
    std::vector<Object*> all = order_;
    RemoveNow(all);
    // Services go after the objects, so an OnRemove can still reach them, and before the scene's
    // other members are destroyed.
    shared_.clear();
}

Object& Scene::CreateObject(std::string name, Object* parent) {
    std::uint32_t index = 0;
    if (!freeSlots_.empty()) {
        // The slot freed last is reused first. Its generation was already raised when it was
        // freed, so the new object's reference differs from every earlier one to this slot.
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.object = std::make_unique<Object>(*this, std::move(name), ObjectRef(this, index, slot.generation));
    Object& created = *slot.object;
    if (parent != nullptr) created.transform.SetParent(parent);
    order_.push_back(&created);
    return created;
}

// A reference made at generation 1 finds its object until RemoveNow raises the slot to 2; from
// then on it answers nullptr, whoever lives in the slot.
Object* Scene::Resolve(std::uint32_t index, std::uint32_t generation) const {
    if (index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[index];
    return slot.generation == generation ? slot.object.get() : nullptr;
}

Object* Scene::Find(std::string_view name) const {
    for (Object* o : order_)
        if (o->name == name) return o;
    return nullptr;
}

std::vector<Object*> Scene::FindAllWithTag(const Tag& tag) const {
    std::vector<Object*> found;
    for (Object* o : order_)
        if (o->tag == tag) found.push_back(o);
    return found;
}

void Scene::Destroy(Object& object) {
    // A second request, or one for a child of an object already destroyed, ends here. A child
    // destroyed before its parent does get queued twice over, once itself and once through the
    // parent; RemoveNow sorts that out.
    if (object.removing_) return;
    pendingRemovals_.push_back(&object);
    // The whole subtree stops at once: no more updates, and its routines end now, not at
    // the removal, so none of them resumes once more in this frame.
    std::vector<Object*> subtree;
    CollectSubtree(object, subtree);
    for (Object* o : subtree) {
        o->removing_ = true;
        for (auto& component : o->components_)
            if (auto* b = dynamic_cast<Behaviour*>(component.get())) routines_.StopAll(*b);
    }
}

// Keeps a reference, not a pointer, so the object may be removed by other means first. At time 12
// with 3 seconds the removal falls due at 15.
void Scene::Destroy(Object& object, float seconds) { timedRemovals_.push_back({object.Ref(), time.time + seconds}); }

void Scene::RegisterTemplate(std::string name, TemplateBuilder build) {
    templates_[std::move(name)] = std::move(build);
}

std::vector<std::string> Scene::TemplateNames() const {
    std::vector<std::string> names;
    for (const auto& [name, build] : templates_) names.push_back(name);
    return names;
}

Object& Scene::Instantiate(const std::string& templateName, const glm::vec3& position, const glm::quat& rotation,
                           CallSite where) {
    auto it = templates_.find(templateName);
    if (it == templates_.end())
        ProgrammerError("Scene::Instantiate(\"" + templateName + "\") of an unknown template", where);
    Object& root = CreateObject(templateName + std::string(kCloneSuffix));
    // Placed before the builder runs, so the builder already sees the final name and pose. The
    // root has no parent, so local and world values are the same here.
    root.transform.localPosition = position;
    root.transform.localRotation = rotation;
    it->second(root);
    return root;
}

Object* Scene::TryInstantiate(const std::string& templateName, const glm::vec3& position, const glm::quat& rotation,
                              const Object& askedBy, CopyName naming) {
    if (!HasTemplate(templateName)) {
        // The insert succeeds only the first time a name is missing, which limits the log to one
        // line for each name.
        if (missingTemplatesLogged_.insert(templateName).second)
            log.Write("\"" + askedBy.name + "\" asked for the template \"" + templateName +
                      "\", which this scene does not have; nothing appears in its place.");
        return nullptr;
    }
    Object& copy = Instantiate(templateName, position, rotation);
    if (naming == CopyName::AsTemplate) copy.name = templateName;
    return &copy;
}

void Scene::RegisterScene(std::string name, Builder build) { scenes_[std::move(name)] = std::move(build); }

void Scene::LoadScene(const std::string& name, CallSite where) {
    if (scenes_.count(name) == 0) ProgrammerError("Scene::LoadScene(\"" + name + "\") of an unknown scene", where);
    // Only noted here, since the caller may belong to an object that the load removes. A later
    // request before ProcessSceneLoad replaces this one.
    pendingScene_ = name;
}

int Scene::Send(Object& object, std::string_view operation, const Argument& argument, std::string* error) {
    int receivers = 0;
    bool refused = false;
    // Copy the list: an operation may add components to its own object.
    const std::vector<Behaviour*> targets = object.Behaviours();
    for (Behaviour* behaviour : targets) {
        for (const auto& entry : behaviour->Operations()) {
            if (entry.kind != Operation::Kind::Operation || entry.name != operation) continue;
            std::string problem = entry.invoke(*behaviour, argument);
            if (problem.empty()) {
                ++receivers;
                continue;
            }
            // Remembers that the operation exists but rejected its argument, so the log does not
            // also claim that there is none of that name. The remaining behaviours still get their
            // turn.
            refused = true;
            if (error != nullptr)
                *error = problem;
            else
                log.Write(object.name + ": " + problem);
        }
    }
    if (receivers == 0 && !refused && error == nullptr)
        log.Write(object.name + ": no operation named " + std::string(operation));
    return receivers;
}

void Scene::Register(Behaviour& behaviour) {
    // Listed before Awake runs, so behaviours that Awake itself adds come after this one in both
    // lists. Start waits for RunPendingStarts.
    behaviours_.push_back(&behaviour);
    pendingStarts_.push_back(&behaviour);
    behaviour.Awake();
}

void Scene::RunPendingStarts() {
    // Start may create objects whose behaviours start in the same pass, after this one.
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        Behaviour* b = pendingStarts_[i];
        if (b == nullptr || b->started_ || b->GetObject().removing_) continue;
        // An inactive or disabled behaviour stays in the list and is tried again on the next pass.
        if (!b->GetObject().ActiveInHierarchy() || !b->enabled) continue;
        b->started_ = true;
        b->Start();
        // Cleared rather than erased, so the indices hold while the loop runs; the gaps are closed
        // once it ends.
        pendingStarts_[i] = nullptr;
    }
    pendingStarts_.erase(std::remove(pendingStarts_.begin(), pendingStarts_.end(), nullptr), pendingStarts_.end());
}

template <class F>
void Scene::ForEachRunnable(F&& call) {
    // The count is fixed up front: behaviours registered during the pass wait for the next one.
    // Access by index survives the list being reallocated by such an addition.
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        if (b == nullptr || !b->started_ || !b->enabled) continue;
        Object& o = b->GetObject();
        // Tested just before each call, so an object destroyed or hidden by an earlier behaviour
        // is skipped in this same pass.
        if (o.removing_ || !o.ActiveInHierarchy()) continue;
        call(*b);
    }
}

void Scene::FixedUpdateAll(float dt) {
    ForEachRunnable([dt](Behaviour& b) { b.FixedUpdate(dt); });
}

void Scene::UpdateAll(float dt) {
    ForEachRunnable([dt](Behaviour& b) { b.Update(dt); });
}

// Lists a parent before its children. RemoveNow relies on this order when it frees from the back.
void Scene::CollectSubtree(Object& root, std::vector<Object*>& out) const {
    out.push_back(&root);
    for (Object* child : root.transform.Children()) CollectSubtree(*child, out);
}

void Scene::ProcessRemovals() {
    for (auto& timed : timedRemovals_) {
        if (timed.due > time.time) continue;
        if (Object* o = timed.object.Get()) Destroy(*o);
        // Emptied so that the sweep below drops it, along with entries whose object was removed
        // before its time came.
        timed.object = {};
    }
    timedRemovals_.erase(std::remove_if(timedRemovals_.begin(), timedRemovals_.end(),
                                        [](const TimedRemoval& t) { return !t.object.Exists(); }),
                         timedRemovals_.end());
    // OnRemove may destroy further objects. They land in the emptied list and are removed by
    // another round of this same call.
    while (!pendingRemovals_.empty()) {
        std::vector<Object*> roots;
        roots.swap(pendingRemovals_);
        RemoveNow(roots);
    }
}

void Scene::RemoveNow(const std::vector<Object*>& roots) {
    // A root with an ancestor in this batch is swept up with that ancestor, whatever
    // their order; collecting it twice would free its slot twice.
    const std::unordered_set<const Object*> batch(roots.begin(), roots.end());
    // With a child and its parent both in the batch, the child is skipped and the parent's subtree
    // brings it in once.
    auto underAnotherRoot = [&batch](const Object* o) {
        for (const Object* p = o->transform.Parent(); p != nullptr; p = p->transform.Parent())
            if (batch.count(p) != 0) return true;
        return false;
    };
    std::vector<Object*> doomed;
    for (Object* root : roots)
        if (!underAnotherRoot(root)) CollectSubtree(*root, doomed);
    // All of the batch is marked and unlisted before the first OnRemove, so each OnRemove runs
    // while every doomed object still exists.
    for (Object* o : doomed) {
        o->removing_ = true;
        for (auto& component : o->components_) {
            if (auto* b = dynamic_cast<Behaviour*>(component.get())) {
                routines_.StopAll(*b);
                std::replace(behaviours_.begin(), behaviours_.end(), b, static_cast<Behaviour*>(nullptr));
                std::replace(pendingStarts_.begin(), pendingStarts_.end(), b, static_cast<Behaviour*>(nullptr));
            }
        }
    }
    for (Object* o : doomed)
        for (auto& component : o->components_) component->OnRemove();
    // A surviving parent must drop the root from its children, or it would keep a pointer to freed
    // memory. Links between doomed objects can stay, as both ends go.
    for (Object* root : roots) {
        if (Object* parent = root->transform.Parent(); parent != nullptr && !parent->removing_)
            root->transform.SetParent(nullptr);
    }
    order_.erase(std::remove_if(order_.begin(), order_.end(), [](Object* o) { return o->removing_; }), order_.end());
    behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), nullptr), behaviours_.end());
    // Ownership moves here first, so the slots are settled and old references already resolve to
    // nullptr when the destructors run.
    std::vector<std::unique_ptr<Object>> dying;
    for (Object* o : doomed) {
        Slot& slot = slots_[o->Ref().Index()];
        ++slot.generation;
        freeSlots_.push_back(o->Ref().Index());
        dying.push_back(std::move(slot.object));
    }
    // Children first, so no object outlives its parent even for a moment.
    while (!dying.empty()) dying.pop_back();
}

void Scene::ProcessSceneLoad() {
    if (pendingScene_.empty()) return;
    // The request is taken out before the builder runs, so a scene that asks for another load
    // while being built has it kept for the next call.
    const std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    std::vector<Object*> leaving;
    // Only objects without a parent are asked; a child stays or goes with its root, whatever its
    // own surviveSceneLoad says.
    for (Object* o : order_)
        if (o->transform.Parent() == nullptr && !o->surviveSceneLoad) leaving.push_back(o);
    RemoveNow(leaving);
    activeScene_ = name;
    scenes_.at(name)(*this);
}

}  // namespace crossing::platform
