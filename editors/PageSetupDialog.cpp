/*
 * Shows the page-setup dialog filled from the rich edit's margins and units and from the printer's
 * orientation, name and paper. If the user accepts, the choice is written back to the margins, the
 * printer, the editor and, in printer-width mode, the ruler.
 */
#include "editors/PageSetupDialog.h"

#include <cmath>

#include "editors/DcCustomRichEdit.h"
#include "editors/RulerPanel.h"
#include "framework/ui/printing/PrintDialogs.h"
#include "framework/ui/printing/Printer.h"

TdcPageSetupDialog::TdcPageSetupDialog(TComponent* AOwner, TdcCustomRichEdit* Editor, TdcRulerPanel* Ruler)
    : TComponent(AOwner), editor_(Editor), ruler_(Ruler) {}

bool TdcPageSetupDialog::Execute() {
  TdcPrintMargins* margins = editor_->PrintMargins();
  const bool printerWidth = editor_->EditWidth() == rewPrinterSize;
  // Both dialog units are a thousandth of the editor's unit, so 1.27 cm is sent as 1270 hundredths
  // of a millimetre and 0.75 inch as 750 thousandths; the way back divides by 1000.
  const auto scaled = [](double value) { return static_cast<int>(std::lround(value * 1000)); };
  PageSetupRequest request;
  request.units = editor_->MeasurementUnits == muCentimeters ? MarginUnits::hundredthsOfMillimetre
                                                               : MarginUnits::thousandthsOfInch;
  request.margins = {scaled(margins->Left), scaled(margins->Top), scaled(margins->Right), scaled(margins->Bottom)};
  request.orientation = Printer()->Orientation();
  request.printerName = Printer()->PrinterName();
  // Paper can be chosen only when the editor's width follows the printer, and then the editor's
  // own paper size is shown.
  request.paperChoiceEnabled = printerWidth;
  request.paperSize = printerWidth ? editor_->PaperSize() : Printer()->PaperSize();
  const std::optional<PageSetupChoice> choice = qn::ui::showPageSetupDialog(request);
  // A cancel leaves the margins, the printer and the editor as they were.
  if (!choice) return false;
  margins->Left = choice->margins.left / 1000.0;
  margins->Top = choice->margins.top / 1000.0;
  margins->Right = choice->margins.right / 1000.0;
  margins->Bottom = choice->margins.bottom / 1000.0;
  // An empty name, or the printer already selected, leaves the selection alone.
  if (!choice->printerName.empty() && choice->printerName != Printer()->PrinterName())
    Printer()->SetPrinterName(choice->printerName);
  Printer()->SetOrientation(choice->orientation);
  Printer()->SetPaperSize(choice->paperSize);
  editor_->SetPaperSize(choice->paperSize);
  editor_->UpdateFormattingRect();
  // The ruler is placed again only in printer-width mode.
  if (printerWidth && ruler_) {
    ruler_->PlaceIconRanges();
    ruler_->PlaceIconsFromParagraph();
  }
  return true;
}
