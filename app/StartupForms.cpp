/*
 * Holds the fixed list of form and data module class names the main block creates, and creates the
 * forms of any such list in turn through the application, answering them in the order they were
 * made.
 */
#include "app/StartupForms.h"

#include "framework/ui/kernel/Application.h"

const std::vector<AnsiString>& StartupFormClassNames() {
  // A function-local static, built once on the first call, so every caller gets the same list for
  // the program's whole run.
  static const std::vector<AnsiString> names = {
      "TCaseF",       "TDM",          "TDM2",      "TCaseMiscF",        "TClientCaseLookF1", "TCaType2F",
      "TCaType1F",    "TDepartmentF", "TFCSalesTaxF", "TRA2F",          "TRA1F",             "TCaseDescriptionF",
      "TBillingBoxF", "TMemoF",       "TFindDlgF", "TUndeleteF",        "TPasteF",           "TMonthF",
      "TNotesF",      "TMNGRSelF",    "TdcRecordViewForm", "TDirBrowserForm", "TPrntDefF",   "TNarrDscF",
      "TEBF2F",       "TEBFModF",     "TReAllocF", "TOptFieldsF",       "TPermDelF",
  };
  return names;
}

std::vector<TComponent*> CreateStartupForms(TApplication& application, const std::vector<AnsiString>& classNames) {
  std::vector<TComponent*> created;
  for (const AnsiString& name : classNames) created.push_back(application.CreateFormByClassName(name));
  return created;
}
