/*
 * Converts the settings file's custom colours to and from QColor lists and opens the colour dialog
 * with them. The list handed to the dialog is the one written back, and only after OK.
 */
#include "controls/ColourChooser.h"

#include <cstdio>
#include <exception>

#include "gui/Choosers.h"
#include "model/settings/Config.h"

namespace glx {

std::vector<QColor> CustomColoursFromSettings(const std::vector<std::string>& entries) {
  std::vector<QColor> colours;
  for (const std::string& entry : entries) {
    const size_t equals = entry.find('=');
    bool read = false;
    WinColour value = 0xFFFFFF;
    // An entry without '=', or whose text after it is not hexadecimal, gives white;
    // "ColorA=ff0000" reads as the value 0xff0000.
    if (equals != std::string::npos) {
      const QString hex = QString::fromStdString(entry.substr(equals + 1));
      value = hex.toUInt(&read, 16);
    }
    colours.push_back(ToQColor(read ? value : 0xFFFFFF));
  }
  return colours;
}

std::vector<std::string> CustomColoursToSettings(const std::vector<QColor>& colours) {
  std::vector<std::string> entries;
  // At most kColourSlots entries are written, lettered from A, so a longer list is cut off.
  for (size_t i = 0; i < colours.size() && i < CConfig::kColourSlots; ++i) {
    char entry[CConfig::kColourSlotSize + 1];
    // Only the low 24 bits are printed, as six zero-padded digits: 0x12 becomes "000012".
    std::snprintf(entry, sizeof entry, "Color%c=%06x", static_cast<char>('A' + i),
                  static_cast<unsigned>(ToWinColour(colours[i]) & 0xFFFFFF));
    entries.emplace_back(entry);
  }
  return entries;
}

std::optional<WinColour> ChooseColour(QWidget* owner, WinColour initial) {
  // Called from button slots: a settings failure leaves the colour as it
  // was rather than escaping into the event loop.
  try {
    std::vector<std::string> entries;
    CConfig().GetCustomColours(entries);
    std::vector<QColor> custom = CustomColoursFromSettings(entries);
    const std::optional<QColor> chosen = Choosers().Colour(owner, ToQColor(initial), custom);
    if (!chosen) return std::nullopt;
    CConfig().SetCustomColours(CustomColoursToSettings(custom));
    return ToWinColour(*chosen);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace glx
