// The case screen of the real program on the demo: a matter shown, one of its amounts typed over
// and Alt+S pressed as a user does; the matter is stored, the screen is back to viewing it and the
// session's audit trail names the change; Exit asks before unsaved changes go.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "app/programtests/DemoPrograms.h"
#include "app/programtests/MainBlockOnDemo.h"
#include "app/programtests/ProgramKeyboard.h"
#include "app/programtests/StoredMatters.h"
#include "casewindow/CaseF.h"
#include "casewindow/panels/CaseMiscF.h"
#include "casewindow/matter/CaseSaveFlags.h"
#include "casewindow/panels/ClientCaseLookF1.h"
#include "core/DM.h"
#include "core/Globals.h"
#include "datagrid/datasets/DcTbTable.h"
#include "editors/DBEdit.h"
#include "framework/base/FormatText.h"
#include "framework/base/StringUtils.h"
#include "framework/db/Field.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"

namespace {

using demoprograms::MainBlockOnDemo;
using demoprograms::key;
using demoprograms::storedFeeBudget;
using demoprograms::type;
using demoprograms::todayArgument;


TEST(CaseScreenSave, AnAmountTypedOverIsStoredByAltSAndNamedInTheAuditTrail) {
  MainBlockOnDemo program({todayArgument()});
  qn::ui::testing::ScriptedMessageBoxes boxes;
  ASSERT_TRUE(program.start()) << program.errors();
  CaseF->Window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(CaseF->Window()));
  Application->ProcessMessages();
  type("ADAMS");
  key(Qt::Key_Tab);
  type("1");
  key(Qt::Key_Tab);
  ASSERT_TRUE(HeaderEditsShown);
  ASSERT_EQ(storedFeeBudget("ADAMS", "1"), 12000);

  CaseMiscF->FeeBudget->SetFocus();
  Application->ProcessMessages();
  key(Qt::Key_Home);
  key(Qt::Key_End, Qt::ShiftModifier);
  type("15000");
  EXPECT_EQ(DM->Case1_->State(), dsEdit);
  EXPECT_TRUE(CaseF->SaveBitBtn->Enabled()) << "an edited matter can be saved";

  key(Qt::Key_S, Qt::AltModifier);
  EXPECT_FALSE(SaveIncomplete);
  EXPECT_EQ(DM->Case1_->State(), dsBrowse);
  EXPECT_EQ(CaseF->RecordStateText, "Viewing Current Record");
  EXPECT_EQ(storedFeeBudget("ADAMS", "1"), 15000);
  ASSERT_NE(SessionAuditList, nullptr);
  EXPECT_NE(SessionAuditList->Text().find("Fee Budget"), std::string::npos) << SessionAuditList->Text();

  // Typed over again and left by Alt+X: the close asks first, and No keeps the window and the edit.
  CaseMiscF->FeeBudget->SetFocus();
  Application->ProcessMessages();
  key(Qt::Key_Home);
  key(Qt::Key_End, Qt::ShiftModifier);
  type("16000");
  boxes.expect(mtWarning, "Changes to the current record have NOT been saved!\r\rClose this screen anyway?", mrNo);
  key(Qt::Key_X, Qt::AltModifier);
  EXPECT_TRUE(CaseF->Window()->isVisible());
  EXPECT_EQ(DM->Case1_->State(), dsEdit);
  EXPECT_EQ(storedFeeBudget("ADAMS", "1"), 15000);
}

}  // namespace
