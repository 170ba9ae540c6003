/*
 * Tests the file list, folder list and drive box controls against a scratch tree built in SetUp.
 * The tree holds files of mixed case and extension and subfolders, one of them hidden. SetUp
 * removes the drive-map file so each test starts with no mapped drive, and place() parents every
 * control on the fixture's form, which TearDown deletes. The tests cover mask matching without
 * regard to case, empty lists for bad folders or masks, change notices from keys and clicks, a
 * folder list carrying its linked file list along, and a drive box filled from the drive map.
 */
#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "framework/base/Exception.h"
#include "framework/ui/controls/DriveBox.h"
#include "framework/ui/testing/QtTestApplication.h"
#include "framework/ui/tests/TestControls.h"
#include "platform/os/MachineRoot.h"
#include "testing/TestDirs.h"

namespace qn::ui::testing {
namespace {
namespace fs = std::filesystem;

// CommaText joins the items in list order, so "A.QIC,b.qic" means exactly those two items in that
// order.
AnsiString itemsOf(ListBox* list) { return list->Items()->CommaText(); }

class FileControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qtApplication();
    fs::remove(qn::os::driveMapFile());
    // Lists ends up holding four files and the folders Beta, alpha and .cache; Beta also holds
    // Deep.
    for (const char* file : {"A.QIC", "b.qic", "c.txt", "Notes.QIC.bak"}) touch(fs::path(dir) / "Lists" / file);
    for (const char* folder : {"Lists/Beta", "Lists/alpha", "Lists/.cache", "Lists/Beta/Deep", "Other.qic"})
      fs::create_directories(fs::path(dir) / folder);
    form = new TTestForm;
  }
  void TearDown() override { delete form; }
  static void touch(const fs::path& p) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << "x";
  }
  template <class Control>
  Control* place(Control* control) {
    control->SetParent(form);
    return control;
  }

  // Each fixture instance gets its own scratch directory.
  std::string dir = qn::testing::makeScratchDir("filecontrols");
  TTestForm* form;
  Log log;
};

TEST_F(FileControlsTest, AFileListShowsTheFilesMatchingItsMaskWithoutCase) {
  auto* files = place(new FileList(form));
  // "lists" is given in lowercase although the folder is "Lists": the folder is still found, and
  // FileName keeps the spelling given here.
  files->SetDirectory(dir + "/lists");
  files->SetMask("*.qic");
  EXPECT_EQ(itemsOf(files), "A.QIC,b.qic") << "no c.txt, no folder";
  // Masks separated by ";" are each applied, and the result stays in name order rather than mask
  // order.
  files->SetMask("*.TXT;*.qic");
  EXPECT_EQ(itemsOf(files), "A.QIC,b.qic,c.txt");
  files->SetMask("*.*");
  // "*.*" takes all four files, including Notes.QIC.bak, and still no folder.
  EXPECT_EQ(files->Items()->Count(), 4);
  files->SetItemIndex(1);
  EXPECT_EQ(files->FileName(), dir + "/lists/b.qic");
  // Clearing and setting the folder again forces a new reading, which must reset the chosen item.
  files->SetDirectory("");
  files->SetDirectory(dir + "/Lists");
  EXPECT_EQ(files->ItemIndex(), -1) << "a new reading chooses nothing";
  EXPECT_EQ(files->FileName(), "");
}

TEST_F(FileControlsTest, AMissingFolderOrMaskGivesAnEmptyFileList) {
  auto* files = place(new FileList(form));
  // The three inputs are a folder that does not exist, a drive with no map (SetUp removed it) and
  // a path naming a file.
  for (const AnsiString& folder : {dir + "/Missing", AnsiString("Z:\\data"), dir + "/Lists/A.QIC"}) {
    files->SetDirectory(folder);
    EXPECT_EQ(files->Items()->Count(), 0) << folder;
  }
  files->SetDirectory(dir + "/Lists");
  // An empty mask matches nothing, rather than everything.
  for (const char* mask : {"*.xyz", ""}) {
    files->SetMask(mask);
    EXPECT_EQ(files->Items()->Count(), 0) << mask;
  }
}

TEST_F(FileControlsTest, ChoosingAFileByKeyTellsItsChange) {
  auto* files = place(new FileList(form));
  files->SetDirectory(dir + "/Lists");
  files->SetMask("*.qic");
  files->OnChange = [&](TObject*) { log.push_back(files->FileName()); };
  form->Show();
  form->Window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form->Window()));
  files->SetFocus();
  // Typing B chooses the first item starting with b, and OnChange reports the new file name once.
  QTest::keyClick(files->Window(), Qt::Key_B);
  EXPECT_EQ(log, Log{dir + "/Lists/b.qic"});
}

