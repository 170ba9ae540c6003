// The table of the hosted panels against the panels themselves: each row's class is registered and
// makes a form of the row's name, so the window finds every panel the table lists.
#include "casewindow/panels/HostedPanels.h"
#include "casewindow/tests/MatterPanelsFixture.h"
#include "framework/base/ClassRegistry.h"

namespace casewindow_test {
namespace {

using HostedPanelsTest = MatterPanelsFixture;

TEST_F(HostedPanelsTest, EachRowsClassMakesTheFormTheRowNames) {
  for (const HostedPanelFacts& row : kHostedPanels) {
    SCOPED_TRACE(row.className);
    ASSERT_NE(FindRegisteredClass(row.className), nullptr);
    TComponent* form = Application->CreateFormByClassName(row.className);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Name(), row.name);
    EXPECT_EQ(FindHostedPanel(row.panel), form);
    delete form;
  }
}

}  // namespace
}  // namespace casewindow_test
