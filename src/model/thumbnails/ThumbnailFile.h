#pragma once
// CThumbnailFile: the thumbnail pixels of one folder's images, kept in a
// keyed data file so that browsing a folder again needs no image decoding.
// One record per image under CKdf::HashKey of the image's key (its file
// name or node key); the record layout is in ThumbnailRecord.h. Colliding
// hashes are resolved by probing the following record numbers, and a record
// is only taken for the key it stores.
//
// The cache of a folder lies in the folder itself ("Glimmerax.tbf"); that
// of a folder on a CD-ROM lies in the private temporary work folder, named
// by a checksum of the folder path. Those are deleted by PurgeOldFiles once
// unused for long; the others stay. A file with another file type is not
// ours to repair and is replaced, as is a cache file too damaged to open.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "model/imaging/Image.h"
#include "model/kdf/Kdf.h"

namespace glx {

class CThumbnailFile : public CKdf {
 public:
  static constexpr const char* kFileType = "Glimmerax Browser File 2";
  static constexpr const char* kFileName = "Glimmerax.tbf";
  static constexpr int kBitsPerPixel = 24;

  // Opens the folder's cache when a folder is given (throws as Open).
  explicit CThumbnailFile(const std::string& folder = {});

  // Opens or creates the cache of folder (given with its trailing '/');
  // an open cache is closed first. False when no cache path exists (an
  // empty folder, or a CD-ROM folder without a temporary work folder).
  // Throws CKdfException when the file cannot be opened, among others when
  // another cache object holds it.
  bool Open(const std::string& folder);
  // Open, told whether the folder lies on a CD-ROM instead of asking.
  bool Open(const std::string& folder, bool onCdRom);

  // Stores the picture's 24-bit pixels under key. False, storing nothing,
  // when the cache is not open or the picture is empty. Write failures
  // throw CKdfException.
  bool WriteImage(const CImage& image, const std::string& key);
  // Gives the picture the pixels stored under key; false, leaving the
  // picture as it was, when there are none.
  bool ReadImage(CImage& image, const std::string& key);

  // Forgets the picture stored under key (its slot stays in the probe run,
  // naming no key, so other keys' records are still found); false when
  // there was none.
  bool DeleteImage(const std::string& key);

  // Closes the cache and deletes its file (unless something else holds
  // it); true when the file was deleted.
  bool CloseAndDelete();

  // Deletes the ".tbf" files of the temporary work folder last accessed
  // more than the given number of days ago (counted in 30-day months, as
  // AddToSystemTime does). Files in use and symbolic links are kept.
  static void PurgeOldFiles(int days);
  static void PurgeOldFiles(int days, std::chrono::system_clock::time_point now);

 private:
  struct Slot {
    uint32_t id;
    std::string bytes;  // the record there; empty for a free number
  };

  void OpenCacheFile(const std::string& path);
  // The slot holding key's record, probing past other keys' records.
  std::optional<Slot> FindRecord(const std::string& key);
  // Where key's record goes: its own slot, else the first free or unusable
  // one of the probe run, else its home number.
  uint32_t SlotToWrite(const std::string& key);
  // The key as its records store it.
  std::string StoredKey(const std::string& key) const;

  // Two folders can share a checksum name in the temporary folder, so the
  // records of such a cache also store their folder.
  std::string folderQualifier_;
};

// The cache file of folder: folder + "Glimmerax.tbf", or on a CD-ROM the
// temporary work folder + "/" + MakeFolderChecksumName(folder) + ".tbf"
// (empty when that folder cannot be had).
std::string GetThumbnailFilePath(const std::string& folder);
std::string GetThumbnailFilePath(const std::string& folder, bool onCdRom);

// The key checksum (CKdf::HashKeyData, so letter case does not count) of
// the path's first 255 bytes in lower-case hexadecimal.
std::string MakeFolderChecksumName(const std::string& path);

}  // namespace glx
