#pragma once
// Moves a caption between the Qt-free document (RtDocument) and the
// editor's QTextDocument. A hyperlink is a character-format property on its
// visible text (its number and target); hidden runs never enter the editor,
// so the stored form with its hidden markers exists only in the RTF.

#include <QTextCharFormat>
#include <QTextDocument>
#include <cstdint>

#include "model/richtext/RtDocument.h"

namespace glx {

namespace rtprop {
// The link's number (RtLink::id) and target on its visible characters.
constexpr int kLinkId = QTextFormat::UserProperty + 1;
constexpr int kLinkTarget = QTextFormat::UserProperty + 2;
// Protected text outside links.
constexpr int kProtect = QTextFormat::UserProperty + 3;
}  // namespace rtprop

// Paragraph spacing is held in pixels by the editor; the stored form counts
// twips. The editor works at 96 pixels per inch.
constexpr int32_t kTwipsPerPixel = 1440 / 96;

// Replaces the content of target with document. Runs of hidden text are left out.
void LoadRtDocument(const RtDocument& document, QTextDocument& target);

// The content of source; formatting the editor leaves to the document's
// default font is written as that font.
RtDocument SaveRtDocument(const QTextDocument& source);

// The link a character format belongs to: 0 for none.
uint32_t LinkIdOf(const QTextCharFormat& format);

}  // namespace glx
