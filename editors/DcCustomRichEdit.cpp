/*
 * Implements the rich edit declared in the header: its published properties, construction, link
 * handling, stream loading, form data, and its reactions to window, font and key events. Every
 * instance shares one link opener, which setLinkOpener can replace; when it is empty, xdg-open is
 * started detached with the link as its only argument. LoadFromStream copies the rest of the
 * caller's stream into memory, optionally cuts it to a preview part, and tries rich text before
 * reading the same bytes as plain text. Form data always carries the version and, for an unbound
 * control, a length-prefixed copy of the Lines content.
 */
#include "editors/DcCustomRichEdit.h"

#include <algorithm>
#include <cstring>

#include "datagrid/Intl.h"
#include "editors/RichMemoryStream.h"
#include "framework/base/ClassRegistry.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/painting/Font.h"
#include "framework/ui/menus/PopupMenu.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/ui/kernel/VirtualKeys.h"
#include "platform/os/Process.h"

// The names are listed in the order of the TRichEditorOption enumerators, and the published mask
// pairs them by position, so keep the two lists in step.
const EnumerationType kRichEditorOptionType{
    "TRichEditorOptions",
    {"reoShowLoad", "reoShowSaveAs", "reoShowSaveExit", "reoShowPrint", "reoShowPageSetup", "reoShowFormatBar",
     "reoShowToolBar", "reoShowStatusBar", "reoShowHints", "reoShowRuler", "reoShowInsertObject", "reoCloseOnEscape",
     "reoFlatButtons"}};
const EnumerationType kRichPopupOptionType{
    "TRichPopupOptions",
    {"rpoPopupEdit", "rpoPopupCut", "rpoPopupCopy", "rpoPopupPaste", "rpoPopupBold", "rpoPopupItalic",
     "rpoPopupUnderline", "rpoPopupFont", "rpoPopupBullet", "rpoPopupParagraph", "rpoPopupTabs", "rpoPopupFind",
     "rpoPopupReplace", "rpoPopupInsertObject"}};
const EnumerationType kRichOleOptionType{"TRichOleOptions", {"reoAdjustPopupMenu", "reoDisableOLE"}};
const EnumerationType kRichEditWidthType{"TRichEditWidth", {"rewWindowSize", "rewPrinterSize"}};

namespace {

// The part of a stream a preview shows: half of a 4,096-byte buffer.
constexpr size_t kFirstPartBytes = 2048;

// This function-local static is made on first use and shared by every instance; while it is empty,
// linkClicked falls back to qn::os::startDetached.
TdcProgramStarter& linkOpener() {
  static TdcProgramStarter opener;
  return opener;
}

// The opening part of rich text: its first bytes, cut at the first group that follows the first
// \pard. It ends inside the groups still open there, which the reader's first-part mode closes.
std::string firstPart(std::string bytes) {
  // For example, a 5,000-byte stream is cut to 2,048 bytes; if "\pard" sits at 300 and the next
  // '{' at 340, 340 bytes remain. With no "\pard" or no brace after it, the 2,048 bytes (or fewer)
  // stay whole.
  if (bytes.size() > kFirstPartBytes) bytes.resize(kFirstPartBytes);
  const size_t pard = bytes.find("\\pard");
  const size_t brace = pard == std::string::npos ? pard : bytes.find('{', pard);
  if (brace != std::string::npos) bytes.resize(brace);
  return bytes;
}

// Reads from the current position to the end; the size is floored at 0 when the position is past
// the end, and it shrinks to what Read actually returned.
std::string restOf(TStream& stream) {
  std::string bytes(static_cast<size_t>(std::max<int64_t>(0, stream.Size() - stream.Position())), '\0');
  bytes.resize(static_cast<size_t>(stream.Read(bytes.data(), static_cast<int64_t>(bytes.size()))));
  return bytes;
}

}  // namespace

