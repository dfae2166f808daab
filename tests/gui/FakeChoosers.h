#pragma once
// Answers the file, colour, font and folder choosers from queues and keeps
// every request; an empty queue answers as a cancel. The colour chooser
// replaces the custom colours with custom_after when that is set, so a test
// sees what the caller keeps.

#include <QColor>
#include <QFont>
#include <deque>
#include <optional>
#include <vector>

#include "gui/Choosers.h"

namespace glx::test {

class FakeChoosers : public IChoosers {
 public:
  FakeChoosers() { SetChoosers(this); }
  ~FakeChoosers() override { SetChoosers(nullptr); }
  FakeChoosers(const FakeChoosers&) = delete;
  FakeChoosers& operator=(const FakeChoosers&) = delete;

  std::deque<std::optional<QStringList>> files;  // OpenFiles
  std::deque<std::optional<QString>> saves;       // SaveFile
  std::deque<std::optional<QColor>> colours;
  std::deque<std::optional<QFont>> fonts;
  std::deque<std::optional<QString>> folders;
  std::optional<std::vector<QColor>> custom_after;
  int chosen_filter = -1;  // >= 0: the filter the user picks

  std::vector<FileChoice> file_requests;
  std::vector<QColor> colour_requests;
  std::vector<std::vector<QColor>> custom_requests;
  std::vector<QFont> font_requests;
  std::vector<QString> folder_starts;

  std::optional<QStringList> OpenFiles(QWidget*, FileChoice& choice, bool) override {
    return Take(files, choice);
  }
  std::optional<QString> SaveFile(QWidget*, FileChoice& choice) override { return Take(saves, choice); }
  std::optional<QColor> Colour(QWidget*, const QColor& initial, std::vector<QColor>& custom) override {
    colour_requests.push_back(initial);
    custom_requests.push_back(custom);
    if (custom_after) custom = *custom_after;
    return Next(colours);
  }
  std::optional<QFont> Font(QWidget*, const QFont& initial) override {
    font_requests.push_back(initial);
    return Next(fonts);
  }
  std::optional<QString> Folder(QWidget*, const QString&, const QString& start) override {
    folder_starts.push_back(start);
    return Next(folders);
  }

 private:
  template <typename T>
  static std::optional<T> Next(std::deque<std::optional<T>>& queue) {
    std::optional<T> answer;
    if (!queue.empty()) {
      answer.swap(queue.front());
      queue.pop_front();
    }
    return answer;
  }
  template <typename T>
  std::optional<T> Take(std::deque<std::optional<T>>& queue, FileChoice& choice) {
    file_requests.push_back(choice);
    std::optional<T> answer = Next(queue);
    if (answer && chosen_filter >= 0) choice.filter = chosen_filter;
    return answer;
  }
};

}  // namespace glx::test
