#pragma once
// The per-user settings store: text values by application, section and key.
// The suite's applications are "SistFPW" (log-on: last company and login),
// "SistNPW" (payroll windows' options), "SistTZP" and "TZM"; the program's
// own settings (company creation) live under "Tazvel". Window options are
// saved the moment they change and read back when the window opens.
#include <QString>

QString leer_ajuste(const QString& aplicacion, const QString& seccion, const QString& clave,
                    const QString& defecto = QString());
void guardar_ajuste(const QString& aplicacion, const QString& seccion, const QString& clave, const QString& valor);
