#pragma once
// The FTP dialog's session log below the lists: a statistics line over
// the log, and the log's menu (simplified or raw FTP messages, save to a
// file, clear, the version). In simplified mode the log shows what the
// dialog says of the session; otherwise the FTP messages as they pass.

#include <QWidget>
#include <functional>
#include <string>

class QLabel;
class QMenu;
class QPlainTextEdit;

namespace glx::ftp {

class FtpLogPanel final : public QWidget {
 public:
  // The menu belongs to menuOwner; save runs for "Save To File".
  FtpLogPanel(QWidget* parent, QWidget* menuOwner, std::function<void()> save);

  QPlainTextEdit* Log() const { return log_; }
  bool Simplified() const { return simplified_; }
  void SetSimplified(bool on) { simplified_ = on; }

  // A line of the simplified log after blankLines blank ones.
  void LogMessage(const std::string& text, int blankLines);
  // An FTP message, shown unless the log is simplified.
  void Display(const std::string& line);
  // Adds text and scrolls to it, whatever the mode.
  void AddLine(const std::string& text);
  void ShowStatistics(const std::string& line);
  void Clear();

 private:
  void BuildMenu(QWidget* owner, std::function<void()> save);

  QLabel* statistics_ = nullptr;
  QPlainTextEdit* log_ = nullptr;
  QMenu* menu_ = nullptr;
  bool simplified_ = true;
};

}  // namespace glx::ftp
