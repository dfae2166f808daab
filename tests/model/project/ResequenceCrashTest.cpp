// Resequencing killed at random moments: after the next run every photo is
// under its new name, none is left in the temporary folder, and every
// caption is with its photo, in the open project and in its file.

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "ProjectFileFixture.h"
#include "model/project/tree/Resequence.h"
#include "support/KilledChild.h"

namespace glx::test {
namespace {

namespace fs = std::filesystem;

constexpr int kKills = 30;

std::string Number(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d", n);
  return text;
}

// Each trial numbers from 1 or from 2 in turn, so every new name but one is
// another photo's old name.
ResequenceSettings Settings(int trial) { return {"IMG_", 4, "jpg", 1 + trial % 2, false, false}; }

class ResequenceCrash : public ProjectFileTest {
 protected:
  ResequenceCrash() { fs::create_directories(Source()); }
  std::string Source() const { return Path("Source"); }

  // Photo i is known by its inode, so that telling where each photo went
  // needs no file opened.
  void MakePhotos(int count) {
    for (int i = 1; i <= count; ++i) {
      const std::string path = Source() + "/DSC" + Number(i) + ".jpg";
      WriteAll(path, "photo " + std::to_string(i));
      struct stat info {};
      ASSERT_EQ(::stat(path.c_str(), &info), 0);
      photos_[info.st_ino] = i;
    }
  }

  // Runs work in a child killed at a random moment, then lets the next run
  // finish; the delays stretch over the length of a whole run as measured.
  void KillTrials(const std::function<void(int trial)>& work, const std::function<void(int trial)>& next) {
    std::mt19937 random(56);
    int64_t runMicroseconds = 200000;
    for (int trial = 0; trial < kKills; ++trial) {
      SCOPED_TRACE("trial " + std::to_string(trial));
      ASSERT_TRUE(test::KillAtRandomMoment([&] { work(trial); },
                                           std::chrono::microseconds(runMicroseconds * 5 / 4), random))
          << "the run did not start";
      const auto started = std::chrono::steady_clock::now();
      next(trial);
      runMicroseconds = std::max<int64_t>(
          1000, std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started).count());
      if (HasFatalFailure() || HasFailure()) return;
    }
  }

  // Every photo under the name the trial's numbering gives it, and nothing
  // else in the folder.
  void ExpectNumbered(int trial, const std::function<void(const std::string&, int)>& also = {}) {
    std::map<int, std::string> names;
    size_t entries = 0;
    const std::unique_ptr<DIR, int (*)(DIR*)> folder(::opendir(Source().c_str()), ::closedir);
    ASSERT_TRUE(folder);
    while (const dirent* entry = ::readdir(folder.get())) {
      const std::string name = entry->d_name;
      if (name == "." || name == "..") continue;
      ++entries;
      const auto photo = photos_.find(entry->d_ino);
      ASSERT_NE(photo, photos_.end()) << name << " is no photo";
      names[photo->second] = name;
    }
    ASSERT_EQ(entries, photos_.size()) << "a photo is missing or something is left over";
    const int first = Settings(trial).FirstNumber;
    for (const auto& [i, name] : names) {
      ASSERT_EQ(name, "IMG_" + Number(i + first - 1) + ".jpg");
      if (also) also(name, i);
    }
  }

  std::map<ino_t, int> photos_;
};

TEST_F(ResequenceCrash, AFolderOfPhotosEndsUnderItsNewNames) {
  constexpr int kPhotos = 3000;
  MakePhotos(kPhotos);
  KillTrials(
      [&](int trial) {
        FileMover mover;
        // Killed midway: what it left on disk is what the parent checks.
        (void)Resequence(Source(), std::nullopt, Settings(trial), nullptr, mover);
      },
      [&](int trial) {
        FileMover mover;
        const ResequenceResult result = Resequence(Source(), std::nullopt, Settings(trial), nullptr, mover);
        EXPECT_TRUE(result.Failures.empty());
        ExpectNumbered(trial);
      });
}

TEST_F(ResequenceCrash, ACaptionedProjectKeepsEveryCaptionWithItsPhoto) {
  constexpr int kPhotos = 2000;
  MakePhotos(kPhotos);
  const std::string projectFile = Path("projects/captioned.gpf");
  {
    CProject project;
    ASSERT_TRUE(project.Open(projectFile));
    project.ImageSource = ImageSourceKind::WholeFolder;
    project.SourceFolder = Source();
    for (int i = 1; i <= kPhotos; ++i)
      project.WriteNodeRecord("DSC" + Number(i) + ".jpgCAPTION", "caption of photo " + std::to_string(i));
    ASSERT_FALSE(project.Save(projectFile, false).Failed());
  }
  auto run = [&](int trial, CProject& project) {
    FileMover mover;
    return Resequence(Source(), FolderBelowSource(project.SourceFolder, Source()), Settings(trial), &project, mover);
  };
  KillTrials(
      [&](int trial) {
        CProject project;
        if (!project.Open(projectFile)) _exit(4);
        (void)run(trial, project);
      },
      [&](int trial) {
        CProject project;
        ASSERT_TRUE(project.Open(projectFile));
        EXPECT_TRUE(run(trial, project).Failures.empty());
        ExpectNumbered(trial, [&](const std::string& name, int i) {
          ASSERT_EQ(project.ReadNodeRecord(name + "CAPTION"), "caption of photo " + std::to_string(i)) << name;
        });
      });
  // The project file holds them as well.
  CProject reopened;
  ASSERT_TRUE(reopened.Open(projectFile));
  const int first = Settings(kKills - 1).FirstNumber;
  for (int i = 1; i <= kPhotos; i += 97)
    EXPECT_EQ(reopened.ReadNodeRecord("IMG_" + Number(i + first - 1) + ".jpgCAPTION"),
              "caption of photo " + std::to_string(i));
}

}  // namespace
}  // namespace glx::test
