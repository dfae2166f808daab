/*
 * Checks that one FreeTypeTextMetrics object, measured through by four threads at once, gives the
 * same widths as a separate instance measured alone on the main thread.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "model/project/text/FreeTypeTextMetrics.h"

namespace glx {
namespace {

// Engines measure on their threads while the main thread may measure too.
TEST(FreeTypeTextMetrics, MeasuresFromSeveralThreadsAtOnce) {
  const FreeTypeTextMetrics metrics;
  const char* faces[] = {"Arial", "Times New Roman", "Courier New", "Verdana"};
  std::vector<int32_t> expected;
  for (const char* face : faces) expected.push_back(metrics.TextExtent({face, 11}, "Gallery")->Width);

  const FreeTypeTextMetrics shared;
  std::vector<std::thread> threads;
  // Each thread increments only its own counter, so counting needs no lock.
  std::vector<int> mismatches(4, 0);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < 50; ++round) {
        // (t + round) % 4 staggers the faces so the four threads ask for four different faces in
        // every round; thread 1 in round 2 measures faces[3].
        const size_t f = static_cast<size_t>(t + round) % 4;
        if (shared.TextExtent({faces[f], 11}, "Gallery")->Width != expected[f]) ++mismatches[t];
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(mismatches, std::vector<int>(4, 0));
}

}  // namespace
}  // namespace glx
