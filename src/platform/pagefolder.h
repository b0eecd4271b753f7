#pragma once
// Temporary pages that the browser is asked to open.

#include "formats/wholefile.h"

#include <QByteArray>
#include <QString>

class QWidget;

namespace platform {

// The program's own folder when this user may safely write there and a
// browser can read it; otherwise a folder of the user's own, made on first
// use: ~/Documents/Tolvaro (or ~/Tolvaro without a Documents folder). Sandboxed
// browsers cannot read hidden folders or /tmp, so neither is used. Empty when
// no folder can be had.
QString temporaryPageFolder();

// Writes a whole file as formats::writeWholeFile does, but only over a regular
// file of this user's own and never through a link at its name.
formats::WriteResult writeOwnFile(const QString &path, const QByteArray &bytes);

// The desktop's "open" action on a page; when nothing opens it, the user is
// told where the page is.
bool openPage(const QString &path, QWidget *parent);

// For tests: whether a folder would do for pages (owned by this user, not
// writable by others, not hidden, not a temporary folder).
bool isSafePageFolder(const QString &folder);

} // namespace platform
