#include "flow/title.h"

#include "core/scene_names.h"
#include "platform/input/input.h"
#include "platform/runtime/scene.h"

namespace crossing {

void Title::Update(float) {
    // Space, a finger or a mouse click: the prompt offers them all.
    const auto& input = GetScene().Shared<platform::Input>();
    if (input.GetButtonDown(platform::Input::kJumpButton) || input.GetMouseButtonDown())
        GetScene().LoadScene(names::kStageScene);
}

}  // namespace crossing
