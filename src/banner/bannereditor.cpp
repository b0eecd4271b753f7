/*
 * Constructs the session, status services, window and dialogs in declaration order, then hands the
 * window its dialogs, which need it first as owner.
 */
#include "banner/bannereditor.h"

namespace banner {

BannerEditor::BannerEditor(shell::AppContext &context, htmltext::StopListStore &stopList)
    : session(stopList), window(context, session, status),
      details(context, session, status, &window), text(context, session, status, &window),
      image(context, session, status, &window), shape(context, session, status, &window)
{
    window.setDialogs(&details, &text, &image, &shape);
}

} // namespace banner
