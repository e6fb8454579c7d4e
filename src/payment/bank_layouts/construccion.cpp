/*
 * Gives the layouts their common steps: sorting the run's workers into credited and left out,
 * turning typed values into fixed-width fields, and gathering failures. leer_archivo fills the
 * total and the rows before a layout writes its records; abonar then keeps each line and its
 * worker together. archivo_cobrados joins these steps for layouts that need only a header, a
 * record and a closing part.
 */
#include "payment/bank_layouts/construccion.h"

#include <algorithm>

#include "common/formato.h"

Fallo del_trabajador(const FilaNeto& f, const Fallo& fallo)
{
    return fallo.con_prefijo(QStringLiteral("Trabajador ") + trabajador_fila(f) + QStringLiteral(": "));
}

// The first failure is kept as it is and later ones add only their message to it, one per line, so
// the result is a single Fallo however many workers fail.
void FallosRegistros::agregar(const FilaNeto& f, const Fallo& fallo)
{
    const Fallo del = del_trabajador(f, fallo);
    fallo_ = fallo_ ? fallo_->con_mensaje(fallo_->mensaje() + QLatin1Char('\n') + del.mensaje()) : del;
}

Resultado<void> FallosRegistros::resultado() const
{
    if (fallo_)
        return *fallo_;
    return {};
}

// Both lists grow together, so the workers credited match the records written. Header and trailer
// lines go straight to a.lineas, without a worker.
void abonar(ArchivoBanco& a, const FilaNeto& f, const QString& linea)
{
    a.lineas << linea;
    a.abonos.push_back(f);
}

void dejar_fuera(ArchivoBanco& a, const FilaNeto& f, MotivoFuera motivo)
{
    a.fuera.push_back({f, motivo});
}

// A worker who fails several tests is left out once, with the reason of the first, so the order of
// the tests decides what the window says. Rows of 100,00, 0,00 and 250,50, with nothing else
// against them, give a total of 350,50, two rows in l and one worker in a.fuera.
Resultado<void> leer_archivo(Conexion& c, const SeleccionArchivoBanco& s, CuentasFilas cuentas, int digitos_cedula,
                             ArchivoBanco& a, LecturaArchivo& l, const VarianteFilas& v)
{
    // Every worker of the run is read, so that the file names each one it
    // leaves out, whatever the kind of his account and his bank.
    SeleccionArchivoBanco todas = s;
    // Only the copy loses the bank; s.id_banco is still needed below to tell who belongs to
    // another one.
    todas.id_banco.reset();
    auto filas = leer_filas_neto(c, todas, CuentasFilas::Todas, v, {0, digitos_cedula});
    if (!filas)
        return filas.error();
    l.filas.clear();
    l.total = Decimal();
    for (FilaNeto& f : *filas) {
        // What was paid him apart is not sent again: with nothing above 0
        // left for the file to credit, he is out, named with the movements
        // that paid him, whatever his account.
        if (!f.pagado_aparte.empty() && !(f.total > Decimal())) {
            dejar_fuera(a, f, MotivoFuera::PagadoAparte);
            continue;
        }
        if (const auto motivo = motivo_sin_abono(f, cuentas, s.id_banco)) {
            dejar_fuera(a, f, *motivo);
            continue;
        }
        // Every layout writes the worker's identity: none is written that
        // the files' rule refuses.
        if (!f.falta_cedula.isEmpty()) {
            dejar_fuera(a, f, MotivoFuera::SinCedula);
            continue;
        }
        // A credit of 0,00 or below is no credit (no payment books it, and
        // no layout writes a sign): he is out, named, and the file built
        // for the others.
        if (!(f.total > Decimal())) {
            dejar_fuera(a, f, MotivoFuera::SinCobro);
            continue;
        }
        // Added before the move, since f must not be read after it.
        l.total += f.total;
        l.filas.push_back(std::move(f));
    }
    // Set here, before any record is built, so a record that fails later does not lower it.
    a.total = l.total;
    return {};
}

QString blancos(int n)
{
    return QString(n, QLatin1Char(' '));
}

QString ceros(int n)
{
    return QString(n, QLatin1Char('0'));
}

// "J-12345678-9" gives "J123456789". The emptiness test comes after the dashes are dropped, so a
// lone "-" is refused too.
Resultado<QString> rif_sin_guiones(const QString& rif)
{
    QString t = rif.trimmed();
    t.remove(QLatin1Char('-'));
    if (t.isEmpty())
        return Fallo::regla(QStringLiteral("Falta el RIF de la empresa"));
    return t;
}

// Counts characters, dashes included, unlike cuenta_corta: twenty digits typed with three dashes
// are 23 characters and count as incomplete here.
bool cuenta_incompleta(const FilaNeto& f)
{
    return f.nro_cb.trimmed().size() != 20;
}

Resultado<QString> cuenta_en_20(const QString& nro_cb)
{
    QString t = nro_cb.trimmed();
    t.remove(QLatin1Char('-'));
    t.remove(QLatin1Char(' '));
    // Compared with '0' to '9' because QChar::isDigit also accepts the digits of other scripts.
    for (const QChar ch : t)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return Fallo::regla(
                QStringLiteral("La cuenta «%1» tiene caracteres que no son dígitos").arg(nro_cb.trimmed()));
    if (t.size() > 20)
        return Fallo::regla(QStringLiteral("La cuenta «%1» no cabe en 20 dígitos").arg(nro_cb.trimmed()));
    // An empty account passes the tests above and becomes 20 blanks.
    return con_blancos(t, 20);
}

