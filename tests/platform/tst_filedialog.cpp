#include "platform/filedialog.h"

#include <QComboBox>
#include <QTest>

class TestFileDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void filtersShowTheirDescriptionsOnce();
};

void TestFileDialog::filtersShowTheirDescriptionsOnce()
{
    auto dialog = platform::makeFileDialog(
        nullptr, QStringLiteral("Save"), QDir::tempPath(),
        QStringLiteral("HTML file (*.htm)|*.htm|Bitmap image ( *.bmp)|*.bmp;*.dib|All|*.*"), 2,
        QStringLiteral("htm"));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->show();
    auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
    QVERIFY(types);
    QStringList shown;
    for (int i = 0; i < types->count(); ++i)
        shown << types->itemText(i);
    QCOMPARE(shown, (QStringList{"HTML file (*.htm)", "Bitmap image ( *.bmp)", "All"}));
    QCOMPARE(types->currentIndex(), 1);
    // The patterns still choose the files.
    QCOMPARE(dialog->nameFilters().at(1), QStringLiteral("Bitmap image ( *.bmp) (*.bmp *.dib)"));
    QCOMPARE(dialog->defaultSuffix(), QStringLiteral("htm"));
}

QTEST_MAIN(TestFileDialog)
#include "tst_filedialog.moc"
