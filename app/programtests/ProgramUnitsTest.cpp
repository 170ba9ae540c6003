// The units of the real program, as it links them: every predecessor a unit names is registered,
// each unit starts after its predecessors, and the whole start order is the one below. Units no
// predecessor orders start in the order of their names, so renaming a unit can move it; this list
// shows such a move, to be checked (and a predecessor declared where one unit needs another).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "framework/base/UnitLifecycle.h"

namespace {

std::vector<std::string> startOrderNames() {
  std::vector<std::string> names;
  for (const UnitDefinition* unit : UnitRegistry::Program().StartOrder()) names.push_back(unit->name);
  return names;
}

TEST(ProgramUnits, EveryPredecessorIsRegisteredAndStartsFirst) {
  std::set<std::string> started;
  std::set<std::string> registered;
  const std::vector<const UnitDefinition*> order = UnitRegistry::Program().StartOrder();
  for (const UnitDefinition* unit : order) registered.insert(unit->name);
  for (const UnitDefinition* unit : order) {
    for (const AnsiString& predecessor : unit->predecessors) {
      EXPECT_TRUE(registered.count(predecessor)) << unit->name << " names " << predecessor;
      EXPECT_TRUE(started.count(predecessor)) << unit->name << " starts before " << predecessor;
    }
    started.insert(unit->name);
  }
}

TEST(ProgramUnits, TheUnitsStartInTheIntendedOrder) {
  const std::vector<std::string> intended = {
    "datagrid/DBGrid", "datagrid/DBNavigator", "datagrid/DcDataSource", "datagrid/IncrementalSearch",
    "datagrid/KeyCombo", "datagrid/LookupDialog", "datagrid/RecordViewControls", "datagrid/RecordViewDialog",
    "datagrid/RecordViewForm", "datagrid/SearchDialog", "editors/DBComboBox", "editors/DBDateTimePicker",
    "editors/DBEdit", "editors/DBLookupCombo", "editors/DBLookupList", "editors/DBRichEdit", "editors/DBSpinEdit",
    "editors/MonthCalendar", "framework/db/DataSource", "framework/db/FieldFactory", "framework/ui/Application",
    "casewindow/AttorneyPickerPanels", "casewindow/BillingBoxF", "casewindow/CaseDescriptionF",
    "casewindow/CaseMiscF", "casewindow/ClientCaseLookF1", "casewindow/CodePickerPanels", "casewindow/EBF2F",
    "casewindow/FCSalesTaxF", "casewindow/MonthF", "casewindow/NarrDscF", "casewindow/RatesF", "datagrid/Intl",
    "dialogs/CaseAddressF", "dialogs/ClientCaseLookF", "dialogs/CodeLookF", "dialogs/DirBrowserForm",
    "dialogs/EBFModF", "dialogs/EmpLookF", "dialogs/FeeSplitF", "dialogs/MNGRSelF", "dialogs/MemoF",
    "dialogs/MultInF", "dialogs/NarrF", "dialogs/NotesF", "dialogs/OptFieldsF", "dialogs/PasteF",
    "dialogs/PermDelF", "dialogs/RateInfoF", "dialogs/STaxRepF", "dialogs/UndeleteF", "recordmgr/BtrieveEngine",
    "recordmgr/ConversionFunctions", "recordmgr/Sessions", "casewindow/CaseF", "core/DM2", "core/RecordFiles",
    "datagrid/DcQBE", "datagrid/DcTbTable", "core/DM", "dialogs/CaseGridF", "dialogs/ClsManyF", "dialogs/FindDlgF",
    "dialogs/PrntDefF", "dialogs/ReAllocF", "recordmgr/FrameworkQuery", "datagrid/DcQuery",
    "recordmgr/FrameworkStoredProc", "datagrid/DcStoredProc", "recordmgr/FrameworkTable", "datagrid/DcTable",
    "spell/SpellEngine",
  };
  EXPECT_EQ(startOrderNames(), intended);
}

}  // namespace