bool cuenta_corta(const FilaNeto& f)
{
    const auto cuenta = cuenta_en_20(f.nro_cb);
    // The trim takes off the blanks that filled the field, leaving the digits to count. An account
    // that cuenta_en_20 refuses is not short: it answers false.
    return cuenta && cuenta->trimmed().size() != 20;
}

QString aviso_cuentas_incompletas(const QStringList& trabajadores)
{
    if (trabajadores.isEmpty())
        return QString();
    return QStringLiteral(
               "La cuenta de estos trabajadores no tiene 20 caracteres; revise sus registros en el "
               "archivo:\n") +
           trabajadores.join(QLatin1Char('\n'));
}

// "0105-0012-34-1234567890" in a field of 11 gives "01234567890". An account of fewer than ten
// digits is taken whole.
Resultado<QString> diez_ultimos(const QString& cuenta, int digitos, const QString& campo)
{
    QString t = cuenta.trimmed();
    // The width is the text's own length, so this call tests the characters and not the size; at
    // least 1 keeps the width valid for an empty account.
    t.remove(QLatin1Char('-'));
    // Only digits in the whole account, not only in the part written.
    if (const auto entera = digitos_con_ceros(t, std::max<int>(1, static_cast<int>(t.size())), campo, cuenta); !entera)
        return entera.error();
    return digitos_con_ceros(t.right(10), digitos, campo, cuenta);
}

// The field widens to fit the value: in 4 digits "198" gives "0198", while "12345" is given a
// width of 5 and stays whole.
Resultado<QString> numero_tecleado(const QString& valor, int digitos, const QString& campo)
{
    return digitos_con_ceros(valor, std::max<int>(digitos, static_cast<int>(valor.trimmed().size())), campo);
}

Resultado<QString> total_en_centavos(const Decimal& total, int digitos)
{
    auto t = monto_en_centavos(total, digitos);
    if (!t)
        return t.error().con_prefijo(QStringLiteral("Total de la nómina: "));
    return t;
}

// Formatting and reading back leaves the total with the decimals the window shows, so the file and
// the screen agree.
Resultado<Decimal> total_mostrado(const Decimal& total)
{
    return texto_a_numero(formatear_monto(total));
}

Resultado<QString> total_mostrado_en_centavos(const Decimal& total, int digitos)
{
    const auto mostrado = total_mostrado(total);
    if (!mostrado)
        return mostrado.error();
    return total_en_centavos(*mostrado, digitos);
}

// "J-12345678-9" in 15 digits gives "J" and "000000123456789", 16 characters in all. The error
// quotes the tax id as it was typed.
Resultado<QString> rif_letra_y_numero(const QString& rif, int digitos)
{
    const auto t = rif_sin_guiones(rif);
    if (!t)
        return t;
    const auto numero = digitos_con_ceros(t->mid(1), digitos, QStringLiteral("El RIF de la empresa"), rif);
    if (!numero)
        return numero.error();
    return t->left(1) + *numero;
}

// To be called before the first use of d.sorteo, so that a missing generator is answered as a
// failure instead of being called.
Resultado<void> con_sorteo(const DatosArchivoBanco& d)
{
    if (!d.sorteo)
        return Fallo::regla(QStringLiteral("Falta el generador de los números del lote"));
    return {};
}

Resultado<QString> sin_separador(const QString& valor, QChar separador, const QString& campo)
{
    if (valor.contains(separador))
        return Fallo::regla(QStringLiteral("%1 «%2» tiene el carácter «%3», que separa los campos del archivo")
                                .arg(campo, valor, QString(separador)));
    return valor;
}

// The number is the layout's position in disenos_banco(), so the layout constants and that table
// must keep the same order.
int campo_cedula(int diseno)
{
    return disenos_banco().at(static_cast<size_t>(diseno)).digitos_cedula;
}

Resultado<QString> registro_abono(const FilaNeto& f, const QDate& fecha_envio, int digitos_cedula)
{
    const auto cedula = digitos_con_ceros(f.cedula, digitos_cedula, QStringLiteral("La cédula"));
    if (!cedula)
        return cedula.error();
    const auto monto = monto_en_centavos(f.total, 21);
    if (!monto)
        return monto.error();
    return f.venezolano + *cedula + QStringLiteral("  ") + *monto + fecha_envio.toString(QStringLiteral("ddMMyyyy"));
}

// Needs x.registro set, as it is called without a test; cabecera and cierre may be empty. A
// failure in a step comes back inside the ArchivoBanco, with the lines built so far.
Resultado<ArchivoBanco> archivo_cobrados(Conexion& c, const SeleccionArchivoBanco& s, const DisenoCobrados& x)
{
    return construir(ArchivoBanco(), [&](ArchivoBanco& a) -> Resultado<void> {
        LecturaArchivo l;
        if (auto r = leer_archivo(c, s, CuentasFilas::Transferencia, x.digitos_cedula, a, l, x.variante); !r)
            return r;
        if (x.cabecera) {
            const auto inicio = x.cabecera(l.total);
            if (!inicio)
                return inicio.error();
            a.lineas << *inicio;
        }
        int registros = 0;
        FallosRegistros fallos;
        for (const FilaNeto& f : l.filas) {
            const auto r = x.registro(f);
            if (!r) {
                // The loop goes on after a failure, so that one attempt names all the workers to
                // correct.
                fallos.agregar(f, r.error());
                continue;
            }
            abonar(a, f, *r);
            ++registros;
        }
        // Stops before cierre, so a header with a count is written only when every row became a
        // record.
        if (auto r = fallos.resultado(); !r)
            return r;
        if (x.cabecera && x.cierre) {
            const auto cierre = x.cierre(registros, l.total);
            if (!cierre)
                return cierre.error();
            a.lineas.reemplazar(0, a.lineas.at(0) + *cierre);
        }
        return {};
    });
}
