/*
 * Converts the tree's three raw node records to and from their fixed byte layouts through
 * RecordWriter and RecordReader, which step through the fields in order. Encode writes the fields
 * in sequence, padding with zeros, and Decode reads them back in the same sequence, so each pair
 * must change together. Text fields pass through the setters or CutUtf8, so a stored string always
 * leaves room in its field. An image's sections form one record of equal 92-byte entries, and each
 * entry repeats the entry count.
 */
#include "model/project/tree/ImageData.h"

#include "platform/ByteOrder.h"

namespace glx {
namespace {

void WriteCrop(RecordWriter& w, const CropRect& c) {
  w.I32(c.Left).I32(c.Top).I32(c.Right).I32(c.Bottom);
}

CropRect ReadCrop(RecordReader& r) {
  CropRect c;
  c.Left = r.I32();
  c.Top = r.I32();
  c.Right = r.I32();
  c.Bottom = r.I32();
  return c;
}

}  // namespace

void TImageData::Repair() {
  // The cast turns a negative rotation into a large unsigned value, so one test catches values
  // below 0 and above 2; kNotRotated itself passes.
  if (static_cast<uint32_t>(Rotation) >= 3 && Rotation != kNotRotated) Rotation = kNotRotated;
}

void TImageData::SetSourcePath(std::string_view path) {
  SourcePath = CutUtf8(path, kPathField - 1);
}

void TImageData::SetReservedText(std::string_view text) {
  ReservedText = CutUtf8(text, kPathField - 1);
}

std::string TImageData::Encode() const {
  RecordWriter w(kRawSize);
  // The first four bytes stay zero; the tag follows at byte 4, which is where IsImageRecord looks
  // for it.
  w.Zeros(4).Bytes(kKindTag).I32(Rotation).I32(SortIndex);
  WriteCrop(w, Crop);
  w.U8(Excluded).Zeros(3).I32(Reserved);
  w.Text(kPathField, SourcePath).Text(kPathField, ReservedText);
  return w.Take();
}

bool TImageData::Decode(std::string_view raw) {
  // The size is checked before anything is read, so a short record leaves every field as it was.
  if (raw.size() < kRawSize) return false;
  RecordReader r(raw);
  r.Skip(4 + kKindTag.size());
  Rotation = r.I32();
  SortIndex = r.I32();
  Crop = ReadCrop(r);
  Excluded = r.U8() != 0;
  r.Skip(3);
  Reserved = r.I32();
  SetSourcePath(r.Text(kPathField));
  SetReservedText(r.Text(kPathField));
  return true;
}

bool TImageData::IsImageRecord(std::string_view raw) {
  // Unlike Decode, this needs the exact size, so a longer buffer is not taken as an image record.
  return raw.size() == kRawSize && raw.substr(4, kKindTag.size()) == kKindTag;
}

std::string t_FolderData::Encode() const {
  RecordWriter w(kRawSize);
  // The record is zero-filled: four leading zeros, the sort index, the flag byte and three padding
  // zeros make up the 12 bytes.
  w.Zeros(4).I32(SortIndex).U8(Excluded).Zeros(3);
  return w.Take();
}

bool t_FolderData::Decode(std::string_view raw) {
  if (raw.size() < kRawSize) return false;
  RecordReader r(raw);
  r.Skip(4);
  SortIndex = r.I32();
  Excluded = r.U8() != 0;
  return true;
}

std::string t_SectionData::Encode() const {
  RecordWriter w(kRawSize);
  w.I32(Count).Text(kNameField, SectionName).I32(SortIndex);
  WriteCrop(w, Crop);
  w.U8(Excluded).Zeros(3);
  return w.Take();
}

bool t_SectionData::Decode(std::string_view raw) {
  if (raw.size() < kRawSize) return false;
  RecordReader r(raw);
  Count = r.I32();
  SectionName = std::string(CutUtf8(r.Text(kNameField), kNameField - 1));
  SortIndex = r.I32();
  Crop = ReadCrop(r);
  Excluded = r.U8() != 0;
  return true;
}

std::string t_SectionData::EncodeAll(std::vector<t_SectionData> sections) {
  std::string out;
  out.reserve(sections.size() * kRawSize);
  for (auto& section : sections) {
    // The vector is taken by value, so Count is stamped on copies. For example, three sections
    // give three 92-byte entries, 276 bytes in all, each starting with 3.
    section.Count = static_cast<int32_t>(sections.size());
    out += section.Encode();
  }
  return out;
}

std::vector<t_SectionData> t_SectionData::DecodeAll(std::string_view raw) {
  t_SectionData first;
  // Only the first entry's Count sets the number of entries; a Count of 3 needs at least 276
  // bytes, otherwise nothing is returned.
  if (!first.Decode(raw) || first.Count <= 0 ||
      raw.size() / kRawSize < static_cast<size_t>(first.Count))
    return {};
  std::vector<t_SectionData> out(static_cast<size_t>(first.Count));
  // Each entry is decoded from its own 92-byte slice, and later entries' Count fields are read but
  // not compared.
  for (size_t i = 0; i < out.size(); ++i) out[i].Decode(raw.substr(i * kRawSize, kRawSize));
  return out;
}

}  // namespace glx
