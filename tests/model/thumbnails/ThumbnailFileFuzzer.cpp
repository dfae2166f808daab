// Opens arbitrary bytes as a folder's thumbnail cache and works it: reads
// must stay inside their records, and writes and the close must succeed or
// throw CKdfException. Most inputs become the index and records behind a
// well-formed header of the cache's own type, so the fuzzer spends its time
// past the header checks; the rest are taken as whole files.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "model/imaging/Image.h"
#include "model/kdf/KdfHeader.h"
#include "model/thumbnails/ThumbnailFile.h"
#include "model/thumbnails/ThumbnailRecord.h"
#include "support/FuzzScratch.h"

namespace {

std::string ScratchFolder() { return glx::test::FuzzScratchFolder("thumbs") + "/"; }

// data[0] % 3 == 0: the file as it is. Otherwise a header with a capacity
// and count from data[1] and data[2], followed by the rest of the input.
std::string CacheFileBytes(const uint8_t* data, size_t size) {
  std::string raw(reinterpret_cast<const char*>(data), size);
  if (size < 3 || data[0] % 3 == 0) return raw;
  glx::t_KdfHeader header;
  header.SetFileTypeText(glx::CThumbnailFile::kFileType);
  header.KeyType = 1;
  header.EntrySize = glx::KdfEntrySize(1);
  header.Capacity = data[1] % 8 + 1;
  header.Count = data[2] % (header.Capacity + 1);
  std::string bytes(glx::kKdfHeaderSize, '\0');
  header.Encode(reinterpret_cast<unsigned char*>(bytes.data()));
  return bytes + raw.substr(3);
}

void Work(glx::CThumbnailFile& cache) {
  glx::CImage picture;
  for (const char* key : {"DSC00101.JPG", "DSC01010.JPG", "a.jpg", ""}) cache.ReadImage(picture, key);
  glx::CImage small;
  const uint8_t rgb[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  small.SetPixels(rgb, 2, 2);
  cache.WriteImage(small, "DSC01010.JPG");
  if (!cache.ReadImage(picture, "DSC01010.JPG") || picture.GetPixels() != small.GetPixels()) std::abort();
  cache.Close();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  glx::DecodeThumbnailRecord({reinterpret_cast<const char*>(data), size});

  static const std::string folder = ScratchFolder();
  std::string bytes = CacheFileBytes(data, size);
  std::ofstream(folder + glx::CThumbnailFile::kFileName, std::ios::binary | std::ios::trunc) << bytes;
  try {
    glx::CThumbnailFile cache;
    if (cache.Open(folder, false)) Work(cache);
  } catch (const glx::CKdfException&) {
  }
  return 0;
}
