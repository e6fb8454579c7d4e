#include "shell/ui/mdi_principal.h"

#include <QMdiArea>
#include <QStatusBar>

MDIPrincipal::MDIPrincipal(QWidget* padre) : QMainWindow(padre), area_(new QMdiArea(this))
{
    setObjectName(QStringLiteral("MDIPrincipal"));
    setWindowTitle(QStringLiteral("Tazvel Manager"));
    setCentralWidget(area_);
    statusBar();
    resize(1024, 700);
}
