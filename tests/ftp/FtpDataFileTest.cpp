/*
 * Tests FtpDataFile, the store that keeps FTP profiles and dialog records in a keyed data file
 * under the product's configuration folder. The fixture points XDG_CONFIG_HOME at a scratch root
 * and reads records directly through CKdf once the store has closed. FakeKeyring holds the
 * passwords, so tests can check what reaches the keyring and what reaches the file. The tests
 * cover file creation, setting aside unreadable files, case-blind and colliding keys, keyring
 * handling, moving older stored passwords to the keyring, and defaults for dialog records.
 */
#include "ftp/profiles/FtpDataFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FakeKeyring.h"
#include "model/kdf/KdfFile.h"
#include "model/kdf/KdfHeader.h"
#include "model/project/GoldenBytes.h"
#include "model/system/SystemFixture.h"
#include "support/FileBytes.h"

namespace glx::ftp {
namespace {

constexpr const char* kProduct = "Glimmerax";

// A configuration home of its own per test, where the profile file goes.
class FtpDataFileTest : public glx::test::SystemFixture {
 protected:
  // Setting config_ first makes the store look under root_; path_ is root_/Glimmerax/ followed by
  // the profile file's name.
  FtpDataFileTest() : config_("XDG_CONFIG_HOME", root_), path_(Path(std::string(kProduct) + "/" + FtpDataFile::kFileName)) {}

  // The record's bytes as the file holds them, read with the data file
  // alone after the store has closed it.
  std::string RawRecord(uint32_t id) const {
    CKdf file;
    // The file is opened read-only with key type 1, the key type the header check below expects. A
    // record that is absent reads as "".
    EXPECT_TRUE(file.Open(path_, 1, kOpenExisting, kKdfRead | kKdfShareRead));
    return file.ReadRecordId(id);
  }

  // A data file at the profile file's place, made by someone else.
  void MakeDataFile(const std::string& type, uint32_t id, const std::string& bytes) const {
    MakeFolder(kProduct);
    CKdf file;
    // kOpenAlways creates the file if needed, and the chosen file type lets a test plant either a
    // foreign file or one of the store's own type.
    ASSERT_TRUE(file.Open(path_, 1, kOpenAlways, kKdfOwnerFlags));
    file.SetFileType(type);
    file.WriteRecordId(id, bytes);
    file.Close();
  }

