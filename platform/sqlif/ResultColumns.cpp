/*
 * Settles how a computed result column is described and written, and places every column in a row
 * buffer. formComputedColumn picks the forms from the column's name, rowFits checks the total
 * length against 16 bits, and layOutColumns assigns offsets after the 2-byte length word.
 */
#include "platform/sqlif/ResultColumns.h"

#include <algorithm>
#include <cctype>

namespace qn::sqlif {

void formComputedColumn(ResultColumn& column, uint16_t decimals) {
  std::string upper = column.name;
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  // Matches anywhere in the upper-cased name, so ROUND(SUM(FEE), 2) counts as a sum.
  const bool sumOrAverage = upper.find("SUM(") != std::string::npos || upper.find("AVG(") != std::string::npos;
  column.described = {storedType::string, 0, decimals};
  // COUNT( is tested first, so a name holding both COUNT( and SUM( is written as a count.
  if (upper.find("COUNT(") != std::string::npos)
    column.written = {storedType::integer, 4, 0};
  else if (sumOrAverage && decimals == 0)
    column.written = {storedType::floating, 8, 0};
  else
    column.described = column.written =
        sumOrAverage ? ColumnType{storedType::floating, 8, decimals} : ColumnType{storedType::string, computedTextSize, 0};
}

bool rowFits(const std::vector<ResultColumn>& columns) {
  // The worked limit: 256 computed texts take 2 + 4 + 256 × 255 = 65286 bytes and fit, while 257
  // take 65541 and do not.
  size_t length = 2 + rowTrailerSize;
  for (const ResultColumn& c : columns) length += c.written.size;
  return length <= UINT16_MAX;
}

size_t layOutColumns(std::vector<ResultColumn>& columns) {
  size_t offset = 2;
  for (ResultColumn& c : columns) {
    // The cast holds only because rowFits has been checked, which keeps every offset within 16
    // bits.
    c.offset = static_cast<uint16_t>(offset);
    offset += c.written.size;
  }
  return offset + rowTrailerSize;
}

}  // namespace qn::sqlif
