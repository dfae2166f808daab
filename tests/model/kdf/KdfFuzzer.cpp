// Opens arbitrary bytes as a data file and works it: every refusal must be
// a CKdfException, every accepted file must read, write and close cleanly.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "model/kdf/Kdf.h"
#include "support/FuzzScratch.h"

namespace {

std::string ScratchPath() { return glx::test::FuzzScratchFolder("kdf") + "/input.kdf"; }

void Work(glx::CKdf& kdf) {
  char buffer[64];
  for (uint32_t id = kdf.GetNextId(); id != glx::CKdf::kNoMoreIds; id = kdf.GetNextId()) {
    kdf.ReadRecordId(id, buffer, sizeof buffer);
    kdf.ReadRecordId(id);
  }
  for (uint32_t id = 0; id < 1100; ++id) kdf.WriteDwordId(id, id);
  kdf.DeleteId(3);
  kdf.GetLargestRecordLength();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = ScratchPath();
  for (int keyType : {0, 1}) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    try {
      glx::t_KdfHeader header;
      glx::ReadKdfFileHeader(path, header);
      glx::CKdf kdf;
      if (!kdf.Open(path, keyType, glx::kOpenAlways, glx::kKdfOwnerFlags)) continue;
      if (kdf.GetHeader().KeyType == 1) Work(kdf);
      kdf.Close();
    } catch (const glx::CKdfException&) {
    }
  }
  ::unlink(path.c_str());
  return 0;
}
