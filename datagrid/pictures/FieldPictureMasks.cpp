/*
 * Reads and rewrites the tab-separated PictureMasks lines of a dataset or control by field name,
 * and checks texts against masks with the picture validator. Reading takes the first line that
 * parses for the field. When asked, a picture defined by a TdcTable's own file overrides the list
 * and is written back into it. Writing merges the chosen parts into the field's existing line,
 * appends a new line, or deletes the line. ValidatePictureMasks runs this reading over every field
 * of a dataset before a post.
 */
#include "datagrid/pictures/FieldPictureMasks.h"

#include <optional>

#include "datagrid/datasets/DcTable.h"
#include "datagrid/datasets/ExtensionLines.h"
#include "datagrid/Intl.h"
#include "datagrid/pictures/PictureValidator.h"
#include "datagrid/StringHelpers.h"
#include "framework/base/Strings.h"
#include "framework/db/DataSet.h"
#include "framework/db/DatabaseError.h"
#include "framework/db/Field.h"

namespace {

// Without a tab, the whole line is taken as the name.
AnsiString leadingName(const AnsiString& line) { return line.substr(0, line.find('\t')); }

// The refusal text; the built-in one when the library's texts are not set up.
AnsiString pictureValidateError() {
  if (dcIntlDefaults) return dcIntlDefaults->UserMessages()->PictureValidateError;
  return TdcUserMessagesIntl().PictureValidateError;
}

}  // namespace

FieldPictureMask GetFieldPictureMask(const TObject* DataSet, const AnsiString& FieldName) {
  const TStrings* list = GetPictureMaskList(DataSet);
  if (!list) return {};
  for (int i = 0; i < list->Count(); ++i) {
    const std::optional<PictureMaskLine> line = ReadPictureMaskLine(list->Strings(i));
    // Lines that do not parse are skipped, and the first valid line for the field wins.
    if (line && StrEqualNoCase(line->FieldName, FieldName)) return {line->Mask, line->AutoFill, line->UseInGrid};
  }
  return {};
}

FieldPictureMask GetFieldPictureMask(TObject* DataSet, const AnsiString& FieldName, bool UseTableMask) {
  FieldPictureMask line = GetFieldPictureMask(static_cast<const TObject*>(DataSet), FieldName);
  if (!UseTableMask) return line;
  const AnsiString own = GetTableOwnPicture(DataSet, FieldName);
  if (own.empty()) return line;
  // The list is rewritten only when it held a different, non-empty mask; with no mask there, the
  // table's picture is returned without being stored.
  if (!line.Mask.empty() && line.Mask != own)
    SetFieldPictureMask(DataSet, FieldName, own, false, false, true, false, false);
  line.Mask = own;
  return line;
}

AnsiString GetTableOwnPicture(TObject* DataSet, const AnsiString& FieldName) {
  auto* table = dynamic_cast<TdcTable*>(DataSet);
  return table ? table->OwnPicture(FieldName) : AnsiString();
}

void SetFieldPictureMask(TObject* DataSet, const AnsiString& FieldName, const AnsiString& Mask, bool SetUseInGrid,
                         bool SetAutoFill, bool SetMask, bool UseInGrid, bool AutoFill) {
  TStrings* list = GetPictureMaskList(DataSet);
  if (!list) return;
  const AnsiString own = GetTableOwnPicture(DataSet, FieldName);
  int found = -1;
  // Lines are matched by the text before the tab, so a line that does not parse is still found and
  // replaced; in that case it starts from a default line.
  for (int i = 0; i < list->Count() && found < 0; ++i)
    if (StrEqualNoCase(leadingName(list->Strings(i)), FieldName)) found = i;
  PictureMaskLine line;
  if (found >= 0) {
    if (const std::optional<PictureMaskLine> old = ReadPictureMaskLine(list->Strings(found))) line = *old;
  }
  line.FieldName = FieldName;
  if (SetMask) line.Mask = own.empty() ? Mask : own;
  if (SetAutoFill) line.AutoFill = AutoFill;
  if (SetUseInGrid) line.UseInGrid = UseInGrid;
  // Clearing the mask removes the whole line, auto-fill and grid flags included.
  if (line.Mask.empty()) {
    if (found >= 0) list->Delete(found);
    return;
  }
  const std::optional<AnsiString> text = WritePictureMaskLine(line);
  // A line that cannot be written leaves the list unchanged.
  if (!text) return;
  if (found >= 0)
    list->Put(found, *text);
  else
    list->Add(*text);
}

bool IsTextCompleteForMask(const AnsiString& Mask, const AnsiString& Text) {
  if (Text.empty()) return true;
  // Auto-fill is off and the text is copied, so the caller's text is never completed or changed.
  TdcPictureValidator validator(Mask, false);
  AnsiString copy = Text;
  return validator.Picture(copy, false) == picComplete;
}

void ValidatePictureMasks(TDataSet* DataSet, const TdcInvalidValueEvent& OnInvalidValue) {
  if (!DataSet) return;
  for (int i = 0; i < DataSet->FieldCount(); ++i) {
    TField* field = DataSet->Fields()[i];
    const AnsiString mask = GetFieldPictureMask(DataSet, field->FieldName(), true).Mask;
    // Read-only fields are skipped even when their text fails the mask.
    if (mask.empty() || IsTextCompleteForMask(mask, field->Text()) || field->ReadOnly()) continue;
    field->FocusControl();
    if (OnInvalidValue) OnInvalidValue(DataSet, field);
    DatabaseError(pictureValidateError() + field->DisplayName());
  }
}

void NotifyDesignerModified(TObject*) {}
