#pragma once
// frmAcercade, "Acerca de Tazvel Manager": the about box. Opening it writes
// the audit row "Entró a " + its caption (module "Ayuda"); it shows the
// program's version and a description that the opener may replace, the
// system's information (FrmInfoSistema), and leads to the maintenance
// window (administrators only: the opener checks).
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class FrmAcercade : public QDialog {
    Q_OBJECT
public:
    explicit FrmAcercade(QWidget* padre = nullptr);

    // The title and the description the opener shows.
    void poner_textos(const QString& titulo, const QString& descripcion);

    // "&Info. del sistema...": FrmInfoSistema, modal.
    void info_sistema();
    // "Ventana de Ayuda": the maintenance window, modal.
    void ayuda();

    QLabel* lblTitle;
    QLabel* lblDescription;
    QLabel* lblVersion;
    QPushButton* cmdOK;
    QPushButton* cmdSysInfo;
    QPushButton* cmdAyuda;
};

// The description the main frame gives the about box.
QString descripcion_nomina();

// "Información del sistema": the machine and the libraries the program runs
// on (common/info_sistema.h) in a read-only box, and "Aceptar".
class FrmInfoSistema : public QDialog {
    Q_OBJECT
public:
    explicit FrmInfoSistema(QWidget* padre = nullptr);

    QPlainTextEdit* txtInfo;
    QPushButton* cmdOK;
};
