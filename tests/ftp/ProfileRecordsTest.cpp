/*
 * Checks the byte layouts of the stored FTP profile, the dialog's window and column state, the
 * chmod recall and a window placement. Each is encoded and decoded against hand-built bytes. The
 * expected bytes are assembled from fixed-width text fields, hex words and runs of zeros, and
 * ShortList builds one history block the way the profile writes it. TFtpMru, the newest-first
 * history those blocks hold, is checked on its own first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ftp/profiles/FtpDialogRecords.h"
#include "ftp/profiles/FtpMru.h"
#include "ftp/profiles/Profile.h"
#include "model/project/GoldenBytes.h"

namespace glx::ftp {
namespace {

using test::Field;
using test::Hex;
using test::Zeros;

// Skips empty slots, so the result is just the filled entries, newest first.
std::vector<std::string> Entries(const TFtpMru& history) {
  std::vector<std::string> entries;
  for (int i = 0; i < static_cast<int>(TFtpMru::kEntries); ++i)
    if (!history.Get(i).empty()) entries.push_back(history.Get(i));
  return entries;
}

// Adds the texts oldest first, so the first text given ends up newest.
TFtpMru History(std::initializer_list<const char*> newestFirst) {
  TFtpMru history;
  std::vector<const char*> texts(newestFirst);
  for (auto it = texts.rbegin(); it != texts.rend(); ++it) history.Add(*it);
  return history;
}

TEST(TFtpMru, PutsTheLatestFirstWithoutDuplicates) {
  using Texts = std::vector<std::string>;
  // Duplicates are matched ignoring case. Adding "B" over "b" moves it to the front with the new
  // spelling, while adding "a" when "A" is already first leaves "A" as it is.
  TFtpMru history = History({"A", "b", "C"});
  history.Add("B");
  EXPECT_EQ(Entries(history), (Texts{"B", "A", "C"}));
  history = History({"A", "B"});
  history.Add("a");
  EXPECT_EQ(Entries(history), (Texts{"A", "B"}));

  // A full history holds ten entries, and an eleventh drops the oldest.
  history = History({"9", "8", "7", "6", "5", "4", "3", "2", "1", "0"});
  history.Add("new");
  EXPECT_EQ(Entries(history), (Texts{"new", "9", "8", "7", "6", "5", "4", "3", "2", "1"}));
  history.Add("1");  // the last entry moves to the front
  EXPECT_EQ(Entries(history), (Texts{"1", "new", "9", "8", "7", "6", "5", "4", "3", "2"}));

  // Text longer than kMaxEntryLength is cut. Then 299 x's, cut to the same length, match the first
  // entry, so nothing new is added. Positions outside 0 to 9 read as empty.
  history.Add(std::string(300, 'x'));
  EXPECT_EQ(history.Get(0), std::string(TFtpMru::kMaxEntryLength, 'x'));
  history.Add(std::string(299, 'x'));  // the same once cut
  EXPECT_EQ(history.Get(1), "1");
  EXPECT_EQ(history.Get(-1), "");
  EXPECT_EQ(history.Get(10), "");

  TFtpMru copy;
  copy.Assign(history);
  EXPECT_EQ(Entries(copy), Entries(history));
  copy.Clear();
  EXPECT_TRUE(Entries(copy).empty());
}

// Builds one history block: four zero bytes, one 256-byte field per slot with unused slots empty,
// then the current text. That is 2820 bytes in all for ten slots.
std::string ShortList(std::vector<std::string> entries, const std::string& current) {
  std::string bytes = Zeros(4);
  entries.resize(TFtpMru::kEntries);
  for (const std::string& entry : entries) bytes += Field(entry, 256);
  return bytes + Field(current, 256);
}

TProfile FullProfile() {
  TProfile p("Web");
  p.Host = "ftp.example.org";
  p.UserId = "joe";
  p.Password = "secret";
  p.Selected = true;
  p.Port = "2121";
  p.ServerType = FtpSystemType::Vms;
  p.TimeOffsetMinutes = -90;
  p.Anonymous = true;
  p.AnonymousPassword = "joe@example.org";
  p.LocalFolders.Add("/home/joe/site");
  p.LocalFolders.Add("/home/joe");
  p.LocalFolders.SetCurrent("/home/joe");
  p.RemoteFolders.Add("/pub");
  p.RemoteFolders.SetCurrent("/pub");
  p.LocalFilters.Add("*.*");
  p.RemoteFilters.Add("*.htm");
  p.RemoteFilters.Add("*.gif");
  p.RemoteFilters.SetCurrent("*.htm");
  p.Notes = "line one\r\nline two";
  p.MaxIdleTime = 300;
  return p;
}

// Histories are written newest first, so folders added as /home/joe/site then /home/joe appear
// reversed. The local filters have no current text.
const std::string kFullProfile =
    Field("Web", 32) + Field("ftp.example.org", 128) + Field("joe", 32) +
    Zeros(32) +                          // the password never reaches the file
    Hex("01000000 01000000") + Field("2121", 8) + Hex("03000000 a6ffffff 01000000") +
    Field("joe@example.org", 32) + ShortList({"/home/joe", "/home/joe/site"}, "/home/joe") +
    ShortList({"/pub"}, "/pub") + ShortList({"*.*"}, "") + ShortList({"*.gif", "*.htm"}, "*.htm") +
    Field("line one\r\nline two", 512) + Hex("2c010000") + Zeros(2044);

TEST(TProfile, IsWrittenAndReadBackByteForByte) {
  ASSERT_EQ(kFullProfile.size(), TProfile::kRecordSize);
  EXPECT_EQ(FullProfile().Encode(), kFullProfile);

  TProfile read;
  ASSERT_TRUE(read.Decode(kFullProfile));
  EXPECT_EQ(read.Encode(), kFullProfile);
  EXPECT_EQ(read.GetName(), "Web");
  EXPECT_EQ(read.Host, "ftp.example.org");
  EXPECT_EQ(read.Password, "");
  EXPECT_EQ(read.ServerType, FtpSystemType::Vms);
  EXPECT_EQ(read.TimeOffsetMinutes, -90);
  EXPECT_EQ(read.RemoteFilters.Get(0), "*.gif");
  EXPECT_EQ(read.RemoteFilters.GetCurrent(), "*.htm");
  EXPECT_EQ(read.MaxIdleTime, 300);

  // The histories' reserved words mean nothing.
  std::string noisy = kFullProfile;
  // Each offset is the four reserved bytes at the head of one history block. The first block
  // starts at 284, after 32+128+32+32 text bytes, 16 bytes of words and the 8- and 32-byte fields,
  // and each later block is 2820 bytes further on.
  for (size_t at : {284u, 3104u, 5924u, 8744u}) noisy.replace(at, 4, Hex("deadbeef"));
  ASSERT_TRUE(read.Decode(noisy));
  EXPECT_EQ(read.Encode(), kFullProfile);

  // A record one byte short is refused, and the name from the last good read is kept.
  EXPECT_FALSE(read.Decode(kFullProfile.substr(1)));
  EXPECT_EQ(read.GetName(), "Web");
}

TEST(TProfile, ReadsAPasswordOfAnEarlierFileButNeverWritesOne) {
  std::string old = kFullProfile;
  // Offset 192 is the password field, which follows the 32-, 128- and 32-byte name, host and user
  // fields.
  old.replace(192, 32, Field("hunter2", 32));
  TProfile read;
  ASSERT_TRUE(read.Decode(old));
  EXPECT_EQ(read.Password, "hunter2");
  EXPECT_EQ(read.Encode(), kFullProfile);
}

TEST(TProfile, StartsAndResetsToDefaults) {
  // The name field is 32 bytes, so the name is cut to 31.
  TProfile p("a name much longer than thirty-one bytes");
  EXPECT_EQ(p.GetName(), "a name much longer than thirty-");
  EXPECT_TRUE(p.RememberPassword);
  EXPECT_EQ(p.Encode(), Field("a name much longer than thirty-", 32) + Zeros(192) + Hex("01000000") +
                            Zeros(284 - 228) + ShortList({}, "") + ShortList({}, "") + ShortList({}, "") +
                            ShortList({}, "") + Zeros(512 + 4 + 2044));

  TProfile full = FullProfile();
  full.Reset("Other");
  EXPECT_EQ(full.GetName(), "Other");
  EXPECT_TRUE(full.RememberPassword);
  EXPECT_FALSE(full.Selected || full.Anonymous);
  EXPECT_TRUE(full.Host.empty() && full.UserId.empty() && full.Password.empty() && full.Port.empty() &&
              full.Notes.empty() && full.AnonymousPassword.empty());
  EXPECT_EQ(full.ServerType, FtpSystemType::AutoDetect);
  EXPECT_EQ(full.TimeOffsetMinutes, 0);
  EXPECT_EQ(full.LocalFolders.Get(0), "");
  // Reset empties the entries but keeps each history's current text.
  EXPECT_EQ(full.RemoteFolders.GetCurrent(), "/pub");  // current texts stay
}

TEST(DialogRecords, AreWrittenAndReadBackByteForByte) {
  FtpDialogState state;
  state.Left = 10;
  state.Top = -20;
  state.Height = 500;
  state.Width = 400;
  state.LocalViewWidth = 200;
  state.LogPanelHeight = 150;
  state.LocalColumns = {100, 80, 120};
  state.RemoteColumns = {90, 70, 110};
  const std::string kState = Hex(
      "0a000000 ecffffff f4010000 90010000 c8000000 96000000"
      "64000000 50000000 78000000 5a000000 46000000 6e000000");
  EXPECT_EQ(state.Encode(), kState);
  FtpDialogState readState;
  ASSERT_TRUE(readState.Decode(kState));
  EXPECT_EQ(readState.Encode(), kState);
  // Input that is too short is refused.
  EXPECT_FALSE(readState.Decode(kState.substr(4)));

  ChmodRecall recall;
  recall.Left = -5;
  recall.Top = 30;
  recall.Code = "7555";
  const std::string kRecall = Hex("fbffffff 1e000000 37353500");
  EXPECT_EQ(recall.Encode(), kRecall);
  ChmodRecall readRecall;
  ASSERT_TRUE(readRecall.Decode(kRecall));
  // The code field is four bytes, so "7555" is cut to three characters when written and reads back
  // as "755".
  EXPECT_EQ(readRecall.Code, "755");
  EXPECT_EQ(readRecall.Encode(), kRecall);

  TWinPos placement;
  placement.Left = 1;
  placement.Top = 2;
  placement.Width = 300;
  placement.Height = 0;
  const std::string kPlacement = Zeros(4) + Hex("01000000 02000000 2c010000 00000000") + Zeros(16);
  EXPECT_EQ(placement.Encode(), kPlacement);
  TWinPos readPlacement;
  // The first four bytes are not read, so junk there still encodes back as zeros.
  ASSERT_TRUE(readPlacement.Decode(Hex("deadbeef") + kPlacement.substr(4)));
  EXPECT_EQ(readPlacement.Encode(), kPlacement);
}

}  // namespace
}  // namespace glx::ftp
