/*
 * Maps the platform's paper numbers to Qt page sizes and back through one table, searched in order
 * from the start each time.
 */
#include "framework/ui/printing/PaperSizes.h"

#include <array>
#include <utility>

namespace qn::ui {
namespace {

// Where two numbers stand for one size (a "small" variant of a sheet), the first is the one
// a size maps back to.
constexpr std::array<std::pair<int, QPageSize::PageSizeId>, 29> paperTable{{
    {1, QPageSize::Letter},       {2, QPageSize::Letter},       {3, QPageSize::Tabloid},
    {4, QPageSize::Ledger},       {5, QPageSize::Legal},        {6, QPageSize::Statement},
    {7, QPageSize::Executive},    {8, QPageSize::A3},           {9, QPageSize::A4},
    {10, QPageSize::A4},          {11, QPageSize::A5},          {12, QPageSize::JisB4},
    {13, QPageSize::JisB5},       {14, QPageSize::Folio},       {15, QPageSize::Quarto},
    {16, QPageSize::Imperial10x14}, {17, QPageSize::Tabloid},   {18, QPageSize::Letter},
    {19, QPageSize::Envelope9},   {20, QPageSize::Envelope10},  {21, QPageSize::Envelope11},
    {22, QPageSize::Envelope12},  {23, QPageSize::Envelope14},  {27, QPageSize::EnvelopeDL},
    {28, QPageSize::EnvelopeC5},  {29, QPageSize::EnvelopeC3},  {30, QPageSize::EnvelopeC4},
    {31, QPageSize::EnvelopeC6},  {34, QPageSize::EnvelopeB5},
}};

}  // namespace

// Several numbers can give one size (1, 2 and 18 all answer Letter). A number the table skips,
// such as 24 or 32, gives nullopt.
std::optional<QPageSize::PageSizeId> pageSizeForPaperNumber(int paper) {
  for (const auto& [number, size] : paperTable)
    if (number == paper) return size;
  return std::nullopt;
}

// Answers the first number listed for the size, so Letter maps back to 1 and A4 (listed as 9 and
// 10) maps back to 9. 0 means no number, since the table uses no 0 of its own.
int paperNumberForPageSize(QPageSize::PageSizeId size) {
  for (const auto& [number, id] : paperTable)
    if (id == size) return number;
  return 0;
}

}  // namespace qn::ui
