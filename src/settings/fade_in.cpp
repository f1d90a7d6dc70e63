#include "settings/fade_in.h"

#include <cassert>

#include "platform/runtime/object.h"
#include "platform/ui/text.h"

namespace crossing {

const platform::OperationTable& FadeIn::Operations() const {
    static const platform::OperationTable table{platform::Op("Disable", &FadeIn::Disable)};
    return table;
}

void FadeIn::Disable() {
    auto* image = GetObject().GetComponent<platform::Image>();
    assert(image != nullptr && "FadeIn sits on an object without an image");
    image->enabled = false;
}

}  // namespace crossing
