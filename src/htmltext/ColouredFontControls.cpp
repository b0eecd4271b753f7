#include "htmltext/ColouredFont.h"

#include "platform/controlnames.h"
#include "platform/fonts.h"
#include "platform/hints.h"

#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>

// The window's menus and controls, built once at start-up.

namespace htmltext {

namespace {

constexpr int ColourRowTop = 138;
constexpr int ColourRowPitch = 30;
constexpr int StatusBarHeight = 19;
constexpr int OptionPanelWidth = 95;
constexpr int HintPanelWidth = 50;

platform::WindowLayout colourFontLayout()
{
    platform::WindowLayout layout;
    layout.caption = QStringLiteral("Colour font");
    layout.left = 150;
    layout.top = 100;
    layout.width = 324;
    layout.height = 310;
    layout.menuBar = true;
    layout.stayOnTop = true;
    return layout;
}

QLabel *makeLabel(QWidget *parent, const char *name, const QString &caption, const QRect &place)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    return label;
}

QAction *addItem(TfoKColourFont *window, QWidget *menu, const char *name, const QString &caption,
                 const QString &hint)
{
    auto *item = new QAction(caption, window);
    item->setObjectName(QString::fromLatin1(name));
    if (!hint.isEmpty())
        platform::setHint(item, hint);
    menu->addAction(item);
    return item;
}

} // namespace

TfoKColourFont::TfoKColourFont(shell::AppContext &context)
    : ToolWindow(colourFontLayout()), context_(context)
{
    setFont(platform::pointFont(QStringLiteral("MS Sans Serif"), 8));
    context_.requests.setCallerWindows(shell::CallerColourFont, {this});
    buildMenus();
    buildControls();
    buildStatusBar();
    connectEntries();
    setHintSink([this](const QString &hint) { setHintPanel(hint); });
    FormCreate();
}

// Menus

void TfoKColourFont::buildMenus()
{
    buildFileMenu();
    buildOptionsMenu();
    mbKView = addItem(this, menuBar(), "mbKView", QStringLiteral("&View"),
                      QStringLiteral("View generated HTML code in browser"));
    connect(mbKView, &QAction::triggered, this, &TfoKColourFont::mbKViewClick);
    buildColoursMenu();
    buildSizeMenu();
    buildColourSourceMenu();
}

void TfoKColourFont::buildFileMenu()
{
    mmKFile = menuBar()->addMenu(QStringLiteral("&File"));
    mmKFile->setObjectName(QStringLiteral("mmKFile"));
    mbKSave = addItem(this, mmKFile, "mbKSave", QStringLiteral("&Save"),
                      QStringLiteral("Save generated HTML code to file"));
    mbKCopy = addItem(this, mmKFile, "mbKCopy", QStringLiteral("&Copy"),
                      QStringLiteral("Copy generated code to clipboard"));
    mmKFile->addSeparator();
    mbKExit =
        addItem(this, mmKFile, "mbKExit", QStringLiteral("E&xit"), QStringLiteral("Exit option"));
    mmKFile->setDefaultAction(mbKExit);
    connect(mbKSave, &QAction::triggered, this, &TfoKColourFont::mbKSaveClick);
    connect(mbKCopy, &QAction::triggered, this, &TfoKColourFont::mbKCopyClick);
    connect(mbKExit, &QAction::triggered, this, &TfoKColourFont::mbKExitClick);
}

void TfoKColourFont::buildOptionsMenu()
{
    mmKOptions = menuBar()->addMenu(QStringLiteral("&Options"));
    mmKOptions->setObjectName(QStringLiteral("mmKOptions"));
    mbKGraded = addItem(this, mmKOptions, "mbKGraded", QStringLiteral("&Blend two colours"),
                        QStringLiteral("Colour text from start colour to end colour"));
    mbKMultiBlend =
        addItem(this, mmKOptions, "mbKMultiBlend", QStringLiteral("Blend &multiple colours"), {});
    mbKRandom = addItem(this, mmKOptions, "mbKRandom", QStringLiteral("&Random colours"),
                        QStringLiteral("Colour text with random colours"));
    mbKSpectrum = addItem(this, mmKOptions, "mbKSpectrum", QStringLiteral("S&pectrum colours"),
                          QStringLiteral("Colour text with colour spectrum"));
    for (QAction *item : {mbKGraded, mbKMultiBlend, mbKRandom, mbKSpectrum})
        item->setCheckable(true);
    connect(mbKGraded, &QAction::triggered, this, &TfoKColourFont::mbKGradedClick);
    connect(mbKMultiBlend, &QAction::triggered, this, &TfoKColourFont::mbKMultiBlendClick);
    connect(mbKRandom, &QAction::triggered, this, &TfoKColourFont::mbKRandomClick);
    connect(mbKSpectrum, &QAction::triggered, this, &TfoKColourFont::mbKSpectrumClick);
}

