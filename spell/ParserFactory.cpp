/*
 * Builds the parser for a source. CreateParserOfKind checks that the variant holds what the kind
 * needs and that a control has the right class, and returns nullptr when it does not.
 * CreateParserForControl first maps the control's class to a kind, then goes through the same
 * checks.
 */
#include "spell/ParserFactory.h"

#include "framework/ui/controls/Memo.h"
#include "framework/ui/richtext/RichEdit.h"
#include "spell/CustomRichEditParser.h"
#include "spell/StringParser.h"

namespace {

enum ParserKind { pkBuffer = 0, pkString = 1, pkRichEdit = 2, pkEdit = 3, pkMemo = 4 };

// The kind a control's class asks for; -1 for none.
int kindOfControl(TControl* control) {
  // The more specific classes are tested before the general edit, so a rich edit or a memo gets
  // its own kind.
  if (dynamic_cast<TCustomRichEdit*>(control)) return pkRichEdit;
  if (dynamic_cast<TMemo*>(control)) return pkMemo;
  if (dynamic_cast<TCustomEdit*>(control)) return pkEdit;
  return -1;
}

}  // namespace

std::unique_ptr<TParser> CreateParserOfKind(int Kind, const AnsiString& WordChars, TParserSource Source, int UndoLimit) {
  if (Kind == pkBuffer) {
    const TTextBuffer* buffer = std::get_if<TTextBuffer>(&Source);
    // A buffer with no data or no room gives no parser.
    return buffer && buffer->Data && buffer->Room > 0 ? std::make_unique<TBufferParser>(WordChars, UndoLimit, *buffer)
                                                      : nullptr;
  }
  if (Kind == pkString) {
    AnsiString* const* text = std::get_if<AnsiString*>(&Source);
    return text && *text ? std::make_unique<TStringParser>(WordChars, UndoLimit, **text) : nullptr;
  }
  TControl* const* control = std::get_if<TControl*>(&Source);
  auto* edit = control ? dynamic_cast<TCustomEdit*>(*control) : nullptr;
  // Every control kind needs an edit; a null control, or a control that is not an edit, gives
  // nullptr.
  if (!edit) return nullptr;
  auto* richEdit = dynamic_cast<TCustomRichEdit*>(edit);
  switch (Kind) {
    case pkRichEdit:
      return richEdit ? std::make_unique<TCustomRichEditParser>(WordChars, UndoLimit, richEdit) : nullptr;
    case pkMemo:
      return dynamic_cast<TMemo*>(edit) ? std::make_unique<TCustomMemoParser>(WordChars, UndoLimit, edit) : nullptr;
    case pkEdit:
      return std::make_unique<TCustomEditParser>(WordChars, UndoLimit, edit);
    default:
      return nullptr;
  }
}

std::unique_ptr<TParser> CreateParserForControl(TControl* Control, const AnsiString& WordChars, int UndoLimit) {
  const int kind = kindOfControl(Control);
  return kind < 0 ? nullptr : CreateParserOfKind(kind, WordChars, Control, UndoLimit);
}
