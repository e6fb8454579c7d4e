#pragma once
// FrmRepHP, "Honorarios Profesionales": the purchase documents behind the
// INCES declaration's fees row, for the three months ending with the month
// of the date it is given (the declaration's quarter). A modal window of
// fixed size whose grid fills it; built once, when it opens.
#include <QDate>
#include <QDialog>

class GridHoja;

class FrmRepHP : public QDialog {
    Q_OBJECT
public:
    FrmRepHP(QWidget* padre, const QDate& hasta);

    GridHoja* fpReporte;
};
