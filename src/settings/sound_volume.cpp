/*
 * Resets by assigning a fresh record, so the header's initialisers stay the defaults.
 */
#include "settings/sound_volume.h"

namespace crossing {

void SoundVolume::Init() { *this = SoundVolume{}; }

}  // namespace crossing
