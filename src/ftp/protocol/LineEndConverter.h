#pragma once
// Line ends of an ASCII (TYPE A) transfer: the wire carries CR LF, local
// files carry LF. Conversion runs block by block, so a CR LF pair split
// between two blocks is still seen as one line end.

#include <string>
#include <string_view>

namespace glx::ftp {

class LineEndConverter {
 public:
  enum class Direction {
    ToNetwork,  // a LF not already preceded by CR becomes CR LF
    ToLocal,    // CR LF becomes LF; a CR on its own is kept
  };

  explicit LineEndConverter(Direction direction) : direction_(direction) {}

  // Appends the converted block to the output.
  void Convert(std::string_view block, std::string& out);
  // Appends what is held back at the end of the data (a final CR).
  void Finish(std::string& out);

 private:
  Direction direction_;
  bool last_was_cr_ = false;
};

}  // namespace glx::ftp
