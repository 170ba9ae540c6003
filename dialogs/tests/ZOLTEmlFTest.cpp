// The e-mail settings as a user meets them, offscreen, on the test's own machine root: what they
// show of the stored values, what Save writes under the Host key and what Exit leaves.
#include <gtest/gtest.h>

#include <QTest>

#include <functional>
#include <map>

#include "core/Constants.h"
#include "core/SettingKeys.h"
#include "dialogs/PrntDefF.h"
#include "dialogs/ZOLTEmlF.h"
#include "framework/ui/TestProbe.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/kernel/KeyRoute.h"
#include "framework/ui/kernel/SafeDispatch.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/ui/testing/QtTestApplication.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"
#include "platform/os/FaultInjection.h"
#include "platform/os/RegistryKey.h"

namespace dialogs_test {
namespace {

using qn::ui::testing::ScriptedMessageBoxes;

// The six values hostValues reports; a name absent under the Host key is reported as "<missing>",
// so a test can tell "never written" apart from "written empty".
const char* const kNames[] = {"ZOLT_Email",         "Statement_Email",    "ZOLT_AutoEmailFrom",
                              "ZOLT_AutoEmailHost", "ZOLT_AutoEmailPort", "StatementEmailLogLimit"};
// The text both the port check on leaving the edit and the check on Save are expected to show for
// a bad port.
const AnsiString kPortText =
    "The outgoing email port setting must be a positive number.  Please consult with your ISP Host if you are unsure "
    "of the correct setting.";
const AnsiString kSuite = "Quillon Emailer";
const AnsiString kMicrosoft = "Microsoft compliant Email Program (Outlook, Eureka, others)";
const AnsiString kThunderbird = "Mozilla Thunderbird (open source download)";

class ZOLTEmlFTest : public ::testing::Test {
 protected:
  // Each test starts from an empty Host key holding only a log limit of 300, and with no desktop
  // mail account, so values left by one test cannot reach the next.
  void SetUp() override {
    qn::ui::testing::qtApplication();
    qn::os::RegistryKey(qn::os::HKEY_LOCAL_MACHINE).DeleteKey(HostKey);
    // The account written by the desktop-account test lives under this key, so removing it keeps
    // that account's sender and host out of the other tests.
    qn::os::RegistryKey(qn::os::HKEY_CURRENT_USER).DeleteKey("\\Software\\Microsoft");
    host().CreateKey(HostKey);
    setHost("StatementEmailLogLimit", "300");
    // The dialog is opened through this printing form's EmailSetup, not created directly.
    printing = std::make_unique<TPrntDefF>(nullptr);
  }
  static qn::os::RegistryKey host() { return qn::os::RegistryKey(qn::os::HKEY_LOCAL_MACHINE); }
  static void setHost(const char* name, const AnsiString& value) {
    qn::os::RegistryKey registry = host();
    registry.OpenKey(HostKey, true);
    registry.WriteString(name, value);
  }
  // Reads all six names in one pass, so two calls can be compared whole with EXPECT_EQ.
  static std::map<std::string, AnsiString> hostValues() {
    qn::os::RegistryKey registry = host();
    registry.OpenKey(HostKey, false);
    std::map<std::string, AnsiString> values;
    for (const char* name : kNames) values[name] = registry.ValueExists(name) ? registry.ReadString(name) : "<missing>";
    return values;
  }
  // EmailSetup with the given values; `user` acts on the form while it is shown.
  bool run(std::vector<AnsiString> settings, std::function<void(TZOLTEmlF&)> user) {
    // EmailSetup runs its own modal loop, so the user's actions are posted first and run inside
    // that loop once the form is the active one.
    qn::ui::postCall([user] {
      TZOLTEmlF* form = nullptr;
      ASSERT_TRUE(QTest::qWaitFor([&form] {
        form = dynamic_cast<TZOLTEmlF*>(Screen->activeForm());
        return form != nullptr;
      })) << "no e-mail settings came up";
      user(*form);
      // A body that neither saves nor exits leaves the form modal; cancelling it here lets
      // EmailSetup return, and such runs are expected to answer false.
      if (form->Modal()) form->SetModalResult(mrCancel);
    });
    const int count = static_cast<int>(settings.size());
    // EmailSetup also hands the values back through the vector, so result keeps them for the
    // checks after the run.
    const bool saved = printing->EmailSetup(settings, count);
    result = settings;
    return saved;
  }
  static std::vector<AnsiString> names(TZOLTEmlF& f) {
    std::vector<AnsiString> rows;
    // Row 0 is the grid's heading, so the program rows start at 1; "+" marks a ticked program and
    // "-" an unticked one.
    for (int row = 1; row < f.ProgramGrid->rowCount(); ++row)
      rows.push_back((f.ProgramGrid->allowed(row) ? "+" : "-") + f.ProgramGrid->cellText(EmailProgramGrid::NameColumn, row));
    return rows;
  }
  std::unique_ptr<TPrntDefF> printing;
  std::vector<AnsiString> result;
};

TEST_F(ZOLTEmlFTest, AnEmptyReportValueShowsTheSuitesSenderFirstAndAllowedAndCustomText) {
  ScriptedMessageBoxes none;
  // Three empty values stand for settings never stored; the form then shows its defaults, and Exit
  // makes EmailSetup answer false.
  EXPECT_FALSE(run({"", "", ""}, [](TZOLTEmlF& f) {
    EXPECT_EQ(f.Caption(), "Quillon Email Setup");
    EXPECT_EQ(f.ProgramGrid->cellText(EmailProgramGrid::NameColumn, 0), "Email ZOLT Reports using:");
    EXPECT_EQ(names(f), (std::vector<AnsiString>{"+" + kSuite, "-" + kThunderbird, "-" + kMicrosoft}));
    EXPECT_EQ(f.ReportTextRadioGroup->ItemIndex(), TZOLTEmlF::ReportCustom);
    EXPECT_EQ(f.ReportEmailValue(), "|Eoi20");
    EXPECT_TRUE(f.SenderRadioGroup->Enabled());
    EXPECT_EQ(f.SenderRadioGroup->ItemIndex(), TZOLTEmlF::SenderPrompt);
    EXPECT_EQ(f.SubjectEdit->Text(), "Quillon statement");
    EXPECT_EQ(f.ProgramGrid->Font()->Name(), "Arial");
    EXPECT_EQ(f.ProgramGrid->Font()->Size(), 7);
    f.ExitBitBtn->Click();
  }));
}

TEST_F(ZOLTEmlFTest, TheOrderAndTicksOfTheGridAreSavedAsTheLetters) {
  ScriptedMessageBoxes none;
  EXPECT_TRUE(run({"|Eoi20", "", ""}, [](TZOLTEmlF& f) {
    // Microsoft's row moves to the top by the spin button; only it stays ticked.
    f.ProgramGrid->SetRow(3);
    f.ProgramSpinButton->OnUpClick(f.ProgramSpinButton);
    f.ProgramSpinButton->OnUpClick(f.ProgramSpinButton);
    EXPECT_EQ(f.ProgramGrid->Row(), 1);
    EXPECT_EQ(names(f), (std::vector<AnsiString>{"-" + kMicrosoft, "+" + kSuite, "-" + kThunderbird}));
    f.ProgramGrid->setAllowed(1, true);
    f.ProgramChecked(1);
    f.SenderRadioGroup->SetItemIndex(TZOLTEmlF::SenderFrom);
    f.SenderEdit->SetText("office@example.com");
    // Unticking the suite, now in row 2, disables the sender choice and clears the sender typed
    // just before, so the saved sender is empty.
    f.ProgramGrid->setAllowed(2, false);
    f.ProgramChecked(2);
    EXPECT_FALSE(f.SenderRadioGroup->Enabled()) << "without the suite's sender there is no sender to choose";
    EXPECT_EQ(f.SenderEdit->Text(), "");
    f.SaveBitBtn->Click();
  }));
  // The new value lists the same programs in the grid's new order and with its new ticks: "|Eoi20"
  // becomes "|Ieo20", with only the ticked program's letter in upper case.
  EXPECT_EQ(hostValues()["ZOLT_Email"], "|Ieo20");
  EXPECT_EQ(hostValues()["ZOLT_AutoEmailFrom"], "");
  EXPECT_EQ(result.at(0), "|Ieo20");
}

TEST_F(ZOLTEmlFTest, TheStatementValueAndTheCustomReportTextRoundTrip) {
  ScriptedMessageBoxes none;
  // The three values are the report value with its custom text after the letters, the sender, and
  // the statement value split by "|" into subject, text choice and text.
  EXPECT_TRUE(run({"|EIo20Please find the report attached.", "clerk@example.com", "Monthly|1|Thank you"},
                  [](TZOLTEmlF& f) {
                    EXPECT_EQ(f.ReportTextMemo->Text(), "Please find the report attached.");
                    EXPECT_TRUE(f.ReportTextMemo->Enabled());
                    EXPECT_EQ(f.SubjectEdit->Text(), "Monthly");
                    EXPECT_EQ(f.StatementTextRadioGroup->ItemIndex(), TZOLTEmlF::StatementCustom);
                    EXPECT_EQ(f.StatementTextMemo->Text(), "Thank you");
                    EXPECT_EQ(f.SenderRadioGroup->ItemIndex(), TZOLTEmlF::SenderFrom);
                    f.HostEdit->SetText("mail.example.com");
                    f.PortEdit->SetText("587");
                    f.SaveBitBtn->Click();
                  }));
  const auto values = hostValues();
  EXPECT_EQ(values.at("ZOLT_Email"), "|EIo20Please find the report attached.");
  EXPECT_EQ(values.at("Statement_Email"), "Monthly|1|Thank you");
  EXPECT_EQ(values.at("ZOLT_AutoEmailFrom"), "clerk@example.com");
  EXPECT_EQ(values.at("ZOLT_AutoEmailHost"), "mail.example.com");
  EXPECT_EQ(values.at("ZOLT_AutoEmailPort"), "587");
  // Save leaves the log limit that SetUp stored as it was.
  EXPECT_EQ(values.at("StatementEmailLogLimit"), "300");
}

TEST_F(ZOLTEmlFTest, ALogLimitThatIsNoNumberShows150AndAMissingOneIsWritten) {
  ScriptedMessageBoxes none;
  setHost("StatementEmailLogLimit", "abc");
  run({"", "", ""}, [](TZOLTEmlF& f) { EXPECT_EQ(f.LogLimitSpinEdit->Value(), 150); });
  // A log limit that is no number is shown as 150 but not overwritten, since this run ends by
  // cancelling.
  EXPECT_EQ(hostValues()["StatementEmailLogLimit"], "abc");
  qn::os::RegistryKey registry = host();
  registry.OpenKey(HostKey, false);
  registry.DeleteValue("StatementEmailLogLimit");
  run({"", "", ""}, [](TZOLTEmlF& f) { EXPECT_EQ(f.LogLimitSpinEdit->Value(), 150); });
  // With no log limit stored, just opening the form writes 150, even though this run too ends by
  // cancelling.
  EXPECT_EQ(hostValues()["StatementEmailLogLimit"], "150");
}

TEST_F(ZOLTEmlFTest, APortOutsideZeroTo65535IsRefusedWithItsText) {
  for (const char* port : {"-1", "70000", "x", "1.5"}) {
    SCOPED_TRACE(port);
    ScriptedMessageBoxes boxes;
    // Each bad port is told twice: once when the edit is left and once more on Save.
    boxes.expect(mtInformation, kPortText).expect(mtInformation, kPortText);
    EXPECT_FALSE(run({"", "", ""}, [port](TZOLTEmlF& f) {
      f.PortEdit->SetText(port);
      f.PortEditExit(f.PortEdit);
      f.SaveBitBtn->Click();
      EXPECT_TRUE(f.Modal()) << "Save keeps the form open";
    }));
    // A refused port is never written.
    EXPECT_EQ(hostValues()["ZOLT_AutoEmailPort"], "<missing>");
  }
  ScriptedMessageBoxes none;
  EXPECT_TRUE(run({"", "", ""}, [](TZOLTEmlF& f) {
    f.PortEdit->SetText("65535");
    f.PortEditExit(f.PortEdit);
    f.SaveBitBtn->Click();
  }));
  // 65535 passes both checks and is written.
  EXPECT_EQ(hostValues()["ZOLT_AutoEmailPort"], "65535");
}

TEST_F(ZOLTEmlFTest, ExitLeavesEveryValueAsItWas) {
  setHost("ZOLT_Email", "|iEO10");
  setHost("ZOLT_AutoEmailHost", "smtp.office.example");
  setHost("ZOLT_AutoEmailPort", "25");
  const auto before = hostValues();
  ScriptedMessageBoxes none;
  // Every change made before Exit is dropped, and the stored values match what was read before the
  // run.
  EXPECT_FALSE(run({"|iEO10", "", "Quarterly|0|"}, [](TZOLTEmlF& f) {
    EXPECT_EQ(f.HostEdit->Text(), "smtp.office.example");
    EXPECT_EQ(f.PortEdit->Text(), "25");
    f.ProgramGrid->setAllowed(1, true);
    f.HostEdit->SetText("elsewhere");
    f.SubjectEdit->SetText("Changed");
    f.ExitBitBtn->Click();
  }));
  EXPECT_EQ(hostValues(), before);
}

// The program itself never opens the e-mail settings, so their letters are walked here: the
// letters the probe finds underlined are Save's and Exit's, and Alt with each presses its button.
TEST_F(ZOLTEmlFTest, EachUnderlinedLetterPressesItsButton) {
  struct Case {
    char letter;
    bool saved;
  };
  // S is expected to save, so EmailSetup answers true; X is expected to leave, so it answers
  // false.
  for (const Case c : {Case{'S', true}, Case{'X', false}}) {
    SCOPED_TRACE(c.letter);
    ScriptedMessageBoxes none;
    std::string underlined;
    const bool saved = run({"|iEO10", "", "Quarterly|0|"}, [&](TZOLTEmlF& f) {
      ASSERT_TRUE(QTest::qWaitForWindowActive(f.Window()));
      underlined = qn::ui::answerTestProbe("underlined ZOLTEmlF");
      // The keystroke is sent while the host edit has focus, so Alt with the letter must reach the
      // button from another control.
      f.HostEdit->SetFocus();
      qn::ui::postKeyStroke(c.letter, {ssAlt});
      EXPECT_TRUE(QTest::qWaitFor([&f] { return f.ModalResult() != mrNone; })) << "Alt and the letter closed nothing";
    });
    // The probe answers with tab-separated pairs: a button, then the letter underlined on it.
    EXPECT_EQ(underlined, "underlined\tGlyphButton#1\tS\tGlyphButton#2\tX");
    EXPECT_EQ(saved, c.saved);
  }
}

TEST_F(ZOLTEmlFTest, TheDesktopAccountGivesTheDefaultSenderAndHost) {
  qn::os::RegistryKey account(qn::os::HKEY_CURRENT_USER);
  // A desktop mail account's sender and server, which the form shows in preference to the sender
  // already stored.
  account.OpenKey("\\Software\\Microsoft\\Internet Account Manager\\Accounts\\00000001", true);
  account.WriteString("SMTP Email Address", "me@example.com");
  account.WriteString("SMTP Server", "smtp.example.com");
  setHost("ZOLT_AutoEmailFrom", "older@example.com");
  ScriptedMessageBoxes none;
  run({"", "", ""}, [](TZOLTEmlF& f) {
    EXPECT_EQ(f.SenderEdit->Text(), "me@example.com");
    EXPECT_EQ(f.HostEdit->Text(), "smtp.example.com");
  });
}

TEST_F(ZOLTEmlFTest, AValueThatCannotBeWrittenIsToldAndSetupAnswersFalse) {
  const std::map<std::string, AnsiString> before = hostValues();
  ScriptedMessageBoxes boxes;
  boxes.expect(mtInformation, "Unable to reset the 'ZOLT_Email' value at this time." + ContactSupportText);
  EXPECT_FALSE(run({"", "", ""}, [](TZOLTEmlF& f) {
    // The fault is armed only after the form has shown its values, so only Save's write meets it.
    qn::os::injectFault(qn::os::Fault::HiveWrite);
    f.HostEdit->SetText("mail.example.com");
    f.SaveBitBtn->Click();
    // After a failed write the form stays open, and Exit then makes EmailSetup answer false.
    EXPECT_TRUE(f.Modal());
    f.ExitBitBtn->Click();
  }));
  // The snapshot includes the log limit of 300 that SetUp wrote.
  EXPECT_EQ(hostValues(), before) << "no value is written";
}

// Save writes the settings together, in one change of the registry: no failure after the first
// write can leave some values new and the rest old, because there is no write after the first.
// (A failure of that one write changes nothing: the test above.)
TEST_F(ZOLTEmlFTest, SaveWritesEveryValueInOneChange) {
  ScriptedMessageBoxes none;
  EXPECT_TRUE(run({"", "", ""}, [&](TZOLTEmlF& f) {
    f.HostEdit->SetText("mail.example.com");
    f.PortEdit->SetText("587");
    // Armed just before Save and cleared just after it, so the fault touches none of the reads
    // that follow.
    qn::os::injectFault(qn::os::Fault::HiveWrite, 2);
    f.SaveBitBtn->Click();
    qn::os::clearInjectedFault(qn::os::Fault::HiveWrite);
  }));
  const std::map<std::string, AnsiString> after = hostValues();
  // Every name, including those left empty on the form, is present after Save.
  for (const char* name : kNames) EXPECT_NE(after.at(name), "<missing>") << name;
  EXPECT_EQ(after.at("ZOLT_AutoEmailHost"), "mail.example.com");
  EXPECT_EQ(after.at("ZOLT_AutoEmailPort"), "587");
}

}  // namespace
}  // namespace dialogs_test
