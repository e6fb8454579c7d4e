#pragma once
// Small control makers the attendance windows share.
#include <QDate>
#include <QDateEdit>
#include <QPushButton>
#include <QString>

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
