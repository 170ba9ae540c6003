/*
 * Lets the user filter a dataset through a form, in one of two ways: a record filter installed
 * through a hidden helper form, or a rewrite of a query's SQL statement. A data link follows the
 * dataset's active state and resets the criteria when it closes. Execute runs the form, stores its
 * criteria with field names found from their labels, and ApplyCriteria picks the way. savedSql_
 * keeps the statement as first written so each rewrite starts from it and ResetFilter can restore
 * it; fieldDescriptions_ lists the searchable fields, per statement table when the query can be
 * described.
 */
#include "datagrid/filter/FilterDialog.h"

#include "datagrid/datasets/DcTable.h"
#include "datagrid/datasets/ExtensionProperties.h"
#include "datagrid/filter/FilterDialogForm.h"
#include "datagrid/filter/FilterDummyForm.h"
#include "datagrid/Intl.h"
#include "datagrid/SelectedLists.h"
#include "datagrid/StringHelpers.h"
#include "framework/base/ClassRegistry.h"
#include "framework/base/Exception.h"
#include "framework/base/PublishedProperties.h"
#include "recordmgr/DatasetFieldTypes.h"
#include "recordmgr/FrameworkTable.h"
#include "framework/db/DataSet.h"
#include "framework/db/DataSource.h"
#include "framework/db/Field.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/kernel/Dialogs.h"
#include "framework/ui/kernel/Screen.h"

namespace {

// Both sides of a label comparison are blanked, so "First~Name" and "First Name" match.
AnsiString blankedLabel(const AnsiString& label) { return StrReplaceCharByChar(label, '~', ' '); }

}  // namespace

// The navigator connects a dialog it makes by this property's name.
void TdcFilterDialog::PublishProperties(PropertyPublisher<TdcFilterDialog>& publish) {
  publish.Object("DataSource", &TdcFilterDialog::DataSource, &TdcFilterDialog::SetDataSource);
}

// Passes the linked dataset's open and close to the dialog, which resets its filter on close.
void TdcFilterDataLink::ActiveChanged() { dialog_.DataSetActiveChanged(Active()); }

TdcFilterDialog::TdcFilterDialog(TComponent* AOwner)
    : TdcCustomDialog(AOwner), memoBuffer_(static_cast<size_t>(IntMax(dcIntlDefaults->FilterMemoSize, 1))) {
  // The helper form holds a reference to this dialog; the installed record filter calls into it.
  dummyForm_ = std::make_unique<TdcDummyForm>(nullptr, *this);
}

TdcFilterDialog::~TdcFilterDialog() {
  // The installed handler calls into dummyForm_, which goes with this dialog, so it is removed
  // while the dataset is still the linked one.
  if (filteredDataSet_ && link_.DataSet() == filteredDataSet_)
    WriteEventProperty<TFilterRecordEvent>(filteredDataSet_, "OnFilterRecord", TFilterRecordEvent());
}

TDataSet* TdcFilterDialog::GetPrimaryDataSet() { return link_.DataSet(); }

void TdcFilterDialog::SetDataSource(TDataSource* Value) {
  link_.SetDataSource(Value);
  TDataSet* dataSet = GetPrimaryDataSet();
  // Connecting a TTable-derived dataset forces filtering by record filter.
  if (dataSet && ClassInheritsFromName(dataSet->ClassInfo(), "TTable")) filterMethod_ = fdByFilter;
}

bool TdcFilterDialog::HasStatement(TDataSet* DataSet) const {
  // Any dataset with a string-list property named Sql counts as having a statement.
  return ReadStringListProperty(DataSet, "Sql").has_value();
}

void TdcFilterDialog::SetFilterMethod(TdcFilterMethod Value) {
  TDataSet* dataSet = GetPrimaryDataSet();
  // With no dataset connected, any method is accepted; the check runs only against a connected
  // one.
  if (Value != fdByFilter && dataSet && !ClassInheritsFromName(dataSet->ClassInfo(), "TQuery") &&
      !HasStatement(dataSet)) {
    MessageDlg("Invalid FilterMethod for Dataset. \rOnly fdByFilter is supported for this type of Dataset", mtWarning,
               {mbOK}, 0);
    return;
  }
  filterMethod_ = Value;
}

