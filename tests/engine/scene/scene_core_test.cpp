// The ordering rules and lifetimes that the game relies on.
#include "engine/core/log.h"
#include "engine/scene/world.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace nuppi {
namespace {

// Shared by the whole suite: probes, events, routines and phases append a line each as they run,
// and a test compares the full list, so a missing, extra or misplaced call fails alike. SetUp
// empties it, and tests clear it again midway to leave out what their preparation wrote.
std::vector<std::string> g_trace;

void Trace(const std::string& s) {
    g_trace.push_back(s);
}

// Records every lifecycle call with its object's name.
class Probe : public Component {
    NUPPI_COMPONENT(Probe, Component)
public:
    Ref<SceneObject> target;
    int value = 0;
    // The copy test depends on both fields being visited here: it expects the clone to carry the
    // value and a target of its own.
    void Fields(FieldVisitor& v) override {
        v("target", target);
        v("value", value);
    }

protected:
    void OnCreate() override { Trace("create " + name()); }
    void OnEnable() override { Trace("enable " + name()); }
    void OnStart() override { Trace("start " + name()); }
    void OnDisable() override { Trace("disable " + name()); }
    void OnDestroy() override { Trace("destroy " + name()); }
};

// Also takes part in every frame.
class Ticker : public Probe {
    NUPPI_COMPONENT(Ticker, Probe)
public:
    int frames = 0;

protected:
    void OnFrame() override {
        // Counted apart from the trace, so a test can check the number of frames without comparing
        // strings.
        ++frames;
        Trace("frame " + name());
    }
    void AfterFrame() override { Trace("after " + name()); }
};

class ErrorCounter {
public:
    // Takes the log's running total as its zero, so earlier errors do not count. Build it after
    // the set-up and before the frames under test.
    ErrorCounter() : m_start(log::ErrorCount()) {}
    int errors() const { return log::ErrorCount() - m_start; }

private:
    int m_start;
};

class SceneCore : public ::testing::Test {
protected:
    void SetUp() override {
        // The trace is a global and outlives each test, while the world is destroyed only after
        // TearDown. Clearing here also drops anything traced during that destruction.
        g_trace.clear();
        log::SetConsole(false);
    }
    void TearDown() override { log::SetConsole(true); }
    World world;
    // Frame counts below follow from this step: 20 frames are about 0.33 s of game time and 59 are
    // about 0.98 s.
    static constexpr float kDt = 1.f / 60.f;
};

TEST_F(SceneCore, LoadingCreatesInFileOrderThenAnnouncesThenStarts) {
    // Runs inside LoadSceneNow. Returning true accepts the scene; a false return makes the load
    // fail, as the "Broken" scene shows further down.
    world.SetSceneBuilder([](World& w, Scene&) {
        SceneObject& a = w.CreateObject("A");
        a.AddComponent<Probe>();
        SceneObject& b = w.CreateObject("B", &a);
        b.AddComponent<Probe>();
        w.CreateObject("C").AddComponent<Probe>();
        return true;
    });
    struct Listener : Component {
        void Loaded(Scene*, LoadMode) { Trace("loaded"); }
    };
    SceneObject& keeper = world.CreateObject("Keeper");
    auto& l = keeper.AddComponent<Listener>();
    // A subscription lapses when its owner is destroyed, so the listening object has to outlive
    // the load it listens to.
    world.DontDestroyOnLoad(keeper);
    world.sceneLoaded.Attach(&l, &Listener::Loaded);
    world.LoadSceneNow("Test");
    // Create and enable alternate object by object, but no start comes before "loaded", so a
    // listener can still prepare things that OnStart will read. No frame runs here: the starts
    // belong to the load itself.
    std::vector<std::string> expected = {"create A", "enable A", "create B", "enable B", "create C",
                                         "enable C", "loaded",   "start A",  "start B",  "start C"};
    EXPECT_EQ(g_trace, expected);
}

TEST_F(SceneCore, ARootKeptAcrossLoadsByItsCreationDoesNotSkipTheNextRoot) {
    struct Keeper : Component {
        // Moves its object out of the scene's roots while the load is still going through them.
        // With the roots Kept, B, C, an index loop that went on to 1 after the removal would land
        // on C and leave B uncreated.
        void OnCreate() override { world().DontDestroyOnLoad(object()); }
    };
    world.SetSceneBuilder([](World& w, Scene&) {
        w.CreateObject("Kept").AddComponent<Keeper>();
        w.CreateObject("B").AddComponent<Probe>();
        w.CreateObject("C").AddComponent<Probe>();
        return true;
    });
    world.LoadSceneNow("Test");
    // Keeper traces nothing, so only B and C show up; the check on its scene proves that Kept was
    // created and moved.
    std::vector<std::string> expected = {"create B", "enable B", "create C",
                                         "enable C", "start B",  "start C"};
    EXPECT_EQ(g_trace, expected);
    EXPECT_EQ(world.Find("Kept")->scene(), &world.persistentScene());
}

TEST_F(SceneCore, FramePhasesRunInOrder) {
    world.CreateScene("Test");
    SceneObject& o = world.CreateObject("T");
    struct Sequencer : Ticker {
        Routine Steps() {
            // One pass of the loop spans a whole frame: NextFrame resumes after the delayed calls
            // but before AfterFrame, and EndOfFrame resumes once drawing is done.
            for (;;) {
                co_await NextFrame();
                Trace("routine");
                co_await EndOfFrame();
                Trace("end of frame");
            }
        }
        void Delayed() { Trace("delayed"); }
    };
    auto& s = o.AddComponent<Sequencer>();
    world.AddPhase(FramePhase::Draw, [](float) { Trace("draw"); });
    world.Frame(kDt); // starts it
    // Runs at once up to the first wait, which comes before any Trace, so the next frame is the
    // first to log "routine".
    s.StartRoutine(s.Steps());
    // The interval is about a seventeenth of a frame, yet "delayed" is expected once: a repeating
    // call does not catch up on the intervals that fit into one frame.
    s.CallRepeating("Delayed", 0.f, 0.001f, &Sequencer::Delayed);
    // Drops what the starting frame wrote, including its own draw, so that the comparison covers
    // exactly one ordinary frame.
    g_trace.clear();
    world.Frame(kDt);
    std::vector<std::string> expected = {"frame T", "delayed", "routine",
                                         "after T", "draw",    "end of frame"};
    EXPECT_EQ(g_trace, expected);
}

TEST_F(SceneCore, OnlyComponentsThatOverrideFrameCallsAreVisited) {
    world.CreateScene("Test");
    SceneObject& o = world.CreateObject("O");
    o.AddComponent<Probe>();
    auto& t = o.AddComponent<Ticker>();
    for (int i = 0; i < 3; ++i) {
        world.Frame(kDt);
    }
    // Three frames give three calls, so the frame that starts a component already calls its
    // OnFrame too.
    EXPECT_EQ(t.frames, 3);
}

TEST_F(SceneCore, DestroyedTargetsReadEmptyAndMemoryOutlivesTheFrame) {
    world.CreateScene("Test");
    SceneObject& o = world.CreateObject("Doomed");
    auto& p = o.AddComponent<Probe>();
    Ref<Probe> ref(p);
    Ref<SceneObject> objRef(o);
    // Only marks the object. It goes at the end of the frame, which is why the reference still
    // reads as set two lines down.
    world.Destroy(o);
    world.Destroy(o); // twice is harmless
    EXPECT_TRUE(ref);
    world.Frame(kDt);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objRef);
    // Reading through an empty reference throws instead of touching the old object. The exception
    // test below uses this as its source of errors.
    EXPECT_THROW((void)ref->value, EmptyRefError);

