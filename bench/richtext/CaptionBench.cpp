// Converting a caption to page HTML must take time in proportion to its
// length: a pasted article is one caption. Prints the time for captions of
// N, 2N and 4N paragraphs, half of them a formatted run and a link, half
// empty paragraphs whose formatting switches on and off before the next
// character (as pasted text with blank lines gives); each doubling should
// about double the time.
//
//   caption_bench [paragraphs]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/richtext/RtToHtml.h"

namespace {

std::string Caption(int paragraphs) {
  std::string rtf =
      "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil Arial;}{\\f1\\froman Times New Roman;}}"
      "{\\colortbl ;\\red0\\green0\\blue0;\\red0\\green0\\blue255;}\\pard\\f0\\fs20 ";
  for (int i = 0; i < paragraphs; ++i) {
    rtf += "Paragraph " + std::to_string(i) + " with \\b bold\\b0 , \\i italic\\i0  and \\f1 another face\\f0  text, ";
    rtf += "\\protect\\v ~@^-0~\\v0\\cf2\\ul a link\\cf1\\ulnone\\v ~@^-1~https://example.org/?p=" + std::to_string(i) +
           "#top~@^-2~\\protect0\\v0 .\\par ";
  }
  for (int i = 0; i < paragraphs; ++i) rtf += "\\b\\i\\fs30\\fs20\\i0\\b0\\par ";
  return rtf + "The end.}";
}

double Seconds(const std::string& rtf) {
  const glx::RtTextStyle base{"Arial", 10, 0, false, false, false};
  const auto start = std::chrono::steady_clock::now();
  const std::string html = glx::RtToHtml().Convert(rtf, base);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  if (html.empty()) std::abort();
  return took.count();
}

}  // namespace

int main(int argc, char** argv) {
  const int paragraphs = argc > 1 ? std::atoi(argv[1]) : 10000;
  double previous = 0;
  for (int n = paragraphs; n <= paragraphs * 4; n *= 2) {
    const double took = Seconds(Caption(n));
    std::printf("caption of %6d paragraphs: %8.3f s", n, took);
    if (previous > 0) std::printf("  (x%.2f for twice the text)", took / previous);
    std::printf("\n");
    previous = took;
  }
  return 0;
}
