/*
 * Plays the system beep whatever the kind, since the kind is ignored.
 */
#include "ui/platform/QtBeeper.h"

#include <QApplication>

namespace byteloom {

void QtBeeper::Beep(BeepKind /*kind*/)
{
    QApplication::beep();
}

}  // namespace byteloom
