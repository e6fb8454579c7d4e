/*
 * Decides whether a worker's cédula fits a file and collects those that do not. cedula_archivo is
 * the single judge: cedula_larga calls it once per field width to find the files a cédula is too
 * long for, and SinCedula calls it per worker, keeping a line of text and an id for each one
 * refused. aviso_archivo_sin_cedula then turns those lines into the message for the clerk.
 */
#include "workers/cedula_archivos.h"

#include "bd/textos.h"

namespace {

// The largest number of digits compared as a number (a qint64 holds 18).
constexpr int digitos_comparables = 18;

}  // namespace

CedulaArchivo cedula_archivo(const QString& cedula, const QString& venezolano, const ReglaCedula& regla)
{
    CedulaArchivo r;
    const QString t = cedula.trimmed();
    if (t.isEmpty()) {
        r.falta = QStringLiteral("no tiene cédula");
        return r;
    }
    const QString no_valida = QStringLiteral("su cédula ") + citar(t) + QStringLiteral(" no es válida: ");
    const auto identidad = leer_cedula(t, venezolano);
    if (!identidad) {
        r.falta = no_valida + QStringLiteral("admite solo dígitos, con una V o una E delante");
        return r;
    }
    if (identidad->cedula.isEmpty()) {
        r.falta = no_valida + QStringLiteral("no tiene dígitos");
        return r;
    }
    QStringView numero(identidad->cedula);
    // Only the view moves forward; the identity keeps its zeros. "000" ends up empty and is
    // refused as zero, while "0012345678" counts as 8 digits.
    while (!numero.isEmpty() && numero.front() == QLatin1Char('0'))
        numero = numero.mid(1);
    if (numero.isEmpty()) {
        r.falta = no_valida + QStringLiteral("es cero");
        return r;
    }
    // Set before the minimum and width tests, so a cédula refused by either still tells its
    // length.
    r.digitos = static_cast<int>(numero.size());
    // More than 18 digits might not fit a qint64, and a failed conversion gives 0, which would
    // read as too low; such a number skips this test and is left to the width. The minimum itself
    // is refused: with 100, 100 fails and 101 passes.
    if (regla.minima > 0 && numero.size() <= digitos_comparables && numero.toLongLong() <= regla.minima) {
        r.falta = no_valida + QStringLiteral("el archivo lleva solo cédulas mayores de %1").arg(regla.minima);
        return r;
    }
    if (regla.digitos > 0 && numero.size() > regla.digitos) {
        r.falta = no_valida + QStringLiteral("el archivo le da %1 dígitos").arg(regla.digitos);
        return r;
    }
    // Filled in only on success, so a refused result carries an empty identity; check admitida()
    // before using it.
    r.identidad = *identidad;
    return r;
}

const std::vector<CampoCedula>& campos_cedula_pago()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const std::vector<CampoCedula> c = {
        {QStringLiteral("Banesco"), 16},
        {QStringLiteral("Fondo Común"), 10},
        {QStringLiteral("Bicentenario"), 10},
        {QStringLiteral("Provincial"), 10},
        {QStringLiteral("B.O.D."), 9},
        {QStringLiteral("Mercantil"), 8},
        {QStringLiteral("Venezuela"), 10},
        {QStringLiteral("Exterior"), 59},
        {QStringLiteral("Sofitasa"), 15},
        {QStringLiteral("Bancaribe"), 0},
        {QStringLiteral("Provincial 2"), 9},
        {QStringLiteral("Del Tesoro"), 9},
        {QStringLiteral("Banesco(Cesta Tickets)"), 9},
        {QStringLiteral("Bicentenario(Cesta Tickets)"), 10},
        {QStringLiteral("Provincial 3"), 0},
        {QStringLiteral("Mercantil 2"), 15},
        {QStringLiteral("Abono Tarjetas"), 9},
        {QStringLiteral("Banplus"), 0},
        {QStringLiteral("Bicentenario(Nuevo Formato)"), 9},
    };
    return c;
}

const std::vector<CampoCedula>& campos_cedula_fideicomiso()
{
    static const std::vector<CampoCedula> c = {
        {QStringLiteral("Banesco"), digitos_cedula_fideicomiso_banesco},
        {QStringLiteral("Provincial"), digitos_cedula_fideicomiso_provincial},
    };
    return c;
}

CedulaLarga cedula_larga(const QString& cedula, const QString& venezolano)
{
    CedulaLarga r;
    // Asked first without a width: a cédula that is missing, zero or not a number would otherwise
    // fail every field and be reported as too long.
    if (!cedula_archivo(cedula, venezolano).admitida())
        return r;
    const auto fuera = [&cedula, &venezolano](const std::vector<CampoCedula>& campos) {
        std::vector<CampoCedula> f;
        // The minimum is passed as 0, so after the check above only the width can refuse. A cédula
        // of 10 digits is listed for the fields of 8 and 9 and not for those of 10 or more.
        for (const CampoCedula& x : campos)
            if (x.digitos > 0 && !cedula_archivo(cedula, venezolano, {0, x.digitos}).admitida())
                f.push_back(x);
        return f;
    };
    r.pago = fuera(campos_cedula_pago());
    r.fideicomiso = fuera(campos_cedula_fideicomiso());
    if (!r.vacia())
        r.digitos = cedula_archivo(cedula, venezolano).digitos;
    return r;
}

std::optional<Identidad> SinCedula::admite(int id_trabajador, const QString& apellido, const QString& nombre,
                                           const QString& cedula, const QString& venezolano, const ReglaCedula& regla)
{
    const CedulaArchivo c = cedula_archivo(cedula, venezolano, regla);
    if (c.admitida())
        return c.identidad;
    // A refusal is recorded as a side effect, so asking twice for the same worker lists him twice.
    deja_fuera(id_trabajador, apellido, nombre, c.falta);
    return std::nullopt;
}

void SinCedula::deja_fuera(int id_trabajador, const QString& apellido, const QString& nombre, const QString& falta)
{
    // The text and the id are added together, here alone, which keeps both lists in step by
    // position.
    trabajadores_ << QString::number(id_trabajador) + QLatin1Char(' ') + apellido.trimmed() + QLatin1Char(' ') +
                         nombre.trimmed() + QStringLiteral(": ") + falta;
    ids_.push_back(id_trabajador);
}

QString aviso_archivo_sin_cedula(const QStringList& trabajadores, const QString& que)
{
    if (trabajadores.isEmpty())
        return QString();
    return QStringLiteral("Estos trabajadores no van en el archivo, que lleva la cédula de cada uno (") + que +
           QStringLiteral(" rechaza una línea sin ella):\n") + trabajadores.join(QLatin1Char('\n')) +
           QStringLiteral(
               "\n\nSu cédula se registra en la ventana Trabajador (Maestros → Trabajadores); luego visualice de "
               "nuevo.");
}
