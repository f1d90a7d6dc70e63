#pragma once

#include <array>
#include <string_view>

// An adult walker's capsule; every kind is a share of it in height and in width.
namespace crossing::walker {

inline constexpr float kAdultHeight = 1.75f;
inline constexpr float kAdultRadius = 0.28f;
// Half the width of the plank an adult's body in one piece lies in.
inline constexpr float kAdultPlankHalfWidth = 0.22f;

// A kind's share of an adult's width, read back from its capsule's radius or its plank's
// half width.
constexpr float BuildOf(float capsuleRadius) { return capsuleRadius / kAdultRadius; }
constexpr float BuildOfPlank(float plankHalfWidth) { return plankHalfWidth / kAdultPlankHalfWidth; }

// A kind's share of an adult's height and of an adult's width.
struct KindBuild {
    const char* name;
    float height;
    float build;
};
// Kinds 1 to 25, by their template names.
inline constexpr std::array<KindBuild, 25> kKindBuilds{{
    {"Man", 1.0f, 1.0f},       {"Woman", 0.95f, 0.9f},      {"Boy", 0.75f, 0.8f},      {"Girl", 0.72f, 0.78f},
    {"Student", 0.97f, 0.95f}, {"OfficeLady", 0.95f, 0.9f}, {"Salaryman", 1.0f, 1.0f}, {"Grandpa", 0.95f, 1.0f},
    {"Grandma", 0.9f, 0.95f},  {"Jogger", 1.0f, 0.95f},     {"Tourist", 1.0f, 1.1f},   {"Nurse", 0.95f, 0.9f},
    {"Cook", 1.0f, 1.15f},     {"Postman", 1.0f, 1.0f},     {"Painter", 1.0f, 1.0f},   {"Doctor", 1.0f, 1.0f},
    {"Fireman", 1.05f, 1.1f},  {"Policeman", 1.05f, 1.05f}, {"Sumo", 1.05f, 1.6f},     {"Idol", 0.95f, 0.85f},
    {"Ninja", 1.0f, 0.9f},     {"Samurai", 1.0f, 1.05f},    {"Clown", 1.0f, 1.1f},     {"Robot", 1.1f, 1.2f},
    {"Alien", 0.8f, 0.8f},
}};

// The build of the kind of that template name; an adult's for a name that is no kind.
constexpr KindBuild KindBuildOf(std::string_view name) {
    for (const KindBuild& kind : kKindBuilds)
        if (name == kind.name) return kind;
    return {"", 1.0f, 1.0f};
}

}  // namespace crossing::walker
