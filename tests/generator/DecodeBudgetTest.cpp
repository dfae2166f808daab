#include "generator/engine/DecodeBudget.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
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
  budget.Take(60);
  std::atomic<bool> passed = false;
  std::jthread second([&] {
    budget.Take(50);
    passed = true;
    budget.Give(50);
  });
  EXPECT_FALSE(passed);
  budget.Give(60);
  ASSERT_TRUE(test::WaitUntil([&] { return passed.load(); }, 20s, "the share that waited"));
  second.join();

  budget.Take(500);
  budget.Give(500);
  DecodeBudget unknown(0);
  unknown.Take(uint64_t{1} << 40);
  unknown.Take(uint64_t{1} << 40);
}

}  // namespace
}  // namespace glx