void TdcCustomRichEdit::PublishProperties(PropertyPublisher<TdcCustomRichEdit>& publish) {
  using Self = TdcCustomRichEdit;
  publish.String("EditorCaption", &Self::EditorCaption, &Self::EditorCaption);
  publish.Set(
      "EditorOptions", kRichEditorOptionType, [](Self& e) { return e.EditorOptions.Mask(); },
      [](Self& e, std::uint64_t v) { e.EditorOptions = TRichEditorOptions::FromMask(v); });
  publish.Set(
      "PopupOptions", kRichPopupOptionType, [](Self& e) { return e.PopupOptions.Mask(); },
      [](Self& e, std::uint64_t v) { e.PopupOptions = TRichPopupOptions::FromMask(v); });
  // OleOptions goes through SetOleOptions so that a change remakes the window, whereas
  // EditorOptions and PopupOptions are plain fields that are written directly.
  publish.Set(
      "OleOptions", kRichOleOptionType, [](Self& e) { return e.OleOptions().Mask(); },
      [](Self& e, std::uint64_t v) { e.SetOleOptions(TRichOleOptions::FromMask(v)); });
  publish.Enumeration(
      "EditWidth", kRichEditWidthType, [](Self& e) { return static_cast<int>(e.EditWidth()); },
      [](Self& e, int v) { e.SetEditWidth(static_cast<TRichEditWidth>(v)); });
  publish.Enumeration(
      "MeasurementUnits", kMeasurementUnitsType, [](Self& e) { return static_cast<int>(e.MeasurementUnits); },
      [](Self& e, int v) { e.MeasurementUnits = static_cast<TMeasurementUnits>(v); });
  publish.String("PrintJobName", &Self::PrintJobName, &Self::PrintJobName);
  publish.Boolean("AutoURLDetect", &Self::AutoURLDetect, &Self::SetAutoURLDetect);
  publish.Integer("RichEditVersion", &Self::RichEditVersion, &Self::SetRichEditVersion);
  publish.Integer("PaperSize", &Self::PaperSize, &Self::SetPaperSize);
  publish.Event("OnURLOpen", &Self::OnURLOpen, &Self::OnURLOpen);
  publish.Event("OnInitDialog", &Self::OnInitDialog, &Self::OnInitDialog);
  publish.Event("OnCloseDialog", &Self::OnCloseDialog, &Self::OnCloseDialog);
  publish.Event("OnCreateDialog", &Self::OnCreateDialog, &Self::OnCreateDialog);
}

TdcCustomRichEdit::TdcCustomRichEdit(TComponent* AOwner)
    : TCustomRichEdit(AOwner),
      strings_(std::make_unique<TdcRichEditStrings>(this)),
      printMargins_(std::make_unique<TdcPrintMargins>()),
      screenDpi_(Screen->PixelsPerInch()) {
  // With no Application object the job name starts empty.
  PrintJobName = Application ? Application->Title() : AnsiString();
  SetWantTabs(true);
  // The context menu is built once here; PreparePopup only updates its items later.
  buildPopup();
}

TdcCustomRichEdit::~TdcCustomRichEdit() = default;

void TdcCustomRichEdit::SetOleOptions(TRichOleOptions Value) {
  // Assigning an equal value returns early, so it never remakes the window for nothing.
  if (Value == oleOptions_) return;
  oleOptions_ = Value;
  if (hasWindow()) recreateWindow();
}

void TdcCustomRichEdit::SetEditWidth(TRichEditWidth Value) {
  editWidth_ = Value;
  // The value is always stored; a control without a window gets its rectangle from WindowCreated.
  if (hasWindow()) UpdateFormattingRect();
}

// ---- links ----

TdcProgramStarter TdcCustomRichEdit::setLinkOpener(TdcProgramStarter opener) {
  // Hands back the previous opener so a caller can restore it later; passing an empty function
  // returns to the system starter.
  TdcProgramStarter previous = std::move(linkOpener());
  linkOpener() = std::move(opener);
  return previous;
}

