#include "app/Startform.h"
#include "app/startup.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "platform/statusbar.h"
#include "platform/toolwindow.h"
#include "shell/Message.h"
#include "support/scripted.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionToolButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeView>
#include <QtMath>

#include <algorithm>

// Every caption and label of every window fits its control, in the window's
// own fonts and style: a label's text inside its rect (less frame, margin and
// indent), a button's caption with some of the face clear on either side, and
// every control of a bevelled panel clear of the panel's frame. The menus
// and dialogs read in the windows' font, every status bar spans its window,
// and the file dialog has room for the sizes it lists.
class TestCaptionFit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyCaptionFits_data();
    void everyCaptionFits();
    void menusReadInTheWindowsFont_data() { everyWindow(); }
    void menusReadInTheWindowsFont();
    void dialogsReadInTheWindowsFont();
    void statusBarsSpanTheWindow_data() { everyWindow(); }
    void statusBarsSpanTheWindow();
    void fileSizesShowWhole_data();
    void fileSizesShowWhole();

private:
    void everyWindow();
};

namespace {

// The face a caption keeps clear between its text and each side of its
// button's frame; a caption closer than this reads as touching the border.
constexpr int CaptionClearance = 3;
// Likewise between a control and the frame of the panel it sits in.
constexpr int PanelClearance = 2;

using WindowOf = platform::ToolWindow *app::AppWindows::*;

// A widget that shows when its window does: hidden pages of a tab widget
// count as shown, since each becomes visible with its tab.
bool showsWithWindow(const QWidget *w)
{
    for (; w && !w->isWindow(); w = w->parentWidget())
        if (w->isHidden() && !qobject_cast<const QStackedWidget *>(w->parentWidget()))
            return false;
    return w != nullptr;
}

QString nameOf(const QWidget *w)
{
    QString name = w->objectName();
    if (name.isEmpty())
        name = QString::fromLatin1(w->metaObject()->className());
    return QStringLiteral("%1 \"%2\"").arg(name, w->window()->windowTitle());
}

// The text as shown: "&x" marks an access key, "&&" is a single "&".
QString shownCaption(const QString &caption)
{
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        shown += caption[i];
    }
    return shown;
}

