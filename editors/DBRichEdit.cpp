/*
 * Binds a rich edit to one dataset field through `link_`, whose data, editing and update callbacks
 * drive `DataChange`, `EditingChange` and `UpdateField`. `DataChange` brings the field into the
 * control. `UpdateField` writes the content back: plain text for an ordinary field, the saved rich
 * stream for a blob. A blob is loaded lazily by `LoadMemo`, which runs from a paint with
 * AutoDisplay, a double-click, or Enter. Until it is loaded, the window stays read-only and typed
 * keys are dropped. The `loading_` and `reparenting_` flags keep loads done by code from reaching
 * `Change`, so only the user's changes start an edit and mark the link modified.
 */
#include "editors/DBRichEdit.h"

#include "editors/RichMemoryStream.h"
#include "framework/base/ClassRegistry.h"
#include "framework/base/FormatText.h"
#include "framework/base/UnitLifecycle.h"
#include "framework/db/DataSet.h"
#include "framework/db/DataSource.h"
#include "framework/db/Field.h"
#include "framework/ui/Beep.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/ui/kernel/VirtualKeys.h"

namespace {
// Registers the class when the unit starts, so it can be created by name.
UnitRegistration unit("editors/DBRichEdit", {}, [] { RegisterClass<TdcDBRichEdit>(); });

// Reads the whole blob into a byte string, sized from the stream's reported size and cut back to
// what `Read` returned.
std::string readBlob(TField* field) {
  std::unique_ptr<TStream> blob(field->DataSet()->CreateBlobStream(field, bmRead));
  // A negative reported size is clamped to zero, giving an empty buffer instead of a huge
  // allocation.
  std::string bytes(static_cast<size_t>(std::max<int64_t>(0, blob->Size())), '\0');
  bytes.resize(static_cast<size_t>(blob->Read(bytes.data(), static_cast<int64_t>(bytes.size()))));
  return bytes;
}

// Whether every run of the content has a Windows-1252 byte for each of its characters.
bool fitsCodePage(const qn::ui::RichTextContent& content) {
  for (const qn::ui::RichParagraph& paragraph : content.paragraphs)
    for (const qn::ui::TextRun& run : paragraph.runs)
      if (!qn::utf8FitsAnsi(run.text)) return false;
  return true;
}

}  // namespace

// Publishes the binding properties. `OnProtectChange` is published here too, because
// `loadAllowingChanges` and `LoadMemo` swap it out for the length of a load.
void TdcDBRichEdit::PublishProperties(PropertyPublisher<TdcDBRichEdit>& publish) {
  using Self = TdcDBRichEdit;
  publish.Object("DataSource", &Self::DataSource, &Self::SetDataSource);
  publish.String("DataField", &Self::DataField, &Self::SetDataField);
  publish.Boolean("ReadOnly", &Self::ReadOnly, &Self::SetReadOnly);
  publish.Boolean("AutoDisplay", &Self::AutoDisplay, &Self::SetAutoDisplay);
  publish.Boolean("Modified", &Self::Modified, &Self::SetModified);
  publish.Event("OnProtectChange", &Self::OnProtectChange, &Self::OnProtectChange);
}

// Routes the link's notifications to this control. The lambdas capture `this`, so the destructor
// detaches the link before the control goes.
TdcDBRichEdit::TdcDBRichEdit(TComponent* AOwner) : TdcCustomRichEdit(AOwner) {
  link_.SetControl(this);
  link_.OnDataChange = [this] { DataChange(); };
  link_.OnEditingChange = [this] { EditingChange(); };
  link_.OnUpdateData = [this] { UpdateField(); };
  SetOleOptions({reoAdjustPopupMenu});
}

TdcDBRichEdit::~TdcDBRichEdit() { link_.SetDataSource(nullptr); }

// Clearing the data source raises no data change from the link, so the control empties itself
// here.
void TdcDBRichEdit::SetDataSource(TDataSource* Value) {
  link_.SetDataSource(Value);
  if (!Value) DataChange();
}

