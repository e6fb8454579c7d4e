#pragma once
// What the layouts' builders share: the build that may stop half-way, the
// worker named in a failure, the run's total and rows read before any line,
// and the typed numbers some layouts zero-fill.
#include <functional>
#include <optional>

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

// A worker's record added to the file: its line, and the worker among
// those the file credits.
void abonar(ArchivoBanco& a, const FilaNeto& f, const QString& linea);
// A worker of the run the file leaves out, and why.
void dejar_fuera(ArchivoBanco& a, const FilaNeto& f, MotivoFuera motivo);

// A worker's failure, naming him.
Fallo del_trabajador(const FilaNeto& f, const Fallo& fallo);

// The workers whose records a layout cannot write: the build goes on
// through every worker, so that its refusal names each one, a line each
// ("Trabajador 2 PEREZ JOSE: El nombre ..."); the lines of the others stay
// built, the file incomplete.
class FallosRegistros {
public:
    void agregar(const FilaNeto& f, const Fallo& fallo);
    // None, or every worker's failure.
    Resultado<void> resultado() const;

private:
    std::optional<Fallo> fallo_;
};

// The run's total (kept in `a` for the window) and its rows, read before any
// line. Every worker of the run is read whatever his account and bank: the
// workers whose lines were paid apart (by cheque, in cash, or by another
// account), leaving nothing above 0 to credit (FilaNeto::pagado_aparte),
// the workers without an account to credit, in a transfer layout those whose
// account is of another kind than "CA" or "CC", with the selection's bank
// those of another, those whose cédula the files' rule refuses for a
// field of `digitos_cedula` (0: any width; workers/cedula_archivos.h), and
// those whose credit is 0,00 or below (no payment books it, no layout
// writes a sign) are left out of both and kept in `a.fuera` with why:
// every layout names whom it leaves out, in the same words, and is built
// for the others. The rows are those it credits, each above 0; the total
// is their sum.
struct LecturaArchivo {
    Decimal total;
    std::vector<FilaNeto> filas;
};
Resultado<void> leer_archivo(Conexion& c, const SeleccionArchivoBanco& s, CuentasFilas cuentas, int digitos_cedula,
                             ArchivoBanco& a, LecturaArchivo& l, const VarianteFilas& v = {});

// Whether the worker's account, trimmed, is not of 20 characters; the
// warning naming those workers (empty for none).
bool cuenta_incompleta(const FilaNeto& f);
// A worker's account in a field of 20: its digits (the "-" and blanks
// between their groups dropped), blank-filled when fewer. One of more
// digits, or holding anything else, fails quoting it whole.
Resultado<QString> cuenta_en_20(const QString& nro_cb);
// Whether its digits are fewer than 20.
bool cuenta_corta(const FilaNeto& f);
QString aviso_cuentas_incompletas(const QStringList& trabajadores);

// An account's last ten digits (every "-" dropped) as a number of
// `digitos`; an empty account is all zeros. A failure quotes the account
// whole.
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
// The total as the window shows it ("###,###.00"), read back.
Resultado<Decimal> total_mostrado(const Decimal& total);
// That in cents.
Resultado<QString> total_mostrado_en_centavos(const Decimal& total, int digitos);

// The company's tax id as two fields: its letter, then what follows it
// without "-" zero-filled to `digitos`. Fails when it is blank (the letter
// has a field of its own) or not digits after the letter.
Resultado<QString> rif_letra_y_numero(const QString& rif, int digitos);

// Why a layout that draws batch numbers cannot start: the window gave no
// generator.
Resultado<void> con_sorteo(const DatosArchivoBanco& d);

// A field of a file of separated fields; fails, naming `campo`, when it
// holds the separator (the fields behind it would shift).
Resultado<QString> sin_separador(const QString& valor, QChar separador, const QString& campo);

// The width of the layout's cédula field (DisenoBanco::digitos_cedula,
// the files' one rule's; 0: any).
int campo_cedula(int diseno);

// The record of a credit to a card (and of Banesco's food tickets):
// nationality letter as stored, identity zero-filled to its field
// (`digitos_cedula`, 9), two blanks, the net pay in cents in 21, the
// sending date "ddMMyyyy"; 41 characters.
Resultado<QString> registro_abono(const FilaNeto& f, const QDate& fecha_envio, int digitos_cedula);

// A layout of the transfer-account rows that writes a record per worker
// it credits (leer_archivo): its header's first part and, after the
// workers, what follows it (no header when `cabecera` is empty; no
// `cierre`, nothing), and a worker's record; the rows read as `variante`
// asks.
struct DisenoCobrados {
    std::function<Resultado<QString>(const Decimal& total)> cabecera;
    std::function<Resultado<QString>(int registros, const Decimal& total)> cierre;
    std::function<Resultado<QString>(const FilaNeto&)> registro;
    VarianteFilas variante;
    int digitos_cedula = 0;  // the width of the record's cédula field; 0: any
};
// Its build: the header begun, one record per worker written, counted, and
// the header completed with the count and the total it credits.
Resultado<ArchivoBanco> archivo_cobrados(Conexion& c, const SeleccionArchivoBanco& s, const DisenoCobrados& x);