    SceneObject& now = world.CreateObject("Now");
    Ref<SceneObject> nowRef(now);
    // Empties references at once, with no frame in between, unlike Destroy above.
    world.DestroyImmediate(now);
    EXPECT_FALSE(nowRef);
    // The memory stays valid until the frame ends, so a caller still holding a raw pointer
    // from before the call does not read freed memory.
    EXPECT_EQ(now.name(), "Now");
}

TEST_F(SceneCore, DelayedDestructionWaitsForGameTime) {
    world.CreateScene("Test");
    Ref<SceneObject> o(world.CreateObject("Later"));
    // Half a second is 30 frames. The checks sit at 20 frames (0.33 s) and 40 frames (0.67 s),
    // well clear of rounding around the due frame.
    world.Destroy(*o, 0.5f);
    for (int i = 0; i < 20; ++i) {
        world.Frame(kDt);
    }
    EXPECT_TRUE(o);
    for (int i = 0; i < 20; ++i) {
        world.Frame(kDt);
    }
    EXPECT_FALSE(o);
}

TEST_F(SceneCore, ChildReparentedBeforeFrameEndSurvivesItsParent) {
    world.CreateScene("Test");
    SceneObject& parent = world.CreateObject("Parent");
    Ref<SceneObject> child(world.CreateObject("Child", &parent));
    Ref<SceneObject> other(world.CreateObject("Other", &parent));
    world.Destroy(parent);
    // Children are gathered when the destruction is carried out, not when it is requested. Moving
    // Child out before the frame ends saves it, while Other is still below Parent and goes with
    // it.
    child->SetParent(nullptr);
    world.Frame(kDt);
    EXPECT_TRUE(child);
    EXPECT_FALSE(other);
}

