/*
 * Lets a typed name containing quotes survive Qt's file dialog as typed. Confirming the dialog
 * runs accept, which either hands over to Qt or turns the text into a path, checks it and keeps it
 * in literal_. chosenFiles prefers that kept path to Qt's own selection, so it is meant to be read
 * once the dialog has been accepted. Each showing also refits the Size column, and makeFileDialog
 * sets up the filters and default extension beforehand.
 */
#include "platform/filedialog.h"

#include "platform/filefilter.h"
#include "platform/messagebox.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeView>

#include <algorithm>

namespace platform {

bool isQuotedNameList(const QString &typed)
{
    // A lone "a" counts as a list just as "a" "b" does; my"icon.ico does not, because text stands
    // outside the quotes.
    static const QRegularExpression list(QStringLiteral(R"(^\s*("[^"]*"\s*)+$)"));
    return list.match(typed).hasMatch();
}

namespace {

// The Size column of the dialog's model.
constexpr int SizeColumn = 1;

// The sizes the model shows that are widest in each unit: just short of the
// next unit, which rounds up to "1,024.00".
QStringList widestSizeTexts()
{
    QStringList texts;
    const QLocale locale = QLocale::system();
    qint64 unit = 1;
    // The last pass reaches 1024^6 - 1, which still fits a qint64; one more would overflow. The
    // second gives 1,048,575 bytes, just under 1 MiB.
    for (int power = 0; power <= 5; ++power, unit *= 1024)
        texts << locale.formattedDataSize(unit * 1024 - 1);
    return texts;
}

} // namespace

void fitSizeColumn(QFileDialog &dialog)
{
    auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!view || !view->header() || view->header()->count() <= SizeColumn)
        return;
    // Measured as the view's items measure themselves.
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.font = view->font();
    option.fontMetrics = view->fontMetrics();
    option.features = QStyleOptionViewItem::HasDisplay;
    option.displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    // The header's own hint is the lower bound, so a long translated caption fits too.
    int widest = view->header()->sectionSizeHint(SizeColumn);
    for (const QString &text : widestSizeTexts()) {
        option.text = text;
        const QSize item =
            view->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), view);
        widest = std::max(widest, item.width());
    }
    view->header()->resizeSection(SizeColumn, widest);
}

void FileDialog::showEvent(QShowEvent *e)
{
    QFileDialog::showEvent(e);
    fitSizeColumn(*this);
}

QStringList FileDialog::chosenFiles() const
{
    if (!literal_.isEmpty())
        return literal_;
    return selectedFiles();
}

void FileDialog::accept()
{
    // Cleared first, or a name accepted earlier would still win in chosenFiles after a later
    // accept went through Qt.
    literal_.clear();
    const auto *field = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    const QString typed = field ? field->text() : QString();
    const bool listOfFiles = fileMode() == ExistingFiles && isQuotedNameList(typed);
    if (!typed.contains(u'"') || listOfFiles) {
        QFileDialog::accept();
        return;
    }
    // Past QFileDialog::accept, which would split the quoted name again: the
    // literal name is checked, so the dialog closes as a plain dialog does.
    if (acceptLiteralName(typed))
        QDialog::accept(); // NOLINT(bugprone-parent-virtual-call)
}

// The typed name as a path: "~" is the home folder, a relative name lies in
// the folder shown, and a name without a dot gets the default extension.
QString FileDialog::literalPath(const QString &typed) const
{
    QString name = typed;
    if (name == u'~')
        name = QDir::homePath();
    else if (name.startsWith(QLatin1String("~/")))
        name = QDir::homePath() + name.mid(1);
    // With the folder /data and the default extension ico, my"icon becomes /data/my"icon.ico. An
    // absolute name ignores the folder shown.
    QString path = QDir::cleanPath(directory().absoluteFilePath(name));
    const QFileInfo info(path);
    // An existing folder keeps its bare name, so that acceptLiteralName can recognise it and open
    // it.
    if (!defaultSuffix().isEmpty() && !info.isDir() && !info.fileName().contains(u'.'))
        path += u'.' + defaultSuffix();
    return path;
}

// Returning false keeps the dialog open for another try: after a move into a typed folder, a
// refusal, or an overwrite not confirmed. literal_ is filled only once the checks have passed.
bool FileDialog::acceptLiteralName(const QString &typed)
{
    const QString path = literalPath(typed);
    const QFileInfo info(path);
    if (info.isDir()) {
        setDirectory(path);
        return false;
    }
    if (acceptMode() == AcceptOpen) {
        if (!info.exists()) {
            refuse(tr("%1\nFile not found.\nPlease verify the correct file name was given.")
                       .arg(info.fileName()));
            return false;
        }
    } else if (!info.dir().exists()) {
        refuse(tr("%1\nThe folder does not exist.").arg(QDir::toNativeSeparators(info.path())));
        return false;
    } else if (info.exists() && !testOption(DontConfirmOverwrite)) {
        const auto answer = QMessageBox::warning(
            this, windowTitle(),
            tr("%1 already exists.\nDo you want to replace it?").arg(info.fileName()),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return false;
    }
    literal_ = QStringList{path};
    return true;
}

void FileDialog::refuse(const QString &text)
{
    makeMessageBox(text, windowTitle(), MessageButtons::Ok, this)->exec();
}

std::unique_ptr<FileDialog> makeFileDialog(QWidget *parent, const QString &title,
                                           const QString &folder, const QString &filterPairs,
                                           int filterIndex, const QString &defaultExtension)
{
    auto dialog = std::make_unique<FileDialog>(parent, title, folder, toQtFilter(filterPairs));
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    // The index counts from 1. Both converters work from the same pairs, so the text selected here
    // matches one of the dialog's filters.
    dialog->selectNameFilter(qtFilterAt(filterPairs, filterIndex));
    if (!defaultExtension.isEmpty())
        dialog->setDefaultSuffix(defaultExtension);
    return dialog;
}

} // namespace platform
