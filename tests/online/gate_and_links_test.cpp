// The parents' gate (its judgement of swipes, its rolls), the store links it guards, and the
// deep links that reach the native gate.
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/platform/native_bridge.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "online/native/native_services.h"
#include "online/native/native_stand_ins.h"
#include "online/shelf/shelf_ui.h"
#include "online/shelf/swipe_gate.h"
#include "online_fixture.h"

namespace nuppi::test {
namespace {

using namespace QBBookshelf;
using Type = SwipeGate::GateInstructionType;

TEST(SwipeGateJudgement, OnlyLongStraightSwipesHaveADirection) {
    const float h = 768; // a fifth is 153.6 pixels
    struct Case {
        Vec2 move;
        Type type;
    };
    // The cases lie close to two limits. Length: 160 down is over 153.6 and counts, 150 to the
    // right is under it and doesn't. Slant: 66 across a movement of 200 still counts and 67
    // doesn't, which fits a limit of a third of the main movement (200 / 3 = 66.7).
    const Case cases[] = {
        {{-200, 10}, Type::Left}, {{200, -60}, Type::Right}, {{10, 200}, Type::Up},
        {{0, -160}, Type::Down},  {{150, 0}, Type::None},    {{200, 100}, Type::None},
        {{200, 66}, Type::Right}, {{200, 67}, Type::None},   {{0, 0}, Type::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SwipeGate::EvaluateGesture(c.move, h), c.type) << c.move.x << "," << c.move.y;
    }
}

TEST(StoreLinks, OnlyHttpsAndTheStoreSchemeOpen) {
    EXPECT_TRUE(IsOpenableStoreUrl("https://apps.example.com/android/world.nuppi.boats"));
    EXPECT_TRUE(IsOpenableStoreUrl("market://details?id=world.nuppi.boats"));
    for (const char* bad :
         {"http://apps.example.com/x", "file:///etc/passwd", "javascript:alert(1)", "https://",
          "https://a.example.com/ x", "intent://x", ""}) {
        EXPECT_FALSE(IsOpenableStoreUrl(bad)) << bad;
    }
    EXPECT_TRUE(DeepLinkAppstore::IsValidAppId("world.nuppi.boats_2"));
    for (const char* bad : {"", "world nuppi", "a&b=c", "x/../y", "id;rm"}) {
        EXPECT_FALSE(DeepLinkAppstore::IsValidAppId(bad)) << bad;
    }
}

TEST(RemoteAddresses, HttpsAnywhereAndPlainHttpOnlyOnLoopback) {
    for (const char* ok : {"https://storage.example.org/x", "http://127.0.0.1:8080/a",
                           "http://localhost/x", "http://[::1]:90/x", "http://127.1.2.3/"}) {
        EXPECT_TRUE(IsAllowedRemoteAddress(ok)) << ok;
    }
    for (const char* bad : {"http://example.org/x", "http://127.0.0.1.example.org/",
                            "http://user@127.0.0.1/", "ftp://127.0.0.1/", "file:///tmp/x",
                            "http://10.0.0.1/", "http://127.0.0.256/", "https://", ""}) {
        EXPECT_FALSE(IsAllowedRemoteAddress(bad)) << bad;
    }
}

class GateTest : public OnlineTest {
protected:
    void SetUp() override {
        // The height is the 768 of the judgement test, where the limit is 153.6 pixels: the moves
        // of 300 below are long enough and the one of 100 is not.
        device::SetScreen(1024, 768, 160);
        Input::Reset();
        SceneObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<ui::Canvas>();
        panel = &world.CreateObject("Panel", &canvas).AddComponent<ui::RectTransform>();
        panel->sizeDelta = Vec2(400, 300);
        SceneObject& gateObject = world.CreateObject("Gate");
        // The object stays off until the panel and both listeners are in place, because switching
        // it on starts the gate and rolls its first instruction.
        gateObject.SetActive(false);
        gate = &gateObject.AddComponent<SwipeGate>();
        gate->panelRectTransform = Ref<ui::RectTransform>(*panel);
        gate->onPass.Attach(&gateObject, [this] { ++passes; });
        gate->onFadeTap.Attach(&gateObject, [this] { ++fades; });
        gateObject.SetActive(true);
        Frames(1);
    }
    void TearDown() override { Input::Reset(); }
    Vec2 Centre() {
        Vec2 c[4];
        panel->GetWorldCorners(c);
        return (c[0] + c[2]) / 2.f;
    }
    ui::RectTransform* panel = nullptr;
    SwipeGate* gate = nullptr;
    int passes = 0;
    int fades = 0;
};

TEST_F(GateTest, RollsNeverRepeatAndTheFirstOfARunIsNeverLeft) {
    // lastRoll is static and may still hold what an earlier test rolled. Zero starts a new run,
    // whose first roll can't be Left, just as if Left had come last.
    SwipeGate::lastRoll = 0;
    gate->object().SetActive(false);
    gate->object().SetActive(true);
    EXPECT_NE(gate->instruction(), Type::Left);
    Type previous = gate->instruction();
    // Switching the gate off and on rolls again. Even, independent rolls among four directions
    // would get through 40 turns without a repeat about once in 100,000 (0.75 to the power of 40),
    // so luck can hardly hide a repeat.
    for (int i = 0; i < 40; ++i) {
        gate->object().SetActive(false);
        gate->object().SetActive(true);
        EXPECT_NE(gate->instruction(), previous);
        previous = gate->instruction();
    }
}

TEST_F(GateTest, TheAskedSwipePassesAndAnythingElseWobbles) {
    Type asked = gate->instruction();
    Vec2 c = Centre();
    // The wrong way, then too short, then fingers apart: no pass, and each fails.
    Type wrong = asked == Type::Left ? Type::Right : Type::Left;
    Swipe(c, c + Vec2(60, 0), Step(wrong, 300));
    EXPECT_EQ(passes, 0);
    // The instruction is read again before the next attempt, since the gate may ask for another
    // direction after a failure.
    asked = gate->instruction();
    Swipe(c, c + Vec2(60, 0), Step(asked, 100));
    EXPECT_EQ(passes, 0);
    asked = gate->instruction();
    // Swipe moves both fingers alike, so this attempt is written out. Finger 2 goes up, or down if
    // up is asked, and so never the asked way. With Left asked, the fingers move by (-300, 0) and
    // (0, 300).
    Input::FingerDown(1, 1, c);
    Input::FingerDown(1, 2, c + Vec2(60, 0));
    Frames(1);
    Input::FingerMove(1, 1, c + Step(asked, 300));
    Input::FingerMove(1, 2, c + Vec2(60, 0) + Step(asked == Type::Up ? Type::Down : Type::Up, 300));
    Frames(1);
    Input::FingerUp(1, 1, c);
    Input::FingerUp(1, 2, c);
    Frames(3);
    EXPECT_EQ(passes, 0);
    asked = gate->instruction();
    Swipe(c, c + Vec2(60, 0), Step(asked, 300));
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(fades, 0);
}

TEST_F(GateTest, FingersPutDownAgainAreJudgedOnlyAsTheNewestGesture) {
    Type asked = gate->instruction();
    Type wrong = asked == Type::Left ? Type::Right : Type::Left;
    Vec2 c = Centre();
    // One finger stays down; the other is lifted and put down again for another try: only the
    // last pair counts, and it went the wrong way.
    Input::FingerDown(1, 1, c);
    Input::FingerDown(1, 2, c + Vec2(60, 0));
    Frames(1);
    Input::FingerMove(1, 1, c + Step(asked, 300));
    Input::FingerMove(1, 2, c + Vec2(60, 0) + Step(asked, 300));
    Frames(1);
    // The first pair has gone the asked way and far enough. Lifting one finger of it must not
    // count as a pass, which the check at the end would show.
    Input::FingerUp(1, 2, c + Vec2(60, 0) + Step(asked, 300));
    Frames(1);
    Input::FingerDown(1, 3, c);
    Frames(1);
    // Both fingers go 300 pixels the wrong way from where they stood when finger 3 came down. With
    // Left asked, finger 1 has gone 300 left and now goes 300 right: measured from its first touch
    // it would not have moved at all.
    Input::FingerMove(1, 1, c + Step(asked, 300) + Step(wrong, 300));
    Input::FingerMove(1, 3, c + Step(wrong, 300));
    Frames(1);
    Input::FingerUp(1, 1, c);
    Input::FingerUp(1, 3, c);
    Frames(3);
    EXPECT_EQ(passes, 0);
}

TEST_F(GateTest, ATapOutsideClosesAndOneInsideOrAcrossTheEdgeDoesNot) {
    Vec2 c = Centre();
    Tap(c);
    EXPECT_EQ(fades, 0);
    EXPECT_EQ(logged.Count("Panel tapped"), 1);
    // Pressed on the panel and released outside: a finger that slides off the panel must not close
    // the gate.
    Input::FingerDown(1, 5, c);
    Frames(1);
    Input::FingerUp(1, 5, Vec2(5, 5));
    Frames(2);
    EXPECT_EQ(fades, 0);
    Tap(Vec2(5, 5));
    EXPECT_EQ(fades, 1);
}

TEST_F(OnlineTest, DeepLinksParseIntoACommandAndItsParameters) {
    DeepLinkSystem& system = DeepLinkSystem::Instance();
    // The command ends at the first slash, the base follows it, and the parameters come after the
    // question mark. A repeated name keeps its last value, and dangling, which has no equals sign,
    // is dropped.
    auto link = system.Parse("nuppi://showproduct/world.nuppi.boats?from=mail&x=1&x=2&dangling");
    ASSERT_NE(dynamic_cast<DeepLinkAppstore*>(link.get()), nullptr);
    EXPECT_EQ(link->parameters().Command, "showproduct");
    EXPECT_EQ(link->parameters().Base, "world.nuppi.boats");
    EXPECT_EQ(link->parameters().values.at("from"), "mail");
    EXPECT_EQ(link->parameters().values.at("x"), "2");
    EXPECT_EQ(link->parameters().values.size(), 2u);

    EXPECT_EQ(system.Parse("nuppi://showproduct")->parameters().Base, "");
    auto unknown = system.Parse("nuppi://dance/now");
    ASSERT_NE(dynamic_cast<InvalidDeepLink*>(unknown.get()), nullptr);
    unknown->Execute();
    EXPECT_EQ(logged.Count("Invalid Deep Link [nuppi://dance/now]"), 1);
    EXPECT_NE(dynamic_cast<InvalidDeepLink*>(system.Parse("").get()), nullptr);
    EXPECT_FALSE(system.RegisterDeepLinkActivator("showproduct", nullptr));
    EXPECT_FALSE(system.ReplaceDeepLinkActivator("dance", nullptr));
}

// The native gate stand-in shows the game's own gate; a link opens the store only once it is
// passed, and with a hostile id never.
TEST_F(OnlineTest, AShowProductLinkOpensTheStoreOnlyThroughThePassedGate) {
    RegisterNativeStandIns();
    std::vector<std::string> opened;
    // Collects the addresses in place of opening them. The hook refers to the local list, so it is
    // taken off before the test ends.
    device::SetOpenUrlHook([&](const std::string& url) { opened.push_back(url); });
    AppStoreHandlerFactory::ConstructService("AppStoreHandler");
    SwipGateHandlerFactory::ConstructService("SwipeGateHandler");
    DeepLinkSystemFactory::ConstructService("DeepLinkSystem");
    SceneObject& handler = DeepLinksNativeHandlerFactory::Construct("DeepLinksHandler");

    // Without a gate to show, the native gate answers "cancelled" and nothing opens.
    handler.GetComponent<DeepLinksNativeHandler>()->OnDeepLinks("nuppi://showproduct/a.b");
    Frames(2);
    EXPECT_TRUE(opened.empty());
    // The cancelled request has to release the handler: it takes one gate at a time, and a request
    // left open would block the next link.
    EXPECT_FALSE(SwipGateHandler::Instance().SwipeGateActive());

    SceneObject& host = world.CreateObject("NativeSwipeGate");
    host.SetActive(false);
    SceneObject& gateObject = world.CreateObject("Gate", &host);
    // Switching the host on leaves the gate's own flag alone, so activeSelf is true below only if
    // the gate was shown for the link.
    gateObject.SetActive(false);
    auto& gate = gateObject.AddComponent<SwipeGate>();
    auto& standIn = host.AddComponent<NativeSwipeGateStandIn>();
    standIn.gate = Ref<SwipeGate>(gate);
    host.SetActive(true);
    handler.GetComponent<DeepLinksNativeHandler>()->OnDeepLinks("nuppi://showproduct/a.b");
    Frames(1);
    EXPECT_TRUE(gateObject.activeSelf());
    EXPECT_FALSE(SwipGateHandler::Instance().ShowSwipeGate(nullptr, nullptr)) << "one at a time";
    gate.onPass.Raise();
    Frames(2);
    EXPECT_EQ(opened, (std::vector<std::string>{"market://details?id=a.b"}));
    EXPECT_FALSE(gateObject.activeSelf());

    handler.GetComponent<DeepLinksNativeHandler>()->OnDeepLinks("nuppi://showproduct/a&b;c");
    Frames(2);
    EXPECT_FALSE(gateObject.activeSelf()) << "a hostile id never reaches the gate";
    EXPECT_EQ(opened.size(), 1u);
    device::SetOpenUrlHook(nullptr);
}

TEST(NativeGateLook, ColoursPackAsAlphaRedGreenBlue) {
    // Alpha takes the top byte: full alpha, no red, full green and full blue give ff, 00, ff, ff.
    // In the second colour 127 / 255 comes back as 127, which is 7f.
    EXPECT_EQ(SwipGateHandler::ColorToUInt(Color(0, 1, 1, 1)), 0xff00ffffu);
    EXPECT_EQ(SwipGateHandler::ColorToUInt(Color(0, 0, 0, 127.f / 255.f)), 0x7f000000u);
}

} // namespace
} // namespace nuppi::test

