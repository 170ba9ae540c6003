/*
 * Reads and writes the extension properties by name through the published-property lookups. Each
 * reader turns a missing or differently typed property into its stated default with value_or. Each
 * writer returns the lookup's own success. DataSource and DataField are reached only on objects
 * descending from TWinControl. IsExtendedDataSet decides each class once and keeps the answer in a
 * shared, mutex-guarded map.
 */
#include "datagrid/datasets/ExtensionProperties.h"

#include <mutex>
#include <unordered_map>

#include "framework/base/Object.h"
#include "framework/base/PublishedProperties.h"
#include "framework/base/TextCompare.h"

namespace {

constexpr const char* kClientDataSetClass = "TdcClientDataSet";

TStrings* stringList(const TObject* component, const char* name) {
  // A missing list comes back as nullptr, so every caller has to check for it before use.
  return ReadStringListProperty(component, name).value_or(nullptr);
}

// Only a windowed control carries DataSource and DataField for this library.
bool isWindowedControl(const TObject* component) {
  // A null component is not a windowed control.
  return component && ClassInheritsFromName(component->ClassInfo(), "TWinControl");
}

}  // namespace

TStrings* GetControlTypeList(const TObject* Component) { return stringList(Component, "ControlType"); }
TStrings* GetPictureMaskList(const TObject* Component) { return stringList(Component, "PictureMasks"); }
TStrings* GetLookupFieldList(const TObject* Component) { return stringList(Component, "LookupFields"); }
TStrings* GetLookupLinkList(const TObject* Component) { return stringList(Component, "LookupLinks"); }

bool GetValidateWithMask(const TObject* Component) {
  return ReadBooleanProperty(Component, "ValidateWithMask").value_or(false);
}

TdcInvalidValueEvent GetOnInvalidValue(const TObject* Component) {
  return ReadEventProperty<TdcInvalidValueEvent>(Component, "OnInvalidValue").value_or(TdcInvalidValueEvent());
}

bool GetControlInfoInDataSet(const TObject* Dialog) {
  return ReadBooleanProperty(Dialog, "ControlInfoInDataSet").value_or(true);
}

bool GetFilterOptionsEnabled(const TObject* DataSet) {
  // A client dataset is recognised by class name, and its Filtered flag stands for the option. For
  // any other object, bit 0 of OnFilterOptions decides, and a missing set reads as 0, which is
  // false.
  if (DataSet && ClassInheritsFromName(DataSet->ClassInfo(), kClientDataSetClass))
    return ReadBooleanProperty(DataSet, "Filtered").value_or(false);
  return (ReadSetProperty(DataSet, "OnFilterOptions").value_or(0) & 1) != 0;
}

bool SetFilterOptionsEnabled(TObject* DataSet, bool Enabled) {
  const std::optional<std::uint64_t> mask = ReadSetProperty(DataSet, "OnFilterOptions");
  if (!mask) return false;
  // The set is read, changed and written back, so the other members survive: mask 0b110 enabled
  // becomes 0b111, and 0b101 cleared becomes 0b100.
  return WriteSetProperty(DataSet, "OnFilterOptions", Enabled ? (*mask | 1) : (*mask & ~std::uint64_t{1}));
}

AnsiString GetDatabaseName(const TObject* Component) {
  return ReadStringProperty(Component, "DatabaseName").value_or(AnsiString());
}

bool SetDatabaseName(TObject* Component, const AnsiString& Value) {
  return WriteStringProperty(Component, "DatabaseName", Value);
}

AnsiString GetSessionName(const TObject* Component) {
  return ReadStringProperty(Component, "SessionName").value_or(AnsiString());
}

TObject* GetDataSourceOf(const TObject* Component) {
  return ReadObjectProperty(Component, "DataSource").value_or(nullptr);
}

bool SetDataSourceOf(TObject* Component, TObject* Value) {
  // For a control that is not windowed the write is never tried and the answer is false.
  return isWindowedControl(Component) && WriteObjectProperty(Component, "DataSource", Value);
}

AnsiString GetDataFieldOf(const TObject* Component) {
  // A control that is not windowed reads as empty text, even if it publishes DataField.
  if (!isWindowedControl(Component)) return AnsiString();
  return ReadStringProperty(Component, "DataField").value_or(AnsiString());
}

bool SetDataFieldOf(TObject* Component, const AnsiString& Value) {
  return isWindowedControl(Component) && WriteStringProperty(Component, "DataField", Value);
}

TObject* GetMasterSource(const TObject* DataSet) {
  return ReadObjectProperty(DataSet, "MasterSource").value_or(nullptr);
}

bool GetParamCheck(const TObject* DataSet) { return ReadBooleanProperty(DataSet, "ParamCheck").value_or(false); }

bool SetParamCheck(TObject* DataSet, bool Value) { return WriteBooleanProperty(DataSet, "ParamCheck", Value); }

bool SetSQL(TObject* DataSet, TStrings* Value) { return WriteStringListProperty(DataSet, "SQL", Value); }

bool ClassInheritsFromName(const TClassInfo* ClassType, const AnsiString& Name) {
  // The walk follows parent links until it reaches null, so a null class gives false. SameText
  // compares without regard to case.
  for (const TClassInfo* c = ClassType; c; c = c->parent)
    if (SameText(c->name, Name)) return true;
  return false;
}

bool IsExtendedDataSet(const TObject* DataSet) {
  if (!DataSet) return false;
  // A class's ancestry and published properties are fixed for the run, and the grid asks for
  // every cell it paints: each class is decided once.
  static std::mutex mutex;
  static std::unordered_map<const TClassInfo*, bool> decided;
  const TClassInfo* cls = DataSet->ClassInfo();
  // The lock is held across both the lookup and the insert, so concurrent callers never read or
  // change the map at the same time.
  std::lock_guard lock(mutex);
  if (const auto found = decided.find(cls); found != decided.end()) return found->second;
  // The property is looked up on this instance, but the answer is stored for its whole class.
  // After the first true, || skips the remaining name checks.
  bool extended = FindPublishedProperty(DataSet, "ControlType") != nullptr;
  for (const char* name : {"TdcTable", "TdcQuery", "TdcQBE", "TdcStoredProc", kClientDataSetClass})
    extended = extended || ClassInheritsFromName(cls, name);
  decided.emplace(cls, extended);
  return extended;
}
