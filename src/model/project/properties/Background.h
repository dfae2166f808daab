#pragma once
// The background of a page area, stored raw as 268 bytes (no reserved slot):
//   0 Colour u32 | 4 ImageColour u32 | 8 Fixed u8 | 9 ImagePosition u8 |
//   10 UseContainer u8 | 11 zero | 12 ImageFile char[256]

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace glx {

// Where a background image stands; the record keeps the number.
enum class BackgroundPlacement : uint8_t { Tiled = 0, Centred = 1, Left = 2, Right = 3 };

struct t_Background {
  static constexpr size_t kRawSize = 268;
  static constexpr size_t kImageFileField = 256;

  // Keeps at most 255 bytes, cut on a character boundary.
  void SetImageFile(std::string_view file);
  const std::string& GetImageFile() const { return ImageFile; }

  std::string Encode() const;
  // Takes the fields of a complete raw record; false (and no change) when short.
  bool Decode(std::string_view raw);

  friend bool operator==(const t_Background&, const t_Background&) = default;

  uint32_t Colour = 0;       // 0x00BBGGRR
  uint32_t ImageColour = 0;  // average colour of the image, set when one is chosen
  bool Fixed = false;        // the background does not scroll
  BackgroundPlacement ImagePosition = BackgroundPlacement::Tiled;
  bool UseContainer = true;  // take the enclosing block's background instead
  std::string ImageFile;     // empty: no image
};

// The size of the text area beside an image, stored raw as 12 bytes:
//   0 Width i32 | 4 Height i32 | 8 AutoWidth u8 | 9 AutoHeight u8 | 10 two zeros
struct t_TextArea {
  static constexpr size_t kRawSize = 12;

  std::string Encode() const;
  bool Decode(std::string_view raw);

  friend bool operator==(const t_TextArea&, const t_TextArea&) = default;

  int32_t Width = 0;
  int32_t Height = 0;
  bool AutoWidth = false;
  bool AutoHeight = false;
};

}  // namespace glx