TEST_F(SceneCore, ExceptionsAreLoggedAndTheFrameGoesOn) {
    world.CreateScene("Test");
    struct Thrower : Component {
        Ref<SceneObject> gone;
        // The reference is never set, so every call throws EmptyRefError.
        void OnFrame() override { (void)gone->name(); }
    };
    world.CreateObject("Bad").AddComponent<Thrower>();
    auto& t = world.CreateObject("Good").AddComponent<Ticker>();
    ErrorCounter errors;
    world.Frame(kDt);
    world.Frame(kDt);
    // Good gets both of its calls although Bad throws in each frame, and Frame itself lets nothing
    // escape.
    EXPECT_EQ(t.frames, 2);
    // One error for each of the two frames: a component that throws is not switched off and is
    // called again next frame.
    EXPECT_EQ(errors.errors(), 2);
}

TEST_F(SceneCore, EventsCallInAttachOrderOverASnapshotAndLapseWithTheirOwner) {
    world.CreateScene("Test");
    Event<int> ev;
    struct H : Component {
        std::string tag;
        Event<int>* event = nullptr;
        void On(int v) {
            Trace(tag + std::to_string(v));
            if (tag == "a") {
                // Raise(1) walks a snapshot of b, a, b while the live list grows to four entries.
                // Walking the live list would call "a" again, and each such call would attach one
                // more.
                event->Attach(this, &H::On); // attached during raise: not called this time
            }
        }
    };
    auto& a = world.CreateObject("A").AddComponent<H>();
    auto& b = world.CreateObject("B").AddComponent<H>();
    a.tag = "a";
    b.tag = "b";
    a.event = b.event = &ev;
    ev.Attach(&b, &H::On);
    ev.Attach(&a, &H::On);
    ev.Attach(&b, &H::On); // twice
    ev.Raise(1);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"b1", "a1", "b1"}));
    g_trace.clear();
    // Of the two entries for b one is left, and that one gives the single "b2" below.
    ev.Detach(&b, &H::On); // removes one entry
    // Both entries of a, the original and the one added during the raise, lapse with it; nobody
    // detaches them.
    world.DestroyImmediate(a.object());
    ev.Raise(2);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"b2"}));
}

TEST_F(SceneCore, RoutinesRunTheirFirstStepAtOnceAndWaitOnGameTime) {
    world.CreateScene("Test");
    struct R : Component {
        Routine Run() {
            Trace("first");
            co_await Seconds(1.f);
            Trace("after a second");
        }
    };
    auto& r = world.CreateObject("R").AddComponent<R>();
    auto h = r.StartRoutine(r.Run());
    EXPECT_EQ(g_trace, (std::vector<std::string>{"first"}));
    // 59 frames make 0.983 s, still short of the one second that the routine waits for.
    for (int i = 0; i < 59; ++i) {
        world.Frame(kDt);
    }
    EXPECT_EQ(g_trace.size(), 1u);
    // The 60th frame reaches one second only if the summed float steps do not fall just short of
    // it, so a second frame is run to be past it for certain.
    world.Frame(kDt);
    world.Frame(kDt);
    EXPECT_EQ(g_trace.back(), "after a second");
    EXPECT_FALSE(h.running());
}