int widestLine(const QFontMetrics &metrics, const QString &text)
{
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// What a label has for its text, as QLabel lays it out.
QRect labelRoom(const QLabel *label, const QFontMetrics &metrics)
{
    const int margin = label->margin();
    QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    int indent = label->indent();
    if (indent < 0 && label->frameWidth() > 0)
        indent = metrics.horizontalAdvance(QLatin1Char('x')) / 2;
    if (indent > 0) {
        const Qt::Alignment align = label->alignment();
        if (align & Qt::AlignLeft)
            room.setLeft(room.left() + indent);
        else if (align & Qt::AlignRight)
            room.setRight(room.right() - indent);
        if (align & Qt::AlignTop)
            room.setTop(room.top() + indent);
        else if (align & Qt::AlignBottom)
            room.setBottom(room.bottom() - indent);
    }
    return room;
}

void checkLabel(const QLabel *label, QStringList &misfits)
{
    const QString text = label->buddy() ? shownCaption(label->text()) : label->text();
    if (text.isEmpty())
        return;
    const QFontMetrics metrics(label->font(), label);
    const QRect room = labelRoom(label, metrics);
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    QSize need;
    if (rich) {
        QTextDocument document;
        document.setDefaultFont(label->font());
        document.setDocumentMargin(0);
        document.setHtml(text);
        if (label->wordWrap())
            document.setTextWidth(room.width());
        need = QSize(qCeil(document.idealWidth()), qCeil(document.size().height()));
    } else if (label->wordWrap()) {
        // Wrapped, the text needs its lines' height, and no word is broken.
        const QRect wrapped = metrics.boundingRect(
            QRect(0, 0, room.width(), 1 << 20), int(label->alignment()) | Qt::TextWordWrap, text);
        int widestWord = 0;
        for (const QString &word : text.split(QRegularExpression(QStringLiteral("\\s+"))))
            widestWord = std::max(widestWord, metrics.horizontalAdvance(word));
        need = QSize(widestWord, wrapped.height());
    } else {
        need = QSize(widestLine(metrics, text),
                     metrics.height() + metrics.lineSpacing() * int(text.count(QLatin1Char('\n'))));
    }
    if (need.width() > room.width() || need.height() > room.height())
        misfits << QStringLiteral("%1: text \"%2\" needs %3x%4, has %5x%6")
                       .arg(nameOf(label), text.left(40))
                       .arg(need.width())
                       .arg(need.height())
                       .arg(room.width())
                       .arg(room.height());
}

void checkButton(QAbstractButton *button, QStringList &misfits)
{
    const QString text = shownCaption(button->text());
    if (text.isEmpty())
        return;
    const QFontMetrics metrics(button->font(), button);
    const int width = widestLine(metrics, text);
    QStyle *style = button->style();
    QRect room;
    int clearance = 0;
    if (auto *tool = qobject_cast<QToolButton *>(button)) {
        if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull())
            return;
        QStyleOptionToolButton option;
        option.initFrom(tool);
        const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, tool);
        room = tool->rect().adjusted(frame, frame, -frame, -frame);
        clearance = CaptionClearance;
    } else {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        QStyle::SubElement contents = QStyle::SE_PushButtonContents;
        if (qobject_cast<QCheckBox *>(button)) {
            contents = QStyle::SE_CheckBoxContents;
        } else if (qobject_cast<QRadioButton *>(button)) {
            contents = QStyle::SE_RadioButtonContents;
        } else {
            // A push button's label is centred on its face, inside the frame.
            const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button);
            option.rect = button->rect().adjusted(frame, frame, -frame, -frame);
            clearance = CaptionClearance;
        }
        if (contents != QStyle::SE_PushButtonContents)
            room = style->subElementRect(contents, &option, button);
        else
            room = option.rect;
        if (!button->icon().isNull())
            room.setLeft(room.left() + button->iconSize().width() + 4);
    }
    const int need = width + 2 * clearance;
    if (need > room.width() || metrics.height() > room.height())
        misfits << QStringLiteral("%1: caption \"%2\" needs %3x%4, has %5x%6")
                       .arg(nameOf(button), text)
                       .arg(need)
                       .arg(metrics.height())
                       .arg(room.width())
                       .arg(room.height());
}

// A control in a bevelled panel keeps clear of the panel's frame.
void checkInsidePanel(const QWidget *control, QStringList &misfits)
{
    const auto *panel = qobject_cast<const QFrame *>(control->parentWidget());
    if (!panel || panel->metaObject() != &QFrame::staticMetaObject || panel->frameWidth() == 0)
        return;
    const QRect room = panel->contentsRect().adjusted(PanelClearance, PanelClearance,
                                                      -PanelClearance, -PanelClearance);
    if (!room.contains(control->geometry()))
        misfits << QStringLiteral("%1: at %2,%3 %4x%5 reaches the frame of %6 (%7x%8)")
                       .arg(nameOf(control))
                       .arg(control->x())
                       .arg(control->y())
                       .arg(control->width())
                       .arg(control->height())
                       .arg(panel->objectName())
                       .arg(panel->width())
                       .arg(panel->height());
}

QStringList misfitsOf(QWidget *window)
{
    QStringList misfits;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!showsWithWindow(w))
            continue;
        if (auto *label = qobject_cast<QLabel *>(w))
            checkLabel(label, misfits);
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            checkButton(button, misfits);
        checkInsidePanel(w, misfits);
    }
    return misfits;
}

} // namespace

Q_DECLARE_METATYPE(WindowOf)

