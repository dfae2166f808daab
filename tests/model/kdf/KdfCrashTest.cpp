// A writer killed at random moments while it rewrites records in place:
// every record must afterwards read as one whole version, never new bytes
// followed by the tail of an older record.

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "KdfTestFolder.h"
#include "model/kdf/Kdf.h"
#include "platform/ByteOrder.h"

namespace glx {
namespace {

constexpr uint32_t kRecords = 8;
constexpr int kKills = 200;
// Versions cycle through lengths that stay, shrink and grow.
constexpr size_t kLengths[] = {48, 48, 24, 72, 48, 12};

// A record that names its key and version and fills the rest with a byte
// both determine, so any mix of two versions shows.
std::string RecordBytes(uint32_t key, uint32_t version) {
  std::string bytes(kLengths[version % std::size(kLengths)], static_cast<char>(key * 31 + version));
  PutU32(reinterpret_cast<unsigned char*>(bytes.data()), key);
  PutU32(reinterpret_cast<unsigned char*>(bytes.data()) + 4, version);
  return bytes;
}

// The version a record holds when it is whole; -1 when it is torn.
int64_t WholeVersion(uint32_t key, const std::string& bytes) {
  if (bytes.size() < 8) return -1;
  const uint32_t version = GetU32(reinterpret_cast<const unsigned char*>(bytes.data()) + 4);
  return bytes == RecordBytes(key, version) ? int64_t{version} : int64_t{-1};
}

// The child: rewrites every record, version after version, until killed.
[[noreturn]] void RewriteForever(const std::string& path, uint32_t firstVersion, int ready) {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  try {
    CKdf kdf;
    if (!kdf.Open(path, 1, kOpenAlways, kKdfOwnerFlags) || ::write(ready, "r", 1) != 1) _exit(3);
    for (uint32_t version = firstVersion;; ++version)
      for (uint32_t key = 0; key < kRecords; ++key) kdf.WriteRecordId(key, RecordBytes(key, version));
  } catch (...) {
    _exit(5);
  }
}

class KdfCrash : public KdfTestFolder {};

TEST_F(KdfCrash, EveryRecordIsWholeAfterAKillAtAnyMoment) {
  const std::string path = PathOf("data.kdf");
  {
    CKdf kdf;
    ASSERT_TRUE(kdf.Open(path, 1, kOpenAlways, kKdfOwnerFlags));
    for (uint32_t key = 0; key < kRecords; ++key) kdf.WriteRecordId(key, RecordBytes(key, 0));
  }
  std::mt19937 random(18);
  std::uniform_int_distribution<int> delayMicroseconds(0, 3000);
  uint32_t newest = 0;
  int torn = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) RewriteForever(path, newest + 1, pipe[1]);
    ::close(pipe[1]);
    char signal = 0;
    ASSERT_EQ(::read(pipe[0], &signal, 1), 1) << "the writer did not start";
    ::close(pipe[0]);
    ::usleep(static_cast<useconds_t>(delayMicroseconds(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer failed with " << WEXITSTATUS(status);

    CKdf kdf;
    ASSERT_TRUE(kdf.Open(path, 1, kOpenAlways, kKdfOwnerFlags)) << "after kill " << kill;
    for (uint32_t key = 0; key < kRecords; ++key) {
      const int64_t version = WholeVersion(key, kdf.ReadRecordId(key));
      if (version < 0) ++torn;
      if (version > int64_t{newest}) newest = static_cast<uint32_t>(version);
    }
  }
  EXPECT_EQ(torn, 0) << "records torn in " << kKills << " kills";
  EXPECT_GT(newest, 0u) << "no rewrite reached the file";
}

}  // namespace
}  // namespace glx
