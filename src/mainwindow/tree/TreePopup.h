#pragma once
// FMPopup: the context menu `pumTree` of the folder tree and the image
// views' cells. Which items show, and which are enabled, follows from what
// is current (a folder, an image, a section, several thumbnails or
// nothing) by PopupLayoutFor, a plain function; FMPopup builds the menu of
// named items over the window's commands and applies the layout as the
// menu opens.

#include <QObject>
#include <map>
#include <string>

#include "model/imaging/pixels/ImageGeometry.h"
#include "model/project/properties/ProjectChoices.h"
#include "model/project/tree/NodeData.h"

class QMenu;
class QPoint;

namespace glx {

class TfrmMain;

struct PopupContext {
  enum class Case { None, Folder, ImageOrSection, Several };
  bool ProjectOpen = false;
  ImageSourceKind Source = ImageSourceKind::WholeFolder;
  Case What = Case::None;
  bool TreeEmpty = false;
  bool Root = false;                 // a folder without a parent
  NodeKind Kind = kImageNode;        // for ImageOrSection
  bool ThumbnailViewShown = false;
  bool SingleImageViewShown = false;
  bool CropMode = false;
  int32_t Rotation = kNotRotated;   // for ImageOrSection
};

// The items the layout sets; an item it does not name keeps its state.
struct PopupLayout {
  std::map<std::string, bool> Visible;
  std::map<std::string, bool> Enabled;
  std::map<std::string, bool> Checked;
};

PopupLayout PopupLayoutFor(const PopupContext& context);

class FMPopup : public QObject {
  Q_OBJECT

 public:
  explicit FMPopup(TfrmMain& window);
  ~FMPopup() override;

  QMenu& Menu() { return *menu_; }
  // Lays the menu out for what is current (the exclusion state too).
  void OnPopup();
  // fromCell: opened from a cell of the image views.
  void Popup(const QPoint& globalPos, bool fromCell);

 private:
  void Build();
  void BuildRotation();
  void Apply(const PopupLayout& layout);

  TfrmMain& window_;
  QMenu* menu_;
};

}  // namespace glx
