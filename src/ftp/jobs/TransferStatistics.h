#pragma once
// The statistics line of a running transfer, delete or permission change:
// files done, bytes moved and the time taken, such as
// "1 files (2.500 megs) downloaded in 0:00:03".

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace glx::ftp {

enum class StatisticsKind { Upload, Download, Delete, Permissions };

class TransferStatistics {
 public:
  // A monotonic time; tests pass a clock of their own.
  using Clock = std::function<std::chrono::milliseconds()>;

  TransferStatistics();
  explicit TransferStatistics(Clock clock);

  // Zeroes the counters and starts the clock.
  void Begin(StatisticsKind kind);
  // Bytes of the file in transfer so far.
  void SetCurrentBytes(int64_t bytes) { current_bytes_ = bytes; }
  // One more file done, with the current file's bytes.
  void CountFile();
  void End() { active_ = false; }
  bool Active() const { return active_; }

  // The line with current_file_bytes of a file still in transfer.
  std::string Line(int64_t current_file_bytes) const;

  // "," before every third digit from the right: 1234567 gives 1,234,567
  // (value is a count, never negative).
  static std::string InsertThousands(int64_t value);

 private:
  Clock clock_;
  StatisticsKind kind_ = StatisticsKind::Upload;
  int64_t file_count_ = 0;
  int64_t total_megabytes_ = 0;
  int64_t total_bytes_ = 0;
  int64_t current_bytes_ = 0;
  std::chrono::milliseconds start_{0};
  bool active_ = false;
};

}  // namespace glx::ftp
