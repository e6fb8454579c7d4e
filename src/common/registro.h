#pragma once
// The program's log: what fails without a message for the user (a step of
// the upgrade, a failure a window let escape, an audit row that could not be
// written) is written here through Qt's logging categories. The program
// sends the log to the error output and to the file "tazvel.log" of the data
// folder; tests leave it on the error output.
#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(registro_esquema)   // "tazvel.esquema": creation and upgrades
Q_DECLARE_LOGGING_CATEGORY(registro_ingreso)   // "tazvel.ingreso": start-up and log-on
Q_DECLARE_LOGGING_CATEGORY(registro_ventanas)  // "tazvel.ventanas": the frame and its windows
Q_DECLARE_LOGGING_CATEGORY(registro_datos)     // "tazvel.datos": statements and shared services

// Sends the log to the error output and appends it, one dated line a
// message, to the file at `ruta` (its folder is made when missing). False
// when the file cannot be opened: the log then goes to the error output only.
bool instalar_registro(const QString& ruta);
// The log file of the program: "tazvel.log" in the data folder.
QString ruta_registro();
