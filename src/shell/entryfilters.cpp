/*
 * Wraps FilterEntryKey in a closure that holds its own copy of hexMode and answers with the
 * field's verdict type.
 */
#include "shell/entryfilters.h"

#include "shell/colourtext.h"

namespace shell {

std::function<platform::EntryKeyVerdict(QChar)> entryKeyFilter(bool hexMode)
{
    return [hexMode](QChar key) {
        const KeyFilter filter = FilterEntryKey(key, hexMode);
        platform::EntryKeyVerdict verdict;
        // Enter is not accepted either, as its key is zero, but its message stays empty.
        verdict.accept = !filter.key.isNull();
        verdict.message = filter.message;
        verdict.enterPressed = filter.enterPressed;
        verdict.updatesEnterFlag = filter.examined;
        return verdict;
    };
}

} // namespace shell
