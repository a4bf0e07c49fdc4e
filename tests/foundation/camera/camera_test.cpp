// The camera registry's switching and listener, the blending camera and the close-up camera.
#include "engine/audio/audio_listener.h"
#include "engine/render/camera.h"
#include "foundation/camera/camera_manager.h"
#include "foundation/camera/lerp_camera.h"
#include "foundation/camera/transition_camera.h"
#include "foundation/foundation_fixture.h"
#include "foundation/motion_fixture.h"

namespace nuppi {
namespace {

// Builds small scenes with cameras and steps them frame by frame to check who owns the view, who
// hears, and where a blending camera stands. The fixture's helpers create cameras and the manager.
// The tests then call a switch or a blend, let time pass, and compare poses, enabled flags and
// event counts. A scene needs its main camera first, because the manager is handed it before being
// switched on.
class CameraTest : public MotionTest {
protected:
    Camera& MakeCamera(const char* name, bool listener, bool enabled = false) {
        SceneObject& o = Make(name);
        Camera& c = o.AddComponent<Camera>();
        c.SetEnabled(enabled);
        // The listener starts disabled even on an enabled camera, so a later true from Hears()
        // shows that the manager switched it on.
        if (listener) {
            o.AddComponent<AudioListener>().SetEnabled(false);
        }
        return c;
    }
    CameraManager& MakeManager(Camera& main) {
        SceneObject& o = Make("Cameras");
        // The object stays inactive until m_mainCamera is set. Activating it already makes main
        // the active camera, with no frame in between, so the reference must be in place by then.
        o.SetActive(false);
        CameraManager& m = o.AddComponent<CameraManager>();
        m.m_mainCamera = Ref<Camera>(main);
        o.SetActive(true);
        return m;
    }
    // False covers two cases: a camera without a listener and one whose listener is disabled.
    static bool Hears(Camera& c) {
        auto* l = c.object().GetComponent<AudioListener>();
        return l && l->enabled();
    }
};

struct SwitchRecorder : Component {
    std::vector<std::pair<Camera*, Camera*>> calls;
    void Switched(Camera* previous, Camera* current) { calls.emplace_back(previous, current); }
};

TEST_F(CameraTest, OnlyTheActiveCameraIsEnabledAndHears) {
    Camera& main = MakeCamera("Main", true, true);
    Camera& a = MakeCamera("A", true);
    Camera& b = MakeCamera("B", false);
    CameraManager& m = MakeManager(main);
    EXPECT_EQ(m.GetActiveCamera(), &main);
    EXPECT_EQ(m.GetPreviousCamera(), &main);
    EXPECT_TRUE(Hears(main));
    auto& rec = Make("Recorder").AddComponent<SwitchRecorder>();
    // Attached after the manager took up the main camera, so the list below holds just the two
    // explicit switches.
    m.OnSwitchedCamera.Attach(&rec, &SwitchRecorder::Switched);

    m.SetCamera(a);
    m.SetCamera(b); // no listener of its own: the previous one is still switched off
    EXPECT_FALSE(main.enabled());
    EXPECT_FALSE(a.enabled());
    EXPECT_TRUE(b.enabled());
    EXPECT_EQ(m.GetPreviousCamera(), &a);
    EXPECT_FALSE(Hears(main));
    EXPECT_FALSE(Hears(a));
    using Call = std::pair<Camera*, Camera*>;
    EXPECT_EQ(rec.calls, (std::vector<Call>{{&main, &a}, {&a, &b}}));

    m.SetCamera(b); // again the same camera: it is its own previous one and stays on
    EXPECT_TRUE(b.enabled());
    EXPECT_EQ(m.GetPreviousCamera(), &b);
    EXPECT_EQ(rec.calls.back(), Call(&b, &b));

    m.SetCamera(a);
    m.ReturnToMainCamera();
    EXPECT_TRUE(main.enabled());
    EXPECT_TRUE(Hears(main));
    EXPECT_FALSE(Hears(a));
    // Before the return to main, a was active, so a is now the previous camera and gets the view
    // back.
    m.ReturnToPreviousCamera();
    EXPECT_EQ(m.GetActiveCamera(), &a);
    EXPECT_EQ(CameraManager::GetInstance(), &m);
}

class LerpCameraTest : public CameraTest {
protected:
    // Puts the main camera at the origin and the blending camera 10 units along x, turned by 90
    // degrees. The blending object is switched off at the end, so a test also sees that starting a
    // blend activates it.
    void SetUp() override {
        CameraTest::SetUp();
        main = &MakeCamera("Main", false, true);
        main->object().SetPosition(Vec3(0, 0, 0));
        MakeManager(*main);
        SceneObject& o = Make("Wardrobe Camera");
        o.SetPosition(Vec3(10, 0, 0));
        o.SetEulerAngles(Vec3(0, 90, 0));
        lerp = &o.AddComponent<LerpCamera>();
        lerp->OnFinished.Attach(&o.AddComponent<Tweens::NullBehaviour>(), [this] { ++finished; });
        o.SetActive(false);
    }
    Camera* main = nullptr;
    LerpCamera* lerp = nullptr;
    int finished = 0;
};

TEST_F(LerpCameraTest, BlendsInFromTheActiveCameraAndOutToTheMovingMainCamera) {
    SceneObject& o = lerp->object();
    lerp->FromMainToMyPosition();
    EXPECT_TRUE(o.activeSelf());
    // No frame has run yet: the call itself places the camera at the start of the blend.
    EXPECT_EQ(o.position(), Vec3(0));
    // A blend lasts about 1.5 s, so 0.75 s is the middle, x near 5. The tolerance absorbs
    // whole-frame steps, and 0.8 s more passes the end.
    Run(0.75f);
    EXPECT_NEAR(o.position().x, 5, 0.2f);
    Run(0.8f);
    EXPECT_EQ(o.position(), Vec3(10, 0, 0));
    EXPECT_EQ(finished, 1);

    lerp->FromMyPositionToMain();
    // The main camera climbs 70 * 0.05 = 3.5 units during the blend. A goal fixed at the start
    // would have kept y at 0.
    for (int i = 0; i < 70; ++i) {
        main->object().Translate(Vec3(0, 0.05f, 0), true);
        world.Frame(kDt);
    }
    EXPECT_GT(o.position().y, 3.f); // following the main camera up
    Run(0.2f);
    EXPECT_EQ(o.position(), main->object().position());
    EXPECT_EQ(finished, 2);
}

TEST_F(LerpCameraTest, ANewerBlendSnapsTheOlderToItsEndAndStartsFromTheOwnPose) {
    SceneObject& o = lerp->object();
    lerp->FromMainToMyPosition();
    Run(0.5f);
    lerp->FromMyPositionToMain(); // its first step writes the start of the way back
    EXPECT_EQ(o.position(), Vec3(10, 0, 0));
    world.Frame(kDt); // the older blend notices and snaps to its own end
    EXPECT_EQ(finished, 1);
    // Long enough for the newer blend to end as well. Each blend reports its end once, the cut-off
    // one included, hence 2.
    Run(1.6f);
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(o.position(), Vec3(0));
}

TEST_F(LerpCameraTest, AtTimeScaleZeroTheBlendWaits) {
    world.time().timeScale = 0;
    lerp->FromMainToMyPosition();
    // Longer than a whole blend, yet the camera keeps the start pose that the call wrote.
    Run(2);
    EXPECT_EQ(lerp->object().position(), Vec3(0));
    EXPECT_EQ(finished, 0);
}

TEST_F(CameraTest, TheCloseUpFliesInAndBackThenHandsTheCameraBack) {
    Camera& main = MakeCamera("Main", true, true);
    main.object().SetPosition(Vec3(0, 5, 20));
    main.object().SetEulerAngles(Vec3(0, 180, 0));
    CameraManager& m = MakeManager(main);
    Camera& close = MakeCamera("Sink Camera", true);
    close.object().SetPosition(Vec3(3, 1, 2));
    auto& tc = close.object().AddComponent<TransitionCamera>();
    // Tells the close-up where to fly in from and which camera gets the view back.
    tc.previousCamera = Ref<Camera>(main);
    world.Frame(kDt); // starts: the close-up pose is remembered

    tc.ReturnToPreviousCamera(); // not active: nothing
    EXPECT_EQ(m.GetActiveCamera(), &main);

    tc.ActivateCamera();
    EXPECT_EQ(m.GetActiveCamera(), &close);
    EXPECT_EQ(close.object().position(), Vec3(0, 5, 20));
    EXPECT_TRUE(Hears(close));
    // The flight ends within 2.1 s at the pose remembered before the jump, with the 180 degree
    // turn undone too.
    Run(2.1f);
    EXPECT_EQ(close.object().position(), Vec3(3, 1, 2));
    EXPECT_NEAR(Angle(close.object().rotation(), Quat(1, 0, 0, 0)), 0, 1e-3f);

    tc.ReturnToPreviousCamera();
    Run(1);
    EXPECT_EQ(m.GetActiveCamera(), &close); // still flying back
    tc.ActivateCamera();                    // flies in again from the main camera's pose
    EXPECT_EQ(close.object().position(), Vec3(0, 5, 20));
    // This outlasts what was left of the interrupted flight back. That flight must not hand the
    // view to main when its time is up.
    Run(2.1f);
    EXPECT_EQ(m.GetActiveCamera(), &close);
    tc.ReturnToPreviousCamera();
    Run(2.1f);
    EXPECT_EQ(m.GetActiveCamera(), &main);
    // The close-up stays where its flight back ended, at the main camera's pose.
    EXPECT_EQ(close.object().position(), Vec3(0, 5, 20));
    EXPECT_TRUE(Hears(main));
}

TEST_F(CameraTest, ACloseUpWithoutAPreviousCameraFliesInFromWhereItStands) {
    Camera& main = MakeCamera("Main", true, true);
    CameraManager& m = MakeManager(main);
    Camera& close = MakeCamera("Basin Camera", true);
    close.object().SetPosition(Vec3(3, 1, 2));
    auto& tc = close.object().AddComponent<TransitionCamera>();
    world.Frame(kDt);
    LogCapture logged;
    tc.ActivateCamera();
    EXPECT_EQ(m.GetActiveCamera(), &close);
    Run(2.1f);
    // Start and goal are the same pose here, so the flight leaves the camera in place.
    EXPECT_EQ(close.object().position(), Vec3(3, 1, 2));
    tc.ReturnToPreviousCamera();
    Run(2.1f);
    EXPECT_EQ(m.GetActiveCamera(), &close);
    // One message comes from the activation and one from the return, which leaves the close-up
    // active.
    EXPECT_EQ(logged.Count("has no previous camera"), 2);
}

} // namespace
} // namespace nuppi
