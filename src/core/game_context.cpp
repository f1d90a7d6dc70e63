/*
 * Finds objects by name for behaviours and logs broken links, starting each log line with the
 * asking object's name so that the faulty scene data can be traced.
 */
#include "core/game_context.h"

namespace crossing {

platform::ObjectRef FindObject(const platform::Component& self, const std::string& name) {
    platform::Scene& scene = self.GetScene();
    platform::Object* found = scene.Find(name);
    if (found == nullptr) {
        scene.log.Write(self.GetObject().name + ": no object named " + name);
        return {};
    }
    return found->Ref();
}

void ReportUnwired(const platform::Component& self, const char* handleName) {
    self.GetScene().log.Write(self.GetObject().name + ": " + handleName + " does not lead to the object it needs");
}

}  // namespace crossing
