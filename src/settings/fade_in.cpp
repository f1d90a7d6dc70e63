/*
 * Gives the scene one operation it can call by name, which stops the image on this object from
 * drawing.
 */
#include "settings/fade_in.h"

#include "platform/runtime/object.h"
#include "platform/runtime/scene.h"
#include "platform/ui/text.h"

namespace crossing {

const platform::OperationTable& FadeIn::Operations() const {
    static const platform::OperationTable table{platform::Op("Disable", &FadeIn::Disable)};
    return table;
}

void FadeIn::Disable() {
    auto* image = GetObject().GetComponent<platform::Image>();
    // An object with no image is named in the log and nothing changes.
    if (image == nullptr) {
        GetScene().log.Write("FadeIn: " + GetObject().name + " has no image to switch off");
        return;
    }
    image->enabled = false;
}

}  // namespace crossing
