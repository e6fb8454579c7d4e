/*
 * Builds two sheets for social security: each worker's weekly salary before and after a change,
 * and a month's register of insured workers with two weekly contributions. Each listing reads its
 * workers first, then reads salaries over the same where clause and bound values, and matches the
 * two by worker id in memory. Both turn monthly amounts into weekly ones through salario_semanal.
 * The builders lay the heading rows, call the listing and append one row per worker. The text line
 * of the change file is read back from a sheet row, so its column numbers must follow those the
 * builder writes.
 */
#include "statutory/ivss.h"

#include <QVariantList>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/fechas.h"
#include "common/formato.h"
#include "engine/bases_salario.h"
#include "engine/historial_sueldo.h"
#include "engine/lectura.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"
#include "statutory/archivo_legal.h"

namespace {

// Font size shared by the text and the number cells of the register's worker rows.
constexpr double letra_registro = 8;

// The titles are plain char literals with accented letters, so they have to be decoded as UTF-8
// here.
void titulo_centrado(Hoja& h, int col, int fila, const char* texto)
{
    h.celda(col, fila).texto(QString::fromUtf8(texto)).alinear(AlineacionH::Centro).fondo(gris_encabezado()).bloquear();
}

}  // namespace

// Multiplies before dividing, so the rounding of the quotient is not magnified afterwards; halves
// go away from zero at Decimal::escala. Classic: 2600 × 12 = 31200, / 52 = 600. Otherwise: 2200 ×
// 7 = 15400, / 30 = 513.333333.
Decimal salario_semanal(const Decimal& mensual, bool clasico)
{
    if (clasico)
        return dividir(mensual * Decimal(12), Decimal(52), Decimal::escala, Redondeo::MitadLejosDeCero);
    return dividir(mensual * Decimal(7), Decimal(30), Decimal::escala, Redondeo::MitadLejosDeCero);
}

// Moves to the first of the month before stepping back, so a day that the earlier month lacks does
// not matter: 31 March 2024 becomes 1 March, then 1 February, and the pair is 1 and 29 February.
std::pair<QDate, QDate> mes_anterior_ivss(const QDate& fecha)
{
    const QDate anterior = sumar_meses(primer_dia_mes(fecha), -1);
    return {anterior, ultimo_dia_mes(anterior)};
}

