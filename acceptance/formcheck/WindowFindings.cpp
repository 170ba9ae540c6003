#include "acceptance/formcheck/WindowFindings.h"

#include "acceptance/formcheck/TextMeasure.h"
#include "framework/base/StringUtils.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/kernel/Form.h"
#include "framework/ui/painting/Font.h"

namespace formcheck {
namespace {

// What a title bar keeps for itself besides the title: the window's icon and its buttons
// (minimise, maximise, close) with their spacing, as the desktop's window manager draws them at
// 96 dots per inch.
constexpr int kTitleBarButtons = 84;

bool inside(const TRect& inner, const TRect& outer) {
  return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right && inner.Bottom <= outer.Bottom;
}

// The main window's control of that name, in the window or a panel docked in it, while it shows.
const TControl* shownPart(const TWinControl& parent, const char* name) {
  for (int i = 0; i < parent.ControlCount(); ++i) {
    const TControl* control = parent.Controls(i);
    if (!control->Visible()) continue;
    if (control->Name() == name) return control;
    if (const auto* inner = dynamic_cast<const TWinControl*>(control))
      if (const TControl* found = shownPart(*inner, name)) return found;
  }
  return nullptr;
}

}  // namespace

std::vector<std::string> windowFaults(const TForm& form, const TRect& screen) {
  std::vector<std::string> faults;
  if (!inside(form.BoundsRect(), screen))
    faults.push_back("lies off a " + std::to_string(screen.Width()) + "x" + std::to_string(screen.Height()) + " screen");
  // A window shown beside the main window, not over it as a dialog that waits for an answer, hides
  // the part of the main window it covers for as long as both show.
  const auto* main = dynamic_cast<const TForm*>(Application->MainForm());
  if (main && main != &form && main->Visible() && form.Visible() && !form.Modal() &&
      !intersectionOf(form.BoundsRect(), main->BoundsRect()).IsEmpty()) {
    faults.push_back("covers the main window");
    // Where it must cover some, never what the user acts with or the matter it is about.
    for (const char* part : {"PanelButtons", "ClientCode", "CaseSuffix"})
      if (const TControl* shown = shownPart(*main, part)) {
        const TPoint corner = shown->ClientToScreen({0, 0});
        if (!intersectionOf(form.BoundsRect(), Bounds(corner.X, corner.Y, shown->Width(), shown->Height())).IsEmpty())
          faults.push_back(std::string("covers the main window's ") + part);
      }
  }
  // Window managers draw titles in a bold face of about the program's size.
  const AnsiString title = Trim(form.Caption());
  if (!title.empty()) {
    TFont bold;
    bold.Assign(form.Font());
    bold.SetStyle(TFontStyles{fsBold});
    const int room = form.Width() - atDensity(kTitleBarButtons, form.PixelsPerInch());
    if (measured(bold, title, textSingleLine | textNoPrefix).Width() > room) faults.push_back("title longer than its bar");
  }
  return faults;
}

}  // namespace formcheck