namespace {

const QList<std::pair<const char *, WindowOf>> &toolWindows()
{
    static const QList<std::pair<const char *, WindowOf>> windows{
        {"24 bit colours", &app::AppWindows::fo2all},
        {"HTML colour names", &app::AppWindows::fo3Names},
        {"browsers' palettes", &app::AppWindows::fo5Netscape},
        {"screen picker", &app::AppWindows::fo6Picker},
        {"special characters", &app::AppWindows::fo7Special},
        {"icons", &app::AppWindows::fo8Icons},
        {"image converter", &app::AppWindows::foBConvertImage},
        {"button maker", &app::AppWindows::foEButtons},
        {"chop", &app::AppWindows::foFChop},
        {"screen copy", &app::AppWindows::foGClear},
        {"screen copy menu", &app::AppWindows::foHMenu},
        {"thumbnails", &app::AppWindows::foJThumbnails},
        {"coloured font", &app::AppWindows::foKColourFont},
        {"banner", &app::AppWindows::foLBanner},
        {"banner details", &app::AppWindows::foMBannerDetails},
        {"banner text", &app::AppWindows::foNBannerText},
        {"banner image", &app::AppWindows::foPBannerImage},
        {"banner shape", &app::AppWindows::foQShape},
        {"JPEG quality", &app::AppWindows::foRJPEG},
    };
    return windows;
}

QWidget *windowOf(app::Program &program, WindowOf window)
{
    return window ? static_cast<QWidget *>(program.windows().*window)
                  : static_cast<QWidget *>(&program.mainWindow());
}

// The windows' font, as their layouts were measured: Liberation Sans, 10
// pixels high, standing in for 8 point MS Sans Serif.
QString misfitFont(const QWidget *w)
{
    const QFontInfo font(w->font());
    if (font.family() == QLatin1String("Liberation Sans") && font.pixelSize() == 10)
        return {};
    return QStringLiteral("%1 reads in %2 %3 px")
        .arg(QString::fromLatin1(w->metaObject()->className()), font.family())
        .arg(font.pixelSize());
}

} // namespace

void TestCaptionFit::everyWindow()
{
    QTest::addColumn<WindowOf>("window");
    QTest::newRow("main window") << WindowOf{};
    for (const auto &[name, window] : toolWindows())
        QTest::newRow(name) << window;
}

void TestCaptionFit::everyCaptionFits_data()
{
    QTest::addColumn<WindowOf>("window");
    // Menu items chosen first, for texts that appear later (status panels).
    QTest::addColumn<QStringList>("chosen");
    QTest::newRow("main window") << WindowOf{} << QStringList{};
    for (const auto &[name, window] : toolWindows())
        QTest::newRow(name) << window << QStringList{};
    // The coloured-font tool names its option in the first status panel.
    for (const char *option : {"mbKGraded", "mbKMultiBlend", "mbKRandom", "mbKSpectrum"})
        QTest::addRow("coloured font, %s", option)
            << &app::AppWindows::foKColourFont << QStringList{QString::fromLatin1(option)};
}

void TestCaptionFit::everyCaptionFits()
{
    QFETCH(WindowOf, window);
    QFETCH(QStringList, chosen);
    testing::ScriptedPlatform platform;
    app::Program program;
    QWidget *tool = windowOf(program, window);
    if (!tool)
        QSKIP("window not built yet");
    tool->show();
    QVERIFY(QTest::qWaitForWindowExposed(tool));
    for (const QString &item : chosen) {
        auto *action = tool->findChild<QAction *>(item);
        QVERIFY2(action, qPrintable(item));
        action->trigger();
    }
    const QStringList misfits = misfitsOf(tool);
    QVERIFY2(misfits.isEmpty(), qPrintable(QLatin1Char('\n') + misfits.join(QLatin1Char('\n'))));
}

// The menus of a window, its bar's and its pop-ups, which are windows of
// their own, read in the font of the window.
void TestCaptionFit::menusReadInTheWindowsFont()
{
    QFETCH(WindowOf, window);
    testing::ScriptedPlatform platform;
    app::Program program;
    QWidget *tool = windowOf(program, window);
    if (!tool)
        QSKIP("window not built yet");
    QStringList misfits;
    if (const QString misfit = misfitFont(tool); !misfit.isEmpty())
        misfits << misfit;
    for (QMenu *menu : tool->findChildren<QMenu *>()) {
        menu->ensurePolished();
        if (const QString misfit = misfitFont(menu); !misfit.isEmpty())
            misfits << menu->objectName() + u' ' + menu->title() + QStringLiteral(": ") + misfit;
    }
    QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(u'\n')));
}

