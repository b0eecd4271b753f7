#pragma once
// The file dialog the open and save seams show, set up from a filter written
// "Description|*.ext|...". The descriptions already name their patterns, so
// the dialog does not add its own copy of them.
//
// Qt's dialog widget reads quotes in its name field as a list of names
// ("a" "b"), so a typed `my"icon.ico` would come back as `icon.ico`. This
// dialog takes a typed name literally unless the field holds such a list of
// several files to open.

#include <QFileDialog>
#include <QString>
#include <QStringList>

#include <memory>

namespace platform {

class FileDialog final : public QFileDialog {
    Q_OBJECT
public:
    using QFileDialog::QFileDialog;
    // The files the person chose: what selectedFiles() would give, except
    // that a name with quotes in it is the one typed.
    QStringList chosenFiles() const;

protected:
    void accept() override;
    void showEvent(QShowEvent *e) override;

private:
    bool acceptLiteralName(const QString &typed);
    QString literalPath(const QString &typed) const;
    void refuse(const QString &text);

    QStringList literal_;
};

// Widens the detail view's Size column of Qt's own dialog to the widest size
// it can show ("1,024.00 KiB" in the desktop's language) and its header, so
// that no size is cut short. Does nothing for the desktop's dialog.
void fitSizeColumn(QFileDialog &dialog);

// The field holds `"a" "b" ...`: the names of several files to open.
bool isQuotedNameList(const QString &typed);

std::unique_ptr<FileDialog> makeFileDialog(QWidget *parent, const QString &title,
                                           const QString &folder, const QString &filterPairs,
                                           int filterIndex, const QString &defaultExtension);

} // namespace platform