TEST_F(SceneCore, RoutinesNestStopAndEndWithTheirObject) {
    world.CreateScene("Test");
    struct R : Component {
        // The first step of a routine runs inside StartRoutine, before the returned handle can be
        // stored here. StopsItself therefore waits one frame before it uses this.
        RoutineHandle self;
        Routine Child() {
            Trace("child");
            co_await NextFrame();
            Trace("child done");
        }
        Routine Parent() {
            // The child starts at once, and the parent resumes in the same frame in which the
            // child ends: after a single frame the trace holds "child", "child done" and "parent
            // resumed".
            co_await Child();
            Trace("parent resumed");
            co_await NextFrame();
            Trace("never");
        }
        Routine StopsItself() {
            co_await NextFrame();
            Trace("stopping");
            // Stop returns to the routine that called it, and the code runs on to the next wait.
            // The coroutine must stay alive until then; it is just not resumed afterwards.
            self.Stop();
            co_await NextFrame();
            Trace("never");
        }
        Routine Forever() {
            for (;;) {
                co_await NextFrame();
                Trace("tick");
            }
        }
    };
    auto& r = world.CreateObject("R").AddComponent<R>();
    auto p = r.StartRoutine(r.Parent());
    world.Frame(kDt);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"child", "child done", "parent resumed"}));
    // The parent now hangs in its second wait. The next frame would trace "never" if the stop had
    // no effect.
    p.Stop();
    world.Frame(kDt);
    EXPECT_EQ(g_trace.back(), "parent resumed");

    g_trace.clear();
    r.self = r.StartRoutine(r.StopsItself());
    world.Frame(kDt);
    // The first frame traces "stopping"; this second one would trace "never" if the routine were
    // resumed.
    world.Frame(kDt);
    EXPECT_FALSE(r.self.running());
    EXPECT_EQ(g_trace, (std::vector<std::string>{"stopping"}));

    g_trace.clear();
    auto f = r.StartRoutine(r.Forever());
    world.Frame(kDt);
    // Deactivating the object ends its routines for good. Activating it again does not revive
    // them, so three frames leave one "tick".
    r.object().SetActive(false);
    world.Frame(kDt);
    r.object().SetActive(true);
    world.Frame(kDt);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"tick"}));
    EXPECT_FALSE(f.running());
}

TEST_F(SceneCore, RoutineExceptionIsLoggedAndEndsOnlyThatRoutine) {
    world.CreateScene("Test");
    struct R : Component {
        Routine Bad() {
            // Because of this wait the exception is thrown within world.Frame and not within
            // StartRoutine.
            co_await NextFrame();
            throw std::runtime_error("boom");
        }
    };
    auto& r = world.CreateObject("R").AddComponent<R>();
    auto& t = world.CreateObject("T").AddComponent<Ticker>();
    ErrorCounter errors;
    auto h = r.StartRoutine(r.Bad());
    world.Frame(kDt);
    world.Frame(kDt);
    // One error over two frames: a routine that threw is finished and is not resumed, unlike a
    // component's OnFrame, which is called again.
    EXPECT_EQ(errors.errors(), 1);
    EXPECT_FALSE(h.running());
    EXPECT_EQ(t.frames, 2);
}

TEST_F(SceneCore, DelayedCallsStackRunOnInactiveObjectsAndDieWithTheirComponent) {
    world.CreateScene("Test");
    struct C : Component {
        int idles = 0;
        void Idle() { ++idles; }
    };
    auto& c = world.CreateObject("C").AddComponent<C>();
    c.CallLater("Idle", 0.1f, &C::Idle);
    // The same name a second time adds a call and does not replace the first. They fall due after
    // about 6 and 12 frames, so 20 frames cover both.
    c.CallLater("Idle", 0.2f, &C::Idle);
    // Delayed calls go on while the object is inactive, whereas routines end with deactivation.
    c.object().SetActive(false);
    for (int i = 0; i < 20; ++i) {
        world.Frame(kDt);
    }
    EXPECT_EQ(c.idles, 2);

    c.CallLater("Idle", 0.1f, &C::Idle);
    EXPECT_TRUE(c.IsCallPending("Idle"));
    c.CancelCall("Idle");
    EXPECT_FALSE(c.IsCallPending("Idle"));
    c.CallLater("Idle", 0.1f, &C::Idle);
    world.Destroy(c);
    // The component goes at the end of the first of these frames, about five before its call is
    // due. From then on c must not be read, which is why no count is checked afterwards.
    for (int i = 0; i < 20; ++i) {
        world.Frame(kDt);
    }
    // Destroyed before it was due: the call never ran on freed memory (ASan would say).
    SUCCEED();
}

TEST_F(SceneCore, AComponentMayDeactivateItsObjectWhileBeingCreated) {
    world.CreateScene("Test");
    struct Hider : Component {
        int calls = 0;
        int events = 0;
        void OnCreate() override {
            // Takes the object out of the active world in the middle of its component's creation;
            // the delayed call made next must still be kept and run.
            object().SetActive(false);
            CallLater("Count", 0.f, [this] { ++calls; });
        }
        void Hear(int) { ++events; }
    };
    auto& h = world.CreateObject("H").AddComponent<Hider>();
    Event<int> ev;
    ev.Attach(&h, &Hider::Hear);
    world.Frame(kDt);
    ev.Raise(1);
    EXPECT_FALSE(h.object().activeSelf());
    EXPECT_EQ(h.calls, 1);
    // Events reach owners on inactive objects too. Only destroying the owner ends a subscription.
    EXPECT_EQ(h.events, 1);
    EXPECT_TRUE(h.enabled()); // component-enabled is not object-active
}

