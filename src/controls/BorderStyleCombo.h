#pragma once
// TComboBdrStyle: one drop-down list of the CSS border styles in a fixed
// order (never sorted), "none" selected at the start; it takes the colour of
// the page it sits on.

#include <QComboBox>
#include <QWidget>
#include <array>
#include <string_view>

namespace glx {

class TComboBdrStyle : public QWidget {
 public:
  static constexpr std::array<std::string_view, 9> kStyles{
      "none", "solid", "double", "groove", "ridge", "inset", "outset", "dotted", "dashed"};

  explicit TComboBdrStyle(QWidget* parent = nullptr);

  QComboBox* Styles() const { return styles_; }  // cbxStyles

 private:
  QComboBox* styles_;
};

}  // namespace glx
