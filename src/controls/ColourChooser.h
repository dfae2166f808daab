#pragma once
// The colour dialog of the colour fields, the font dialog and the rich-text
// tool bar: it opens at a
// colour with the custom colours of the settings file, and on OK stores the
// custom colours back and gives the chosen colour. On cancel nothing is
// stored.

#include <optional>
#include <string>
#include <vector>

#include "gui/pictures/Colours.h"

class QWidget;

namespace glx {

std::optional<WinColour> ChooseColour(QWidget* owner, WinColour initial);

// The settings file's custom colours ("ColorA=ffffff": a Windows colour in
// six hexadecimal digits) and back; an entry that does not read is white.
std::vector<QColor> CustomColoursFromSettings(const std::vector<std::string>& entries);
std::vector<std::string> CustomColoursToSettings(const std::vector<QColor>& colours);

}  // namespace glx
