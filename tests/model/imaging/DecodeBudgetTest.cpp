#include "model/imaging/DecodeBudget.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>

#include "support/WaitUntil.h"

namespace glx {
namespace {

using namespace std::chrono_literals;

// A share waits while those taken leave too little of the budget, and
// goes on once enough is given back; one larger than the whole budget goes
// when nothing else is taken, and an unknown budget never waits.
TEST(DecodeBudget, ASharePassesOnlyWhenItFits) {
  DecodeBudget budget(100);
  auto first = std::make_unique<DecodeBudget::Share>(budget, 60);
  std::atomic<bool> passed = false;
  std::jthread second([&] {
    const DecodeBudget::Share share(budget, 50);
    passed = true;
  });
  EXPECT_FALSE(passed);
  first.reset();
  ASSERT_TRUE(test::WaitUntil([&] { return passed.load(); }, 20s, "the share that waited"));
  second.join();

  { const DecodeBudget::Share alone(budget, 500); }
  DecodeBudget unknown(0);
  const DecodeBudget::Share one(unknown, uint64_t{1} << 40), another(unknown, uint64_t{1} << 40);
}

// A sixteenth of the machine, at least 1 GiB, never more than half of it
// nor more than is free; what is known when the other is not.
TEST(DecodeBudget, TakesASixteenthOfTheMachineWithinHalfAndWhatIsFree) {
  constexpr uint64_t GiB = uint64_t{1} << 30;
  const struct {
    uint64_t available, physical, budget;
  } cases[] = {
      {21 * GiB, 23 * GiB, 23 * GiB / 16},
      {60 * GiB, 64 * GiB, 4 * GiB},
      {7 * GiB, 8 * GiB, 1 * GiB},
      {1 * GiB, 1 * GiB, GiB / 2},
      {GiB / 4, 8 * GiB, GiB / 4},
      {0, 32 * GiB, 2 * GiB},
      {3 * GiB, 0, 3 * GiB},
      {0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.available << " free of " << c.physical);
    const uint64_t budget = DecodeBudget::For(c.available, c.physical);
    EXPECT_EQ(budget, c.budget);
    if (c.physical != 0) {
      EXPECT_LE(budget, c.physical / 2);
    }
  }
  DecodeBudget budget(100);
  EXPECT_TRUE(budget.Holds(100));
  EXPECT_FALSE(budget.Holds(101));
  EXPECT_TRUE(DecodeBudget(0).Holds(uint64_t{1} << 50));
}

}  // namespace
}  // namespace glx
