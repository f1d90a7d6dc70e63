/*
 * Joins the three stages of a frame: look, decide, act.
 */
#include "program/autoplay_player.h"

#include "program/autoplay_view.h"

namespace crossing {

void AutoplayPlayer::Play(float dt) { hands_.Apply(policy_->Decide(LookAtJunction(*scene_)), dt); }

}  // namespace crossing
