/*
 * Tests the summary line TransferStatistics builds from files counted, bytes moved and time since
 * Begin. Sizes up to 1,000,000 show as bytes with thousands separators, and larger ones as megs
 * with three decimals. Time shows as h:mm:ss, and delete and permission runs show only a count.
 */
#include <gtest/gtest.h>

#include "ftp/jobs/TransferStatistics.h"

namespace glx::ftp {
namespace {

using std::chrono::milliseconds;

class TransferStatisticsTest : public ::testing::Test {
 protected:
  milliseconds now_{100000};
  // The statistics read time only through this callable, so tests move the clock by assigning
  // now_.
  TransferStatistics statistics_{[this] { return now_; }};
};

TEST_F(TransferStatisticsTest, OneFinishedDownloadShowsItsSizeAndTime) {
  struct Case {
    int64_t bytes;
    std::string line;
  };
  // The clock runs 2.2 s after the start; the head start makes that 0:00:03.
  const Case cases[] = {
      {2500000, "1 files (2.500 megs) downloaded in 0:00:03"},
      {999999, "1 files (999,999 bytes) downloaded in 0:00:03"},
      {1000000, "1 files (1,000,000 bytes) downloaded in 0:00:03"},
      {1000001, "1 files (1.000 megs) downloaded in 0:00:03"},
      {0, "1 files (0 bytes) downloaded in 0:00:03"},
      {1234567890123, "1 files (1,234,567.890 megs) downloaded in 0:00:03"},
  };
  for (const auto& c : cases) {
    // The clock is reset before each Begin, so every case measures the same 2.2 s.
    now_ = milliseconds(100000);
    statistics_.Begin(StatisticsKind::Download);
    // Bytes are set before CountFile, so that file's size is included in the total.
    statistics_.SetCurrentBytes(c.bytes);
    statistics_.CountFile();
    now_ += milliseconds(2200);
    EXPECT_EQ(statistics_.Line(0), c.line) << c.bytes;
  }
}

TEST_F(TransferStatisticsTest, SumsFinishedFilesWithTheOneInTransfer) {
  statistics_.Begin(StatisticsKind::Upload);
  statistics_.SetCurrentBytes(700000);
  statistics_.CountFile();
  statistics_.SetCurrentBytes(1500000);
  statistics_.CountFile();
  now_ += milliseconds(3600 * 1000 + 61 * 1000);
  // Line takes the bytes of the file still in transfer: 700,000 + 1,500,000 + 900,000 = 3,100,000,
  // which shows as 3.100 megs. 3,661 s shows as 1:01:01.
  EXPECT_EQ(statistics_.Line(900000), "2 files (3.100 megs) uploaded in 1:01:01");
}

TEST_F(TransferStatisticsTest, DeleteAndPermissionLinesCountFiles) {
  statistics_.Begin(StatisticsKind::Delete);
  // 1,234 counted files print with a separator, and a delete line carries no size.
  for (int i = 0; i < 1234; ++i) statistics_.CountFile();
  EXPECT_EQ(statistics_.Line(0), "1,234 files deleted in 0:00:00");
  statistics_.Begin(StatisticsKind::Permissions);
  statistics_.CountFile();
  EXPECT_EQ(statistics_.Line(0), "Permissions set for 1 files in 0:00:00");
  // Beginning a new kind keeps the statistics active, and only End stops them.
  EXPECT_TRUE(statistics_.Active());
  statistics_.End();
  EXPECT_FALSE(statistics_.Active());
}

TEST(TransferStatistics, InsertThousands) {
  const std::pair<int64_t, const char*> cases[] = {
      {0, "0"}, {999, "999"}, {1000, "1,000"}, {123456, "123,456"}, {1234567, "1,234,567"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(TransferStatistics::InsertThousands(value), text);
}

}  // namespace
}  // namespace glx::ftp