// Works in two passes: the worker rows with their current sueldo, then the previous and new
// salaries for the same selection. A salary that cannot be read fails the whole listing, while a
// refused cédula only drops that worker.
Resultado<std::vector<FilaCambioIvss>> listar_cambio_ivss(Conexion& c, const OpcionesCambioIvss& o,
                                                          SinCedula& sin_cedula)
{
    QString donde = QStringLiteral(" from trabajador as a where a.cond_laboral in ('Activo','Vacaciones')");
    QVariantList valores;
    // Extends the clause and its values together. Both are used again below for the salary reads,
    // so they must stay in step: one value per placeholder, in the same order.
    agregar_filtro_trabajadores({o.id_nomina, 0, OrdenTrabajadores::Codigo}, donde, valores);
    Consulta q(c, QStringLiteral("select a.id_trabajador,a.venezolano,a.cedula,a.apellido,a.nombre,a.sueldo") + donde +
                      orden_trabajadores(OrdenTrabajadores::Codigo));
    if (!q.ejecutar(valores))
        return q.fallo();
    std::vector<FilaCambioIvss> filas;
    std::vector<Decimal> sueldos;
    while (q.siguiente()) {
        FilaCambioIvss f;
        f.id_trabajador = static_cast<int>(q.entero(0));
        // The letter once, in its own field, whatever the row keeps before
        // the cédula; a cédula longer than the field is left out, named.
        const auto identidad = sin_cedula.admite(f.id_trabajador, q.texto(3), q.texto(4), q.texto(2), q.texto(1),
                                                 {cedula_minima_listada, digitos_cedula_ivss});
        if (!identidad)
            continue;
        // Read only for admitted workers, so the sueldo of a worker left out above cannot fail the
        // listing.
        const auto sueldo = leer_decimal(q, 5, decimales_monto);
        if (!sueldo)
            return sueldo.error();
        f.nacionalidad = identidad->nacionalidad;
        f.cedula = cedula_nueve_digitos(identidad->cedula);
        f.nombre = q.texto(3) + QLatin1Char(' ') + q.texto(4);
        filas.push_back(std::move(f));
        // Runs parallel to `filas`: both grow only here, after every check has passed, so the same
        // index means the same worker in the second pass.
        sueldos.push_back(*sueldo);
    }
    // Ends before the salary reads when nobody is listed; `sin_cedula` may still hold workers who
    // were refused.
    if (filas.empty())
        return filas;

    // The same selection as a subquery of ids. It also covers workers left out for their cédula,
    // which does no harm because the results are looked up by the id of a listed row.
    const QString ids = QStringLiteral("select a.id_trabajador") + donde;
    if (o.integral) {
        // The previous period is the whole calendar month before that of `desde`, whatever day
        // `desde` is, while the new period is taken exactly as given. With `desde` 16 March 2024
        // the previous one runs from 1 to 29 February.
        const auto [desde, hasta] = mes_anterior_ivss(o.desde);
        const auto anteriores = sueldo_integral_mes(c, desde, hasta, ids, valores, 0, false);
        if (!anteriores)
            return anteriores.error();
        const auto nuevos = sueldo_integral_mes(c, o.desde, o.hasta, ids, valores, 0, false);
        if (!nuevos)
            return nuevos.error();
        // A worker missing from either result counts as 0 for that period and keeps his row.
        for (FilaCambioIvss& f : filas) {
            const auto a = anteriores->find(f.id_trabajador);
            const auto n = nuevos->find(f.id_trabajador);
            f.anterior = salario_semanal(a == anteriores->end() ? Decimal() : a->second, o.clasico);
            f.nuevo = salario_semanal(n == nuevos->end() ? Decimal() : n->second, o.clasico);
        }
        return filas;
    }
    // Without the integral salary, one read of the histories serves all the rows; only the
    // previous salary comes from it, the new one being the sueldo kept in the first pass.
    const auto historiales = HistorialesSueldo::leer(c, ids, valores);
    if (!historiales)
        return historiales.error();
    for (size_t i = 0; i < filas.size(); ++i) {
        FilaCambioIvss& f = filas[i];
        f.anterior =
            salario_semanal(historiales->en_fecha(f.id_trabajador, o.al, CambioEnFecha::PrimeroDesde), o.clasico);
        f.nuevo = salario_semanal(sueldos[i], o.clasico);
    }
    return filas;
}

QString titulo_cambio_ivss(const QDate& al)
{
    return QStringLiteral("Reporte Variación Sueldo Al ") + fecha_visible(al);
}

// Lays the column titles and the company heading without reading any worker; the builder calls it
// before its listing.
void preparar_hoja_cambio_ivss(Conexion& c, const DatosEmpresa& empresa, Hoja& h, const QDate& al, const QColor& fondo)
{
    preparar_hoja(h, filas_encabezado_legal, columnas_cambio_ivss);
    const char* const titulos[] = {"Nacionalidad",     "Cédula",        "Apellidos y Nombre",
                                   "Salario Anterior", "Salario Nuevo", "Fecha"};
    for (int col = 1; col <= columnas_cambio_ivss; ++col)
        titulo_centrado(h, col, fila_titulos_legal, titulos[col - 1]);
    encabezado_empresa(c, empresa, h, titulo_cambio_ivss(al), columnas_cambio_ivss, fondo, false);
}

// The heading is laid before the listing runs, and the sheet is locked only once all rows and the
// total are written, so the error return skips the lock.
Resultado<QStringList> construir_cambio_ivss(Conexion& c, const DatosEmpresa& empresa, Hoja& h,
                                             const OpcionesCambioIvss& o, const QColor& fondo)
{
    preparar_hoja_cambio_ivss(c, empresa, h, o.al, fondo);
    SinCedula sin_cedula;
    const auto filas = listar_cambio_ivss(c, o, sin_cedula);
    if (!filas)
        return filas.error();
    const QString fecha = fecha_visible(o.al);
    for (const FilaCambioIvss& f : *filas) {
        agregar_fila(h);
        // The row just appended is the last one, so its number is the sheet's row count.
        const int r = h.filas();
        h.celda(1, r).texto(f.nacionalidad);
        h.celda(2, r).texto(f.cedula);
        h.celda(3, r).texto(f.nombre);
        h.celda(4, r).numero(f.anterior);
        h.celda(5, r).numero(f.nuevo);
        h.celda(6, r).texto(fecha);
    }
    agregar_fila(h);
    // Counts the listed rows only; workers left out are returned to the caller instead.
    h.celda(1, h.filas())
        .texto(QStringLiteral("Total Trabajadores (%1)").arg(filas->size()))
        .negrita()
        .alinear(AlineacionH::Izquierda);
    bloquear_hoja(h);
    return sin_cedula.trabajadores();
}