// The message boxes and the toolkit's file dialog read as the windows do.
void TestCaptionFit::dialogsReadInTheWindowsFont()
{
    testing::ScriptedPlatform platform;
    app::Program program;
    auto box = platform::makeMessageBox(QStringLiteral("Invalid hex value entered"),
                                        QStringLiteral("Colour"), platform::MessageButtons::Ok,
                                        &program.mainWindow());
    box->ensurePolished();
    QCOMPARE(misfitFont(box.get()), QString());
    for (QLabel *label : box->findChildren<QLabel *>())
        QCOMPARE(misfitFont(label), QString());
    auto files = platform::makeFileDialog(nullptr, QStringLiteral("Save"), QDir::tempPath(),
                                          QStringLiteral("All|*.*"), 1, QString());
    files->setOption(QFileDialog::DontUseNativeDialog);
    files->ensurePolished();
    QCOMPARE(misfitFont(files.get()), QString());
}

// Every status bar runs the whole width of its window, its panels at least
// to the right edge but for the gap each panel leaves.
void TestCaptionFit::statusBarsSpanTheWindow()
{
    QFETCH(WindowOf, window);
    testing::ScriptedPlatform platform;
    app::Program program;
    QWidget *tool = windowOf(program, window);
    if (!tool)
        QSKIP("window not built yet");
    constexpr int PanelGap = 2;
    QStringList misfits;
    for (platform::StatusBar *bar : tool->findChildren<platform::StatusBar *>()) {
        const QWidget *client = bar->parentWidget();
        int panelsEnd = 0;
        for (const QLabel *panel : bar->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
            panelsEnd = std::max(panelsEnd, panel->geometry().right() + 1);
        if (bar->geometry() != QRect(0, client->height() - platform::StatusBarHeight,
                                     client->width(), platform::StatusBarHeight) ||
            panelsEnd < client->width() - PanelGap)
            misfits << QStringLiteral("%1: bar at %2,%3 %4 wide, panels end at %5, client %6 wide")
                           .arg(bar->objectName())
                           .arg(bar->x())
                           .arg(bar->y())
                           .arg(bar->width())
                           .arg(panelsEnd)
                           .arg(client->width());
    }
    QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(u'\n')));
}

void TestCaptionFit::fileSizesShowWhole_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::newRow("bytes") << qint64(1023);
    QTest::newRow("kibibytes") << qint64(134500);
    QTest::newRow("just short of a mebibyte") << qint64(1048575);
    QTest::newRow("gibibytes") << qint64(5) * 1024 * 1024 * 1024 + 123456789;
}

// The file dialog's Size column has room for the size of a file, in the
// detail view's own font and item margins, and for its header.
void TestCaptionFit::fileSizesShowWhole()
{
    QFETCH(qint64, bytes);
    testing::ScriptedPlatform platform;
    app::Program program;
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // A file of holes takes no room on the disk, whatever its size.
    QFile file(folder.filePath(QStringLiteral("sized.bin")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(bytes));
    file.close();
    auto dialog = platform::makeFileDialog(nullptr, QStringLiteral("Open"), folder.path(),
                                           QStringLiteral("All|*.*"), 1, QString());
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setViewMode(QFileDialog::Detail);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    auto *view = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
    QVERIFY(view);
    // The folder is listed on a thread of the model's own.
    QTRY_VERIFY_WITH_TIMEOUT(view->model()->rowCount(view->rootIndex()) == 1, 60000);
    const QModelIndex size = view->model()->index(0, 1, view->rootIndex());
    const QString shown = size.data().toString();
    QVERIFY2(shown.contains(QRegularExpression(QStringLiteral("\\d"))), qPrintable(shown));
    const int column = view->header()->sectionSize(1);
    QVERIFY2(column >= view->sizeHintForIndex(size).width(),
             qPrintable(QStringLiteral("\"%1\" needs %2, has %3")
                            .arg(shown)
                            .arg(view->sizeHintForIndex(size).width())
                            .arg(column)));
    QVERIFY(column >= view->header()->sectionSizeHint(1));
}

QTEST_MAIN(TestCaptionFit)
#include "tst_captionfit.moc"
