#pragma once
// The file dialog the open and save seams show, set up from a filter written
// "Description|*.ext|...". The descriptions already name their patterns, so
// the dialog does not add its own copy of them.

#include <QFileDialog>
#include <QString>

#include <memory>

namespace platform {

std::unique_ptr<QFileDialog> makeFileDialog(QWidget *parent, const QString &title,
                                            const QString &folder, const QString &filterPairs,
                                            int filterIndex, const QString &defaultExtension);

} // namespace platform
