// Work done on other threads and taken back in order: the export's files are written record
// after record whatever order the threads finish in, and a failed write stops the rest.
#include "export/OrderedPipeline.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace zr90 {
namespace {

using namespace std::chrono_literals;

TEST(OrderedPipeline, deliversInTheOrderGivenWhateverOrderTheWorkEnds) {
    for (const std::size_t depth : {1u, 2u, 5u}) {
        OrderedPipeline pipeline(depth);
        std::vector<int> delivered;
        std::atomic<int> running{0}, mostRunning{0};
        for (int i = 0; i < 20; ++i) {
            auto result = std::make_shared<int>(-1);
            ASSERT_TRUE(pipeline.submit(
                [i, result, &running, &mostRunning] {
                    const int now = ++running;
                    int seen = mostRunning.load();
                    while (now > seen && !mostRunning.compare_exchange_weak(seen, now)) {
                    }
                    // Later pieces finish first.
                    std::this_thread::sleep_for(std::chrono::milliseconds((20 - i) % 4));
                    *result = i;
                    --running;
                },
                [result, &delivered] {
                    delivered.push_back(*result);
                    return true;
                }));
        }
        ASSERT_TRUE(pipeline.finish());
        std::vector<int> expected(20);
        for (int i = 0; i < 20; ++i)
            expected[i] = i;
        EXPECT_EQ(delivered, expected) << "depth " << depth;
        EXPECT_LE(mostRunning.load(), static_cast<int>(depth)) << "depth " << depth;
    }
}

TEST(OrderedPipeline, aFailedDeliveryStopsTheLaterOnes) {
    OrderedPipeline pipeline(2);
    std::vector<int> delivered;
    bool accepted = true;
    for (int i = 0; i < 10 && accepted; ++i)
        accepted = pipeline.submit([] {}, [i, &delivered] {
            delivered.push_back(i);
            return i != 3;
        });
    EXPECT_FALSE(pipeline.finish());
    EXPECT_EQ(delivered, (std::vector<int>{0, 1, 2, 3}));
}

// An export given up (cancelled, or its file failed) leaves work in flight: the pipeline waits
// for it rather than leave a thread writing into freed memory.
TEST(OrderedPipeline, givingUpWaitsForTheWorkInFlight) {
    auto buffer = std::make_shared<std::vector<int>>(1000);
    std::atomic<bool> finished{false};
    {
        OrderedPipeline pipeline(2);
        pipeline.submit(
            [buffer, &finished] {
                std::this_thread::sleep_for(50ms);
                (*buffer)[999] = 1;
                finished = true;
            },
            [] { return true; });
    }
    EXPECT_TRUE(finished);
}

} // namespace
} // namespace zr90
