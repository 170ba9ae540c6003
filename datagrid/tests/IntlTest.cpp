/*
 * Tests the global dcIntlDefaults object, which holds the library's interface texts and switches,
 * and TdcIntl components placed on forms. The kDefaultTexts table is walked with subObject, which
 * follows a dotted path of object-valued published properties. That walk checks every default
 * string and that no sub-object publishes strings beyond the table. A placed instance copies its
 * texts and switches into the global one once connected: at once at run time, or when loading ends
 * if Connected was read from a form description. IntlTest's TearDown connects a fresh default
 * instance so each test starts from the library's defaults.
 */
#include "datagrid/Intl.h"

#include <gtest/gtest.h>

#include <map>

#include "framework/base/ClassRegistry.h"
#include "framework/base/ComponentLoading.h"
#include "framework/base/FormatText.h"
#include "framework/base/UnitLifecycle.h"
#include "framework/ui/kernel/Application.h"

namespace {

// One expected default string: where it lives below TdcIntl, its property name and its text.
struct DefaultText {
  const char* path;  // sub-object of TdcIntl, "RichEdit.MenuLabels" for a sub-object's sub-object
  // Published property name read with ReadStringProperty.
  const char* property;
  const char* text;
};

// Every default text, as the library's documentation lists them.
const DefaultText kDefaultTexts[] = {
    {"Navigator", "ConfirmDeleteMessage", "Delete record?"},
    {"Navigator.Hints", "FirstHint", "Move to first record"},
    {"Navigator.Hints", "PriorHint", "Move to prior record"},
    {"Navigator.Hints", "NextHint", "Move to next record"},
    {"Navigator.Hints", "LastHint", "Move to last record"},
    {"Navigator.Hints", "InsertHint", "Insert new record"},
    {"Navigator.Hints", "DeleteHint", "Delete current record"},
    {"Navigator.Hints", "EditHint", "Edit current record"},
    {"Navigator.Hints", "PostHint", "Post changes of current record"},
    {"Navigator.Hints", "CancelHint", "Cancel changes made to current record"},
    {"Navigator.Hints", "RefreshHint", "Refresh the contents of the dataset"},
    {"Navigator.Hints", "PriorPageHint", "Move backward %d records"},
    {"Navigator.Hints", "NextPageHint", "Move forward %d records"},
    {"Navigator.Hints", "SaveBookmarkHint", "Bookmark current record"},
    {"Navigator.Hints", "RestoreBookmarkHint", "Go back to saved bookmark"},
    {"Navigator.Hints", "RecordViewDialogHint", "View current record"},
    {"Navigator.Hints", "LocateDialogHint", "Locate a specific record"},
    {"Navigator.Hints", "FilterDialogHint", "Filter the dataset"},
    {"Navigator.Hints", "SearchDialogHint", "Search the dataset"},
    {"SearchDialog", "SearchCharLabel", "&Search Characters"},
    {"SearchDialog", "SearchCharShortLabel", "&Search Char"},
    {"SearchDialog", "SearchByLabel", "Search &By"},
    {"SearchDialog", "StatusRecLabel", "Rec #"},
    {"SearchDialog", "StatusOfLabel", "of"},
    {"SearchDialog", "SearchCharHint", "Enter characters for incremental search"},
    {"SearchDialog", "SearchByHint", "Incremental searching and sorting order"},
    {"LocateDialog", "FieldValueLabel", "Field &Value"},
    {"LocateDialog", "SearchTypeLabel", "&Search Type"},
    {"LocateDialog", "CaseSensitiveLabel", "&Case-sensitive"},
    {"LocateDialog", "MatchExactLabel", "&Exact Match"},
    {"LocateDialog", "MatchStartLabel", "&Partial Match at Beginning"},
    {"LocateDialog", "MatchAnyLabel", "Partial Match &Anywhere"},
    {"LocateDialog", "FieldsLabel", "&Fields"},
    {"LocateDialog", "BtnFirst", "Fi&rst"},
    {"LocateDialog", "BtnNext", "&Next"},
    {"LocateDialog", "BtnCancel", "Cancel"},
    {"LocateDialog", "FieldValueHint", "Enter field's search value"},
    {"LocateDialog", "CaseSensitiveHint", "Searching is case-sensitive"},
    {"LocateDialog", "MatchExactHint", "Match occurs only if there is an exact match"},
    {"LocateDialog", "MatchStartHint", "Match occurs if the start of the field's value matches"},
    {"LocateDialog", "MatchAnyHint", "Match occurs if any part of the field matches"},
    {"LocateDialog", "BtnFirstHint", "Find first match"},
    {"LocateDialog", "BtnNextHint", "Find next match from current record"},
    {"LocateDialog", "FieldNameHint", "Select the field to search on"},
    {"MonthCalendar", "PopupYearLabel", "Edit Year"},
    {"MonthCalendar", "EnterYearPrompt", "Enter Valid Year"},
    {"FilterDialog", "BtnViewSummary", "View Su&mmary"},
    {"FilterDialog", "BtnViewSummaryHint", "View summary of current search criteria"},
    {"FilterDialog", "BtnNewSearch", "&New Search"},
    {"FilterDialog", "BtnNewSearchHint", "Start a new search"},
    {"FilterDialog", "FieldOrderLabel", "Field Order"},
    {"FilterDialog", "FieldOrderHint", "Sort field list alphabetically or in their natural logical order"},
    {"FilterDialog", "AlphabeticLabel", "Alpha&betic"},
    {"FilterDialog", "LogicalLabel", "&Logical"},
    {"FilterDialog", "AllFieldsLabel", "&All"},
    {"FilterDialog", "SearchedFieldsLabel", "&Searched"},
    {"FilterDialog", "StartingRangeLabel", "S&tarting Range"},
    {"FilterDialog", "EndingRangeLabel", "En&ding Range"},
    {"FilterDialog", "StartingRangeHint", "Enter starting range for field"},
    {"FilterDialog", "EndingRangeHint", "Enter ending range for field"},
    {"FilterDialog", "BtnClearMin", "&Clear"},
    {"FilterDialog", "BtnClearMax", "Cl&ear"},
    {"FilterDialog", "BtnClearFilterValue", "&Clear"},
    {"FilterDialog", "BtnClearMinHint", "Clear starting range for field"},
    {"FilterDialog", "BtnClearMaxHint", "Clear ending range for field"},
    {"FilterDialog", "BtnClearFilterValueHint", "Clear the current field's search value"},
    {"FilterDialog", "ByValueLabel", "By Val&ue"},
    {"FilterDialog", "ByRangeLabel", "By &Range"},
    {"FilterDialog", "FieldValueLabel", "Field &Value"},
    {"FilterDialog", "FieldValueHint", "Enter field's search value"},
    {"FilterDialog", "SearchTypeLabel", "Search Type"},
    {"FilterDialog", "SearchTypeHint", "Specify how the Field Value should be compared"},
    {"FilterDialog", "MatchExactLabel", "&Exact Match"},
    {"FilterDialog", "MatchStartLabel", "&Partial Match at Beginning"},
    {"FilterDialog", "MatchAnyLabel", "Partial Match Any&where"},
    {"FilterDialog", "CaseSensitiveLabel", "Case Sensi&tive"},
    {"FilterDialog", "CaseSensitiveHint", "Searching is case-sensitive"},
    {"FilterDialog", "NonMatchingLabel", "N&on-matching records"},
    {"FilterDialog", "NonMatchingHint", "Show records that do not match the field value criteria"},
    {"FilterDialog", "SummaryFieldLabel", "Field"},
    {"FilterDialog", "SummarySearchLabel", "Search Type"},
    {"FilterDialog", "SummaryValueLabel", "Value"},
    {"FilterDialog", "FieldsLabel", "&Fields"},
    {"FilterDialog", "ValueRangeTabHint", "Search fields by value or by range"},
    {"FilterDialog", "AllSearchedTabHint", "Show all fields or only currently searched fields"},
    {"FilterDialog", "ViewSummaryNotText", "NOT"},
    {"UserMessages", "dcDBGridDiscardChanges", "Discard changes to this record?"},
    {"UserMessages", "PictureValidateError", "Invalid characters. Field : "},
    {"UserMessages", "LocateNoMatches", "No matches found"},
    {"UserMessages", "LocateNoMoreMatches", "No more matches found"},
    {"UserMessages", "MemoChangesWarning", "Changes have been made!  Are you sure you wish to cancel?"},
    {"UserMessages", "RichEditExitWarning", "Changes have been made!  Do you wish to save your changes?"},
    {"UserMessages", "RichEditClearWarning", "Clear entire text?"},
    {"UserMessages", "FilterDlgNoCriteria", "You have not selected any search criteria"},
    {"UserMessages", "RecordViewExitWarning", "Changes have been made!  Do you wish to save your changes?"},
    {"RichEdit", "FontNameComboHint", "Font | Changes the font of the selection"},
    {"RichEdit", "FontSizeComboHint", "Font Size | Changes the font size of the selection"},
    {"RichEdit", "NewButtonHint", "New | Creates a new document"},
    {"RichEdit", "LoadButtonHint", "Load | Load from file"},
    {"RichEdit", "SaveAsButtonHint", "Save As | Save to file"},
    {"RichEdit", "PrintButtonHint", "Print | Prints the active document"},
    {"RichEdit", "FindButtonHint", "Find | Finds the specified text"},
    {"RichEdit", "CutButtonHint", "Cut | Cuts the selection and puts it on the Clipboard"},
    {"RichEdit", "CopyButtonHint", "Copy | Copies the selection and puts it on the Clipboard"},
    {"RichEdit", "UndoButtonHint", "Undo | Reverses the last action"},
    {"RichEdit", "PasteButtonHint", "Paste | Inserts Clipboard contents"},
    {"RichEdit", "BoldButtonHint", "Bold | Makes the selection bold (toggle)"},
    {"RichEdit", "UnderlineButtonHint", "Underline | Formats the selection with a continuous underline (toggle)"},
    {"RichEdit", "ItalicButtonHint", "Italic | Makes the selection italic (toggle)"},
    {"RichEdit", "LeftButtonHint", "Align Left | Left-justifies paragraph (toggle)"},
    {"RichEdit", "CenterButtonHint", "Center | Center-justifies paragraph (toggle)"},
    {"RichEdit", "RightButtonHint", "Align Right | Right-justifies paragraph (toggle)"},
    {"RichEdit", "BulletButtonHint", "Bullets | Inserts a bullet on this line (toggle)"},
    {"RichEdit", "SaveExitHint", "Save And Exit | Saves changes and exits editor"},
    {"RichEdit", "PageSetupHint", "Page Setup | Changes page layout settings"},
    {"RichEdit", "ExitHint", "Exit"},
    {"RichEdit", "ClearHint", "Erases the Selection"},
    {"RichEdit", "SelectAllHint", "Selects all of the text"},
    {"RichEdit", "FindNextHint", "Repeats the last find"},
    {"RichEdit", "ReplaceHint", "Replaces specific text with different text"},
    {"RichEdit", "InsertObjectHint", "Inserts new embedded object"},
    {"RichEdit", "ToolbarHint", "Shows or hides the toolbar"},
    {"RichEdit", "FormatBarHint", "Shows or hides the format bar"},
    {"RichEdit", "ViewStatusBarHint", "Shows or hides the status bar"},
    {"RichEdit", "OptionsHint", "Sets options"},
    {"RichEdit", "FontHint", "Selects font for current selection"},
    {"RichEdit", "ParagraphHint", "Formats current or selected paragraph(s)"},
    {"RichEdit", "TabsHint", "Sets tabs"},
    {"RichEdit", "CAPLockCaption", "CAP"},
    {"RichEdit", "NUMLockCaption", "NUM"},
    {"RichEdit.MenuLabels", "FileCaption", "&File"},
    {"RichEdit.MenuLabels", "LoadCaption", "&Load"},
    {"RichEdit.MenuLabels", "SaveAsCaption", "Save &As"},
    {"RichEdit.MenuLabels", "SaveExitCaption", "&Save and Exit"},
    {"RichEdit.MenuLabels", "PrintCaption", "&Print"},
    {"RichEdit.MenuLabels", "PageSetupCaption", "Page Set&up"},
    {"RichEdit.MenuLabels", "ExitCaption", "E&xit"},
    {"RichEdit.MenuLabels", "EditCaption", "&Edit"},
    {"RichEdit.MenuLabels", "UndoCaption", "&Undo"},
    {"RichEdit.MenuLabels", "CutCaption", "Cu&t"},
    {"RichEdit.MenuLabels", "CopyCaption", "&Copy"},
    {"RichEdit.MenuLabels", "PasteCaption", "&Paste"},
    {"RichEdit.MenuLabels", "ClearCaption", "Cle&ar"},
    {"RichEdit.MenuLabels", "SelectallCaption", "Select A&ll"},
    {"RichEdit.MenuLabels", "FindCaption", "&Find"},
    {"RichEdit.MenuLabels", "FindNextCaption", "Find &Next"},
    {"RichEdit.MenuLabels", "ReplaceCaption", "R&eplace"},
    {"RichEdit.MenuLabels", "InsertObjectCaption", "&Object..."},
    {"RichEdit.MenuLabels", "ViewCaption", "&View"},
    {"RichEdit.MenuLabels", "ToolbarCaption", "&Toolbar"},
    {"RichEdit.MenuLabels", "FormatBarCaption", "&Format Bar"},
    {"RichEdit.MenuLabels", "ViewStatusBarCaption", "&Status Bar"},
    {"RichEdit.MenuLabels", "OptionsCaption", "&Options"},
    {"RichEdit.MenuLabels", "FormatCaption", "F&ormat"},
    {"RichEdit.MenuLabels", "FontCaption", "&Font"},
    {"RichEdit.MenuLabels", "BulletStyleCaption", "&Bullet Style"},
    {"RichEdit.MenuLabels", "ParagraphCaption", "&Paragraph"},
    {"RichEdit.MenuLabels", "TabsCaption", "&Tabs"},
    {"RichEdit.MenuLabels", "HelpCaption", "Help"},
    {"RichEdit.PopupMenuLabels", "EditCaption", "&Edit"},
    {"RichEdit.PopupMenuLabels", "ViewCaption", "&View"},
    {"RichEdit.PopupMenuLabels", "CutCaption", "Cu&t"},
    {"RichEdit.PopupMenuLabels", "CopyCaption", "&Copy"},
    {"RichEdit.PopupMenuLabels", "PasteCaption", "&Paste"},
    {"RichEdit.PopupMenuLabels", "FontCaption", "&Font"},
    {"RichEdit.PopupMenuLabels", "BulletStyleCaption", "&Bullet Style"},
    {"RichEdit.PopupMenuLabels", "BoldCaption", "B&old"},
    {"RichEdit.PopupMenuLabels", "ItalicCaption", "&Italic"},
    {"RichEdit.PopupMenuLabels", "UnderlineCaption", "&Underline"},
    {"RichEdit.PopupMenuLabels", "ParagraphCaption", "P&aragraph"},
    {"RichEdit.PopupMenuLabels", "TabsCaption", "&Tabs"},
    {"RichEdit.PopupMenuLabels", "FindCaption", "Fin&d"},
    {"RichEdit.PopupMenuLabels", "ReplaceCaption", "&Replace"},
    {"RichEdit.PopupMenuLabels", "InsertObjectCaption", "&Insert &Object..."},
    {"RichEdit.ParagraphDialog", "ParagraphDlgCaption", "Paragraph"},
    {"RichEdit.ParagraphDialog", "IndentationGroupBoxCaption", "Indentation"},
    {"RichEdit.ParagraphDialog", "LeftEditHint", "Left Indentation"},
    {"RichEdit.ParagraphDialog", "RightEditHint", "Right Indentation"},
    {"RichEdit.ParagraphDialog", "FirstLineEditHint", "First Line of Paragraph Indentation"},
    {"RichEdit.ParagraphDialog", "AlignmentHint", "Changes Alignment of Paragraph"},
    {"RichEdit.ParagraphDialog", "LeftEditCaption", "Left:"},
    {"RichEdit.ParagraphDialog", "RightEditCaption", "Right:"},
    {"RichEdit.ParagraphDialog", "FirstLineEditCaption", "First line:"},
    {"RichEdit.ParagraphDialog", "SpacingGroupCaption", "Spacing"},
    {"RichEdit.ParagraphDialog", "BeforeParagraphCaption", "&Before"},
    {"RichEdit.ParagraphDialog", "AfterParagraphCaption", "Aft&er"},
    {"RichEdit.ParagraphDialog", "WithinParagraphCaption", "Li&ne Spacing"},
    {"RichEdit.ParagraphDialog", "WithinParagraphAtCaption", "&At"},
    {"RichEdit.ParagraphDialog", "AlignmentCaption", "Alignment"},
    {"RichEdit.ParagraphDialog", "AlignLeft", "Left"},
    {"RichEdit.ParagraphDialog", "AlignRight", "Right"},
    {"RichEdit.ParagraphDialog", "AlignCenter", "Center"},
    {"RichEdit.TabDialog", "TabDlgCaption", "Tab"},
    {"RichEdit.TabDialog", "TabGroupBoxCaption", "&Tab Stop Position"},
    {"RichEdit.TabDialog", "SetTabButtonCaption", "Set"},
    {"RichEdit.TabDialog", "ClearTabButtonCaption", "Clear"},
    {"RichEdit.TabDialog", "ClearAllButtonCaption", "Clear All"},
    {"RichEdit.TabDialog", "TabPositionEditHint", "Tab Position Edit Box"},
    {"RichEdit.TabDialog", "ListBoxHint", "List of tabs and their positions"},
    {"RichEdit.TabDialog", "SetButtonHint", "Set a new tab position"},
    {"RichEdit.TabDialog", "ClearButtonHint", "Clear the selected tab position"},
    {"RichEdit.TabDialog", "ClearAllButtonHint", "Clear all the tabs"},
};

// The sub-object at Path, read by property names from Intl.
TObject* subObject(const TObject* intl, const AnsiString& path) {
  // Walks the dotted path one name at a time from the TdcIntl itself; the walk stops at the first
  // name that does not resolve, leaving null.
  const TObject* object = intl;
  // Index of the next name in the path.
  size_t start = 0;
  // For "RichEdit.MenuLabels" the first round reads RichEdit and sets start to 9; the second finds
  // no dot, reads MenuLabels to the end and sets start to 20, past the size of 19, which ends the
  // loop.
  while (object && start <= path.size()) {
    size_t dot = path.find('.', start);
    // No further dot: the last name runs to the end of the path.
    if (dot == AnsiString::npos) dot = path.size();
    const std::optional<TObject*> next = ReadObjectProperty(object, path.substr(start, dot - start));
    // A name that is not an object property yields no value and becomes null.
    object = next ? *next : nullptr;
    // Skips the dot; after the last name this steps one past the end, which stops the loop.
    start = dot + 1;
  }
  // The result is handed back mutable, as the callers take TObject*.
  return const_cast<TObject*>(object);
}

// Puts dcIntlDefaults back to the library's defaults after a test that connected texts into it.
class IntlTest : public ::testing::Test {
 protected:
  // A new TdcIntl holds the library's defaults, and connecting it copies them into dcIntlDefaults
  // at once, undoing any test's changes; the copy outlives the temporary, as the run-time connect
  // test shows.
  void TearDown() override {
    TdcIntl defaults(nullptr);
    defaults.SetConnected(true);
  }
};

TEST_F(IntlTest, EveryDefaultTextReadsByPropertyName) {
  ASSERT_NE(dcIntlDefaults, nullptr);
  // Counts the listed texts per path, for the later check that nothing is published beyond the
  // table.
  std::map<AnsiString, int> textsPerObject;
  for (const DefaultText& row : kDefaultTexts) {
    // Names the failing row's path and property in every message.
    SCOPED_TRACE(::testing::Message() << row.path << "." << row.property);
    TObject* object = subObject(dcIntlDefaults, row.path);
    // A missing sub-object stops the test here rather than dereferencing null below.
    ASSERT_NE(object, nullptr);
    // Comparing optionals, so a missing property fails instead of reading as an empty text.
    EXPECT_EQ(ReadStringProperty(object, row.property), std::optional<AnsiString>(row.text));
    ++textsPerObject[row.path];
  }
  // No text beyond the list: each sub-object publishes exactly its texts (and its sub-objects).
  for (const auto& [path, count] : textsPerObject) {
    int published = 0;
    // Counts only string-kind published properties of the sub-object, so its object-valued
    // properties stay out of the comparison.
    for (const PropertyInfo* property : PublishedPropertiesOf(subObject(dcIntlDefaults, path)->ClassInfo()))
      if (property->kind == PropertyKind::String) ++published;
    EXPECT_EQ(published, count) << path;
  }
  // Twelve distinct paths appear in the table; the root object's own strings, such as
  // BtnOKCaption, are not among them and are not counted here.
  EXPECT_EQ(textsPerObject.size(), 12u);
}

TEST_F(IntlTest, SwitchDefaultsAndOwner) {
  ASSERT_NE(dcIntlDefaults, nullptr);
  // The global instance is owned by the application.
  EXPECT_EQ(dcIntlDefaults->Owner(), Application);
  // Dialog OK and Cancel buttons default to bitmapped ones, captioned &OK and Cancel.
  EXPECT_EQ(ReadBooleanProperty(dcIntlDefaults, "OKCancelBitmapped"), true);
  EXPECT_EQ(ReadStringProperty(dcIntlDefaults, "BtnOKCaption"), "&OK");
  EXPECT_EQ(ReadStringProperty(dcIntlDefaults, "BtnCancelCaption"), "Cancel");
  EXPECT_EQ(ReadEnumerationProperty(dcIntlDefaults, "CheckBoxInGridStyle"), cbStyleAuto);
  // FilterMemoSize defaults to 65536 and DefaultEpochYear to 1950; DialogFontStyle reads as an
  // empty set.
  EXPECT_EQ(ReadIntegerProperty(dcIntlDefaults, "FilterMemoSize"), 65536);
  // Searches default to the locate method.
  EXPECT_EQ(ReadBooleanProperty(dcIntlDefaults, "UseLocateMethodForSearch"), true);
  EXPECT_EQ(ReadSetProperty(dcIntlDefaults, "DialogFontStyle"), 0u);
  EXPECT_EQ(ReadIntegerProperty(dcIntlDefaults, "DefaultEpochYear"), 1950);
  // The global instance is not itself connected.
  EXPECT_EQ(ReadBooleanProperty(dcIntlDefaults, "Connected"), false);
  // Readable as a plain member, where it defaults to true.
  EXPECT_TRUE(dcIntlDefaults->ReopenTableOnCancelRange);
  // It is not published, so the property lookup finds nothing for it.
  EXPECT_FALSE(FindPublishedProperty(dcIntlDefaults, "ReopenTableOnCancelRange"));
}

TEST_F(IntlTest, PrefixesAndFormatsKeepTheirBlankAndPlaceholder) {
  // The prefix ends with a blank after the colon, so a field name appended directly reads
  // correctly.
  const AnsiString prefix = dcIntlDefaults->UserMessages()->PictureValidateError;
  EXPECT_EQ(prefix + "Zip", "Invalid characters. Field : Zip");
  // The page hints keep a %d placeholder that Format fills, here with 10.
  EXPECT_EQ(Format(dcIntlDefaults->Navigator()->Hints()->PriorPageHint, {10}), "Move backward 10 records");
  EXPECT_EQ(Format(dcIntlDefaults->Navigator()->Hints()->NextPageHint, {10}), "Move forward 10 records");
}

// A form with a placed TdcIntl whose texts and switches differ from the defaults.
class PlacedIntlTest : public IntlTest {
 protected:
  // Sets switches, root texts and nested texts to values unlike the defaults, leaving the instance
  // unconnected; each test decides when to connect.
  void SetUp() override {
    placed_ = new TdcIntl(&form_);
    placed_->FilterMemoSize = 1000;
    placed_->BtnOKCaption = "&Ja";
    placed_->OKCancelBitmapped = false;
    placed_->DialogFontStyle = TFontStyles{fsBold};
    placed_->DefaultEpochYear = 1980;
    placed_->UseLocateMethodForSearch = false;
    placed_->ReopenTableOnCancelRange = false;
    // Texts on the Hints sub-object, on a sub-object of RichEdit, on RichEdit itself and on
    // UserMessages, so the copy is seen to reach every level.
    placed_->Navigator()->Hints()->PriorPageHint = "%d Datens\xE4tze zur\xFC" "ck";
    placed_->RichEdit()->MenuLabels()->FileCaption = "&Datei";
    placed_->RichEdit()->CAPLockCaption = "GROSS";
    placed_->UserMessages()->LocateNoMatches = "Nichts gefunden";
  }

