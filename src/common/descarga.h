#pragma once
#include <QString>

// Downloads a web address to a file; true when the server answered with
// success and the file was written. Waits at most `espera_ms`.
bool descargar_url(const QString& direccion, const QString& archivo, int espera_ms = 30000);
