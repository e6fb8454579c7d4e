/*
 * Lists the workers hired or leaving within a date range, draws them on a 13-column sheet and
 * turns sheet rows into the lines of a semicolon-separated text file. construir_mintra puts the
 * heading on the sheet first, then has listar_mintra read the whole listing into FilaMintra
 * values, and adds worker rows only once that read has succeeded. Workers refused for their cédula
 * gather in the SinCedula passed along and are answered at the end. linea_mintra works from the
 * sheet's cells and not from the database, so the sheet must be filled before lines are taken from
 * it.
 */
#include "statutory/mintra.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/formato.h"
#include "engine/lectura.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"
#include "statutory/archivo_legal.h"

namespace {

// Yes/no facts go out as "1" for true and "2" for false; there is no third code for a value that
// is not known.
QString codigo(bool uno)
{
    return uno ? QStringLiteral("1") : QStringLiteral("2");
}

}  // namespace

// Two kinds of incomplete worker are told apart: one refused by admite is skipped and the listing
// goes on, while one lacking a required column makes the whole listing fail after the last row is
// read.
Resultado<std::vector<FilaMintra>> listar_mintra(Conexion& c, const QDate& desde, const QDate& hasta,
                                                 SinCedula& sin_cedula)
{
    // A stored date may carry a time: the range runs to the end of its last day.
    Consulta q(c, QStringLiteral("select a.id_trabajador,a.nombre,a.apellido,a.venezolano,a.cedula,a.fecha_nac,"
                                 "b.descripcion,a.fecha_ing,a.fecha_egr,a.empleado,a.sueldo,a.sexo "
                                 "from trabajador as a inner join trab_cargos as b on a.tipocargo=b.id_cargo "
                                 "where (a.fecha_ing>=? and a.fecha_ing<?) or (a.fecha_egr>=? and a.fecha_egr<?) "
                                 "order by a.id_trabajador"));
    // With hasta 31/03/2024 the bound is 01/04/2024 and the comparison is strict, so a date stored
    // as 31/03/2024 18:00 is still inside.
    const QDate fin = hasta.addDays(1);
    // The pair is bound twice, once for the date of entry and once for the date of leaving.
    if (!q.ejecutar({desde, fin, desde, fin}))
        return q.fallo();
    std::vector<FilaMintra> r;
    QStringList faltas;
    while (q.siguiente()) {
        FilaMintra f;
        f.id_trabajador = static_cast<int>(q.entero(0));
        // The cédula is judged before the required columns, so a worker left out here is not also
        // reported for a missing salary or position.
        const auto identidad = sin_cedula.admite(f.id_trabajador, q.texto(2), q.texto(1), q.texto(4), q.texto(3));
        if (!identidad)
            continue;
        // The numbers are positions in the select list above and must move with it.
        const std::pair<int, const char*> obligatorios[] = {
            {1, "nombre"}, {2, "apellido"}, {6, "cargo"}, {7, "fecha de ingreso"}, {10, "sueldo"}};
        bool completo = true;
        for (const auto& [col, nombre] : obligatorios)
            if (q.es_nulo(col)) {
                faltas << QStringLiteral("El trabajador %1 no tiene %2")
                              .arg(f.id_trabajador)
                              .arg(QString::fromUtf8(nombre));
                completo = false;
            }
        if (!completo)
            continue;
        f.nombre = q.texto(1);
        f.apellido = q.texto(2);
        f.venezolano = identidad->nacionalidad;
        f.cedula = identidad->cedula;
        if (!q.es_nulo(5))
            f.fecha_nac = q.fecha(5);
        f.cargo = q.texto(6);
        f.fecha_ing = q.fecha(7);
        if (!q.es_nulo(8))
            f.fecha_egr = q.fecha(8);
        f.empleado = q.entero(9) != 0;
        // An unreadable salary ends the listing at once, and the faults gathered so far are
        // dropped in favour of this one.
        const auto sueldo = leer_decimal(q, 10, decimales_monto);
        if (!sueldo)
            return sueldo.error();
        f.sueldo = *sueldo;
        f.sexo = q.texto(11);
        r.push_back(std::move(f));
    }
    // Checked only after the loop, so that one run names every worker with something missing.
    if (!faltas.isEmpty())
        return Fallo::regla(faltas.join(QLatin1Char('\n')));
    return r;
}

