// The twenty-line description editor on the demo's main window: the lines the user changed stored
// in one transaction, each resting on what the editor read (another workstation's lines kept, a
// line both changed refused), the notes and the reserve line left alone, the written lines in the
// description audit file once they are stored, read-only lines without the edit right, and the
// lines copied from one matter's editor into another's.
#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>

#include "casewindow/panels/DescriptionsF.h"
#include "casewindow/panels/NarrDscF.h"
#include "casewindow/tests/CaseSaveFixture.h"
#include "casewindow/tests/DescriptionLines.h"
#include "core/EngineRefusals.h"
#include "core/RecordFiles.h"
#include "dialogs/NarrativeCodes.h"
#include "framework/base/StringList.h"
#include "editors/DBEdit.h"
#include "framework/ui/controls/Edit.h"
#include "framework/ui/controls/ListBox.h"
#include "framework/ui/menus/MainMenu.h"
#include "framework/ui/controls/Memo.h"
#include "framework/ui/controls/TextLabel.h"
#include "platform/recmgr/tests/CommitInProgress.h"
#include "platform/recmgr/tests/ServeChild.h"
#include "testing/HexText.h"
#include "testing/TestFiles.h"

namespace casewindow_test {
namespace {

using qn::recmgr::testing::ServeChild;
using qn::ui::testing::ScriptedMessageBoxes;

std::string goldenBytes(const std::string& name) {
  std::ifstream file(std::string(QN_SOURCE_DIR) + "/casewindow/tests/golden/" + name, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

std::string keyHex(const std::string& text) {
  std::string hex = qn::testing::hexText(text);
  hex.erase(std::remove(hex.begin(), hex.end(), ' '), hex.end());
  return hex;
}

class DescriptionEditorTest : public CaseSaveFixture {
 protected:
  void SetUp() override {
    CaseSaveFixture::SetUp();
    savedList = SessionAuditList;
    savedOn = AuditTrailOn;
    SessionAuditList = &audit;
    AuditTrailOn = true;
  }
  void TearDown() override {
    SessionAuditList = savedList;
    AuditTrailOn = savedOn;
    CaseSaveFixture::TearDown();
  }

  // The editor opened by its button; work runs while it is shown, then OK (or Cancel) closes it.
  void whileEditing(const std::function<void(TDescriptionsF&)>& work, bool ok = true) {
    bool ran = false;
    QTimer::singleShot(0, [&] {
      auto* editor = dynamic_cast<TDescriptionsF*>(CaseDescriptionF->FindComponent("DescriptionsF"));
      if (!editor) {
        ADD_FAILURE() << "no editor";
        return;
      }
      EXPECT_TRUE(QTest::qWaitForWindowActive(editor->Window()));
      EXPECT_TRUE(caseF->DialogBusy) << "the main window's Alt keys rest";
      work(*editor);
      ran = true;
      (ok ? editor->BitBtn1 : editor->BitBtn2)->Click();
    });
    CaseDescriptionF->DescriptionBitBtn->Click();
    EXPECT_TRUE(ran);
    EXPECT_EQ(CaseDescriptionF->FindComponent("DescriptionsF"), nullptr) << "freed after its showing";
    EXPECT_FALSE(caseF->DialogBusy);
  }

  // The matter's records in the description file, by line number, as stored (trimmed).
  std::map<std::string, std::string> storedLines(const char* client, const char* suffix) const {
    TdcTbTable lines(nullptr);
    lines.SetDatabaseName("QNWIN");
    lines.SetTableName(DataDir + "\\cdesc.qf;RES:CASEDESC");
    lines.SetIndexName("1");
    lines.Open();
    std::map<std::string, std::string> found;
    const AnsiString c = Format("%-7s", {AnsiString(client)}), s = Format("%7s", {AnsiString(suffix)});
    for (lines.FindNearest({c, s}); !lines.Eof() && lines.FieldByName("ClientCode")->AsString() == Trim(c) &&
                                    Trim(lines.FieldByName("CaseSuffix")->AsString()) == Trim(s);
         lines.Next())
      found[lines.FieldByName("DescNum")->AsString()] = Trim(lines.FieldByName("Descr")->AsString());
    return found;
  }

  // The other workstation stores ADAMS-1's line number as text, or removes it when text is empty.
  static void otherStores(ServeChild& other, const std::string& number, const std::string& text) {
    const std::string key = "ADAMS        1" + number;
    const std::string found = other.ask("read 0 5 1 " + keyHex(key));
    const std::string record = std::string(4, '\0') + key + text + std::string(50 - text.size(), ' ');
    std::string hex = keyHex(record);
    if (found.rfind("0 ", 0) == 0) {
      if (text.empty()) {
        ASSERT_EQ(other.status("delete 0 1"), 0);
        return;
      }
      hex.replace(0, 8, found.substr(2, 8));  // the record's own number
      ASSERT_EQ(other.status("update 0 " + hex + " 1"), 0);
    } else {
      ASSERT_FALSE(text.empty());
      ASSERT_EQ(other.status("insert 0 " + hex), 0);
    }
  }

  std::string auditPath() const { return dataDir() + "/CDAUDIT.01"; }
  bool auditExists() const { return std::filesystem::exists(auditPath()); }

  StringList audit;
  StringList* savedList = nullptr;
  bool savedOn = false;
};

TEST_F(DescriptionEditorTest, LinesAreStoredByPositionTheNotesStayAndEachSaveAppendsItsAuditEntry) {
  addDescriptionLine("ADAMS", "1", "30", "Note line thirty");
  addDescriptionLine("ADAMS", "1", "99", "N");
  showMatter("ADAMS", "1");
  whileEditing([](TDescriptionsF& editor) {
    EXPECT_EQ(editor.Caption(), "Case Description Entry and Maintenance");
    EXPECT_EQ(editor.LabelCLCA->Caption(), "ADAMS         1");
    EXPECT_EQ(editor.Edit[1]->Text(), "Estate of Walter Adams - probate administration");
    EXPECT_EQ(editor.Edit[2]->Text(), "Probate Court docket 23-P-0417");
    EXPECT_EQ(editor.Label[2]->Caption(), "Court and docket") << "the STD format's caption";
    EXPECT_EQ(editor.Label[5]->Caption(), "");
    EXPECT_FALSE(editor.Edit[2]->ReadOnly());
    for (int n = 2; n < TDescriptionsF::LineCount; ++n)
      EXPECT_EQ(editor.Edit[n + 1]->Top(), editor.Edit[n]->Top() + editor.Edit[n]->Height() + 1) << n;
    editor.Edit[5]->SetText("Appraiser: Dunmore & Co.");
    editor.Window()->grab().toImage().save(QString::fromStdString(imagePath("description-editor.png")));
  });
  EXPECT_EQ(storedLines("ADAMS", "1")["05"], "Appraiser: Dunmore & Co.");

  whileEditing([](TDescriptionsF& editor) {
    EXPECT_EQ(editor.Edit[5]->Text(), "Appraiser: Dunmore & Co.");
    editor.Edit[7]->SetText(editor.Edit[5]->Text());
    editor.Edit[5]->SetText("");
    editor.Edit[3]->SetText("Executor: Thomas Adams (son)");
  });
  const std::map<std::string, std::string> expected = {
      {"02", "Probate Court docket 23-P-0417"},
      {"03", "Executor: Thomas Adams (son)"},
      {"04", "Heirs: Harriet Adams, Thomas Adams"},
      {"07", "Appraiser: Dunmore & Co."},
      {"30", "Note line thirty"},
      {"31", "Inventory filed; waiting on appraisal of the boat"},
      {"32", "house before the final account is prepared."},
      {"99", "N"},
  };
  EXPECT_EQ(storedLines("ADAMS", "1"), expected);
  EXPECT_EQ(qn::testing::readFileText(auditPath()), goldenBytes("description-audit-two-saves.txt"));
  EXPECT_EQ(audit.Count(), 0) << "the session's list is the save's";
}

// Line 20 is the editor's last: a cleared one leaves no record, a changed or typed one exactly one,
// and the lines past it (a line 21, the notes, the reserve line) are never the editor's to touch.
TEST_F(DescriptionEditorTest, LineTwentyIsStoredOnceOrNotAtAllAndTheLinesPastItStayUntouched) {
  addDescriptionLine("ADAMS", "1", "20", "Twentieth");
  addDescriptionLine("ADAMS", "1", "21", "Past the description");
  addDescriptionLine("ADAMS", "1", "99", "N");
  // The matter's records from line 20 on, in key order, duplicates included.
  const auto fromLineTwenty = [] {
    TdcTbTable lines(nullptr);
    lines.SetDatabaseName("QNWIN");
    lines.SetTableName(DataDir + "\\cdesc.qf;RES:CASEDESC");
    lines.SetIndexName("1");
    lines.Open();
    std::vector<std::string> found;
    for (lines.FindNearest({AnsiString("ADAMS  "), AnsiString("      1"), AnsiString("20")});
         !lines.Eof() && Trim(lines.FieldByName("ClientCode")->AsString()) == "ADAMS" &&
         Trim(lines.FieldByName("CaseSuffix")->AsString()) == "1";
         lines.Next())
      found.push_back(lines.FieldByName("DescNum")->AsString() + "|" + Trim(lines.FieldByName("Descr")->AsString()));
    return found;
  };
  const std::vector<std::string> pastTwenty = fromLineTwenty();
  ASSERT_GE(pastTwenty.size(), 3u);
  ASSERT_EQ(pastTwenty.front(), "20|Twentieth");
  const std::vector<std::string> untouched(pastTwenty.begin() + 1, pastTwenty.end());
  struct Step {
    const char* name;
    std::optional<const char*> typed;  // none: line 20 left as shown
    std::optional<const char*> stored;
  } steps[] = {
      {"changed", "Twentieth, changed", "Twentieth, changed"},
      {"cleared", "", std::nullopt},
      {"typed into the empty line", "Twentieth again", "Twentieth again"},
      {"left as it is", std::nullopt, "Twentieth again"},
  };
  showMatter("ADAMS", "1");
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    whileEditing([&step](TDescriptionsF& editor) {
      if (step.typed) editor.Edit[20]->SetText(*step.typed);
    });
    std::vector<std::string> expected;
    if (step.stored) expected.push_back(std::string("20|") + *step.stored);
    expected.insert(expected.end(), untouched.begin(), untouched.end());
    EXPECT_EQ(fromLineTwenty(), expected);
  }
}

TEST_F(DescriptionEditorTest, WithoutTheEditRightTheLinesAreReadOnlyAndOkStoresThemUnchanged) {
  showMatter("ADAMS", "1");
  const auto before = storedLines("ADAMS", "1");
  ActiveFileRights[2] = "N";
  whileEditing([](TDescriptionsF& editor) {
    for (int n = 1; n <= TDescriptionsF::LineCount; ++n) EXPECT_TRUE(editor.Edit[n]->ReadOnly()) << n;
  });
  EXPECT_EQ(storedLines("ADAMS", "1"), before);
  EXPECT_FALSE(auditExists());
}

TEST_F(DescriptionEditorTest, WithTheAuditTrailOffNothingIsWrittenToTheAuditFile) {
  AuditTrailOn = false;
  showMatter("ADAMS", "1");
  whileEditing([](TDescriptionsF& editor) { editor.Edit[6]->SetText("Accountant: R. Pell"); });
  EXPECT_EQ(storedLines("ADAMS", "1")["06"], "Accountant: R. Pell");
  EXPECT_FALSE(auditExists());
}

TEST_F(DescriptionEditorTest, CancelStoresNothing) {
  showMatter("ADAMS", "1");
  const auto before = storedLines("ADAMS", "1");
  whileEditing([](TDescriptionsF& editor) { editor.Edit[2]->SetText(""); }, false);
  EXPECT_EQ(storedLines("ADAMS", "1"), before);
  EXPECT_FALSE(auditExists());
}

// Another workstation holds line 04 as the save writes it (lines 02 and 03 already written inside
// the transaction): everything is rolled back, no audit is written, and the user is told in an
// office's words with the editor still open and the typing on it; once the line is let go, OK
// stores the lines.
TEST_F(DescriptionEditorTest, AWriteAnotherWorkstationHoldsRollsEverythingBackAndKeepsTheTyping) {
  showMatter("ADAMS", "1");
  const std::string before = dump("Cdesc.qf");
  ServeChild other;
  ASSERT_EQ(other.status("open 0 " + dataDir() + "/Cdesc.qf"), 0);
  ASSERT_EQ(other.status("read 0 205 1 " + keyHex("ADAMS        104")), 0);
  whileEditing([&](TDescriptionsF& editor) {
    editor.Edit[2]->SetText("Probate Court docket 23-P-0418");
    editor.Edit[3]->SetText("Executor: Thomas Adams (son)");
    editor.Edit[4]->SetText("Heirs: Thomas Adams");
    {
      ScriptedMessageBoxes boxes;
      boxes.expect(mtWarning, UnreadableFileMessage("case description"));
      editor.BitBtn1->Click();
    }
    EXPECT_EQ(dump("Cdesc.qf"), before);
    EXPECT_FALSE(auditExists());
    EXPECT_TRUE(editor.Visible()) << "the editor stays open";
    EXPECT_EQ(editor.Edit[4]->Text(), "Heirs: Thomas Adams");
    EXPECT_EQ(other.status("close 0"), 0);
  });
  const auto stored = storedLines("ADAMS", "1");
  EXPECT_EQ(stored.at("02"), "Probate Court docket 23-P-0418");
  EXPECT_EQ(stored.at("04"), "Heirs: Thomas Adams");
  EXPECT_TRUE(auditExists());
}

// Another workstation's commit holds the description file as the editor opens: told in an
// office's words, not the engine's.
TEST_F(DescriptionEditorTest, LinesAnotherWorkstationsCommitKeepsFromTheEditorAreToldAsUnread) {
  showMatter("ADAMS", "1");
  qn::recmgr::testing::CommitInProgress commit(dataDir() + "/Cdesc.qf");
  ASSERT_TRUE(commit.holding());
  ScriptedMessageBoxes boxes;
  boxes.expect(mtWarning, UnreadableFileMessage("case description"));
  whileEditing([&](TDescriptionsF&) { commit.end(); }, false);
}

// Another workstation, a process of its own, stores ADAMS-1's lines while the editor shows them:
// it sets line 04, adds line 06 and removes line 02; this user types line 05 only.
TEST_F(DescriptionEditorTest, OkWritesOnlyTheLinesThisUserChangedAndKeepsTheOtherWorkstations) {
  showMatter("ADAMS", "1");
  ServeChild other;
  ASSERT_EQ(other.status("open 0 " + dataDir() + "/Cdesc.qf"), 0);
  whileEditing([&](TDescriptionsF& editor) {
    otherStores(other, "04", "Heirs: Harriet Adams");
    otherStores(other, "06", "Accountant: R. Pell");
    otherStores(other, "02", "");
    editor.Edit[5]->SetText("Appraiser: Dunmore & Co.");
  });
  const std::map<std::string, std::string> expected = {
      {"03", "Executor: Harriet Adams (daughter)"},
      {"04", "Heirs: Harriet Adams"},
      {"05", "Appraiser: Dunmore & Co."},
      {"06", "Accountant: R. Pell"},
      {"31", "Inventory filed; waiting on appraisal of the boat"},
      {"32", "house before the final account is prepared."},
  };
  EXPECT_EQ(storedLines("ADAMS", "1"), expected);
  const std::string entry = qn::testing::readFileText(auditPath());
  EXPECT_NE(entry.find("\"\" changed to \"Appraiser: Dunmore & Co.\""), std::string::npos) << entry;
  EXPECT_EQ(entry.find("Heirs"), std::string::npos) << "the other workstation's lines are not this one's audit";
  EXPECT_EQ(entry.find("Accountant"), std::string::npos) << entry;
  EXPECT_EQ(entry.find("Probate Court"), std::string::npos) << entry;
  EXPECT_TRUE(recordFileChecks(dataDir() + "/Cdesc.qf"));
}

// Both changed line 03: OK refuses, names the line with both values, writes nothing and leaves the
// editor open with the typing; a second OK stores the user's lines over what the user was shown.
TEST_F(DescriptionEditorTest, ALineBothWorkstationsChangedRefusesTheWriteUntilTheUserSavesAgain) {
  showMatter("ADAMS", "1");
  ServeChild other;
  ASSERT_EQ(other.status("open 0 " + dataDir() + "/Cdesc.qf"), 0);
  whileEditing([&](TDescriptionsF& editor) {
    otherStores(other, "03", "Executor: Harriet Adams");
    otherStores(other, "07", "Bank: Fenwick Savings");
    editor.Edit[3]->SetText("Executor: Thomas Adams (son)");
    editor.Edit[5]->SetText("Appraiser: Dunmore & Co.");
    const std::string before = dump("Cdesc.qf");
    {
      ScriptedMessageBoxes answers;
      answers.expect(mtWarning,
                     "The description was not saved: another workstation changed a field you changed too.\n\n"
                     "Line 3" + (Trim(editor.Label[3]->Caption()).empty() ? AnsiString()
                                                                          : " (" + Trim(editor.Label[3]->Caption()) + ")") +
                         ": stored \"Executor: Harriet Adams\", yours \"Executor: Thomas Adams (son)\"\n\n"
                         "Your changes are still on the screen. Compare them with the stored values and save again "
                         "to store yours.");
      editor.BitBtn1->Click();
    }
    EXPECT_EQ(dump("Cdesc.qf"), before) << "nothing written";
    EXPECT_TRUE(editor.Visible()) << "the editor stays open";
    EXPECT_EQ(editor.Edit[3]->Text(), "Executor: Thomas Adams (son)");
    EXPECT_EQ(editor.Edit[5]->Text(), "Appraiser: Dunmore & Co.");
    EXPECT_FALSE(auditExists());
  });
  const auto stored = storedLines("ADAMS", "1");
  EXPECT_EQ(stored.at("03"), "Executor: Thomas Adams (son)");
  EXPECT_EQ(stored.at("05"), "Appraiser: Dunmore & Co.");
  EXPECT_EQ(stored.at("07"), "Bank: Fenwick Savings");
  const std::string entry = qn::testing::readFileText(auditPath());
  EXPECT_NE(entry.find("\"Executor: Harriet Adams\" changed to \"Executor: Thomas Adams (son)\""), std::string::npos)
      << "the audit names what this workstation wrote over: " << entry;
}

TEST_F(DescriptionEditorTest, AltCThenAltPCopiesTheTwentyLinesIntoAnotherMattersEditor) {
  showMatter("ADAMS", "1");
  std::vector<AnsiString> copied;
  whileEditing(
      [&](TDescriptionsF& editor) {
        for (int n = 1; n <= TDescriptionsF::LineCount; ++n) copied.push_back(editor.Edit[n]->Text());
        QTest::keyClick(editor.Edit[2]->Window(), Qt::Key_C, Qt::AltModifier);
        Application->ProcessMessages();
        EXPECT_TRUE(editor.BitBtnPaste->Enabled());
      },
      false);
  showMatter("BRIGHT", "1");
  whileEditing(
      [&](TDescriptionsF& editor) {
        EXPECT_TRUE(editor.BitBtnPaste->Enabled()) << "lines were copied earlier";
        QTest::keyClick(editor.Edit[2]->Window(), Qt::Key_P, Qt::AltModifier);
        Application->ProcessMessages();
        for (int n = 1; n <= TDescriptionsF::LineCount; ++n) EXPECT_EQ(editor.Edit[n]->Text(), copied[n - 1]) << n;
      },
      false);
  ASSERT_EQ(copied.size(), 20u);
  EXPECT_EQ(copied[1], "Probate Court docket 23-P-0417");
}

// Line 1 is the matter's own field: the edited line puts the matter into edit for its save, and only
// with the edit right. The editor stands over the panel at the window size the user chose.
TEST_F(DescriptionEditorTest, AnEditedFirstLineGoesBackIntoTheMatterForItsSave) {
  showMatter("ADAMS", "1");
  const TPoint origin = CaseDescriptionF->ClientToScreen({0, 0});
  whileEditing([&](TDescriptionsF& editor) {
    EXPECT_EQ(editor.Left(), origin.X);
    EXPECT_EQ(editor.Top(), origin.Y - 125);
    editor.Edit[1]->SetText("Estate of Walter Adams - final account");
  });
  EXPECT_EQ(dm->Case1_->State(), dsEdit);
  EXPECT_EQ(dm->Case1_->FieldByName("Description Line 1")->AsString(), "Estate of Walter Adams - final account");
  EXPECT_EQ(stored("ADAMS", "1", "Description Line 1"), "Estate of Walter Adams - probate administration")
      << "stored by the matter's save, not by the editor";
  dm->Case1_->Cancel();

  ActiveFileRights[2] = "N";
  whileEditing([](TDescriptionsF& editor) { editor.Edit[1]->SetText("Typed without the right"); });
  EXPECT_EQ(dm->Case1_->State(), dsBrowse);
  EXPECT_EQ(dm->Case1_->FieldByName("Description Line 1")->AsString(),
            "Estate of Walter Adams - probate administration");
}

// The chooser is the main block's one form: the View menu shows it for the case description line
// (Tag 0), the editor's button for its lines (Tag 1), and the editor hides it as it goes.
TEST_F(DescriptionEditorTest, TheNarrativeChooserServesTheMenuAndTheEditor) {
  const std::vector<AnsiString> keptCodes = NarrativeList;
  NarrativeList = {"ABC   about the contract", "LTR   letter to client"};
  NarrDscF = new TNarrDscF(Application);
  showMatter("ADAMS", "1");
  caseF->NarrativeCodes1->OnClick(caseF->NarrativeCodes1);
  EXPECT_TRUE(NarrDscF->Visible());
  EXPECT_EQ(NarrDscF->Tag(), 0);
  EXPECT_TRUE(caseF->NarrativeCodes1->Checked());
  EXPECT_EQ(NarrDscF->ListBox1->Items()->Count(), 2);
  whileEditing(
      [](TDescriptionsF& editor) {
        EXPECT_FALSE(NarrDscF->Visible()) << "hidden as the editor opens";
        editor.BitBtnNarrCodes->Click();
        EXPECT_TRUE(NarrDscF->Visible());
        EXPECT_EQ(NarrDscF->Tag(), 1);
        EXPECT_EQ(NarrDscF->Memo1->Text(), "about the contract");
      },
      false);
  EXPECT_FALSE(NarrDscF->Visible()) << "hidden as the editor goes";
  delete NarrDscF;
  NarrDscF = nullptr;
  NarrativeList = keptCodes;
}

// Insert's press picks the chosen code, its release puts it at the caret of the line the chooser
// serves: the case description line, with the matter put into edit, or the editor's line worked in.
TEST_F(DescriptionEditorTest, InsertPutsThePickedCodeAtTheCaretOfTheLineTheChooserServes) {
  const std::vector<AnsiString> keptCodes = NarrativeList;
  NarrativeList = {"ABC   about the contract", "LTR   letter to client"};
  NarrDscF = new TNarrDscF(Application);
  const auto insert = [](int item) {
    NarrDscF->ListBox1->SetItemIndex(item);
    QTest::mouseClick(NarrDscF->InsertBitBtn->Window(), Qt::LeftButton);
    Application->ProcessMessages();
    EXPECT_TRUE(NarrativeInsertText.empty()) << "taken by the line";
  };
  showMatter("ADAMS", "1");
  ASSERT_EQ(dm->Case1_->State(), dsBrowse);
  caseF->NarrativeCodes1->OnClick(caseF->NarrativeCodes1);
  TCustomEdit* line1 = CaseDescriptionF->CaseDescription;
  ASSERT_EQ(line1->Text(), "Estate of Walter Adams - probate administration");
  line1->SetSelStart(7);
  line1->SetSelLength(6);
  insert(1);
  // The selection stays, and the code takes only the room the 50-character line has left.
  EXPECT_EQ(line1->Text(), "Estate +LTof Walter Adams - probate administration");
  EXPECT_EQ(dm->Case1_->State(), dsEdit);
  NarrDscF->Hide();
  dm->Case1_->Cancel();
  whileEditing(
      [&](TDescriptionsF& editor) {
        editor.BitBtnNarrCodes->Click();
        ASSERT_EQ(NarrDscF->Tag(), 1);
        editor.Edit[2]->SetText("untouched");
        editor.Edit[3]->SetText("call re deed");
        editor.Edit[5]->SetFocus();
        editor.Edit[3]->SetFocus();
        editor.Edit[3]->SetSelStart(5);
        editor.Edit[3]->SetSelLength(0);
        insert(0);
        EXPECT_EQ(editor.Edit[3]->Text(), "call +ABCre deed");
        EXPECT_EQ(editor.Edit[2]->Text(), "untouched");
        EXPECT_EQ(Trim(line1->Text()), "Estate of Walter Adams - probate administration");
      },
      false);
  delete NarrDscF;
  NarrDscF = nullptr;
  NarrativeList = keptCodes;
}

// Insert underlines its I: Alt+I, like Space on the focused button, puts the chosen code in once,
// as a click does.
TEST_F(DescriptionEditorTest, AltIAndSpaceOnInsertPutTheChosenCodeInOnce) {
  const std::vector<AnsiString> keptCodes = NarrativeList;
  NarrativeList = {"ABC   about the contract", "LTR   letter to client"};
  NarrDscF = new TNarrDscF(Application);
  showMatter("ADAMS", "1");
  caseF->NarrativeCodes1->OnClick(caseF->NarrativeCodes1);
  TCustomEdit* line1 = CaseDescriptionF->CaseDescription;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(NarrDscF->Window()));
  struct Press {
    const char* name;
    std::function<void()> press;
  } const presses[] = {
      {"Alt+I", [] { QTest::keyClick(NarrDscF->ListBox1->Window(), Qt::Key_I, Qt::AltModifier); }},
      {"Space", [] {
         NarrDscF->InsertBitBtn->SetFocus();
         QTest::keyClick(NarrDscF->InsertBitBtn->Window(), Qt::Key_Space);
       }},
  };
  for (const Press& p : presses) {
    SCOPED_TRACE(p.name);
    if (dm->Case1_->State() == dsBrowse) dm->Case1_->Edit();
    dm->Case1_->FieldByName("Description Line 1")->SetAsString("Estate");
    ASSERT_EQ(Trim(line1->Text()), "Estate");
    line1->SetSelStart(6);
    line1->SetSelLength(0);
    NarrDscF->ListBox1->SetItemIndex(1);
    NarrDscF->ListBox1->SetFocus();
    p.press();
    Application->ProcessMessages();
    EXPECT_EQ(Trim(line1->Text()), "Estate+LTR");
    EXPECT_TRUE(NarrativeInsertText.empty());
  }
  NarrDscF->Hide();
  dm->Case1_->Cancel();
  delete NarrDscF;
  NarrDscF = nullptr;
  NarrativeList = keptCodes;
}

}  // namespace
}  // namespace casewindow_test
