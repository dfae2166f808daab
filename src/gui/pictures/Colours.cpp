#include "gui/pictures/Colours.h"

#include <QGuiApplication>
#include <array>
#include <optional>

namespace glx {
namespace {

struct SystemRole {
  QPalette::ColorGroup group;
  QPalette::ColorRole role;
};

// By system colour index, the palette entry that plays its part on this
// desktop; captions and borders have no palette entry of their own and take
// the selection and window colours.
std::optional<SystemRole> RoleOf(uint32_t index) {
  using P = QPalette;
  static constexpr std::array<std::optional<SystemRole>, 31> kRoles = {{
      SystemRole{P::Active, P::Button},            // 0 scroll bar
      SystemRole{P::Active, P::Window},            // 1 desktop
      SystemRole{P::Active, P::Highlight},         // 2 active caption
      SystemRole{P::Inactive, P::Highlight},       // 3 inactive caption
      SystemRole{P::Active, P::Window},            // 4 menu
      SystemRole{P::Active, P::Base},              // 5 window
      SystemRole{P::Active, P::Shadow},            // 6 window frame
      SystemRole{P::Active, P::WindowText},        // 7 menu text
      SystemRole{P::Active, P::Text},              // 8 window text
      SystemRole{P::Active, P::HighlightedText},   // 9 caption text
      SystemRole{P::Active, P::Window},            // 10 active border
      SystemRole{P::Inactive, P::Window},          // 11 inactive border
      SystemRole{P::Active, P::Dark},              // 12 application workspace
      SystemRole{P::Active, P::Highlight},         // 13 highlight
      SystemRole{P::Active, P::HighlightedText},   // 14 highlight text
      SystemRole{P::Active, P::Button},            // 15 button face
      SystemRole{P::Active, P::Dark},              // 16 button shadow
      SystemRole{P::Disabled, P::Text},            // 17 grey text
      SystemRole{P::Active, P::ButtonText},        // 18 button text
      SystemRole{P::Inactive, P::HighlightedText}, // 19 inactive caption text
      SystemRole{P::Active, P::Light},             // 20 button highlight
      SystemRole{P::Active, P::Shadow},            // 21 dark 3-D shadow
      SystemRole{P::Active, P::Midlight},          // 22 3-D light
      SystemRole{P::Active, P::ToolTipText},       // 23 tool-tip text
      SystemRole{P::Active, P::ToolTipBase},       // 24 tool-tip background
      std::nullopt,                                // 25 unused
      SystemRole{P::Active, P::Link},              // 26 hot-tracked item
      SystemRole{P::Active, P::Highlight},         // 27 active caption gradient
      SystemRole{P::Inactive, P::Highlight},       // 28 inactive caption gradient
      SystemRole{P::Active, P::Highlight},         // 29 menu highlight
      SystemRole{P::Active, P::Window},            // 30 menu bar
  }};
  return index < kRoles.size() ? kRoles[index] : std::nullopt;
}

}  // namespace

QColor ToQColor(WinColour colour, const QPalette& palette) {
  if (IsSystemColour(colour)) {
    std::optional<SystemRole> entry = RoleOf(colour & 0xFFFFFF);
    return entry ? palette.color(entry->group, entry->role) : QColor(Qt::black);
  }
  return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

QColor ToQColor(WinColour colour) { return ToQColor(colour, QGuiApplication::palette()); }

WinColour ToWinColour(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  return static_cast<WinColour>(rgb.red()) | static_cast<WinColour>(rgb.green()) << 8 |
         static_cast<WinColour>(rgb.blue()) << 16;
}

}  // namespace glx
