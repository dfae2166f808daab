/*
 * Tests CThumbnailFile, a folder's thumbnail cache kept in a keyed data file. The tests cover
 * round trips, case-sensitive keys, keys that hash alike, files that are foreign or damaged, a
 * cache held open by another instance, caches of CD-ROM folders kept in the temporary work folder,
 * and the purge of old cache files. The fixture's scratch folder is both the image folder and the
 * runtime folder, so the temporary work folder lies inside it.
 */
#include "model/thumbnails/ThumbnailFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <ctime>
#include <filesystem>

#include "ThumbnailTestFolder.h"
#include "model/kdf/Kdf.h"
#include "model/kdf/KdfHeader.h"
#include "model/thumbnails/ThumbnailRecord.h"
#include "support/FileBytes.h"

namespace glx {
namespace {

using namespace std::string_literals;
using Clock = std::chrono::system_clock;

class ThumbnailFileTest : public test::ThumbnailTestFolder {
 protected:
  // The cache file each image folder holds for itself.
  std::string CachePath() const { return Path("Glimmerax.tbf"); }

  // Copies at most size - 1 bytes of text into a zeroed field, so the last byte always stays zero,
  // as a file type read from disk is compared.
  static std::array<char, kKdfFileTypeSize> Padded(const std::string& text) {
    std::array<char, kKdfFileTypeSize> field{};
    text.copy(field.data(), field.size() - 1);
    return field;
  }
  // Fails the test if the file type field cannot be read; the field then stays all zero.
  static std::array<char, kKdfFileTypeSize> FileTypeOf(const std::string& path) {
    std::array<char, kKdfFileTypeSize> field{};
    EXPECT_TRUE(GetKdfFileType(path, field));
    return field;
  }
};

TEST_F(ThumbnailFileTest, RoundTripsA100x75Picture) {
  const CImage picture = Picture(100, 75, 1);
  {
    CThumbnailFile cache(Folder());
    ASSERT_TRUE(cache.IsOpen());
    EXPECT_EQ(cache.GetPath(), CachePath());
    EXPECT_TRUE(cache.WriteImage(picture, "IMG_0001.JPG"));
    std::string record = cache.ReadRecordId(cache.HashKey("IMG_0001.JPG"));
    // 8 bytes of width and height, 100 * 75 * 3 = 22500 bytes of RGB, and the key with its
    // terminating zero.
    EXPECT_EQ(record.size(), 8 + 22500 + "IMG_0001.JPG\0"s.size());
    // Width 100 (0x64) and height 75 (0x4b) as 32-bit little-endian values.
    EXPECT_EQ(record.substr(0, 8), "\x64\0\0\0\x4b\0\0\0"s);
  }
  // Checked only after the inner block has closed the cache.
  EXPECT_EQ(FileTypeOf(CachePath()), Padded("Glimmerax Browser File 2"));

  CThumbnailFile cache(Folder());
  CImage read;
  EXPECT_FALSE(cache.ReadImage(read, "img_0001.jpg"));  // keys keep their case
  ASSERT_TRUE(cache.ReadImage(read, "IMG_0001.JPG"));
  EXPECT_EQ(read.GetSize(), (ImageSize{100, 75}));
  EXPECT_EQ(read.GetPixels(), picture.GetPixels());
}

// A closed cache refuses every call, and Open with an empty folder fails. An open cache refuses to
// store an empty image, and a miss leaves the picture exactly as it was.
TEST_F(ThumbnailFileTest, AMissOrAClosedCacheLeavesThePictureAlone) {
  const CImage original = Picture(2, 2, 9);
  CImage picture = original;
  CThumbnailFile closed;
  EXPECT_FALSE(closed.WriteImage(original, "a.jpg"));
  EXPECT_FALSE(closed.ReadImage(picture, "a.jpg"));
  EXPECT_FALSE(closed.CloseAndDelete());
  EXPECT_FALSE(closed.Open(""));

  CThumbnailFile cache(Folder());
  EXPECT_FALSE(cache.WriteImage(CImage(), "empty.jpg"));
  EXPECT_FALSE(cache.ReadImage(picture, "a.jpg"));
  EXPECT_FALSE(cache.ReadImage(picture, "empty.jpg"));
  EXPECT_EQ(picture.GetPixels(), original.GetPixels());
}

// The two names are chosen because HashKey gives them one home slot, which the first assertion
// confirms. Only the key stored in each record keeps their thumbnails apart.
TEST_F(ThumbnailFileTest, KeysThatHashAlikeNeverShareAThumbnail) {
  const std::string first = "DSC00101.JPG", second = "DSC01010.JPG";
  CThumbnailFile cache(Folder());
  ASSERT_EQ(cache.HashKey(first), cache.HashKey(second));
  const CImage a = Picture(3, 2, 10), b = Picture(2, 3, 20), bigger = Picture(4, 4, 30);

  ASSERT_TRUE(cache.WriteImage(a, first));
  CImage read;
  EXPECT_FALSE(cache.ReadImage(read, second));
  ASSERT_TRUE(cache.WriteImage(b, second));
  ASSERT_TRUE(cache.WriteImage(bigger, first));  // grows in place of its own slot
  cache.Close();

  ASSERT_TRUE(cache.Open(Folder()));
  ASSERT_TRUE(cache.ReadImage(read, first));
  EXPECT_EQ(read.GetPixels(), bigger.GetPixels());
  ASSERT_TRUE(cache.ReadImage(read, second));
  EXPECT_EQ(read.GetPixels(), b.GetPixels());
  // After both names and the rewrite, nothing sits two slots past the home. The bigger picture
  // therefore did not take a slot of its own beyond the two names.
  EXPECT_EQ(cache.FindId(cache.HashKey(first) + 2), CKdf::kNotFound);
}

// The second name was stored past the first one's slot. Deleting the first must not cut the second
// off from its lookup, and deleting the first a second time reports false.
TEST_F(ThumbnailFileTest, DeletingAPictureKeepsTheOtherOfItsProbeRun) {
  const std::string first = "DSC00101.JPG", second = "DSC01010.JPG";
  CThumbnailFile cache(Folder());
  ASSERT_TRUE(cache.WriteImage(Picture(3, 2, 10), first));
  ASSERT_TRUE(cache.WriteImage(Picture(2, 3, 20), second));
  EXPECT_TRUE(cache.DeleteImage(first));
  EXPECT_FALSE(cache.DeleteImage(first));
  CImage read;
  EXPECT_FALSE(cache.ReadImage(read, first));
  ASSERT_TRUE(cache.ReadImage(read, second));
  EXPECT_EQ(read.GetPixels(), Picture(2, 3, 20).GetPixels());
}

// A record with the right sizes but no key after its pixels matches no name. WriteImage then
// stores the picture in that home slot with the key behind it.
TEST_F(ThumbnailFileTest, ARecordWithoutItsKeyIsAMissAndGetsReplaced) {
  const CImage picture = Picture(2, 1, 40);
  CThumbnailFile cache(Folder());
  const uint32_t home = cache.HashKey("a.jpg");
  cache.WriteRecordId(home, "\x02\0\0\0\x01\0\0\0" "RGBRGB"s);  // no key after the pixels

  CImage read;
  EXPECT_FALSE(cache.ReadImage(read, "a.jpg"));
  ASSERT_TRUE(cache.WriteImage(picture, "a.jpg"));
  EXPECT_EQ(DecodeThumbnailRecord(cache.ReadRecordId(home))->keyTail, "a.jpg\0"s);
  ASSERT_TRUE(cache.ReadImage(read, "a.jpg"));
  EXPECT_EQ(read.GetPixels(), picture.GetPixels());
}

// Each case leaves a file at the cache path that is not a usable cache. Open must still succeed
// with an empty cache, and once closed the path must be a regular file of the cache's own type.
// The file behind the link stays untouched.
TEST_F(ThumbnailFileTest, ForeignOrDamagedCachesAreRecreated) {
  const std::string outside = Path("outside.txt");
  const struct {
    const char* name;
    std::function<void()> make;
  } cases[] = {
      {"a data file never closed by a cache",
       [&] {
         // A data file with the right key type holding a valid record, but never given the cache's
         // file type.
         CKdf kdf;
         kdf.Open(CachePath(), 1, kOpenAlways, kKdfOwnerFlags);
         kdf.WriteRecordId(kdf.HashKey("a.jpg"), EncodeThumbnailRecord(1, 1, "rgb", "a.jpg"));
       }},
      {"too short for a header", [&] { WriteAll(CachePath(), "junk"); }},
      {"ours, cut inside its index",
       [&] {
         // The cache file is written and closed, then cut to 500 bytes, which lands inside its
         // index.
         CThumbnailFile(Folder()).WriteImage(Picture(1, 1, 0), "a.jpg");
         ::truncate(CachePath().c_str(), 500);
       }},
      {"ours, with another key type",
       [&] {
         // The cache's own file type, but key type 2 where the cache uses 1.
         CKdf kdf;
         kdf.Open(CachePath(), 2, kOpenAlways, kKdfOwnerFlags);
         kdf.SetFileType(CThumbnailFile::kFileType);
       }},
      {"a link to a file of someone else's",
       [&] {
         WriteAll(outside, "keep me");
         ::symlink(outside.c_str(), CachePath().c_str());
       }},
  };
  for (const auto& c : cases) {
    // The path is cleared for each case, so a case never finds the file the case before it left.
    std::filesystem::remove(CachePath());
    c.make();
    {
      CThumbnailFile cache;
      ASSERT_TRUE(cache.Open(Folder())) << c.name;
      CImage read;
      EXPECT_FALSE(cache.ReadImage(read, "a.jpg")) << c.name;
      EXPECT_TRUE(cache.WriteImage(Picture(1, 1, 5), "b.jpg")) << c.name;
    }
    // lstat is used, so a link left in place would fail this check.
    EXPECT_TRUE(IsRegularFile(CachePath())) << c.name;
    EXPECT_EQ(FileTypeOf(CachePath()), Padded(CThumbnailFile::kFileType)) << c.name;
  }
  EXPECT_EQ(test::ReadFileBytes(outside), "keep me");
}

// While one instance holds the file open, every other Open throws CKdfException. The first failed
// attempt does not delete the file either, so the third instance throws as well. After the holder
// closes, the picture it wrote can be read again.
TEST_F(ThumbnailFileTest, ACacheInUseIsNeverDeletedUnderItsHolder) {
  CThumbnailFile holder(Folder());  // still "KDF_FILE 2.0" on disk until it closes
  ASSERT_TRUE(holder.WriteImage(Picture(1, 1, 1), "a.jpg"));

  CThumbnailFile second;
  EXPECT_THROW(second.Open(Folder()), CKdfException);
  CThumbnailFile third;
  EXPECT_THROW(third.Open(Folder()), CKdfException);
  holder.Close();

  ASSERT_TRUE(second.Open(Folder()));
  CImage read;
  EXPECT_TRUE(second.ReadImage(read, "a.jpg"));
  EXPECT_TRUE(second.CloseAndDelete());
  EXPECT_FALSE(std::filesystem::exists(CachePath()));
  EXPECT_FALSE(second.IsOpen());
}

// MakeFolderChecksumName ignores case and looks only at the first 255 characters. A CD-ROM
// folder's cache is that name plus ".tbf" inside the temporary work folder. Any other folder keeps
// its cache in the folder itself.
TEST_F(ThumbnailFileTest, CdRomFoldersAreCachedInTheTemporaryFolder) {
  EXPECT_EQ(MakeFolderChecksumName("abc"), "438583");  // lower-case, no leading zeros
  const std::string folder = "/media/cdrom/Photos/", sameName = "/MEDIA/CDROM/PHOTOS/";
  EXPECT_EQ(MakeFolderChecksumName(folder), MakeFolderChecksumName(sameName));
  const std::string longPath(300, 'x');
  EXPECT_EQ(MakeFolderChecksumName(longPath), MakeFolderChecksumName(longPath.substr(0, 255)));

  const std::string path = TempWorkFolder() + "/" + MakeFolderChecksumName(folder) + ".tbf";
  EXPECT_EQ(GetThumbnailFilePath(folder, true), path);
  EXPECT_EQ(GetThumbnailFilePath(Folder(), false), CachePath());

  // Folders of one checksum name share the file, never each other's thumbnails.
  const CImage picture = Picture(2, 2, 3);
  CThumbnailFile cache;
  ASSERT_TRUE(cache.Open(folder, true));
  EXPECT_EQ(cache.GetPath(), path);
  ASSERT_TRUE(cache.WriteImage(picture, "IMG_0001.JPG"));
  // The name differs only in case, so it maps to the same file. The thumbnail written for the
  // other spelling must still not be found.
  ASSERT_TRUE(cache.Open(sameName, true));
  EXPECT_EQ(cache.GetPath(), path);
  CImage read;
  EXPECT_FALSE(cache.ReadImage(read, "IMG_0001.JPG"));
  ASSERT_TRUE(cache.Open(folder, true));
  EXPECT_TRUE(cache.ReadImage(read, "IMG_0001.JPG"));
  EXPECT_EQ(read.GetPixels(), picture.GetPixels());
  // None of these calls showed a message box.
  EXPECT_TRUE(host_.Boxes().empty());
}

// Checks that PurgeOldFiles deletes ".tbf" files of any case in the temporary work folder only
// when their last access lies more than 60 days before now. Files with other extensions, a file
// held open, links and anything outside that folder must stay.
TEST_F(ThumbnailFileTest, PurgeDeletesOnlyIdleOldCacheFilesOfTheTemporaryFolder) {
  std::tm noon{};
  noon.tm_year = 2026 - 1900;
  noon.tm_mon = 2;  // 15 March: 60 days back in 30-day months is 15 January
  noon.tm_mday = 15;
  noon.tm_hour = 12;
  noon.tm_isdst = -1;
  // tm_isdst of -1 lets mktime decide whether daylight saving applies at that local noon.
  const Clock::time_point now = Clock::from_time_t(std::mktime(&noon));
  const auto daysAgo = [&](int days) { return now - std::chrono::hours(24 * days); };

  std::filesystem::create_directories(TempWorkFolder());
  const auto tbf = [&](const std::string& name) { return TempWorkFolder() + "/" + name; };
  const auto age = [&](const std::string& path, Clock::time_point accessed) {
    // Sets only the access time and leaves the modification time as it is. AT_SYMLINK_NOFOLLOW
    // dates a link itself rather than the file it names.
    timespec times[2] = {{Clock::to_time_t(accessed), 0}, {0, UTIME_OMIT}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
  };
  const struct {
    std::string name;
    int days;
    bool kept;
  } files[] = {
      {"old.tbf", 61, false},
      {"OLD2.TBF", 90, false},
      {"yesterday.tbf", 1, true},
      {"old.txt", 61, true},
      {"held.tbf", 61, true},
  };
  for (const auto& f : files) WriteAll(tbf(f.name), "x");
  CKdf holder;
  // The placeholder is removed so that CKdf creates the held file itself. Its age is set after it
  // is opened.
  std::filesystem::remove(tbf("held.tbf"));
  holder.Open(tbf("held.tbf"), 1, kOpenAlways, kKdfOwnerFlags);
  for (const auto& f : files) age(tbf(f.name), daysAgo(f.days));
  // A link is never followed: neither it nor the old file it names goes.
  WriteAll(Path("elsewhere.tbf"), "x");
  age(Path("elsewhere.tbf"), daysAgo(61));
  ::symlink(Path("elsewhere.tbf").c_str(), tbf("link.tbf").c_str());
  // Image folders keep their caches.
  WriteAll(CachePath(), "x");
  age(CachePath(), daysAgo(61));

  // Uses a limit of 60 days and the fixed now, so 61 days back is old and 1 day back is not.
  CThumbnailFile::PurgeOldFiles(60, now);

  for (const auto& f : files) EXPECT_EQ(std::filesystem::exists(tbf(f.name)), f.kept) << f.name;
  EXPECT_TRUE(std::filesystem::is_symlink(tbf("link.tbf")));
  EXPECT_TRUE(std::filesystem::exists(Path("elsewhere.tbf")));
  EXPECT_TRUE(std::filesystem::exists(CachePath()));
}

}  // namespace
}  // namespace glx
