// The main window's link to the case manager: the workstation's default template shown as the
// caption of the View menu's CaseManager1, the case manager told of the shown matter or started
// for it, and the template chosen from the case manager's list.
//
// Ruling kept here: the case manager gets its arguments as an argument vector, each quoted word
// of the command line one argument without its quotes, so a name holding a quote or a blank
// stays one argument.
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "casewindow/CaseManagerLink.h"

#include "casewindow/CaseF.h"
#include "casewindow/CaseFControls.h"
#include "casewindow/panels/ClientCaseLookF1.h"
#include "casewindow/TemplateConversion.h"
#include "casewindow/TemplateLink.h"
#include "casewindow/TemplateList.h"
#include "core/CompanionPrograms.h"
#include "core/Constants.h"
#include "core/DM.h"
#include "core/Globals.h"
#include "core/MessageBoxes.h"
#include "core/Settings.h"
#include "datagrid/datasets/DcTbTable.h"
#include "dialogs/MNGRSelF.h"
#include "editors/DBLookupCombo.h"
#include "framework/base/FormatText.h"
#include "framework/base/IntegerText.h"
#include "framework/base/StringUtils.h"
#include "framework/db/Field.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/controls/ListBox.h"
#include "framework/ui/menus/MenuItem.h"
#include "platform/os/AtomTable.h"
#include "platform/os/Files.h"
#include "platform/os/Process.h"