// Takes the values from the sheet, not from the listing, so it depends on the columns
// construir_cambio_ivss fills.
QString linea_cambio_ivss(const Hoja& h, int fila)
{
    // Every amount the same way: two decimals after a comma, no thousands
    // points ("700,00", "513,33").
    auto semanal = [&h, fila](int col) {
        // A cell without a decimal value is passed on as its text. Otherwise 513.333333 gives
        // "513,33", and a half goes to the even cent: 700.125 gives "700,12".
        const auto v = h.decimal(col, fila);
        return v ? redondear(*v, 2, Redondeo::MitadPar).texto_sql(2).replace(QLatin1Char('.'), QLatin1Char(','))
                 : h.texto(col, fila);
    };
    return QStringList{h.texto(1, fila), cedula_nueve_digitos(h.texto(2, fila)),
                       h.texto(3, fila), semanal(4),
                       semanal(5),       h.texto(6, fila)}
        .join(QLatin1Char(';'));
}

QString archivo_ivss()
{
    return QStringLiteral("formato.txt");
}

// ---- The register of insured workers ----

Resultado<QDate> primer_dia_registro(const OpcionesRegistroAsegurados& o)
{
    // The month is checked first, so with both missing the message is about the month. The year
    // limits keep the date within four digits; blanks around the year are accepted, so month 2
    // with " 2024 " gives 1 February 2024.
    if (o.mes < 1 || o.mes > 12)
        return Fallo::regla(QStringLiteral("Debe especificar un mes"));
    bool numero = false;
    const int anio = o.anio.trimmed().toInt(&numero);
    if (!numero || anio < 1 || anio > 9999)
        return Fallo::regla(QStringLiteral("Debe especificar un año"));
    return QDate(anio, o.mes, 1);
}

// Reads the workers with their current sueldo, then replaces it from the history where that has an
// earlier amount, and works out the contributions last because they depend on the final monthly
// salary.
Resultado<std::vector<FilaRegistroAsegurados>> listar_registro_asegurados(Conexion& c,
                                                                          const OpcionesRegistroAsegurados& o)
{
    const auto primero = primer_dia_registro(o);
    if (!primero)
        return primero.error();
    const QDate siguiente = primero->addMonths(1);
    // Stored dates may carry a time: the month is [first day, next month's first).
    QString donde = QStringLiteral(
        " from trabajador as a inner join trab_cargos as b on a.tipocargo=b.id_cargo "
        "where (a.fecha_egr is null or a.fecha_egr>=?) and a.fecha_ing<?");
    // The order follows the placeholders: the first day for the leaving date, the next month's
    // first for the hiring date, then the filter's values. For February 2024 a worker who left on
    // 1 February is listed, one who left on 31 January is not, and one hired on 29 February at any
    // hour is.
    QVariantList valores{*primero, siguiente};
    agregar_filtro_trabajadores(o.filtro, donde, valores);
    Consulta q(c, QStringLiteral("select a.id_trabajador,a.nombre,a.apellido,a.direccion,a.venezolano,a.nivss,"
                                 "a.fecha_ing,b.descripcion,a.fecha_egr,a.sueldo") +
                      donde + orden_trabajadores(o.filtro.orden));
    if (!q.ejecutar(valores))
        return q.fallo();
    std::vector<FilaRegistroAsegurados> filas;
    while (q.siguiente()) {
        FilaRegistroAsegurados f;
        f.id_trabajador = static_cast<int>(q.entero(0));
        f.nombre = q.texto(1) + QLatin1Char(' ') + q.texto(2);
        f.direccion = q.texto(3);
        f.venezolano = q.texto(4) == QLatin1String("V");
        f.nivss = q.texto(5);
        f.fecha_ing = q.fecha(6);
        f.cargo = q.texto(7);
        // A later leaving date stays blank: a worker leaving on 10 March has none in February's
        // register. The query has already dropped those before the month.
        if (!q.es_nulo(8) && q.fecha(8) < siguiente)
            f.fecha_egr = q.fecha(8);
        const auto sueldo = leer_decimal(q, 9, decimales_monto);
        if (!sueldo)
            return sueldo.error();
        f.mensual = *sueldo;
        filas.push_back(std::move(f));
    }
    if (filas.empty())
        return filas;
    const auto historiales = HistorialesSueldo::leer(c, QStringLiteral("select a.id_trabajador") + donde, valores);
    if (!historiales)
        return historiales.error();
    const Decimal cien(100);
    for (FilaRegistroAsegurados& f : filas) {
        const Decimal anterior = historiales->en_fecha(f.id_trabajador, *primero, CambioEnFecha::PrimeroDesde);
        // Zero means the history offers no amount, so the sueldo read above stays. If the first
        // change from 1 February on replaced 2600 with 3000, the register shows 2600.
        if (!anterior.es_cero())
            f.mensual = anterior;
        const Decimal semanal = salario_semanal(f.mensual, o.clasico);
        // Both contributions start from the unrounded weekly salary. With the classic method 2600
        // a month is 600 a week, which gives 600 × 4 / 100 = 24 and 600 / 200 = 3.
        f.ivss = dividir(semanal * Decimal(4), cien, Decimal::escala, Redondeo::MitadLejosDeCero);
        f.lrpe = dividir(semanal, Decimal(200), Decimal::escala, Redondeo::MitadLejosDeCero);
    }
    return filas;
}

