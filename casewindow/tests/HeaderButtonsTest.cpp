// The header's buttons to the matter's addresses and to its fee split on the demo's main window:
// what each dialog is handed, the refusal of a matter that is neither dummy nor receptor, and the
// Alt keys of the main window resting while a dialog is shown.
#include <QTimer>
#include <functional>

#include "casewindow/tests/CaseSaveFixture.h"
#include "dialogs/CaseAddressF.h"
#include "dialogs/DummyMatter.h"
#include "dialogs/FeeSplitF.h"
#include "editors/DBLookupCombo.h"
#include "framework/ui/menus/MainMenu.h"
#include "framework/ui/controls/TextLabel.h"

namespace casewindow_test {
namespace {

using qn::ui::testing::ScriptedMessageBoxes;

// Fixture whose helper clicks something that opens a modal dialog, inspects the dialog while it is
// up, then cancels it and checks it was freed and the main window's busy flag cleared.
class HeaderButtonsTest : public CaseSaveFixture {
 protected:
  // Clicks the button; check runs with the dialog of that name while it is shown, which then closes.
  template <class Dialog>
  bool whileShown(GlyphButton* button, const char* name, const std::function<void(Dialog&)>& check) {
    return whileShown<Dialog>([button] { button->Click(); }, name, check);
  }
  // Takes any click action, so View menu entries can be tested as well as the buttons.
  template <class Dialog>
  bool whileShown(const std::function<void()>& click, const char* name, const std::function<void(Dialog&)>& check) {
    // Stays false unless the timer found the dialog and ran check, so callers can tell a dialog
    // that never appeared from one that passed.
    bool ran = false;
    // Posted with a zero delay so it fires inside the modal loop that click starts; a direct call
    // here would run before any dialog existed.
    QTimer::singleShot(0, [&] {
      // FindComponent is null if no dialog was made, and dynamic_cast is null if one with that
      // name has the wrong type; either counts as a failure.
      auto* dialog = dynamic_cast<Dialog*>(ClientCaseLookF1->FindComponent(name));
      if (!dialog) {
        ADD_FAILURE() << "no " << name;
        return;
      }
      EXPECT_TRUE(dialog->Modal());
      EXPECT_TRUE(caseF->DialogBusy) << "the main window's Alt keys rest";
      check(*dialog);
      ran = true;
      // Ending the modal loop with cancel is what lets click return.
      dialog->SetModalResult(mrCancel);
    });
    // Blocks until the dialog closes, so the checks below see the state after it.
    click();
    // The dialog must be destroyed on close, not just hidden, or a later lookup by name would find
    // a stale one.
    EXPECT_EQ(ClientCaseLookF1->FindComponent(name), nullptr) << "freed";
    EXPECT_FALSE(caseF->DialogBusy);
    return ran;
  }
};

// ADAMS-1 is neither a dummy nor a receptor, so only the scripted information box appears and no
// fee split form is made.
TEST_F(HeaderButtonsTest, FeeSplitRefusesAMatterThatIsNeitherDummyNorReceptor) {
  showMatter("ADAMS", "1");
  ScriptedMessageBoxes answers;
  answers.expect(mtInformation,
                 "The active case must be a Dummy or a Receptor\rin order to access fee splitting information.");
  // The handler is called directly because the button is disabled for this matter (see the View
  // menu test), so Click would do nothing.
  ClientCaseLookF1->FeeSplitBitBtnClick(ClientCaseLookF1->FeeSplitBitBtn);
  EXPECT_EQ(ClientCaseLookF1->FindComponent("FeeSplitF"), nullptr);
}

TEST_F(HeaderButtonsTest, FeeSplitOpensTheDummyWithItsClientAndSuffix) {
  showMatter("BRIGHT", "10");
  ASSERT_TRUE(ClientCaseLookF1->FeeSplitBitBtn->Enabled());
  // The globals are cleared first, so their values inside the dialog prove the click set them.
  DummyClient = DummySuffix = "";
  const bool ran = whileShown<TFeeSplitF>(ClientCaseLookF1->FeeSplitBitBtn, "FeeSplitF", [](TFeeSplitF& form) {
    EXPECT_TRUE(form.DummyCalledUp);
    EXPECT_EQ(form.ReceptorClient, "");
    EXPECT_EQ(DummyClient, "BRIGHT");
    EXPECT_EQ(DummySuffix, "10");
  });
  EXPECT_TRUE(ran);
}

// DELTA-2 is a receptor of dummy BRIGHT-10; answering cancel to the move prompt still opens the
// form, keyed on the receptor.
TEST_F(HeaderButtonsTest, FeeSplitOpensAReceptorWithItsOwnKey) {
  showMatter("DELTA", "2");
  ScriptedMessageBoxes answers;
  answers.expect(mtConfirmation,
                 "This receptor (DELTA-2) is assigned to the Dummy BRIGHT-10.\r\rDo you wish to MOVE this receptor to a "
                 "different Dummy case?",
                 mrCancel);
  const bool ran = whileShown<TFeeSplitF>(ClientCaseLookF1->FeeSplitBitBtn, "FeeSplitF", [](TFeeSplitF& form) {
    EXPECT_FALSE(form.DummyCalledUp);
    EXPECT_EQ(form.ReceptorClient, "DELTA");
    EXPECT_EQ(form.ReceptorSuffix, "2");
  });
  EXPECT_TRUE(ran);
}

TEST_F(HeaderButtonsTest, TheAddressesDialogReceivesTheClientsNameAddressAndPhones) {
  showMatter("ADAMS", "1");
  ASSERT_TRUE(ClientCaseLookF1->CaseAddressBitBtn->Visible());
  // Expected values come from the client row the header itself shows, not from hard-coded text.
  TDataSet* client = dm->Client1_;
  const auto value = [client](const char* name) { return client->FieldByName(name)->AsString(); };
  const CaseAddressMatter expected{
      "ADAMS",
      "      1",
      true,
      Trim(value("Client Last Name") + " " + value("Client First Name")),
      value("Second Name Line"),
      value("Address Line 1"),
      value("Address Line 2"),
      value("City"),
      value("State Zip Country"),
      value("Phone 1"),
      value("Phone 2"),
  };
  // Guards against a pass that only compares empty strings.
  ASSERT_FALSE(Trim(expected.AddressLine1).empty()) << "the demo's client has an address";
  const bool ran =
      whileShown<TCaseAddressF>(ClientCaseLookF1->CaseAddressBitBtn, "CaseAddressF", [&](TCaseAddressF& form) {
        const CaseAddressMatter& given = form.Matter();
        EXPECT_EQ(given.Client, expected.Client);
        EXPECT_EQ(given.Suffix, expected.Suffix);
        EXPECT_TRUE(given.NotInserting);
        EXPECT_EQ(given.Parts(), expected.Parts());
        // Caption is the client code, the suffix cut to seven characters, a tab, then the matter's
        // first description line.
        EXPECT_EQ(form.LabelIDData->Caption(), ClientCaseLookF1->ClientCode->Text() + " " +
                                                   ClientCaseLookF1->CaseSuffix->Text().substr(0, 7) +
                                                   "\tEstate of Walter Adams - probate administration");
        // The dialog is placed from the header's screen origin, 12 pixels right and 40 up.
        const TPoint origin = ClientCaseLookF1->ClientToScreen({0, 0});
        EXPECT_EQ(form.Left(), origin.X + 12);
        EXPECT_EQ(form.Top(), origin.Y - 40);
      });
  EXPECT_TRUE(ran);
}

// The View menu's entries click the header's buttons, only while those can be clicked.
TEST_F(HeaderButtonsTest, TheViewMenuEntriesClickTheHeadersButtons) {
  showMatter("ADAMS", "1");
  ASSERT_FALSE(ClientCaseLookF1->FeeSplitBitBtn->Enabled());
  // With the button disabled the menu entry does nothing, so no refusal box is scripted.
  caseF->FeeSplit1->OnClick(caseF->FeeSplit1);  // no refusal box: the button is not clicked
  EXPECT_EQ(ClientCaseLookF1->FindComponent("FeeSplitF"), nullptr);
  EXPECT_TRUE(whileShown<TCaseAddressF>([this] { caseF->CaseAddresses1->OnClick(caseF->CaseAddresses1); },
                                        "CaseAddressF", [](TCaseAddressF& form) {
                                          EXPECT_EQ(form.Matter().Client, "ADAMS");
                                        }));
  // BRIGHT-10 is a dummy, so the fee split button is enabled and the menu entry opens the form.
  showMatter("BRIGHT", "10");
  EXPECT_TRUE(whileShown<TFeeSplitF>([this] { caseF->FeeSplit1->OnClick(caseF->FeeSplit1); }, "FeeSplitF",
                                     [](TFeeSplitF& form) { EXPECT_TRUE(form.DummyCalledUp); }));
}

}  // namespace
}  // namespace casewindow_test