void TdcCustomRichEdit::DoURLOpen(const AnsiString& URL, bool& Open) {
  // With no handler Open stays true; a handler vetoes the launch by setting it to false.
  if (OnURLOpen) OnURLOpen(this, URL, Open);
}

void TdcCustomRichEdit::linkClicked(const QString& link) {
  TCustomRichEdit::linkClicked(link);
  // The handler gets an ANSI copy, but the opener below is given the original UTF-8 link.
  const AnsiString url = qn::utf8ToAnsi(link.toStdString());
  bool open = true;
  DoURLOpen(url, open);
  if (!open) return;
  {
    // The hourglass lasts only for this block, and the cursor is reset to the default after it
    // ends.
    HourglassCursor hourglass;
    // The URL is the opener's one argument: no shell ever reads it.
    const std::vector<std::string> args{link.toStdString()};
    if (linkOpener()) linkOpener()("xdg-open", args);
    else qn::os::startDetached("xdg-open", args);
  }
  Screen->SetCursor(crDefault);
}

// ---- loading ----

void TdcCustomRichEdit::LoadFromStream(TStream& Stream, bool FirstPartOnly, bool Selection) {
  // Remembered so that the caller's stream can be rewound for the plain-text retry.
  const int64_t start = Stream.Position();
  std::string bytes = restOf(Stream);
  if (FirstPartOnly) bytes = firstPart(std::move(bytes));
  MemoryStream part;
  part.Write(bytes.data(), static_cast<int64_t>(bytes.size()));
  part.SetPosition(0);
  // First tells the reader to close the groups that firstPart left open.
  const qn::ui::RtfReader::Part readPart = FirstPartOnly ? qn::ui::RtfReader::Part::First : qn::ui::RtfReader::Part::Whole;
  if (loadFromStream(part, Selection, readPart)) return;
  // A control already in plain-text mode has no other form to try, so it goes straight to the
  // exception.
  if (!PlainText()) {
    // Not rich text after all: the same bytes again, as plain text.
    Stream.SetPosition(start);
    part.SetPosition(0);
    // Plain-text mode is switched on only for the retry and switched off again on success, on
    // failure and when an exception is rethrown.
    SetPlainText(true);
    bool loaded = false;
    try {
      loaded = loadFromStream(part, Selection);
    } catch (...) {
      SetPlainText(false);
      throw;
    }
    SetPlainText(false);
    // After the plain-text attempt, the caller's stream is left at its end whatever the outcome.
    Stream.Seek(0, soEnd);
    if (loaded) return;
  }
  throw EOutOfResources("Failed to Load Stream");
}

// The dialog hooks only forward to their events when these are set; descendants may override them.
void TdcCustomRichEdit::DoInitDialog(TForm* Form) {
  if (OnInitDialog) OnInitDialog(this, Form);
}
void TdcCustomRichEdit::DoCloseDialog(TForm* Form) {
  if (OnCloseDialog) OnCloseDialog(this, Form);
}
void TdcCustomRichEdit::DoCreateDialog(TForm* Form) {
  if (OnCreateDialog) OnCreateDialog(this, Form);
}

// ---- form data ----

void TdcCustomRichEdit::SetRichEditVersion(int Value) {
  const int before = version();
  setVersion(Value);
  // The window is remade only when the stored version really changed and a window exists.
  if (version() != before && hasWindow()) recreateWindow();
}

RichEditFormData TdcCustomRichEdit::WriteFormData() {
  RichEditFormData out;
  // Writing always moves the control itself to version 2, not just the data.
  SetRichEditVersion(2);
  out.version = 2;
  // A bound control's content belongs to its field, so only the version is written.
  if (HasFieldBinding()) return out;
  TdcRichMemoryStream content;
  Lines()->SaveToStream(content);
  const auto length = static_cast<std::int32_t>(content.Size());
  std::string data(4, '\0');
  // Little-endian: a length of 300 (0x012C) gives the bytes 2C 01 00 00.
  for (int i = 0; i < 4; ++i) data[i] = static_cast<char>((static_cast<std::uint32_t>(length) >> (8 * i)) & 0xff);
  data.append(content.Memory(), static_cast<size_t>(length));
  out.data = std::move(data);
  return out;
}

