/*
 * Drives the two orbit camera controllers with queued input and checks the pivot's rotation, the
 * camera's field of view and the controller's public fields after each frame. Rig builds the
 * scene; its input helpers only queue events, so nothing takes effect until Frame runs. OrbitTwins
 * runs the same steps on both controllers and takes the differing results from kVariants, while
 * the plain tests cover shared rules or the desktop controller alone. Tests that set orbit fields
 * usually do so after Rig's own first frame, because creation overwrites some of them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "core/game_context.h"
#include "platform/input/input.h"
#include "platform/runtime/camera.h"
#include "platform/ui/rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_events.h"
#include "settings/camera_controller.h"
#include "settings/camera_controller_mobile.h"
#include "support/test_scene.h"

namespace crossing {
namespace {

using platform::InputEvent;
using platform::Object;

enum class Kind { Desktop, Mobile };

// A pivot at a given pitch with the camera hung under it, in PLAYING unless a test says
// otherwise. Screen 1280x720: the bottom quarter ends at y 180.
struct Rig {
    // Declared first because the members below are references into its scene and are initialized
    // in declaration order. The orbit reference comes last, since Add needs the pivot to exist.
    testing::TestScene t;
    platform::Scene& scene = t.scene;
    SharedGameState& game = scene.Shared<SharedGameState>();
    platform::Input& input = scene.Shared<platform::Input>();
    Object& pivot = scene.CreateObject("CameraPivot");
    Object& cameraObject = scene.CreateObject("MainCamera", &pivot);
    platform::Camera& camera = cameraObject.AddComponent<platform::Camera>(60.0f);
    OrbitCamera& orbit;

    // Passing false for start skips the first frame, so a test can put values in the orbit fields
    // before the controller's creation step sees them.
    explicit Rig(Kind kind, float pitch = 45.0f, bool start = true) : orbit(Add(kind, pivot, pitch)) {
        cameraObject.transform.localPosition = {0.0f, 0.0f, -30.0f};
        game.state = GameState::PLAYING;
        if (start) Frame();
    }

    // Static because it runs in the initializer list, before orbit is bound. The pitch is set
    // before the component is added, so the controller starts from a pivot that is already tilted.
    static OrbitCamera& Add(Kind kind, Object& pivot, float pitch) {
        pivot.transform.localRotation = platform::FromEulerDegrees({pitch, 0.0f, 0.0f});
        if (kind == Kind::Desktop) return pivot.AddComponent<CameraController>();
        return pivot.AddComponent<CameraControllerMobile>();
    }

    float Pitch() const { return pivot.transform.EulerAngles().x; }
    // Reads back in the range from 0 up to 360: a turn of -2 degrees shows as 358.
    float Yaw() const { return pivot.transform.EulerAngles().y; }

    void Frame(float seconds = 1.0f / 60.0f) { t.Frames(1, seconds); }
    void Pointer(InputEvent::Kind kind, float x = 0.0f, float y = 0.0f) {
        InputEvent e;
        e.kind = kind;
        e.position = {x, y};
        input.Queue(e);
    }
    void Finger(InputEvent::Kind kind, int id, float x = 0.0f, float y = 0.0f) {
        InputEvent e;
        e.kind = kind;
        e.fingerId = id;
        e.position = {x, y};
        input.Queue(e);
    }
    void Wheel(float reading) {
        InputEvent e;
        e.kind = InputEvent::Kind::Wheel;
        e.wheel = reading;
        input.Queue(e);
    }
    // Press, then one held frame 30 pixels right and 30 up.
    void DragUpRight() {
        Pointer(InputEvent::Kind::PointerDown, 600.0f, 400.0f);
        Frame();
        Pointer(InputEvent::Kind::PointerMove, 630.0f, 430.0f);
        Frame();
    }
};

// What sets the twins apart.
struct Variant {
    const char* name;
    Kind kind;
    // Ten degrees is a third of a degree per pixel on the desktop, 7.5 is a quarter on mobile.
    // Both axes use the same scale.
    float degreesPer30Pixels;
    float fieldOfViewAfterWheelForward;
    // With the pinch flag set and no finger down, does a mouse drag turn the view?
    bool dragsWhilePinchFlagSetWithoutFingers;
    // What the three fields hold after the first frame, when 7, 8 and -2 were put in before it:
    // the desktop controller keeps them, the mobile one replaces them with its own.
    float createdRotateSpeed;
    float createdUpDownSpeed;
    int createdClockwise;
};

const Variant kVariants[] = {
    {"CameraController", Kind::Desktop, 10.0f, 58.0f, false, 7.0f, 8.0f, -2},
    {"CameraControllerMobile", Kind::Mobile, 7.5f, 60.0f, true, 5.0f, 3.0f, 2},
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failures instead of
// the bytes of the struct.
void PrintTo(const Variant& v, std::ostream* os) { *os << v.name; }

class OrbitTwins : public ::testing::TestWithParam<Variant> {};

// Unlike the speeds and the direction, upDown goes back to 1 on both controllers, and both find
// the camera object hung under the pivot.
TEST_P(OrbitTwins, CreationKeepsOrSetsTheOrbitValues) {
    const Variant& v = GetParam();
    Rig r(v.kind, 45.0f, false);
    r.orbit.rotateSpeed = 7.0f;
    r.orbit.upDownSpeed = 8.0f;
    r.orbit.clockwise = -2;
    r.orbit.upDown = -1;
    r.Frame();
    EXPECT_FLOAT_EQ(r.orbit.rotateSpeed, v.createdRotateSpeed);
    EXPECT_FLOAT_EQ(r.orbit.upDownSpeed, v.createdUpDownSpeed);
    EXPECT_EQ(r.orbit.clockwise, v.createdClockwise);
    EXPECT_EQ(r.orbit.upDown, 1);
    EXPECT_EQ(r.orbit.mainCamera.Get(), &r.cameraObject);
}

TEST_P(OrbitTwins, DragTurnsFromTheFirstHeldFrameAtItsScale) {
    const Variant& v = GetParam();
    Rig r(v.kind);
    r.Pointer(InputEvent::Kind::PointerDown, 600.0f, 400.0f);
    // The press frame only records the start position. Turning needs a second held frame with a
    // distance to measure from it.
    r.Frame();
    EXPECT_NEAR(r.Yaw(), 0.0f, 1e-3f);
    EXPECT_NEAR(r.Pitch(), 45.0f, 1e-3f);

    r.Pointer(InputEvent::Kind::PointerMove, 630.0f, 430.0f);
    r.Frame();
    // Right turns clockwise; up raises the view.
    EXPECT_NEAR(r.Yaw(), v.degreesPer30Pixels, 1e-3f);
    EXPECT_NEAR(r.Pitch(), 45.0f - v.degreesPer30Pixels, 1e-3f);

    r.Pointer(InputEvent::Kind::PointerUp, 630.0f, 430.0f);
    r.Frame();
    // Letting go resets the start position to zero, so the next press does not measure from the
    // old one.
    EXPECT_EQ(r.orbit.startPos, glm::vec2(0.0f));
}

TEST_P(OrbitTwins, WheelZoomsOnlyWhereThereIsOne) {
    const Variant& v = GetParam();
    Rig r(v.kind);
    // On the desktop a reading of 0.1 takes 2 degrees off the field of view, 60 to 58. The mobile
    // controller ignores the wheel and stays at 60.
    r.Wheel(0.1f);
    r.Frame();
    EXPECT_NEAR(r.camera.fieldOfView, v.fieldOfViewAfterWheelForward, 1e-4f);
}

TEST_P(OrbitTwins, PinchFlagWithNoFingerDownBlocksOnlyTheDesktopDrag) {
    const Variant& v = GetParam();
    Rig r(v.kind);
    r.orbit.isPinched = true;
    r.DragUpRight();
    EXPECT_NEAR(r.Yaw(), v.dragsWhilePinchFlagSetWithoutFingers ? v.degreesPer30Pixels : 0.0f, 1e-3f);
    // The mobile controller clears a flag that has no fingers behind it, and so the drag goes
    // through. The desktop one keeps the flag, and the drag blocked, until the pointer is
    // released.
    EXPECT_EQ(r.orbit.isPinched, !v.dragsWhilePinchFlagSetWithoutFingers);

    r.Pointer(InputEvent::Kind::PointerUp, 630.0f, 430.0f);
    r.Frame();
    EXPECT_FALSE(r.orbit.isPinched);
}

TEST_P(OrbitTwins, AfterAPinchTheFingerLeftDownDoesNotDrag) {
    const Variant& v = GetParam();
    Rig r(v.kind);
    r.Finger(InputEvent::Kind::TouchDown, 0, 600.0f, 400.0f);
    r.Finger(InputEvent::Kind::TouchDown, 1, 800.0f, 400.0f);
    r.Frame();
    r.Finger(InputEvent::Kind::TouchUp, 1, 800.0f, 400.0f);
    r.Frame();
    ASSERT_TRUE(r.orbit.isPinched);
    // Finger 0 travels 90 pixels in three frames, which would be 30 degrees on the desktop and
    // 22.5 on mobile. Several steps are used so that a drag resuming a frame late would show as
    // well.
    for (int step = 1; step <= 3; ++step) {
        r.Finger(InputEvent::Kind::TouchMove, 0, 600.0f + 30.0f * static_cast<float>(step), 400.0f);
        r.Frame();
    }
    EXPECT_NEAR(r.Yaw(), 0.0f, 1e-3f);

    r.Finger(InputEvent::Kind::TouchUp, 0, 690.0f, 400.0f);
    r.Frame();
    r.Frame();
    EXPECT_FALSE(r.orbit.isPinched);
}

// The names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Controllers, OrbitTwins, ::testing::ValuesIn(kVariants),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OrbitCamera, ViewIsFrozenAtTheEndOfALevel) {
    for (Kind kind : {Kind::Desktop, Kind::Mobile}) {
        for (GameState state : {GameState::TIMEOUT, GameState::CLEAR}) {
            SCOPED_TRACE(static_cast<int>(state));
            Rig r(kind);
            r.game.state = state;
            // Taken after Rig's first frame and compared exactly below, so even a tiny turn fails
            // the test. Wheel, drag and a two-finger spread are all tried against it.
            const glm::quat before = r.pivot.transform.localRotation;
            r.Wheel(0.1f);
            r.DragUpRight();
            r.Finger(InputEvent::Kind::TouchDown, 0, 100.0f, 400.0f);
            r.Finger(InputEvent::Kind::TouchDown, 1, 300.0f, 400.0f);
            r.Frame();
            r.Finger(InputEvent::Kind::TouchMove, 1, 500.0f, 400.0f);
            // The longer frame gives a sweep driven by time room to show, should one run in these
            // states.
            r.Frame(0.1f);
            EXPECT_EQ(r.pivot.transform.localRotation, before);
            EXPECT_FLOAT_EQ(r.camera.fieldOfView, 60.0f);
        }
    }
}

TEST(OrbitCamera, TitleSweepRocksBetweenItsBoundsWhileTurning) {
    struct Case {
        float pitch;
        int upDown;
        int turnedTo;
        float pitchAfter;
    };
    // 30 degrees a second over a 0.1 s frame: a step of 3; the crossing step is still taken.
    for (const Case& c : {Case{50.0f, 1, 1, 53.0f}, Case{88.0f, 1, -1, 91.0f}, Case{12.0f, -1, 1, 9.0f}}) {
        SCOPED_TRACE(c.pitch);
        Rig r(Kind::Desktop, c.pitch);
        r.game.state = GameState::TITLE;
        r.orbit.upDownSpeed = 30.0f;
        r.orbit.rotateSpeed = 5.0f;
        r.orbit.clockwise = 2;
        // Has to follow Rig's first frame, which sets upDown to 1.
        r.orbit.upDown = c.upDown;
        r.Pointer(InputEvent::Kind::PointerDown, 600.0f, 400.0f);
        // The yaw moves by rotateSpeed x clockwise x time, 5 x 2 x 0.1 = 1 degree, which is the
        // first factor of the expected rotation.
        r.Frame(0.1f);
        EXPECT_EQ(r.orbit.upDown, c.turnedTo);
        // Compared as rotations: past 90 degrees the Euler angles read back mirrored.
        const glm::quat expected = glm::angleAxis(glm::radians(1.0f), glm::vec3(0.0f, 1.0f, 0.0f)) *
                                   glm::angleAxis(glm::radians(c.pitchAfter), glm::vec3(1.0f, 0.0f, 0.0f));
        // A quaternion and its negative are the same rotation, so the absolute value of the dot
        // product is compared with 1.
        EXPECT_NEAR(std::abs(glm::dot(r.pivot.transform.localRotation, expected)), 1.0f, 1e-6f);
    }
}

TEST(OrbitCamera, AutomaticOrbitInPlayIgnoresDragsButStillZooms) {
    Rig r(Kind::Desktop);
    r.game.autoCameraOn = true;
    r.orbit.rotateSpeed = 5.0f;
    // No vertical sweep, which leaves the yaw as the only angle that moves.
    r.orbit.upDownSpeed = 0.0f;
    r.orbit.clockwise = -2;
    r.Wheel(0.1f);
    r.Pointer(InputEvent::Kind::PointerDown, 600.0f, 400.0f);
    r.Frame(0.1f);
    // As a drag these 300 pixels would turn the view by 100 degrees, far outside the tolerance on
    // the yaw.
    r.Pointer(InputEvent::Kind::PointerMove, 900.0f, 400.0f);
    r.Frame(0.1f);
    // Two sweep steps of -1 degree, nothing from the 300-pixel drag.
    EXPECT_NEAR(r.Yaw(), 358.0f, 1e-2f);
    EXPECT_NEAR(r.camera.fieldOfView, 58.0f, 1e-4f);
}

TEST(OrbitCamera, PressInTheBottomQuarterTurnsOnlyOnceThePointerLeavesIt) {
    Rig r(Kind::Desktop);
    r.Pointer(InputEvent::Kind::PointerDown, 600.0f, 170.0f);
    r.Frame();
    EXPECT_EQ(r.orbit.startPos, glm::vec2(600.0f, 170.0f));
    // Exactly on the edge of the bottom quarter, 720 / 4 = 180, still counts as inside. The start
    // position stays at the press point meanwhile.
    r.Pointer(InputEvent::Kind::PointerMove, 630.0f, 180.0f);
    r.Frame();
    EXPECT_NEAR(r.Yaw(), 0.0f, 1e-3f);
    EXPECT_EQ(r.orbit.startPos, glm::vec2(600.0f, 170.0f));

    r.Pointer(InputEvent::Kind::PointerMove, 660.0f, 200.0f);
    r.Frame();
    // The whole way from the press counts at once: 60 pixels right give 20 degrees and 30 up take
    // 10 off the pitch of 45. Only then does the start position move to the pointer.
    EXPECT_NEAR(r.Yaw(), 20.0f, 1e-3f);
    EXPECT_NEAR(r.Pitch(), 35.0f, 1e-3f);
    EXPECT_EQ(r.orbit.startPos, glm::vec2(660.0f, 200.0f));
}

TEST(OrbitCamera, ZoomBoundsAreTestedBeforeTheStep) {
    struct Case {
        float start;
        float wheel;
        float afterOne;
        float afterTwo;
    };
    // A wheel reading of 0.1 is a step of -2 degrees.
    for (const Case& c :
         {Case{19.0f, 0.1f, 20.0f, 18.0f}, Case{19.0f, -0.1f, 20.0f, 22.0f}, Case{90.0f, -0.1f, 92.0f, 90.0f},
          Case{91.0f, 0.1f, 90.0f, 88.0f}, Case{20.0f, 0.1f, 18.0f, 20.0f}}) {
        SCOPED_TRACE(c.start);
        Rig r(Kind::Desktop);
        r.camera.fieldOfView = c.start;
        r.Wheel(c.wheel);
        r.Frame();
        EXPECT_NEAR(r.camera.fieldOfView, c.afterOne, 1e-4f);
        r.Wheel(c.wheel);
        r.Frame();
        EXPECT_NEAR(r.camera.fieldOfView, c.afterTwo, 1e-4f);
    }
}

TEST(OrbitCamera, SecondFingerLandingTakesTheDistanceAndSpreadingZoomsIn) {
    for (Kind kind : {Kind::Desktop, Kind::Mobile}) {
        Rig r(kind);
        r.Finger(InputEvent::Kind::TouchDown, 0, 500.0f, 400.0f);
        r.Frame();
        r.Finger(InputEvent::Kind::TouchDown, 1, 700.0f, 400.0f);
        r.Frame();
        // The landing frame only stores the distance between the fingers, 700 - 500 = 200. Without
        // that, the first zoom step would be measured from a stale distance.
        EXPECT_FLOAT_EQ(r.camera.fieldOfView, 60.0f);
        EXPECT_FLOAT_EQ(r.orbit.previousPosition, 200.0f);
        EXPECT_TRUE(r.orbit.isPinched);

        r.Finger(InputEvent::Kind::TouchMove, 1, 740.0f, 400.0f);
        r.Frame();
        // The distance grows from 200 to 240, and 40 pixels take off 2 degrees.
        EXPECT_NEAR(r.camera.fieldOfView, 58.0f, 1e-4f);
        r.Finger(InputEvent::Kind::TouchMove, 1, 720.0f, 400.0f);
        r.Frame();
        // Measured from the previous frame and not from the landing: 240 to 220 gives back 1
        // degree.
        EXPECT_NEAR(r.camera.fieldOfView, 59.0f, 1e-4f);
        // The pinching finger never turned the view.
        EXPECT_NEAR(r.Yaw(), 0.0f, 1e-3f);
    }
}

TEST(OrbitCamera, DragStepReachingAPitchBoundIsDroppedWholeButTheYawTurns) {
    struct Case {
        float pitch;
        float up;  // pixels dragged upward
        float pitchAfter;
    };
    // At a third of a degree per pixel, 30 up from pitch 10 would reach 0 and is dropped, while 18
    // up gives 4 and is kept. Likewise 85 would become 95 and stays, or 89 and is taken. The title
    // sweep differs: it takes the step that crosses.
    for (const Case& c : {Case{10.0f, 30.0f, 10.0f}, Case{10.0f, 18.0f, 4.0f}, Case{85.0f, -30.0f, 85.0f},
                          Case{85.0f, -12.0f, 89.0f}}) {
        SCOPED_TRACE(c.pitch + c.up);
        Rig r(Kind::Desktop, c.pitch);
        r.Pointer(InputEvent::Kind::PointerDown, 600.0f, 400.0f);
        r.Frame();
        r.Pointer(InputEvent::Kind::PointerMove, 630.0f, 400.0f + c.up);
        r.Frame();
        EXPECT_NEAR(r.Pitch(), c.pitchAfter, 1e-3f);
        EXPECT_NEAR(r.Yaw(), 10.0f, 1e-3f);
    }
}

}  // namespace
}  // namespace crossing

namespace crossing {
namespace {

// A thumb holds a switch at the bottom left while another finger works the view: the
// switch's finger is the switch's, so the other one drags and nothing pinches. Two fingers
// that both began on the scene still pinch.
TEST(OrbitCamera, AFingerOnAControlIsNeverTheCamerasSoASecondFingerTurnsTheView) {
    for (Kind kind : {Kind::Desktop, Kind::Mobile}) {
        Rig r(kind);
        Object& switchObject = r.scene.CreateObject("Switch");
        switchObject.AddComponent<platform::UiRect>(glm::vec2(100.0f, 100.0f), glm::vec2(120.0f, 120.0f));
        auto& button = switchObject.AddComponent<platform::Button>();
        // The press below has to reach the switch, so the settle time of the UI passes first.
        r.t.Seconds(platform::UiEvents::kSettleSeconds);

        r.Finger(InputEvent::Kind::TouchDown, 0, 100.0f, 100.0f);
        r.Frame();
        EXPECT_TRUE(button.Held());
        // A finger held by a control is left out of the touch count, which is why the next one
        // counts as a single finger and drags.
        EXPECT_EQ(r.input.TouchCount(), 0) << "the thumb is the switch's";
        const float yaw = r.Yaw();
        r.Finger(InputEvent::Kind::TouchDown, 1, 600.0f, 400.0f);
        r.Frame();
        for (float x : {640.0f, 680.0f}) {
            r.Finger(InputEvent::Kind::TouchMove, 0, 140.0f, 100.0f);
            r.Finger(InputEvent::Kind::TouchMove, 1, x, 400.0f);
            r.Frame();
        }
        EXPECT_FLOAT_EQ(r.camera.fieldOfView, 60.0f) << "no pinch with one finger on a control";
        EXPECT_FALSE(r.orbit.isPinched);
        // The 80 pixels amount to about 26.7 degrees on the desktop and 20 on mobile, so one loose
        // limit serves both.
        EXPECT_GT(std::abs(r.Yaw() - yaw), 5.0f) << "the second finger turns the view";
        EXPECT_TRUE(button.Held()) << "the switch stays held while the thumb slides on it";

        // The thumb lifts; a new finger on the scene and the dragging one pinch together.
        r.Finger(InputEvent::Kind::TouchUp, 0, 140.0f, 100.0f);
        r.Finger(InputEvent::Kind::TouchDown, 2, 880.0f, 400.0f);
        r.Frame();
        EXPECT_FALSE(button.Held());
        // The dragging finger rests at x 680, so the distance goes from 200 to 240 and the field
        // of view drops by 2 degrees.
        r.Finger(InputEvent::Kind::TouchMove, 2, 920.0f, 400.0f);
        r.Frame();
        EXPECT_NEAR(r.camera.fieldOfView, 58.0f, 1e-4f);
    }
}

}  // namespace
}  // namespace crossing