QString titulo_mintra(const QDate& desde, const QDate& hasta)
{
    return QStringLiteral("Reporte Mintra período ") + fecha_visible(desde) + QStringLiteral(" Al ") +
           fecha_visible(hasta);
}

void preparar_hoja_mintra(Conexion& c, const DatosEmpresa& empresa, Hoja& h, const QString& titulo, const QColor& fondo)
{
    preparar_hoja(h, filas_encabezado_legal, columnas_mintra);
    titulos_legales(h, {"1ER_NOMBRE", "2DO_NOMBRE", "1ER_APELLIDO", "2DO_APELLIDO", "NACIONALIDAD", "CÉDULA", "SEXO",
                        "FECHA_NACIMIENTO", "CARGO", "TIPO_TRABAJADOR", "FECHA_INGRESO", "ESTADO_EMPLEADO", "SALARIO"});
    encabezado_empresa(c, empresa, h, titulo, columnas_mintra, fondo, false);
}

Resultado<QStringList> construir_mintra(Conexion& c, const DatosEmpresa& empresa, Hoja& h, const QDate& desde,
                                        const QDate& hasta, const QColor& fondo)
{
    preparar_hoja_mintra(c, empresa, h, titulo_mintra(desde, hasta), fondo);
    SinCedula sin_cedula;
    const auto filas = listar_mintra(c, desde, hasta, sin_cedula);
    if (!filas)
        return filas.error();
    for (const FilaMintra& f : *filas) {
        agregar_fila(h);
        const int r = h.filas();
        const auto [nombre1, nombre2] = partir_nombre(f.nombre);
        const auto [apellido1, apellido2] = partir_nombre(f.apellido);
        // In sheet order: textos[0] goes to column 1 and textos[11] to column 12. A worker with
        // "V", "Masculino" and no leaving date gets 1 in columns 5, 7 and 12; one with a leaving
        // date gets 2 in column 12.
        const QString textos[] = {nombre1,
                                  nombre2,
                                  apellido1,
                                  apellido2,
                                  codigo(f.venezolano == QLatin1String("V")),
                                  cedula_legal(f.cedula),
                                  codigo(f.sexo == QLatin1String("Masculino")),
                                  fecha_legal(f.fecha_nac),
                                  f.cargo,
                                  codigo(f.empleado),
                                  fecha_legal(f.fecha_ing),
                                  codigo(!f.fecha_egr.isValid())};
        for (int col = 1; col <= 12; ++col) {
            Bloque b = h.celda(col, r).texto(textos[col - 1]);
            if (col == 5 || col == 7 || col == 10 || col == 12)
                b.alinear(AlineacionH::Centro);
        }
        // The salary is written apart from the texts because it stays a number in its cell.
        formato_celda_numero(h, 13, r, f.sueldo, false, 0, false, false);
    }
    agregar_fila(h);
    escribir_celda(h, 1, h.filas(), QStringLiteral("Total trabajadores (%1)").arg(filas->size()), true, 8, true, false,
                   false, false);
    // Locking waits until the totals row exists, so that row is covered too.
    bloquear_hoja(h);
    return sin_cedula.trabajadores();
}

QString linea_mintra(const Hoja& h, int fila)
{
    // The 13 is the salary's column, which here is also the last one.
    return linea_legal(h, fila, columnas_mintra, 13, QLatin1Char(';'));
}

QString archivo_mintra(const QDate& desde, const QDate& hasta)
{
    // From 01/03/2024 to 31/03/2024 the name is NominaMintra010324al310324.txt.
    return QStringLiteral("NominaMintra") + desde.toString(QStringLiteral("ddMMyy")) + QStringLiteral("al") +
           hasta.toString(QStringLiteral("ddMMyy")) + QStringLiteral(".txt");
}
