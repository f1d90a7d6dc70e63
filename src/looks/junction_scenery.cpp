/*
 * Builds the junction's meshes in code: ground, road, pavements, lamps and far blocks share one
 * scenery mesh, while tunnels, near shops and trees are separate props. The road runs along x, the
 * crossing along z, and y is up; side is -1 or 1 and mirrors a piece to the other half.
 * BuildJunctionScenery passes one Dice through the helpers, so adding, removing or reordering a
 * draw changes what is built after it. Flat layers sit a few thousandths apart in height, which
 * keeps paint, joints and paving from flickering against the surface below.
 */
#include "looks/junction_scenery.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "core/junction_geometry.h"

namespace crossing {

using platform::MeshData;

namespace {

using junction::kCrossingHalfWidth;
using junction::kLaneEdge;
using junction::kPavementEdge;

// Lies beyond the tunnel mouths at 52, so the road's ends are hidden inside the dark boxes that
// start at 53.5.
constexpr float kRoadEnd = 60.0f;
// The tunnel mouths hide where vehicles appear and vanish.
constexpr float kTunnelFace = 52.0f;

const glm::vec3 kGrass(0.33f, 0.47f, 0.26f);
const glm::vec3 kAsphalt(0.2f, 0.2f, 0.22f);
const glm::vec3 kPaint(0.93f, 0.93f, 0.9f);
const glm::vec3 kPavement(0.66f, 0.64f, 0.6f);
const glm::vec3 kKerb(0.8f, 0.79f, 0.76f);
const glm::vec3 kWindow(0.22f, 0.3f, 0.4f);

// A small fixed generator: the scenery is the same on every run.
class Dice {
public:
    float Next() {
        // Unsigned arithmetic wraps at 32 bits, which the generator relies on.
        state_ = state_ * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24, which a float holds exactly, so the result is at
        // least 0 and always below 1.
        return static_cast<float>(state_ >> 8) / 16777216.0f;
    }
    float Between(float lo, float hi) { return lo + (hi - lo) * Next(); }

private:
    std::uint32_t state_ = 20240611u;
};

glm::mat4 Block(glm::vec3 lo, glm::vec3 hi) {
    // Places a box of side one, centred on the origin, between two opposite corners: from 0 to 4
    // on an axis gives centre 2 and scale 4.
    return glm::scale(glm::translate(glm::mat4(1.0f), (lo + hi) * 0.5f), hi - lo);
}

// A flat rectangle lying on the ground at height y.
void Flat(MeshData& mesh, float x0, float x1, float z0, float z1, float y, glm::vec3 colour) {
    // The quad has no thickness, so its y scale stays 1 and only the height is moved.
    mesh.AddQuad(
        glm::scale(glm::translate(glm::mat4(1.0f), {(x0 + x1) * 0.5f, y, (z0 + z1) * 0.5f}), {x1 - x0, 1.0f, z1 - z0}),
        colour);
}

void AddRoad(MeshData& mesh) {
    Flat(mesh, -kRoadEnd, kRoadEnd, -kLaneEdge, kLaneEdge, 0.0f, kAsphalt);
    // Edge lines, and the centre line: dashed, solid near the crossing.
    for (float z : {-kLaneEdge + 0.3f, kLaneEdge - 0.3f})
        Flat(mesh, -kRoadEnd, kRoadEnd, z - 0.08f, z + 0.08f, 0.006f, kPaint);
    // Dashes are 3 long and start every 6. Those touching -12 to 12 are left out for the solid
    // line: the one from -18 to -15 stays, the one from -12 to -9 goes, and they resume at 12.
    for (float x = -kRoadEnd; x < kRoadEnd; x += 6.0f) {
        if (x + 3.0f > -12.0f && x < 12.0f) continue;
        Flat(mesh, x, x + 3.0f, -0.08f, 0.08f, 0.006f, kPaint);
    }
    // The solid stretches stop one unit short of the stripes on either side, leaving the crossing
    // itself clear.
    for (float side : {-1.0f, 1.0f})
        Flat(mesh, side > 0 ? kCrossingHalfWidth + 1.0f : -12.0f, side > 0 ? 12.0f : -kCrossingHalfWidth - 1.0f, -0.08f,
             0.08f, 0.006f, kPaint);
    // Zebra stripes: bars along the traffic, side by side across the road.
    for (float z = -kLaneEdge + 0.45f; z + 0.5f <= kLaneEdge - 0.4f; z += 1.0f)
        Flat(mesh, -kCrossingHalfWidth, kCrossingHalfWidth, z, z + 0.5f, 0.008f, kPaint);
    // Give-way teeth before the stripes.
    for (float side : {-1.0f, 1.0f})
        for (float z = -kLaneEdge + 0.5f; z < kLaneEdge - 0.5f; z += 0.8f) {
            // A tooth reaches 0.3 either way from here, so it ends 0.6 short of the stripes.
            const float x = side * (kCrossingHalfWidth + 0.9f);
            // The two outlines are mirrored, but both list their corners in the same turning
            // direction, so both teeth face the same way up.
            mesh.AddPolygon(glm::translate(glm::mat4(1.0f), {x, 0.008f, z}), kPaint,
                            side > 0 ? std::vector<glm::vec2>{{0.3f, -0.2f}, {0.3f, 0.2f}, {-0.3f, 0.0f}}
                                     : std::vector<glm::vec2>{{-0.3f, 0.2f}, {-0.3f, -0.2f}, {0.3f, 0.0f}});
        }
}

void AddPavements(MeshData& mesh) {
    for (float side : {-1.0f, 1.0f}) {
        // For side -1 the outer edge is the smaller z, so the calls below sort the two with min
        // and max.
        const float inner = side * kLaneEdge, outer = side * kPavementEdge;
        Flat(mesh, -kRoadEnd, kRoadEnd, std::min(inner, outer), std::max(inner, outer), 0.002f, kPavement);
        // Paving joints every two units.
        for (float x = -kRoadEnd + 2.0f; x < kRoadEnd; x += 2.0f)
            Flat(mesh, x - 0.03f, x + 0.03f, std::min(inner, outer) + 0.3f, std::max(inner, outer), 0.004f,
                 kPavement * 0.9f);
        // The kerb, dropped to the road at the crossing.
        for (float x0 : {-kRoadEnd, kCrossingHalfWidth + 0.5f}) {
            // The start picks the end: the run from -60 stops half a unit before the crossing, and
            // the other goes from half a unit past it to 60.
            const float x1 = x0 < 0.0f ? -kCrossingHalfWidth - 0.5f : kRoadEnd;
            // Half the kerb's width beyond the lane edge, so its road side is flush with the
            // asphalt.
            const float z = side * (kLaneEdge + 0.12f);
            mesh.AddBox(Block({x0, 0.0f, z - 0.12f}, {x1, 0.1f, z + 0.12f}), kKerb);
        }
        // Tactile paving where pedestrians wait.
        Flat(mesh, -kCrossingHalfWidth, kCrossingHalfWidth, std::min(side * 4.3f, side * 5.2f),
             std::max(side * 4.3f, side * 5.2f), 0.005f, {0.78f, 0.62f, 0.32f});
    }
}

void AddTunnels(std::vector<MeshData>& props) {
    const glm::vec3 stone(0.5f, 0.47f, 0.44f), dark(0.03f, 0.03f, 0.04f);
    for (float side : {-1.0f, 1.0f}) {
        // One prop for each tunnel. The reference is used only within this pass, since the next
        // emplace_back may move the elements.
        MeshData& mesh = props.emplace_back();
        const float face = side * kTunnelFace, back = side * (kRoadEnd + 8.0f);
        const float x0 = std::min(face, back), x1 = std::max(face, back);
        // Two side walls and a lintel leave an opening 5.2 high that is 0.6 wider than the lanes
        // on each side.
        mesh.AddBox(Block({x0, 0.0f, -22.0f}, {x1, 7.5f, -kLaneEdge - 0.6f}), stone);
        mesh.AddBox(Block({x0, 0.0f, kLaneEdge + 0.6f}, {x1, 7.5f, 22.0f}), stone);
        mesh.AddBox(Block({x0, 5.2f, -kLaneEdge - 0.6f}, {x1, 7.5f, kLaneEdge + 0.6f}), stone);
        // The dark inside, a little behind the mouth.
        const float inside = side * (kTunnelFace + 1.5f);
        mesh.AddBox(
            Block({std::min(inside, back), 0.0f, -kLaneEdge - 0.6f}, {std::max(inside, back), 5.2f, kLaneEdge + 0.6f}),
            dark);
        // A band over the mouth.
        mesh.AddBox(Block({face - 0.2f, 5.2f, -kLaneEdge - 1.2f}, {face + 0.2f, 5.9f, kLaneEdge + 1.2f}),
                    {0.85f, 0.65f, 0.15f});
    }
}

// A block with windows on the side that faces the junction (+z or -z, or +x or -x).
void AddBuilding(MeshData& mesh, Dice& dice, glm::vec2 lo, glm::vec2 hi, int floors, glm::ivec2 facing) {
    static const std::array<glm::vec3, 8> walls = {{{0.78f, 0.7f, 0.58f},
                                                    {0.64f, 0.38f, 0.3f},
                                                    {0.86f, 0.84f, 0.78f},
                                                    {0.52f, 0.56f, 0.62f},
                                                    {0.72f, 0.62f, 0.44f},
                                                    {0.6f, 0.66f, 0.56f},
                                                    {0.9f, 0.78f, 0.66f},
                                                    {0.46f, 0.42f, 0.4f}}};
    // Next is below 1, so a draw of 0.5 gives entry 4 and the highest draw entry 7.
    const glm::vec3 wall =
        walls[static_cast<std::size_t>(dice.Next() * static_cast<float>(walls.size())) % walls.size()];
    // One floor gives 3.8, two give 7.0; the window rows below depend on this sum.
    const float height = static_cast<float>(floors) * 3.2f + 0.6f;
    mesh.AddBox(Block({lo.x, 0.0f, lo.y}, {hi.x, height, hi.y}), wall);
    mesh.AddBox(Block({lo.x - 0.2f, height, lo.y - 0.2f}, {hi.x + 0.2f, height + 0.5f, hi.y + 0.2f}), wall * 0.8f);

    // The facade's frame: along runs across it, out points away from the building.
    const bool alongX = facing.y != 0;
    // Exactly one part of facing is expected to be nonzero: y for a front running along x, x for
    // one running along z. Its sign says which way is outward.
    const float out = static_cast<float>(alongX ? facing.y : facing.x);
    // The outer wall on the facing side, moved out by 0.02 so that panes don't share a plane with
    // the wall.
    const float face = (out > 0 ? (alongX ? hi.y : hi.x) : (alongX ? lo.y : lo.x)) + out * 0.02f;
    const float from = alongX ? lo.x : lo.y, to = alongX ? hi.x : hi.y;
    auto pane = [&](float at, float y, float width, float tall, glm::vec3 colour) {
        const glm::vec3 centre = alongX ? glm::vec3(at, y, face) : glm::vec3(face, y, at);
        glm::mat4 m = glm::translate(glm::mat4(1.0f), centre);
        // The quad starts flat, facing up. A front along x needs one quarter turn about x. A front
        // along z is first turned about y, to lay the width along z, then about z to face outward;
        // the rotation written last acts first.
        m = alongX ? glm::rotate(m, glm::radians(out > 0 ? 90.0f : -90.0f), {1, 0, 0})
                   : glm::rotate(glm::rotate(m, glm::radians(out > 0 ? -90.0f : 90.0f), {0, 0, 1}), glm::radians(90.0f),
                                 {0, 1, 0});
        mesh.AddQuad(glm::scale(m, {width, 1.0f, tall}), colour);
    };
    // Upper rows start at 3.6 and need 2 units below the roof, so there is one fewer than the
    // floors: none for one floor (5.6 is not below 3.8), one for two floors. Each pane takes a
    // draw for its one-in-five chance of being lit, so a building's size also shifts the draws
    // that follow.
    for (float y = 3.6f; y + 2.0f < height; y += 3.2f)
        for (float x = from + 1.2f; x + 1.4f < to; x += 2.4f)
            pane(x + 0.7f, y + 0.9f, 1.4f, 1.6f, dice.Next() < 0.2f ? glm::vec3(0.85f, 0.78f, 0.5f) : kWindow);
    // The shop window spans heights 1.4 plus or minus 1.1, ending at 2.5, just under the awning at
    // 2.6.
    pane((from + to) * 0.5f, 1.4f, to - from - 1.6f, 2.2f, kWindow * 1.2f);
    const glm::vec3 awning(dice.Next(), dice.Next() * 0.5f + 0.3f, dice.Next() * 0.6f);
    // The awning reaches 1.2 outward from the front; out may be negative, hence the min and max
    // below.
    const float a = face, b = face + out * 1.2f;
    if (alongX)
        mesh.AddBox(Block({from + 0.5f, 2.6f, std::min(a, b)}, {to - 0.5f, 2.8f, std::max(a, b)}), awning);
    else
        mesh.AddBox(Block({std::min(a, b), 2.6f, from + 0.5f}, {std::max(a, b), 2.8f, to - 0.5f}), awning);
}

void AddTree(MeshData& mesh, Dice& dice, glm::vec3 at) {
    const float h = dice.Between(3.5f, 5.5f);
    // Centred at 0.225 of the height and 0.45 of it tall, the trunk stands on the ground: for a
    // tree of 4 it runs from 0 to 1.8.
    mesh.AddCylinder(
        glm::scale(glm::translate(glm::mat4(1.0f), at + glm::vec3(0.0f, h * 0.225f, 0.0f)), {0.28f, h * 0.45f, 0.28f}),
        {0.38f, 0.26f, 0.16f}, 6);
    const glm::vec3 leaves(0.2f + dice.Next() * 0.1f, 0.42f + dice.Next() * 0.12f, 0.18f);
    // Neither shape draws again, so every tree takes four draws whichever it gets.
    if (dice.Next() < 0.5f) {
        mesh.AddSphere(
            glm::scale(glm::translate(glm::mat4(1.0f), at + glm::vec3(0, h * 0.68f, 0)), glm::vec3(h * 0.55f)), leaves,
            7, 5);
    } else {
        mesh.AddCone(glm::scale(glm::translate(glm::mat4(1.0f), at + glm::vec3(0, h * 0.55f, 0)),
                                {h * 0.5f, h * 0.6f, h * 0.5f}),
                     leaves * 0.85f, 7);
        mesh.AddCone(glm::scale(glm::translate(glm::mat4(1.0f), at + glm::vec3(0, h * 0.85f, 0)),
                                {h * 0.36f, h * 0.45f, h * 0.36f}),
                     leaves, 7);
    }
}

void AddStreetLamp(MeshData& mesh, glm::vec3 at, float side) {
    const glm::vec3 metal(0.3f, 0.32f, 0.34f);
    mesh.AddCylinder(glm::scale(glm::translate(glm::mat4(1.0f), at + glm::vec3(0, 3.0f, 0)), {0.12f, 6.0f, 0.12f}),
                     metal, 6);
    // The arm runs against side, from the post towards the road: with the post at z 4.6 it ends at
    // 3.3.
    mesh.AddBox(Block(at + glm::vec3(-0.08f, 5.9f, 0.0f), at + glm::vec3(0.08f, 6.0f, -side * 1.3f)), metal);
    // The lamp head hangs directly under the arm, its top at the arm's lower face of 5.9, and
    // reaches 0.2 past the arm's end.
    mesh.AddBox(Block(at + glm::vec3(-0.18f, 5.75f, -side * 1.0f), at + glm::vec3(0.18f, 5.9f, -side * 1.5f)),
                {0.95f, 0.92f, 0.75f});
}

}  // namespace

// Slightly below 0, so the road and pavements lie over the grass; lo and hi share one height
// because the ground is flat.
platform::Bounds JunctionGround() { return {{-320.0f, -0.02f, -320.0f}, {320.0f, -0.02f, 320.0f}}; }

JunctionMeshes BuildJunctionScenery() {
    JunctionMeshes meshes;
    MeshData& mesh = meshes.scenery;
    // The reference holds only until the next prop is added, as the vector may then move its
    // meshes; each one is filled at once and not kept.
    auto prop = [&]() -> MeshData& { return meshes.props.emplace_back(); };
    // A fresh generator on each call, so repeated calls give matching scenery and props, which
    // JunctionLook needs as it takes them from separate builds.
    Dice dice;
    const platform::Bounds ground = JunctionGround();
    Flat(mesh, ground.lo.x, ground.hi.x, ground.lo.z, ground.hi.z, ground.lo.y, kGrass);
    AddRoad(mesh);
    AddPavements(mesh);
    AddTunnels(meshes.props);
    for (float side : {-1.0f, 1.0f}) {
        // Buildings at positive z must look towards negative z, and the reverse.
        const int towardsRoad = side > 0 ? -1 : 1;
        // Low shops behind the verge leave the orbiting camera a clear view; a square
        // opens where the crossing leads.
        for (float x = -48.0f; x < 46.0f;) {
            // Capped at 48; as x is below 46 here, the last shop is still more than 2 wide.
            const float x1 = std::min(x + dice.Between(7.0f, 12.0f), 48.0f);
            // A shop that would touch -8 to 8 is dropped and the row resumes at 8: one from -10 to
            // -1 is skipped. At x = 8 the test no longer holds, so the loop moves on.
            if (x1 > -8.0f && x < 8.0f) {
                x = 8.0f;
                continue;
            }
            const float front = side * dice.Between(15.0f, 16.5f), back = side * 23.0f;
            // Draws below 0.625 give one floor, the rest two.
            AddBuilding(prop(), dice, {x, std::min(front, back)}, {x1, std::max(front, back)},
                        1 + static_cast<int>(dice.Next() * 1.6f), {0, towardsRoad});
            x = x1 + dice.Between(1.0f, 3.0f);
        }
        // Taller blocks far out, beyond any place the camera goes.
        for (float x = -112.0f; x < 110.0f;) {
            const float x1 = x + dice.Between(10.0f, 18.0f);
            const float front = side * dice.Between(66.0f, 70.0f), back = side * 86.0f;
            // 4 to 11 floors, added to the shared mesh instead of becoming props.
            AddBuilding(mesh, dice, {x, std::min(front, back)}, {x1, std::max(front, back)},
                        4 + static_cast<int>(dice.Next() * 8.0f), {0, towardsRoad});
            x = x1 + dice.Between(1.5f, 4.0f);
        }
        // These rows close the view along the road: side now picks the end of x, and their fronts,
        // at 74 or more, stand behind the tunnels, which end at 68. towardsRoad therefore goes
        // into the x part of facing.
        for (float z = -62.0f; z < 60.0f;) {
            const float z1 = z + dice.Between(10.0f, 18.0f);
            const float front = side * dice.Between(74.0f, 78.0f), back = side * 96.0f;
            AddBuilding(mesh, dice, {std::min(front, back), z}, {std::max(front, back), z1},
                        3 + static_cast<int>(dice.Next() * 7.0f), {towardsRoad, 0});
            z = z1 + dice.Between(1.5f, 4.0f);
        }
        // Nine places 11.5 apart; the one at 0 is left out to keep the crossing open, so eight
        // trees stand on each side.
        for (float x = -46.0f; x <= 46.0f; x += 11.5f)
            if (std::abs(x) > 6.0f) AddTree(prop(), dice, {x + dice.Between(-1.0f, 1.0f), 0.0f, side * 10.5f});
        // The shift of 5 puts the lamps at -35, -15, 5, 25 and 45, with none at the middle of the
        // crossing.
        for (float x = -40.0f; x <= 40.0f; x += 20.0f) AddStreetLamp(mesh, {x + 5.0f, 0.0f, side * 4.6f}, side);
        // Trees in the square beside the crossing.
        for (float x : {-5.0f, 5.0f}) AddTree(prop(), dice, {x, 0.0f, side * dice.Between(17.0f, 21.0f)});
    }
    return meshes;
}

}  // namespace crossing
