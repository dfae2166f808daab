/*
 * Collects a file's text in pending_ and puts it on disk only at Close, through a ReplacingFile in
 * the folder that OpenExhibitEntry opens. error_ holds the first failure of the current file.
 */
#include "generator/pages/FileBase.h"

#include <cerrno>

#include "generator/pages/ExhibitFiles.h"
#include "model/imaging/files/ReplacingFile.h"

namespace glx {

TFileBase::TFileBase() = default;

TFileBase::~TFileBase() { Close(); }

bool TFileBase::Open(const std::string& path) {
  Close();
  path_ = path;
  // Cleared here so that Error and Close report on this file only, not on one closed earlier.
  error_ = 0;
  ExhibitEntry entry;
  if (!OpenExhibitEntry(path, entry)) {
    Fail(errno);
    return false;
  }
  auto file = std::make_unique<ReplacingFile>(std::move(entry.folder), entry.name);
  if (!file->Open()) {
    Fail(errno);
    return false;
  }
  file_ = std::move(file);
  return true;
}

bool TFileBase::Close() {
  if (file_) {
    if (!file_->Write(pending_.data(), pending_.size()) || !file_->Commit()) Fail(errno);
    file_.reset();
    // Swapping with an empty string frees the buffer's memory, which clear would keep.
    std::string().swap(pending_);
  }
  return error_ == 0;
}

void TFileBase::WriteString(std::string_view text, int lineEnds) {
  if (!file_ || text.empty()) return;
  WriteLineEnds(lineEnds);
  pending_ += text;
}

void TFileBase::WriteLineEnds(int count) {
  if (!file_) return;
  for (int i = 0; i < count; ++i) pending_ += "\r\n";
}

void TFileBase::Fail(int error) {
  // A failure reported with errno 0 is stored as EIO, so it can never read as success.
  if (error_ == 0) error_ = error != 0 ? error : EIO;
}

}  // namespace glx
