// The rich edit over the application's table: notes kept in a record file's memo field, under a
// dictionary, written as rich text and read back to the same text and formats.
#include "datagrid/datasets/DcTbTable.h"
#include "editors/RichEditForm.h"
#include "editors/tests/RichEditFixture.h"
#include "framework/ui/kernel/SafeDispatch.h"
#include "framework/ui/richtext/RtfReader.h"
#include "recordmgr/BtrieveEngine.h"
#include "recordmgr/tests/BtrDictionaryFolder.h"
#include "recordmgr/tests/EngineFiles.h"

namespace richedittest {
namespace {

// Fixture whose SetUp creates the record file MEMO.DAT in a dictionary folder, describes it as
// table MEMO with the fields Id and Note and one index segment, opens it, posts one record with Id
// 1 and binds tableSource. Every test therefore starts on an existing record.
class RichEditTableTest : public RichEditTest {
 protected:
  void SetUp() override {
    RichEditTest::SetUp();
    const uint16_t status = LoadBtrieveEngine("", "RECWBTRV.DLL");
    // Only the statuses 0 and 1016 let the test go on; any other status stops it and prints the
    // value.
    ASSERT_TRUE(status == 0 || status == 1016) << status;
    dictionary = std::make_unique<btrtest::DictionaryFolder>(false);
    recordingtest::createRecordFile(dictionary->path() + "/MEMO.DAT", 8, {{1, 4, 0, 1}}, 0x01);
    dictionary->addTable(1, "MEMO", "MEMO.DAT");
    dictionary->addField(1, 1, "Id", 1, 0, 4);
    dictionary->addField(2, 1, "Note", 0, 8, 1200);
    dictionary->addIndexSegment(1, 1);
    // The form is passed as the table's owner, so this raw pointer is never deleted here.
    table = new TdcTbTable(form.get());
    table->SetDatabaseName(dictionary->path());
    table->SetTableName("MEMO");
    table->SetIndexName("0");
    table->Open();
    // The record is posted before the data source is bound, so editors placed by the tests find a
    // current record to edit.
    table->Append();
    table->FieldByName("Id")->SetAsInteger(1);
    table->Post();
    tableSource.SetDataSet(table);
  }
  void TearDown() override {
    // The form, which owns the table, is released before the dictionary folder that holds the
    // table's file.
    form.reset();
    dictionary.reset();
  }