void TfoKColourFont::buildColoursMenu()
{
    mmKColours = menuBar()->addMenu(QStringLiteral("Co&lours"));
    mmKColours->setObjectName(QStringLiteral("mmKColours"));
    mbKStart = addItem(this, mmKColours, "mbKStart", QStringLiteral("S&tart colour"),
                       QStringLiteral("Select blended start colour for text"));
    mbKEnd = addItem(this, mmKColours, "mbKEnd", QStringLiteral("E&nd Colour"),
                     QStringLiteral("Select blended end colour for text"));
    mbKBack = addItem(this, mmKColours, "mbKBack", QStringLiteral("Bac&kground colour"),
                      QStringLiteral("Select colour of HTML background"));
    mbKMulti = addItem(this, mmKColours, "mbKMulti", QStringLiteral("&Multi blend colour"),
                       QStringLiteral("Select colour for multi colour blend"));
    connect(mbKStart, &QAction::triggered, this, &TfoKColourFont::mbKStartClick);
    connect(mbKEnd, &QAction::triggered, this, &TfoKColourFont::mbKEndClick);
    connect(mbKBack, &QAction::triggered, this, &TfoKColourFont::mbKBackClick);
    connect(mbKMulti, &QAction::triggered, this, &TfoKColourFont::mbKMultiClick);
}

void TfoKColourFont::buildSizeMenu()
{
    mmKSize = menuBar()->addMenu(QStringLiteral("Font Si&ze"));
    mmKSize->setObjectName(QStringLiteral("mmKSize"));
    mbKDefaultSize = addItem(this, mmKSize, "mbKDefaultSize", QStringLiteral("&Default size"),
                             QStringLiteral("Browser default font size"));
    mbKSize[0] = mbKDefaultSize;
    for (int size = 1; size <= 7; ++size) {
        const QByteArray name = "mbKSize" + QByteArray::number(size);
        mbKSize[size] =
            addItem(this, mmKSize, name.constData(), QStringLiteral("Font size &%1").arg(size), {});
    }
    for (int size = 0; size <= 7; ++size) {
        mbKSize[size]->setCheckable(true);
        connect(mbKSize[size], &QAction::triggered, this, [this, size] { SelectFontSize(size); });
    }
}

void TfoKColourFont::buildColourSourceMenu()
{
    pmKColours = new QMenu(this);
    pmKColours->setObjectName(QStringLiteral("pmKColours"));
    pmKQuick = addItem(this, pmKColours, "pmKQuick", QStringLiteral("&Quick colour"),
                       QStringLiteral("Select quick pickcolour"));
    pmK24bit = addItem(this, pmKColours, "pmK24bit", QStringLiteral("&24 bit colours"),
                       QStringLiteral("Select colour from 24 bit colours"));
    pmKHTML = addItem(this, pmKColours, "pmKHTML", QStringLiteral("&HTML colours"),
                      QStringLiteral("Selcet HTML named colour"));
    pmKBrowser = addItem(this, pmKColours, "pmKBrowser", QStringLiteral("&Browser colours"),
                         QStringLiteral("Select browser safe colour"));
    pmKScreen = addItem(this, pmKColours, "pmKScreen", QStringLiteral("&Pick from screen"),
                        QStringLiteral("Select colour from screen"));
    connect(pmKQuick, &QAction::triggered, this, &TfoKColourFont::pmKQuickClick);
    connect(pmK24bit, &QAction::triggered, this, &TfoKColourFont::pmK24bitClick);
    connect(pmKHTML, &QAction::triggered, this, &TfoKColourFont::pmKHTMLClick);
    connect(pmKBrowser, &QAction::triggered, this, &TfoKColourFont::pmKBrowserClick);
    connect(pmKScreen, &QAction::triggered, this, &TfoKColourFont::pmKScreenClick);
}

