#include "platform/filedialog.h"

#include "platform/filefilter.h"

namespace platform {

std::unique_ptr<QFileDialog> makeFileDialog(QWidget *parent, const QString &title,
                                            const QString &folder, const QString &filterPairs,
                                            int filterIndex, const QString &defaultExtension)
{
    auto dialog = std::make_unique<QFileDialog>(parent, title, folder, toQtFilter(filterPairs));
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    dialog->selectNameFilter(qtFilterAt(filterPairs, filterIndex));
    if (!defaultExtension.isEmpty())
        dialog->setDefaultSuffix(defaultExtension);
    return dialog;
}

} // namespace platform
