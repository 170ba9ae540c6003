// The Resize screen commands; the size option itself is the layout's (WindowLayoutSizeOption.cpp).
#include "casewindow/CaseF.h"
#include "casewindow/WindowLayout.h"
#include "framework/ui/menus/MenuItem.h"

void TCaseF::Increase151Click(TObject*) { layout().ChangeSizeOption(1, Increase151); }

void TCaseF::Increase301Click(TObject*) { layout().ChangeSizeOption(2, Increase301); }

void TCaseF::Resettodefault1Click(TObject*) { layout().ResetSizeOption(); }

void TCaseF::x1Click(TObject*) {
  if (Increase151->Checked() || Increase301->Checked()) Resettodefault1->SetChecked(false);
}
