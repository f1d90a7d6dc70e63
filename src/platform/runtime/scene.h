#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/runtime/argument.h"
#include "platform/runtime/dev_log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/programmer_error.h"
#include "platform/runtime/random.h"
#include "platform/runtime/routine.h"
#include "platform/runtime/time.h"

namespace crossing::platform {

class Behaviour;

// The world the behaviours live in: its objects, templates, clocks, random numbers,
// routines and the scene-wide services. Several scenes may live in one process.
class Scene {
public:
    using Builder = std::function<void(Scene&)>;
    using TemplateBuilder = std::function<void(Object& root)>;
    // Length of the suffix Instantiate adds to a template's name.
    static constexpr std::string_view kCloneSuffix = "(Clone)";

    explicit Scene(std::uint32_t seed = 1, bool echoLog = true);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Time time;
    Random random;
    DevLog log;

    Object& CreateObject(std::string name, Object* parent = nullptr);
    // The first live object of that name in creation order, shown or hidden.
    Object* Find(std::string_view name) const;
    std::vector<Object*> FindAllWithTag(const Tag& tag) const;
    // The first T on any live object, in creation order.
    template <class T>
    T* FindComponent() const {
        for (Object* o : order_)
            if (auto* found = o->GetComponent<T>()) return found;
        return nullptr;
    }
    // Live objects in creation order.
    const std::vector<Object*>& Objects() const { return order_; }
    Object* Resolve(std::uint32_t index, std::uint32_t generation) const;

    // Removes the object and everything below it at the end of the running step or frame
    // update; their routines end at once and no further report reaches them.
    void Destroy(Object& object);
    // The same removal, that many seconds of scaled game time later.
    void Destroy(Object& object, float seconds);

    void RegisterTemplate(std::string name, TemplateBuilder build);
    bool HasTemplate(const std::string& name) const { return templates_.count(name) != 0; }
    std::vector<std::string> TemplateNames() const;
    // A copy of the template; its root is named after the template plus kCloneSuffix. An
    // unknown template is a programmer error: ask HasTemplate first when it may be missing.
    Object& Instantiate(const std::string& templateName, const glm::vec3& position, const glm::quat& rotation,
                        CallSite where = CallSite::Here());
    // How TryInstantiate names its copy: after the template alone, or with kCloneSuffix.
    enum class CopyName { AsTemplate, WithSuffix };
    // A copy of a template that scene data may lack, or nullptr when the scene has none of
    // that name: a developer-log line then names it and the object that asked, once for each
    // missing name, so a spawner that keeps trying does not flood the log.
    Object* TryInstantiate(const std::string& templateName, const glm::vec3& position, const glm::quat& rotation,
                           const Object& askedBy, CopyName naming);

    void RegisterScene(std::string name, Builder build);
    // Replaces every object not marked surviveSceneLoad at the end of the frame. An
    // unregistered scene is a programmer error.
    void LoadScene(const std::string& name, CallSite where = CallSite::Here());
    const std::string& ActiveSceneName() const { return activeScene_; }
    // Ends the program as a person quitting would, at the end of the frame.
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    // Where there is nothing to quit to (a web page), the runner drops the request.
    void CancelQuit() { quitRequested_ = false; }

    // Runs the operation of that name on every behaviour of the object that has one, in
    // component order; answers how many ran. A caller that passes `error` reports for
    // itself: an argument of the wrong kind is written there, and no receiver answers 0.
    // Without it, either mistake is a developer-log line naming the object and operation.
    int Send(Object& object, std::string_view operation, const Argument& argument = {}, std::string* error = nullptr);

    RoutineScheduler& Routines() { return routines_; }

    // A scene-wide instance of T (the game state record, the input, the store...), made on
    // first use when T can be built from nothing or from the scene; any other T must be
    // provided first, or it is a programmer error.
    template <class T>
    T& Shared(CallSite where = CallSite::Here()) {
        auto it = shared_.find(typeid(T));
        if (it == shared_.end()) {
            if constexpr (std::is_constructible_v<T, Scene&>)
                return Provide(std::make_unique<T>(*this));
            else if constexpr (std::is_default_constructible_v<T>)
                return Provide(std::make_unique<T>());
            else
                ProgrammerError("Scene::Shared<" + TypeName(typeid(T).name()) + ">() of a service never provided",
                                where);
        }
        return *static_cast<T*>(it->second->Get());
    }
    template <class T>
    T& Provide(std::unique_ptr<T> service) {
        T& provided = *service;
        shared_[typeid(T)] = std::make_unique<Holder<T>>(std::move(service));
        return provided;
    }
    template <class T>
    bool Has() const {
        return shared_.count(typeid(T)) != 0;
    }
    // The scene-wide T when one was made or provided, else nullptr; makes none.
    template <class T>
    T* FindShared() const {
        const auto it = shared_.find(typeid(T));
        return it == shared_.end() ? nullptr : static_cast<T*>(it->second->Get());
    }

    // Frame phases, called in order by the frame loop.
    void RunPendingStarts();
    void FixedUpdateAll(float dt);
    void UpdateAll(float dt);
    void ResumeRoutines() { routines_.ResumeDue(); }
    void ProcessRemovals();
    void ProcessSceneLoad();

private:
    struct AnyHolder {
        virtual ~AnyHolder() = default;
        virtual void* Get() = 0;
    };
    template <class T>
    struct Holder final : AnyHolder {
        explicit Holder(std::unique_ptr<T> v) : value(std::move(v)) {}
        void* Get() override { return value.get(); }
        std::unique_ptr<T> value;
    };
    struct Slot {
        std::unique_ptr<Object> object;
        std::uint32_t generation = 1;
    };
    struct TimedRemoval {
        ObjectRef object;
        double due = 0.0;
    };

    friend class Object;
    void Register(Behaviour& behaviour);
    void CollectSubtree(Object& root, std::vector<Object*>& out) const;
    void RemoveNow(const std::vector<Object*>& roots);
    template <class F>
    void ForEachRunnable(F&& call);

    // Declared first so the services outlive every object.
    std::unordered_map<std::type_index, std::unique_ptr<AnyHolder>> shared_;
    RoutineScheduler routines_{time};
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<Object*> order_;
    std::vector<Behaviour*> behaviours_;
    std::vector<Behaviour*> pendingStarts_;
    std::vector<Object*> pendingRemovals_;
    std::vector<TimedRemoval> timedRemovals_;
    std::map<std::string, TemplateBuilder> templates_;
    std::unordered_set<std::string> missingTemplatesLogged_;
    std::map<std::string, Builder> scenes_;
    std::string activeScene_;
    std::string pendingScene_;
    bool quitRequested_ = false;
};

}  // namespace crossing::platform
