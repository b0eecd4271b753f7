#include "platform/controlnames.h"

#include <QObject>
#include <QString>

namespace platform {

void nameControls(std::initializer_list<NamedControl> controls)
{
    for (const NamedControl &c : controls)
        c.control->setObjectName(QString::fromLatin1(c.name));
}

} // namespace platform
