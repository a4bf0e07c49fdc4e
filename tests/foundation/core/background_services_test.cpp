// The updater of plain objects, work handed to the main thread from other threads, the text
// table and the signing profile's stand-in.
#include "foundation/core/background_services.h"
#include "foundation/core/data_store.h"
#include "foundation/foundation_fixture.h"
#include "foundation/startup/signing_settings.h"

#include <stdexcept>
#include <thread>

namespace nuppi {
namespace {

class BackgroundServicesTest : public FoundationTest {
protected:
    BackgroundServicesTest() { world.CreateScene("Main"); }
};

struct Counter : IUpdatable {
    std::vector<std::string>* calls = nullptr;
    std::string name;
    std::function<void()> also;
    void Update() override {
        calls->push_back(name);
        if (also) {
            also();
        }
    }
};

TEST_F(BackgroundServicesTest, TheUpdaterCallsInOrderAndSeesChangesMadeDuringItsRound) {
    ServiceUpdater& updater = ServiceUpdater::Instance();
    std::vector<std::string> calls;
    Counter a, b, late;
    a.calls = b.calls = late.calls = &calls;
    a.name = "a";
    b.name = "b";
    late.name = "late";
    // a adds a newcomer once; b then leaves, so the newcomer moves into b's place, which the
    // round has passed: it is first called in the next round.
    bool added = false;
    a.also = [&] {
        if (!added) {
            added = true;
            updater.Add(late);
        }
    };
    b.also = [&] { updater.Remove(b); };
    updater.Add(a);
    updater.Add(b);
    world.Frame(kDt);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    calls.clear();
    updater.Remove(b); // no longer listed: nothing happens
    world.Frame(kDt);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "late"}));
}

TEST_F(BackgroundServicesTest, WorkFromAnotherThreadRunsOnTheMainThreadAtTheNextFrame) {
    MainThreadDispatcher::Instance();
    const std::thread::id main = std::this_thread::get_id();
    std::thread::id ranOn;
    std::future<bool> done;
    std::future<bool> failed;
    std::thread worker([&] {
        done = MainThreadDispatcher::EnqueueAsync([&] { ranOn = std::this_thread::get_id(); });
        failed = MainThreadDispatcher::EnqueueAsync([] { throw std::runtime_error("no file"); });
    });
    worker.join();
    EXPECT_EQ(MainThreadDispatcher::Pending(), 2u) << "nothing runs before the frame";
    world.Frame(kDt);
    EXPECT_EQ(MainThreadDispatcher::Pending(), 0u);
    EXPECT_EQ(ranOn, main);
    EXPECT_TRUE(done.get());
    EXPECT_THROW(failed.get(), std::runtime_error);

    // Work queued by queued work runs in the same frame; a routine starts on the dispatcher.
    int steps = 0;
    MainThreadDispatcher::Enqueue(std::function<void()>([&] {
        MainThreadDispatcher::Enqueue(std::function<Routine()>([&]() -> Routine {
            ++steps;
            co_await Seconds(0.5f);
            ++steps;
        }));
    }));
    world.Frame(kDt);
    EXPECT_EQ(steps, 1);
    Frames(40);
    EXPECT_EQ(steps, 2) << "the lambda's captures outlive the queue";
}

TEST(DataStore, MissingKeysReadEmptyWritesReplaceAndClearEmpties) {
    DataStore store;
    EXPECT_EQ(store.Get("Nothing"), "");
    store.Set("Colour", "red");
    store.Set("Colour", "blue");
    EXPECT_EQ(store.Get("Colour"), "blue");
    EXPECT_EQ(store.All().size(), 1u);
    store.Clear();
    EXPECT_TRUE(store.All().empty());
}

TEST(SigningSettings, AnEmptyProfileIsReportedAndNamedAfterTheApplication) {
    LogCapture logged;
    SigningSettings signing;
    signing.provisioningProfileSpecifier = "Team Profile";
    EXPECT_EQ(signing.ProvisioningProfile(), "Distribution world.nuppi.game Profile");
    EXPECT_EQ(signing.ProvisioningProfileSpecifier(), "Team Profile");
    EXPECT_EQ(logged.Count("No provisioning profile is set"), 1);
}

} // namespace
} // namespace nuppi
