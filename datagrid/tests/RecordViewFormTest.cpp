// The record view form the program makes at start-up by class name.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "datagrid/dialogs/RecordViewForm.h"
#include "framework/base/ClassRegistry.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/testing/QtTestApplication.h"

namespace {

// Making the form through its registered class name must give a bare, hidden form owned by
// Application, with no controls or components and with Dialog and ScrollBox still null.
TEST(RecordViewForm, MadeByClassNameItIsHiddenEmptyAndShowsNoWindow) {
  // A Qt application has to exist before any widget is created.
  qn::ui::testing::qtApplication();
  std::unique_ptr<TComponent> made(CreateComponentByClassName("TdcRecordViewForm", Application));
  auto* form = dynamic_cast<TdcRecordViewForm*>(made.get());
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Owner(), Application);
  EXPECT_FALSE(form->Visible());
  EXPECT_EQ(form->ControlCount(), 0);
  EXPECT_EQ(form->ComponentCount(), 0);
  EXPECT_EQ(form->Dialog, nullptr);
  EXPECT_EQ(form->ScrollBox, nullptr);
  EXPECT_EQ(form->Width(), 342);
  EXPECT_EQ(form->Height(), 362);
  // No top-level window may be showing afterwards, so making the form by name puts nothing on
  // screen.
  for (QWidget* window : QApplication::topLevelWidgets()) EXPECT_FALSE(window->isVisible());
}

}  // namespace
