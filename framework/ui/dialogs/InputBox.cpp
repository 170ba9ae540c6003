/*
 * Shows a one-line text prompt inside a ModalServiceScope, either through a presenter installed
 * with setInputBoxPresenter or, when none is set, through the Qt dialog that runQtInputBox builds.
 */
#include "framework/ui/dialogs/InputBox.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <utility>

#include "framework/ui/kernel/ActiveForm.h"
#include "framework/ui/dialogs/DialogSupport.h"

namespace qn::ui {
namespace {

InputBoxPresenter& presenter() {
  static InputBoxPresenter current;
  return current;
}

std::optional<AnsiString> runQtInputBox(const InputBoxRequest& request) {
  QDialog dialog(dialogOwner("input box"));
  dialog.setWindowTitle(screenText(request.caption));
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel(screenText(request.prompt), &dialog));
  auto* edit = new QLineEdit(screenText(request.defaultValue), &dialog);
  // With the default selected, the first keystroke replaces it, while OK alone answers it as
  // given.
  edit->selectAll();
  layout->addWidget(edit);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  edit->setFocus();
  // Cancel, closing the window and Escape all give nullopt; an empty line after OK is an empty
  // string, not nullopt.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return typedText(edit->text());
}

}  // namespace

std::optional<AnsiString> showInputBox(const InputBoxRequest& request) {
  ModalServiceScope modal;
  // Calls a copy, so the presenter survives being replaced while it runs.
  InputBoxPresenter show = presenter();
  return show ? show(request) : runQtInputBox(request);
}

InputBoxPresenter setInputBoxPresenter(InputBoxPresenter next) { return std::exchange(presenter(), std::move(next)); }

}  // namespace qn::ui
