// The option commands bound to their menu entries, buttons, edits and the stay-alive timer. Entries
// the window keeps no field for are found by their component names.
#include "casewindow/CaseF.h"
#include "framework/ui/controls/Edit.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/kernel/IntervalTimer.h"
#include "framework/ui/menus/MenuItem.h"

void TCaseF::bindOptionCommands() {
  // Each entry is looked up by its component name when this runs; a name with no component, or one
  // that is not a menu entry, gives null from the cast and is passed over without an error, so it
  // stays unbound.
  auto bind = [this](const char* Name, void (TCaseF::*Command)(TObject*)) {
    if (auto* item = dynamic_cast<TMenuItem*>(FindComponent(Name)))
      item->OnClick = [this, Command](TObject* Sender) { (this->*Command)(Sender); };
  };
  bind("TypeAttys1", &TCaseF::TypeAttys1Click);
  bind("Spellingoptions1", &TCaseF::Spellingoptions1Click);
  bind("Dictionaryoptions1", &TCaseF::Dictionaryoptions1Click);
  // Both help entries and the Help button run the same command.
  bind("Quillonhelp1", &TCaseF::HelpBitBtnClick);
  bind("Quillonhelp2", &TCaseF::HelpBitBtnClick);
  bind("About1", &TCaseF::About1Click);
  bind("About2", &TCaseF::About2Click);
  bind("x1", &TCaseF::x1Click);
  bind("Increase151", &TCaseF::Increase151Click);
  bind("Increase301", &TCaseF::Increase301Click);
  bind("Resettodefault1", &TCaseF::Resettodefault1Click);
  HelpBitBtn->OnClick = [this](TObject* Sender) { HelpBitBtnClick(Sender); };
  ImportBitBtn->OnClick = [this](TObject* Sender) { ImportBitBtnClick(Sender); };
  // Slots 1 to 6 of Atty are bound, slot 0 is not; all six share the same two handlers and each
  // passes itself as Sender.
  for (int i = 1; i <= 6; ++i) {
    Atty[i]->OnEnter = [this](TObject* Sender) { Atty1Enter(Sender); };
    Atty[i]->OnClick = [this](TObject* Sender) { Atty1Click(Sender); };
  }
  TimerStayAlive->OnTimer = [this](TObject* Sender) { TimerStayAliveTimer(Sender); };
}