  // Checks every changed value in dcIntlDefaults, at the root and two levels down, and that texts
  // left alone, such as BtnCancelCaption and FirstHint, still read as defaults.
  void expectPlacedTextsInDefaults() {
    EXPECT_EQ(dcIntlDefaults->FilterMemoSize, 1000);
    EXPECT_EQ(dcIntlDefaults->BtnOKCaption, "&Ja");
    EXPECT_EQ(dcIntlDefaults->BtnCancelCaption, "Cancel");
    EXPECT_FALSE(dcIntlDefaults->OKCancelBitmapped);
    EXPECT_EQ(dcIntlDefaults->DialogFontStyle, TFontStyles{fsBold});
    EXPECT_EQ(dcIntlDefaults->DefaultEpochYear, 1980);
    EXPECT_FALSE(dcIntlDefaults->UseLocateMethodForSearch);
    // The unpublished switch is copied too.
    EXPECT_FALSE(dcIntlDefaults->ReopenTableOnCancelRange);
    EXPECT_EQ(dcIntlDefaults->Navigator()->Hints()->PriorPageHint, "%d Datens\xE4tze zur\xFC" "ck");
    EXPECT_EQ(dcIntlDefaults->Navigator()->Hints()->FirstHint, "Move to first record");
    EXPECT_EQ(dcIntlDefaults->RichEdit()->MenuLabels()->FileCaption, "&Datei");
    EXPECT_EQ(dcIntlDefaults->RichEdit()->CAPLockCaption, "GROSS");
    EXPECT_EQ(dcIntlDefaults->UserMessages()->LocateNoMatches, "Nichts gefunden");
    // Connected itself stays the global instance's own.
    EXPECT_FALSE(dcIntlDefaults->Connected());
  }

