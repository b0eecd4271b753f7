/*
 * Checks that a name typed into the file dialog stands for exactly the file it spells, with
 * quotes, blanks and other odd characters kept, while a list of quoted names still opens several
 * files. It also checks how filters are shown. Most tests get a dialog on a temporary folder from
 * dialogIn, set its mode, let typeAndAccept type the name and press Enter, and then read result()
 * and chosenFiles(). The dialogs are shown but not run modally, so the test goes on by itself, and
 * they are Qt's own rather than native ones because the tests look up child widgets by object
 * name.
 */
#include "platform/filedialog.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class TestFileDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void filtersShowTheirDescriptionsOnce();
    void typedSaveNameTakenLiterally_data();
    void typedSaveNameTakenLiterally();
    void typedOpenNameTakenLiterally_data();
    void typedOpenNameTakenLiterally();
    void typedNameUnderHomeFolder();
    void missingTypedNameRefused();
    void listOfFilesStillOpensThemAll();
    void quotedNameLists_data();
    void quotedNameLists();

private:
    // Shared by all the tests, so files and folders made by one are still there for the next. A
    // test that needs a missing file must use a name no other test creates.
    QTemporaryDir dir_;
};

namespace {

std::unique_ptr<platform::FileDialog> dialogIn(const QString &folder)
{
    auto dialog = platform::makeFileDialog(nullptr, QStringLiteral("Save"), folder,
                                           QStringLiteral("Icon file (*.ico)|*.ico"), 1,
                                           QStringLiteral("ico"));
    // A native dialog would have no fileNameEdit child for typeAndAccept to find.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    return dialog;
}

// Types into the dialog's name field and presses Enter there, as a person
// would; false when the field is not there or does not show what was typed.
bool typeAndAccept(QFileDialog &dialog, const QString &typed)
{
    dialog.show();
    auto *field = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    if (!field)
        return false;
    field->setFocus();
    // Removes a name the dialog may have filled in, so that the field holds only what is typed.
    field->clear();
    // Key by key, each carrying its text: keyClicks takes Latin-1 only.
    for (const QChar c : typed) {
        // A line edit inserts the text an event carries, so the key code need not match the
        // character.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
    }
    // Catches a completer or a dropped character before Enter is pressed, so that a wrong file is
    // not blamed on the dialog's reading of the name.
    if (field->text() != typed)
        return false;
    QTest::keyClick(field, Qt::Key_Return);
    // Says only that Enter was pressed. Whether the dialog accepted the name is for the caller to
    // check.
    return true;
}

} // namespace

void TestFileDialog::filtersShowTheirDescriptionsOnce()
{
    // The filter string alternates descriptions and patterns, parted by bars, and the number after
    // it counts from one: 2 chooses the bitmap entry, which is index 1 in the combo box.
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
    // Only the descriptions appear, so "Bitmap image ( *.bmp)" is not followed by its patterns a
    // second time.
    QCOMPARE(shown, (QStringList{"HTML file (*.htm)", "Bitmap image ( *.bmp)", "All"}));
    QCOMPARE(types->currentIndex(), 1);
    // The patterns still choose the files.
    QCOMPARE(dialog->nameFilters().at(1), QStringLiteral("Bitmap image ( *.bmp) (*.bmp *.dib)"));
    QCOMPARE(dialog->defaultSuffix(), QStringLiteral("htm"));
}

// What is typed, and the file, under the dialog's folder, it names.
void TestFileDialog::typedSaveNameTakenLiterally_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("quote in the name") << "my\"icon.ico"
                                       << "my\"icon.ico";
    // The extension is added only where the typed name has none, so this row and the one above end
    // at the same path.
    QTest::newRow("quote, extension added") << "my\"icon"
                                            << "my\"icon.ico";
    QTest::newRow("two quotes") << "a\"b\".ico"
                                << "a\"b\".ico";
    // Quotes around the whole name stay part of it when saving, even though isQuotedNameList
    // counts such a text as a list of one.
    QTest::newRow("quoted name") << "\"star.ico\""
                                 << "\"star.ico\"";
    QTest::newRow("quote in a subfolder") << "sub/a\"b.ico"
                                          << "sub/a\"b.ico";
    QTest::newRow("blanks") << "my icon  2.ico"
                            << "my icon  2.ico";
    QTest::newRow("hash and percent") << "#1 100%.ico"
                                      << "#1 100%.ico";
    // The first letter lies outside Latin-1, which is why typeAndAccept sends its own key events.
    QTest::newRow("non-ASCII") << QStringLiteral("ŝtelo \u00e9t\u00e9.ico")
                               << QStringLiteral("ŝtelo \u00e9t\u00e9.ico");
    QTest::newRow("plain, extension added") << "star"
                                            << "star.ico";
}

void TestFileDialog::typedSaveNameTakenLiterally()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QVERIFY(dir_.isValid());
    // The row that names a file in "sub" needs the folder to be there.
    QVERIFY(QDir(dir_.path()).mkpath(QStringLiteral("sub")));
    auto dialog = dialogIn(dir_.path());
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile allows a name that does not exist yet. Nothing is written on acceptance, so rows
    // with the same path do not meet a file left by an earlier one.
    dialog->setFileMode(QFileDialog::AnyFile);
    QVERIFY(typeAndAccept(*dialog, typed));
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(dialog->chosenFiles(), QStringList{dir_.path() + u'/' + expected});
}

