/*
 * Removes the page file once: clearing the flag makes a repeated call return at once.
 */
#include "shell/temppage.h"

#include <QFile>

namespace shell {

void TempPage::DeleteTempPage()
{
    if (!TempPageCreated)
        return;
    QFile::remove(TempPagePath);
    TempPageCreated = false;
}

} // namespace shell