TEST_F(SceneCore, ComponentsOnInactiveObjectsAreCreatedAtFirstActivation) {
    world.CreateScene("Test");
    SceneObject& o = world.CreateObject("Late");
    // Has to come before AddComponent: on an active object the component would be created straight
    // away and the trace would not be empty.
    o.SetActive(false);
    o.AddComponent<Probe>();
    EXPECT_TRUE(g_trace.empty());
    o.SetActive(true);
    world.Frame(kDt);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"create Late", "enable Late", "start Late"}));
}

TEST_F(SceneCore, CopiesRemapInnerReferencesAndKeepOuterOnes) {
    world.CreateScene("Test");
    SceneObject& outside = world.CreateObject("Outside");
    SceneObject& root = world.CreateObject("Crate");
    SceneObject& lid = world.CreateObject("Lid", &root);
    auto& p = root.AddComponent<Probe>();
    // One reference points into the copied tree and the other, set on the lid below, points out of
    // it. Instantiate has to treat the two differently.
    p.target = Ref<SceneObject>(lid);
    p.value = 7;
    auto& q = lid.AddComponent<Probe>();
    q.target = Ref<SceneObject>(outside);
    lid.SetLocalPosition({0, 1, 0});

    SceneObject& copy = world.Instantiate(root);
    // Only the root of the copy gets the suffix; the child keeps its plain name.
    EXPECT_EQ(copy.name(), "Crate(Clone)");
    ASSERT_EQ(copy.childCount(), 1);
    EXPECT_EQ(copy.child(0).name(), "Lid");
    auto* cp = copy.GetComponent<Probe>();
    ASSERT_NE(cp, nullptr);
    EXPECT_EQ(cp->value, 7);
    // Compares addresses: the target must be the copy's own lid, since a plain copy of the
    // reference would still point at the original one.
    EXPECT_EQ(cp->target.get(), &copy.child(0));
    EXPECT_EQ(copy.child(0).GetComponent<Probe>()->target.get(), &outside);
    EXPECT_FLOAT_EQ(copy.child(0).localPosition().y, 1.f);
}

TEST_F(SceneCore, LookupsMatchSubclassesSearchDepthFirstAndSkipInactive) {
    world.CreateScene("Test");
    SceneObject& root = world.CreateObject("Root");
    SceneObject& a = world.CreateObject("A", &root);
    SceneObject& a1 = world.CreateObject("A1", &a);
    SceneObject& b = world.CreateObject("B", &root);
    a1.AddComponent<Ticker>();
    b.AddComponent<Ticker>();
    // B is nearer to the root, but A1 is found first because the search goes down through A before
    // it moves on to B. Asking for Probe also finds its subclass Ticker.
    EXPECT_EQ(root.GetComponentInChildren<Probe>()->object().name(), "A1");
    // Hides A1 as well, although A1 itself was never switched off: an object counts as active only
    // if its parents are.
    a.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Probe>()->object().name(), "B");
    EXPECT_EQ(root.GetComponentInChildren<Probe>(true)->object().name(), "A1");
    EXPECT_EQ(root.GetComponentsInChildren<Probe>().size(), 1u);
    EXPECT_EQ(world.FindObjectsOfType<Ticker>(true).size(), 2u);
    EXPECT_EQ(world.Find("Root/B"), &b);
}

TEST_F(SceneCore, ReparentingKeepsWorldPoseAndScale) {
    world.CreateScene("Test");
    SceneObject& p = world.CreateObject("P");
    // The parent is moved, turned and scaled, so that keeping the world pose needs all three
    // undone. For scale, C needs a local 1.5 under the parent's 2 to remain at 3.
    p.SetPosition({1, 2, 3});
    p.SetLocalEulerAngles({0, 90, 0});
    p.SetLocalScale(2.f);
    SceneObject& c = world.CreateObject("C");
    c.SetPosition({5, 0, 0});
    c.SetLocalScale(3.f);
    c.SetParent(&p);
    EXPECT_NEAR(c.position().x, 5.f, 1e-4);
    EXPECT_NEAR(c.position().y, 0.f, 1e-4);
    EXPECT_NEAR(c.lossyScale().x, 3.f, 1e-4);
    c.SetParent(nullptr);
    // Without a parent, local and world position are the same, so this shows that the round trip
    // did not shift the object.
    EXPECT_NEAR(c.localPosition().x, 5.f, 1e-4);
}

