#include "casewindow/panels/HostedPanels.h"

#include "framework/base/Rounding.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/kernel/Form.h"

TForm* FindHostedPanel(const AnsiString& Name) {
  if (!Application) return nullptr;
  return dynamic_cast<TForm*>(Application->FindComponent(Name));
}

int AtScreenDensity(int PixelsPerInch, int Length120, bool Truncated) {
  const double exact = static_cast<double>(PixelsPerInch) / 120 * Length120;
  return static_cast<int>(Truncated ? Trunc(exact) : Round(exact));
}
