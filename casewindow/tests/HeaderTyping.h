#pragma once
// A matter chosen in the client and matter header as a user chooses it: the client code typed and
// Tab, the list of its matters closed, the suffix typed and Tab. Test code only.
#include <QTest>

#include "casewindow/panels/ClientCaseLookF1.h"
#include "editors/DBLookupCombo.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/kernel/WinControl.h"

namespace casewindow_test {

// Text typed into the control as a user types it, then Tab, and what the keys posted delivered.
inline void typeInto(TWinControl* control, const char* text) {
  control->SetFocus();
  QTest::keyClicks(control->Window(), text);
  QTest::keyClick(control->Window(), Qt::Key_Tab);
  Application->ProcessMessages();
}

inline void chooseMatterInHeader(TClientCaseLookF1& header, const char* client, const char* suffix) {
  header.ClearHeader(true);
  typeInto(header.ClientCode, client);
  // The client's matters are listed under the suffix: closed first, as the suffix typed into the
  // list is not taken on Tab.
  if (header.CaseSuffix->IsDroppedDown()) {
    QTest::keyClick(header.CaseSuffix->Window(), Qt::Key_Escape);
    Application->ProcessMessages();
  }
  typeInto(header.CaseSuffix, suffix);
}

}  // namespace casewindow_test
