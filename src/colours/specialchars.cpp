/*
 * Turns a cell number into its character code, and the code into a numeric or named HTML
 * reference. specialCharCode is the base of both forms, and entityNameOf looks the code up in a
 * fixed table. Cell 3, for example, has code 34, value "&#34;" and name "&quot;".
 */
#include "colours/specialchars.h"

#include <array>

namespace colours {

namespace {

struct Entity {
    int code;
    // Holds the leading ampersand but not the semicolon, which specialCharName adds.
    const char *name;
};

// The entity names of HTML's Latin-1 set that these cells can show.
constexpr std::array<Entity, 68> Entities{{
    {34, "&quot"},    {38, "&amp"},     {60, "&lt"},      {62, "&gt"},      {169, "&copy"},
    {174, "&reg"},    {192, "&Agrave"}, {193, "&Aacute"}, {194, "&Acirc"},  {195, "&Atilde"},
    {196, "&Auml"},   {197, "&Aring"},  {198, "&AElig"},  {199, "&Ccedil"}, {200, "&Egrave"},
    {201, "&Eacute"}, {202, "&Ecirc"},  {203, "&Euml"},   {204, "&Igrave"}, {205, "&Iacute"},
    {206, "&Icirc"},  {207, "&Iuml"},   {208, "&ETH"},    {209, "&Ntilde"}, {210, "&Ograve"},
    {211, "&Oacute"}, {212, "&Ocirc"},  {213, "&Otilde"}, {214, "&Ouml"},   {216, "&Oslash"},
    {217, "&Ugrave"}, {218, "&Uacute"}, {219, "&Ucirc"},  {220, "&Uuml"},   {221, "&Yacute"},
    {222, "&THORN"},  {223, "&szlig"},  {224, "&agrave"}, {225, "&aacute"}, {226, "&acirc"},
    {227, "&atilde"}, {228, "&auml"},   {229, "&aring"},  {230, "&aelig"},  {231, "&ccedil"},
    {232, "&egrave"}, {233, "&eacute"}, {234, "&ecirc"},  {235, "&euml"},   {236, "&igrave"},
    {237, "&iacute"}, {238, "&icirc"},  {239, "&iuml"},   {240, "&eth"},    {241, "&ntilde"},
    {242, "&ograve"}, {243, "&oacute"}, {244, "&ocirc"},  {245, "&otilde"}, {246, "&ouml"},
    {248, "&oslash"}, {249, "&ugrave"}, {250, "&uacute"}, {251, "&ucirc"},  {252, "&uuml"},
    {253, "&yacute"}, {254, "&thorn"},  {255, "&yuml"},
}};

} // namespace

int specialCharCode(int cell)
{
    // Each step jumps over a block of characters left out of the grid. Cells 1 to 16 are codes 32
    // to 47, 17 to 23 are 58 to 64, 24 to 29 are 91 to 96, 30 to 33 are 123 to 126, and 34 to 128
    // are 161 to 255. The cell number itself is not checked.
    if (cell <= 16)
        return cell + 31;
    if (cell <= 23)
        return cell + 41;
    if (cell <= 29)
        return cell + 67;
    if (cell <= 33)
        return cell + 93;
    return cell + 127;
}

QString specialCharValue(int cell)
{
    return QStringLiteral("&#") + QString::number(specialCharCode(cell)) + u';';
}

QString entityNameOf(int code)
{
    for (const Entity &e : Entities)
        if (e.code == code)
            return QString::fromLatin1(e.name);
    // A code without a table row, such as 35, ends here.
    return {};
}

QString specialCharName(int cell)
{
    const QString name = entityNameOf(specialCharCode(cell));
    // An empty name stays empty, so callers can test for it and no lone semicolon appears.
    return name.isEmpty() ? name : name + u';';
}

} // namespace colours
