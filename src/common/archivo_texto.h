#pragma once
// The text files the banks and the state bodies take: each line turned into
// Windows-1252 (the code page their programs read) and ended by a carriage
// return and a line feed, nothing before the first line or after the last.
// A file is written whole or not at all: a character the code page lacks,
// or a failure while writing, leaves no file (and a file of the same name as
// it was).
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "bd/resultado.h"

// The bytes of the file: every line in Windows-1252 followed by CR LF.
// Fails at the first character Windows-1252 lacks, naming its line (1 the
// first) and the character.
Resultado<QByteArray> lineas_windows_1252(const QStringList& lineas);

// Writes those bytes to `ruta`, replacing a file of that name only once
// they are all written. Fails naming the file and the reason (a missing
// folder, no rights, a full disk) or, as above, the line.
Resultado<void> escribir_lineas_windows_1252(const QString& ruta, const QStringList& lineas);
