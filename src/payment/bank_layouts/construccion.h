#pragma once
// What the layouts' builders share: the build that may stop half-way, the
// worker named in a failure, the run's total and rows read before any line,
// and the typed numbers some layouts zero-fill.
#include <functional>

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
                             LecturaArchivo& l, const VarianteFilas& v = {});

// Whether the worker's account, trimmed, is not of 20 characters; the
// warning naming those workers (empty for none).
bool cuenta_incompleta(const FilaNeto& f);
QString aviso_cuentas_incompletas(const QStringList& trabajadores);

// An account's last ten digits (every "-" dropped) as a number of
// `digitos`; an empty account is all zeros.
Resultado<QString> diez_ultimos(const QString& cuenta, int digitos, const QString& campo);

// A field of `n` blanks or zeros.
QString blancos(int n);
QString ceros(int n);

// The company's tax id trimmed without "-"; a blank one is refused (no
// letter nor number to write).
Resultado<QString> rif_sin_guiones(const QString& rif);

// A number as typed (a document or affiliation number) zero-filled to at
// least `digitos`; a longer one is written whole. Fails, naming `campo`,
// when it holds something else than digits.
Resultado<QString> numero_tecleado(const QString& valor, int digitos, const QString& campo);

// The run's total in cents, a failure saying it is the total.
Resultado<QString> total_en_centavos(const Decimal& total, int digitos);
// The same from the total as the window shows it ("###,###.00"), read back.
Resultado<QString> total_mostrado_en_centavos(const Decimal& total, int digitos);

// A layout of the transfer-account rows that writes a record per worker
// paid above 0 (or, `todos`, per row whatever its net pay): its header's
// first part and, after the workers, what follows it (no header when
// `cabecera` is empty; no `cierre`, nothing), and a worker's record; the
// rows read as `variante` asks.
struct DisenoCobrados {
    std::function<Resultado<QString>(const Decimal& total)> cabecera;
    std::function<Resultado<QString>(int registros, const Decimal& total)> cierre;
    std::function<Resultado<QString>(const FilaNeto&)> registro;
    bool todos = false;
    VarianteFilas variante;
};
// Its build: the header begun, one record per worker written, counted, and
// the header completed with the count. The unpaid are in the run's total
// all the same.
Resultado<ArchivoBanco> archivo_cobrados(Conexion& c, const SeleccionArchivoBanco& s, const DisenoCobrados& x);
