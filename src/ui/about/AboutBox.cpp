/*
 * Gathers the maker details and the version compiled into this build and shows them in a modal
 * About dialog.
 */
#include "ui/about/AboutBox.h"

#include "ui/about/CAboutDlg.h"

namespace byteloom {

AboutMaker BuildAboutMaker()
{
#if defined(BYTELOOM_MAKER_NAME) && defined(BYTELOOM_MAKER_WEB) && defined(BYTELOOM_MAKER_YEAR)
    return {BYTELOOM_MAKER_NAME, BYTELOOM_MAKER_WEB, BYTELOOM_MAKER_YEAR};
#else
    return {};
#endif
}

QString BuildVersionText()
{
#ifdef BYTELOOM_VERSION
    return QStringLiteral(BYTELOOM_VERSION);
#else
    return {};
#endif
}

void ShowAboutBox(QWidget* parent)
{
    CAboutDlg dialog(BuildAboutMaker(), BuildVersionText(), parent);
    dialog.exec();
}

}  // namespace byteloom
