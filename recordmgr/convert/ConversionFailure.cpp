/*
 * Both failure routines consult the process-wide ConverterOptions, so one setting decides for
 * every field whether a failed conversion raises or yields zeros.
 */
#include "recordmgr/convert/ConversionFailure.h"

#include <cstring>

#include "framework/base/ValueBytes.h"
#include "recordmgr/BtrieveError.h"
#include "recordmgr/convert/ConverterOptions.h"

void ReadFailure(void* value, size_t size) {
  if (!ConverterOptions.Read) RaiseBtrieveError(ConversionFailedStatus);
  // A null value gets no bytes written.
  if (value != nullptr) std::memset(value, 0, size);
}

void ReadDouble(void* value, std::optional<double> read) {
  if (read)
    ToBytes(value, *read);
  else
    ReadFailure(value, sizeof(double));
}

void WriteFailure() {
  if (!ConverterOptions.Write) RaiseBtrieveError(ConversionFailedStatus);
}
