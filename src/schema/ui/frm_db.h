#pragma once
// "Crear Base De Datos": the kind of database a new company gets. "Proceder"
// opens FrmCrearEmpresa with the kind chosen and closes this window when that
// one has closed.
#include <QDialog>
#include <optional>

#include "bd/dialecto.h"

class QPushButton;
class QRadioButton;

class FrmDb : public QDialog {
    Q_OBJECT
public:
    explicit FrmDb(QWidget* padre = nullptr);

    // The kind chosen; none when neither option is.
    std::optional<TipoBase> tipo_elegido() const;
    // The desktop-company template FrmCrearEmpresa copies (the one beside
    // the program unless given).
    void poner_plantilla(const QString& ruta) { plantilla_ = ruta; }

    QRadioButton* Option1;  // "Microsoft Acces": desktop kind
    QRadioButton* Option2;  // "MySql": server kind
    QPushButton* cmdAceptar;
    QPushButton* cmdAalir;

private:
    void proceder();
    QString plantilla_;
};
