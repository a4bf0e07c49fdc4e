/*
 * Tests background jobs and the queue of calls for the main thread. RunOnWorker returns a handle
 * whose Wait blocks until the work ends; result() then gives the value or throws what the work
 * threw. Calls posted with PostToMainThread wait until RunMainThreadCalls runs them. Inline mode
 * and the queue are shared by the whole process, so the tests switch the mode back and run what
 * they posted.
 */
#include "engine/platform/worker.h"
#include "platform_fixtures.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace nuppi {
namespace {

using namespace std::chrono_literals;

TEST(Worker, GivesTheResultOnceDone) {
    auto job = RunOnWorker([] { return std::string("parsed"); });
    job.Wait();
    ASSERT_TRUE(job.done());
    EXPECT_FALSE(job.failed());
    EXPECT_EQ(job.result(), "parsed");
}

TEST(Worker, RunsOffTheCallingThreadAndIsNotDoneMeanwhile) {
    std::atomic<bool> release{false};
    auto main = std::this_thread::get_id();
    // The work refers to locals of this test, so Wait must come before they go, and release must
    // be set before Wait or neither side would ever finish.
    auto job = RunOnWorker([&] {
        while (!release) {
            std::this_thread::sleep_for(1ms);
        }
        return std::this_thread::get_id();
    });
    std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(job.done());
    EXPECT_THROW(job.result(), std::logic_error);
    release = true;
    job.Wait();
    EXPECT_NE(job.result(), main);
}

TEST(Worker, InlineWorkEndsInsideTheCallThatStartsIt) {
    SetWorkInline(true);
    auto main = std::this_thread::get_id();
    auto job = RunOnWorker([] { return std::this_thread::get_id(); });
    auto failing = RunOnWorker([]() -> int { throw std::runtime_error("disk full"); });
    // Switched back before the first ASSERT, which could leave the test early and keep later ones
    // inline.
    SetWorkInline(false);
    ASSERT_TRUE(job.done());
    EXPECT_EQ(job.result(), main);
    EXPECT_TRUE(failing.failed());
    EXPECT_EQ(failing.error(), "disk full");
}

TEST(Worker, KeepsWhatTheWorkThrew) {
    auto job = RunOnWorker([]() -> int { throw std::runtime_error("no such file 'items.xml'"); });
    job.Wait();
    EXPECT_TRUE(job.failed());
    EXPECT_EQ(job.error(), "no such file 'items.xml'");
    EXPECT_THROW(job.result(), std::runtime_error);

    auto plain = RunOnWorker([] {});
    plain.Wait();
    EXPECT_FALSE(plain.failed());
    EXPECT_NO_THROW(plain.result());
}

TEST(Worker, ADroppedJobStillRunsToItsEnd) {
    // Shared ownership keeps the flag alive for the work even if the loop below gives up after 200
    // rounds of 5 ms, about a second.
    auto finished = std::make_shared<std::atomic<bool>>(false);
    {
        auto job = RunOnWorker([finished] {
            std::this_thread::sleep_for(30ms);
            *finished = true;
            return 1;
        });
    }
    for (int i = 0; i < 200 && !*finished; ++i) {
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_TRUE(*finished);
}

TEST(Worker, MainThreadCallsRunInOrderOnlyWhenAsked) {
    std::vector<int> order;
    auto post = RunOnWorker([&order] {
        PostToMainThread([&order] { order.push_back(1); });
        // The failing call stands between two others: it is logged, still counts among the three,
        // and must not stop the one after it.
        PostToMainThread([] { throw std::runtime_error("a failing callback"); });
        PostToMainThread([&order] { order.push_back(2); });
    });
    post.Wait();
    EXPECT_TRUE(order.empty());
    testing::LogRecord log;
    EXPECT_EQ(RunMainThreadCalls(), 3);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(log.Count(LogLevel::Error, "a failing callback"), 1);
    EXPECT_EQ(RunMainThreadCalls(), 0);
}

TEST(Worker, ACallPostedByACallWaitsForTheNextRound) {
    int runs = 0;
    PostToMainThread([&] {
        ++runs;
        PostToMainThread([&] { ++runs; });
    });
    // The result is 1, not 2: a round leaves calls posted during it for the next one, so a call
    // that posts itself again cannot keep a round from ending.
    EXPECT_EQ(RunMainThreadCalls(), 1);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(RunMainThreadCalls(), 1);
    EXPECT_EQ(runs, 2);
}

} // namespace
} // namespace nuppi