void TdcCustomRichEdit::ReadFormData(const RichEditFormData& Data) {
  // Data without a version is read as version 1.
  SetRichEditVersion(Data.version.value_or(1));
  if (HasFieldBinding() || !Data.data) return;
  // Turns rich-text mode on so the content is parsed as rich text, not plain text.
  SetPlainText(false);
  const std::string& data = *Data.data;
  if (data.size() < 4) throw EStreamError("Stream read error");
  std::uint32_t length = 0;
  for (int i = 0; i < 4; ++i) length |= static_cast<std::uint32_t>(static_cast<unsigned char>(data[i])) << (8 * i);
  const auto signedLength = static_cast<std::int32_t>(length);
  // A zero length, or one with the high bit set (negative as int32), clears the text instead of
  // reading.
  if (signedLength <= 0) {
    Lines()->Clear();
    return;
  }
  // A length beyond the bytes present fails; bytes past the length are ignored.
  if (data.size() - 4 < static_cast<size_t>(signedLength)) throw EStreamError("Stream read error");
  TdcRichMemoryStream content;
  content.Write(data.data() + 4, signedLength);
  content.SetPosition(0);
  Lines()->LoadFromStream(content);
}

// ---- window, font and keys ----

void TdcCustomRichEdit::WindowCreated() {
  TCustomRichEdit::WindowCreated();
  // Forgets the rectangle sent to the previous window before a rectangle is computed for the new
  // one.
  sentRect_ = TRect{};
  UpdateFormattingRect();
}

void TdcCustomRichEdit::BoundsChanged() {
  TCustomRichEdit::BoundsChanged();
  // Only the window-size width depends on the control's size; the printer width ignores resizes.
  if (hasWindow() && editWidth_ == rewWindowSize) UpdateFormattingRect();
}

void TdcCustomRichEdit::FontChanged() {
  TCustomRichEdit::FontChanged();
  // Starts from the current defaults, so attributes the font does not set are kept.
  qn::ui::CharacterAttributes attributes = defaultAttributes();
  const TFont* font = Font();
  attributes.name = font->Name();
  // A 10-point font gives 20 half-points.
  attributes.halfPoints = font->Size() * 2;
  attributes.bold = font->Style().Contains(fsBold);
  attributes.italic = font->Style().Contains(fsItalic);
  attributes.underline = font->Style().Contains(fsUnderline);
  attributes.strikeOut = font->Style().Contains(fsStrikeOut);
  // The window-text colour means automatic colour, and then the stored colour is left untouched.
  attributes.automaticColor = font->Color() == clWindowText;
  if (!attributes.automaticColor) attributes.color = font->Color();
  attributes.charset = font->Charset();
  attributes.pitch = font->Pitch() == fpFixed      ? qn::ui::FontPitch::Fixed
                     : font->Pitch() == fpVariable ? qn::ui::FontPitch::Variable
                                                   : qn::ui::FontPitch::Default;
  // The defaults are written only when something actually changed.
  if (!(attributes == defaultAttributes())) setDefaultAttributes(attributes);
}

void TdcCustomRichEdit::KeyDown(WORD& Key, TShiftState Shift) {
  // A bare F2 runs Execute only while rpoPopupEdit is among the popup options; the key is zeroed
  // so the base class does not handle it too.
  if (Key == VK_F2 && Shift.Empty() && PopupOptions.Contains(rpoPopupEdit)) {
    Key = 0;
    Execute();
    return;
  }
  TCustomRichEdit::KeyDown(Key, Shift);
}