TEST_F(FileControlsTest, AFolderListShowsThePathDownToItsFolderThenTheSubfolders) {
  auto* folders = place(new FolderList(form));
  folders->SetDirectory(dir + "/Lists/");
  // The items are the path's steps from "/" down to Lists, then alpha and Beta, so Lists sits at
  // Count - 3. For a scratch dir /tmp/x the items are "/", "tmp", "x", "Lists", "alpha", "Beta":
  // Count 6, depth 3.
  const int depth = static_cast<int>(folders->Items()->Count()) - 3;  // the path's own steps
  ASSERT_GT(depth, 1);
  EXPECT_EQ(folders->Items()->Get(0), "/");
  EXPECT_EQ(folders->Items()->Get(depth), "Lists");
  EXPECT_EQ(folders->Items()->Get(depth + 1), "alpha") << "in name order without case, no hidden folder";
  EXPECT_EQ(folders->Items()->Get(depth + 2), "Beta");
  EXPECT_EQ(folders->ItemIndex(), depth) << "the folder itself is the current item";
  // The trailing slash given to SetDirectory is dropped.
  EXPECT_EQ(folders->Directory(), dir + "/Lists");
  EXPECT_EQ(folders->FolderAt(depth + 2), dir + "/Lists/Beta");
  // Asking past the last item raises EListError.
  EXPECT_THROW(folders->FolderAt(depth + 3), EListError);

  for (const AnsiString& missing : {dir + "/NoSuchFolder", AnsiString("Z:\\data"), dir + "/Lists/A.QIC"}) {
    folders->SetDirectory(missing);
    EXPECT_EQ(folders->Items()->Count(), 0) << missing;
    EXPECT_EQ(folders->ItemIndex(), -1);
  }
}

TEST_F(FileControlsTest, OpeningAFolderTakesTheLinkedFileListAlong) {
  touch(fs::path(dir) / "Lists" / "Beta" / "d.qic");
  auto* folders = place(new FolderList(form));
  auto* files = place(new FileList(form));
  files->SetMask("*.qic");
  folders->SetDirectory(dir + "/Lists");
  // The file list had no folder of its own; linking hands it the folder list's current directory
  // at once, as the check below shows.
  folders->SetFileList(files);
  folders->OnChange = [&](TObject*) { log.push_back(folders->Directory()); };
  EXPECT_EQ(itemsOf(files), "A.QIC,b.qic");
  form->Show();
  form->Window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form->Window()));
  folders->SetFocus();
  QTest::keyClick(folders->Window(), Qt::Key_B);
  // B chooses Beta and Return opens it; opening changes Directory, refreshes the linked file list
  // and fires OnChange.
  QTest::keyClick(folders->Window(), Qt::Key_Return);
  EXPECT_EQ(folders->Directory(), dir + "/Lists/Beta");
  EXPECT_EQ(itemsOf(files), "d.qic");
  EXPECT_EQ(folders->Items()->Get(folders->Items()->Count() - 1), "Deep");

  auto* view = static_cast<QListWidget*>(folders->Window());
  // The parent folder's item is the one just above the current folder.
  const int parent = folders->ItemIndex() - 1;
  const QPoint onParent = view->visualItemRect(view->item(parent)).center();
  // As the desktop sends it: a click, then the second press as a double click.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, onParent);
  EXPECT_EQ(folders->Directory(), dir + "/Lists/Beta") << "one click only chooses";
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, onParent);
  EXPECT_EQ(folders->Directory(), dir + "/Lists");
  EXPECT_EQ(log, (Log{dir + "/Lists/Beta", dir + "/Lists"}));
  // The linked file list is freed while still linked; the folder list must drop the link, so the
  // SetDirectory below finds no file list to update.
  delete files;
  folders->SetDirectory(dir);
  EXPECT_EQ(folders->FileList(), nullptr) << "a freed file list is forgotten";
}

TEST_F(FileControlsTest, ADriveBoxListsTheDrivesOfTheDriveMap) {
  // Each line maps a drive letter to a folder. Lowercase q is shown as Q, and items come in letter
  // order, so C comes before Q.
  std::ofstream(qn::os::driveMapFile()) << "q=" << dir << "/Lists\nC=" << dir << "\n";
  auto* drives = place(new DriveBox(form));
  auto* folders = place(new FolderList(form));
  drives->SetFolderList(folders);
  drives->OnChange = [&](TObject*) { log.push_back(std::string(1, drives->Drive())); };
  EXPECT_EQ(drives->Items()->Count(), 2);
  EXPECT_EQ(drives->Items()->Get(0), "C: [" + dir + "]");
  EXPECT_EQ(drives->Items()->Get(1), "Q: [" + dir + "/Lists]");
  // With no choice made, the first drive is current.
  EXPECT_EQ(drives->Drive(), 'C');
  drives->SetDrive('q');
  EXPECT_EQ(drives->Drive(), 'Q');
  // The folder list is given the drive's own root, and its items are that root followed by the
  // subfolders of the mapped folder.
  EXPECT_EQ(folders->Directory(), "Q:\\");
  EXPECT_EQ(itemsOf(folders), "Q:\\,alpha,Beta") << "the drive's folder, reached through the map";
  // An unmapped drive raises EListError, leaves the current drive as it was and fires no OnChange,
  // so the log holds only "Q".
  try {
    drives->SetDrive('X');
    ADD_FAILURE() << "an unmapped drive was taken";
  } catch (const EListError& e) {
    EXPECT_EQ(AnsiString(e.Message()), "The drive map has no drive X:");
  }
  EXPECT_EQ(drives->Drive(), 'Q');
  EXPECT_EQ(log, Log{"Q"});

  // One malformed line makes the whole map unusable, even next to a well-formed C line.
  std::ofstream(qn::os::driveMapFile()) << "C=/srv\nnot a drive line\n";
  drives->Update();
  EXPECT_EQ(drives->Items()->Count(), 0) << "a damaged map offers no drive";
  EXPECT_EQ(drives->Drive(), 0);
}

}  // namespace
}  // namespace qn::ui::testing
