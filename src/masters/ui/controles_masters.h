#pragma once
// Small control makers the attendance windows share.
#include <QDate>
#include <QDateEdit>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <initializer_list>

// A named button that Enter never presses (Enter belongs to the boxes).
inline QPushButton* boton_asistencia(QWidget* padre, const char* nombre, const QString& texto)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QLatin1String(nombre));
    b->setAutoDefault(false);
    return b;
}

// A named date box on today, "dd/MM/yyyy" with the calendar drop-down.
inline QDateEdit* fecha_asistencia(QWidget* padre, const char* nombre)
{
    auto* f = new QDateEdit(QDate::currentDate(), padre);
    f->setObjectName(QLatin1String(nombre));
    f->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    f->setCalendarPopup(true);
    return f;
}

// The fields of a worker's attendance dialog: the worker's code and name
// ("Trabajdor:") on the first row; the dialog adds its own rows below.
inline QFormLayout* campos_asistencia(QLineEdit* codigo, QLineEdit* nombre)
{
    auto* trabajador = new QHBoxLayout;
    trabajador->addWidget(codigo);
    trabajador->addWidget(nombre, 1);
    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Trabajdor:"), trabajador);
    return campos;
}

// Lays the dialog out: the fields on top, the list taking the height, the
// buttons at the bottom right.
inline void disponer_asistencia(QDialog* ventana, QFormLayout* campos, QTreeWidget* lista,
                                std::initializer_list<QPushButton*> botones)
{
    auto* fila = new QHBoxLayout;
    fila->addStretch();
    for (QPushButton* b : botones)
        fila->addWidget(b);
    auto* todo = new QVBoxLayout(ventana);
    todo->addLayout(campos);
    todo->addWidget(lista, 1);
    todo->addLayout(fila);
}
