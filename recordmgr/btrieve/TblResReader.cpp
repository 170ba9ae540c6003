/*
 * Finds a record layout compiled into the program under its name, decodes it, and turns each of
 * its fields into a field cache item of the bound table. Read looks the resource up and hands its
 * bytes to ReadLayout. ReadLayout decodes them and handles each kind of failure in its own way.
 * Items are added only for a layout that decodes. Both methods cut the name to 255 characters.
 */
#include "recordmgr/btrieve/TblResReader.h"

#include <algorithm>
#include <cstring>

#include "framework/base/Exception.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/kernel/Dialogs.h"
#include "platform/os/Resources.h"
#include "recordmgr/engine/BaseTable.h"
#include "recordmgr/EngineError.h"
#include "recordmgr/engine/FieldCache.h"
#include "recordmgr/engine/FieldDescriptor.h"
#include "resources/reader/LayoutResource.h"

namespace {

// Layout names longer than this are not looked for beyond it.
constexpr size_t kLayoutNameLength = 255;

FieldDescriptor descriptorOf(const qn::catalogue::LayoutResourceField& field) {
  FieldDescriptor descriptor;
  // Zero-filled, so a name of 31 or more characters still ends with a zero byte and any part not
  // set reads 0.
  std::memset(&descriptor, 0, sizeof descriptor);
  descriptor.FieldNumber = field.fieldNumber;
  std::memcpy(descriptor.FieldName, field.name.data(), std::min(field.name.size(), FieldDescriptor::NameSize - 1));
  descriptor.FieldType = field.fieldType;
  descriptor.FieldSubType = field.subType;
  descriptor.FieldUnits1 = static_cast<int16_t>(field.units1);
  descriptor.FieldUnits2 = static_cast<int16_t>(field.units2);
  descriptor.Offset = field.offset;
  descriptor.FieldLength = field.length;
  return descriptor;
}

}  // namespace

AnsiString TTblResReader::Version() const { return AnsiString(qn::catalogue::kLayoutVersion); }

AnsiString TTblResReader::Terminator() const { return AnsiString(qn::catalogue::kLayoutTerminator); }

bool TTblResReader::Read(const AnsiString& LayoutName) {
  const AnsiString name = LayoutName.substr(0, kLayoutNameLength);
  const auto bytes = qn::os::findResource(name, qn::catalogue::kLayoutResourceKind);
  // A missing resource answers false without any decoding.
  return bytes && ReadLayout(name, *bytes);
}

bool TTblResReader::ReadLayout(const AnsiString& LayoutName, std::string_view Bytes) {
  using qn::catalogue::LayoutDecodeOutcome;
  // Cut again so that a direct caller gets the same 255-character limit as Read.
  const AnsiString name = LayoutName.substr(0, kLayoutNameLength);
  const qn::catalogue::LayoutDecodeResult decoded = qn::catalogue::decodeLayoutResource(Bytes);
  switch (decoded.outcome) {
    case LayoutDecodeOutcome::Read: break;
    case LayoutDecodeOutcome::OldFormat:
      MessageDlg("Error - Resource [" + name + "]  in old format. Re-compile with RESMAIN.EXE", mtError, {mbOK}, 0);
      // The message is shown first. Terminate is skipped when there is no Application object.
      if (Application) Application->Terminate();
      return false;
    case LayoutDecodeOutcome::UnknownVersion: return false;
    case LayoutDecodeOutcome::VersionNotANumber: throw EConvertError(AnsiString(decoded.error));
    case LayoutDecodeOutcome::Damaged:
      RaiseEngineErrorText(DBIERR_INVALIDRECSTRUCT, "Layout " + name + ": " + AnsiString(decoded.error));
  }

  // Items are made in layout order, each handed the cache when it is constructed. The pointer from
  // new is not kept here.
  TKorvoFieldCache* cache = Table()->FieldCache();
  for (const qn::catalogue::LayoutResourceField& field : decoded.layout->fields)
    new TFieldCacheItem(cache, field.localSize, field.localType, field.fieldNumber, descriptorOf(field));
  return true;
}
