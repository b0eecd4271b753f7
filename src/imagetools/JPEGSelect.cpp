#include "imagetools/JPEGSelect.h"

#include "platform/fonts.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace imagetools {

namespace {

constexpr int LowestQuality = 1;
constexpr int HighestQuality = 100;

platform::WindowLayout jpegLayout()
{
    platform::WindowLayout layout;
    layout.caption = QStringLiteral("JPEG Compression");
    layout.left = 280;
    layout.top = 200;
    layout.width = 236;
    layout.height = 118;
    layout.clientSizeGiven = true;
    layout.noTitleButtons = true;
    // Above the tools that stay on top and open it.
    layout.stayOnTop = true;
    // The dialog keeps the desktop's own colour rather than the tools' blue.
    layout.colour = platform::fromQColor(QApplication::palette().color(QPalette::Window));
    return layout;
}

QLabel *label(QWidget *parent, const char *name, const QString &text, int x, int y)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->move(x, y);
    l->adjustSize();
    return l;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption, int x)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(x, 88, 75, 25);
    return b;
}

} // namespace

TfoRJPEG::TfoRJPEG(shell::AppContext &context) : ToolWindow(jpegLayout())
{
    Q_UNUSED(context);
    setObjectName(QStringLiteral("TfoRJPEG"));
    setFont(platform::pointFont(QStringLiteral("MS Sans Serif"), 8));
    QWidget *surface = client();
    laRSize = label(surface, "laRSize", QStringLiteral("File Size"), 92, 4);
    laRLow = label(surface, "laRLow", QStringLiteral("Low"), 10, 23);
    laRHigh = label(surface, "laRHigh", QStringLiteral("High"), 199, 23);
    laRQuality = label(surface, "laRQuality", QStringLiteral("Image quality"), 83, 44);
    laQPercent = label(surface, "laQPercent", QStringLiteral("Compression quality"), 75, 72);

    sbRCompression = new QScrollBar(Qt::Horizontal, surface);
    sbRCompression->setObjectName(QStringLiteral("sbRCompression"));
    sbRCompression->setGeometry(44, 23, 145, 16);
    sbRCompression->setRange(LowestQuality, HighestQuality);
    sbRCompression->setSingleStep(1);
    sbRCompression->setPageStep(1);

    edRPercent = new QLineEdit(surface);
    edRPercent->setObjectName(QStringLiteral("edRPercent"));
    edRPercent->setReadOnly(true);
    edRPercent->setGeometry(103, 87, 29, 21);

    buROK = button(surface, "buROK", QStringLiteral("OK"), 16);
    buRCancel = button(surface, "buRCancel", QStringLiteral("Cancel"), 144);

    connect(sbRCompression, &QScrollBar::valueChanged, this, &TfoRJPEG::sbRCompressionChange);
    connect(buROK, &QPushButton::clicked, this, &TfoRJPEG::buROKClick);
    connect(buRCancel, &QPushButton::clicked, this, &TfoRJPEG::buRCancelClick);
}

void TfoRJPEG::sbRCompressionChange()
{
    edRPercent->setText(QString::number(sbRCompression->value()));
}

void TfoRJPEG::buROKClick()
{
    setModalResult(mrOK);
}

void TfoRJPEG::buRCancelClick()
{
    setModalResult(mrCancel);
}

namespace {

TfoRJPEG::Answer &installedAnswer()
{
    static TfoRJPEG::Answer answer;
    return answer;
}

} // namespace

TfoRJPEG::Answer TfoRJPEG::installAnswer(Answer answer)
{
    std::swap(installedAnswer(), answer);
    return answer;
}

const TfoRJPEG::Answer &TfoRJPEG::answer()
{
    return installedAnswer();
}

int AskJpegQuality(TfoRJPEG &dialog)
{
    dialog.edRPercent->setText(QString::number(DefaultJpegQuality));
    dialog.sbRCompression->setValue(DefaultJpegQuality);
    const TfoRJPEG::Answer &answer = TfoRJPEG::answer();
    const int result = answer ? answer(dialog) : dialog.ShowModal();
    return result == mrOK ? dialog.sbRCompression->value() : DefaultJpegQuality;
}

int AskJpegQuality(shell::AppContext &context)
{
    if (std::optional<int> quality = context.services.askJpegQuality())
        return *quality;
    TfoRJPEG dialog(context);
    return AskJpegQuality(dialog);
}

} // namespace imagetools