  glx::test::ScopedEnv config_;
  std::string path_;
  test::FakeKeyring keyring_;
};

TProfile Profile(const std::string& name, const std::string& host) {
  TProfile profile(name);
  profile.Host = host;
  return profile;
}

// The new file has mode 0600 and carries the profile file type and key type 1.
TEST_F(FtpDataFileTest, CreatesAFileOnlyItsOwnerReads) {
  {
    FtpDataFile file(kProduct, &keyring_);
    ASSERT_TRUE(file.IsOpen()) << file.GetError();
    EXPECT_EQ(file.GetPath(), path_);
  }
  struct stat info {};
  ASSERT_EQ(stat(path_.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  t_KdfHeader header;
  ASSERT_TRUE(ReadKdfFileHeader(path_, header));
  EXPECT_EQ(header.GetFileTypeText(), "YW FTP Profiles 1.1");
  EXPECT_EQ(header.KeyType, 1);
}

// The planted file has a foreign type and is made read-only. The store moves it to ".unreadable",
// names that path in its notice and starts an empty file, so record 2 reads empty.
TEST_F(FtpDataFileTest, SetsAsideAFileItCannotReadAndSaysWhere) {
  MakeDataFile("KDF_FILE 2.0", 2, "foreign");
  const std::string foreign = glx::test::ReadFileBytes(path_);
  ::chmod(path_.c_str(), 0444);
  {
    FtpDataFile file(kProduct, &keyring_);
    ASSERT_TRUE(file.IsOpen()) << file.GetError();
    EXPECT_EQ(file.SetAsidePath(), path_ + ".unreadable");
    EXPECT_EQ(file.SetAsideNotice(), "The FTP profile file could not be read. It was kept as\n" + path_ +
                                         ".unreadable\nand a new, empty profile file was started.");
  }
  EXPECT_EQ(RawRecord(2), "");
  EXPECT_EQ(glx::test::ReadFileBytes(path_ + ".unreadable"), foreign);

  // A damaged header (a cut-off file) goes beside the first, which stays.
  std::ofstream(path_, std::ios::trunc) << "YW FTP";
  {
    FtpDataFile file(kProduct, &keyring_);
    EXPECT_TRUE(file.IsOpen());
    // Since ".unreadable" is taken, the second file set aside gets the suffix "-2".
    EXPECT_EQ(file.SetAsidePath(), path_ + ".unreadable-2");
  }
  EXPECT_EQ(glx::test::ReadFileBytes(path_ + ".unreadable-2"), "YW FTP");
  EXPECT_EQ(glx::test::ReadFileBytes(path_ + ".unreadable"), foreign);

  // A file of the store's own type, written in other case, is kept with its record and is not set
  // aside.
  MakeDataFile("yw ftp profiles 1.1", 2, "kept");  // the type's case does not count
  FtpDataFile own(kProduct, &keyring_);
  EXPECT_TRUE(own.IsOpen());
  EXPECT_EQ(own.SetAsidePath(), "");
  EXPECT_EQ(own.SetAsideNotice(), "");
  own.Close();
  EXPECT_EQ(RawRecord(2), "kept");
}

// While another CKdf holds the foreign file, the store does not open it or set it aside. Reads
// fail with an error, and ReadWinPos still fills in its default Left of 100.
TEST_F(FtpDataFileTest, LeavesAForeignFileAloneWhileAnotherHoldsIt) {
  MakeDataFile("Other 1.0", 2, "theirs");
  {
    CKdf holder;
    ASSERT_TRUE(holder.Open(path_, 1, kOpenExisting, kKdfOwnerFlags));
    FtpDataFile file(kProduct, &keyring_);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_NE(file.GetError(), "");
    TProfile profile("Web");
    EXPECT_FALSE(file.ReadProfile(profile));
    EXPECT_NE(file.GetError(), "");
    TWinPos placement;
    EXPECT_FALSE(file.ReadWinPos(FtpRecord::ProfilesPlacement, placement));
    EXPECT_EQ(placement.Left, 100);
  }
  EXPECT_EQ(RawRecord(2), "theirs");
}

// A key is the hash of the upper-cased name plus 100, as in HashKeyData("WEB", 3) + 100 for "Web",
// so "web" finds the same record.
TEST_F(FtpDataFileTest, NamesDifferingInCaseAreOneProfile) {
  FtpDataFile file(kProduct, &keyring_);
  EXPECT_EQ(file.HashKey("Web"), file.HashKey("WEB"));
  EXPECT_EQ(file.HashKey("Web"), CKdf().HashKeyData("WEB", 3) + 100);

  TProfile web = Profile("Web", "one.example");
  ASSERT_TRUE(file.AddProfile(web));
  EXPECT_TRUE(file.ProfileExists("WEB"));
  TProfile lower = Profile("web", "two.example");
  EXPECT_FALSE(file.AddProfile(lower));
  EXPECT_EQ(file.GetError(), "A profile already exists for\nweb\nSelect a different name.");

  TProfile read("WEB");
  ASSERT_TRUE(file.ReadProfile(read));
  // The stored name keeps the spelling it was first added with.
  EXPECT_EQ(read.GetName(), "Web");
  EXPECT_EQ(read.Host, "one.example");
}

TEST_F(FtpDataFileTest, KeepsProfilesWhoseHashesCollideApart) {
  const std::string first = "DSC00101.JPG", second = "DSC01010.JPG", third = "DSC00102.JPG";
  FtpDataFile file(kProduct, &keyring_);
  // This assert guards the premise of the test: the two names hash to the same key.
  ASSERT_EQ(file.HashKey(first), file.HashKey(second));
  for (const auto& [name, host] : {std::pair{first, "1.example"}, {second, "2.example"}, {third, "3.example"}}) {
    TProfile profile = Profile(name, host);
    ASSERT_TRUE(file.AddProfile(profile)) << name << ": " << file.GetError();
  }
  TProfile read(second);
  ASSERT_TRUE(file.ReadProfile(read));
  EXPECT_EQ(read.Host, "2.example");

  // Deleting the first leaves the second, which had to step past it,
  // within reach; a new write of the second replaces it.
  ASSERT_TRUE(file.DeleteProfile(first));
  EXPECT_FALSE(file.ProfileExists(first));
  read = TProfile(second);
  ASSERT_TRUE(file.ReadProfile(read));
  EXPECT_EQ(read.Host, "2.example");
  read.Host = "2b.example";
  ASSERT_TRUE(file.WriteProfile(read));
  std::vector<std::string> names;
  for (const ProfileListing& listing : file.ListProfiles()) names.push_back(listing.Name);
  std::sort(names.begin(), names.end());
  // The rewrite replaced the second profile's record rather than adding another. Sorted,
  // "DSC00102.JPG" comes before "DSC01010.JPG".
  EXPECT_EQ(names, (std::vector<std::string>{third, second}));
}

// The keyring account is the lower-cased name. The record keeps its fixed size, its 32-byte field
// at offset 192 is all zeros, and the four bytes after it read 1 as a little-endian number.
TEST_F(FtpDataFileTest, KeepsRememberedPasswordsInTheKeyringOnly) {
  uint32_t key = 0;
  {
    FtpDataFile file(kProduct, &keyring_);
    TProfile profile = Profile("Web", "ftp.example");
    profile.UserId = "joe";
    profile.Password = "secret";
    ASSERT_TRUE(file.AddProfile(profile));
    EXPECT_FALSE(file.PasswordNotRemembered());
    key = file.HashKey("Web");
  }
  EXPECT_EQ(keyring_.passwords, (std::map<std::string, std::string>{{"web", "secret"}}));
  std::string record = RawRecord(key);
  ASSERT_EQ(record.size(), TProfile::kRecordSize);
  EXPECT_EQ(record.substr(192, 36), glx::test::Zeros(32) + glx::test::Hex("01000000"));
  EXPECT_EQ(record.find("secret"), std::string::npos);

  FtpDataFile file(kProduct, &keyring_);
  TProfile read("wEB");
  ASSERT_TRUE(file.ReadProfile(read));
  EXPECT_EQ(read.Password, "secret");

  // Turning RememberPassword off removes the keyring entry.
  read.RememberPassword = false;
  ASSERT_TRUE(file.WriteProfile(read));
  EXPECT_TRUE(keyring_.passwords.empty());
}

// A keyring that does not answer one read (locked for a moment) still
// holds the password: saving the profile read then must not forget it.
TEST_F(FtpDataFileTest, APasswordStaysInTheKeyringAfterAnUnansweredRead) {
  {
    FtpDataFile file(kProduct, &keyring_);
    TProfile profile = Profile("Web", "ftp.example");
    profile.Password = "secret";
    ASSERT_TRUE(file.WriteProfile(profile));
  }
  FtpDataFile file(kProduct, &keyring_);
  // With one read unanswered, the password comes back empty while RememberPassword stays true.
  // Writing that profile keeps the keyring entry rather than erasing it.
  keyring_.unanswered_reads = 1;
  TProfile read("Web");
  ASSERT_TRUE(file.ReadProfile(read));
  EXPECT_EQ(read.Password, "");
  EXPECT_TRUE(read.RememberPassword);
  read.Host = "ftp2.example";
  ASSERT_TRUE(file.WriteProfile(read));
  EXPECT_FALSE(file.PasswordNotRemembered());
  EXPECT_EQ(keyring_.passwords, (std::map<std::string, std::string>{{"web", "secret"}}));

  TProfile again("Web");
  ASSERT_TRUE(file.ReadProfile(again));
  EXPECT_EQ(again.Password, "secret");
  EXPECT_EQ(again.Host, "ftp2.example");
  // Turning remembering off still forgets it, read or not.
  keyring_.unanswered_reads = 1;
  TProfile off("Web");
  ASSERT_TRUE(file.ReadProfile(off));
  off.RememberPassword = false;
  ASSERT_TRUE(file.WriteProfile(off));
  EXPECT_TRUE(keyring_.passwords.empty());
}

// With a keyring that does not answer, and with none at all, the store still writes the profile
// but clears RememberPassword on it and reports PasswordNotRemembered.
TEST_F(FtpDataFileTest, RemembersNoPasswordWithoutAKeyring) {
  keyring_.answers = false;
  for (IPasswordKeyring* keyring : {static_cast<IPasswordKeyring*>(&keyring_), static_cast<IPasswordKeyring*>(nullptr)}) {
    FtpDataFile file(kProduct, keyring);
    TProfile profile = Profile("Web", "ftp.example");
    profile.Password = "secret";
    ASSERT_TRUE(file.WriteProfile(profile));
    EXPECT_TRUE(file.PasswordNotRemembered());
    EXPECT_FALSE(profile.RememberPassword);
    TProfile read("Web");
    ASSERT_TRUE(file.ReadProfile(read));
    EXPECT_FALSE(read.RememberPassword);
    EXPECT_EQ(read.Password, "");
  }
}

// This builds an older record with the password in bytes 192 to 223. Reading it moves the password
// into the keyring and rewrites the record so that it equals a fresh Encode without the password.
TEST_F(FtpDataFileTest, MovesAPasswordOfAnEarlierFileToTheKeyring) {
  TProfile old = Profile("Web", "ftp.example");
  std::string bytes = old.Encode();
  bytes.replace(192, 32, glx::test::Field("hunter2", 32));
  // A store with no keyring computes the key, and the file it creates is then removed so that
  // MakeDataFile can plant the old record in a fresh file.
  uint32_t key = FtpDataFile(kProduct, nullptr).HashKey("Web");
  std::filesystem::remove(path_);
  MakeDataFile(FtpDataFile::kFileType, key, bytes);
  {
    FtpDataFile file(kProduct, &keyring_);
    TProfile read("Web");
    ASSERT_TRUE(file.ReadProfile(read));
    EXPECT_EQ(read.Password, "hunter2");
    EXPECT_TRUE(read.RememberPassword);
  }
  EXPECT_EQ(keyring_.passwords["web"], "hunter2");
  EXPECT_EQ(RawRecord(key), old.Encode());
}

// An empty file has no selected profile, and the small Animation record is skipped while
// searching. Deleting the selected profile also removes its keyring password, and deleting it a
// second time fails.
TEST_F(FtpDataFileTest, FindsTheSelectedProfile) {
  FtpDataFile file(kProduct, &keyring_);
  TProfile none;
  EXPECT_FALSE(file.FindSelectedProfile(none));
  TProfile a = Profile("Alpha", "a.example"), b = Profile("Beta", "b.example");
  b.Selected = true;
  b.Password = "pw";
  ASSERT_TRUE(file.AddProfile(a));
  ASSERT_TRUE(file.AddProfile(b));
  file.WriteDword(FtpRecord::Animation, 3);  // small records are no profiles
  TProfile found;
  ASSERT_TRUE(file.FindSelectedProfile(found));
  EXPECT_EQ(found.GetName(), "Beta");
  EXPECT_EQ(found.Password, "pw");
  std::vector<ProfileListing> listings = file.ListProfiles();
  ASSERT_EQ(listings.size(), 2u);
  for (const ProfileListing& listing : listings) EXPECT_EQ(listing.Selected, listing.Name == "Beta");

  ASSERT_TRUE(file.DeleteProfile("beta"));
  EXPECT_FALSE(file.FindSelectedProfile(found));
  EXPECT_TRUE(keyring_.passwords.empty());
  EXPECT_FALSE(file.DeleteProfile("beta"));
}

TEST_F(FtpDataFileTest, KeepsTheDialogsRecords) {
  {
    FtpDataFile file(kProduct, &keyring_);
    TWinPos placement;
    placement.Left = placement.Top = 7;
    // When a record is absent, ReadWinPos returns false and resets Left and Top to 100,
    // ReadSettings returns false and resets Left to 0, and ReadDword returns the default it was
    // given.
    EXPECT_FALSE(file.ReadWinPos(FtpRecord::FolderPlacement, placement));
    EXPECT_EQ(placement.Left, 100);
    EXPECT_EQ(placement.Top, 100);
    FtpDialogState state;
    state.Left = 99;
    EXPECT_FALSE(file.ReadSettings(state));
    EXPECT_EQ(state.Left, 0);
    ChmodRecall recall;
    EXPECT_FALSE(file.ReadChmodRecall(recall));
    EXPECT_EQ(file.GetDateTimeFormat(), "");
    EXPECT_EQ(file.ReadDword(FtpRecord::SimplifiedMessages, 1), 1u);

    placement = {};
    placement.Left = 12;
    placement.Width = 640;
    ASSERT_TRUE(file.WriteWinPos(FtpRecord::FolderPlacement, placement));
    state.Width = 475;
    ASSERT_TRUE(file.WriteSettings(state));
    recall.Code = "644";
    ASSERT_TRUE(file.WriteChmodRecall(recall));
    // The format is longer than 31 bytes, so it is stored as its first 31 bytes plus a NUL in a
    // 32-byte record.
    ASSERT_TRUE(file.SetDateTimeFormat("mm/dd/yyyy  hh:nn AM/PM and more than 31 bytes"));
    ASSERT_TRUE(file.WriteDword(FtpRecord::SimplifiedMessages, 0));
    EXPECT_TRUE(file.Close());
  }
  EXPECT_EQ(RawRecord(10), glx::test::Field("mm/dd/yyyy  hh:nn AM/PM and mor", 32));
  EXPECT_EQ(RawRecord(8).size(), TWinPos::kRecordSize);
  EXPECT_EQ(RawRecord(2).size(), FtpDialogState::kRecordSize);
  // The chmod record is 8 zero bytes followed by the code and a NUL.
  EXPECT_EQ(RawRecord(7), glx::test::Zeros(8) + "644" + std::string(1, '\0'));

  FtpDataFile file(kProduct, &keyring_);
  TWinPos placement;
  ASSERT_TRUE(file.ReadWinPos(FtpRecord::FolderPlacement, placement));
  EXPECT_EQ(placement.Left, 12);
  EXPECT_EQ(placement.Width, 640);
  FtpDialogState state;
  ASSERT_TRUE(file.ReadSettings(state));
  EXPECT_EQ(state.Width, 475);
  ChmodRecall recall;
  ASSERT_TRUE(file.ReadChmodRecall(recall));
  EXPECT_EQ(recall.Code, "644");
  EXPECT_EQ(file.GetDateTimeFormat(), "mm/dd/yyyy  hh:nn AM/PM and mor");
  EXPECT_EQ(file.ReadDword(FtpRecord::SimplifiedMessages, 1), 0u);
}

}  // namespace
}  // namespace glx::ftp
