/*
 * Carries out every change of the edit control's text itself and uses a Qt window only to show the
 * text, the caret and the selection. Each change, typed or set by code, goes through changeText,
 * which asks CanChangeText, keeps one undo step, counts the version, pushes the text to the window
 * and calls Change. The control's text holds CR LF pairs, while the multi-line window holds one
 * character per break, so positionOfIndex and indexOfPosition convert every selection and line
 * position that passes between them. The selection is kept in selStart_ and selLength_: it is read
 * back from the window before use and pushed to it after each change, so it survives the window
 * being made again.
 */
#include "framework/ui/controls/Edit.h"

#include <QWidget>
#include <algorithm>

#include "framework/base/TextCase.h"
#include "framework/ui/kernel/ActiveForm.h"
#include "framework/ui/Beep.h"
#include "framework/ui/Clipboard.h"
#include "framework/ui/controls/EditWidgets.h"
#include "framework/ui/kernel/Form.h"
#include "framework/ui/kernel/HandlerCall.h"
#include "framework/ui/kernel/KeyboardState.h"
#include "framework/ui/kernel/VirtualKeys.h"
#include "framework/ui/controls/WordBounds.h"

using qn::ui::BlankAt;

// The names are in the enum's order; CharCase is published by these names.
const EnumerationType kEditCharCaseType{"TEditCharCase", {"ecNormal", "ecUpperCase", "ecLowerCase"}};

namespace {

// The code-page text is converted to UTF-8 before the Qt string is made.
QString toQt(const AnsiString& text) { return QString::fromStdString(qn::ansiToUtf8(text)); }

// Whether text holds a blank at a position.
BlankAt blanksOf(const AnsiString& text) {
  // The lambda captures text by reference, so the returned test must not outlive it.
  return [&text](int position) {
    const char c = text[position];
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
  };
}

// Every line break as CR LF.
AnsiString withCrLfBreaks(const AnsiString& text) {
  AnsiString out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      out += "\r\n";
      // A CR followed by an LF takes that LF along, so the pair yields one CR LF, not two. For
      // example, "a\rb\nc\r\n" becomes "a\r\nb\r\nc\r\n".
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += c;
    }
  }
  return out;
}

// The text as the window holds it: each CR LF one line break.
QString shownLines(const AnsiString& text) {
  AnsiString out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
  return toQt(out);
}

}  // namespace

