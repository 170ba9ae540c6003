/*
 * Makes the main window's button captions underline the Alt-key table's letter. Each caption loses
 * its old '&' marks, then gets one '&' before the first character that matches the letter in
 * either case.
 */
#include "casewindow/AltKeyCaptions.h"

#include <cctype>

#include "casewindow/CaseF.h"
#include "casewindow/panels/HostedPanels.h"
#include "casewindow/KeyDispatchTables.h"
#include "framework/ui/controls/Button.h"

namespace {

AnsiString withoutUnderline(const AnsiString& caption) {
  AnsiString plain;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    // An '&' is dropped and the character after it is kept as text, so "&&" gives one "&", while a
    // final '&' stays. For example, WithAltLetter("Sa&ve", 's') strips the caption to "Save" and
    // returns "&Save".
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    plain += caption[i];
  }
  return plain;
}

template <std::size_t N>
void underlineRows(TCaseF* form, const std::array<AltKeyRow, N>& rows) {
  for (const AltKeyRow& row : rows) {
    if (auto* button = dynamic_cast<TButton*>(ControlOfRow(form, row.owner, row.control)))
      button->SetCaption(WithAltLetter(button->Caption(), row.letter));
  }
}

}  // namespace

AnsiString WithAltLetter(const AnsiString& Caption, char Letter) {
  AnsiString plain = withoutUnderline(Caption);
  const int wanted = std::toupper(static_cast<unsigned char>(Letter));
  for (std::size_t i = 0; i < plain.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(plain[i])) == wanted) return plain.insert(i, 1, '&');
  return plain;
}

void UnderlineAltLetters(TCaseF* Form) {
  underlineRows(Form, kCaseAltKeys);
  underlineRows(Form, kCalendarAltKeys);
}
