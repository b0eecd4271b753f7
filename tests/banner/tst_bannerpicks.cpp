// The colour sources of the banner dialogs, alike in the details, text and
// shape dialogs: each picker's colour arrives in the dialog's own field when
// the picker closes, a cancelled pick leaves the field as it was, and a
// dialog that steps aside for the screen picker keeps its modal session: the
// picker's return shows it again, and OK still ends it.
#include "platform/entryfield.h"
#include "shell/colourtext.h"
#include "support/bannerdialogs.h"
#include "support/controls.h"
#include "support/scripted.h"
#include "support/windowtesting.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <array>

using namespace banner;
using platform::mrOK;
using shell::ColourSource;
using testing::BannerDialogs;
using testing::control;

namespace {

// The shape dialog appears twice because it has two colour fields with their own buttons. The
// order matters: pickerReturnsToDialog uses these values as indexes into its list of callers.
enum class Dialog { Details, Text, ShapePen, ShapeFill };

// Gathers the controls one run works with. The pointers are borrowed from the BannerDialogs given
// to prepare, so a Case must not outlive it.
struct Case {
    BannerDialog *dialog;
    QLineEdit *field;
    // Indexed by the value of ColourSource, with the quick colour at 0. The button names passed to
    // caseOf must keep that order, or a test would click one source and wait for another's picker.
    QToolButton *sources[5];
    QWidget *ok;
};

// A dialog's colour field, its five source buttons (in the offered order)
// and its OK, by name.
Case caseOf(BannerDialog &dialog, const char *field, const std::array<const char *, 5> &sources,
            const char *ok)
{
    Case c{&dialog,
           control<platform::EntryField>(dialog, field),
           {},
           control<QPushButton>(dialog, ok)};
    // The buttons start as null pointers above and are looked up here, each keeping its position
    // from the name list.
    for (std::size_t i = 0; i < sources.size(); ++i)
        c.sources[i] = control<QToolButton>(dialog, sources[i]);
    return c;
}

// Puts the dialog into a known new-item state and returns its controls. It must run before the
// modal session, since the tests expect the starting colour to be in the field as soon as the
// session begins.
Case prepare(BannerDialogs &f, Dialog which)
{
    switch (which) {
    case Dialog::Details:
        f.details.PrepareNewBanner();
        return caseOf(f.details, "edMColours",
                      {"buMQuick", "buM24bit", "buMHTML", "buMBrowser", "buMScreen"}, "buMOK");
    case Dialog::Text:
        f.text.PrepareNewText();
        control<platform::EntryField>(f.text, "edNText")->setText(QStringLiteral("Sale"));
        return caseOf(f.text, "edNTextColour",
                      {"buNQuick", "buN24bit", "buNHTML", "buNBrowser", "buNScreen"}, "buNOK");
    case Dialog::ShapePen:
    case Dialog::ShapeFill:
        // Set before the shape is prepared: the pen rows expect to start from the fore colour,
        // 000000, and the fill rows from the back colour, FFFFFF. Changing either value means
        // changing the rows too.
        f.context.colours.SetFore(QStringLiteral("000000"));
        f.context.colours.SetBack(QStringLiteral("FFFFFF"));
        f.shape.PrepareNewShape(ShapeType::Rectangle, 100, 40);
        if (which == Dialog::ShapePen)
            return caseOf(f.shape, "edQPenColour",
                          {"buQPenQuick", "buQ24bit", "buQHTML", "buQPenBrowser", "buQPenScreen"},
                          "buQOK");
        return caseOf(
            f.shape, "edQBrushColour",
            {"buQBrushQuick", "buQBrush24", "buQBrushHTML", "buQBrushBrowser", "buQBrushScreen"},
            "buQOK");
    }
    // Each enumerator has returned by now. This covers a value outside the enum, with null
    // pointers throughout.
    return {};
}

} // namespace

class TestBannerPicks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pickerReturnsToDialog_data();
    void pickerReturnsToDialog();
    void quickColour_data();
    void quickColour();
};

// Crosses four dialogs with four pickers, once accepted and once cancelled, which makes 32 rows.
// The quick colour is left out because it opens the platform's colour dialog, which quickColour
// covers.
void TestBannerPicks::pickerReturnsToDialog_data()
{
    QTest::addColumn<Dialog>("dialog");
    QTest::addColumn<ColourSource>("source");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    const struct {
        const char *name;
        Dialog dialog;
        const char *before;
    } dialogs[] = {
        // The solid colour's list: the picked colour replaces its first colour.
        {"details", Dialog::Details, "FFFFFF"},
        {"text", Dialog::Text, "000000"},
        {"shape pen", Dialog::ShapePen, "000000"},
        {"shape fill", Dialog::ShapeFill, "FFFFFF"},
    };
    const struct {
        const char *name;
        ColourSource source;
    } sources[] = {
        {"24 bit", ColourSource::Colours24},
        {"HTML", ColourSource::HtmlColours},
        {"browser", ColourSource::BrowserColours},
        {"screen", ColourSource::Screen},
    };
    for (const auto &d : dialogs) {
        for (const auto &s : sources) {
            QTest::addRow("%s, %s", d.name, s.name)
                << d.dialog << s.source << true << d.before << "12AB34";
            // A cancelled row expects its starting colour again: "text, HTML, cancelled" begins
            // and ends with 000000.
            QTest::addRow("%s, %s, cancelled", d.name, s.name)
                << d.dialog << s.source << false << d.before << d.before;
        }
    }
}

