#pragma once
// The two repair commands of the maintenance window: they lay the base
// schema's tables and keys again on the open company, for a database that
// lacks part of them. The repair scripts are a near copy of the base scripts
// (schema/datos/reparacion.txt holds their differences).
//
// Each statement is tried once; one that fails is passed over and the next
// one runs. A failure because the table or constraint is already there is
// what a complete database gives and is not reported; the others are
// counted, and the closing message says how many there were.
#include <QString>
#include <QStringList>
#include <vector>

#include "bd/resultado.h"
#include "schema/esquema.h"
#include "schema/llaves.h"

class Conexion;

struct ResultadoReparacion {
    int sentencias = 0;    // statements tried
    int fallidas = 0;      // of them, failed (passed over)
    int inesperadas = 0;   // failures other than "already there"
    QStringList detalles;  // "table: error" of each unexpected failure
};

// The repair table script: the statements in order (a table may appear
// twice, as in the base script).
const std::vector<Tabla>& tablas_reparacion();
// The repair key script.
const std::vector<SentenciaLlaves>& llaves_reparacion();

// Lays the repair table script on the connection, in the connection's kind.
ResultadoReparacion reparar_tablas(Conexion& c);
// Runs the repair key script. On the desktop kind the keys come with the
// tables (SQLite adds no constraint to an existing table): nothing to run.
ResultadoReparacion reparar_llaves(Conexion& c);

// The closing messages: "listo" and "Proceso Completado" when nothing
// unexpected failed; otherwise a failure whose message adds the count and
// the failures (the window shows either: schema/ui/reparacion_ventana.h).
Resultado<QString> cierre_reparacion_tablas(const ResultadoReparacion& r);
Resultado<QString> cierre_reparacion_llaves(const ResultadoReparacion& r);

// The two repair scripts.
struct ScriptsReparacion {
    std::vector<Tabla> tablas;
    std::vector<SentenciaLlaves> llaves;
};
// Reads the differences' text into the two scripts (tests and the loader);
// refused with every line it cannot read.
Resultado<ScriptsReparacion> leer_reparacion(const QString& texto);