namespace {

const char* const kNoTemplate = "&Case Manager";
const char* const kFirstTemplate = "Matter e-mail";
const char* const kCarriedTemplate = "MNGRTemplateCase";
const AnsiString kContactLine = "\r\r" + ContactSupportText;

// The chooser the main block made; made here when it is not there.
TMNGRSelF& templateChooser() {
  if (!MNGRSelF) Application->CreateForm(MNGRSelF);
  return *MNGRSelF;
}

// Text cut or padded to Width characters.
AnsiString fixed(AnsiString text, size_t width) {
  text.resize(width, ' ');
  return text;
}

// A write of CLCA.IDX the user asked for; a failure is told.
bool linkWritten(const std::function<void()>& write) {
  try {
    write();
    return true;
  } catch (const std::exception&) {
    ShowErrorBox("Unable to set or reset the template link at this time." + kContactLine);
    return false;
  }
}

// The Host value goes once the link holds its template; an absent one is not written.
void clearCarriedTemplate() {
  if (!ReadSetting(kCarriedTemplate, false).empty()) WriteSetting(kCarriedTemplate, "");
}

// A read or write of CLCA.IDX while the window starts: a failure leaves the link as it was, and
// the next start tries again.
bool linkTouchedAtStart(const std::function<void()>& work) {
  try {
    work();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// What the header shows in one of its lookups; nothing without a header.
AnsiString headerText(TdcDBLookupCombo* TClientCaseLookF::*Combo) {
  return ClientCaseLookF1 ? (ClientCaseLookF1->*Combo)->Text() : AnsiString();
}

AnsiString clientLastCommaFirst() {
  if (!DM || !DM->Client1_->Active()) return "";
  TField* name = DM->Client1_->FindField("LastCommaFirst");
  return name ? Trim(name->AsString()) : AnsiString();
}

}  // namespace

void TCaseF::CaseManager1Click(TObject* Sender) { caseManager().Run(Sender == this); }
void TCaseF::Defaultcasemanagertemplate1Click(TObject*) { caseManager().ChooseTemplate(); }

CaseManagerLink::CaseManagerLink(TForm& Window, CaseFControls& Controls) : window_(Window), c_(Controls) {}

void CaseManagerLink::BindCommands(TNotifyEvent Run, TNotifyEvent Choose) {
  c_.CaseManager1->OnClick = std::move(Run);
  c_.Defaultcasemanagertemplate1->OnClick = std::move(Choose);
}

void CaseManagerLink::setCaption(const AnsiString& Caption) {
  c_.CaseManager1->SetCaption(Caption);
  CaseManagerLetter = Caption.empty() ? 0 : Caption[0];
}

void CaseManagerLink::ShowTemplateCaption(int Number) {
  TStrings* rows = templateChooser().ListBox1->Items();
  for (int i = 0; i < rows->Count() && i < static_cast<int>(TemplateNumbers.size()); ++i) {
    if (TemplateNumbers[i] != Number) continue;
    setCaption(Trim(rows->Strings(i).substr(0, 30)));
    break;
  }
  TemplateNumber = Number;
}

void CaseManagerLink::ReadAtStart() {
  TemplateNumber = -1;
  NoTemplateLink = false;
  linkUnread_ = false;
  // A program refused at its start (no workstation id, say) links nothing for nobody.
  if (CalendarMode || Application->Terminated()) return;
  bool linkFileExists = false;
  int prefix = -1, number = -1;
  bool notConverted = false;
  bool found = false;
  if (!linkTouchedAtStart([&] {
        linkFileExists = TemplateLinkFileExists();
        if (linkFileExists) found = ReadTemplateLink(prefix, number, notConverted);
      })) {
    linkUnread_ = true;
    return;
  }
  if (!linkFileExists) {
    carryOverHostTemplate(false);
  } else if (!found) {
    LoadTemplateList(*templateChooser().ListBox1);
    NoTemplateLink = true;
  } else if (number == -1) {
    carryOverHostTemplate(true);
  } else if (TemplateMasterFileExists()) {
    LoadTemplateList(*templateChooser().ListBox1);
    ShowTemplateCaption(number);
    if (notConverted) ConvertTemplateFiles(TemplateNumber);
  }
}

// The template the case manager's set-up left in the Host value: its name at 1-30, its number at
// 31-33. The value goes once the link holds the template.
void CaseManagerLink::carryOverHostTemplate(bool LinkFileExists) {
  const AnsiString carried = ReadSetting(kCarriedTemplate, false);
  if (Trim(carried).empty()) return;
  const AnsiString numberText = fixed(carried, 33).substr(30, 3);
  TemplateNumber = StrToIntDef(Trim(numberText), -1);
  setCaption(Trim(fixed(carried, 30)));
  if (LinkFileExists) {
    if (linkTouchedAtStart([&] { SetTemplateLink(numberText); })) clearCarriedTemplate();
    return;
  }
  if (!TemplateMasterFileExists()) return;
  LoadTemplateList(*templateChooser().ListBox1);
  const bool written = linkTouchedAtStart([&] { WriteTemplateLinkFile(WorkstationId + "   " + numberText); });
  ShowTemplateCaption(TemplateNumber);
  if (written) clearCarriedTemplate();
}

void CaseManagerLink::OfferAtStart() {
  if (CalendarMode || Application->Terminated() || c_.CaseManager1->Caption() != kNoTemplate) return;
  if (NoTemplateLink || linkUnread_ || !qn::os::directoryExists(CaseManagerDir) || !TemplateMasterFileExists())
    Run(true);
}

void CaseManagerLink::Run(bool FromStartUp) {
  if (NoTemplateLink) {
    TemplateNumber = 1;
    setCaption(kFirstTemplate);
    c_.CaseManager1->Enabled = true;
    if (linkWritten([] { SetTemplateLink("  1"); })) {
      clearCarriedTemplate();
      NoTemplateLink = false;
    }
    return;
  }
  if (TemplateNumber != -1 && IsCaseManagerRunning()) {
    tellRunningCaseManager();
    return;
  }
  start(FromStartUp);
}

// QN_Message_Status to every program's windows: the template's caption, "U", the header's client
// code and the first seven characters of its suffix, trimmed, each in its fixed width.
void CaseManagerLink::tellRunningCaseManager() {
  const AnsiString suffix = Trim(headerText(&TClientCaseLookF::CaseSuffix).substr(0, 7));
  const AnsiString text = Format("%-30s%1s%-7s%-7s%-4s", {fixed(c_.CaseManager1->Caption(), 30), "U",
                                                           fixed(headerText(&TClientCaseLookF::ClientCode), 7), suffix,
                                                           ""});
  qn::os::MessageBus& bus = Application->Bus();  // registers the application window, whose id goes along
  const qn::os::Atom atom = qn::os::addAtom(text);
  bus.broadcast("QN_Message_Status", static_cast<std::intptr_t>(Application->Handle()), atom, text);
  qn::os::deleteAtom(atom);
}

void CaseManagerLink::start(bool FromStartUp) {
  std::vector<std::string> arguments;
  if (FromStartUp) {
    arguments = {"X"};
  } else {
    arguments = {SystemDateText, TemplateNumber == -1 ? AnsiString() : IntToStr(TemplateNumber)};
    const AnsiString client = Trim(headerText(&TClientCaseLookF::ClientCode));
    if (!client.empty()) {
      arguments.push_back(client);
      arguments.push_back(clientLastCommaFirst());
    }
    const AnsiString suffix = headerText(&TClientCaseLookF::CaseSuffix);
    if (!suffix.empty()) {
      arguments.push_back(Trim(suffix.substr(0, 7)));
      arguments.push_back(Trim(headerText(&TClientCaseLookF::AlternateID)));
    }
  }
  const AnsiString program = CompanionProgramPath("CaseManager");
  const bool started =
      !program.empty() && qn::os::startProcess(program, arguments, {window_.Left(), window_.Top(), qn::os::SW_SHOWDEFAULT});
  if (!started) {
    if (FromStartUp)
      ShowErrorBox("Unable to setup email templates at this time:\r\rCase Manager program is missing or corrupted.");
    else
      ShowInformationBox("You may not access the case manager program at this time.\r");
    return;
  }
  if (!FromStartUp || c_.CaseManager1->Caption() != kNoTemplate) return;
  TemplateNumber = 1;
  c_.CaseManager1->Enabled = true;
  setCaption(kFirstTemplate);
  // A folder that cannot take the file was reported as the window started; a file that cannot be
  // looked at is left for the next start.
  bool linkFileExists = false;
  if (!linkTouchedAtStart([&] { linkFileExists = TemplateLinkFileExists(); })) return;
  if (linkFileExists)
    ShowErrorBox("The file " + CaseManagerDir + "\\clca.idx already exists." + kContactLine);
  else
    linkTouchedAtStart([] { WriteTemplateLinkFile(WorkstationId + "     1"); });
}

void CaseManagerLink::ChooseTemplate() {
  TMNGRSelF& chooser = templateChooser();
  LoadTemplateList(*chooser.ListBox1);
  chooser.runModal();
  const bool linkFileExists = TemplateLinkFileExists();
  const int row = chooser.ListBox1->ItemIndex();
  if (chooser.Result != 1 || row < 0 || row >= static_cast<int>(TemplateNumbers.size())) {
    ShowInformationBox(linkFileExists ? "Template NOT changed." : "Template NOT selected.");
    return;
  }
  TemplateNumber = TemplateNumbers[row];
  setCaption(Trim(chooser.ListBox1->Items()->Strings(row)));
  const AnsiString numberText = Format("%3s", {IntToStr(TemplateNumber)});
  // The workstation has its line now: the case-manager command no longer links the first template.
  if (linkFileExists ? linkWritten([&] { SetTemplateLink(numberText); })
                     : linkWritten([&] { WriteTemplateLinkFile(WorkstationId + "   " + numberText); }))
    NoTemplateLink = false;
}