// Naming a new field makes the window read-only right away: it stays so until `EditingChange` sees
// an edit of loaded content. An empty name unbinds the control and gives the window back the plain
// ReadOnly setting.
void TdcDBRichEdit::SetDataField(const AnsiString& Value) {
  if (!Value.empty() && Value != link_.FieldName()) {
    setWindowReadOnly(true);
    bound_ = true;
  } else if (Value.empty()) {
    bound_ = false;
    link_.SetFieldName(Value);
    setWindowReadOnly(GetReadOnly());
    DataChange();
    return;
  }
  link_.SetFieldName(Value);
  // When the name resolves to no field, the link has nothing to report, so the text is reset here.
  if (!link_.Field()) DataChange();
}

// While bound, the window's read-only state is set by `EditingChange`, so only an unbound control
// changes it directly.
void TdcDBRichEdit::SetReadOnly(bool Value) {
  if (!link_.Field()) setWindowReadOnly(Value);
  link_.SetReadOnly(Value);
}

void TdcDBRichEdit::SetAutoDisplay(bool Value) {
  if (autoDisplay_ == Value) return;
  autoDisplay_ = Value;
  if (Value && isBlob() && !loaded_) Invalidate();
}

// Unbound, only the link's own flag counts. Bound, the control is read-only when that flag is set
// or when the field's dataset cannot be modified.
bool TdcDBRichEdit::GetReadOnly() {
  TField* field = link_.Field();
  if (!field && DataField().empty()) return link_.ReadOnly();
  if (link_.ReadOnly()) return true;
  if (field && field->DataSet()) return !field->DataSet()->CanModify();
  return false;
}

bool TdcDBRichEdit::isBlob() const { return link_.Field() && link_.Field()->IsBlob(); }

// Saves and restores `loading_` and not just clears it, so a load nested inside another load
// leaves the outer one still marked as loading. The temporary handler lets the load replace
// protected text.
void TdcDBRichEdit::loadAllowingChanges(const std::function<void()>& load) {
  const bool was = loading_;
  loading_ = true;
  TRichProtectClass allow;
  const TRichEditProtectChangeEvent saved = OnProtectChange;
  OnProtectChange = [&allow](TObject* s, int a, int b, bool& ok) { allow.AllowChange(s, a, b, ok); };
  try {
    load();
  } catch (...) {
    OnProtectChange = saved;
    loading_ = was;
    throw;
  }
  OnProtectChange = saved;
  loading_ = was;
}

void TdcDBRichEdit::showText(const AnsiString& Text) {
  loadAllowingChanges([&] { SetText(Text); });
}

// ---- the link ----

void TdcDBRichEdit::DataChange() {
  TField* field = link_.Field();
  if (!field) {
    showText(ComponentState().Contains(csDesigning) ? Name() : AnsiString());
    loaded_ = false;
  } else if (!field->IsBlob()) {
    loaded_ = false;
    // The same text again (the data change of the edit's own Edit) keeps selection and typing.
    const AnsiString text = focused_ && link_.CanModify() ? field->Text() : field->DisplayText();
    // Setting the same text again would reset the caret and selection, so only a different text is
    // shown.
    if (text != Text()) showText(text);
    loaded_ = true;
  } else if (autoDisplay_ || (link_.Editing() && loaded_)) {
    // The data change that Edit itself causes keeps what the user typed.
    if (!editStartValue_.empty() && editStartValue_ == field->AsString()) return;
    loaded_ = false;
    // A hidden control stays unloaded, and the next paint loads it through `BeforeTextPaint`.
    if (Showing()) LoadMemo();
  } else {
    loaded_ = false;
    showText(Format("(%s)", {field->DisplayLabel()}));
  }
  if (hasWindow()) Invalidate();
}

// The window takes typing only while the record is being edited and the content is loaded. A blob
// shown as its bracketed label therefore cannot be typed into.
void TdcDBRichEdit::EditingChange() { setWindowReadOnly(GetReadOnly() || !(link_.Editing() && loaded_)); }

