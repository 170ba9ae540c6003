#pragma once
// TCleanupF ("Quillon Docket Calendar Old Item Cleanup"): the cut-off date of the old item
// cleanup, confirmed before anything is removed.
#include "framework/ui/kernel/Form.h"

class GlyphButton;
class TdcDBDateTimePicker;
class TextLabel;

class TCleanupF : public TForm {
  QN_CLASS(TCleanupF, TForm)
 public:
  explicit TCleanupF(TComponent* AOwner);

  TextLabel* Label1;
  TdcDBDateTimePicker* CleanUpDate;
  GlyphButton* BitBtn1;
  GlyphButton* BitBtn2;
  // Set by OK once the user agreed to remove the items up to the date.
  bool Confirmed = false;

  // OK: a date is required, then the question; Yes confirms. The dialog closes either way once a
  // date was given.
  void BitBtn1Click(TObject* Sender);
};