TEST_F(SceneCore, EulerAnglesReadBackAsSetOneAxisAtATime) {
    world.CreateScene("Test");
    SceneObject& o = world.CreateObject("O");
    // At 90 degrees the split into three angles is not unique, and {130, 20, 0} is the same
    // rotation as {50, 200, 180}. Angles worked out from the rotation alone could come back
    // changed; they must read back as set.
    for (float x : {90.f, 130.f, 45.f}) {
        o.SetLocalEulerAngles({x, 20, 0});
        Vec3 e = o.localEulerAngles();
        EXPECT_FLOAT_EQ(e.x, x);
        // Reading, changing one axis and writing back is what breaks if x comes back in another
        // form: y goes from 20 to 30 and x must stay.
        e.y += 10;
        o.SetLocalEulerAngles(e);
        EXPECT_FLOAT_EQ(o.localEulerAngles().x, x);
        EXPECT_FLOAT_EQ(o.localEulerAngles().y, 30.f);
    }
}

TEST_F(SceneCore, TimeScaleZeroKeepsFramesAndRoutinesGoingWithZeroFrameTime) {
    world.CreateScene("Test");
    struct R : Ticker {
        int steps = 0;
        // Starts at a value that no frame time has, so a 0 can only come from the routine having
        // run.
        float lastDt = -1;
        Routine Run() {
            for (;;) {
                co_await NextFrame();
                ++steps;
                lastDt = world().time().deltaTime;
            }
        }
    };
    auto& r = world.CreateObject("R").AddComponent<R>();
    r.StartRoutine(r.Run());
    world.time().timeScale = 0;
    for (int i = 0; i < 5; ++i) {
        world.Frame(kDt);
    }
    EXPECT_EQ(r.frames, 5);
    // StartRoutine only reaches the first wait, so the five frames account for all five steps.
    EXPECT_EQ(r.steps, 5);
    EXPECT_FLOAT_EQ(r.lastDt, 0.f);
    EXPECT_GT(world.time().unscaledTime, 0.0);
}

TEST_F(SceneCore, ALongFrameIsClamped) {
    world.CreateScene("Test");
    // Far longer than any real frame. The result is compared with the world's own limit, not with
    // a fixed number, so changing that limit does not break the test.
    world.Frame(5.f);
    EXPECT_FLOAT_EQ(world.time().deltaTime, world.time().maximumDeltaTime);
}

TEST_F(SceneCore, SingleLoadReplacesScenesButKeepsPersistentObjects) {
    int builds = 0;
    world.SetSceneBuilder([&](World& w, Scene& s) {
        ++builds;
        w.CreateObject("In " + s.name()).AddComponent<Probe>();
        // "Broken" fails only after its object has been created, so the failed load has something
        // to clear away.
        return s.name() != "Broken";
    });
    world.LoadSceneNow("One");
    SceneObject& keep = world.CreateObject("Keep");
    world.DontDestroyOnLoad(keep);
    Ref<SceneObject> first(world.Find("In One"));
    world.LoadScene("Two");
    EXPECT_TRUE(first); // requested loads wait for the end of the frame
    world.Frame(kDt);
    EXPECT_FALSE(first);
    EXPECT_NE(world.Find("Keep"), nullptr);
    EXPECT_EQ(world.activeScene()->name(), "Two");
    world.LoadScene("Extra", LoadMode::Additive);
    world.Frame(kDt);
    // An additive load puts its objects next to the others but leaves the active scene as it was.
    EXPECT_EQ(world.activeScene()->name(), "Two");
    EXPECT_NE(world.Find("In Extra"), nullptr);
    world.UnloadScene("Extra");
    world.Frame(kDt);
    EXPECT_EQ(world.Find("In Extra"), nullptr);
    // Created just before the failing load, so nothing logged by the earlier loads is counted.
    ErrorCounter errors;
    EXPECT_EQ(world.LoadSceneNow("Broken", LoadMode::Additive), nullptr);
    EXPECT_GE(errors.errors(), 1);
    EXPECT_EQ(world.Find("In Broken"), nullptr);
    // One, Two, Extra and Broken: each load ran the builder once, and unloading did not run it.
    EXPECT_EQ(builds, 4);
}

} // namespace
} // namespace nuppi