void TdcFilterDialog::SetDlgHeight(int Value) {
  // Heights of 267 or less are ignored without a warning.
  if (Value > 267) dlgHeight_ = Value;
}

void TdcFilterDialog::DoInitDialog(TdcFilterDlg* Dialog) {
  if (OnInitDialog) OnInitDialog(Dialog);
}

void TdcFilterDialog::DoSelectField(const AnsiString& FieldName, AnsiString& PictureMask, TStrings* ComboList) {
  if (OnSelectField) OnSelectField(this, FieldName, PictureMask, ComboList);
}

void TdcFilterDialog::DataSetActiveChanged(bool Active) {
  // Only a close under record filtering resets; opening, or the query method, keeps the criteria.
  if (Active || filterMethod_ != fdByFilter) return;
  TDataSet* dataSet = GetPrimaryDataSet();
  if (!criteria_.empty() && dataSet && ClassInheritsFromName(dataSet->ClassInfo(), "TBDEDataSet"))
    SetFilterOptionsEnabled(dataSet, false);
  ResetFilter();
}

void TdcFilterDialog::ResetFilter() {
  criteria_.clear();
  TDataSet* dataSet = GetPrimaryDataSet();
  // The original statement is put back only under query modification, and only when an earlier
  // rewrite saved it.
  if (filterMethod_ != fdByQueryModify || !dataSet || savedSql_.Count() == 0 || !HasStatement(dataSet)) return;
  // The statement list is written by name ("Sql" and "SQL" are one property), from a copy, so a
  // setter that copies its argument never reads the list it is clearing.
  StringList original;
  original.Assign(savedSql_);
  SetSQL(dataSet, &original);
  // Emptied so the next ModifyQuery saves the statement afresh.
  savedSql_.Clear();
}

void TdcFilterDialog::BuildFieldDescriptions() {
  fieldDescriptions_.clear();
  TDataSet* dataSet = GetPrimaryDataSet();
  if (!dataSet) return;
  // Under query modification the fields come from each table the statement names; when that fails,
  // the dataset's own fields are used.
  if (filterMethod_ == fdByQueryModify && DescribeQueryTables(dataSet)) return;
  for (int i = 0; i < dataSet->FieldCount(); ++i) {
    TField* field = dataSet->Fields()[i];
    fieldDescriptions_.push_back({field->FieldName(), field->FieldName(), "", field->DataType(), field->DisplayLabel(),
                                  static_cast<int16_t>(field->Size())});
  }
}

std::unique_ptr<TDataSet> TdcFilterDialog::OpenTableOfStatement(TDataSet* DataSet, const AnsiString& TableName) {
  const AnsiString database = GetDatabaseName(DataSet);
  const AnsiString session = GetSessionName(DataSet);
  // A record-manager table first; a database the table cannot reach (an SQL one) is asked through
  // a dataset of the statement's own class.
  try {
    // Opened read-only, as it is only read for its field list.
    auto table = std::make_unique<TTable>(nullptr);
    table->SetDatabaseName(database);
    if (!session.empty()) table->SetSessionName(session);
    table->SetTableName(TableName);
    table->SetReadOnly(true);
    table->Open();
    return table;
  } catch (const Exception&) {
  }
  try {
    // A dataset of the statement's class is made only when that class is registered.
    std::unique_ptr<TDataSet> query(dynamic_cast<TDataSet*>(FindRegisteredClass(DataSet->ClassName())
                                                                ? CreateComponentByClassName(DataSet->ClassName(), nullptr)
                                                                : nullptr));
    if (!query) return nullptr;
    SetDatabaseName(query.get(), database);
    if (!session.empty()) WriteStringProperty(query.get(), "SessionName", session);
    StringList statement;
    statement.Add("Select * from " + TableName);
    // A false result means the new dataset took no statement, so no table can be read through it.
    if (!SetSQL(query.get(), &statement)) return nullptr;
    query->Open();
    return query;
  } catch (const Exception&) {
    // Any failure here makes DescribeQueryTables drop every description gathered so far.
    return nullptr;
  }
}

