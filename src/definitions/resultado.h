#pragma once
// The outcome of a change of the payroll definitions.
#include <QString>

struct ResultadoDefinicion {
    bool hecho = false;
    QString error;  // why nothing was written
    int id = 0;     // the row the change was about (a new process's id)
};

// A change refused for that reason.
ResultadoDefinicion definicion_rechazada(const QString& motivo);
// A change whose statement failed: "Ha sucedido el siguiente error " and
// the failure's description (ultimo_error()).
ResultadoDefinicion definicion_fallida();