void TestFileDialog::typedOpenNameTakenLiterally_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("quote in the name") << "a\"b.bmp";
    QTest::newRow("quote first") << "\"b.bmp";
    QTest::newRow("blanks, hash and percent") << "a b #2 50%.bmp";
    QTest::newRow("non-ASCII") << QStringLiteral("\u00fcber \u00e6.bmp");
}

void TestFileDialog::typedOpenNameTakenLiterally()
{
    QFETCH(QString, name);
    QVERIFY(dir_.isValid());
    const QString path = dir_.path() + u'/' + name;
    QFile file(path);
    // Opening for writing creates the empty file, which has to exist for the two modes below to
    // accept it.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // ExistingFiles is the mode that also takes quoted lists, so a lone quote must be read as part
    // of the name there too.
    for (const auto mode : {QFileDialog::ExistingFile, QFileDialog::ExistingFiles}) {
        auto dialog = dialogIn(dir_.path());
        dialog->setFileMode(mode);
        QVERIFY(typeAndAccept(*dialog, name));
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(dialog->chosenFiles(), QStringList{path});
    }
}

// "~/" at the start is the home folder, as the dialog takes it elsewhere.
void TestFileDialog::typedNameUnderHomeFolder()
{
    QVERIFY(dir_.isValid());
    QVERIFY(QDir(dir_.path()).mkpath(QStringLiteral("home/pictures")));
    const QByteArray home = qgetenv("HOME");
    // On Unix, Qt takes the home folder from HOME, so "~/" leads into the temporary folder and not
    // to the real one.
    qputenv("HOME", QFile::encodeName(dir_.filePath(QStringLiteral("home"))));
    auto dialog = dialogIn(dir_.path());
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // The outcome is kept and checked only after HOME is put back, because a failing QVERIFY
    // returns from the test at once.
    const bool typed = typeAndAccept(*dialog, QStringLiteral("~/pictures/my\"icon.ico"));
    qputenv("HOME", home);
    QVERIFY(typed);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(dialog->chosenFiles(),
             QStringList{dir_.filePath(QStringLiteral("home/pictures/my\"icon.ico"))});
}

// A typed name with a quote that names no file gets a box saying so, and
// the dialog stays open.
void TestFileDialog::missingTypedNameRefused()
{
    QVERIFY(dir_.isValid());
    auto dialog = dialogIn(dir_.path());
    dialog->setFileMode(QFileDialog::ExistingFile);
    QString shown;
    // Runs in the box's own event loop, once it is up.
    QTimer::singleShot(0, this, [&shown] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            shown = box->text();
            // Ends the box's event loop; until then the Enter sent by typeAndAccept does not
            // return.
            box->accept();
        }
    });
    // True here although the name is refused, since the helper reports only that Enter was
    // pressed.
    QVERIFY(typeAndAccept(*dialog, QStringLiteral("no\"such.bmp")));
    QCOMPARE(shown, QStringLiteral("no\"such.bmp\nFile not found.\n"
                                   "Please verify the correct file name was given."));
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->chosenFiles() != QStringList{dir_.filePath(QStringLiteral("no\"such.bmp"))});
}

void TestFileDialog::listOfFilesStillOpensThemAll()
{
    QVERIFY(dir_.isValid());
    for (const char *name : {"one.bmp", "two.bmp"}) {
        QFile file(dir_.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    auto dialog = dialogIn(dir_.path());
    dialog->setFileMode(QFileDialog::ExistingFiles);
    // Set whole, as picking both in the list does: typed, the completer
    // would fill in the first name.
    dialog->show();
    auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QVERIFY(field);
    field->setFocus();
    field->setText(QStringLiteral("\"one.bmp\" \"two.bmp\""));
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QStringList chosen = dialog->chosenFiles();
    // The order in which the dialog returns the files is not part of the check.
    chosen.sort();
    QCOMPARE(chosen, (QStringList{dir_.filePath("one.bmp"), dir_.filePath("two.bmp")}));
}

void TestFileDialog::quotedNameLists_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("list");
    QTest::newRow("two names") << "\"a.bmp\" \"b.bmp\"" << true;
    // One name is enough for a list. What counts is that the text consists of closed quoted names
    // and nothing else, so an open quote or a bare name after the list makes it false.
    QTest::newRow("one quoted name") << "\"a.bmp\"" << true;
    QTest::newRow("quote inside") << "a\"b.bmp" << false;
    QTest::newRow("quote first only") << "\"a.bmp" << false;
    QTest::newRow("text after the list") << "\"a.bmp\" b.bmp" << false;
    QTest::newRow("plain") << "a.bmp" << false;
}

void TestFileDialog::quotedNameLists()
{
    QFETCH(QString, typed);
    QFETCH(bool, list);
    QCOMPARE(platform::isQuotedNameList(typed), list);
}

QTEST_MAIN(TestFileDialog)
#include "tst_filedialog.moc"
