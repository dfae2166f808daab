/*
 * Loads an HTML help file and builds topic strings for its pages. Topic and Show give nothing
 * until Load succeeds, because loaded_ is set only when InitHtmlHelp returns without throwing
 * HtmlError. A failed load is reported once in a message box and leaves help off.
 */
#include "ftpdialogs/window/FtpDialogHelp.h"

#include "model/system/desktop/Help.h"
#include "platform/MessageHost.h"

namespace glx::ftp {

namespace {

// The longest help topic string the help object takes.
constexpr size_t kMaxHelpTopic = 320;

}  // namespace

bool FtpDialogHelp::Load() {
  if (file_.empty()) return false;
  try {
    InitHtmlHelp(file_);
    loaded_ = true;
  } catch (const HtmlError& error) {
    ShowMessageBox(nullptr, "Failure loading the help file,\nFTP Client help will not be available.\n\n" + error.Text(),
                   "FTP Client", MsgBox::kIconStop);
  }
  return loaded_;
}

std::string FtpDialogHelp::Topic(const char* page) const {
  if (!loaded_) return {};
  std::string topic = file_ + "::/" + page;
  if (!window_.empty()) topic += ">" + window_;
  // File F, page P and window W give "F::/P>W"; longer strings are cut to 320 characters.
  return topic.substr(0, kMaxHelpTopic);
}

void FtpDialogHelp::Show(const char* page) const {
  if (loaded_) ShowHelpTopic(nullptr, Topic(page));
}

}  // namespace glx::ftp
