// CProject: the project file, its working copy, the default-properties file
// and the property records.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "model/kdf/Kdf.h"
#include "model/message/Message.h"
#include "model/message/MessageIds.h"
#include "model/project/tree/NodeRecords.h"
#include "model/project/Project.h"
#include "model/project/ProjectPaths.h"
#include "model/project/properties/ProjectProperties.h"
#include "model/project/ProjectWindow.h"
#include "model/system/files/FileCopies.h"
#include "model/system/files/FileExists.h"
#include "model/system/files/Folders.h"
#include "model/system/files/PathName.h"
#include "model/system/files/PathText.h"
#include "model/system/files/UserFolders.h"
#include "model/system/desktop/SystemErrorBox.h"
#include "platform/io/FileDescriptor.h"
#include "platform/io/SystemError.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

namespace glx {
namespace {

constexpr std::string_view kSavedFileType = "Glimmerax Project File 3.5";
constexpr const char* kNoProjectOpen = "No project is open.";
constexpr const char* kDamagedText = "\nis damaged and cannot be opened.";
constexpr int kNumericKeys = 1;
constexpr int32_t kDescriptionId = 18;

// The file-type texts a project file may carry, compared exactly; version 0
// is refused.
struct KnownHeader {
  std::string_view Text;
  int32_t Version;
};
constexpr KnownHeader kKnownHeaders[] = {
    {"Glimmerax Project File 3.5", 2},
    {"Glimmerax Project File 3.2", 1},
    {"Glimmerax Data File 3.0", 0},
    {"Glimmerax Data File", 0},
};

// The version of the project file at path; 0 for an unknown header and for
// a file whose header cannot be read.
int32_t ReadFileVersion(const std::string& path) {
  std::array<char, kKdfFileTypeSize> field{};
  try {
    if (!GetKdfFileType(path, field)) return 0;
  } catch (const CKdfException&) {
    return 0;
  }
  const std::string_view text(field.data(), ::strnlen(field.data(), field.size()));
  for (const KnownHeader& header : kKnownHeaders)
    if (header.Text == text) return header.Version;
  return 0;
}

// Fills the (empty, private) working copy with the project file.
bool CopyIntoWorkingCopy(const std::string& source, const std::string& workingCopy) {
  FileDescriptor out(::open(workingCopy.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC));
  return out.get() >= 0 && CopyFileContents(source, out.get()) && out.Close();
}

// Hourglass and status text for the life of a save.
class BusyScope {
 public:
  BusyScope() : window_(GetProjectWindow()) {
    if (window_) window_->BeginBusy(LoadStr(kSavingString));
  }
  ~BusyScope() {
    if (window_) window_->EndBusy();
  }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  ProjectWindow* window_;
};

// A data-file failure's text without the line break system texts end in
// for the boxes that add a path.
std::string ReasonOf(const CKdfException& failure) {
  std::string reason = failure.what();
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r')) reason.pop_back();
  return reason;
}

void OpenKeyedFile(CKdf& file, const std::string& path) {
  file.Open(path, kNumericKeys, kOpenAlways, kKdfOwnerFlags);
}

void WritePropertiesTo(const CProject& project, CKdf& file) {
  WritePropertyRecords(project, [&file](int32_t id, const std::optional<std::string>& record) {
    if (record)
      file.WriteRecordId(static_cast<uint32_t>(id), *record);
    else
      file.DeleteId(static_cast<uint32_t>(id));
  });
}

std::optional<std::string> ReadFrom(CKdf& file, uint32_t id) {
  if (file.FindId(id) == CKdf::kNotFound) return std::nullopt;
  return file.ReadRecordId(id);
}

void ReadPropertiesFrom(CProject& project, CKdf& file) {
  const ProjectWindow* window = GetProjectWindow();
  const PropertyReadContext context{project.FileVersion, window ? window->GetHeldKeys() : HeldKeys{}};
  ReadPropertyRecords(
      project, [&file](int32_t id) { return ReadFrom(file, static_cast<uint32_t>(id)); }, context);
}

// What is at path when it is there but no regular file: the reason a
// project cannot be opened from it or saved to it; empty otherwise.
std::string SpecialFileText(const std::string& path) {
  struct stat info {};
  if (path.empty() || ::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return {};
  if (S_ISDIR(info.st_mode)) return "\nis a folder, not a project file.";
  if (S_ISFIFO(info.st_mode)) return "\nis a named pipe, not a project file.";
  if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return "\nis a device, not a project file.";
  return "\nis not a project file.";
}

// The working copy's folder is the program's own, so a failure there
// (a full disk) would not tell the user where to look without its name.
void ShowFileErrorBox(int error, const std::string& path) {
  const std::string reason = FormatSystemError(error);
  ShowSystemErrorBox(path.empty() ? reason : reason + "\n\n" + path);
}

bool RefusedAsSpecial(const std::string& path) {
  const std::string special = SpecialFileText(path);
  if (!special.empty()) CMessage::Box(nullptr, path + special, MsgBox::kIconExclamation);
  return !special.empty();
}

// The path a project of a missing file gets: the name with the project
// extension when its folder exists; else empty, after telling the user.
std::string NewProjectPath(const std::string& path) {
  const CPathName name(path);
  if (!FolderExists(name.DriveAndFolder())) {
    CMessage(MsgBox::kIconExclamation).ShowWith(nullptr, msg::kProjectFolderMissing, path);
    return {};
  }
  if (name.NameAndExtension().empty()) return {};
  return ChangeFileExtension(path, kProjectExtension);
}

}  // namespace

void CProject::ShowFailure(const CKdfException& failure) {
  CMessage::Box(nullptr, failure.GetMessage(), MsgBox::kOk);
}

CProject::~CProject() { Close(); }

bool CProject::IsModified() const {
  return IsDataFileOpen() && (ModifiedFlags != 0 || !HasProjectFile());
}

bool CProject::IsDataFileOpen() const { return DataFile->IsOpen(); }

// Everything that can refuse the file happens before the open project is
// closed, so a refused file leaves it open and unchanged.
bool CProject::Open(const std::string& requested) {
  std::string path = requested;
  // A folder, pipe or device at the name asked for, or at the name a new
  // project would take, is neither read nor replaced by a new project.
  if (RefusedAsSpecial(path)) return false;
  // A missing name whose project file exists opens that file: a new project
  // of that name would replace it on its first save.
  if (!path.empty() && !FileExists(path)) path = NewProjectPath(path);
  if (RefusedAsSpecial(path)) return false;
  int32_t version = 0;
  const bool existed = FileExists(path);
  if (existed) {
    version = ReadFileVersion(path);
    if (version == 0) {
      CMessage::Box(nullptr, path + std::string(LoadStr(kIncompatibleString)),
                    MsgBox::kIconExclamation);
      return false;
    }
  }
  if (path.empty()) path = MakeUntitledProjectPath();

  const std::string workingCopy = MakeWorkingCopyPath();
  if (workingCopy.empty()) {
    const int error = errno;
    ShowFileErrorBox(error, GetTempWorkFolder());
    return false;
  }
  auto file = std::make_unique<CKdf>();
  if (existed && !CopyIntoWorkingCopy(path, workingCopy)) {
    const int error = errno;
    ::unlink(workingCopy.c_str());
    ShowFileErrorBox(error, workingCopy);
    return false;
  }
  // A new project's data file is created by the data file itself.
  if (!existed) ::unlink(workingCopy.c_str());
  // The project file is what a save makes durable.
  file->SetScratch(true);
  try {
    OpenKeyedFile(*file, workingCopy);
  } catch (const CKdfException& failure) {
    file.reset();
    ::unlink(workingCopy.c_str());
    // The copy is the user's file: a refusal of its contents is about that
    // file, never about the working copy.
    if (existed && !failure.IsSystemError())
      CMessage::Box(nullptr, path + kDamagedText, MsgBox::kIconExclamation);
    else
      ShowFailure(failure);
    return false;
  }
  // Temporary copies of an earlier save that never finished.
  if (existed) RemoveCopyLeftovers(path);

  // A stale name (its file deleted behind our back) may be the new one.
  if (WorkingCopyPath == workingCopy) WorkingCopyPath.clear();
  Close();
  DataFile = std::move(file);
  ProjectFileName = path;
  WorkingCopyPath = workingCopy;
  if (existed) {
    FileVersion = version;
    ReadProperties();
  }
  return true;
}

bool CProject::OpenDataFile(const std::string& path) {
  try {
    DataFile->Close();
    OpenKeyedFile(*DataFile, path);
  } catch (const CKdfException& failure) {
    ShowFailure(failure);
  }
  return IsDataFileOpen();
}

SaveOutcome CProject::Save(const std::string& path, bool stayInWorkingCopy,
                           SaveFailureReport report) {
  SaveOutcome outcome = WriteProject(path, stayInWorkingCopy);
  // Without a project there is nothing to tell.
  // The data file's own failures name their file the same way.
  if (outcome.Failed() && report == SaveFailureReport::ShowBox && IsDataFileOpen())
    CMessage::Box(nullptr, outcome.Reason + "\n" + outcome.File, MsgBox::kOk);
  return outcome;
}

// The data file stays open (and locked) throughout: a flush instead of a
// close, so a failure leaves every record written so far in it, and no
// other program ever finds the working copy unheld.
SaveOutcome CProject::WriteProject(const std::string& path, bool stayInWorkingCopy) {
  SaveOutcome outcome;
  if (!IsDataFileOpen()) {
    outcome.Reason = kNoProjectOpen;
    return outcome;
  }
  const BusyScope busy;
  try {
    WritePropertiesTo(*this, *DataFile);
    WriteTreeRecords(nullptr);
    DataFile->SetFileType(std::string(kSavedFileType));
    DataFile->Flush();
  } catch (const CKdfException& failure) {
    outcome.Reason = ReasonOf(failure);
    outcome.File = DataFile->GetPath();
    return outcome;
  }
  if (stayInWorkingCopy || path.empty()) {
    outcome.Result = SaveOutcome::Kind::WorkingCopyOnly;
    return outcome;
  }
  const std::string dataPath = DataFile->GetPath();
  if (dataPath != path) {
    RemoveCopyLeftovers(path);
    if (!CopyFileIntoPlace(dataPath, path, true)) {
      outcome.Reason = FormatSystemError(errno);
      outcome.File = path;
      return outcome;
    }
  }
  ProjectFileName = path;
  ModifiedFlags = 0;
  outcome.Result = SaveOutcome::Kind::Saved;
  return outcome;
}

// Written whole into a scratch file first and then copied over the
// template in one move: a full disk or a crash midway leaves the old
// template as it was.
bool CProject::SavePropertiesTo(const std::string& path) const {
  const std::string scratch = MakeWorkingCopyPath();
  if (scratch.empty()) return false;
  // The data file makes its own new file.
  ::unlink(scratch.c_str());
  std::string failure;
  {
    CKdf file;
    file.SetScratch(true);
    try {
      OpenKeyedFile(file, scratch);
      if (!file.IsOpen()) {
        ::unlink(scratch.c_str());
        return false;
      }
      WritePropertiesTo(*this, file);
      file.SetFileType(std::string(kSavedFileType));
      file.Close();
    } catch (const CKdfException& error) {
      failure = ReasonOf(error);
    }
  }
  if (failure.empty() && !CopyFileIntoPlace(scratch, path, true)) failure = FormatSystemError(errno);
  ::unlink(scratch.c_str());
  if (failure.empty()) return true;
  CMessage::Box(nullptr, failure + "\n" + path, MsgBox::kOk);
  return false;
}

void CProject::Close() {
  try {
    DataFile->Close();
  } catch (const CKdfException& failure) {
    ShowFailure(failure);
  }
  if (FileExists(WorkingCopyPath)) ::unlink(WorkingCopyPath.c_str());
  WorkingCopyPath.clear();
}

bool CProject::CompactFile() {
  try {
    return DataFile->Compact();
  } catch (const CKdfException& failure) {
    ShowFailure(failure);
    return false;
  }
}

void CProject::ExchangeDefaultProperties(bool load) {
  CKdf defaults;
  try {
    if (load) {
      // Read alone, so runs at once do not lock each other out; a file not
      // made yet stays closed, and a closed file reads as holding no records.
      defaults.OpenToRead(GetDefaultPropertiesPath(), kNumericKeys);
      SetDefaults();
      ReadPropertiesFrom(*this, defaults);
    } else {
      OpenKeyedFile(defaults, GetDefaultPropertiesPath());
      WritePropertiesTo(*this, defaults);
    }
    defaults.Close();
  } catch (const CKdfException& failure) {
    ShowFailure(failure);
  }
}

void CProject::WriteProperties() {
  if (!IsDataFileOpen()) return;
  try {
    WritePropertiesTo(*this, *DataFile);
  } catch (const CKdfException& failure) {
    ShowFailure(failure);
  }
}

void CProject::ReadProperties() {
  if (IsDataFileOpen()) ReadPropertiesFrom(*this, *DataFile);
}

std::string CProject::ReadDescription() {
  const std::optional<std::string> record = ReadRecord(kDescriptionId);
  return record ? record->substr(0, record->find('\0')) : std::string();
}

void CProject::WriteDescription(const std::string& text) {
  Description = text;
  if (!IsDataFileOpen()) return;
  const std::optional<std::string> record = EncodeProperty(*this, *FindProperty(kDescriptionId));
  try {
    if (record)
      DataFile->WriteRecordId(kDescriptionId, *record);
    else
      DataFile->DeleteId(kDescriptionId);
  } catch (const CKdfException& failure) {
    ShowFailure(failure);
  }
}

uint32_t CProject::GetRecordId(const std::string& key) const { return DataFile->HashKey(key); }

std::optional<std::string> CProject::ReadRecord(uint32_t id) const {
  if (!IsDataFileOpen()) return std::nullopt;
  return ReadFrom(*DataFile, id);
}

void CProject::WriteRecord(uint32_t id, std::string_view bytes) {
  if (!IsDataFileOpen()) return;
  try {
    DataFile->WriteRecordId(id, bytes);
  } catch (const CKdfException& failure) {
    ShowFailure(failure);
  }
}

std::optional<std::string> CProject::ReadNodeRecord(const std::string& recordKey) const {
  if (!IsDataFileOpen()) return std::nullopt;
  return NodeRecords().Read(recordKey);
}

void CProject::WriteNodeRecord(const std::string& recordKey, std::string_view bytes) {
  if (!IsDataFileOpen()) return;
  try {
    NodeRecords().Write(recordKey, bytes);
  } catch (const CKdfException& failure) {
    ShowFailure(failure);
  }
}

bool CProject::DeleteRecord(const std::string& recordKey) {
  if (!IsDataFileOpen()) return false;
  try {
    return NodeRecords().Delete(recordKey);
  } catch (const CKdfException& failure) {
    ShowFailure(failure);
    return false;
  }
}

}  // namespace glx
