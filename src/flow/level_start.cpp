/*
 * Caches the banner's animator at Start and lets BrinkOff, called by name, clear the parameter
 * that GameController::StartLevel sets for each level.
 */
#include "flow/level_start.h"

#include "core/scene_names.h"
#include "platform/anim/animator.h"
#include "platform/runtime/object.h"

namespace crossing {

void LevelStart::Start() { anim = GetObject().GetComponent<platform::Animator>(); }

const platform::OperationTable& LevelStart::Operations() const {
    static const platform::OperationTable table{platform::Op("BrinkOff", &LevelStart::BrinkOff)};
    return table;
}

void LevelStart::BrinkOff() {
    if (anim != nullptr) anim->SetBool(names::kStartParameter, false);
}

}  // namespace crossing
