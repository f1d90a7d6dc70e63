#include "flow/title.h"

#include "core/scene_names.h"
#include "platform/input/input.h"
#include "platform/runtime/scene.h"

namespace crossing {

void Title::Update(float) {
    if (GetScene().Shared<platform::Input>().GetButtonDown(platform::Input::kJumpButton))
        GetScene().LoadScene(names::kStageScene);
}

}  // namespace crossing
