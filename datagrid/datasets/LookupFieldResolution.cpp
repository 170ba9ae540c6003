/*
 * Fills the lookup fields of a library dataset from internal TdcTable objects kept in the
 * dataset's extension. RefreshLookupFields walks the LookupFields lines, reuses a table with the
 * same database, table name and links or opens a new read-only one, and positions each table at
 * most once per refresh; later lines served by the same table take the result kept in
 * LookupPositioned and LookupFound. PositionLookupTable and FindLookupFieldValue serve a lookup
 * control and a single field from the same link tokens.
 */
#include "datagrid/datasets/LookupFieldResolution.h"

#include <optional>

#include "datagrid/datasets/DcEngineHelpers.h"
#include "datagrid/datasets/DcTable.h"
#include "datagrid/datasets/ExtensionLines.h"
#include "datagrid/datasets/ExtensionProperties.h"
#include "datagrid/datasets/LocateText.h"
#include "datagrid/datasets/LookupFieldLists.h"
#include "framework/base/Strings.h"
#include "framework/base/TextCompare.h"
#include "framework/db/Field.h"

namespace {

// One key search takes at most six values, so at most twelve link tokens.
constexpr size_t kMostKeyValues = 6;

// Tokens alternate this dataset's field and the lookup table's field, so only even indexes name
// master fields: {"CustNo","Id","Region","Code"} checks CustNo and Region. No tokens answers true.
bool MasterFieldsPresent(TDataSet& dataSet, const std::vector<AnsiString>& tokens) {
  for (size_t i = 0; i < tokens.size(); i += 2)
    if (!dataSet.FindField(tokens[i])) return false;
  return true;
}

void HideField(TDataSet& dataSet, const AnsiString& name) {
  if (TField* field = dataSet.FindField(name)) field->SetVisible(false);
}

AnsiString CutAtDot(const AnsiString& name) { return name.substr(0, name.find('.')); }

TdcTable* FindTable(TdcLookupTableList& tables, const LookupFieldLine& line, const AnsiString& links) {
  for (TdcTable* table : tables)
    if (table->DatabaseName() == line.DatabaseName && table->TableName() == line.TableNameInUse() &&
        SameText(table->LookupLinksLine, links))
      return table;
  return nullptr;
}

// A new internal table for the line, open; nullptr when any step fails.
TdcTable* OpenLookupTable(TDataSet& owner, const LookupFieldLine& line) {
  // On any failure the half-set-up table is deleted here, so a failed open leaves no table behind.
  auto* table = new TdcTable(&owner);
  try {
    table->SetDatabaseName(line.DatabaseName);
    table->SetTableName(line.TableNameInUse());
    if (line.IndexFields.empty()) {
      table->SetIndexName(line.IndexName);
    } else {
      const AnsiString name = table->IndexNameForFields(line.IndexFieldText());
      // When IndexNameForFields answers "?" no index name is set.
      if (name != "?") table->SetIndexName(name);
    }
    table->SetReadOnly(true);
    table->Open();
  } catch (...) {
    delete table;
    return nullptr;
  }
  return table;
}

}  // namespace

TdcLookupTableList* GetLookupTableList(TDataSet* DataSet) {
  DcDataSetExtension* extension = ExtensionOf(DataSet);
  return extension ? &extension->LookupTables() : nullptr;
}

bool PositionByLinks(TdcTable* LookupTable, TDataSet* DataSet, const std::vector<AnsiString>& LinkTokens) {
  if (LinkTokens.size() < 2) return false;
  // Without index fields no key search is possible, so only the first pair is used: the master
  // field's value is located in the field LinkTokens[1], exactly and without case.
  if (LookupTable->IndexFieldCount() == 0) {
    TField* master = DataSet->FindField(LinkTokens[0]);
    return master && TdcTableLocateValue(LookupTable, master->AsString(), LinkTokens[1], false, mtExactMatch);
  }
  // For example 4 tokens give 2 key values; 5 tokens, or 14, answer false.
  if (LinkTokens.size() % 2 != 0 || LinkTokens.size() > 2 * kMostKeyValues) return false;
  std::vector<AnsiString> values;
  // Only the master fields' values go to FindKeyValues, in pair order; the lookup table's field
  // names at odd indexes are not used on this path.
  for (size_t i = 0; i < LinkTokens.size(); i += 2) {
    TField* master = DataSet->FindField(LinkTokens[i]);
    if (!master) return false;
    values.push_back(master->AsString());
  }
  return FindKeyValues(LookupTable, values);
}

