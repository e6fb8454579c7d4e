#pragma once
// The outcome of a change of the payroll definitions.
#include <QString>

struct ResultadoDefinicion {
    bool hecho = false;
    QString error;  // why nothing was written
    int id = 0;     // the row the change was about (a new process's id)
};
