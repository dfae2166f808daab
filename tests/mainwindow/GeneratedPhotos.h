#pragma once
// Small photo-like JPEG files for the pane's tests: a sky of its own colour
// with a sun, some portrait (every third), most landscape.

#include <gtest/gtest.h>

#include <QColor>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "model/imaging/Image.h"
#include "model/project/Project.h"

namespace glx::test {

inline bool WriteGeneratedPhoto(const std::string& path, int n) {
  const int w = 480;
  const int h = n % 3 == 0 ? 640 : 320;
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  const QColor base = QColor::fromHsv((n * 47) % 360, 160, 220);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
      const bool sun = (x - w / 3) * (x - w / 3) + (y - h / 3) * (y - h / 3) < 900;
      p[0] = sun ? 255 : static_cast<uint8_t>(base.red() * y / h);
      p[1] = sun ? 230 : static_cast<uint8_t>(base.green() * (x + y) / (w + h));
      p[2] = sun ? 120 : static_cast<uint8_t>(base.blue());
    }
  CImage image;
  image.SetPixels(rgb.data(), w, h);
  return image.SaveJpeg(path, w, h, CropRect{}, kNotRotated, 90, 0, 0);
}

// A project file at path over generated photos of these names in photos
// (the n-th photo its own, sub-folders made as the names say), with its
// exhibit folder made; source and recurse as given.
inline void WritePhotoProject(const std::string& path, const std::string& photos,
                              const std::string& exhibit, const std::vector<std::string>& names,
                              ImageSourceKind source, bool recurse) {
  for (size_t i = 0; i < names.size(); ++i) {
    const std::filesystem::path photo = photos + "/" + names[i];
    std::filesystem::create_directories(photo.parent_path());
    EXPECT_TRUE(WriteGeneratedPhoto(photo.string(), static_cast<int>(i))) << names[i];
  }
  CProject project;
  EXPECT_TRUE(project.Open(path));
  project.ExhibitFolder = exhibit;
  std::filesystem::create_directories(exhibit);
  project.SourceFolder = photos;
  project.ImageSource = source;
  project.Recurse = recurse;
  project.Save(path, false);
}

}  // namespace glx::test