// Copies the blob's bytes into a rich memory stream and loads the whole control from it, with
// protected-text changes allowed. `loaded_` is set before the read so that events raised during
// the load see the content as present.
void TdcDBRichEdit::LoadMemo() {
  TField* field = link_.Field();
  if (!field || !field->IsBlob() || loaded_) return;
  const bool was = loading_;
  loading_ = true;
  {
    HourglassCursor hourglass;
    TRichProtectClass allow;
    const TRichEditProtectChangeEvent saved = OnProtectChange;
    OnProtectChange = [&allow](TObject* s, int a, int b, bool& ok) { allow.AllowChange(s, a, b, ok); };
    loaded_ = true;
    try {
      TdcRichMemoryStream content;
      const std::string bytes = readBlob(field);
      content.Write(bytes.data(), static_cast<int64_t>(bytes.size()));
      content.SetPosition(0);
      Lines()->Clear();
      LoadFromStream(content, false, false);
      OnProtectChange = saved;
      if (bytes.empty()) {
        // A new document starts plain: no bullet, left aligned.
        changeParagraphAttributes([](qn::ui::ParagraphAttributes& p) {
          p.bullet = false;
          p.alignment = qn::ui::ParagraphAlignment::Left;
        });
      }
    } catch (const EOutOfResources& e) {
      SetText(Format("(%s)", {e.Message()}));
      OnProtectChange = saved;
    } catch (...) {
      OnProtectChange = saved;
      loading_ = was;
      throw;
    }
  }
  loading_ = was;
  // Afterwards the window becomes writable only if the record is already in edit state.
  // `SetModified(false)` keeps the load from counting as a user change.
  setWindowReadOnly(!(link_.Editing() && loaded_));
  SetModified(false);
}

// Loads the stream as a preview and leaves `loaded_` false, so a bound control still reloads the
// full field at its next paint. `UpdateField` never writes preview content back.
void TdcDBRichEdit::LoadFromBlobField(TField* Field) {
  try {
    loadAllowingChanges([&] {
      std::unique_ptr<TStream> blob(Field->DataSet()->CreateBlobStream(Field, bmRead));
      LoadFromStream(*blob, true, false);
    });
  } catch (...) {
    loaded_ = false;
    throw;
  }
  loaded_ = false;
}

// Records a blob's value when editing begins, so the data change that `link_.Edit()` raises can be
// recognised in `DataChange` and not reload over the user's typing.
void TdcDBRichEdit::Edit() {
  TField* field = link_.Field();
  if (!field || link_.Editing()) return;
  editStartValue_.clear();
  if (field->IsBlob()) editStartValue_ = field->AsString();
  link_.Edit();
}

// Writes nothing when the content is unchanged or was never loaded, so an unloaded blob is never
// overwritten.
void TdcDBRichEdit::UpdateField() {
  TField* field = link_.Field();
  if (!field || !Modified() || !loaded_) return;
  const qn::ui::RichTextContent whole = content(0, TextLength());
  if (!field->IsBlob()) {
    // A plain field takes only text that fits the code page. Otherwise it throws, keeping the
    // record unposted.
    if (!fitsCodePage(whole))
      throw EInvalidOperation(
          Format("The text holds characters that cannot be stored in %s.", {field->DisplayLabel()}));
    field->SetAsString(whole.plainText());
    return;
  }
  TdcRichMemoryStream rich;
  const bool plain = PlainText();
  // The blob always receives rich text, so plain-text mode is switched off just for the save and
  // then put back.
  SetPlainText(false);
  saveToStream(rich);
  SetPlainText(plain);
  std::unique_ptr<TStream> blob(field->DataSet()->CreateBlobStream(field, bmWrite));
  blob->WriteBuffer(rich.Memory(), rich.Size());
}

// ---- keys, mouse, focus and paint ----

