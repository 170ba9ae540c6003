#pragma once
// The main window on the demo with a matter's panels and the forms the calendar screen docks (the
// description editor and the narrative bar), so that it can switch between its two screens.
#include "casewindow/tests/ShownMatterFixture.h"
#include "dialogs/MemoF.h"
#include "dialogs/NarrF.h"
#include "framework/ui/kernel/Application.h"

namespace casewindow_test {

class SwitchableWindowFixture : public ShownMatterFixture {
 protected:
  void SetUp() override {
    ShownMatterFixture::SetUp();
    Application->CreateForm(MemoF);
  }
  void TearDown() override {
    // Docked in the window, they would go with it.
    delete NarrF;
    delete MemoF;
    ShownMatterFixture::TearDown();
  }
};

}  // namespace casewindow_test
