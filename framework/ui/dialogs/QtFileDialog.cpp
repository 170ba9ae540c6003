/*
 * Builds and runs Qt's widget file dialog for a FileDialogRequest: makeQtFileDialog sets it up
 * without showing it, and runQtFileDialog shows it and turns the choice back into a
 * FileDialogAnswer.
 */
#include "framework/ui/dialogs/QtFileDialog.h"

#include <QDir>

#include "framework/ui/dialogs/DialogSupport.h"

namespace qn::ui {

std::unique_ptr<QFileDialog> makeQtFileDialog(const FileDialogRequest& request, FileDialogPurpose purpose,
                                              QWidget* owner) {
  const bool save = purpose == FileDialogPurpose::save;
  auto dialog = std::make_unique<QFileDialog>(owner);
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setWindowTitle(request.title.empty() ? QString(save ? "Save As" : "Open") : screenText(request.title));
  dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Saving always accepts a new name; opening accepts one only when fileMustExist is false.
  dialog->setFileMode(save || !request.fileMustExist ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog->setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
  dialog->setDirectory(request.initialDir.empty() ? QDir::currentPath() : screenText(request.initialDir));
  const QStringList filters = qtNameFilters(request.filter);
  if (!filters.isEmpty()) {
    dialog->setNameFilters(filters);
    // filterIndex counts from 1; an index outside the list, such as 0, or 5 when there are three
    // filters, selects the first filter.
    const int index = request.filterIndex - 1;
    dialog->selectNameFilter(filters.value(index >= 0 && index < filters.size() ? index : 0));
  }
  if (!request.fileName.empty()) dialog->selectFile(screenText(request.fileName));
  return dialog;
}

std::optional<FileDialogAnswer> runQtFileDialog(const FileDialogRequest& request, FileDialogPurpose purpose) {
  auto dialog = makeQtFileDialog(request, purpose, dialogOwner("file dialog"));
  if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return std::nullopt;
  const int filterIndex = static_cast<int>(dialog->nameFilters().indexOf(dialog->selectedNameFilter()));
  // The answer's index counts from 1 again; a selected filter that is not found in the list is
  // reported as 1.
  return FileDialogAnswer{typedText(dialog->selectedFiles().front()), filterIndex < 0 ? 1 : filterIndex + 1};
}

}  // namespace qn::ui