bool TdcFilterDialog::DescribeQueryTables(TDataSet* DataSet) {
  const std::optional<TStrings*> sql = ReadStringListProperty(DataSet, "Sql");
  if (!sql || !*sql || !ClassInheritsFromName(DataSet->ClassInfo(), "TBDEDataSet")) return false;
  // The statement as written, not an earlier rewrite of it.
  const std::vector<FilterTableReference> tables =
      ReadFilterTableReferences(savedSql_.Count() > 0 ? static_cast<const TStrings&>(savedSql_) : **sql);
  if (tables.empty()) return false;
  // A name counts as taken once in the list, so a field of the same name in a second table gets a
  // new unique FieldName while OriginalFieldName keeps its own.
  auto taken = [this](const AnsiString& name) { return FindFieldDescription(name) != nullptr; };
  for (const FilterTableReference& reference : tables) {
    std::unique_ptr<TDataSet> table = OpenTableOfStatement(DataSet, reference.Name);
    if (!table) {
      fieldDescriptions_.clear();
      return false;
    }
    for (int i = 0; i < table->FieldCount(); ++i) {
      TField* field = table->Fields()[i];
      TField* shown = DataSet->FindField(field->FieldName());
      // A label set on the table's field wins; otherwise the label of the dataset's field of that
      // name, then the bare name.
      const AnsiString label = field->DisplayLabel() != field->FieldName() ? field->DisplayLabel()
                               : shown                                     ? shown->DisplayLabel()
                                                                           : field->FieldName();
      fieldDescriptions_.push_back({UniqueFieldDefName(field->FieldName(), taken), field->FieldName(),
                                    reference.Alias.empty() ? reference.Name : reference.Alias, field->DataType(),
                                    label, static_cast<int16_t>(field->Size())});
    }
  }
  return true;
}

TdcDBFieldInfo* TdcFilterDialog::FindFieldDescription(const AnsiString& FieldName) {
  for (TdcDBFieldInfo& description : fieldDescriptions_)
    if (StrEqualNoCase(description.FieldName, FieldName)) return &description;
  return nullptr;
}

AnsiString TdcFilterDialog::FieldNameOfLabel(const AnsiString& Label) {
  const AnsiString wanted = blankedLabel(Label);
  for (const TdcDBFieldInfo& description : fieldDescriptions_)
    if (StrEqualNoCase(blankedLabel(description.DisplayLabel), wanted)) return description.FieldName;
  // Labels not among the descriptions are looked up in the dataset's own fields.
  return FieldNameFromDisplayLabel(GetPrimaryDataSet(), Label);
}

bool TdcFilterDialog::Execute() {
  TDataSet* dataSet = GetPrimaryDataSet();
  if (!dataSet) return false;
  // Query modification may start with the dataset closed; only the record filter needs it open.
  if (!dataSet->Active() && filterMethod_ == fdByFilter) {
    MessageDlg("Dataset must be active to perform local filtering (FilterMethod=fdByFilter).", mtError, {mbOK}, 0);
    return false;
  }
  // Only a warning: the dialog still runs, and the null word is not compared here.
  if (fieldOperators_.OrChar() == fieldOperators_.AndChar())
    MessageDlg("And and Or Operators have the same value.", mtWarning, {mbOK}, 0);

  HourglassCursor hourglass;
  auto form = std::make_unique<TdcFilterDlg>(Application, *this);
  struct FormInUse {
    TdcFilterDlg*& slot;
    // Clears form_ on every exit, exceptions included; declared after form, it runs before the
    // form is destroyed, so form_ never points at a freed form.
    ~FormInUse() { slot = nullptr; }
  } inUse{form_};
  form_ = form.get();
  form->SetCaption(Caption);
  form->FillFieldList(true);
  // Cancelling keeps the previous criteria and filter as they were.
  if (form->runModal() != mrOk) return false;
  // An unchanged form with filtering already enabled needs nothing reapplied.
  if (!form->Modified() && GetFilterOptionsEnabled(dataSet)) return true;

  criteria_ = form->WorkingCriteria();
  // Names always come from the labels, overwriting whatever the form stored.
  for (TdcFieldInfo& criterion : criteria_) criterion.FieldName = FieldNameOfLabel(criterion.DisplayLabel);
  ApplyCriteria(dataSet);
  return true;
}

