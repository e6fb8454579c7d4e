#pragma once
// "Crear Base De Datos": the kind of database a new company gets. "Proceder"
// opens FrmCrearEmpresa with the kind chosen (the desktop kind unless the
// user picks the server) and closes this window when that one has closed.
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
    // The name of the company FrmCrearEmpresa made (without the prefix);
    // empty when none was.
    const QString& empresa_creada() const { return creada_; }

    QRadioButton* Option1;  // "Escritorio (SQLite)": desktop kind
    QRadioButton* Option2;  // "MySql": server kind
    QPushButton* cmdAceptar;
    QPushButton* cmdAalir;

private:
    void proceder();
    QString plantilla_;
    QString creada_;
};
