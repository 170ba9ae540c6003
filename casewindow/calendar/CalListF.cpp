/*
 * A confirmation dialog built in code: a list of case-list lines, a question, and Save and Cancel
 * buttons. Showing it clears Confirmed. Save sets Confirmed, passes every listed line to the main
 * window's calendar entry screen, which saves one item per matter, and then closes the dialog.
 */
#include "casewindow/calendar/CalListF.h"

#include <vector>

#include "casewindow/calendar/CalendarEntryScreen.h"
#include "casewindow/CaseF.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/controls/ListBox.h"
#include "framework/ui/kernel/PlaceControl.h"
#include "framework/ui/controls/TextLabel.h"

TCalListF::TCalListF(TComponent* AOwner) : TForm(AOwner) {
  SetName("CalListF");
  SetCaption("Quillon Docket Calendar");
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  SetClientWidth(380);
  SetClientHeight(300);
  ListBox1 = PlaceControl<ListBox>(this, this, 12, 12, 356, 190);
  ListBox1->SetName("ListBox1");
  Label1 = PlaceControl<TextLabel>(this, this, 12, 210, 356, 40);
  Label1->SetWordWrap(true);
  Label1->SetCaption(
      "Create a Docket Calendar item for each of the matters listed using the information you have provided?");
  YesBitBtn = PlaceControl<GlyphButton>(this, this, 96, 262, 90, 27);
  YesBitBtn->SetName("YesBitBtn");
  YesBitBtn->SetCaption("Save");
  YesBitBtn->SetDefault(true);
  NoBitBtn = PlaceControl<GlyphButton>(this, this, 194, 262, 90, 27);
  NoBitBtn->SetName("NoBitBtn");
  NoBitBtn->SetKind(gbkCancel);
  NoBitBtn->SetCancel(true);
  // Wired to OnShow so that Confirmed starts false each time the dialog opens, not only when it is
  // built.
  OnShow = [this](TObject* Sender) { FormShow(Sender); };
  YesBitBtn->OnClick = [this](TObject* Sender) { YesBitBtnClick(Sender); };
}

void TCalListF::FormShow(TObject* Sender) { Confirmed = false; }

void TCalListF::YesBitBtnClick(TObject* Sender) {
  // Confirmed is set before any save runs, so it reads true whatever the saves then do.
  Confirmed = true;
  std::vector<AnsiString> lines;
  // The lines are copied out first, so the saves work on a snapshot of the list as it stood at the
  // click.
  for (int i = 0; i < ListBox1->Items()->Count(); ++i) lines.push_back(ListBox1->Items()->Strings(i));
  // The main window holds the item the matters take.
  if (auto* main = dynamic_cast<TCaseF*>(Application->MainForm())) main->calendarEntry().SaveCaseListItems(lines);
  // Closed as its Cancel button closes it, whatever the saves did.
  SetModalResult(mrCancel);
}
