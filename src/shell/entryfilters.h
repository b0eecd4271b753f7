#pragma once
// The number and colour key filters, ready to hang on an entry field.

#include "platform/entryfield.h"

namespace shell {

// FilterEntryKey as a field's key filter: hex digits in a colour field,
// decimal digits in a number field.
std::function<platform::EntryKeyVerdict(QChar)> entryKeyFilter(bool hexMode);

} // namespace shell
