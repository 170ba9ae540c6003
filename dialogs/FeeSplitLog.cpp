/*
 * Prints the family model's error log and shows it in a dialog with Print and Close. PrintModelLog
 * draws page 1's header and then the lines, starting two line heights down. Before the 61st line
 * of a page it starts a new page with the next number. So 130 lines give pages of 60, 60 and 10,
 * and exactly 60 lines leave no empty page.
 */
#include "dialogs/FeeSplitLog.h"

#include "framework/base/IntegerText.h"
#include "framework/ui/painting/Canvas.h"
#include "framework/ui/controls/Memo.h"
#include "framework/ui/kernel/PlaceControl.h"
#include "framework/ui/printing/Printer.h"

namespace {

constexpr int kLinesPerPage = 60;

const char* const kTitle = "Quillon Fee Split Modeling Function Error Log";

AnsiString header(int page) {
  return AnsiString("                   ") + kTitle + "                 Page " + IntToStr(page);
}

}  // namespace

void PrintModelLog(const std::vector<AnsiString>& Lines) {
  TPrinter* printer = Printer();
  printer->PrintDocument(kTitle, [&] {
    Canvas* canvas = printer->Canvas();
    const int lineHeight = canvas->fontHeight() + 2;
    int page = 1;
    canvas->drawText(0, 0, header(page));
    int y = 2 * lineHeight;
    int onPage = 0;
    for (const AnsiString& line : Lines) {
      if (onPage == kLinesPerPage) {
        printer->NewPage();
        // Drawing after NewPage goes through the canvas the printer gives now, not the one held
        // from the page before.
        canvas = printer->Canvas();
        canvas->drawText(0, 0, header(++page));
        y = 2 * lineHeight;
        onPage = 0;
      }
      canvas->drawText(0, y, line);
      y += lineHeight;
      ++onPage;
    }
  });
}

TFeeSplitLogF::TFeeSplitLogF(TComponent* AOwner, const AnsiString& Title, const std::vector<AnsiString>& Lines)
    : TForm(AOwner), lines_(Lines) {
  SetCaption(Title + " Error Log");
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  SetClientWidth(560);
  SetClientHeight(320);
  LogMemo = PlaceControl<TMemo>(this, this, 8, 8, 544, 264);
  LogMemo->SetReadOnly(true);
  for (const AnsiString& line : lines_) LogMemo->Lines()->Add(line);
  PrintBtn = PlaceControl<GlyphButton>(this, this, 360, 282, 90, 28);
  PrintBtn->SetCaption("&Print");
  // Prints the dialog's own copy of the lines, taken in the constructor, so the caller's vector
  // need not outlive the dialog.
  PrintBtn->OnClick = [this](TObject*) { PrintModelLog(lines_); };
  CloseBtn = PlaceControl<GlyphButton>(this, this, 462, 282, 90, 28);
  CloseBtn->SetKind(gbkClose);
  CloseBtn->SetCaption("&Close");
  CloseBtn->OnClick = [this](TObject*) { SetModalResult(mrOk); };
}
