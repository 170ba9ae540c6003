#pragma once
// The main window's link to the case manager: this workstation's default template, kept in
// CLCA.IDX in the case-manager folder and shown as the caption of the View menu's CaseManager1;
// the case manager told of the shown matter when it runs, else started for it; the template chosen
// from the case manager's list.
//
// Needs: the window as a form (the case manager starts at its place) and its controls
// CaseManager1 and Defaultcasemanagertemplate1 (made before BindCommands), nothing else of it; the
// header for the matter shown, CaseManagerDir and the globals of the link (TemplateNumber,
// TemplateNumbers, NoTemplateLink). Reports: a write of the link the user asked for that fails is
// told and leaves NoTemplateLink as it was; at start-up a link file that cannot be read or written
// is left as it was, unreported, for the next start; a case manager that cannot be started is told.
#include "framework/base/AnsiString.h"
#include "framework/base/NotifyEvent.h"

struct CaseFControls;
class TForm;

class CaseManagerLink {
 public:
  CaseManagerLink(TForm& Window, CaseFControls& Controls);
  CaseManagerLink(const CaseManagerLink&) = delete;
  CaseManagerLink& operator=(const CaseManagerLink&) = delete;

  // The menu entries bound to the window's handlers: CaseManager1 to Run, the template entry to
  // Choose.
  void BindCommands(TNotifyEvent Run, TNotifyEvent Choose);

  // The show handler's step: this workstation's link read from CLCA.IDX, or carried over from the
  // Host value "MNGRTemplateCase", and the template's files converted once per link. Case starts
  // only: the calendar's menus have no case-manager entry.
  void ReadAtStart();
  // The end of the show handler: with no template linked and no line for this workstation, or
  // without the case-manager folder or its master.dsc, or with a link that could not be read, the
  // case-manager command runs once as from the start-up.
  void OfferAtStart();
  // CaseManager1's caption := the first 30 characters, trimmed, of the template list's row for
  // Number; TemplateNumber := Number.
  void ShowTemplateCaption(int Number);
  // The case-manager command: a workstation without its line gets the first template linked;
  // else a running case manager is told of the shown matter, else it is started (FromStartUp: to
  // set its templates up, and the first template linked when none was).
  void Run(bool FromStartUp);
  // The template chooser; the chosen template becomes this workstation's link.
  void ChooseTemplate();

  // The first letter of CaseManager1's caption, whose Alt key the keyboard dispatch keeps from the
  // menu; 0 for none.
  char CaseManagerLetter = 0;

 private:
  void setCaption(const AnsiString& Caption);
  void carryOverHostTemplate(bool LinkFileExists);
  void tellRunningCaseManager();
  void start(bool FromStartUp);

  TForm& window_;
  CaseFControls& c_;
  // CLCA.IDX was there but could not be read as the window started.
  bool linkUnread_ = false;
};
