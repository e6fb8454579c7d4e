#pragma once
// What the layouts' builders share: the build that may stop half-way, the
// worker named in a failure, the run's total and rows read before any line,
// and the typed numbers some layouts zero-fill.
#include "payment/archivo_banco.h"

class Conexion;

// The part of the build that may stop half-way: each step adds its lines to
// `a` or answers why it stopped.
template <typename Pasos>
ArchivoBanco construir(ArchivoBanco a, Pasos pasos)
{
    const Resultado<void> r = pasos(a);
    a.completo = r.ok();
    if (!r)
        a.fallo = r.error();
    return a;
}

// A worker's failure, naming him.
Fallo del_trabajador(const FilaNeto& f, const Fallo& fallo);

// The run's total (kept in `a` for the window) and its rows, read before any
// line.
struct LecturaArchivo {
    Decimal total;
    std::vector<FilaNeto> filas;
};
Resultado<void> leer_archivo(Conexion& c, const SeleccionArchivoBanco& s, CuentasFilas cuentas, ArchivoBanco& a,
                             LecturaArchivo& l);

// A number as typed (a document or affiliation number) zero-filled to at
// least `digitos`; a longer one is written whole. Fails, naming `campo`,
// when it holds something else than digits.
Resultado<QString> numero_tecleado(const QString& valor, int digitos, const QString& campo);
