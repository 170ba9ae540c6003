/*
 * Opens the framework's standard dialogs (file, input box, font and page setup) and checks both
 * what each offered and what its showing function answered. The modal ones are answered through
 * User, which polls for the active modal dialog and acts on it once, as a person would, while the
 * showing call blocks. The file dialog test instead shows its dialog non-modally. It waits for the
 * file system model to load the folder and settle, because that listing fills in asynchronously.
 * The page setup test swaps in a fixed printer list and restores the previous source afterwards.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListWidget>
#include <QDir>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "framework/ui/dialogs/DialogSupport.h"
#include "framework/ui/dialogs/FontDialog.h"
#include "framework/ui/dialogs/InputBox.h"
#include "framework/ui/printing/InstalledPrinters.h"
#include "framework/ui/printing/PrintDialogs.h"
#include "framework/ui/dialogs/QtFileDialog.h"
#include "framework/ui/testing/BitmapOnlyFont.h"
#include "framework/ui/tests/FormTestSupport.h"

namespace qn::ui::testing {
namespace {

// Acts on the modal dialog as soon as it is open, as a user would.
class User {
 public:
  // `this` is captured, so User must live across the blocking show call; the tests declare it as a
  // local just before that call. A tick that finds no modal dialog returns without stopping, so
  // polling continues every 20 ms.
  explicit User(std::function<void(QDialog&)> act) {
    QObject::connect(&timer_, &QTimer::timeout, [this, act] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      // The timer stops before the action runs, so the action runs exactly once even if it closes
      // the dialog and more ticks were pending.
      timer_.stop();
      act(*dialog);
    });
    timer_.start(20);
  }

 private:
  // Owned by User, so any polling still pending stops when User is destroyed at the end of the
  // test scope.
  QTimer timer_;
};

TEST(QtStandardDialogsTest, AnOpenDialogListsFilesOfEitherCaseForAnUpperCasePattern) {
  qtApplication();
  QTemporaryDir dir;
  // Three empty files: two share the rtf extension in different cases and one does not. The
  // uppercase "*.RTF" pattern must list a.rtf and c.RTF and leave out b.txt.
  for (const char* name : {"a.rtf", "b.txt", "c.RTF"}) {
    QFile file(dir.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  FileDialogRequest request;
  // Description and pattern alternate, separated by '|'. The first pair is the filter in force
  // when the dialog opens.
  request.filter = "Rich Text Files (*.RTF)|*.RTF|Text Files (*.TXT)|*.TXT";
  request.initialDir = typedText(dir.path());
  auto dialog = makeQtFileDialog(request, FileDialogPurpose::open, nullptr);
  auto* model = dialog->findChild<QFileSystemModel*>();
  ASSERT_TRUE(model);
  bool loaded = false;
  // directoryLoaded can also fire for other folders. Comparing as QDir ignores differences in
  // spelling of the same path, and once set the flag stays true.
  QObject::connect(model, &QFileSystemModel::directoryLoaded,
                   [&](const QString& path) { loaded = loaded || QDir(path) == QDir(dir.path()); });
  dialog->show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return loaded; }, 5000));
  // The list view is found by the object name Qt gives it inside its widget-based file dialog.
  QAbstractItemView* list = dialog->findChild<QAbstractItemView*>("listView");
  ASSERT_TRUE(list);
  const auto listing = [list] {
    QStringList names;
    const QModelIndex root = list->rootIndex();
    for (int row = 0; row < list->model()->rowCount(root); ++row)
      names << list->model()->index(row, 0, root).data().toString();
    names.sort();
    return names;
  };
  // The model may still sort and filter what it loaded.
  const bool settled = QTest::qWaitFor([&] { return listing().size() == 2; }, 2000);
  const QStringList listed = listing();
  EXPECT_TRUE(settled) << listed.join(", ").toStdString();
  EXPECT_EQ(listed, (QStringList{"a.rtf", "c.RTF"}));
}

TEST(QtStandardDialogsTest, TheInputBoxOffersTheDefaultAndAnswersWhatWasTyped) {
  qtApplication();
  QString offered;
  User user([&](QDialog& dialog) {
    auto* edit = dialog.findChild<QLineEdit*>();
    // The edit's text is read before it is overwritten, so `offered` holds the default the dialog
    // showed.
    offered = edit->text();
    edit->setText("1999");
    dialog.accept();
  });
  // The three fields are caption, prompt and default. Accepting makes showInputBox answer the
  // typed "1999" instead of the default.
  EXPECT_EQ(showInputBox({"Enter Valid Year", "Enter New Year:", "2026"}), AnsiString("1999"));
  EXPECT_EQ(offered, "2026");
}

TEST(QtStandardDialogsTest, TheFontDialogKeepsTheProgramsFaceUnlessAnotherIsPicked) {
  qtApplication();
  FontChoice initial{"Courier New", 10, TFontStyles{fsItalic}, clNavy, 0};
  User user([&](QDialog& dialog) {
    // The first spin box is taken as the size, and the bold box is found by its caption, mnemonic
    // included.
    dialog.findChild<QSpinBox*>()->setValue(12);
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
      if (box->text() == "&Bold") box->setChecked(true);
    dialog.accept();
  });
  auto chosen = showFontDialog({initial, FontDialogDevices::screen});
  ASSERT_TRUE(chosen);
  // Face, italic and colour come back unchanged; only the size (10 to 12) and the added bold
  // differ.
  EXPECT_EQ(*chosen, (FontChoice{"Courier New", 12, TFontStyles{fsBold, fsItalic}, clNavy, 0}));
}

TEST(QtStandardDialogsTest, TheFontDialogForScreenAndPrinterOffersOnlyFamiliesThePrinterCanDraw) {
  qtApplication();
  const BitmapOnlyFont bitmapOnly;
  // An empty family would make the checks below pass or fail without meaning.
  ASSERT_FALSE(bitmapOnly.family().isEmpty());
  const QString outlines = someScalableFamily();
  ASSERT_FALSE(outlines.isEmpty());
  // The same dialog opens once per device set. The bitmap-only family may appear only when the
  // screen alone is the target, while a scalable family appears in both.
  for (const FontDialogDevices devices : {FontDialogDevices::screen, FontDialogDevices::screenAndPrinter}) {
    QStringList offered;
    User user([&](QDialog& dialog) {
      const QListWidget* faces = dialog.findChild<QListWidget*>();
      for (int i = 0; faces && i < faces->count(); ++i) offered << faces->item(i)->text();
      // Rejecting makes showFontDialog answer an empty result, which the EXPECT_FALSE below relies
      // on.
      dialog.reject();
    });
    EXPECT_FALSE(showFontDialog({FontChoice{"Courier New", 10, {}, clBlack, 0}, devices}));
    EXPECT_EQ(offered.contains(bitmapOnly.family()), devices == FontDialogDevices::screen);
    EXPECT_TRUE(offered.contains(outlines));
  }
}

TEST(QtStandardDialogsTest, PageSetUpWithThePaperChoiceDisabledAnswersTheMarginsInTheirUnits) {
  qtApplication();
  // The previous source is kept so it can be restored. The restore runs right after the dialog,
  // before any ASSERT in the test body can end the test early.
  const InstalledPrinterSource previous =
      setInstalledPrinterSource([] { return InstalledPrinters{{"Office Laser"}, "Office Laser", {}}; });
  bool paperEnabled = true;
  User user([&](QDialog& dialog) {
    const auto boxes = dialog.findChildren<QComboBox*>();
    ASSERT_FALSE(boxes.isEmpty());
    // The first combo box is taken as the paper choice, whose enabled state is read while the
    // dialog is open.
    paperEnabled = boxes.front()->isEnabled();
    dialog.accept();
  });
  // Margins are in thousandths of an inch, paper size 9, landscape, on "Office Laser". The last
  // field turns the paper choice off, as the dialog's disabled combo confirms.
  PageSetupRequest request{{1000, 750, 1250, 500}, MarginUnits::thousandthsOfInch,
                           TPrinterOrientation::poLandscape, 9, "Office Laser", false};
  auto answer = showPageSetupDialog(request);
  setInstalledPrinterSource(previous);
  ASSERT_TRUE(answer);
  EXPECT_FALSE(paperEnabled);
  // Accepted unchanged, the margins come back equal in their own units, with no round trip through
  // another unit altering them.
  EXPECT_EQ(answer->margins, request.margins);
  EXPECT_EQ(answer->paperSize, 9);
  EXPECT_EQ(answer->orientation, TPrinterOrientation::poLandscape);
  EXPECT_EQ(answer->printerName, "Office Laser");
}

}  // namespace
}  // namespace qn::ui::testing
