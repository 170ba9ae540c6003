// A matter's addresses as a user meets them: the client's address shown in place of none, the
// substitute rules, delete, rights, the state-zip-country typing rule and copy and paste.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>

#include "core/Globals.h"
#include "datagrid/DrawingHelpers.h"
#include "datagrid/Intl.h"
#include "datagrid/IntlDialogTexts.h"
#include "datagrid/grid/DBGrid.h"
#include "datagrid/grid/IndicatorButton.h"
#include "datagrid/controls/DBNavigator.h"
#include "datagrid/controls/NavButton.h"
#include "datagrid/controls/NavButtons.h"
#include "datagrid/datasets/DcTbTable.h"
#include "datagrid/dialogs/RecordViewDialog.h"
#include "datagrid/dialogs/RecordViewForm.h"
#include "dialogs/CaseAddressF.h"
#include "dialogs/PasteF.h"
#include "editors/DBComboBox.h"
#include "dialogs/tests/CaseDataFixture.h"
#include "dialogs/tests/RecordViewSteps.h"
#include "framework/base/StringUtils.h"
#include "framework/db/Field.h"
#include "framework/ui/controls/CheckBox.h"
#include "framework/ui/kernel/SafeDispatch.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"
#include "platform/recmgr/tests/ServeChild.h"
#include "platform/recmgr/tool/Hex.h"
#include "testing/TestFiles.h"

namespace dialogs_test {
namespace {

using qn::recmgr::testing::ServeChild;
using qn::ui::testing::ScriptedMessageBoxes;

const AnsiString kNoAccess = "Sorry, you don't have access to this function.";

std::string address(const char* client, const char* suffix, const char* type, const char* name) {
  return std::string("Client Code = ") + client + "\nCase Suffix = \"" + suffix + "\"\nAddress Type = " + type +
         "\nName1 = " + name + "\n\n";
}

CaseAddressMatter matter(const char* client) {
  CaseAddressMatter m;
  m.Client = client;
  m.Suffix = "      1";
  m.ClientName = "Bright Mary";
  m.SecondName = "c/o Bright Trust";
  m.AddressLine1 = "1 Elm Road";
  m.AddressLine2 = "Floor 2";
  m.City = "Salem";
  m.StateZipCountry = "OR 97301";
  m.Phone1 = "555-0101";
  m.Phone2 = "555-0102";
  return m;
}

// ADAMS 1 has a substitute and an additional address; BRIGHT 1 none.
class CaseAddressFTest : public CaseDataFixture {
 protected:
  std::map<std::string, std::string> seedFiles() const override {
    auto files = CaseDataFixture::seedFiles();
    files["CaseAddr.qf"] = address("ADAMS", "      1", "S", "Adams Substitute") +
                           address("ADAMS", "      1", "X", "Adams Extra") +
                           address("ADAMS", "      2", "X", "Other matter");
    return files;
  }
  void SetUp() override {
    CaseDataFixture::SetUp();
    ActiveFileRights[2] = "Y";
    PasteF = new TPasteF(nullptr);
  }
  void TearDown() override {
    form.reset();
    delete PasteF;
    PasteF = nullptr;
    ActiveFileRights[2] = "";
    CaseDataFixture::TearDown();
  }
  void open(const char* client) {
    this->client = client;
    form = std::make_unique<TCaseAddressF>(nullptr);
    form->SetMatter(matter(client));
    form->Show();
  }
  // The next record view gets change, then OK (or Cancel).
  void inView(std::function<void(TDataSet&)> change, bool ok = true) {
    inView({[this, change, ok](TdcRecordViewDialog& view) {
      EXPECT_EQ(view.Form()->Caption(), "Address for " + client + "-1");
      change(*DM->CaseAddresses);
      if (ok)
        view.OKClick();
      else
        view.CancelClick();
    }});
  }
  void inView(std::deque<RecordViewStep> steps) {
    RecordViewSteps::run(form.get(), [this] { return form->CaseAddressRecordViewDialog; }, std::move(steps));
  }
  std::vector<std::string> stored() {
    return rows("caseaddr.qf;RES:CASEADDR", {"Client Code", "Address Type", "Name1"});
  }
  void press(char key) {
    WORD k = static_cast<WORD>(key);
    form->FormKeyDown(form.get(), k, TShiftState{ssCtrl});
  }
  TdcNavButton* button(int index) { return form->dcDBNavigator1->Buttons()->GetButton(index); }
  // The delete asked about and answered Yes, then refused: the address changed since it was shown.
  static void expectDeleteRefusedAsChangedElsewhere(ScriptedMessageBoxes& boxes) {
    boxes.expect(mtConfirmation, "Are you sure you want to delete this address?", mrYes);
    boxes.expect(mtWarning,
                 "This address was not deleted: another workstation changed it after it was shown here.\n\n"
                 "It now shows as stored; delete it again if you still mean to.");
  }

