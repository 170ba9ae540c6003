#pragma once
// The main window started for the docket calendar on the demo, with the panels its entry and
// search screens use (header, description band, description editor, the RA1 attorney box and the
// three code boxes), the attorney panel and the place panel shown, and the attorney list loaded.
// Test code only.
#include <QTest>
#include <memory>

#include "casewindow/panels/AttorneyPickerPanels.h"
#include "casewindow/calendar/CalendarEntryScreen.h"
#include "casewindow/calendar/CalendarSearchScreen.h"
#include "casewindow/panels/CaseDescriptionF.h"
#include "casewindow/panels/ClientCaseLookF1.h"
#include "casewindow/panels/CodePickerPanels.h"
#include "casewindow/tests/DemoStartFixture.h"
#include "casewindow/tests/HeaderTyping.h"
#include "core/DM.h"
#include "core/DM2.h"
#include "core/Globals.h"
#include "core/StagedPanel.h"
#include "dialogs/MemoF.h"
#include "editors/DBDateTimePicker.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/controls/ListBox.h"
#include "framework/ui/controls/Panel.h"
#include "recordmgr/BtrieveEngine.h"

namespace casewindow_test {

class CalendarWindowFixture : public DemoStartFixture {
 protected:
  void SetUp() override {
    DemoStartFixture::SetUp();
    startWith({"250101d"});
    create();
    const uint16_t status = LoadBtrieveEngine("", "RECWBTRV.DLL");
    ASSERT_TRUE(status == 0 || status == 1016) << status;
    dm2 = std::make_unique<TDM2>(nullptr);
    dm2->AfterConstruction();
    dm = std::make_unique<TDM>(nullptr);
    dm->AfterConstruction();
    Application->CreateForm(ClientCaseLookF1);
    Application->CreateForm(CaseDescriptionF);
    Application->CreateForm(MemoF);
    Application->CreateForm(RA1F);
    Application->CreateForm(CaType1F);
    Application->CreateForm(CaType2F);
    Application->CreateForm(CaType3F);
    for (StagedPanel* panel : std::initializer_list<StagedPanel*>{RA1F, CaType1F, CaType2F, CaType3F})
      panel->OpenStagedPanel();
    // The third code box lists the calendar's places, as entering calendar mode makes it.
    CaType3F->SetTypeCode('P');
    caseF->Show();
    caseF->Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(caseF->Window()));
    for (int right : {28, 29, 30, 31}) ActiveFileRights[right] = "Y";
    caseF->PanelAttys->SetVisible(true);
    caseF->PanelPlace->SetVisible(true);
    CaseDescriptionF->PanelCalendarDateTime->SetVisible(true);
    caseF->calendarEntry().LoadAttorneyList();
    caseF->calendarEntry().ResetAttorneyPicker();
  }
  void TearDown() override {
    for (TForm** form : std::initializer_list<TForm**>{reinterpret_cast<TForm**>(&ClientCaseLookF1),
                                                       reinterpret_cast<TForm**>(&CaseDescriptionF),
                                                       reinterpret_cast<TForm**>(&MemoF),
                                                       reinterpret_cast<TForm**>(&RA1F),
                                                       reinterpret_cast<TForm**>(&CaType1F),
                                                       reinterpret_cast<TForm**>(&CaType2F),
                                                       reinterpret_cast<TForm**>(&CaType3F)}) {
      delete *form;
      *form = nullptr;
    }
    for (AnsiString& slot : AttorneySlots) slot.clear();
    AttorneySlotCount = 0;
    DefaultCalAttorney.clear();
    MatterLoaded = false;
    dm.reset();
    dm2.reset();
    DemoStartFixture::TearDown();
  }

  // The list line of an attorney's code.
  int lineOf(const char* code) {
    for (int i = 0; i < caseF->ListBoxAttys->Items()->Count(); ++i)
      if (caseF->ListBoxAttys->Items()->Strings(i).substr(0, 4).find(code) == 0) return i;
    ADD_FAILURE() << code << " is not listed";
    return -1;
  }
  // A click on the attorney's line.
  void pick(const char* code) {
    caseF->ListBoxAttys->SetItemIndex(lineOf(code));
    caseF->ListBoxAttysClick(caseF->ListBoxAttys);
  }
  // ADAMS-1 chosen in the header as a user chooses it: with it come the demo's default attorney
  // and the matter's attorneys in the demo's order, AMB and LPW.
  void chooseAdamsOne() {
    chooseMatterInHeader(*ClientCaseLookF1, "ADAMS", "1");
    ASSERT_TRUE(ClientCaseLookF1->CaseShown());
  }
  std::vector<std::string> attorneyEdits() {
    std::vector<std::string> out;
    for (int k = 1; k <= 6; ++k) out.push_back(caseF->Atty[k]->Text());
    return out;
  }

  std::unique_ptr<TDM2> dm2;
  std::unique_ptr<TDM> dm;
};

}  // namespace casewindow_test
