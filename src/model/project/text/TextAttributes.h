#pragma once
// The default text attributes of caption rich text: what the rich-text
// rewrite gives every run when captions take a font of the project.

#include <cstdint>
#include <string>

#include "model/project/properties/HtmlFont.h"
#include "model/richtext/RtToHtml.h"

namespace glx {

struct YwTextAttributes {
  std::string Face = "arial";
  uint32_t Colour = 0;  // red in the low byte
  int32_t PointSize = 12;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  uint32_t Background = 255;  // the editor's background, 0x00BBGGRR
};

// The attributes of a font: its face, point size (the digits of its size
// text), colour and styles; the background keeps its default.
inline YwTextAttributes TextAttributesOf(const CHtmlFont& font) {
  YwTextAttributes attributes;
  attributes.Face = font.Face;
  attributes.Colour = font.Colour;
  attributes.PointSize = font.GetPointSize();
  attributes.Bold = font.Bold;
  attributes.Italic = font.Italic;
  attributes.Underline = font.Underline;
  return attributes;
}

// The same attributes as the rich-text converter takes them.
inline RtTextStyle RtStyleOf(const CHtmlFont& font) {
  RtTextStyle style;
  style.face = font.Face;
  style.pointSize = font.GetPointSize();
  style.colour = font.Colour;
  style.bold = font.Bold;
  style.italic = font.Italic;
  style.underline = font.Underline;
  return style;
}

}  // namespace glx
