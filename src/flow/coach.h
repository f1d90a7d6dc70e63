#pragma once

#include <array>
#include <optional>

#include "flow/coach_lines.h"
#include "platform/runtime/behaviour.h"
#include "platform/runtime/object_ref.h"

namespace crossing {

// Coaches a player's first games: at the moment a line applies it shows, in its slot
// beside the switches, for as long as that step of the cycle lasts or until the player
// does what it says. What was shown and learnt is kept in the store; the setting turns it
// off. It writes nothing to the log and waits while the first-run hint shows.
class Coach : public platform::Behaviour {
public:
    // Set by the scene.
    platform::ObjectRef crossroad;
    platform::ObjectRef firstRunHint;
    // The labels of the three slots, in the order of CoachSlot.
    std::array<platform::ObjectRef, 3> slots;

    void Start() override;
    void Update(float dt) override;

    // The line showing now, if any.
    std::optional<CoachLine> Showing() const { return showing; }

private:
    std::optional<CoachMoment> Read() const;
    bool Wanted(CoachLine line) const;
    void Count(const std::string& key);
    void Show(std::optional<CoachLine> line);

    std::optional<CoachLine> showing;
    std::optional<CoachMoment> before;
    int step = -1;
    bool shownThisStep = false;
};

}  // namespace crossing
