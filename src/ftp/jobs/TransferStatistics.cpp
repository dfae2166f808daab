#include "ftp/jobs/TransferStatistics.h"

#include <utility>

namespace glx::ftp {

namespace {

constexpr int64_t kMillion = 1000000;
// The clock starts a little before the run (0.00001 of a day) so that the
// first line never shows a zero time.
constexpr std::chrono::milliseconds kHeadStart{864};

std::chrono::milliseconds SteadyNow() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
}

// Above one million, bytes become whole millions and a remainder; one
// million itself stays bytes.
std::pair<int64_t, int64_t> SplitMegabytes(int64_t bytes) {
  if (bytes <= kMillion) return {0, bytes};
  return {bytes / kMillion, bytes % kMillion};
}

// value with leading zeros to width digits.
std::string ZeroPadded(int64_t value, size_t width) {
  std::string digits = std::to_string(value);
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

// Hours, minutes and seconds of the day, as h:mm:ss.
std::string ElapsedText(std::chrono::milliseconds elapsed) {
  int64_t seconds = elapsed.count() / 1000;
  return std::to_string(seconds / 3600 % 24) + ":" + ZeroPadded(seconds / 60 % 60, 2) + ":" +
         ZeroPadded(seconds % 60, 2);
}

}  // namespace

TransferStatistics::TransferStatistics() : TransferStatistics(SteadyNow) {}

TransferStatistics::TransferStatistics(Clock clock) : clock_(std::move(clock)) {}

void TransferStatistics::Begin(StatisticsKind kind) {
  kind_ = kind;
  file_count_ = total_megabytes_ = total_bytes_ = current_bytes_ = 0;
  start_ = clock_() - kHeadStart;
  active_ = true;
}

void TransferStatistics::CountFile() {
  ++file_count_;
  auto [megabytes, bytes] = SplitMegabytes(current_bytes_);
  total_megabytes_ += megabytes;
  total_bytes_ += bytes;
}

std::string TransferStatistics::InsertThousands(int64_t value) {
  std::string digits = std::to_string(value);
  size_t lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
  std::string text = digits.substr(0, lead);
  for (size_t at = lead; at < digits.size(); at += 3) {
    text += ',';
    text.append(digits, at, 3);
  }
  return text;
}

std::string TransferStatistics::Line(int64_t current_file_bytes) const {
  std::string elapsed = ElapsedText(clock_() - start_);
  std::string files = InsertThousands(file_count_);
  switch (kind_) {
    case StatisticsKind::Delete:
      return files + " files deleted in " + elapsed;
    case StatisticsKind::Permissions:
      return "Permissions set for " + files + " files in " + elapsed;
    case StatisticsKind::Upload:
    case StatisticsKind::Download:
      break;
  }
  auto [megabytes, bytes] = SplitMegabytes(current_file_bytes + total_bytes_);
  megabytes += total_megabytes_;
  std::string size;
  if (megabytes == 0) {
    size = InsertThousands(bytes) + " bytes";
  } else {
    size = InsertThousands(megabytes) + "." + ZeroPadded(bytes / 1000, 3) + " megs";
  }
  return std::to_string(file_count_) + " files (" + size + ") " +
         (kind_ == StatisticsKind::Upload ? "uploaded" : "downloaded") + " in " + elapsed;
}

}  // namespace glx::ftp