void RefreshLookupFields(TDataSet* DataSet, TStrings& LookupFields, TStrings& LookupLinks,
                         TdcLookupTableList& LookupTableList) {
  // Cleared so that each table is positioned at most once for this record, however many lines
  // share it.
  for (TdcTable* table : LookupTableList) table->LookupPositioned = false;
  for (int i = 0; i < LookupFields.Count(); ++i) {
    const std::optional<LookupFieldLine> line = ReadLookupFieldLine(LookupFields.Strings(i));
    if (!line) continue;
    const AnsiString links = i < LookupLinks.Count() ? LookupLinks.Strings(i) : AnsiString();
    TdcTable* table = FindTable(LookupTableList, *line, links);
    if (!table) {
      table = OpenLookupTable(*DataSet, *line);
      // A line whose table cannot be opened or reopened is skipped, and its field keeps its value.
      if (!table) continue;
      table->LookupLinksLine = links;
      LookupTableList.push_back(table);
    } else if (!table->Active()) {
      try {
        table->Open();
      } catch (const Exception&) {
        continue;
      }
    }
    const std::vector<AnsiString> tokens = ReadLookupLinkTokens(links);
    // A missing master field hides this line's field and ends the whole refresh, so later lines
    // are not filled for this record.
    if (!MasterFieldsPresent(*DataSet, tokens)) {
      HideField(*DataSet, line->FieldName);
      return;
    }
    const bool positionedBefore = table->LookupPositioned;
    const bool foundBefore = table->LookupFound;
    bool foundNow = false;
    if (!positionedBefore) {
      // LookupPositioning is raised only while the table moves, and cleared before a thrown
      // exception goes on.
      table->LookupPositioning = true;
      try {
        foundNow = PositionByLinks(table, DataSet, tokens);
      } catch (...) {
        table->LookupPositioning = false;
        throw;
      }
      table->LookupPositioning = false;
      table->LookupFound = foundNow;
    }
    TField* target = DataSet->FindField(line->FieldName);
    if (target) {
      TField* source = table->FindField(line->LookupField);
      // The first line on a table clears the field when nothing was found and copies the source
      // otherwise; a later line on the same table has foundNow false, so it clears when the
      // earlier positioning failed and copies when it succeeded. A missing source field leaves the
      // target unchanged.
      if (!foundNow && (!positionedBefore || !foundBefore))
        target->SetAsString("");
      else if (source)
        target->SetAsString(source->AsString());
    }
    table->LookupPositioned = true;
  }
}

bool PositionLookupTable(TDataSet* DataSet, TdcTable* LookupTable, const AnsiString& FieldName,
                         AnsiString& FirstLinkField) {
  // Pruning first keeps index i of the LookupFields and LookupLinks lists paired with the
  // dataset's present fields.
  RemoveEntriesOfMissingFields(DataSet, GetLookupFieldList(DataSet), GetLookupLinkList(DataSet),
                               GetControlTypeList(DataSet));
  TStrings* fields = GetLookupFieldList(DataSet);
  if (!fields) return false;
  for (int i = 0; i < fields->Count(); ++i) {
    const std::optional<LookupFieldLine> line = ReadLookupFieldLine(fields->Strings(i));
    // Unlike GetLookupLinks, field names are compared here without case.
    if (!line || !SameText(line->FieldName, FieldName)) continue;
    // Table names are compared up to the first dot, so "Customer.db" and "CUSTOMER" agree; only
    // then is the line's index put on the table, otherwise it is positioned with its current
    // index.
    if (SameText(CutAtDot(LookupTable->TableName()), CutAtDot(line->TableName))) {
      if (line->IndexFields.empty()) {
        if (LookupTable->IndexName() != line->IndexName) LookupTable->SetIndexName(line->IndexName);
      } else {
        // LookupSwitch is raised while the index changes and cleared even when the change throws.
        LookupTable->LookupSwitch = true;
        try {
          LookupTable->SelectIndexForFields(line->IndexFieldText());
        } catch (...) {
          LookupTable->LookupSwitch = false;
          throw;
        }
        LookupTable->LookupSwitch = false;
      }
    }
    TStrings* linkList = GetLookupLinkList(DataSet);
    const std::vector<AnsiString> tokens =
        ReadLookupLinkTokens(linkList && i < linkList->Count() ? linkList->Strings(i) : AnsiString());
    if (!MasterFieldsPresent(*DataSet, tokens)) {
      HideField(*DataSet, line->FieldName);
      return false;
    }
    // Set before positioning, so the caller gets the first link token even when PositionByLinks
    // answers false.
    FirstLinkField = tokens.empty() ? AnsiString() : tokens.front();
    return PositionByLinks(LookupTable, DataSet, tokens);
  }
  // No line for the field answers false and leaves FirstLinkField unchanged.
  return false;
}

bool FindLookupFieldValue(TField* Field, AnsiString& Value, AnsiString& LookupField) {
  TdcLookupTableList* tables = Field ? GetLookupTableList(Field->DataSet()) : nullptr;
  if (!tables) return false;
  const LookupSpec spec = GetLookupSpec(Field);
  for (TdcTable* table : *tables) {
    // Database and table name must match exactly and the links without case, as FindTable tests
    // them.
    if (table->DatabaseName() != spec.DatabaseName || table->TableName() != spec.TableName ||
        !SameText(table->LookupLinksLine, spec.Links))
      continue;
    LookupField = spec.LookupField;
    const std::vector<AnsiString> tokens = ReadLookupLinkTokens(spec.Links);
    // Only the first master field gives a key value, however many pairs the links hold; Value and
    // LookupField are set even when FindKeyValues then fails.
    TField* master = tokens.empty() ? nullptr : Field->DataSet()->FindField(tokens.front());
    Value = master ? master->AsString() : AnsiString();
    return FindKeyValues(table, {Value});
  }
  return false;
}
