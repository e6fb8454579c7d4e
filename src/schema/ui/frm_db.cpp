/*
 * Asks which kind of database a new company gets and passes the choice on to the creation window.
 * The template path travels the same way, from this window into the next one. The name of the
 * company made comes back in the other direction and is kept here for the caller.
 */
#include "schema/ui/frm_db.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/ui/estilo_ventana.h"
#include "schema/empresa_nueva.h"
#include "schema/ui/frm_crear_empresa.h"

FrmDb::FrmDb(QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      plantilla_(ruta_plantilla_escritorio())
{
    setObjectName(QStringLiteral("FrmDb"));
    setWindowTitle(QStringLiteral("Crear Base De Datos"));
    setModal(true);

    auto* marco = new QGroupBox(QStringLiteral("Seleccione"), this);
    Option2 = new QRadioButton(QStringLiteral("MySql"), marco);
    Option2->setObjectName(QStringLiteral("Option2"));
    // The desktop kind is an SQLite file, and the one chosen unless the
    // user picks the server.
    Option1 = new QRadioButton(QStringLiteral("Escritorio (SQLite)"), marco);
    Option1->setObjectName(QStringLiteral("Option1"));
    // Radio buttons under one parent exclude each other, so choosing the server option clears this
    // one.
    Option1->setChecked(true);
    auto* opciones = new QVBoxLayout(marco);
    opciones->addWidget(Option2);
    opciones->addWidget(Option1);

    cmdAceptar = new QPushButton(QStringLiteral("Proceder"), this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdAceptar->setAutoDefault(false);
    cmdAalir = new QPushButton(QStringLiteral("Salir"), this);
    cmdAalir->setObjectName(QStringLiteral("cmdAalir"));
    cmdAalir->setAutoDefault(false);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdAceptar);
    botones->addWidget(cmdAalir);

    auto* todo = new QVBoxLayout(this);
    todo->addWidget(marco);
    todo->addLayout(botones);
    todo->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdAceptar, &QPushButton::clicked, this, &FrmDb::proceder);
    // Esc closes the window as "Salir" does (QDialog's reject).
    connect(cmdAalir, &QPushButton::clicked, this, &QDialog::reject);
    aplicar_estilo(this);
}

std::optional<TipoBase> FrmDb::tipo_elegido() const
{
    if (Option1->isChecked())
        return TipoBase::Escritorio;
    if (Option2->isChecked())
        return TipoBase::Servidor;
    // Not reached through the window's own buttons, since one option starts checked; it covers
    // code that clears both.
    return std::nullopt;
}

void FrmDb::proceder()
{
    // The window lives on the stack and exec() blocks until it closes, so the name must be copied
    // out before this method returns. This window is accepted even if no company was made; an
    // empty name tells the caller so.
    FrmCrearEmpresa crear(tipo_elegido(), this);
    crear.poner_plantilla(plantilla_);
    crear.exec();
    creada_ = crear.empresa_creada();
    accept();
}
