/*
 * Checks the console progress view and message host by capturing what they print in memory. The
 * view prints a status only when it changes and a node line only when the composed line differs
 * from the last one printed. The host prints each box as "caption: text", and adds " Yes" when the
 * box asks a question.
 */
#include "ConsoleProgress.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>

namespace glx {
namespace {

// Collects what is printed into a memory stream.
class Printed {
 public:
  // buffer_ and size_ are declared before file_, so their initializers run first; open_memstream
  // then writes into them without being overwritten.
  Printed() : file_(open_memstream(&buffer_, &size_)) {}
  ~Printed() {
    fclose(file_);
    free(buffer_);
  }
  std::FILE* File() { return file_; }
  std::string Text() {
    // open_memstream updates buffer_ and size_ only on fflush or fclose, so without this the text
    // would be stale.
    fflush(file_);
    return std::string(buffer_, size_);
  }

 private:
  char* buffer_ = nullptr;
  size_t size_ = 0;
  std::FILE* file_;
};

TEST(ConsoleProgressTest, PrintsEachStatusAndEachReportedNodeOnce) {
  Printed out;
  ConsoleProgressView view(out.File());
  view.SetStatusText("Making images ...");
  view.Repaint();
  view.SetStatusText("Making images ...");
  // The empty image prints "  /photos". The first "Red Barn.jpg" pass adds size and count. The
  // second pass composes the same line, so nothing more is printed.
  for (const char* image : {"", "Red Barn.jpg", "Red Barn.jpg"}) {
    view.SetFolderText("/photos");
    view.SetImageText(image);
    view.SetSizeText(*image ? "0.005 meg" : "");
    view.SetCountText("1 of 4");
    view.ResetImageSeconds();
    view.Repaint();
  }
  view.SetStatusText("Done");
  EXPECT_EQ(out.Text(),
            "Making images ...\n"
            "  /photos\n"
            "  /photos/Red Barn.jpg  0.005 meg  1 of 4\n"
            "Done\n");
}

TEST(ConsoleProgressTest, BoxesArePrintedAndQuestionsAnsweredWithYes) {
  Printed err;
  ConsoleMessageHost host(err.File());
  // The style has no button bits, so the box is answered with kIdOk and no " Yes" is printed.
  EXPECT_EQ(host.ShowMessageBox(nullptr, "The hit counter script file was not found.\n/x",
                                "Glimmerax", MsgBox::kIconExclamation),
            MsgBox::kIdOk);
  EXPECT_EQ(host.ShowMessageBox(nullptr, "Create it?", "Glimmerax",
                                MsgBox::kYesNo | MsgBox::kIconExclamation),
            MsgBox::kIdYes);
  EXPECT_EQ(err.Text(),
            "Glimmerax: The hit counter script file was not found.\n/x\nGlimmerax: Create it? Yes\n");
}

}  // namespace
}  // namespace glx
