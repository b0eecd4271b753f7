#pragma once

#include <QString>

namespace shell {

// The image viewing page belongs to the main window, which deletes it at the end.
struct TempPage {
    QString TempPagePath;
    bool TempPageCreated = false;

    // Deletes the page if one was written; a missing file or a failed
    // deletion is ignored.
    void DeleteTempPage();
};

} // namespace shell
