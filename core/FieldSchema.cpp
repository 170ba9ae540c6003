/*
 * Builds record structures from the program's embedded catalogue. structureCodes parses the
 * catalogue resources once. BuildSchemaStructure then walks a code's field list, creates a text,
 * packed or date descriptor for each field through the New*Field helpers, and adds it at its
 * position. IsStructureCode and BareBufferLength answer from the same parsed list without building
 * anything.
 */
#include "core/FieldSchema.h"

#include <string_view>

#include "framework/base/Exception.h"
#include "framework/base/Locale.h"
#include "framework/base/TextCase.h"
#include "platform/os/Resources.h"
#include "resources/reader/RecordStructures.h"

namespace {

using qn::catalogue::StructureCode;
using qn::catalogue::StructureFieldKind;

constexpr std::string_view kStructures = "STRUCTURES";

const std::vector<StructureCode>& structureCodes() {
  // The static is initialised once; if the lambda throws (the resource is missing or unparseable),
  // the static stays unset and the next call tries again.
  static const std::vector<StructureCode> codes = [] {
    const std::optional<std::string_view> text = qn::os::findResource(kStructures, "CATALOGUE");
    if (!text) throw EInvalidOperation("The record structures are missing from the program");
    // The entries whose layouts a structure is built from.
    std::vector<qn::catalogue::CatalogueEntry> entries;
    // Every CATALOGUE resource except the structures list itself is parsed as an entry that the
    // layouts may refer to.
    for (const qn::os::NamedResource& entry : qn::os::resourcesOfKind("CATALOGUE"))
      if (entry.name != kStructures)
        entries.push_back(qn::catalogue::parseCatalogueEntry(entry.bytes, std::string(entry.name)));
    return qn::catalogue::parseRecordStructures(*text, "structures", entries);
  }();
  return codes;
}

template <typename Descriptor>
Descriptor* addNew(TQNFileStructure& structure, std::unique_ptr<Descriptor> field, int index) {
  // The pointer is taken before the unique_ptr moves into the structure, so the caller gets the
  // descriptor that the structure now owns.
  Descriptor* added = field.get();
  structure.AddField(index, std::move(field));
  return added;
}

}  // namespace

TStringFieldInfo* NewStringField(TQNFileStructure& structure, const AnsiString& name, int index, uint8_t controlKind,
                                 int offset, int size) {
  auto field = std::make_unique<TStringFieldInfo>();
  field->Name = name;
  field->Offset = offset;
  field->ControlKind = controlKind;
  field->SetSize(size);
  return addNew(structure, std::move(field), index);
}

TPacDecFieldInfo* NewPackedField(TQNFileStructure& structure, const AnsiString& name, int index, uint8_t controlKind,
                                 int decimals, int offset, int size) {
  auto field = std::make_unique<TPacDecFieldInfo>();
  field->Name = name;
  field->Offset = offset;
  field->ControlKind = controlKind;
  field->Decimals = decimals;
  field->SetSize(size);  // after the decimals: the display mask is built from them
  return addNew(structure, std::move(field), index);
}

TDateFieldInfo* NewDateField(TQNFileStructure& structure, const AnsiString& name, int index, uint8_t controlKind,
                             int offset, int size) {
  auto field = std::make_unique<TDateFieldInfo>();
  field->Name = name;
  field->Offset = offset;
  field->ControlKind = controlKind;
  field->SetSize(size);
  // The order letter is the short date format's first letter when that is M or Y, and D otherwise;
  // "dd/MM/yyyy" gives D and a four-digit year, and "M/d/yy" gives M and two digits.
  const AnsiString format = UpperCase(Locale().ShortDateFormat);
  const char first = format.empty() ? 'D' : format[0];
  field->OrderLetter = first == 'M' || first == 'Y' ? first : 'D';
  field->FourDigitYear = format.find("YYYY") != AnsiString::npos;
  return addNew(structure, std::move(field), index);
}

std::unique_ptr<TQNFileStructure> BuildSchemaStructure(const AnsiString& code) {
  const StructureCode* entry = qn::catalogue::findStructure(structureCodes(), code);
  // An unknown code and a code whose entry has no schema both give null.
  if (!entry || !entry->hasSchema) return nullptr;
  auto structure = std::make_unique<TQNFileStructure>();
  int index = 0;
  for (const auto& f : entry->fields) {
    switch (f.kind) {
      case StructureFieldKind::Text: NewStringField(*structure, f.name, index, f.control, f.offset, f.size); break;
      case StructureFieldKind::Packed:
        NewPackedField(*structure, f.name, index, f.control, f.decimals, f.offset, f.size);
        break;
      case StructureFieldKind::Date: NewDateField(*structure, f.name, index, f.control, f.offset, f.size); break;
    }
    // The index counts every catalogue field, so each descriptor's position follows the
    // catalogue's field order.
    ++index;
  }
  // An explicit buffer length wins; otherwise FitBufferToRecord sizes the buffer.
  if (entry->bufferLength)
    structure->SetBufferLength(*entry->bufferLength);
  else
    structure->FitBufferToRecord();
  return structure;
}

bool IsStructureCode(const AnsiString& code) { return qn::catalogue::findStructure(structureCodes(), code) != nullptr; }

std::optional<int> BareBufferLength(const AnsiString& code) {
  const StructureCode* entry = qn::catalogue::findStructure(structureCodes(), code);
  return entry ? entry->bareLength : std::nullopt;
}