// Registers each property by name with its reader and writer; the OnChange field serves as both.
void TCustomEdit::PublishProperties(PropertyPublisher<TCustomEdit>& publish) {
  publish.String("Text", &TCustomEdit::Text, &TCustomEdit::SetText);
  publish.Integer("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength);
  publish.Boolean("ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly);
  publish.Enumeration("CharCase", kEditCharCaseType, &TCustomEdit::CharCase, &TCustomEdit::SetCharCase);
  publish.Boolean("AutoSelect", &TCustomEdit::AutoSelect, &TCustomEdit::SetAutoSelect);
  publish.Boolean("Modified", &TCustomEdit::Modified, &TCustomEdit::SetModified);
  publish.Enumeration("Alignment", kAlignmentType, &TCustomEdit::Alignment, &TCustomEdit::SetAlignment);
  publish.Integer("SelStart", &TCustomEdit::SelStart, &TCustomEdit::SetSelStart);
  publish.Integer("SelLength", &TCustomEdit::SelLength, &TCustomEdit::SetSelLength);
  publish.String("SelText", &TCustomEdit::SelText, &TCustomEdit::SetSelText);
  publish.Event("OnChange", &TCustomEdit::OnChange, &TCustomEdit::OnChange);
}

TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner) {
  SetTabStop(true);
  SetBorderStyle(bsSingle);
  // Keeps the current position and gives the default size of 121 by 21 pixels.
  SetBounds(Left(), Top(), 121, 21);
}

// This is null while there is no window, or when the window is not an EditView.
EditView* TCustomEdit::view() const { return dynamic_cast<EditView*>(widgetIfAny()); }

QWidget* TCustomEdit::MakeWidget(QWidget* parentWidget) {
  // A password edit or a one-line edit gets the line-edit window; scroll bars and wrapping matter
  // only to the multi-line window.
  if (!showsLines()) return qn::ui::makeOneLineEditView(this, parentWidget)->widget();
  const bool vertical = scrollBars_ == ssVertical || scrollBars_ == ssBoth;
  const bool horizontal = scrollBars_ == ssHorizontal || scrollBars_ == ssBoth;
  return qn::ui::makeMultiLineEditView(this, parentWidget, wordWrap_, vertical, horizontal)->widget();
}

void TCustomEdit::WindowCreated() {
  TWinControl::WindowCreated();
  EditView* edit = view();
  // Pushes all the kept state to the new window. The selection goes last, after the text it
  // indexes into.
  edit->showText(showsLines() ? shownLines(text_) : toQt(text_));
  // The password character is converted from the code page to its one Qt character; a null QChar
  // means no password character.
  edit->setPasswordCharacter(passwordChar_ ? toQt(AnsiString(1, passwordChar_)).at(0) : QChar());
  edit->setHint(toQt(textHint_));
  edit->setAlignment(alignment_);
  edit->setCaretShown(CaretAllowed());
  applyFrame();
  applyEditRect();
  showSelection();
}

void TCustomEdit::WindowDestroying() {
  // Keeps the window's selection before the window goes, so a window made again shows the same
  // selection.
  readSelection();
  TWinControl::WindowDestroying();
}

void TCustomEdit::BorderChanged() {
  applyFrame();
  TWinControl::BorderChanged();
}

void TCustomEdit::BoundsChanged() {
  TWinControl::BoundsChanged();
  // The text margins derive from the client rectangle, so every size change recomputes them.
  applyEditRect();
}

void TCustomEdit::applyFrame() {
  if (EditView* edit = view()) edit->setFrameShown(BorderStyle() != bsNone, !Ctl3D());
}

void TCustomEdit::setEditRect(const TRect& Value) {
  editRect_ = Value;
  applyEditRect();
}

void TCustomEdit::applyEditRect() {
  EditView* edit = view();
  if (!edit) return;
  // An empty rectangle, which is the default, gives no margins, and the text uses the whole client
  // area.
  if (editRect_.Width() <= 0 || editRect_.Height() <= 0) {
    edit->setTextMargins({});
    return;
  }
  const TRect client = ClientRect();
  // Each margin is the gap between the edit rectangle and the client rectangle, and none is
  // negative. Example: a client rectangle of 0,0,117,17 and an edit rectangle of 4,2,110,15 give
  // margins of 4, 2, 7 and 2.
  edit->setTextMargins(QMargins(std::max(0, editRect_.Left), std::max(0, editRect_.Top), std::max(0, client.Right - editRect_.Right),
                                std::max(0, client.Bottom - editRect_.Bottom)));
}

void TCustomEdit::CaretAllowedChanged() { SetCaretShown(true); }

void TCustomEdit::SetCaretShown(bool Shown) {
  // The caret shows only when both the caller and CaretAllowed want it.
  if (EditView* edit = view()) edit->setCaretShown(Shown && CaretAllowed());
}

void TCustomEdit::SetMultiLine(bool Value) {
  if (Value == multiLine_) return;
  multiLine_ = Value;
  if (Value) {
    // The existing breaks become CR LF on the way in, and the change is counted. Turning the
    // variant off leaves the text as it is.
    text_ = withCrLfBreaks(text_);
    CountTextChange();
  }
  // The one-line and multi-line windows are different widgets, so the window is made again.
  if (hasWindow()) recreateWindow();
}

void TCustomEdit::SetWordWrap(bool Value) {
  if (Value == wordWrap_) return;
  wordWrap_ = Value;
  // Wrapping and scroll bars are fixed when the multi-line window is made, so a change needs a new
  // window; a one-line window ignores both.
  if (hasWindow() && showsLines()) recreateWindow();
}

void TCustomEdit::SetScrollBars(TScrollStyle Value) {
  if (Value == scrollBars_) return;
  scrollBars_ = Value;
  if (hasWindow() && showsLines()) recreateWindow();
}

int TCustomEdit::positionOfIndex(int Index) const {
  if (!showsLines()) return Index;
  // Each CR LF pair that starts before Index lowers the position by one. Example: in "a\r\nb" the
  // pair at 1 lies before index 3, so 'b' is at position 2.
  int position = Index;
  // An index on the LF of a pair stands on the break, as one on its CR does.
  for (int i = 0; i < Index && i + 1 < static_cast<int>(text_.size()); ++i)
    if (text_[i] == '\r' && text_[i + 1] == '\n') --position;
  return position;
}

int TCustomEdit::indexOfPosition(int Position) const {
  // Without the multi-line window, indices and positions are the same.
  if (!showsLines()) return Position;
  int index = 0;
  // Walks Position window characters and steps two indices over each CR LF; in "a\r\nb", position
  // 2 gives index 3. The walk stops at the end of the text, so a position past it gives the text's
  // size.
  for (int position = 0; position < Position && index < static_cast<int>(text_.size()); ++position)
    index += text_[index] == '\r' && index + 1 < static_cast<int>(text_.size()) && text_[index + 1] == '\n' ? 2 : 1;
  return index;
}

void TCustomEdit::readSelection() const {
  EditView* edit = view();
  if (!edit) return;
  int start = 0;
  int length = 0;
  edit->selection(start, length);
  selStart_ = indexOfPosition(start);
  // The end is converted separately from the start, so a selection that spans a pair grows by one.
  // Example: in "a\r\nb", window start 0 with length 3 gives index 0 with length 4.
  selLength_ = indexOfPosition(start + length) - selStart_;
}

void TCustomEdit::showSelection() {
  EditView* edit = view();
  if (!edit) return;
  const int start = positionOfIndex(selStart_);
  // Both ends are converted, because a pair inside the selection is one position but two indices.
  edit->select(start, positionOfIndex(selStart_ + selLength_) - start);
}

int TCustomEdit::SelStart() const {
  // While there is a window, its selection counts, so the kept value is refreshed first.
  readSelection();
  return selStart_;
}

int TCustomEdit::SelLength() const {
  readSelection();
  return selLength_;
}

void TCustomEdit::SetSelStart(int Value) {
  // Setting the start collapses the selection to a caret, and a value outside the text is clamped
  // to it.
  selStart_ = std::clamp(Value, 0, static_cast<int>(text_.size()));
  selLength_ = 0;
  showSelection();
}

void TCustomEdit::SetSelLength(int Value) {
  // The current start comes from the window, and the length is clamped so the selection ends at or
  // before the end of the text.
  readSelection();
  selLength_ = std::clamp(Value, 0, static_cast<int>(text_.size()) - selStart_);
  showSelection();
}

AnsiString TCustomEdit::SelText() const {
  readSelection();
  return text_.substr(selStart_, selLength_);
}

void TCustomEdit::SetSelText(const AnsiString& Value) {
  readSelection();
  // CharCase and the line-break conversion apply before the length check, so the limit counts what
  // is stored.
  AnsiString inserted = entering(Value);
  if (maxLength_ > 0) {
    // The room is MaxLength less the text that stays. Example: with MaxLength 10, a text of 8 and
    // 2 selected, the room is 4, so a 6-character insert keeps its first 4. ReadOnly is not
    // checked here, so code can still replace the selection.
    int room = std::max(0, maxLength_ - (static_cast<int>(text_.size()) - selLength_));
    if (static_cast<int>(inserted.size()) > room) inserted.resize(room);
  }
  AnsiString next = text_;
  next.replace(selStart_, selLength_, inserted);
  // The caret lands after the inserted text, and the change counts as the user's, which sets
  // Modified.
  changeText(next, selStart_ + static_cast<int>(inserted.size()), true);
}

void TCustomEdit::SelectAll() {
  selStart_ = 0;
  selLength_ = static_cast<int>(text_.size());
  showSelection();
}

void TCustomEdit::ClearSelection() {
  if (readOnly_ || SelLength() == 0) return;
  SetSelText("");
}

AnsiString TCustomEdit::DisplayText() const {
  // With a one-line window, the window's own display text is read, so the mask is exactly what the
  // window shows.
  if (EditView* edit = view(); edit && !showsLines()) return qn::utf8ToAnsi(edit->shownText().toStdString());
  const AnsiString text = Text();
  // Otherwise the mask is one PasswordChar per byte of the text.
  return passwordChar_ ? AnsiString(text.size(), passwordChar_) : text;
}

void TCustomEdit::SetReadOnly(bool Value) { readOnly_ = Value; }

void TCustomEdit::SetAlignment(TAlignment Value) {
  alignment_ = Value;
  if (EditView* edit = view()) edit->setAlignment(Value);
}

void TCustomEdit::SetCharCase(TEditCharCase Value) {
  charCase_ = Value;
  // Only the upper- and lower-case settings convert the existing text now. They do it through
  // SetTextValue, which counts as a change by code and clears Modified. Going back to ecNormal
  // leaves the text as converted.
  if (Value != ecNormal) SetTextValue(Text());
}

void TCustomEdit::SetPasswordChar(char Value) {
  if (Value == passwordChar_) return;
  // A password edit always shows one line, so adding or removing the password character can change
  // which window the multi-line variant needs.
  const bool linesBefore = showsLines();
  passwordChar_ = Value;
  if (!hasWindow()) return;
  if (showsLines() != linesBefore) {
    recreateWindow();
    return;
  }
  if (EditView* edit = view()) edit->setPasswordCharacter(Value ? toQt(AnsiString(1, Value)).at(0) : QChar());
}

void TCustomEdit::SetTextHint(const AnsiString& Value) {
  textHint_ = Value;
  if (EditView* edit = view()) edit->setHint(toQt(Value));
}

AnsiString TCustomEdit::entering(AnsiString Value) const {
  if (charCase_ == ecUpperCase) Value = AnsiUpperCase(Value);
  if (charCase_ == ecLowerCase) Value = AnsiLowerCase(Value);
  return multiLine_ ? withCrLfBreaks(Value) : Value;
}

// Text set by code puts the caret at the start and is not cut by MaxLength.
void TCustomEdit::SetTextValue(const AnsiString& Value) { changeText(entering(Value), 0, false); }

bool TCustomEdit::changeText(const AnsiString& NewText, int Caret, bool ByUser) {
  // Identical text changes nothing and tells nothing, except in the user case below.
  if (NewText == text_) {
    if (!ByUser) return true;
    // Typing over a selection with the same characters is an edit all the same: it is told, as
    // any other the user makes.
    readSelection();
    const bool replaced = selLength_ > 0;
    // The caret still moves to Caret, dropping the selection.
    SetSelStart(Caret);
    if (replaced) {
      modified_ = true;
      Change();
    }
    return true;
  }
  // changeByUser_ is set only for the length of the CanChangeText call, so ChangeByUser answers
  // true only inside that call.
  changeByUser_ = ByUser;
  const bool allowed = CanChangeText(NewText);
  changeByUser_ = false;
  // A refused change leaves the text, the selection, the undo step and Modified untouched.
  if (!allowed) return false;
  readSelection();
  // Only one undo step is kept: the text and caret just before this change. Undo also goes through
  // here, so undoing records the text it replaced, and a second undo swaps back.
  undoText_ = text_;
  undoCaret_ = selStart_;
  hasUndo_ = true;
  lastWasUndo_ = false;
  text_ = NewText;
  CountTextChange();
  modified_ = ByUser;
  selStart_ = std::clamp(Caret, 0, static_cast<int>(text_.size()));
  selLength_ = 0;
  // Without a window the text and selection are only kept, and WindowCreated shows them later.
  if (EditView* edit = view()) {
    edit->showText(showsLines() ? shownLines(text_) : toQt(text_));
    showSelection();
  }
  Change();
  return true;
}

// Like the system's edits, it tells the form it is docked in (WM_COMMAND, EN_CHANGE) after its own
// handler, so a panel's message filter learns which of its controls the user changed.
void TCustomEdit::Change() {
  // Nothing is told when changeReachesHandlers answers false.
  if (!qn::ui::changeReachesHandlers(this)) return;
  qn::ui::callHandler(OnChange, this);
  qn::ui::notifyDockedForm(this, EN_CHANGE);
}

bool TCustomEdit::BeforeClipboard(TClipboardAction Action) {
  bool allow = true;
  // allow starts true, so only a handler that clears it refuses the action.
  qn::ui::callHandler(OnBeforeClipboard, this, Action, allow);
  return allow;
}

void TCustomEdit::AfterClipboard(TClipboardAction Action) { qn::ui::callHandler(OnAfterClipboard, this, Action); }

void TCustomEdit::Undo() {
  if (!hasUndo_ || readOnly_) return;
  const AnsiString text = undoText_;
  // The values are copied first, because changeText overwrites undoText_ and undoCaret_ with the
  // current text. Example: after typing "b" into "a", the undo text is "a"; Undo shows "a" and
  // stores "ab", so another Undo brings "ab" back.
  const int caret = undoCaret_;
  if (changeText(text, caret, true)) lastWasUndo_ = true;
}

void TCustomEdit::Redo() {
  // Redo acts only right after an undo: it undoes the undo, then clears the flag that Undo just
  // set, so a second Redo does nothing.
  if (!lastWasUndo_) return;
  Undo();
  lastWasUndo_ = false;
}

void TCustomEdit::CopyToClipboard() {
  // A password edit never copies its text out.
  if (passwordChar_ || SelLength() == 0 || !BeforeClipboard(caCopy)) return;
  Clipboard::SetAsText(SelText());
  AfterClipboard(caCopy);
}

void TCustomEdit::CutToClipboard() {
  if (passwordChar_ || readOnly_ || SelLength() == 0 || !BeforeClipboard(caCut)) return;
  Clipboard::SetAsText(SelText());
  SetSelText("");
  AfterClipboard(caCut);
}

void TCustomEdit::PasteFromClipboard() {
  if (readOnly_ || !Clipboard::HasText()) return;
  // A text the code page cannot hold would be stored with '?' in place of what it lacks: the
  // paste is refused whole, as a typed character without a byte is.
  if (!Clipboard::TextFitsAnsi()) {
    Beep();
    return;
  }
  if (!BeforeClipboard(caPaste)) return;
  AnsiString pasted = Clipboard::AsText();
  // One line takes the clipboard's first line only.
  if (!showsLines()) pasted = pasted.substr(0, pasted.find_first_of("\r\n"));
  // The paste goes through SetSelText, so CharCase converts it and MaxLength cuts it like any
  // other entry.
  SetSelText(pasted);
  AfterClipboard(caPaste);
}

void TCustomEdit::replaceSelectionTyped(AnsiString Inserted) {
  if (readOnly_) return;
  readSelection();
  // Unlike SetSelText, typing that would pass MaxLength is refused whole, not cut.
  if (maxLength_ > 0 && static_cast<int>(text_.size()) - selLength_ + static_cast<int>(Inserted.size()) > maxLength_) return;
  SetSelText(Inserted);
}

void TCustomEdit::deleteBackward(bool WholeWord) {
  if (readOnly_) return;
  readSelection();
  if (selLength_ == 0) {
    // At the very start with no selection, there is nothing before the caret to delete.
    if (selStart_ == 0) return;
    int from = WholeWord ? qn::ui::wordStartBefore(blanksOf(text_), selStart_) : selStart_ - 1;
    // A line break goes whole.
    if (!WholeWord && from > 0 && text_[from] == '\n' && text_[from - 1] == '\r') --from;
    // Example: in "a\r\nb" with the caret at 3, from first lands on the LF at 2, then steps back
    // to the CR at 1, so both characters go.
    selLength_ = selStart_ - from;
    selStart_ = from;
    // The widened selection is shown before SetSelText is called, because SetSelText reads the
    // selection back from the window and would otherwise lose it.
    showSelection();
  }
  SetSelText("");
}

void TCustomEdit::deleteForward(bool WholeWord) {
  if (readOnly_) return;
  readSelection();
  if (selLength_ == 0) {
    const int size = static_cast<int>(text_.size());
    // At the end with no selection, nothing follows the caret to delete.
    if (selStart_ >= size) return;
    int to = WholeWord ? qn::ui::wordEndAfter(blanksOf(text_), size, selStart_) : selStart_ + 1;
    // A caret on the CR of a pair takes its LF too, so the break goes whole.
    if (!WholeWord && text_[selStart_] == '\r' && to < size && text_[to] == '\n') ++to;
    selLength_ = to - selStart_;
    showSelection();
  }
  SetSelText("");
}

TWantedKeys TCustomEdit::WantedKeys() const {
  // The arrow keys always belong to the edit; Enter and Tab belong to it only in the multi-line
  // variant that wants them.
  TWantedKeys wanted{wkArrows};
  if (showsLines() && wantReturns_) wanted.Include(wkReturn);
  if (showsLines() && wantTabs_) wanted.Include(wkTab);
  return wanted;
}

void TCustomEdit::KeyDown(WORD& Key, TShiftState Shift) {
  // The base runs first, so a KeyDown handler can zero the key, which then matches nothing below.
  TWinControl::KeyDown(Key, Shift);
  // Ctrl together with Alt is not treated as Ctrl, so Ctrl+Alt combinations fall through
  // untouched.
  const bool ctrl = Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt);
  const bool shift = Shift.Contains(ssShift);
  const WORD key = Key;
  bool done = true;
  if (ctrl && key == 'Z')
    Undo();
  else if (ctrl && key == 'Y')
    Redo();
  else if (ctrl && key == 'A')
    SelectAll();
  else if ((ctrl && key == 'C') || (ctrl && key == VK_INSERT))
    CopyToClipboard();
  else if ((ctrl && key == 'X') || (shift && key == VK_DELETE))
    CutToClipboard();
  else if ((ctrl && key == 'V') || (shift && key == VK_INSERT))
    PasteFromClipboard();
  else if (key == VK_DELETE && !shift)
    deleteForward(ctrl);
  else
    done = false;
  // A key this edit handled is zeroed, so nothing else acts on it.
  if (done) Key = 0;
}

