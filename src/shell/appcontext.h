#pragma once
// What every window of the program shares: the colours and the way a tool
// asks for one, the entry fields' Enter flag, the temporary page, and the services by which a tool
// reaches the rest of the program without knowing its windows.

#include "shell/appservices.h"
#include "shell/colourrequest.h"
#include "shell/colourstate.h"
#include "shell/temppage.h"

namespace shell {

struct AppContext {
    SharedColours colours;
    // Enter was typed in an entry field: the fields of every window share it.
    bool EnterPressed = false;
    TempPage tempPage;
    AppServices services;
    ColourRequests requests{colours, services};
};

} // namespace shell
