/*
 * Each engine-thread report becomes a closure that runs on the main thread through
 * TThread::Synchronize. While ShowTogether runs, the closure is held in batch_ and Flush later
 * runs it. The main-thread Sync methods act on the view registered with SetProgressView and skip
 * the dialog when none is registered. counter_ and cancelled_ are written on the main thread and
 * read after Synchronize has returned.
 */
#include "generator/engine/Synch.h"

#include <cassert>

#include "model/project/tree/NodeData.h"
#include "platform/Format.h"
#include "platform/threads/MainThreadQueue.h"
#include "platform/threads/Thread.h"

namespace glx {
namespace {

// Written and read only on the main thread, as the asserts check. While it is null the Sync
// methods leave the dialog alone, though SyncImage still counts images.
IProgressView* progress_view = nullptr;

}  // namespace

void SetProgressView(IProgressView* view) {
  assert(MainThreadQueue::IsMainThread());
  progress_view = view;
}

IProgressView* GetProgressView() {
  assert(MainThreadQueue::IsMainThread());
  return progress_view;
}

void TSynch::ShowImage(const CNodeData& record, int step) {
  const bool isImage = !record.IsFolder();
  std::string image = isImage ? record.GetFileName(1) : std::string();
  const uint32_t size = isImage ? record.FileSize : 0;
  // The folder, name and size are copied into the closure because a batched report runs after this
  // call has returned.
  Deliver([this, folder = record.GetDiskFolder(false), image = std::move(image), size, isImage] {
    SyncImage(folder, image, size, isImage);
  });
  if (step > 0) Step(step);
}

void TSynch::ShowStatus(std::string_view text, int step) {
  Deliver([text = std::string(text)] { SyncStatus(text); });
  if (step > 0) Step(step);
}

void TSynch::ShowWarning(std::string_view text) {
  Deliver([text = std::string(text)] { SyncWarning(text); });
}

void TSynch::Step(int delta) {
  Deliver([delta] { SyncStep(delta); });
}

void TSynch::Finish() {
  Deliver([] { SyncFinish(); });
}

bool TSynch::IsCancelled() {
  // The answer must see the dialog as every report so far left it.
  Flush();
  // Synchronize waits for SyncCancelled, so cancelled_ holds the dialog's answer when it is read.
  // With no dialog, cancelled_ keeps its last value.
  TThread::Synchronize([this] { SyncCancelled(); });
  return cancelled_;
}

void TSynch::ShowTogether(const std::function<void()>& reports) {
  batching_ = true;
  try {
    reports();
  } catch (...) {
    batching_ = false;
    batch_.clear();
    throw;
  }
  batching_ = false;
  Flush();
}

void TSynch::Deliver(std::function<void()> report) {
  if (batching_)
    batch_.push_back(std::move(report));
  else
    TThread::Synchronize(report);
}

void TSynch::Flush() {
  if (batch_.empty()) return;
  std::vector<std::function<void()>> reports;
  // Swapping the batch out leaves batch_ empty for the next batch before the reports run. One
  // Synchronize call then runs them all in their original order.
  reports.swap(batch_);
  TThread::Synchronize([&reports] {
    for (const auto& report : reports) report();
  });
}

void TSynch::SyncStatus(const std::string& text) {
  IProgressView* view = GetProgressView();
  if (!view) return;
  view->SetStatusText(text);
  view->Repaint();
}

void TSynch::SyncWarning(const std::string& text) {
  if (IProgressView* view = GetProgressView()) view->ShowWarning(text);
}

void TSynch::SyncImage(const std::string& folder, const std::string& image, uint32_t size,
                       bool isImage) {
  std::string size_text;
  // Sizes are shown in decimal megabytes, so a FileSize of 2500000 gives "2.500 meg". A size of 0
  // leaves the text empty.
  if (size != 0) size_text = Format("%0.3f meg", static_cast<double>(size) * 0.000001);
  // Every image counts, an empty file too, so that the count reaches the
  // build's total.
  if (isImage) ++counter_;
  IProgressView* view = GetProgressView();
  if (!view) return;
  view->SetFolderText(folder);
  view->SetImageText(image);
  view->SetSizeText(size_text);
  // A folder leaves the count where it was.
  if (isImage) view->SetCountText(Format("%d of %d", counter_, total_));
  view->ResetImageSeconds();
  view->Repaint();
}

void TSynch::SyncStep(int delta) {
  if (IProgressView* view = GetProgressView()) view->StepProgressBy(delta);
}

void TSynch::SyncFinish() {
  if (IProgressView* view = GetProgressView()) view->SetProgressPosition(view->ProgressMax());
}

void TSynch::SyncCancelled() {
  if (IProgressView* view = GetProgressView()) cancelled_ = view->CancelRequested();
}

}  // namespace glx
