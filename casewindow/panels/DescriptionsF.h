#pragma once
// TDescriptionsF: the twenty description lines of the matter shown, opened from the description
// panel for one modal showing. Line 1 lives in the matter record and goes back through the panel;
// lines 2 to 20 are the description file's records "02".."20" of the matter. When the user
// confirms, the lines the user changed are written in one transaction, each resting on what the
// editor read: a line another workstation changed too refuses the whole write, and so does a matter
// another workstation deleted since it was shown. What the user changed is kept for the
// description audit file, which the panel writes once the lines are stored.
#include <array>
#include <vector>

#include "core/ScreenEditMerge.h"

#include "framework/ui/kernel/Form.h"

class GlyphButton;
class ShapeControl;
class TEdit;
class TSpeedButton;
class TdcTbTable;
class TextLabel;

// The editor's state, kept beside the form: the panel fills the matter's keys before the showing
// and reads the changes after it. Index n is line n; index 0 is unused.
struct DescriptionEditState {
  AnsiString ClientKey;  // "%-7s" of the header's client code
  AnsiString SuffixKey;  // "%7s" of the header's suffix, at most 7 characters, trimmed
  AnsiString ClientName;
  AnsiString Line1;
  // Trimmed texts as loaded: what the editor read. A line a refused write showed the user as
  // another workstation's takes that workstation's text, so that saving again stores the user's.
  std::array<AnsiString, 21> OldLines{};
  // Set only for a changed line: its trimmed text, or "<Blank>" when it was cleared.
  std::array<AnsiString, 21> NewLines{};
  std::array<AnsiString, 21> LineCaptions{};
  // The OK button's transaction was committed.
  bool DescriptionsSaved = false;
  bool AnyLineChanged() const;
};

extern DescriptionEditState DescriptionEdit;

class TDescriptionsF : public TForm {
  QN_CLASS(TDescriptionsF, TForm)
 public:
  static constexpr int LineCount = 20;

  explicit TDescriptionsF(TComponent* AOwner);

  // Index n is line n; index 0 is unused.
  std::array<TEdit*, LineCount + 1> Edit{};
  // The captions of the lines, and their numbers.
  std::array<TextLabel*, LineCount + 1> Label{};
  std::array<TextLabel*, LineCount + 1> NumberLabel{};
  std::array<TSpeedButton*, LineCount + 1> SpeedButton{};
  ShapeControl* Shape1;
  TextLabel* LabelCLCA;
  TextLabel* LabelClientName;
  GlyphButton* BitBtnCopy;
  GlyphButton* BitBtn2;
  GlyphButton* BitBtnPaste;
  GlyphButton* BitBtn1;
  GlyphButton* BitBtnNarrCodes;
  TdcTbTable* CaseDescs;

  // The line whose edit had the focus last, 1 to 20.
  int CurrentLine = 1;

  void FormActivate(TObject* Sender);
  void FormDeactivate(TObject* Sender);
  void Edit1Enter(TObject* Sender);
  void Edit1Exit(TObject* Sender);
  void Edit1Change(TObject* Sender);
  void SpeedButton1Click(TObject* Sender);
  void BitBtnCopyClick(TObject* Sender);
  void BitBtnPasteClick(TObject* Sender);
  void BitBtnNarrCodesClick(TObject* Sender);
  void BitBtn1Click(TObject* Sender);

 private:
  void layOutLines();
  void loadLines();
  void layOutButtons();
  // The user's changed lines written inside the running transaction; the lines both this user and
  // another workstation changed when the write is refused (nothing written then).
  std::vector<ScreenEditConflict> storeLines();
  void writeLine(int n, const AnsiString& text);
  void noteNewMatterLines();
  AnsiString lineName(int n) const;
  bool loaded_ = false;
};

// The twenty lines of the open editor into the copy kept for the run, and back into an editor of
// another matter; nothing when no editor is open.
void CopyDescriptionLines();
void PasteDescriptionLines();
// Lines were copied in this run.
extern bool DescriptionLinesCopied;