  std::unique_ptr<TCaseAddressF> form;
  AnsiString client;
};

TEST_F(CaseAddressFTest, WithoutAddressesTheClientsShowsAsSubstituteAndIsStoredOnlyWhenSaved) {
  open("BRIGHT");
  ASSERT_TRUE(form->ShowsClientAddress());
  EXPECT_EQ(DM->CaseAddresses->FieldByName("Address Type")->AsString(), "S");
  EXPECT_EQ(Trim(DM->CaseAddresses->FieldByName("Name1")->AsString()), "Bright Mary");
  EXPECT_EQ(form->Label1->Caption(),
            "Client Address shown. Use 'Edit Address' to modify && save as a matter-level address.");
  // Edit Address is what the label asks for, Delete Address tells there is none: both act, by
  // the mouse and by their underlined letters.
  EXPECT_TRUE(button(5)->Enabled());
  EXPECT_TRUE(button(6)->Enabled());
  const auto before = stored();
  form.reset();
  EXPECT_EQ(stored(), before) << "closing writes nothing";

  open("BRIGHT");
  inView([](TDataSet& d) { d.FieldByName("Name1")->SetAsString("Bright Estate"); });
  form->EditAddressClick(form.get());
  EXPECT_FALSE(form->ShowsClientAddress());
  EXPECT_EQ(form->Label1->Caption(), "(Substitute Address is shown in ");
  EXPECT_TRUE(button(5)->Enabled());
  EXPECT_EQ(button(5)->Font()->Color(), clBlue);
  auto after = before;
  after.push_back("BRIGHT|S|Bright Estate");
  EXPECT_EQ(stored(), after);
}

TEST_F(CaseAddressFTest, ASubstituteIdenticalToTheClientsIsStoredOnlyAfterYes) {
  open("BRIGHT");
  const auto before = stored();
  ScriptedMessageBoxes boxes;
  const AnsiString question =
      "Do you really mean to save this matter's substitute address even though it's identical to your client's "
      "address?";
  boxes.expect(mtConfirmation, question, mrNo);
  // The record is as the view showed it: cancelled without the word that changes were made.
  int tries = 0;
  const auto check = DM->CaseAddresses->BeforePost;
  DM->CaseAddresses->BeforePost = [&](TDataSet* d) {
    ++tries;
    check(d);
  };
  bool stayedOpen = false;
  // Once the refused save is over, the user cancels the view.
  std::function<void()> cancelAfterTry = [&] {
    if (tries == 0) return qn::ui::postCall(cancelAfterTry);
    stayedOpen = form->CaseAddressRecordViewDialog->Form() != nullptr;
    if (stayedOpen) form->CaseAddressRecordViewDialog->CancelClick();
  };
  qn::ui::postCall([&] {
    form->CaseAddressRecordViewDialog->OKClick();
    qn::ui::postCall(cancelAfterTry);
  });
  form->EditAddressClick(form.get());
  EXPECT_TRUE(stayedOpen) << "No keeps the record view open";
  EXPECT_EQ(stored(), before);
  EXPECT_TRUE(form->ShowsClientAddress()) << "the client's address is still shown";
  boxes.expect(mtConfirmation, question, mrYes);
  inView([](TDataSet&) {});
  form->EditAddressClick(form.get());
  EXPECT_EQ(stored().size(), before.size() + 1);
}

TEST_F(CaseAddressFTest, ASecondSubstituteIsToldAndStoredAsAdditional) {
  open("ADAMS");
  ScriptedMessageBoxes boxes;
  boxes.expect(mtInformation,
               "A Substitute Address already exists for this matter\rand only one is allowed.  To make this the\r"
               "Substitute Address, first uncheck the Substitute\rAddress box for the current Substitute Address.");
  TField* type = DM->CaseAddresses->FieldByName("Address Type");
  EXPECT_EQ(form->CaseAddressGrid->GetCellText(type), "substitute this address for the client address");
  DM->CaseAddresses->Last();
  EXPECT_EQ(form->CaseAddressGrid->GetCellText(type), "make this an additional address");
  inView([](TDataSet& d) { d.FieldByName("Address Type")->SetAsString("S"); });
  form->EditAddressClick(form.get());
  const auto all = stored();
  EXPECT_NE(std::find(all.begin(), all.end(), "ADAMS|X|Adams Extra"), all.end());
  EXPECT_NE(std::find(all.begin(), all.end(), "ADAMS|S|Adams Substitute"), all.end());
}

// BRIGHT-1 has no address: the client's shown in its place is no insert that Add New Address
// would wait for. The view opens on an additional address made from the client's, stored with OK.
TEST_F(CaseAddressFTest, AddOnAMatterWithoutAddressesOpensTheViewOnTheClientsAddress) {
  open("BRIGHT");
  ASSERT_TRUE(form->ShowsClientAddress());
  AnsiString typeShown;
  inView([&](TDataSet& d) {
    typeShown = Trim(d.FieldByName("Address Type")->AsString());
    d.FieldByName("AddressLine2")->SetAsString("Floor 3");
  });
  button(4)->Click();
  EXPECT_EQ(typeShown, "X");
  EXPECT_EQ(rows("caseaddr.qf;RES:CASEADDR", {"Client Code", "Address Type", "Name1", "AddressLine2"}),
            (std::vector<std::string>{"ADAMS|S|Adams Substitute|", "ADAMS|X|Adams Extra|", "ADAMS|X|Other matter|",
                                      "BRIGHT|X|Bright Mary|Floor 3"}));
  EXPECT_FALSE(form->ShowsClientAddress());
}

// Another workstation, a process of its own, deletes the matter from the case file.
void otherWorkstationDeletesMatter(const std::string& caseFile, const std::string& client, const std::string& suffix) {
  ServeChild other;
  ASSERT_EQ(other.status("open 9 " + caseFile), 0);
  const std::string key = (client + std::string(7, ' ')).substr(0, 7) + std::string(7 - suffix.size(), ' ') + suffix;
  ASSERT_EQ(other.status("read 9 5 1 " + qn::recmgr::toHex(key)), 0);
  ASSERT_EQ(other.status("delete 9 1"), 0);
  other.ask("close 9");
}

// BRIGHT-1 deleted at another workstation in the moment after the save's checks and before its
// write: the address is written, the matter found gone before the write is committed, and the
// write rolled back. Nothing stays under the deleted matter, the user is told, and the view
// stays open with what was typed.
TEST_F(CaseAddressFTest, AMatterDeletedElsewhereAsTheAddressIsWrittenKeepsNoAddressAndTheTyping) {
  open("BRIGHT");
  const auto before = stored();
  const auto checks = DM->CaseAddresses->BeforePost;
  DM->CaseAddresses->BeforePost = [&](TDataSet* d) {
    checks(d);
    otherWorkstationDeletesMatter(dataDir + "/YCase.qf", "BRIGHT", "1");
  };
  ScriptedMessageBoxes boxes;
  boxes.expect(mtWarning, "This address was not saved: another workstation deleted BRIGHT-1 after it was shown here.");
  bool stayedOpen = false;
  AnsiString kept;
  inView({[](TdcRecordViewDialog& view) {
            DM->CaseAddresses->FieldByName("Name1")->SetAsString("Bright Estate");
            view.OKClick();
          },
          [&](TdcRecordViewDialog& view) {
            stayedOpen = true;
            kept = Trim(DM->CaseAddresses->FieldByName("Name1")->AsString());
            boxes.expect(mtConfirmation, dcIntlDefaults->UserMessages()->RecordViewExitWarning, mrNo);
            view.CancelClick();
          }});
  form->EditAddressClick(form.get());
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(kept, "Bright Estate") << "the typing is kept";
  EXPECT_EQ(stored(), before) << "no address under the deleted matter";
  EXPECT_TRUE(form->ShowsClientAddress());
}

// The type decides what goes on statements: the box offering it shows its longest choice whole.
TEST_F(CaseAddressFTest, TheViewsAddressTypeBoxShowsItsLongestChoiceWhole) {
  open("ADAMS");
  int boxWidth = 0, longest = 0;
  inView({[&](TdcRecordViewDialog& view) {
    for (int i = 0; i < form->dcDBComboBox1->Items()->Count(); ++i)
      longest = std::max(longest, MeasuredTextWidth(form->dcDBComboBox1->Font(), form->dcDBComboBox1->DisplayPart(i)));
    boxWidth = form->dcDBComboBox1->ClientWidth();
    DM->CaseAddresses->FieldByName("Name1")->SetAsString("Added");
    view.OKClick();
  }});
  press('A');
  ASSERT_GT(longest, 0);
  // Room for the text beside the box's button.
  EXPECT_GE(boxWidth, longest + 17 + 4);
}

TEST_F(CaseAddressFTest, AddMakesAnAdditionalAddressFromTheClients) {
  open("ADAMS");
  inView([](TDataSet& d) { d.FieldByName("Name1")->SetAsString("Added"); });
  press('A');
  const auto all = stored();
  EXPECT_NE(std::find(all.begin(), all.end(), "ADAMS|X|Added"), all.end());
  EXPECT_EQ(all.size(), 4u);
}

TEST_F(CaseAddressFTest, DeleteAsksAndRemovesOneRecord) {
  open("ADAMS");
  const auto before = stored();
  ScriptedMessageBoxes boxes;
  boxes.expect(mtConfirmation, "Are you sure you want to delete this address?", mrNo);
  press('D');
  EXPECT_EQ(stored(), before);
  boxes.expect(mtConfirmation, "Are you sure you want to delete this address?", mrYes);
  press('D');
  EXPECT_EQ(stored(), (std::vector<std::string>{"ADAMS|X|Adams Extra", "ADAMS|X|Other matter"}));
}

TEST_F(CaseAddressFTest, DeleteWithoutAddressesSaysNoneExist) {
  open("BRIGHT");
  ScriptedMessageBoxes boxes;
  boxes.expect(mtInformation, "No addresses currently exist!");
  press('D');
}

TEST_F(CaseAddressFTest, WithoutTheRightToChangeMattersAddEditAndDeleteAreRefused) {
  ActiveFileRights[2] = "N";
  open("ADAMS");
  EXPECT_FALSE(button(5)->Enabled());
  const auto before = stored();
  ScriptedMessageBoxes boxes;
  boxes.expect(mtInformation, kNoAccess);
  form->dcDBNavigator1InsertClick(form.get());
  boxes.expect(mtInformation, kNoAccess);
  form->EditAddressClick(form.get());
  boxes.expect(mtInformation, kNoAccess);
  form->DeleteAddressClick(form.get());
  boxes.expect(mtInformation, kNoAccess);
  form->dcDBGrid1IButton->Click();
  EXPECT_EQ(stored(), before);
}

// An address open for editing is held with its lock: another workstation cannot take it meanwhile,
// and can once the view is closed.
TEST_F(CaseAddressFTest, TheAddressBeingEditedIsLockedAgainstAnotherWorkstation) {
  open("ADAMS");
  ServeChild other;
  ASSERT_EQ(other.status("open 0 " + dataDir + "/caseaddr.qf"), 0);
  ASSERT_EQ(form->CaseAddressGrid->IndicatorButton(), form->dcDBGrid1IButton);
  // Edit Address and the grid's corner button open the view alike.
  for (const bool byCornerButton : {false, true}) {
    SCOPED_TRACE(byCornerButton);
    ScriptedMessageBoxes boxes;
    // Nothing typed: the view closes without asking.
    int whileOpen = -1;
    inView([&](TDataSet&) { whileOpen = other.status("read 0 212 1"); }, false);
    if (byCornerButton)
      form->dcDBGrid1IButton->Click();
    else
      form->EditAddressClick(form.get());
    EXPECT_EQ(whileOpen, 84) << "the first address, the one being edited, is locked";
    EXPECT_EQ(other.status("read 0 212 1"), 0) << "the lock ends with the view";
    ASSERT_EQ(other.status("unlock 0 -1"), 0);
  }
  other.ask("close 0");
}

// Another workstation, a process of its own, finds the address whose text holds `holding` and
// stores what `change` makes of its bytes there, or deletes it when that is empty.
void otherWorkstationRewrites(const std::string& file, const std::string& holding,
                              const std::function<std::string(std::string)>& change) {
  ServeChild other;
  ASSERT_EQ(other.status("open 0 " + file), 0);
  const std::string wanted = qn::recmgr::toHex(holding);
  std::string answer = other.ask("read 0 12 0");
  while (answer.rfind("0 ", 0) == 0 && answer.find(wanted) == std::string::npos) answer = other.ask("read 0 6 0");
  ASSERT_EQ(answer.rfind("0 ", 0), 0u) << "the address is there: " << answer;
  const std::string record = change(answer.substr(2, answer.find(' ', 2) - 2));
  if (record.empty())
    ASSERT_EQ(other.status("delete 0 0"), 0);
  else
    ASSERT_EQ(other.status("update 0 " + record + " 0"), 0);
  other.ask("close 0");
}

// The same for the text `was`, which it overwrites with `now` (as long), or deletes the address
// when `now` is empty.
void otherWorkstationChanges(const std::string& file, const std::string& was, const std::string& now) {
  ASSERT_TRUE(now.empty() || now.size() == was.size());
  otherWorkstationRewrites(file, was, [&](std::string record) {
    if (now.empty()) return std::string();
    const std::string wanted = qn::recmgr::toHex(was);
    return record.replace(record.find(wanted), wanted.size(), qn::recmgr::toHex(now));
  });
}

const AnsiString kTheirs = "Their Substitute";  // as long as "Adams Substitute"

// The grid shows ADAMS-1's substitute, then another workstation changes its name. The edit reads
// the address again with its lock and the view shows their name: a change of another field keeps
// it. They change the name again after the grid showed theirs; this user types the grid's name
// back over the one the view shows: that is this user's change, stored without a refusal.
TEST_F(CaseAddressFTest, AnEditRestsOnTheAddressAsTheViewShowsItReadAgain) {
  open("ADAMS");
  otherWorkstationChanges(dataDir + "/caseaddr.qf", "Adams Substitute", kTheirs);
  ScriptedMessageBoxes boxes;
  AnsiString nameShown;
  inView([&](TDataSet& d) {
    nameShown = Trim(d.FieldByName("Name1")->AsString());
    d.FieldByName("Phone1")->SetAsString("555-0199");
  });
  form->EditAddressClick(form.get());
  const auto substitute = [this] { return rows("caseaddr.qf;RES:CASEADDR", {"Address Type", "Name1", "Phone1"}).front(); };
  EXPECT_EQ(nameShown, kTheirs) << "the view shows the address as read again";
  EXPECT_EQ(substitute(), "S|" + kTheirs + "|555-0199") << "their name stays beside this user's phone";

  otherWorkstationChanges(dataDir + "/caseaddr.qf", kTheirs, "Again Substitute");
  inView([&](TDataSet& d) {
    nameShown = Trim(d.FieldByName("Name1")->AsString());
    d.FieldByName("Name1")->SetAsString(kTheirs);
  });
  form->EditAddressClick(form.get());
  EXPECT_EQ(nameShown, "Again Substitute") << "the view shows the address as read again";
  EXPECT_TRUE(boxes.shown().empty()) << "nothing was refused";
  EXPECT_EQ(substitute(), "S|" + kTheirs + "|555-0199") << "the name typed back is stored";
}

// An address another workstation deleted after the grid showed it is not brought back by an edit,
// nor deleted twice; one it changed is not deleted unseen.
TEST_F(CaseAddressFTest, AnAddressChangedOrDeletedElsewhereSinceShownIsNeitherBroughtBackNorDeletedUnseen) {
  open("ADAMS");
  otherWorkstationChanges(dataDir + "/caseaddr.qf", "Adams Substitute", kTheirs);
  ScriptedMessageBoxes boxes;
  expectDeleteRefusedAsChangedElsewhere(boxes);
  press('D');
  EXPECT_EQ(stored().front(), "ADAMS|S|" + kTheirs);

  otherWorkstationChanges(dataDir + "/caseaddr.qf", kTheirs, "");
  const std::vector<std::string> left = {"ADAMS|X|Adams Extra", "ADAMS|X|Other matter"};
  ASSERT_EQ(stored(), left);
  boxes.expect(mtWarning, "This address was not saved: another workstation deleted it after it was shown here.");
  form->EditAddressClick(form.get());
  EXPECT_EQ(stored(), left);
  boxes.expect(mtConfirmation, "Are you sure you want to delete this address?", mrYes);
  boxes.expect(mtWarning, "This address was not deleted: another workstation deleted it after it was shown here.");
  form->FormShow(form.get());
  otherWorkstationChanges(dataDir + "/caseaddr.qf", "Adams Extra", "");
  press('D');
  EXPECT_EQ(stored(), std::vector<std::string>{"ADAMS|X|Other matter"});
}

// Each field of an address but its matter's key, changed by another workstation after the grid
// showed ADAMS-1's substitute: where it lies in the record, and what the other writes there.
struct AddressField {
  const char* name;
  std::size_t at;
  const char* theirs;
};

void PrintTo(const AddressField& field, std::ostream* out) { *out << field.name; }

class ShownAddressDeleteTest : public CaseAddressFTest, public ::testing::WithParamInterface<AddressField> {};

// The delete compares every field with what the grid showed: it is refused with the
// changed-elsewhere message, and the address stays as the other workstation left it.
TEST_P(ShownAddressDeleteTest, IsRefusedWhenAnyFieldChangedElsewhere) {
  const AddressField& field = GetParam();
  open("ADAMS");
  ASSERT_EQ(stored().front(), "ADAMS|S|Adams Substitute");
  otherWorkstationRewrites(dataDir + "/caseaddr.qf", "Adams Substitute", [&](std::string record) {
    const std::string theirs = qn::recmgr::toHex(field.theirs);
    return record.replace(2 * field.at, theirs.size(), theirs);
  });
  const std::vector<std::string> after = rows("caseaddr.qf;RES:CASEADDR", {"Name1", field.name});
  ScriptedMessageBoxes boxes;
  expectDeleteRefusedAsChangedElsewhere(boxes);
  press('D');
  EXPECT_EQ(rows("caseaddr.qf;RES:CASEADDR", {"Name1", field.name}), after) << "the address stays as stored";
  EXPECT_EQ(stored().size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(
    CaseAddress, ShownAddressDeleteTest,
    ::testing::Values(AddressField{"Address Type", 18, "B"}, AddressField{"Name1", 19, "Their"},
                      AddressField{"Name2", 79, "c/o Theirs"}, AddressField{"AddressLine1", 139, "9 Oak Lane"},
                      AddressField{"AddressLine2", 199, "Suite 4"}, AddressField{"City", 259, "Eugene"},
                      AddressField{"StateZipCountry", 289, "OR 97401"}, AddressField{"Phone1", 319, "555-0199"},
                      AddressField{"Phone2", 339, "555-0198"}),
    [](const ::testing::TestParamInfo<AddressField>& info) {
      std::string name = info.param.name;
      name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
      return name;
    });

// Tried again until the view is open: it opens once the paste choices' own loop has ended.
void saveWhenOpen(TCaseAddressF* form) {
  if (!form->CaseAddressRecordViewDialog->Form()) return qn::ui::postCall([form] { saveWhenOpen(form); });
  form->CaseAddressRecordViewDialog->OKClick();
}

// The paste choices answered, then the record view the paste opens saved.
void pasteChoosing(TCaseAddressF& form, bool allTicked) {
  qn::ui::postCall([&form, allTicked] {
    for (CheckBox* box : PasteF->CheckBoxes) box->SetChecked(allTicked);
    PasteF->BitBtnSave->Click();
    saveWhenOpen(&form);
  });
  form.BitBtnPasteClick(&form);
}

const std::vector<std::string> kParts = {"Name1", "Name2", "AddressLine1", "AddressLine2", "City", "StateZipCountry",
                                         "Phone1", "Phone2"};

TEST_F(CaseAddressFTest, CopyThenPasteIntoAnotherMatterGivesAnEqualAdditionalAddress) {
  open("ADAMS");
  EXPECT_FALSE(form->BitBtnPaste->Enabled()) << "an empty clipboard has nothing to paste";
  form->BitBtnCopyClick(form.get());
  EXPECT_TRUE(form->BitBtnPaste->Enabled());
  const auto copied = rows("caseaddr.qf;RES:CASEADDR", kParts).front();
  form.reset();
  open("BRIGHT");
  ASSERT_TRUE(form->BitBtnPaste->Enabled()) << "the clipboard file holds the address";
  pasteChoosing(*form, true);
  std::vector<std::string> all = rows("caseaddr.qf;RES:CASEADDR", {"Client Code", "Address Type"});
  EXPECT_EQ(all.back(), "BRIGHT|X");
  EXPECT_EQ(rows("caseaddr.qf;RES:CASEADDR", kParts).back(), copied);
}

TEST_F(CaseAddressFTest, PastingWithEveryBoxUntickedGivesABlankAdditionalAddress) {
  open("ADAMS");
  form->BitBtnCopyClick(form.get());
  form.reset();
  open("BRIGHT");
  pasteChoosing(*form, false);
  EXPECT_EQ(rows("caseaddr.qf;RES:CASEADDR", {"Client Code", "Address Type"}).back(), "BRIGHT|X");
  for (const std::string& part : kParts)
    EXPECT_EQ(Trim(AnsiString(rows("caseaddr.qf;RES:CASEADDR", {part}).back())), "") << part;
}

TEST_F(CaseAddressFTest, AClipboardFileThatCannotBeMadeIsToldAndPasteStaysDisabled) {
  const std::string file = dataDir + "/addrclip.07";
  std::filesystem::create_symlink(dataDir + "/no such folder/addrclip.07", file);
  ScriptedMessageBoxes boxes;
  boxes.expect(mtError, "Unable to create the file " + LookupDataDir + "\\addrclip.07");
  open("ADAMS");
  EXPECT_TRUE(form->BitBtnPaste->Visible());
  EXPECT_FALSE(form->BitBtnPaste->Enabled());
}

TEST(StateZipCountryTyping, TwoLettersThenADigitAreUpperCasedBeforeIt) {
  struct Case {
    const char* text;
    char key;
    bool applies;
    const char* result;
  };
  for (const Case& c : {Case{"ny", '1', true, "NY1"}, Case{"NY1", '2', false, ""}, Case{"N", '1', false, ""},
                        Case{"ny", 'c', false, ""}, Case{"", 'n', false, ""}}) {
    const auto typed = StateZipCountryKey(c.text, c.key);
    ASSERT_EQ(typed.has_value(), c.applies) << c.text << c.key;
    if (!typed) continue;
    EXPECT_EQ(typed->Text, c.result);
    EXPECT_EQ(typed->Caret, 3);
  }
}

}  // namespace
}  // namespace dialogs_test
