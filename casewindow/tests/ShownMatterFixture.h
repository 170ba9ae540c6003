#pragma once
// The main window on the demo with every panel the main block makes, kept in their form
// variables, and a matter chosen in the header as a user chooses it. The panels the window makes
// on first need go with the test. Test code only.
#include <QTest>

#include "casewindow/panels/AttorneyPickerPanels.h"
#include "casewindow/panels/BillingBoxF.h"
#include "casewindow/panels/CaseDescriptionF.h"
#include "casewindow/panels/CaseMiscF.h"
#include "casewindow/panels/ClientCaseLookF1.h"
#include "casewindow/panels/CodePickerPanels.h"
#include "casewindow/panels/EBF2F.h"
#include "casewindow/panels/FCSalesTaxF.h"
#include "casewindow/panels/HostedPanels.h"
#include "casewindow/tests/HeaderTyping.h"
#include "casewindow/tests/MatterPanelsFixture.h"
#include "editors/DBLookupCombo.h"

namespace casewindow_test {

class ShownMatterFixture : public MatterPanelsFixture {
 protected:
  void SetUp() override {
    MatterPanelsFixture::SetUp();
    savedEditRight = ActiveFileRights[2];
    // Made on first need by an earlier window, they went with it.
    RA3F = nullptr;
    StMsgF = nullptr;
    CaType3F = nullptr;
    Application->CreateForm(ClientCaseLookF1);
    Application->CreateForm(CaseDescriptionF);
    Application->CreateForm(BillingBoxF);
    Application->CreateForm(RA1F);
    Application->CreateForm(RA2F);
    Application->CreateForm(DepartmentF);
    Application->CreateForm(CaType1F);
    Application->CreateForm(CaType2F);
    Application->CreateForm(CaseMiscF);
    Application->CreateForm(FCSalesTaxF);
    Application->CreateForm(EBF2F);
    header = ClientCaseLookF1;
  }
  void TearDown() override {
    if (dm->Case1_->Active() && dm->Case1_->State() != dsBrowse) dm->Case1_->Cancel();
    ActiveFileRights[2] = savedEditRight;
    MatterLoaded = false;
    deletePanels();
    MatterPanelsFixture::TearDown();
  }
  // The header and the matter's panels freed, each form variable cleared.
  void deletePanels() {
    deleteForm(ClientCaseLookF1);
    deleteForm(CaseDescriptionF);
    deleteForm(BillingBoxF);
    deleteForm(RA1F);
    deleteForm(RA2F);
    deleteForm(DepartmentF);
    deleteForm(CaType1F);
    deleteForm(CaType2F);
    deleteForm(CaseMiscF);
    deleteForm(FCSalesTaxF);
    deleteForm(EBF2F);
    for (const char* late : {"RA3F", "StMsgF", "CaType3F"}) delete FindHostedPanel(late);
    RA3F = nullptr;
    StMsgF = nullptr;
    CaType3F = nullptr;
  }
  template <class T>
  static void deleteForm(T*& form) {
    delete form;
    form = nullptr;
  }

  // The window shown and active, as a user meets it.
  void start() {
    caseF->Show();
    caseF->Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(caseF->Window()));
  }
  // The matter chosen in the header as a user chooses it.
  void showMatter(const char* client, const char* suffix) {
    chooseMatterInHeader(*header, client, suffix);
    ASSERT_TRUE(header->CaseShown()) << client << "-" << suffix;
  }

  TClientCaseLookF1* header = nullptr;
  AnsiString savedEditRight;
};

}  // namespace casewindow_test
