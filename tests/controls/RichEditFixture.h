#pragma once
// Captions for the editor tests: the stored form older versions wrote, and
// views of what an editor holds.

#include <cstdint>
#include <string>
#include <string_view>

#include "RtDocumentFixture.h"
#include "model/richtext/RtDocument.h"

namespace glx {
class YwRichEdit;
}

namespace glx::test {

// A body in the frame of a stored caption: Arial 10 points in black, a
// second face (Times New Roman, \f1), colour 2 blue and 3 red.
std::string Stored(std::string_view body);
// A stored link: the editor's protected run with its link look.
std::string StoredLink(std::string_view text, std::string_view target);

void SetSelection(YwRichEdit& editor, int anchor, int position);
// What the editor's RTF reads back as.
RtDocument DocumentOf(const YwRichEdit& editor);
// The visible text of link id, paragraphs joined by "|"; empty when missing.
std::string LinkText(const RtDocument& document, uint32_t id);
int LinkCount(const RtDocument& document);

}  // namespace glx::test
