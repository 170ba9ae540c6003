// The rich edit bound to a field: when a blob loads, what shows before it does, typing into the
// record, what posting writes, a string field's plain text, and the preview of a field's first
// part in the grid and the record view.
#include "datagrid/grid/DBGrid.h"
#include "datagrid/datasets/ExtensionProperties.h"
#include "datagrid/datasets/FieldControlTypes.h"
#include "editors/tests/RichEditFixture.h"
#include "framework/base/ClassRegistry.h"
#include "framework/ui/richtext/RtfReader.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"

namespace richedittest {
namespace {

using qn::ui::testing::ScriptedMessageBoxes;

// Every test here starts from the shared fixture's single record: Title "First", and Notes holding
// two rich paragraphs, the first one bold.
class RichEditBindingTest : public RichEditTest {};

TEST_F(RichEditBindingTest, WithAutoDisplayABlobLoadsWhenTheControlIsShown) {
  auto* edit = bound("Notes");
  EXPECT_FALSE(edit->IsLoaded()) << "nothing is read while the control is not shown";
  // The load is checked only after a forced paint of the control's window, not right after showing
  // the form.
  ASSERT_TRUE(show());
  paint(edit);
  EXPECT_TRUE(edit->IsLoaded());
  // The leading '*' stays in the text, because richText only uses it to pick bold and does not
  // strip it.
  EXPECT_EQ(edit->Text(), "*Dear client,\r\nthe hearing is set.");
  // With the caret after the first character, the attributes are read from inside the bold first
  // paragraph.
  edit->SetSelStart(1);
  EXPECT_TRUE(edit->selectionAttributes().bold);
  // Filling the control from the blob does not set its own Modified flag.
  EXPECT_FALSE(edit->Modified());
}

TEST_F(RichEditBindingTest, WithoutAutoDisplayTheLabelShowsUntilADoubleClickOrEnterLoads) {
  // The label is set explicitly so that the placeholder can be compared as "(Notes)".
  docs.FieldByName("Notes")->SetDisplayLabel("Notes");
  // The same steps run twice, once for each way of asking for the load, and each pass creates and
  // deletes its own control.
  for (int way = 0; way < 2; ++way) {
    SCOPED_TRACE(way == 0 ? "double-click" : "Enter");
    auto* edit = place();
    edit->SetAutoDisplay(false);
    edit->SetDataSource(&source);
    edit->SetDataField("Notes");
    ASSERT_TRUE(show());
    paint(edit);
    EXPECT_EQ(edit->Text(), "(Notes)");
    EXPECT_FALSE(edit->IsLoaded());
    edit->SetFocus();
    // The double-click goes to the scroll area's viewport, where the text area's mouse events
    // arrive, not to the frame widget.
    if (way == 0) QTest::mouseDClick(static_cast<QAbstractScrollArea*>(edit->Window())->viewport(), Qt::LeftButton);
    else key(edit, Qt::Key_Return);
    EXPECT_TRUE(edit->IsLoaded());
    EXPECT_EQ(edit->Text(), "*Dear client,\r\nthe hearing is set.");
    EXPECT_EQ(docs.State(), dsBrowse) << "loading is no change";
    // The focus moves to the plain edit before the control is deleted, so the next pass starts
    // with nothing focused on a dead control.
    next->SetFocus();
    delete edit;
  }
}

TEST_F(RichEditBindingTest, TypingEditsTheRecordAndSurvivesItsDataChangeAndPostingWritesRichText) {
  auto* edit = bound("Notes");
  ASSERT_TRUE(show());
  paint(edit);
  edit->SetFocus();
  // The caret goes to the end so the typed words extend the second, plain paragraph.
  edit->SetSelStart(edit->TextLength());
  type(edit, " Regards");
  // The first key press puts the dataset into edit mode, and the data change that sends back to
  // the control must not reload the blob over the typing.
  EXPECT_EQ(docs.State(), dsEdit);
  EXPECT_EQ(edit->Text(), "*Dear client,\r\nthe hearing is set. Regards") << "the edit's own data change kept the typing";
  next->SetFocus();
  docs.Post();
  const std::string stored = notes();
  // The field stores RTF, not plain text: the posted bytes begin with the RTF header group.
  EXPECT_EQ(stored.compare(0, 6, "{\\rtf1"), 0) << stored;
  const auto read = qn::ui::RtfReader().read(stored);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->plainText(), "*Dear client,\r\nthe hearing is set. Regards");
  // The formats survive the round trip: the first run stays bold and the run holding the typing
  // stays plain.
  EXPECT_TRUE(read->paragraphs[0].runs[0].attributes.bold);
  EXPECT_FALSE(read->paragraphs[1].runs[0].attributes.bold);
}

TEST_F(RichEditBindingTest, AnEmbeddedObjectInTheMemoIsWrittenBackUntouchedAfterAnEdit) {
  // The object group is written out exactly, because the check below searches the posted RTF for
  // this very string.
  const std::string object = "{\\object\\objemb{\\*\\objclass Paint.Picture}{\\*\\objdata 0105000002}"
                             "{\\result{\\pict\\wmetafile8 0102ff}}}";
  setNotes("{\\rtf1\\ansi Exhibit " + object + " attached.}");
  auto* edit = bound("Notes");
  ASSERT_TRUE(show());
  paint(edit);
  edit->SetFocus();
  edit->SetSelStart(edit->TextLength());
  type(edit, " Regards");
  next->SetFocus();
  docs.Post();
  const std::string stored = notes();
  // The object group must come back byte for byte even though the text around it was edited.
  EXPECT_NE(stored.find(object), std::string::npos) << stored;
  const auto read = qn::ui::RtfReader().read(stored);
  ASSERT_TRUE(read);
  EXPECT_NE(read->plainText().find("attached. Regards"), std::string::npos) << read->plainText();
}

TEST_F(RichEditBindingTest, AStringFieldGetsThePlainText) {
  auto* edit = bound("Title");
  ASSERT_TRUE(show());
  EXPECT_EQ(edit->Text(), "First");
  edit->SetFocus();
  edit->SelectAll();
  // The whole title is made bold, but a string field takes only the characters, so the stored
  // value has no markup.
  edit->changeSelectionAttributes([](qn::ui::CharacterAttributes& a) { a.bold = true; });
  edit->SetSelStart(edit->TextLength());
  type(edit, " draft");
  next->SetFocus();
  docs.Post();
  EXPECT_EQ(docs.FieldByName("Title")->AsString(), "First draft");
}

TEST_F(RichEditBindingTest, TextWithoutCodePageBytesDoesNotLeaveAStringField) {
  docs.FieldByName("Title")->SetDisplayLabel("Title");
  auto* edit = bound("Title");
  ASSERT_TRUE(show());
  edit->SetFocus();
  // Position 5 is the end of "First".
  edit->SetSelStart(5);
  type(edit, " ");
  // An arrow pasted as rich text: Windows-1252 has no byte for it.
  qn::ui::RichTextContent arrow;
  qn::ui::appendText(arrow.paragraphs[0], {}, "\xE2\x86\x92");
  const std::string bytes = qn::ui::RtfWriter().write(arrow);
  MemoryStream s;
  s.Write(bytes.data(), static_cast<int64_t>(bytes.size()));
  // The stream is rewound so the control reads it from the first byte.
  s.SetPosition(0);
  edit->LoadFromStream(s, false, true);
  // The stream load is followed by an explicit modified flag, so leaving the control has a change
  // to try to store.
  edit->SetModified(true);
  {
    // The error box is scripted only inside this block, and pending messages are processed in the
    // block, so the failed write shows the box while the script still expects it.
    ScriptedMessageBoxes boxes;
    boxes.expect(mtError, "The text holds characters that cannot be stored in Title.");
    next->SetFocus();
    Application->ProcessMessages();
  }
  EXPECT_TRUE(edit->Focused()) << "the focus stays with the text";
  // The field keeps its old value because nothing was written.
  EXPECT_EQ(docs.FieldByName("Title")->AsString(), "First");
}

// An opening paragraph, a list and many more lines: the list's first group ends the preview.
std::string longNotes() {
  // Two list items follow the opening paragraph, so the cut comes early, and the 300 further lines
  // make the full text far longer than any preview.
  std::vector<std::string> paragraphs{"Opening paragraph", "-first point", "-second point"};
  for (int i = 0; i < 300; ++i) paragraphs.push_back("line " + std::to_string(i));
  return richText(paragraphs);
}

// This is the plain text the control shows once fully loaded: the paragraphs of longNotes joined
// by CR LF, with no trailing break.
AnsiString wholeText() {
  AnsiString text = "Opening paragraph\r\n-first point\r\n-second point";
  for (int i = 0; i < 300; ++i) text += "\r\nline " + std::to_string(i);
  return text;
}

TEST_F(RichEditBindingTest, APreviewShowsTheFirstPartAndTheNextPaintLoadsAll) {
  setNotes(longNotes());
  auto* edit = bound("Notes");
  ASSERT_TRUE(show());
  paint(edit);
  // An explicit load from the field swaps in the preview and clears IsLoaded; the next paint then
  // reads the whole blob.
  edit->LoadFromBlobField(docs.FieldByName("Notes"));
  // The cut falls at the list's first group, after the break that ends the opening paragraph.
  EXPECT_EQ(edit->Text(), "Opening paragraph\r\n");
  EXPECT_FALSE(edit->IsLoaded());
  paint(edit);
  EXPECT_TRUE(edit->IsLoaded());
  EXPECT_EQ(edit->Text(), wholeText());
}

TEST_F(RichEditBindingTest, TheGridsRichEditCellShowsTheFirstPartsPlainText) {
  setNotes(longNotes());
  // One ControlType line with three parts split by ';': the field Notes, the kind RichEdit and the
  // name NotesEdit. It makes the grid treat the cell as a rich edit.
  docs.controlType.SetText("Notes;RichEdit;NotesEdit\r\n");
  auto* grid = new TdcDBGrid(form.get());
  grid->SetParent(form.get());
  grid->SetBounds(10, 140, 300, 100);
  grid->SetDataSource(&source);
  ASSERT_TRUE(show());
  // The cell shows the same preview as the control does, not the full 300-line text.
  EXPECT_EQ(grid->GetCellText(docs.FieldByName("Notes")), "Opening paragraph\r\n");
}

TEST_F(RichEditBindingTest, WithoutAGroupAfterTheFirstParagraphThePreviewIsTheFirst2048Bytes) {
  // These are plain lines only, so no group follows the first paragraph and the byte limit decides
  // where the cut falls.
  std::vector<std::string> paragraphs;
  for (int i = 0; i < 300; ++i) paragraphs.push_back("line " + std::to_string(i));
  setNotes(richText(paragraphs));
  auto* edit = place();
  edit->LoadFromBlobField(docs.FieldByName("Notes"));
  const std::string stored = notes();
  const AnsiString shown = edit->Text();
  // The cut is made in the stored RTF bytes, so the plain text shown is shorter than 2048
  // characters and stops well before the last line.
  EXPECT_EQ(shown.compare(0, 14, "line 0\r\nline 1"), 0) << shown;
  EXPECT_LT(shown.size(), 2048u);
  EXPECT_EQ(shown.find("line 299"), AnsiString::npos);
}

TEST_F(RichEditBindingTest, MovedToAnotherParentABlobLoadsAgainAndAStringFieldStaysWritable) {
  auto* notesEdit = bound("Notes");
  auto* titleEdit = bound("Title");
  // The notes edit covers rows 10 to 130, so a top of 140 keeps the title edit clear of it.
  titleEdit->SetTop(140);
  // The panel starts at x 320, right of the edits, which end at 10 + 300 = 310.
  auto* panel = new qn::ui::testing::TTestPanel(form.get(), form.get());
  panel->SetBounds(320, 10, 200, 200);
  ASSERT_TRUE(show());
  paint(notesEdit);
  ASSERT_TRUE(notesEdit->IsLoaded());
  // Changing the parent rebuilds the window: the blob control drops its content until it is
  // painted again, while the string control stays loaded.
  notesEdit->SetParent(panel);
  titleEdit->SetParent(panel);
  EXPECT_FALSE(notesEdit->IsLoaded());
  EXPECT_TRUE(titleEdit->IsLoaded());
  EXPECT_EQ(docs.State(), dsBrowse) << "moving is no change";
  paint(notesEdit);
  EXPECT_TRUE(notesEdit->IsLoaded());
  EXPECT_EQ(notesEdit->Text(), "*Dear client,\r\nthe hearing is set.");
  titleEdit->SetFocus();
  // Position 5 is the end of "First".
  titleEdit->SetSelStart(5);
  type(titleEdit, "!");
  next->SetFocus();
  docs.Post();
  EXPECT_EQ(docs.FieldByName("Title")->AsString(), "First!");
}

TEST_F(RichEditBindingTest, TheRecordViewsClassForARichTextBlobIsTheBoundRichEdit) {
  // The Notes blob counts as a rich-text field for the record view.
  EXPECT_TRUE(IsRichEditField(docs.FieldByName("Notes"), true));
  // The class is created by name from the registry with no owner component, so the unique_ptr
  // alone owns it.
  std::unique_ptr<TComponent> made(CreateComponentByClassName("TdcDBRichEdit", nullptr));
  ASSERT_NE(dynamic_cast<TdcDBRichEdit*>(made.get()), nullptr);
  EXPECT_TRUE(ClassInheritsFromName(made->ClassInfo(), "TdcCustomRichEdit"));
  EXPECT_NE(dynamic_cast<BlobFieldLoader*>(made.get()), nullptr);
}

TEST_F(RichEditBindingTest, FormDataCarriesTheVersionAndOnlyAnUnboundControlsContent) {
  auto* unbound = place();
  unbound->SetText("kept");
  // An unbound control writes both the version, 2 here, and its content.
  RichEditFormData data = unbound->WriteFormData();
  EXPECT_EQ(data.version, 2);
  ASSERT_TRUE(data.data);
  auto* copy = place();
  copy->ReadFormData(data);
  EXPECT_EQ(copy->Text(), "kept");

  // Data with no version switches the control to version 1, and the four zero bytes are read as
  // its content.
  copy->ReadFormData({std::nullopt, std::string(4, '\0')});
  EXPECT_EQ(copy->RichEditVersion(), 1) << "no version read: the classic control";
  EXPECT_EQ(copy->Text(), "") << "a length of 0 leaves the lines empty";
  // Writing form data raises the control's version back to 2 as a side effect.
  EXPECT_EQ(copy->WriteFormData().version, 2);
  EXPECT_EQ(copy->RichEditVersion(), 2);

  EXPECT_FALSE(bound("Notes")->WriteFormData().data) << "a bound control writes no content";
}

TEST_F(RichEditBindingTest, ANewVersionMakesTheWindowAgainAndTheContentStays) {
  auto* edit = place();
  ASSERT_TRUE(show());
  edit->SetText("survives");
  edit->SelectAll();
  edit->changeSelectionAttributes([](qn::ui::CharacterAttributes& a) { a.italic = true; });
  QWidget* before = edit->Window();
  // Going from the default version 2 to 1 builds a new window, and the text and its italic format
  // are carried across to it.
  edit->SetRichEditVersion(1);
  EXPECT_NE(edit->Window(), before);
  EXPECT_EQ(edit->Text(), "survives");
  edit->SetSelStart(2);
  EXPECT_TRUE(edit->selectionAttributes().italic);
}

}  // namespace
}  // namespace richedittest
