#pragma once
// The style sheet of a folder built as a navigation-bar exhibit. Here the
// "group" is the image-and-text group together with the navigation bar:
// stacked for a bar above or below, side by side for a bar left or right.
// Besides the shared rules it writes the prolog rules (the folder's own text
// shown in place of an image), then the rules of the link bar, the group
// and the bar.

#include "generator/pages/CssFileBase.h"

namespace glx {

class TImageTextGroup;
class TNavExhibit;
class TNavigationBar;

class TNaveExhibitCss : public TCssFileBase {
 public:
  explicit TNaveExhibitCss(TNavExhibit& exhibit);

  bool Write(CNodeData& node) override;
  void CalculateLayout() override;
  void CalcGroupSize() override;
  // The text block's size when it shows the prolog in place of the image.
  virtual void CalcPrologSize();
  void WritePrologRules();

 private:
  TNavExhibit* NavExhibit;
  TImageTextGroup* Group;
  TNavigationBar* NavigationBar;
};

}  // namespace glx
