#pragma once
// The main window on the demo with every panel the main block docks, a matter chosen in the
// header as a user chooses it, and the demo's files read as another workstation reads them
// (qnrecmgr in a process of its own). Test code only.
#include <QTest>
#include <string>

#include "casewindow/panels/AttorneyPickerPanels.h"
#include "casewindow/panels/BillingBoxF.h"
#include "casewindow/panels/CaseDescriptionF.h"
#include "casewindow/panels/CaseMiscF.h"
#include "casewindow/matter/CaseSaveFlags.h"
#include "casewindow/matter/CaseSnapshot.h"
#include "casewindow/panels/ClientCaseLookF1.h"
#include "casewindow/panels/CodePickerPanels.h"
#include "casewindow/panels/EBF2F.h"
#include "casewindow/panels/FCSalesTaxF.h"
#include "casewindow/tests/CaseWindowPanels.h"
#include "casewindow/tests/HeaderTyping.h"
#include "casewindow/tests/MatterPanelsFixture.h"
#include "casewindow/tests/OtherWorkstation.h"
#include "core/FileDates.h"
#include "core/StagedPanel.h"
#include "editors/DBDateTimePicker.h"
#include "framework/base/FormatText.h"
#include "framework/base/StringUtils.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/kernel/MessageBoxService.h"

namespace casewindow_test {

class CaseSaveFixture : public MatterPanelsFixture {
 protected:
  void SetUp() override {
    MatterPanelsFixture::SetUp();
    savedRights = ActiveFileRights[2];
    ActiveFileRights[2] = "Y";
    createEveryCaseWindowPanel();
    SaveIncomplete = true;
    caseF->Show();
    caseF->Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(caseF->Window()));
  }
  void TearDown() override {
    if (dm->Case1_->Active() && dm->Case1_->State() != dsBrowse) dm->Case1_->Cancel();
    ActiveFileRights[2] = savedRights;
    deleteForm(ClientCaseLookF1);
    deleteForm(CaseDescriptionF);
    deleteForm(BillingBoxF);
    deleteForm(RA1F);
    deleteForm(RA2F);
    deleteForm(RA3F);
    deleteForm(DepartmentF);
    deleteForm(CaType1F);
    deleteForm(CaType2F);
    deleteForm(CaType3F);
    deleteForm(StMsgF);
    deleteForm(CaseMiscF);
    deleteForm(FCSalesTaxF);
    deleteForm(EBF2F);
    ApplyToReceptorsRequested = false;
    NewDummyWarningPending = false;
    FeeSplitPending = ReceptorMarkPending = DummyMarkPending = false;
    SaveIncomplete = true;
    MatterPanelsFixture::TearDown();
  }

  template <class T>
  static void deleteForm(T*& form) {
    delete form;
    form = nullptr;
  }

  // The matter chosen in the header: the client code and Tab, the suffix and Tab. A suffix no
  // matter has starts a new one.
  void showMatter(const char* client, const char* suffix) {
    // The header's own questions (reactivating an inactive client) are not the save's: answered No.
    const MessageBoxPresenter scripted = qn::ui::setMessageBoxPresenter(
        [](const MessageBoxRequest& box) { return box.kind == mtConfirmation ? mrNo : mrOk; });
    chooseMatterInHeader(*ClientCaseLookF1, client, suffix);
    qn::ui::setMessageBoxPresenter(scripted);
    showUnboundValues();
  }

  // What the matter's display puts on the controls no field is bound to, and the snapshot it takes:
  // the dates opened and closed (the other unbound boxes are clear on the demo's matters).
  void showUnboundValues() {
    if (dm->Case1_->State() != dsBrowse) return;
    const std::pair<TdcDBDateTimePicker*, const char*> dates[] = {{BillingBoxF->DateOpened, "Date Opened"},
                                                                   {BillingBoxF->DateClosed, "Date Closed"}};
    for (const auto& [picker, field] : dates) {
      const AnsiString stored = Trim(dm->Case1_->FieldByName(field)->AsString());
      picker->SetDate(stored.empty() ? TDateTime(0) : FileDateToDate(stored, true));
      if (stored.empty()) picker->SetText("");
    }
    TakeCaseSnapshot();
  }

  // The case record being edited, as typing into a bound control puts it.
  void edit() {
    if (dm->Case1_->State() == dsBrowse) dm->Case1_->Edit();
  }

  void save() { caseF->SaveBitBtnClick(caseF->SaveBitBtn); }

  // A file of the demo's data folder as another workstation reads it.
  std::string dump(const std::string& file) const { return dumpRecords(dataDir() + "/" + file); }

  // A field of a stored matter, read on a table of the test's own.
  AnsiString stored(const char* client, const char* suffix, const char* field) const {
    TdcTbTable cases(nullptr);
    cases.SetDatabaseName("QNWIN");
    cases.SetTableName(DataDir + "\\YCase.qf;RES:YCASE");
    cases.SetIndexName("1");
    cases.Open();
    if (!cases.FindKey({Format("%-7s", {AnsiString(client)}), Format("%7s", {AnsiString(suffix)})})) return "<none>";
    return cases.FieldByName(field)->AsString();
  }

  // The matter's stored retainer-reserve line's text; "<none>" without one.
  AnsiString reserveLine(const char* client, const char* suffix) const {
    TdcTbTable lines(nullptr);
    lines.SetDatabaseName("QNWIN");
    lines.SetTableName(DataDir + "\\cdesc.qf;RES:CASEDESC");
    lines.SetIndexName("1");
    lines.Open();
    if (!lines.FindKey({Format("%-7s", {AnsiString(client)}), Format("%7s", {AnsiString(suffix)}), AnsiString("99")}))
      return "<none>";
    return lines.FieldByName("Descr")->AsString();
  }

  AnsiString savedRights;
};

}  // namespace casewindow_test