  std::unique_ptr<btrtest::DictionaryFolder> dictionary;
  TdcTbTable* table = nullptr;
  TDataSource tableSource{nullptr};
};

TEST_F(RichEditTableTest, NotesTypedIntoTheMemoFieldArePostedAsRichTextAndReadBack) {
  TField* note = table->FieldByName("Note");
  // The rich edit stores its text only in a blob field, so the test stops here if Note is not one.
  ASSERT_TRUE(note->IsBlob());
  auto* edit = place();
  edit->SetDataSource(&tableSource);
  edit->SetDataField("Note");
  ASSERT_TRUE(show());
  paint(edit);
  edit->SetFocus();
  type(edit, "Retainer signed");
  edit->SelectAll();
  // The whole text is underlined, so the round trip has to carry a format as well as the words.
  edit->changeSelectionAttributes([](qn::ui::CharacterAttributes& a) { a.underline = true; });
  // The editor and its data link are both marked as changed, so the editor writes into the field
  // when focus leaves it.
  edit->SetModified(true);
  edit->GetDataLink()->Modified();
  // The expected content is taken while the editor still has focus, before anything is written
  // back.
  const qn::ui::RichTextContent typed = edit->content(0, edit->TextLength());
  // Moving focus to the fixture's other control writes the editor's content into the field before
  // the Post.
  next->SetFocus();
  table->Post();
  const std::string stored = note->AsString();
  // The stored text must match the writer's output for the typed content byte for byte.
  EXPECT_EQ(stored, qn::ui::RtfWriter().write(typed));

  // Closing and reopening makes the second editor read what is in the file, not a buffered copy.
  table->Close();
  table->Open();
  auto* reader = place();
  // The second editor is placed lower than the first, so the two do not overlap.
  reader->SetTop(140);
  reader->SetDataSource(&tableSource);
  reader->SetDataField("Note");
  paint(reader);
  EXPECT_EQ(reader->Text(), "Retainer signed");
  EXPECT_EQ(reader->content(0, reader->TextLength()), typed);
}

// A note holding a table, edited in one cell through the keys and posted: the record file keeps
// the table, with the words typed in that cell.
TEST_F(RichEditTableTest, ANotesTableKeepsItsRowsWhenACellIsEditedAndPosted) {
  using namespace qn::ui;
  RichTextContent note;
  // Cleared so the content holds only the paragraphs appended below.
  note.paragraphs.clear();
  // Each cell is one paragraph at table depth 1 that ends with a cell mark.
  auto cell = [&](const char* text) {
    note.paragraphs.emplace_back();
    appendText(note.paragraphs.back(), CharacterAttributes{}, text);
    note.paragraphs.back().tableDepth = 1;
    note.paragraphs.back().end = ParagraphEnd::Cell;
  };
  // A row ends with an empty paragraph at depth 1 that carries the row's format.
  auto rowEnd = [&] {
    note.paragraphs.emplace_back();
    note.paragraphs.back().tableDepth = 1;
    note.paragraphs.back().end = ParagraphEnd::Row;
    note.paragraphs.back().row = std::make_shared<const TableRowFormat>(TableRowFormat{0, 108, {2880, 5760}});
  };
  cell("Fee");
  cell("1,500.00");
  rowEnd();
  cell("Hearing");
  cell("pending");
  rowEnd();
  // A last paragraph outside the table follows the two rows.
  note.paragraphs.emplace_back();
  table->Edit();
  // The note is written straight into the field, so the editor first meets the table when it loads
  // the field.
  table->FieldByName("Note")->SetAsString(RtfWriter().write(note));
  table->Post();

  auto* edit = place();
  edit->SetDataSource(&tableSource);
  edit->SetDataField("Note");
  ASSERT_TRUE(show());
  paint(edit);
  edit->SetFocus();
  const int at = edit->FindText("pending", 0, edit->TextLength(), true, true);
  ASSERT_GE(at, 0);
  // The caret goes just before "pending", so the typed "not " lands inside that cell.
  edit->SetSelStart(at);
  type(edit, "not ");
  next->SetFocus();
  table->Post();

  // The paragraphs run 0 "Fee", 1 "1,500.00", 2 row end, 3 "Hearing", 4 "pending", 5 row end, 6
  // the closing paragraph, so index 4 is the edited cell.
  note.paragraphs[4].runs[0].text = "not pending";
  const auto stored = RtfReader().read(table->FieldByName("Note")->AsString());
  ASSERT_TRUE(stored);
  EXPECT_EQ(*stored, note);
}

TEST_F(RichEditTableTest, TheLargeEditorWritesTheMemoFieldOnOk) {
  auto* edit = place();
  edit->SetDataSource(&tableSource);
  edit->SetDataField("Note");
  ASSERT_TRUE(show());
  paint(edit);
  // postCall defers the typing and the OK until the editor form is running its modal loop. Run at
  // once, they would act before Execute shows the form.
  edit->OnCreateDialog = [](TObject*, TForm* form) {
    auto* editor = static_cast<TdcRichEditForm*>(form);
    qn::ui::postCall([editor] {
      editor->Editor()->SetFocus();
      QTest::keyClicks(editor->Editor()->Window(), "Deposition noticed");
      editor->SetModalResult(mrOk);
    });
  };
  ASSERT_TRUE(edit->Execute());
  EXPECT_TRUE(edit->Modified());
  // Execute changes only the field buffer; the Post is what writes the memo to the record file.
  table->Post();
  const auto read = qn::ui::RtfReader().read(table->FieldByName("Note")->AsString());
  ASSERT_TRUE(read);
  EXPECT_EQ(read->plainText(), "Deposition noticed");
}

}  // namespace
}  // namespace richedittest
