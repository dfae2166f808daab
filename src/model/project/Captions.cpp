// CProject: the captions and annotations of the tree's nodes and the banner
// and footer texts, as RTF records, plain text and HTML.

#include "model/kdf/KdfException.h"
#include "model/project/Project.h"
#include "model/project/text/RichTextEditor.h"
#include "model/project/text/TextAttributes.h"
#include "model/project/tree/NodeRecords.h"
#include "model/richtext/RtToHtml.h"

namespace glx {
namespace {

// Every byte up to and including the space counts as blank, so tab, newline and other control
// characters do too; bytes above 127 count as visible.
bool IsBlank(unsigned char c) { return c <= ' '; }

// Anything besides blanks and control characters.
bool HasVisibleText(std::string_view text) {
  for (unsigned char c : text)
    if (!IsBlank(c)) return true;
  return false;
}

std::string PlainText(std::string_view rtf) { return RtToHtml().GetPlainText(rtf); }

}  // namespace

bool CProject::WriteRichText(const std::string& recordKey, const RichTextEditor& editor) {
  if (!IsDataFileOpen()) return false;
  try {
    NodeRecordStore store = NodeRecords();
    // The test runs on the editor's plain text, not on its RTF, so a text with formatting but no
    // visible characters deletes the record.
    if (!HasVisibleText(editor.GetPlainText()))
      store.Delete(recordKey);
    else
      store.Write(recordKey, editor.SaveRtf());
    return true;
  } catch (const CKdfException& failure) {
    ShowFailure(failure);
    return false;
  }
}

bool CProject::WriteCaption(const std::string& key, const RichTextEditor& editor) {
  return WriteRichText(key + std::string(kCaptionRecord), editor);
}

bool CProject::WriteAnnotation(const std::string& key, const RichTextEditor& editor) {
  return WriteRichText(key + std::string(kAnnotationRecord), editor);
}

bool CProject::WriteTexts(const std::string& key, const RichTextEditor& caption,
                          const RichTextEditor& annotation) {
  return WriteCaption(key, caption) && WriteAnnotation(key, annotation);
}

// An editor is emptied for a node without text, so it never shows (and
// later stores) the text of the node it showed before.
std::string CProject::ReadRichText(const std::string& recordKey, RichTextEditor* editor) {
  // Without an open data file the editor is left untouched and keeps what it showed.
  if (!IsDataFileOpen()) return {};
  const std::optional<std::string> record = ReadNodeRecord(recordKey);
  std::string rtf;
  if (editor) {
    // An empty record counts as missing: the editor is cleared and the returned RTF stays empty.
    if (record && !record->empty()) {
      editor->LoadRtf(*record);
      rtf = *record;
    } else {
      editor->Clear();
    }
    // Runs after both the load and the clear, so the editor has the paragraph format either way.
    editor->SetParaFormat();
  }
  return rtf;
}

std::string CProject::ReadCaption(const std::string& key, RichTextEditor* editor) {
  return ReadRichText(key + std::string(kCaptionRecord), editor);
}

std::string CProject::ReadAnnotation(const std::string& key, RichTextEditor* editor) {
  return ReadRichText(key + std::string(kAnnotationRecord), editor);
}

std::string CProject::ReadCaptionText(const std::string& key) const {
  const std::optional<std::string> record = ReadNodeRecord(key + std::string(kCaptionRecord));
  return record ? PlainText(*record) : std::string();
}

std::string CProject::ReadAnnotationText(const std::string& key) const {
  const std::optional<std::string> record = ReadNodeRecord(key + std::string(kAnnotationRecord));
  return record ? PlainText(*record) : std::string();
}

std::string CProject::GetFooterText() const { return PlainText(FooterText); }

bool CProject::IsBannerEmpty() const { return PlainText(BannerText).empty(); }

std::string CProject::RtfToHtml(std::string_view rtf, const CHtmlFont& base) const {
  // Empty RTF gives empty HTML without running the converter.
  return rtf.empty() ? std::string() : RtToHtml().Convert(rtf, RtStyleOf(base));
}

std::string CProject::ReadTextHtml(const std::string& key, std::string_view recordName,
                                   const CHtmlFont& base) const {
  const std::optional<std::string> record = ReadNodeRecord(key + std::string(recordName));
  // A missing record, empty bytes, or RTF whose plain text is empty all give empty HTML, so
  // HasImageText counts only records with text.
  if (!record || record->empty() || PlainText(*record).empty()) return {};
  return RtfToHtml(*record, base);
}

std::string CProject::GetImageCaptionHtml(const std::string& key) const {
  return ReadTextHtml(key, kCaptionRecord, ImageCaptionFont);
}

std::string CProject::GetImageAnnotationHtml(const std::string& key) const {
  return ReadTextHtml(key, kAnnotationRecord, ImageAnnotationFont);
}

std::string CProject::GetFolderCaptionHtml(const std::string& key) const {
  return ReadTextHtml(key, kCaptionRecord, FolderCaptionFont);
}

std::string CProject::GetFolderAnnotationHtml(const std::string& key) const {
  return ReadTextHtml(key, kAnnotationRecord, FolderAnnotationFont);
}

std::string CProject::GetThumbnailCaptionHtml(const std::string& key) const {
  std::optional<std::string> record = ReadNodeRecord(key + std::string(kCaptionRecord));
  if (!record || record->empty()) return {};
  // The style is built once and serves both steps: the local copy of the record is first rewritten
  // to its attributes, then converted. The stored record is not changed.
  const RtTextStyle style = RtStyleOf(ThumbnailCaptionFont);
  RtToHtml().ApplyTextAttributes(*record, style);
  return RtToHtml().Convert(*record, style);
}

bool CProject::HasImageText(const CNodeData& image) const {
  const std::string key = image.GetKey();
  // The caption is checked first; the annotation is read only when the caption's HTML is empty.
  return !GetImageCaptionHtml(key).empty() || !GetImageAnnotationHtml(key).empty();
}

}  // namespace glx