  // Owner of the placed instance; it lives as long as the fixture.
  TComponent form_{nullptr};
  TdcIntl* placed_ = nullptr;  // owned by form_
};

// Without connecting, the placed values stay put, and setting Connected to false copies nothing
// either.
TEST_F(PlacedIntlTest, NotConnectedChangesNothing) {
  EXPECT_EQ(dcIntlDefaults->FilterMemoSize, 65536);
  EXPECT_EQ(dcIntlDefaults->BtnOKCaption, "&OK");
  EXPECT_EQ(dcIntlDefaults->RichEdit()->MenuLabels()->FileCaption, "&File");
  placed_->SetConnected(false);
  EXPECT_EQ(dcIntlDefaults->FilterMemoSize, 65536);
}

TEST_F(PlacedIntlTest, ConnectingAtRunTimeCopiesAtOnceAndTheCopyOutlivesThePlacedTexts) {
  // Writing the published Connected property copies the texts at once, with no load in progress.
  EXPECT_TRUE(WriteBooleanProperty(placed_, "Connected", true));
  expectPlacedTextsInDefaults();
  // Deleting the source afterwards leaves the copied values in dcIntlDefaults, so the global holds
  // its own copies, not references.
  delete placed_;
  expectPlacedTextsInDefaults();
}

TEST_F(PlacedIntlTest, AConnectedInstancePassesItsGridCheckBoxStyleOn) {
  // Before connecting, the placed style does not reach the global one.
  placed_->SetCheckBoxInGridStyle(cbStyleXmark);
  EXPECT_EQ(dcIntlDefaults->CheckBoxInGridStyle(), cbStyleAuto);
  // Connecting copies the placed style along with everything else.
  placed_->SetConnected(true);
  EXPECT_EQ(dcIntlDefaults->CheckBoxInGridStyle(), cbStyleXmark);
  // Once connected, each later style change is passed on at once.
  placed_->SetCheckBoxInGridStyle(cbStyleCheckmark);
  EXPECT_EQ(dcIntlDefaults->CheckBoxInGridStyle(), cbStyleCheckmark);
  // Other switches follow only the next copy.
  placed_->FilterMemoSize = 2000;
  // FilterMemoSize keeps the 1000 copied at connect time, while the 2000 set later is not passed
  // on.
  EXPECT_EQ(dcIntlDefaults->FilterMemoSize, 1000);
}

TEST_F(PlacedIntlTest, ALoadedConnectedInstanceCopiesEverythingItWasGiven) {
  // Connected comes before the other properties in a form's description.
  ComponentLoading::Load(placed_, [&] {
    EXPECT_TRUE(WriteBooleanProperty(placed_, "Connected", true));
    EXPECT_EQ(dcIntlDefaults->FilterMemoSize, 65536);
    EXPECT_TRUE(WriteIntegerProperty(placed_, "FilterMemoSize", 1000));
  });
  expectPlacedTextsInDefaults();
}

TEST_F(IntlTest, TheGlobalInstanceCopiesNothingIntoItself) {
  // Changes made on the global itself, undone by TearDown's fresh connect.
  dcIntlDefaults->FilterMemoSize = 5;
  dcIntlDefaults->SetConnected(true);
  dcIntlDefaults->SetCheckBoxInGridStyle(cbStyleXmark);
  // Connecting the global to itself and setting its style leave its own values as they are.
  EXPECT_EQ(dcIntlDefaults->FilterMemoSize, 5);
  EXPECT_EQ(dcIntlDefaults->CheckBoxInGridStyle(), cbStyleXmark);
  // Set back to unconnected, which the placed tests expect of the global.
  dcIntlDefaults->SetConnected(false);
}

TEST_F(IntlTest, AFormDescriptionCreatesItByClassName) {
  TComponent form(nullptr);
  // Registered by class name, so a form description can create it with a given owner.
  TComponent* placed = CreateComponentByClassName("TdcIntl", &form);
  ASSERT_NE(placed, nullptr);
  // The created object is a TdcIntl, not just any component.
  EXPECT_TRUE(placed->InheritsFrom("TdcIntl"));
}

// Plain TEST, so no IntlTest TearDown runs; the restart alone brings back the defaults.
TEST(IntlUnit, StoppingTheUnitsFreesTheDefaultsAndStartingMakesThemAgain) {
  // Stopping all units frees the global and clears the pointer; starting them makes a fresh one.
  UnitRegistry::Program().StopAll();
  EXPECT_EQ(dcIntlDefaults, nullptr);
  UnitRegistry::Program().StartAll();
  ASSERT_NE(dcIntlDefaults, nullptr);
  // The owner and a default switch confirm it is a freshly made default instance.
  EXPECT_EQ(dcIntlDefaults->Owner(), Application);
  EXPECT_EQ(dcIntlDefaults->FilterMemoSize, 65536);
}

}  // namespace
