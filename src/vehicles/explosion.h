#pragma once

#include <string>

#include "platform/runtime/behaviour.h"

namespace crossing {

// The blast sphere a blow-up leaves: it grows, turns solid after 0.1 s, kills the
// pedestrians it strikes for triple points and its own combo, and enrages vehicles.
class Explosion : public platform::Behaviour {
public:
    static constexpr float kGrowthPerSecond = 60.0f;
    static constexpr float kSolidAfter = 0.1f;

    // Set by the template: the scale the sphere grows towards and never reaches.
    int maxScale = 10;
    int combo = 0;
    std::string message;
    float s = 0.0f;

    void Start() override;
    void Update(float dt) override;
    void OnCollisionEnter(const platform::Collision& collision) override;
    const platform::OperationTable& Operations() const override;

private:
    platform::Routine Delay();
};

}  // namespace crossing