void TdcFilterDialog::ApplyCriteria(TDataSet* DataSet) {
  SetFilterOptionsEnabled(DataSet, true);
  // A dataset that is neither TdcQuery-derived nor has a statement always gets the record filter,
  // whatever the method.
  if (!ClassInheritsFromName(DataSet->ClassInfo(), "TdcQuery") && !HasStatement(DataSet)) {
    InstallRecordFilter(DataSet);
    return;
  }
  if (filterMethod_ == fdByFilter) {
    InstallRecordFilter(DataSet);
  } else if (filterMethod_ == fdByQueryModify) {
    HourglassCursor hourglass;
    ModifyQuery(DataSet);
  }
}

void TdcFilterDialog::InstallRecordFilter(TDataSet* DataSet) {
  // The dataset is opened first, as the range and the handler below both need it open.
  if (!DataSet->Active()) DataSet->Open();
  if (auto* table = dynamic_cast<TdcTable*>(DataSet); table && !table->MasterSource()) {
    // A range left by an earlier call is cancelled before a new one is tried; the flag records
    // whether this call applied one.
    if (indexRangeApplied_) table->CancelRange();
    indexRangeApplied_ =
        ApplyFilterIndexRange(*table, criteria_, fieldOperators_, FilterOptimization, UpperRangePadChar);
  }
  dummyForm_->SetDataSet(DataSet);
  TFilterRecordEvent test;
  // With no criteria the handler stays empty, and writing it removes the record filter.
  if (!criteria_.empty()) test = [form = dummyForm_.get()](TDataSet* dataSet, bool& accept) { form->FilterRecord(dataSet, accept); };
  if (WriteEventProperty<TFilterRecordEvent>(DataSet, "OnFilterRecord", test)) {
    // The dataset is remembered only while a real handler is installed, for the destructor to
    // remove it.
    filteredDataSet_ = test ? DataSet : nullptr;
    WriteBooleanProperty(DataSet, "Filtered", true);
  }
}

void TdcFilterDialog::ModifyQuery(TDataSet* DataSet) {
  // The clause is built before the dataset closes, so a clause error leaves the dataset closed
  // after its warning.
  const FilterClause clause =
      BuildFilterClause(criteria_, fieldDescriptions_,
                        FilterSqlSettings{fieldOperators_, UpperRangePadChar, QueryFormatDateMode, OnEncodeDateTime});
  const std::optional<TStrings*> sql = ReadStringListProperty(DataSet, "Sql");
  DataSet->Close();
  if (!clause.Error.empty()) {
    MessageDlg(clause.Error, mtWarning, {mbOK}, 0);
    return;
  }
  if (!sql || !*sql) return;
  // The first rewrite keeps the statement as written; later ones start again from it.
  if (savedSql_.Count() == 0) savedSql_.Assign(**sql);
  StringList statement;
  statement.Assign(savedSql_);
  // An empty clause runs the original statement again, undoing any earlier filter.
  if (!clause.Lines.empty()) InsertFilterClause(statement, clause.Lines);
  SetSQL(DataSet, &statement);
  // Called from Execute, form_ is the form being run, and the handler sees the statement about to
  // open.
  if (OnExecuteSQL && ClassInheritsFromName(DataSet->ClassInfo(), "TQuery")) OnExecuteSQL(form_, DataSet);
  try {
    DataSet->Open();
  } catch (...) {
    AnsiString message = "Unable to Execute SQL:\r";
    for (int i = 0; i < statement.Count(); ++i) message += statement[i] + "\r";
    MessageDlg(message, mtWarning, {mbOK}, 0);
    // The warning lists every line of the failed statement; the exception then goes on to the
    // caller.
    throw;
  }
}