void TCustomEdit::KeyPress(char& Key) {
  TWinControl::KeyPress(Key);
  const char character = Key;
  // A handler that zeroed the character has refused it.
  if (character == 0) return;
  Key = 0;  // the control types it; the window gets nothing
  // Backspace deletes backward, and a whole word while Ctrl is down. Enter and Tab type only in
  // the multi-line variant that wants them; otherwise nothing is typed. Other control characters
  // and DEL type nothing, and bytes from 128 up are compared unsigned, so code-page letters still
  // type.
  if (character == '\b')
    deleteBackward(GetKeyState(VK_CONTROL) < 0);
  else if (character == '\r' && showsLines() && wantReturns_)
    replaceSelectionTyped("\r\n");
  else if (character == '\t' && showsLines() && wantTabs_)
    replaceSelectionTyped("\t");
  else if (static_cast<unsigned char>(character) >= 32 && character != 127)
    replaceSelectionTyped(AnsiString(1, character));
}

void TCustomEdit::DoEnter() {
  TWinControl::DoEnter();
  // Entering decides afresh whether the caret shows.
  CaretAllowedChanged();
  // Auto-select applies only to the one-line window and never while a copy is being painted.
  if (autoSelect_ && !IsPaintCopyState() && !showsLines()) SelectAll();
}

int TCustomEdit::LineCount() {
  // Makes the window when it is missing, because the line members need its layout.
  Window();
  return view()->lineCount();
}

int TCustomEdit::LineOfChar(int Index) {
  Window();
  // The index is clamped to the text before it is converted to a window position.
  return view()->lineOfPosition(positionOfIndex(std::clamp(Index, 0, static_cast<int>(text_.size()))));
}

int TCustomEdit::LineStart(int Line) {
  Window();
  const int position = view()->lineStart(Line);
  // A result of -1, past the last line, passes through unconverted.
  return position < 0 ? -1 : indexOfPosition(position);
}

TPoint TCustomEdit::PositionOfChar(int Index) {
  Window();
  const QPoint at = view()->pointOfPosition(positionOfIndex(std::clamp(Index, 0, static_cast<int>(text_.size()))));
  return {at.x(), at.y()};
}

int TCustomEdit::FirstVisibleLine() {
  Window();
  return view()->firstVisibleLine();
}

void TCustomEdit::ScrollLines(int Lines) {
  Window();
  view()->scrollLines(Lines);
}
