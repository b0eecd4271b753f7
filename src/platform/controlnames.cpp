/*
 * Copies each listed Latin-1 name onto its control, as object name or as accessible name; every
 * pointer in the list must be valid.
 */
#include "platform/controlnames.h"

#include <QObject>
#include <QString>
#include <QWidget>

namespace platform {

void nameControls(std::initializer_list<NamedControl> controls)
{
    for (const NamedControl &c : controls)
        c.control->setObjectName(QString::fromLatin1(c.name));
}

void setSpokenNames(std::initializer_list<SpokenName> controls)
{
    for (const SpokenName &c : controls)
        c.control->setAccessibleName(QString::fromLatin1(c.name));
}

} // namespace platform
