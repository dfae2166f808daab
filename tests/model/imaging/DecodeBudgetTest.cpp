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

// A share of bytes asked for on a thread of its own, which notes when it
// was taken and holds it until let go.
class Asker {
 public:
  // Returns once the share is answered or waits in line.
  Asker(DecodeBudget& budget, uint64_t bytes, DecodeBudget::Turn turn = DecodeBudget::Turn::kInOrder)
      : waitingBefore_(budget.Waiting()),
        thread_([this, &budget, bytes, turn](std::stop_token stop) {
          const DecodeBudget::Share share(budget, bytes, stop, turn);
          taken_ = share.Taken();
          answered_ = true;
          while (share.Taken() && !stop.stop_requested() && !letGo_) std::this_thread::sleep_for(1ms);
        }) {
    EXPECT_TRUE(test::WaitUntil([&] { return answered_ || budget.Waiting() > waitingBefore_; }, 20s,
                                "the share to be asked for"));
  }

  bool Answered() const { return answered_; }
  bool Taken() const { return taken_; }
  bool WaitForAnswer(const char* what) const {
    return test::WaitUntil([this] { return answered_.load(); }, 20s, what);
  }
  // Gives the share back, or stops waiting for it.
  void LetGo() {
    letGo_ = true;
    thread_.request_stop();
    thread_.join();
  }

 private:
  const size_t waitingBefore_;
  std::atomic<bool> answered_ = false, taken_ = false, letGo_ = false;
  std::jthread thread_;
};

// A share waits while those taken leave too little of the budget, and
// goes on once enough is given back; an unknown budget never waits.
TEST(DecodeBudget, ASharePassesOnlyWhenItFits) {
  DecodeBudget budget(100, [] { return uint64_t{0}; });
  auto first = std::make_unique<DecodeBudget::Share>(budget, 60);
  Asker second(budget, 50);
  EXPECT_FALSE(second.Answered());
  first.reset();
  ASSERT_TRUE(second.WaitForAnswer("the share that waited"));
  EXPECT_TRUE(second.Taken());
  second.LetGo();

  DecodeBudget unknown(0, [] { return uint64_t{0}; });
  const DecodeBudget::Share one(unknown, uint64_t{1} << 40), another(unknown, uint64_t{1} << 40);
  EXPECT_TRUE(one.Taken() && another.Taken());
}

// A share over the budget waits until nothing else is under way, those
// asked after it waiting behind it; then it goes alone when half the
// memory free by then holds it, and is refused otherwise.
TEST(DecodeBudget, AShareOverTheBudgetGoesAloneWhenHalfTheFreeMemoryHoldsIt) {
  const struct {
    uint64_t share, free;
    bool taken;
  } cases[] = {
      {150, 300, true}, {150, 299, false}, {150, 0, false}, {100, 0, true}, {1000, 4000, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.share << " with " << c.free << " free");
    std::atomic<uint64_t> free = 0;
    DecodeBudget budget(100, [&] { return free.load(); });
    auto held = std::make_unique<DecodeBudget::Share>(budget, 10);
    Asker large(budget, c.share);
    Asker behind(budget, 10);
    EXPECT_FALSE(large.Answered());
    EXPECT_FALSE(behind.Answered());
    free = c.free;  // what is free by the time it is alone
    held.reset();
    ASSERT_TRUE(large.WaitForAnswer("the large share"));
    EXPECT_EQ(large.Taken(), c.taken);
    if (c.taken) {
      std::this_thread::sleep_for(20ms);
      EXPECT_FALSE(behind.Answered());
    }
    large.LetGo();
    ASSERT_TRUE(behind.WaitForAnswer("the share behind the large one"));
    EXPECT_TRUE(behind.Taken());
    behind.LetGo();
  }
}

// A share that stops waiting holds up none behind it; one asked for first
// goes ahead of those waiting.
TEST(DecodeBudget, AWaitStopsOnRequestAndTheFirstTurnGoesAhead) {
  DecodeBudget budget(100, [] { return uint64_t{0}; });
  auto held = std::make_unique<DecodeBudget::Share>(budget, 100);
  Asker stopped(budget, 50);
  Asker inOrder(budget, 60);
  Asker first(budget, 60, DecodeBudget::Turn::kFirst);
  stopped.LetGo();
  EXPECT_FALSE(stopped.Taken());
  held.reset();
  ASSERT_TRUE(first.WaitForAnswer("the share asked for first"));
  EXPECT_TRUE(first.Taken());
  std::this_thread::sleep_for(20ms);
  EXPECT_FALSE(inOrder.Answered());
  first.LetGo();
  ASSERT_TRUE(inOrder.WaitForAnswer("the share in order"));
  EXPECT_TRUE(inOrder.Taken());
  inOrder.LetGo();
}

// A decode may be as large as a gigapixel only while its thread holds a
// share: a read nothing budgets (a background image picked in a dialog)
// keeps the tighter limit, so a header claiming 20,000 x 20,000 reserves
// nothing there.
TEST(DecodeBudget, OnlyABudgetedDecodeTakesTheLargerPixelLimit) {
  const uint32_t side = 20000;  // 400 megapixels: between the two limits
  EXPECT_FALSE(PixelBufferSize(side, side, 3).has_value());
  DecodeBudget budget(uint64_t{1} << 30, [] { return uint64_t{1} << 40; });
  {
    const DecodeBudget::Share share(budget, uint64_t{3} * side * side);
    ASSERT_TRUE(share.Taken());
    EXPECT_EQ(PixelBufferSize(side, side, 3), size_t{3} * side * side);
    EXPECT_FALSE(PixelBufferSize(40000, 40000, 3).has_value()) << "over a gigapixel";
    std::thread other([&] { EXPECT_FALSE(PixelBufferSize(side, side, 3).has_value()) << "another thread"; });
    other.join();
  }
  EXPECT_FALSE(PixelBufferSize(side, side, 3).has_value()) << "after the share was given back";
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
}

}  // namespace
}  // namespace glx