namespace nuppi::test {
namespace {

TEST_F(OnlineTest, APressedMultiImageButtonTintsEveryImageOfItsGroup) {
    SceneObject& group = world.CreateObject("Group");
    group.AddComponent<ui::Canvas>();
    SceneObject& face = world.CreateObject("Face", &group);
    auto& target = face.AddComponent<ui::Image>();
    auto& button = face.AddComponent<ui::Button>();
    SceneObject& label = world.CreateObject("Label", &group);
    auto& other = label.AddComponent<ui::Image>();
    SceneObject& hidden = world.CreateObject("Hidden", &group);
    auto& off = hidden.AddComponent<ui::Image>();
    hidden.SetActive(false);
    auto& multi = face.AddComponent<QBBookshelf::BSMultiImageButton>();
    EXPECT_EQ(multi.button.get(), &button) << "its own object's button when none is set";
    multi.button = Ref<ui::Button>(button);
    button.OnPointerDown(ui::PointerEvent{});
    button.UpdateVisual(1);
    Frames(1);
    EXPECT_EQ(multi.Graphics().size(), 2u) << "the active images of the group, the target's too";
    EXPECT_EQ(other.tint(), target.tint());
    // The tints would also be equal if nothing had been tinted, so the colour must differ from
    // white as well.
    EXPECT_NE(other.tint(), Color::White());
    EXPECT_EQ(off.tint(), Color::White());
}

} // namespace
} // namespace nuppi::test