void TestBannerPicks::pickerReturnsToDialog()
{
    QFETCH(Dialog, dialog);
    QFETCH(ColourSource, source);
    QFETCH(bool, ok);
    QFETCH(QString, before);
    QFETCH(QString, after);
    testing::ScriptedPlatform platform;
    BannerDialogs f;
    // The main and banner windows have to be visible first, or their hiding and return could not
    // be observed.
    f.main.show();
    QVERIFY(testing::showPainted(f.bannerWindow));
    const Case c = prepare(f, dialog);
    testing::StandInPicker &picker = f.standIn(source);
    const bool screen = source == ColourSource::Screen;

    // The steps run while the dialog is modal. A failed check returns from the lambda alone, which
    // skips the click on OK, and the checks after the session still run.
    const int result = testing::runModal(*c.dialog, [&] {
        QCOMPARE(c.field->text(), before);
        testing::clickControl(c.sources[int(source)]);
        QVERIFY(picker.isVisible());
        if (screen) {
            // Everything steps aside; the dialog's session goes on.
            QVERIFY(!c.dialog->isVisible());
            QVERIFY(!f.bannerWindow.isVisible());
            QVERIFY(!f.main.isVisible());
        } else {
            // The picker comes above the modal dialog and takes the input.
            QCOMPARE(QApplication::activeModalWidget(), &picker);
        }
        QVERIFY(c.dialog->inModalSession());
        // Counted before the picker closes, so a higher count later proves a fresh paint after the
        // return: from 3 it has to reach at least 4.
        const int painted = c.dialog->formPaintCount();
        // The colour is handed over even when ok is false, so a cancelled row shows that a chosen
        // colour is dropped, not that none was chosen.
        picker.chooseAndClose(QStringLiteral("12AB34"), ok);
        // The QTRY checks keep processing events while they wait, as the return need not be
        // complete when chooseAndClose comes back.
        QTRY_VERIFY(c.dialog->isVisible());
        QTRY_VERIFY(c.dialog->formPaintCount() > painted);
        // In a cancelled row the field holds this value from the start, so the check counts only
        // because it follows the waits for the dialog's return.
        QTRY_COMPARE(c.field->text(), after);
        QVERIFY(f.main.isVisible());
        QVERIFY(f.bannerWindow.isVisible());
        QCOMPARE(QApplication::activeModalWidget(), c.dialog);
        QTRY_VERIFY(c.dialog->isActiveWindow());
        testing::clickControl(c.ok);
    });
    // OK reaches the original runModal call, so hiding the dialog for the screen picker did not
    // end its session.
    QCOMPARE(result, mrOK);
    QVERIFY(!c.dialog->isVisible());
    QVERIFY(!c.dialog->inModalSession());
    if (screen) {
        // Indexed by this file's Dialog, so the entries follow its order. ShapePen and ShapeFill,
        // 2 and 3, both give Shape because they belong to one dialog.
        const shell::Caller callers[] = {shell::Caller::BannerDetails, shell::Caller::BannerText,
                                         shell::Caller::Shape, shell::Caller::Shape};
        QCOMPARE(f.context.requests.screenPickCaller(), callers[int(dialog)]);
    }
}

void TestBannerPicks::quickColour_data()
{
    QTest::addColumn<Dialog>("dialog");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("initial"); // what the colour dialog opens on
    QTest::addColumn<QString>("after");
    QTest::newRow("details") << Dialog::Details << true << "FFFFFF"
                             << "12AB34";
    QTest::newRow("details, cancelled") << Dialog::Details << false << "FFFFFF"
                                        << "FFFFFF";
    QTest::newRow("text") << Dialog::Text << true << "000000"
                          << "12AB34";
    QTest::newRow("text, cancelled") << Dialog::Text << false << "000000"
                                     << "000000";
    QTest::newRow("shape pen") << Dialog::ShapePen << true << "000000"
                               << "12AB34";
    QTest::newRow("shape fill") << Dialog::ShapeFill << true << "FFFFFF"
                                << "12AB34";
    QTest::newRow("shape fill, cancelled") << Dialog::ShapeFill << false << "FFFFFF"
                                           << "FFFFFF";
}

void TestBannerPicks::quickColour()
{
    QFETCH(Dialog, dialog);
    QFETCH(bool, accepted);
    QFETCH(QString, initial);
    QFETCH(QString, after);
    testing::ScriptedPlatform platform;
    // Queued before the click that uses it. The number has red in its lowest byte, so 0x34AB12 is
    // red 12, green AB, blue 34, and appears in the field as 12AB34.
    platform.dialogs.colourAnswers.push_back({0x34AB12, accepted});
    BannerDialogs f;
    QVERIFY(testing::showPainted(f.bannerWindow));
    const Case c = prepare(f, dialog);
    const int result = testing::runModal(*c.dialog, [&] {
        testing::clickControl(c.sources[0]);
        // One click must ask exactly once, and the colour offered at opening must be the one in
        // the field.
        QCOMPARE(platform.dialogs.colourInitials.size(), 1);
        QCOMPARE(shell::colourValueToHex(platform.dialogs.colourInitials[0]), initial);
        QTRY_COMPARE(c.field->text(), after);
        testing::clickControl(c.ok);
    });
    // Cancelling the colour dialog must not cancel the banner dialog: those rows end with OK as
    // well.
    QCOMPARE(result, mrOK);
}

QTEST_MAIN(TestBannerPicks)
#include "tst_bannerpicks.moc"
