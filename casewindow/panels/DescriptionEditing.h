#pragma once
// What the main window does for the descriptions typed on it: the narrative codes list as the
// description panel reads it, the chooser that puts a code into the case description line, the
// calendar's narrative bar docked above the button panel and the spell check of the calendar item's
// description.
//
// Needs: the main window as a form, its controls and its layout (for the docked bar), nothing else
// of it; the forms the main block makes (the narrative picker NarrF, the chooser NarrDscF, the description editor MemoF,
// the description panel CaseDescriptionF) and the data module. A step whose form or table is not
// there does nothing. The narrative picker tells the user when the codes cannot be read: the list
// then stays unbuilt, or the picker's EAbort ends the step that wanted it. The spell engine's
// failures are raised.
struct CaseFControls;
class TForm;
class WindowLayout;

class DescriptionEditing {
 public:
  DescriptionEditing(TForm& Window, CaseFControls& Controls, WindowLayout& Layout);
  DescriptionEditing(const DescriptionEditing&) = delete;
  DescriptionEditing& operator=(const DescriptionEditing&) = delete;

  // ---- The narrative codes list (NarrativeList) ----
  // Three blanks after each code, as the description panel reads a code's text from its seventh
  // character on; the longest entry's length kept.
  void SpaceNarrativeList();
  int NarrativeListLongest() const { return narrativeListLongest_; }
  // Unless built already: built through the narrative picker (made when missing) and spaced.
  void EnsureNarrativeList();
  // Read afresh through the picker, when it exists, as after the main program added a code: a list
  // that cannot be read stays empty rather than old (and is never spaced twice). False when the
  // picker aborted after telling the user.
  bool ReloadNarrativeList();

  // ---- The commands ----
  // The chooser for the case description line (its Tag 0), with NarrativeCodes1 checked; placed
  // under the description panel on its first showing. Nothing while it is visible.
  void ShowChooserForCaseDescription();
  // The start-up's narrative picker: made, its combos given the Tags the window's key hook knows,
  // kept out of sight (top and height 0), and the list built.
  void PrepareNarrativeBar();
  // The calendar's narrative bar: the picker docked as one row above the button panel, its code
  // under item 1's code, its description reaching to the Help button, its insert and expand
  // buttons beside them; its tables opened without counting on the idle staging's step.
  void ShowNarrativeBar();
  // The bar's code combo focused with its list dropped; nothing when it cannot take the focus.
  void ListNarrativeCodes();
  // The picker's expand (or contract) of the description editor's text.
  void ExpandNarrative();
  // The spell engine's check of the description editor's text; refused with a message while the
  // text shows its narrative codes expanded, as a correction there would be lost.
  void CheckSpelling();

 private:
  TForm& window_;
  CaseFControls& c_;
  WindowLayout& layout_;
  int narrativeListLongest_ = 0;
};
