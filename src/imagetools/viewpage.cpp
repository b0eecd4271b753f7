/*
 * Builds the HTML page that shows picked pictures and finds the figures printed under each one.
 * measureImage and fileSizeText look a file up and give the kinds of value a ViewPageEntry
 * carries. viewPageLines sets the entries into HTML, passing names through htmlText for text and
 * fileReference for addresses, and pageBytes turns its lines into bytes. The functions share no
 * state.
 */
#include "imagetools/viewpage.h"

#include <QFileInfo>

namespace imagetools {

QString htmlText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    // Going by UCS-4 keeps a character above U+FFFF whole: U+1F600 becomes one reference, 128512,
    // and not two surrogate halves.
    for (const char32_t c : text.toUcs4()) {
        switch (c) {
        case U'&':
            out += QLatin1String("&amp;");
            break;
        case U'<':
            out += QLatin1String("&lt;");
            break;
        case U'>':
            out += QLatin1String("&gt;");
            break;
        case U'"':
            out += QLatin1String("&quot;");
            break;
        default:
            // The page names no character set: outside printable ASCII only
            // a numeric reference reads the same in every browser.
            if (c < 0x20 || c >= 0x7F)
                out += QStringLiteral("&#%1;").arg(static_cast<quint32>(c));
            else
                out += QChar(static_cast<char16_t>(c));
        }
    }
    return out;
}

QString fileReference(const QString &path)
{
    // Unreserved characters and the path's own separators stay as they are;
    // everything else, UTF-8 encoded, is percent-encoded.
    const QByteArray encoded = path.toUtf8().toPercentEncoding("/");
    // A path that starts with a slash brings the third slash of the URL itself; any other gets one
    // here, or its first part would stand where a host name belongs.
    return QStringLiteral("file://") + (path.startsWith(u'/') ? QString() : QStringLiteral("/")) +
           QString::fromLatin1(encoded);
}

// sizeText goes in without htmlText, so it must be plain digits or empty, as fileSizeText returns
// it.
QStringList viewPageLines(const QString &imageFolder, const QList<ViewPageEntry> &entries)
{
    QStringList lines{QStringLiteral("<HTML>"),
                      QStringLiteral("<HEAD>"),
                      QStringLiteral("<TITLE>Display images</TITLE>"),
                      QStringLiteral("</HEAD>"),
                      QStringLiteral("<BODY>"),
                      QStringLiteral("<CENTER>"),
                      QStringLiteral("<H1>Images from</H1>"),
                      QStringLiteral("<H2>") + htmlText(imageFolder) + QStringLiteral("</H2>"),
                      QStringLiteral("</CENTER>")};
    for (const ViewPageEntry &entry : entries) {
        // The reference needs no htmlText: percent-encoding has already turned a quote into %22
        // and an ampersand into %26.
        lines << QStringLiteral("<IMG SRC=\"") + fileReference(imageFolder + entry.name) +
                     QStringLiteral("\">");
        // Joined rather than filled in: a name may hold "%1".
        lines << QStringLiteral("<PRE>") + htmlText(entry.name) + QStringLiteral("      Width ") +
                     QString::number(entry.size.width) + QStringLiteral("    Height ") +
                     QString::number(entry.size.height) + QStringLiteral("    File Size ") +
                     entry.sizeText + QStringLiteral("</PRE>");
    }
    lines << QStringLiteral("</BODY>") << QStringLiteral("</HTML>");
    return lines;
}

QByteArray pageBytes(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

formats::SizeResult measureImage(const QString &path)
{
    // The text after the last dot decides, so "a.b.PNG" is read as png.
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension == QLatin1String("bmp"))
        return formats::GetBMPSize(path);
    if (extension == QLatin1String("jpg") || extension == QLatin1String("jpeg"))
        return formats::GetJPEGSize(path);
    if (extension == QLatin1String("gif"))
        return {formats::GetGIFSize(path), {}};
    if (extension == QLatin1String("png"))
        return formats::GetPNGSize(path);
    return {};
}

QString fileSizeText(const QString &path)
{
    const QFileInfo info(path);
    // Keeps a missing file, which gives empty text, apart from an empty one, which gives "0".
    if (!info.exists())
        return {};
    return QString::number(info.size());
}

} // namespace imagetools