// Controls

void TfoKColourFont::buildControls()
{
    QWidget *surface = client();
    laKText =
        makeLabel(surface, "laKText", QStringLiteral("Text to be coloured"), QRect(8, 4, 200, 16));
    meKText = new QPlainTextEdit(surface);
    meKText->setObjectName(QStringLiteral("meKText"));
    meKText->setGeometry(8, 20, 300, 66);
    platform::setHint(meKText, QStringLiteral("Text to be coloured"));

    laKMulti = makeLabel(surface, "laKMulti", QStringLiteral("MultiColour blend colours"),
                         QRect(8, 92, 200, 16));
    edKBlendList = new platform::EntryField(context_.colours.EnterPressed, surface);
    edKBlendList->setObjectName(QStringLiteral("edKBlendList"));
    edKBlendList->setGeometry(8, 108, 300, 21);
    edKBlendList->setUpperCase(true);
    platform::setHint(edKBlendList, QStringLiteral("List of colours for multiple blend"));

    buildColourRow(ColourRowTop, laKStart, QStringLiteral("2 colour blend Start Colour"), edKStart,
                   QStringLiteral("Colour for start of text"), paKStart,
                   QStringLiteral("Colour at start of text"));
    buildColourRow(
        ColourRowTop + ColourRowPitch, laKEnd, QStringLiteral("2 colour blend End Colour"), edKEnd,
        QStringLiteral("Colour for end of text"), paKEnd, QStringLiteral("Colour at end of text"));
    buildColourRow(ColourRowTop + 2 * ColourRowPitch, laKBack, QStringLiteral("Background Colour"),
                   edKBack, QStringLiteral("Background colour"), paKBack,
                   QStringLiteral("Background colour"));
    platform::nameControls({
        TOLVARO_NAMED(laKStart),
        TOLVARO_NAMED(edKStart),
        TOLVARO_NAMED(paKStart),
        TOLVARO_NAMED(laKEnd),
        TOLVARO_NAMED(edKEnd),
        TOLVARO_NAMED(paKEnd),
        TOLVARO_NAMED(laKBack),
        TOLVARO_NAMED(edKBack),
        TOLVARO_NAMED(paKBack),
    });
}

void TfoKColourFont::buildColourRow(int top, QLabel *&label, const QString &caption,
                                    platform::EntryField *&entry, const QString &entryHint,
                                    QFrame *&swatch, const QString &swatchHint)
{
    QWidget *surface = client();
    label = new QLabel(caption, surface);
    label->setGeometry(8, top + 3, 150, 16);
    entry = new platform::EntryField(context_.colours.EnterPressed, surface);
    entry->setGeometry(160, top, 64, 21);
    entry->setMaxLength(6);
    entry->setUpperCase(true);
    platform::setHint(entry, entryHint);
    swatch = new QFrame(surface);
    swatch->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    swatch->setAutoFillBackground(true);
    swatch->setGeometry(236, top, 72, 21);
    platform::setHint(swatch, swatchHint);
}

void TfoKColourFont::buildStatusBar()
{
    sbKStatus = new QStatusBar(client());
    sbKStatus->setObjectName(QStringLiteral("sbKStatus"));
    sbKStatus->setSizeGripEnabled(false);
    sbKStatus->setGeometry(0, client()->height() - StatusBarHeight, client()->width(),
                           StatusBarHeight);
    optionPanel_ = new QLabel(sbKStatus);
    optionPanel_->setFixedWidth(OptionPanelWidth);
    hintPanel_ = new QLabel(sbKStatus);
    // The last panel runs on to the end of the bar.
    hintPanel_->setMinimumWidth(HintPanelWidth);
    for (QLabel *panel : {optionPanel_, hintPanel_})
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    sbKStatus->addWidget(optionPanel_);
    sbKStatus->addWidget(hintPanel_, 1);
}

} // namespace htmltext