void TdcDBRichEdit::KeyDown(WORD& Key, TShiftState Shift) {
  // Shift+Insert and Ctrl+V both paste. With nothing pasteable the key is swallowed, so no edit is
  // started.
  const bool paste = (Key == VK_INSERT && Shift == TShiftState{ssShift}) || (Key == 'V' && Shift == TShiftState{ssCtrl});
  const bool cut = Key == 'X' && Shift == TShiftState{ssCtrl};
  if (paste && !CanPaste()) {
    Key = 0;
    return;
  }
  // Deleting, pasting and cutting change the text without a character key, so the record enters
  // edit state here, before the base edit acts.
  if (link_.Field() && loaded_ && (Key == VK_DELETE || Key == VK_BACK || paste || cut)) Edit();
  TdcCustomRichEdit::KeyDown(Key, Shift);
}

void TdcDBRichEdit::KeyPress(char& Key) {
  TField* field = link_.Field();
  // An unloaded blob takes no typing: Enter loads it and every other key is dropped.
  if (field && !loaded_) {
    if (Key == '\r') LoadMemo();
    Key = 0;
    return;
  }
  // Key 22 is the Ctrl+V character; it is swallowed when nothing can be pasted.
  if (Key == 22 && !CanPaste()) {
    Key = 0;
    return;
  }
  if (field) {
    const auto c = static_cast<unsigned char>(Key);
    if (c >= 32 && !field->IsValidChar(c)) {
      Beep();
      Key = 0;
      return;
    }
    // Characters that change the text put the record into edit state. Key 24 is the Ctrl+X
    // character, and Escape (27) cancels the record's changes through `link_.Reset()`.
    if (Key == '\b' || Key == '\t' || Key == '\n' || Key == '\r' || Key == 22 || Key == 24 || c >= 32) Edit();
    if (Key == 27) {
      link_.Reset();
      Key = 0;
      return;
    }
  }
  TdcCustomRichEdit::KeyPress(Key);
}

void TdcDBRichEdit::CutToClipboard() {
  Edit();
  TdcCustomRichEdit::CutToClipboard();
}

void TdcDBRichEdit::PasteFromClipboard() {
  Edit();
  TdcCustomRichEdit::PasteFromClipboard();
}

// `reparenting_` keeps the window recreation from reaching `Change` as a user edit. It is restored
// even when the base call throws.
void TdcDBRichEdit::SetParent(TWinControl* Value) {
  const bool was = reparenting_;
  reparenting_ = true;
  try {
    TdcCustomRichEdit::SetParent(Value);
  } catch (...) {
    reparenting_ = was;
    throw;
  }
  reparenting_ = was;
  // Only a blob loads again: another field's text is always there, and a field not loaded would
  // never be written.
  if (isBlob()) loaded_ = false;
}

// Text set while loading or while reparenting is not a user change.
void TdcDBRichEdit::Change() {
  if (!loading_ && !reparenting_) {
    Edit();
    link_.Modified();
  }
  TdcCustomRichEdit::Change();
}

// A non-blob field reloads on entry because the focused state switches it from display text to
// edit text.
void TdcDBRichEdit::DoEnter() {
  focused_ = true;
  if (link_.Field() && !link_.Field()->IsBlob()) DataChange();
  TdcCustomRichEdit::DoEnter();
}

void TdcDBRichEdit::DoExit() {
  // What the write raises keeps the focus here.
  link_.UpdateRecord();
  focused_ = false;
  TdcCustomRichEdit::DoExit();
}

void TdcDBRichEdit::DblClick() {
  // A double-click on an unloaded bound field loads it in place of the usual double-click.
  if (bound_ && !loaded_) {
    LoadMemo();
    return;
  }
  TdcCustomRichEdit::DblClick();
}

// The formatting rectangle is set once, at the first paint. Each paint of an unloaded bound field
// with AutoDisplay then loads it under an hourglass cursor.
void TdcDBRichEdit::BeforeTextPaint() {
  if (!painted_) {
    painted_ = true;
    UpdateFormattingRect();
  }
  if (bound_ && !loaded_ && autoDisplay_) {
    HourglassCursor hourglass;
    LoadMemo();
  }
}
