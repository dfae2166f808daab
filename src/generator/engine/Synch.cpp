#include "generator/engine/Synch.h"

#include <cassert>

#include "model/project/NodeData.h"
#include "platform/Format.h"
#include "platform/MainThreadQueue.h"
#include "platform/Thread.h"

namespace glx {
namespace {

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
  folder_ = record.GetDiskFolder(false);
  image_.clear();
  size_ = 0;
  isImage_ = !record.IsFolder();
  if (isImage_) {
    image_ = record.GetFileName(1);
    size_ = record.FileSize;
  }
  TThread::Synchronize([this] { SyncImage(); });
  if (step > 0) Step(step);
}

void TSynch::ShowStatus(std::string_view text, int step) {
  status_ = text;
  TThread::Synchronize([this] { SyncStatus(); });
  if (step > 0) Step(step);
}

void TSynch::ShowWarning(std::string_view text) {
  warning_ = text;
  TThread::Synchronize([this] { SyncWarning(); });
}

void TSynch::Step(int delta) {
  step_ = delta;
  TThread::Synchronize([this] { SyncStep(); });
}

void TSynch::Finish() {
  TThread::Synchronize([this] { SyncFinish(); });
}

bool TSynch::IsCancelled() {
  TThread::Synchronize([this] { SyncCancelled(); });
  return cancelled_;
}

void TSynch::SyncStatus() {
  IProgressView* view = GetProgressView();
  if (!view) return;
  view->SetStatusText(status_);
  view->Repaint();
}

void TSynch::SyncWarning() {
  if (IProgressView* view = GetProgressView()) view->ShowWarning(warning_);
}

void TSynch::SyncImage() {
  std::string size_text;
  if (size_ != 0) size_text = Format("%0.3f meg", static_cast<double>(size_) * 0.000001);
  // Every image counts, an empty file too, so that the count reaches the
  // build's total.
  if (isImage_) ++counter_;
  IProgressView* view = GetProgressView();
  if (!view) return;
  view->SetFolderText(folder_);
  view->SetImageText(image_);
  view->SetSizeText(size_text);
  // A folder leaves the count where it was.
  if (isImage_) view->SetCountText(Format("%d of %d", counter_, total_));
  view->ResetImageSeconds();
  view->Repaint();
}

void TSynch::SyncStep() {
  if (IProgressView* view = GetProgressView()) view->StepProgressBy(step_);
}

void TSynch::SyncFinish() {
  if (IProgressView* view = GetProgressView()) view->SetProgressPosition(view->ProgressMax());
}

void TSynch::SyncCancelled() {
  if (IProgressView* view = GetProgressView()) cancelled_ = view->CancelRequested();
}

}  // namespace glx
