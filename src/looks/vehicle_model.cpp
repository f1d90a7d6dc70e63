/*
 * Builds vehicle bodies and wheels out of simple primitives. A look, found by index or by object
 * name, gives a style, two colours and a size; the style selects a list of parts measured as
 * shares of a box, and AddVehicleBody stretches that list over the box it is given, then adds
 * lamps and bumpers. Colours are settled only at drawing time from each part's role, so looks can
 * share a style. Both tables are built on first use and stay unchanged afterwards. Wheels are
 * drawn separately, each in its own frame.
 */
#include "looks/vehicle_model.h"

#include <algorithm>
#include <array>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "looks/look_index.h"

namespace crossing {

using platform::DrawList;
using platform::Primitive;

namespace {

using Style = VehicleLook::Style;

// What a part is made of, not its colour: RoleColour resolves it against the look. This lets
// "Limousine" and "GoldenCar" share one list of parts and still differ in paint.
enum class Role { Paint, Accent, Glass, Dark, Chrome, HeadLight, TailLight, SirenBlue, SirenRed, White };
// The direction in the box along which a primitive's own y axis, the length of a cylinder, is
// laid.
enum class Axis { Y, X, Z };

// A piece of a body as a share of the vehicle's box: x across (0 left, 1 right),
// y up (0 bottom, 1 top), z along (0 rear, 1 front).
struct Part {
    Primitive shape;
    // Shares may pass 0 or 1 a little: stripes and windows from -0.006 to 1.006 stand just proud
    // of the paint, so the two surfaces do not coincide and flicker.
    glm::vec3 lo;
    glm::vec3 hi;
    Role role;
    Axis axis = Axis::Y;
};

// The member order matters, because several styles are filled by position as parts, lampLow,
// lampHigh. Styles that assign only the parts keep the default lamp heights.
struct StyleParts {
    std::vector<Part> parts;
    // Height of the lamps front and back, as shares of the box.
    float lampLow = 0.35f;
    float lampHigh = 0.45f;
};

// Takes 0xRRGGBB to shares of one: 0xc0392b gives 192, 57 and 43 over 255, about (0.75, 0.22,
// 0.17).
constexpr glm::vec3 Rgb(unsigned hex) {
    return {static_cast<float>((hex >> 16) & 0xff) / 255.0f, static_cast<float>((hex >> 8) & 0xff) / 255.0f,
            static_cast<float>(hex & 0xff) / 255.0f};
}

constexpr Primitive kCube = Primitive::Cube;
constexpr Primitive kCabin = Primitive::Cabin;
constexpr Primitive kCylinder = Primitive::Cylinder;

// A saloon's lower body, glass house and roof, shared by several styles.
std::vector<Part> Saloon(float cabinRear, float cabinFront, float bodyTop, float roofTop) {
    // The glass ends 0.03 below roofTop and the roof starts 0.05 below it, so they overlap and
    // leave no gap. The roof is 0.08 shorter than the cabin at each end: a cabin from 0.24 to 0.72
    // gets a roof from 0.32 to 0.64. Keep the cabin longer than 0.16, or the roof's ends cross
    // over.
    return {
        {kCube, {0, 0.2f, 0}, {1, bodyTop, 1}, Role::Paint},
        {kCabin, {0.06f, bodyTop, cabinRear}, {0.94f, roofTop - 0.03f, cabinFront}, Role::Glass},
        {kCube, {0.14f, roofTop - 0.05f, cabinRear + 0.08f}, {0.86f, roofTop, cabinFront - 0.08f}, Role::Paint},
    };
}

// A lorry's cab at the front, from `rear` to the nose.
std::vector<Part> Cab(float rear, float top) {
    // The side windows are one slab through the whole cab, showing 0.004 beyond each side. They
    // run from rear + 0.05 to 0.9, so rear must stay below 0.85. The dark slab runs the full
    // length and joins the cab to whatever load the style puts behind it.
    return {
        {kCube, {0, 0.2f, rear}, {1, top, 1}, Role::Paint},
        {kCube, {0.06f, top - 0.22f, 0.985f}, {0.94f, top - 0.04f, 1.005f}, Role::Glass},
        {kCube, {-0.004f, top - 0.2f, rear + 0.05f}, {1.004f, top - 0.06f, 0.9f}, Role::Glass},
        {kCube, {0, 0.12f, 0}, {1, 0.22f, 1}, Role::Dark},
    };
}

// The first list is taken by value, so extending the van's parts for another style leaves the van
// itself as it was.
std::vector<Part> Join(std::vector<Part> a, const std::vector<Part>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The order of the assignments matters: the ambulance, ice cream van and delivery van copy the
// van's parts, so the van must be filled in before them. A style left out would have an empty list
// and show only lamps and bumpers.
std::array<StyleParts, static_cast<std::size_t>(Style::Count)> MakeStyles() {
    std::array<StyleParts, static_cast<std::size_t>(Style::Count)> s;
    auto at = [&s](Style style) -> StyleParts& { return s[static_cast<std::size_t>(style)]; };

    at(Style::Sedan).parts = Saloon(0.24f, 0.72f, 0.55f, 1.0f);
    // Differs from the sedan in cabinRear alone: at 0.04 the glass house runs almost to the tail
    // and leaves no boot.
    at(Style::Hatchback).parts = Saloon(0.04f, 0.7f, 0.55f, 1.0f);
    // The roof is lowered to 0.94 so that the sign on it rises only to 1.04, little above the box.
    at(Style::Taxi).parts =
        Join(Saloon(0.24f, 0.72f, 0.55f, 0.94f), {{kCube, {0.36f, 0.94f, 0.44f}, {0.64f, 1.04f, 0.56f}, Role::Accent}});
    at(Style::Police).parts = Join(Saloon(0.24f, 0.72f, 0.55f, 0.94f),
                                   {{kCube, {-0.006f, 0.3f, 0.26f}, {1.006f, 0.44f, 0.74f}, Role::Accent},
                                    {kCube, {0.22f, 0.94f, 0.45f}, {0.5f, 1.02f, 0.55f}, Role::SirenBlue},
                                    {kCube, {0.5f, 0.94f, 0.45f}, {0.78f, 1.02f, 0.55f}, Role::SirenRed}});
    // The glass starts at 0.76, inside the tall rear section that ends at 0.78, so no slit opens
    // between them. Changes here also reach the styles built on this list.
    at(Style::Van).parts = {
        {kCube, {0, 0.18f, 0}, {1, 1.0f, 0.78f}, Role::Paint},
        {kCube, {0, 0.18f, 0.78f}, {1, 0.58f, 1}, Role::Paint},
        {kCabin, {0.04f, 0.58f, 0.76f}, {0.96f, 0.96f, 0.93f}, Role::Glass},
    };
    // The open bed is made of two side walls and a tailgate standing on the body behind the cabin,
    // with a thin dark floor laid over the paint between them.
    at(Style::Pickup).parts = {
        {kCube, {0, 0.2f, 0}, {1, 0.55f, 1}, Role::Paint},
        {kCabin, {0.06f, 0.55f, 0.44f}, {0.94f, 0.95f, 0.78f}, Role::Glass},
        {kCube, {0.12f, 0.92f, 0.5f}, {0.88f, 0.98f, 0.72f}, Role::Paint},
        {kCube, {0, 0.55f, 0}, {0.06f, 0.72f, 0.44f}, Role::Paint},
        {kCube, {0.94f, 0.55f, 0}, {1, 0.72f, 0.44f}, Role::Paint},
        {kCube, {0, 0.55f, 0}, {1, 0.72f, 0.04f}, Role::Paint},
        {kCube, {0.06f, 0.55f, 0.04f}, {0.94f, 0.57f, 0.44f}, Role::Dark},
    };
    at(Style::Suv).parts =
        Join(Saloon(0.1f, 0.74f, 0.6f, 1.0f), {{kCube, {0.2f, 1.0f, 0.2f}, {0.8f, 1.04f, 0.62f}, Role::Dark}});
    // The lamps are set lower than the default because the body ends at 0.45, exactly where
    // default lamps would reach. The rear wing stands on two posts that fill the space from 0.45
    // to 0.6.
    at(Style::Sports) = {{{kCube, {0, 0.15f, 0}, {1, 0.45f, 1}, Role::Paint},
                          {kCabin, {0.1f, 0.45f, 0.28f}, {0.9f, 0.74f, 0.64f}, Role::Glass},
                          {kCube, {0.05f, 0.6f, 0}, {0.95f, 0.64f, 0.08f}, Role::Accent},
                          {kCube, {0.2f, 0.45f, 0.02f}, {0.26f, 0.6f, 0.06f}, Role::Dark},
                          {kCube, {0.74f, 0.45f, 0.02f}, {0.8f, 0.6f, 0.06f}, Role::Dark}},
                         0.28f,
                         0.36f};
    // The windscreen comes down to 0.3, so lamps at the default 0.35 to 0.45 would sit on the
    // glass; 0.18 to 0.26 keeps them below it. The panel above the windscreen takes the headlight
    // role in order to glow.
    at(Style::Bus) = {{{kCube, {0, 0.12f, 0}, {1, 0.55f, 1}, Role::Paint},
                       {kCube, {-0.004f, 0.55f, 0.02f}, {1.004f, 0.85f, 0.985f}, Role::Glass},
                       {kCube, {0.06f, 0.3f, 0.99f}, {0.94f, 0.85f, 1.004f}, Role::Glass},
                       {kCube, {0, 0.85f, 0}, {1, 1, 1}, Role::Paint},
                       {kCube, {0.2f, 0.87f, 0.995f}, {0.8f, 0.96f, 1.006f}, Role::HeadLight},
                       {kCube, {-0.006f, 0.4f, 0}, {1.006f, 0.46f, 1}, Role::Accent}},
                      0.18f,
                      0.26f};
    at(Style::BoxTruck) = {Join(Cab(0.74f, 0.78f), {{kCube, {0, 0.24f, 0}, {1, 1, 0.71f}, Role::Accent}}), 0.3f, 0.4f};
    at(Style::Ambulance).parts =
        Join(at(Style::Van).parts, {{kCube, {-0.006f, 0.45f, 0}, {1.006f, 0.58f, 0.78f}, Role::Accent},
                                    {kCube, {0.2f, 1.0f, 0.62f}, {0.5f, 1.06f, 0.72f}, Role::SirenBlue},
                                    {kCube, {0.5f, 1.0f, 0.62f}, {0.8f, 1.06f, 0.72f}, Role::SirenRed}});
    at(Style::FireEngine) = {
        Join(Cab(0.76f, 0.8f), {{kCube, {0, 0.2f, 0}, {1, 0.72f, 0.75f}, Role::Paint},
                                {kCube, {0.34f, 0.74f, 0.04f}, {0.66f, 0.8f, 0.9f}, Role::Chrome},
                                {kCube, {-0.006f, 0.36f, 0.02f}, {1.006f, 0.42f, 0.74f}, Role::Accent},
                                {kCube, {0.3f, 0.8f, 0.8f}, {0.7f, 0.86f, 0.88f}, Role::SirenBlue}}),
        0.3f, 0.4f};
    at(Style::Minibus).parts = {
        {kCube, {0, 0.18f, 0}, {1, 0.55f, 1}, Role::Paint},
        {kCube, {-0.004f, 0.55f, 0.02f}, {1.004f, 0.86f, 0.86f}, Role::Glass},
        {kCube, {0, 0.86f, 0}, {1, 0.98f, 0.86f}, Role::Paint},
        {kCabin, {0.03f, 0.55f, 0.84f}, {0.97f, 0.9f, 0.98f}, Role::Glass},
    };
    // There is no cabin: a thin upright pane serves as the windscreen, and two posts with a
    // crossbar make the hoop behind the seats. The cylinder lies along z so that its round face
    // points backwards, and it sticks out past the tail to -0.06.
    at(Style::Jeep).parts = {
        {kCube, {0, 0.25f, 0.02f}, {1, 0.62f, 1}, Role::Paint},
        {kCube, {0.05f, 0.62f, 0.68f}, {0.95f, 0.9f, 0.71f}, Role::Glass},
        {kCube, {0.04f, 0.62f, 0.34f}, {0.1f, 0.98f, 0.38f}, Role::Dark},
        {kCube, {0.9f, 0.62f, 0.34f}, {0.96f, 0.98f, 0.38f}, Role::Dark},
        {kCube, {0.04f, 0.94f, 0.34f}, {0.96f, 0.98f, 0.38f}, Role::Dark},
        {kCube, {0.15f, 0.62f, 0.18f}, {0.85f, 0.72f, 0.56f}, Role::Dark},
        {kCylinder, {0.3f, 0.3f, -0.06f}, {0.7f, 0.66f, 0.02f}, Role::Dark, Axis::Z},
    };
    at(Style::Limousine).parts = Saloon(0.16f, 0.78f, 0.52f, 0.9f);
    at(Style::IceCream).parts =
        Join(at(Style::Van).parts, {{kCube, {-0.006f, 0.35f, 0.05f}, {1.006f, 0.5f, 0.75f}, Role::Accent},
                                    {Primitive::Cone, {0.38f, 1.0f, 0.3f}, {0.62f, 1.22f, 0.5f}, Role::Accent},
                                    {Primitive::Sphere, {0.36f, 1.18f, 0.28f}, {0.64f, 1.32f, 0.52f}, Role::White}});
    // Laid along z, the cylinder takes its length from the z shares and its cross-section from x
    // and y, so it becomes oval when the box is not as high as it is wide.
    at(Style::Tanker) = {
        Join(Cab(0.78f, 0.8f), {{kCylinder, {0.02f, 0.26f, 0.02f}, {0.98f, 0.98f, 0.75f}, Role::Chrome, Axis::Z},
                                {kCube, {0.1f, 0.2f, 0.0f}, {0.9f, 0.3f, 0.76f}, Role::Dark}}),
        0.3f, 0.4f};
    at(Style::Garbage) = {Join(Cab(0.76f, 0.78f), {{kCabin, {0, 0.22f, 0.0f}, {1, 1.0f, 0.74f}, Role::Accent},
                                                   {kCube, {0.1f, 0.3f, -0.02f}, {0.9f, 0.8f, 0.02f}, Role::Dark}}),
                          0.3f, 0.4f};
    at(Style::Microcar).parts = {
        {kCube, {0, 0.2f, 0.06f}, {1, 0.58f, 0.94f}, Role::Paint},
        {kCabin, {0.04f, 0.58f, 0.12f}, {0.96f, 0.97f, 0.84f}, Role::Glass},
        {kCube, {0.1f, 0.95f, 0.2f}, {0.9f, 1.0f, 0.7f}, Role::Paint},
    };
    at(Style::Estate).parts = Saloon(0.04f, 0.72f, 0.55f, 1.0f);
    at(Style::Convertible).parts = {
        {kCube, {0, 0.2f, 0}, {1, 0.52f, 1}, Role::Paint},
        {kCube, {0.06f, 0.52f, 0.62f}, {0.94f, 0.76f, 0.65f}, Role::Glass},
        {kCube, {0.14f, 0.52f, 0.28f}, {0.46f, 0.68f, 0.4f}, Role::Dark},
        {kCube, {0.54f, 0.52f, 0.28f}, {0.86f, 0.68f, 0.4f}, Role::Dark},
        {kCube, {0.14f, 0.52f, 0.44f}, {0.46f, 0.62f, 0.56f}, Role::Dark},
        {kCube, {0.54f, 0.52f, 0.44f}, {0.86f, 0.62f, 0.56f}, Role::Dark},
    };
    at(Style::Delivery).parts =
        Join(at(Style::Van).parts, {{kCube, {-0.006f, 0.4f, 0.1f}, {1.006f, 0.85f, 0.7f}, Role::Accent}});
    at(Style::Mixer) = {
        Join(Cab(0.76f, 0.78f), {{kCylinder, {0.08f, 0.36f, 0.04f}, {0.92f, 0.98f, 0.7f}, Role::Accent, Axis::Z},
                                 {Primitive::Cone, {0.2f, 0.5f, -0.06f}, {0.8f, 0.9f, 0.06f}, Role::Accent, Axis::Z},
                                 {kCube, {0.1f, 0.2f, 0.0f}, {0.9f, 0.34f, 0.74f}, Role::Dark}}),
        0.3f, 0.4f};
    at(Style::Coupe).parts = Saloon(0.3f, 0.66f, 0.52f, 0.9f);
    // The load ends at 0.8 and the cab begins at 0.84. In a box 14 long that is a gap of 0.56,
    // bridged below by the cab's dark slab.
    at(Style::Trailer) = {
        Join(Cab(0.84f, 0.86f), {{kCube, {0, 0.3f, 0}, {1, 1, 0.8f}, Role::Accent},
                                 {kCube, {0.2f, 0.86f, 0.86f}, {0.8f, 0.96f, 0.95f}, Role::Paint},
                                 {kCube, {-0.004f, 0.62f, 0.02f}, {1.004f, 0.72f, 0.78f}, Role::Paint}}),
        0.28f, 0.36f};
    return s;
}

// Built once, on the first call, and kept until the program ends, so references into it stay
// valid.
const std::array<StyleParts, static_cast<std::size_t>(Style::Count)>& Styles() {
    static const auto styles = MakeStyles();
    return styles;
}

VehicleLook Look(const char* name, Style style, unsigned paint, unsigned accent, glm::vec3 halfExtents) {
    return {name, style, Rgb(paint), Rgb(accent), halfExtents};
}

// Row order is part of the behaviour: an index picks a row, so moving rows changes the look of
// each vehicle chosen by index. The number of rows must agree with kVehicleLooks. Sizes are half
// extents, so car is a box 1.8 wide, 1.4 high and 4.4 long.
const std::array<VehicleLook, kVehicleLooks>& Looks() {
    const glm::vec3 car{0.9f, 0.7f, 2.2f}, van{1.0f, 1.1f, 2.6f}, lorry{1.0f, 1.5f, 4.0f};
    static const std::array<VehicleLook, kVehicleLooks> looks = {{
        Look("Sedan", Style::Sedan, 0xc0392b, 0xdddddd, car),
        Look("Hatchback", Style::Hatchback, 0x2e86de, 0xdddddd, {0.85f, 0.72f, 1.95f}),
        Look("Taxi", Style::Taxi, 0xf1c40f, 0x222222, car),
        Look("Van", Style::Van, 0xecf0f1, 0xcccccc, van),
        Look("Pickup", Style::Pickup, 0x4d7f3f, 0xdddddd, {0.95f, 0.9f, 2.6f}),
        Look("Coupe", Style::Coupe, 0x1a1a1a, 0xdddddd, {0.9f, 0.65f, 2.15f}),
        Look("Suv", Style::Suv, 0x737380, 0xdddddd, {0.95f, 0.9f, 2.4f}),
        Look("Minibus", Style::Minibus, 0xd98c33, 0xdddddd, {1.0f, 1.15f, 2.75f}),
        Look("Estate", Style::Estate, 0x803380, 0xdddddd, {0.9f, 0.75f, 2.4f}),
        Look("Convertible", Style::Convertible, 0xe84d80, 0xdddddd, car),
        Look("Jeep", Style::Jeep, 0x66732f, 0xdddddd, {0.95f, 0.95f, 2.1f}),
        Look("Delivery", Style::Delivery, 0x995926, 0xf2f2f2, {1.0f, 1.3f, 3.0f}),
        Look("Bus", Style::Bus, 0x33994d, 0xf1f1f1, {1.0f, 1.5f, 5.0f}),
        Look("Trailer", Style::Trailer, 0x8e1b1b, 0xe8e8e8, {1.0f, 1.7f, 7.0f}),
        Look("Limousine", Style::Limousine, 0x0c0c14, 0xdddddd, {0.95f, 0.75f, 3.25f}),
        Look("Garbage", Style::Garbage, 0xe8e8e0, 0x4d8c4d, lorry),
        Look("Police", Style::Police, 0xf4f6f7, 0x1b2f6e, {0.9f, 0.75f, 2.4f}),
        Look("Ambulance", Style::Ambulance, 0xfafafa, 0xd0312d, {1.0f, 1.2f, 2.9f}),
        Look("Mixer", Style::Mixer, 0xd99a1a, 0xd5d8dc, lorry),
        Look("FireEngine", Style::FireEngine, 0xd91a0d, 0xf5f5f5, {1.0f, 1.5f, 4.5f}),
        Look("IceCream", Style::IceCream, 0xf2c0d9, 0x7fd1e8, {1.0f, 1.25f, 2.5f}),
        Look("Sports", Style::Sports, 0xf27300, 0x111111, {0.95f, 0.6f, 2.2f}),
        Look("Tanker", Style::Tanker, 0x1f5fa8, 0xc8ccd0, {1.0f, 1.6f, 5.5f}),
        Look("Microcar", Style::Microcar, 0x66cce6, 0xdddddd, {0.7f, 0.7f, 1.3f}),
        Look("GoldenCar", Style::Limousine, 0xd9b333, 0xf5e6a0, {0.95f, 0.75f, 3.5f}),
    }};
    return looks;
}

glm::vec4 RoleColour(Role role, const VehicleLook& look, float& emissive) {
    // Cleared first, so that roles which set no glow return zero and not the caller's old value.
    emissive = 0.0f;
    switch (role) {
        case Role::Paint: return glm::vec4(look.paint, 1.0f);
        case Role::Accent: return glm::vec4(look.accent, 1.0f);
        case Role::Glass: emissive = 0.12f; return {0.16f, 0.21f, 0.28f, 1.0f};
        case Role::Dark: return {0.07f, 0.07f, 0.08f, 1.0f};
        case Role::Chrome: return {0.78f, 0.8f, 0.82f, 1.0f};
        case Role::HeadLight: emissive = 0.85f; return {1.0f, 0.96f, 0.78f, 1.0f};
        case Role::TailLight: emissive = 0.6f; return {0.85f, 0.06f, 0.05f, 1.0f};
        case Role::SirenBlue: emissive = 1.0f; return {0.15f, 0.35f, 1.0f, 1.0f};
        case Role::SirenRed: emissive = 1.0f; return {1.0f, 0.12f, 0.1f, 1.0f};
        case Role::White: return {0.97f, 0.97f, 0.95f, 1.0f};
    }
    return glm::vec4(1.0f);
}

void AddPart(DrawList& list, const glm::mat4& frame, glm::vec3 low, glm::vec3 size, const Part& part,
             const VehicleLook& look) {
    // Shares become positions in the frame: with low.x = -0.9 and size.x = 1.8, a part from 0.06
    // to 0.94 runs from -0.792 to 0.792.
    const glm::vec3 a = low + part.lo * size, b = low + part.hi * size;
    const glm::vec3 extent = glm::abs(b - a);
    glm::mat4 m = glm::translate(frame, (a + b) * 0.5f);
    // Scaling happens before the turn, in the primitive's own axes, so the extents are swapped to
    // match. For Axis::Z, local y ends up along the box's length and local z along its height; a
    // part 1.92 wide, 2.3 high and 8 long is therefore scaled by (1.92, 8, 2.3).
    switch (part.axis) {
        case Axis::Y: m = glm::scale(m, extent); break;
        case Axis::Z:
            m = glm::scale(glm::rotate(m, glm::radians(90.0f), {1, 0, 0}), {extent.x, extent.z, extent.y});
            break;
        case Axis::X:
            m = glm::scale(glm::rotate(m, glm::radians(-90.0f), {0, 0, 1}), {extent.y, extent.x, extent.z});
            break;
    }
    float emissive = 0.0f;
    const glm::vec4 colour = RoleColour(part.role, look, emissive);
    list.Add(part.shape, m, colour, emissive);
}

}  // namespace

// An index out of range is clamped, not rejected: -3 gives the first look and too large a number
// the last.
const VehicleLook& VehicleLookAt(int index) {
    return Looks()[static_cast<std::size_t>(std::clamp(index, 0, kVehicleLooks - 1))];
}

// An exact, case-sensitive match of the template name wins. Otherwise LookIndex chooses from the
// full name, and the lookup's clamp keeps the result inside the table.
const VehicleLook& VehicleLookFor(std::string_view name) {
    const std::string_view base = TemplateName(name);
    for (const VehicleLook& look : Looks())
        if (base == look.name) return look;
    return VehicleLookAt(LookIndex(name, kVehicleLooks));
}

// The box is the caller's, in the frame's own units; look.halfExtents is not read here, so a body
// fits whatever box it is given, with its proportions stretched accordingly.
void AddVehicleBody(DrawList& list, const glm::mat4& frame, glm::vec3 centre, glm::vec3 halfExtents,
                    const VehicleLook& look) {
    const glm::vec3 low = centre - halfExtents;
    const glm::vec3 size = halfExtents * 2.0f;
    const StyleParts& style = Styles()[static_cast<std::size_t>(look.style)];
    for (const Part& part : style.parts) AddPart(list, frame, low, size, part, look);

    const float y0 = style.lampLow, y1 = style.lampHigh;
    // Lamps and bumpers follow the style's lamp heights. With the default 0.35 the bumpers span
    // 0.21 to 0.31, just under the lamps. All of them pass slightly beyond the ends of the box, so
    // they show in front of a body that fills it.
    const std::array<Part, 6> ends = {{
        {kCube, {0.06f, y0, 0.996f}, {0.22f, y1, 1.008f}, Role::HeadLight},
        {kCube, {0.78f, y0, 0.996f}, {0.94f, y1, 1.008f}, Role::HeadLight},
        {kCube, {0.06f, y0, -0.008f}, {0.2f, y1, 0.004f}, Role::TailLight},
        {kCube, {0.8f, y0, -0.008f}, {0.94f, y1, 0.004f}, Role::TailLight},
        {kCube, {-0.01f, y0 - 0.14f, 0.99f}, {1.01f, y0 - 0.04f, 1.02f}, Role::Dark},
        {kCube, {-0.01f, y0 - 0.14f, -0.02f}, {1.01f, y0 - 0.04f, 0.01f}, Role::Dark},
    }};
    for (const Part& part : ends) AddPart(list, frame, low, size, part, look);
}

// The wheel turns about its frame's x axis, so the cylinders, which stand along y, are first laid
// over onto x.
void AddWheel(DrawList& list, const glm::mat4& wheel, float radius, float width) {
    const glm::mat4 axle = glm::rotate(wheel, glm::radians(-90.0f), {0, 0, 1});
    list.Add(Primitive::Cylinder, glm::scale(axle, {radius * 2.0f, width, radius * 2.0f}), glm::vec3(0.06f));
    const glm::vec3 hub(0.62f, 0.63f, 0.66f);
    // The hub is narrower across but 1.06 times as wide as the tyre, so it shows on both sides.
    // With radius 0.35 and width 0.2, the tyre is 0.7 across and the hub 0.385 across and 0.212
    // wide.
    list.Add(Primitive::Cylinder, glm::scale(axle, {radius * 1.1f, width * 1.06f, radius * 1.1f}), hub);
    // Two spokes across the hub: the wheel's turning shows in them.
    for (float angle : {0.0f, 90.0f}) {
        // Each bar spans the wheel through its centre, so two at right angles make a cross of four
        // arms. At 1.12 times the width they stand out beyond the hub, and their length of 1.5
        // radii stays inside the tyre.
        const glm::mat4 spoke = glm::rotate(wheel, glm::radians(angle), {1, 0, 0});
        list.Add(Primitive::Cube, glm::scale(spoke, {width * 1.12f, radius * 1.5f, radius * 0.22f}), glm::vec3(0.2f));
    }
}

}  // namespace crossing
