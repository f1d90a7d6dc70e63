#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "platform/render/draw_list.h"

namespace crossing {

// How one kind of vehicle looks: its body style and paint.
struct VehicleLook {
    enum class Style {
        Sedan,
        Hatchback,
        Taxi,
        Police,
        Van,
        Pickup,
        Suv,
        Sports,
        Bus,
        BoxTruck,
        Ambulance,
        FireEngine,
        Minibus,
        Jeep,
        Limousine,
        IceCream,
        Tanker,
        Garbage,
        Microcar,
        Estate,
        Convertible,
        Delivery,
        Mixer,
        Coupe,
        Trailer,
        Count
    };
    // The template name this look belongs to.
    const char* name = "";
    Style style = Style::Sedan;
    glm::vec3 paint{0.7f, 0.1f, 0.1f};
    glm::vec3 accent{0.9f};
    // Half size of the body when the vehicle has no box collider to fit.
    glm::vec3 halfExtents{0.9f, 0.7f, 2.1f};
};

inline constexpr int kVehicleLooks = 25;

// The look of each kind's template ("Sedan", ... "Trailer", ... "GoldenCar"), by the name a
// vehicle carries; another name gets a look by its number or a hash (see LookIndex).
const VehicleLook& VehicleLookFor(std::string_view name);
const VehicleLook& VehicleLookAt(int index);

// Adds a body that fills the box of half size `halfExtents` about `centre` in the
// vehicle's frame (+z forward, +y up).
void AddVehicleBody(platform::DrawList& list, const glm::mat4& frame, glm::vec3 centre, glm::vec3 halfExtents,
                    const VehicleLook& look);
// Adds a wheel turning about the local x of `wheel`: a tyre with a hub and spokes, so the
// turning shows.
void AddWheel(platform::DrawList& list, const glm::mat4& wheel, float radius, float width);

}  // namespace crossing
