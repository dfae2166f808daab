#pragma once
// Small photo-like JPEG files for the pane's tests: a sky of its own colour
// with a sun, some portrait (every third), most landscape.

#include <gtest/gtest.h>

#include <QColor>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "PrivateHome.h"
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

// made: a project over home's photos folder with the exhibit folder beside
// it (made), source and recurse as given, saved as path. False when path
// could not be opened as a project.
[[nodiscard]] inline bool SaveProjectOverPhotos(CProject& made, const PrivateHome& home,
                                                const std::string& path,
                                                ImageSourceKind source = ImageSourceKind::WholeFolder,
                                                bool recurse = false) {
  if (!made.Open(path)) return false;
  made.ImageSource = source;
  made.Recurse = recurse;
  made.SourceFolder = home.Path("photos");
  made.ExhibitFolder = home.Path("exhibit");
  std::filesystem::create_directories(made.ExhibitFolder);
  return !made.Save(path, false).Failed();
}

// The same over generated photos of these names in home's photos folder
// (the n-th photo its own, sub-folders made as the names say). False when
// a photo could not be written or path could not be opened as a project.
[[nodiscard]] inline bool WritePhotoProject(const PrivateHome& home, const std::string& path,
                                            const std::vector<std::string>& names,
                                            ImageSourceKind source, bool recurse) {
  for (size_t i = 0; i < names.size(); ++i) {
    const std::filesystem::path photo = home.Path("photos") + "/" + names[i];
    std::filesystem::create_directories(photo.parent_path());
    if (!WriteGeneratedPhoto(photo.string(), static_cast<int>(i))) return false;
  }
  CProject project;
  return SaveProjectOverPhotos(project, home, path, source, recurse);
}

}  // namespace glx::test
