/*
 * Raises and describes failures reported by the SQL interface, reusing the record manager's error
 * type, with one status text drawn from a separate resource.
 */
#include "recordmgr/sql/ScalableSqlError.h"

#include "platform/os/Resources.h"
#include "recordmgr/BtrieveConstants.h"

AnsiString EScalableSQLEngineError::StatusText() const {
  if (BtrieveStatus() == NotActiveOnServer)
    return qn::os::loadResourceString(BtrieveStatusMessages + NotActiveOnServer).value_or(AnsiString());
  return EBtrieveEngineError::StatusText();
}

// Raised with an empty key text.
void RaiseScalableSqlError(int16_t status) { RaiseScalableSqlErrorWithKey(status, AnsiString()); }

void RaiseScalableSqlErrorWithKey(int16_t status, const AnsiString& keyText) {
  // Status 9 is end of file, so callers can read past the last row the same way as with the record
  // manager.
  if (status == 9) RaiseEngineEOF();
  throw EScalableSQLEngineError(status, keyText);
}
