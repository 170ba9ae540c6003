// The View menu's entries that stand for buttons of the panels: each clicks its button, the
// addresses only while the header shows theirs and the fee split only while its button is enabled.
#include "casewindow/panels/CaseDescriptionF.h"
#include "casewindow/CaseF.h"
#include "casewindow/panels/ClientCaseLookF1.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/menus/MainMenu.h"

void TCaseF::bindViewMenu() {
  CaseDescriptions1->OnClick = [this](TObject* Sender) { CaseDescriptions1Click(Sender); };
  CaseAddresses1->OnClick = [this](TObject* Sender) { CaseAddresses1Click(Sender); };
  FeeSplit1->OnClick = [this](TObject* Sender) { FeeSplit1Click(Sender); };
}

void TCaseF::CaseDescriptions1Click(TObject*) {
  if (CaseDescriptionF) CaseDescriptionF->DescriptionBitBtn->Click();
}

void TCaseF::CaseAddresses1Click(TObject*) {
  if (ClientCaseLookF1 && ClientCaseLookF1->CaseAddressBitBtn->Visible()) ClientCaseLookF1->CaseAddressBitBtn->Click();
}

void TCaseF::FeeSplit1Click(TObject*) {
  if (ClientCaseLookF1 && ClientCaseLookF1->FeeSplitBitBtn->Enabled()) ClientCaseLookF1->FeeSplitBitBtn->Click();
}
