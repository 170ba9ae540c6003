/*
 * The open and save dialogs go through one presenter slot each, kept in function-local statics; an
 * empty slot falls back to the Qt file dialog. Each call runs inside a ModalServiceScope, calls a
 * copy of the presenter, and adds the default extension to the chosen name. Filter text becomes Qt
 * name filters whose letters match either case.
 */
#include "framework/ui/dialogs/FileDialogs.h"

#include <QChar>
#include <utility>

#include "framework/ui/kernel/ActiveForm.h"
#include "framework/ui/dialogs/DialogSupport.h"
#include "framework/ui/dialogs/QtFileDialog.h"

namespace qn::ui {
namespace {

FileDialogPresenter& openPresenter() {
  static FileDialogPresenter current;
  return current;
}

FileDialogPresenter& savePresenter() {
  static FileDialogPresenter current;
  return current;
}

// A letter whose cases differ becomes a bracket class, so "*.RTF" gives "*.[rR][tT][fF]". Digits,
// dots, '*' and caseless letters are copied unchanged.
QString eitherCase(const QString& pattern) {
  QString out;
  for (QChar c : pattern) {
    if (c.isLetter() && c.toLower() != c.toUpper())
      out += QString("[%1%2]").arg(c.toLower(), c.toUpper());
    else
      out += c;
  }
  return out;
}

std::optional<FileDialogAnswer> show(FileDialogPresenter& slot, const FileDialogRequest& request,
                                     FileDialogPurpose purpose) {
  ModalServiceScope modal;
  // The copy keeps a presenter alive even if it replaces its own slot while running.
  FileDialogPresenter presenter = slot;
  std::optional<FileDialogAnswer> answer = presenter ? presenter(request) : runQtFileDialog(request, purpose);
  // The extension is applied to scripted answers too, not only to Qt's.
  if (answer) answer->fileName = withDefaultExtension(answer->fileName, request.defaultExtension);
  return answer;
}

}  // namespace

std::optional<FileDialogAnswer> showOpenFileDialog(const FileDialogRequest& request) {
  return show(openPresenter(), request, FileDialogPurpose::open);
}

std::optional<FileDialogAnswer> showSaveFileDialog(const FileDialogRequest& request) {
  return show(savePresenter(), request, FileDialogPurpose::save);
}

FileDialogPresenter setOpenFilePresenter(FileDialogPresenter next) { return std::exchange(openPresenter(), std::move(next)); }
FileDialogPresenter setSaveFilePresenter(FileDialogPresenter next) { return std::exchange(savePresenter(), std::move(next)); }

QStringList qtNameFilters(const AnsiString& filter) {
  QStringList filters;
  if (filter.empty()) return filters;
  const QStringList parts = screenText(filter).split('|');
  // Entries come in pairs, so the loop steps by two. For example, "Text|*.TXT;*.LOG" gives "Text
  // (*.[tT][xX][tT] *.[lL][oO][gG])". An empty description leaves just the parenthesised patterns.
  for (qsizetype i = 0; i < parts.size(); i += 2) {
    const QString description = parts[i].trimmed();
    QStringList patterns;
    if (i + 1 < parts.size())
      for (const QString& pattern : parts[i + 1].split(';', Qt::SkipEmptyParts))
        patterns << eitherCase(pattern.trimmed());
    if (patterns.isEmpty()) patterns << "*";
    filters << (description.isEmpty() ? QString() : description + ' ') + '(' + patterns.join(' ') + ')';
  }
  return filters;
}

// "C:\docs\memo" with "rtf" gives "C:\docs\memo.rtf". A name ending in a separator is kept as it
// is. A dot anywhere after the last separator counts as an extension, so "memo." and ".profile"
// also stay unchanged.
AnsiString withDefaultExtension(const AnsiString& fileName, const AnsiString& extension) {
  if (extension.empty() || fileName.empty()) return fileName;
  const std::size_t slash = fileName.find_last_of("/\\");
  const std::size_t nameStart = slash == AnsiString::npos ? 0 : slash + 1;
  if (nameStart == fileName.size()) return fileName;
  if (fileName.find('.', nameStart) != AnsiString::npos) return fileName;
  return fileName + "." + extension;
}

}  // namespace qn::ui