// A null pointer gives the bare title, for a sheet without a listing.
QString titulo_registro_asegurados(const OpcionesRegistroAsegurados* o)
{
    QString t = QStringLiteral("REGISTRO PATRONAL DE ASEGURADOS ");
    if (o)
        t += o->nombre_mes + QLatin1Char(' ') + o->anio;
    return t;
}

void preparar_hoja_registro(Conexion& c, const DatosEmpresa& empresa, Hoja& h, const QString& titulo,
                            const QColor& fondo)
{
    preparar_hoja(h, filas_encabezado_registro, columnas_registro_asegurados);
    const char* const titulos[3][columnas_registro_asegurados] = {
        {"", "", "", "", "", "", "Número de ", "Fecha", "Salario", "", "Cotizacion ", "Cotizacion ", "Fecha"},
        {"Número", "Nombre", "Apellido", "Dirección", "Nacionalidad", "", "Registo ", "de", "Mensual", "Cargo",
         "Semanal ", "Semanal", "de"},
        {"", "", "", "", "V", "E", "I.V.S.S", "Ingreso", "", "", "I.V.S.S", "L.R.P.E", "Egreso"},
    };
    // Three title rows starting at row 6 end at row 8, which must equal filas_encabezado_registro;
    // worker rows are appended below.
    for (int fila = 0; fila < 3; ++fila)
        for (int col = 1; col <= columnas_registro_asegurados; ++col)
            titulo_centrado(h, col, 6 + fila, titulos[fila][col - 1]);
    encabezado_empresa(c, empresa, h, titulo, columnas_registro_asegurados, fondo, false);
}

Resultado<void> construir_registro_asegurados(Conexion& c, const DatosEmpresa& empresa, Hoja& h,
                                              const OpcionesRegistroAsegurados& o, const QColor& fondo)
{
    // Checked here as well as in the listing, because the next step already clears the sheet and a
    // refusal must come before that.
    if (const auto primero = primer_dia_registro(o); !primero)
        return primero.error();
    preparar_hoja_registro(c, empresa, h, titulo_registro_asegurados(&o), fondo);
    const auto filas = listar_registro_asegurados(c, o);
    if (!filas)
        return filas.error();
    int numero = 0;
    for (const FilaRegistroAsegurados& f : *filas) {
        agregar_fila(h);
        const int r = h.filas();
        auto texto = [&h, r](int col, const QString& t, bool ajustar = false, bool centrado = false) {
            escribir_celda(h, col, r, t, false, letra_registro, true, ajustar, centrado, false);
        };
        texto(1, QString::number(++numero));
        texto(2, f.nombre);
        texto(4, f.direccion, true);
        // Nationality takes two columns, and the X goes under V or under E; any stored letter
        // other than "V" counts as E.
        texto(f.venezolano ? 5 : 6, QStringLiteral("X"), false, true);
        texto(7, f.nivss);
        texto(8, fecha_visible(f.fecha_ing), false, true);
        formato_celda_numero(h, 9, r, f.mensual, false, letra_registro, true, false);
        texto(10, f.cargo, true);
        formato_celda_numero(h, 11, r, f.ivss, false, letra_registro, true, false);
        formato_celda_numero(h, 12, r, f.lrpe, false, letra_registro, true, false);
        if (f.fecha_egr.isValid())
            texto(13, fecha_visible(f.fecha_egr), false, true);
    }
    return {};
}
