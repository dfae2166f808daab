/*
 * Gives each test its own scratch folder. The helpers build paths inside it, replace whole files
 * and count the folder's entries.
 */
#pragma once
// A fresh folder per test for data files, and whole-file helpers.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/FileBytes.h"
#include "support/ScratchFolder.h"

namespace glx {

class KdfTestFolder : public ::testing::Test {
 protected:
  std::string PathOf(const std::string& name) const { return folder_ + "/" + name; }

  static void WriteAll(const std::string& path, const std::string& bytes) {
    // Truncates first, so the file ends up exactly as long as bytes.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }
  size_t FilesInFolder() const {
    // Counts every entry, including folders and symlinks.
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder_), {}));
  }

  test::ScratchFolder scratch_{"glx-kdf"};
  // Initialised from scratch_, which must stay declared above it for this to work.
  const std::string folder_ = scratch_.path();
};

}  // namespace glx
