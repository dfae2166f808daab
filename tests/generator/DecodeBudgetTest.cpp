#include "generator/engine/DecodeBudget.h"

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

}  // namespace
}  // namespace glx
