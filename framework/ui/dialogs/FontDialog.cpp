/*
 * Converts between a TFont and the plain FontChoice record, and shows the font dialog either
 * through a presenter installed with setFontDialogPresenter or through a Qt form built on the
 * spot. showFontDialog reads the stored presenter inside a ModalServiceScope and uses
 * runQtFontDialog when that presenter is empty. The Qt form lists font families, a size, four
 * style boxes and a colour list. On OK it starts from the request's choice, so the character set
 * passes through untouched while the other fields take what the form shows.
 */
#include "framework/ui/dialogs/FontDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QListWidget>
#include <QSpinBox>
#include <utility>

#include "framework/ui/kernel/ActiveForm.h"
#include "framework/ui/dialogs/DialogSupport.h"
#include "framework/ui/painting/FontConversion.h"

// Copies the five fields in declaration order, so of followed by applyTo gives an unchanged font
// the same five properties back.
FontChoice FontChoice::of(const TFont& font) {
  return {font.Name(), font.Size(), font.Style(), font.Color(), font.Charset()};
}

void FontChoice::applyTo(TFont& font) const {
  // Edits a copy and assigns it back once, so font takes all five values in a single Assign rather
  // than through five separate setters; its other properties come along in the copy.
  TFont changed;
  changed.Assign(&font);
  changed.SetName(name);
  changed.SetSize(size);
  changed.SetStyle(style);
  changed.SetColor(color);
  changed.SetCharset(charset);
  font.Assign(&changed);
}

namespace qn::ui {
namespace {

// One presenter for the whole process, built on first use; while it is empty, the Qt dialog
// answers.
FontDialogPresenter& presenter() {
  static FontDialogPresenter current;
  return current;
}

struct NamedColor {
  const char* name;
  TColor color;
};

// The sixteen named colours offered in the list, matched against the request's colour by the
// TColor stored as each item's data.
constexpr NamedColor kColors[] = {
    {"Black", clBlack},   {"Maroon", clMaroon}, {"Green", clGreen},     {"Olive", clOlive},
    {"Navy", clNavy},     {"Purple", clPurple}, {"Teal", clTeal},       {"Gray", clGray},
    {"Silver", clSilver}, {"Red", clRed},       {"Lime", clLime},       {"Yellow", clYellow},
    {"Blue", clBlue},     {"Fuchsia", clFuchsia}, {"Aqua", clAqua},     {"White", clWhite},
};

std::optional<FontChoice> runQtFontDialog(const FontDialogRequest& request) {
  QDialog dialog(dialogOwner("font dialog"));
  dialog.setWindowTitle("Font");
  auto* layout = new QFormLayout(&dialog);

  auto* faces = new QListWidget(&dialog);
  const bool printer = request.devices == FontDialogDevices::screenAndPrinter;
  for (const AnsiString& family : printer ? printableFontFamilies() : installedFontFamilies())
    faces->addItem(screenText(family));
  // Looks up the family Qt knows for the requested name, ignoring case through MatchFixedString;
  // when nothing matches, no row is selected and initialFace stays null.
  const auto current = faces->findItems(installedFamilyFor(request.font.name), Qt::MatchFixedString);
  // The face stays as the program named it unless the user picks another.
  QListWidgetItem* initialFace = current.isEmpty() ? nullptr : current.front();
  if (initialFace) faces->setCurrentItem(initialFace);
  layout->addRow("&Font:", faces);

  auto* size = new QSpinBox(&dialog);
  // The spin box keeps sizes within 1..1638, so a request size of 0 shows as 1 and is answered as
  // 1 after OK.
  size->setRange(1, 1638);
  size->setValue(request.font.size);
  layout->addRow("&Size:", size);

  const std::pair<TFontStyle, const char*> styleBoxes[] = {
      {fsBold, "&Bold"}, {fsItalic, "&Italic"}, {fsUnderline, "&Underline"}, {fsStrikeOut, "Stri&keout"}};
  std::vector<std::pair<TFontStyle, QCheckBox*>> styles;
  for (const auto& [style, caption] : styleBoxes) {
    auto* box = new QCheckBox(caption, &dialog);
    box->setChecked(request.font.style.Contains(style));
    layout->addRow(box);
    styles.emplace_back(style, box);
  }

  auto* colors = new QComboBox(&dialog);
  for (const NamedColor& c : kColors) colors->addItem(c.name, QVariant::fromValue(c.color));
  // A colour outside the sixteen, for example clWindowText, gets a Custom entry at the top that
  // holds that same value, so OK without touching the list answers the request's colour unchanged.
  const int shown = colors->findData(QVariant::fromValue(request.font.color));
  if (shown < 0) colors->insertItem(0, "Custom", QVariant::fromValue(request.font.color));
  colors->setCurrentIndex(shown < 0 ? 0 : shown);
  layout->addRow("&Color:", colors);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addRow(buttons);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;

  // Starting from the request keeps charset as it was, and keeps name when the selected row is
  // still the initial one or nothing is selected.
  FontChoice choice = request.font;
  if (faces->currentItem() && faces->currentItem() != initialFace) choice.name = typedText(faces->currentItem()->text());
  choice.size = size->value();
  // The style is rebuilt from the boxes alone, so only the four flags shown can be in the answer.
  choice.style = {};
  for (const auto& [style, box] : styles)
    if (box->isChecked()) choice.style.Include(style);
  choice.color = colors->currentData().value<TColor>();
  return choice;
}

}  // namespace

std::optional<FontChoice> showFontDialog(const FontDialogRequest& request) {
  ModalServiceScope modal;
  FontDialogPresenter show = presenter();
  // Calls a copy of the presenter, so a presenter that replaces itself through
  // setFontDialogPresenter while it runs is not destroyed mid-call.
  return show ? show(request) : runQtFontDialog(request);
}

// Answers the previous presenter so a caller can put it back later; passing an empty function
// returns to the Qt dialog.
FontDialogPresenter setFontDialogPresenter(FontDialogPresenter next) { return std::exchange(presenter(), std::move(next)); }

}  // namespace qn::ui
