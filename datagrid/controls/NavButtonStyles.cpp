/*
 * Names the navigator's enumerations for the property system and sorts the button styles into
 * groups by ordinal range.
 */
#include "datagrid/controls/NavButtonStyles.h"

const EnumerationType kNavButtonStyleType{
    "TdcNavButtonStyle",
    {"nbsFirst", "nbsPrior", "nbsNext", "nbsLast", "nbsInsert", "nbsDelete", "nbsEdit", "nbsPost", "nbsCancel",
     "nbsRefresh", "nbsPriorPage", "nbsNextPage", "nbsSaveBookmark", "nbsRestoreBookmark", "nbsFilterDialog",
     "nbsRecordViewDialog", "nbsLocateDialog", "nbsSearchDialog", "nbsCustom"}};
const EnumerationType kNavAutoSizeStyleType{"TdcNavAutoSizeStyle", {"asSizeNavigator", "asSizeNavButtons", "asNone"}};
const EnumerationType kNavLayoutType{"TdcNavLayout", {"nlHorizontal", "nlVertical"}};
const EnumerationType kNavOptionType{"TdcNavOption", {"noConfirmDelete"}};

namespace qn::datagrid {

// substr(3) drops the three-letter prefix, so nbsPriorPage gives "PriorPage"; the dialog class
// names and the image resource names are built from this.
AnsiString navStyleName(TdcNavButtonStyle style) { return kNavButtonStyleType.NameOf(style).substr(3); }

// The range checks rest on the enumerators' declared order, so a style inserted in the middle
// moves into or out of these groups.
bool isStandardNavStyle(TdcNavButtonStyle style) { return style >= nbsFirst && style <= nbsRestoreBookmark; }

bool isDialogNavStyle(TdcNavButtonStyle style) { return style >= nbsFilterDialog && style <= nbsSearchDialog; }

bool isRepeatingNavStyle(TdcNavButtonStyle style) {
  return TdcNavButtonStyles{nbsFirst, nbsPrior, nbsNext, nbsLast, nbsPriorPage, nbsNextPage}.Contains(style);
}

}  // namespace qn::datagrid
