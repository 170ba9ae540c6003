#include "acceptance/formcheck/DeliberateExceptions.h"

namespace formcheck {

const std::vector<DeliberateException>& deliberateExceptions() {
  // Once a matter is fixed the header lays its cover edits over the client code, the client name
  // and the suffix, with their bounds: the keys then read plainly and a click on them says where
  // they are changed, while the combos under them are disabled.
  static const std::vector<DeliberateException> exceptions = {
      {"ClientCaseLookF1.ClientCode", "overlaps Edit1", "the cover edit of a fixed matter's client code"},
      {"ClientCaseLookF1.ClientName", "overlaps Edit2", "the cover edit of a fixed matter's client name"},
      {"ClientCaseLookF1.CaseSuffix", "overlaps Edit3", "the cover edit of a fixed matter's suffix"},
      // The search choices' All and Searched tabs hang from the field list's bottom edge, over its
      // last row of pixels, so the list and its tabs read as one.
      {"TdcFilterDlg.ListBox#1", "overlaps TabStrip#1", "the field list's tabs joined to its edge"},
      // The narrative chooser serves the description line being typed in the main window: it comes
      // up over the window, beside that line and clear of it, and goes once a code is chosen.
      {"NarrDscF", "covers the main window", "the chooser beside the line it fills in"},
      {"NarrDscF", "covers the main window's PanelButtons", "the chooser beside the line it fills in, for a moment"},
  };
  return exceptions;
}

}  // namespace formcheck
