/*
 * Lists active workers on a sheet with their contributions and turns its rows into lines of text.
 * Data flows one way: the query fills FilaFdj rows, construir_fdj writes them to the sheet, and
 * linea_fdj reads the cells back instead of querying again. The sheet must therefore be built
 * before any line is taken from it, which falta_fdj checks.
 */
#include "statutory/fondo_jubilacion.h"

#include <QStringList>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/formato.h"
#include "engine/lectura.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"
#include "statutory/archivo_legal.h"

namespace {

// The amounts as the office writes them: "3.000,00".
const QString formato_monto_fdj = QStringLiteral("###,###.00");

void monto(Hoja& h, int col, int fila, const Decimal& valor)
{
    h.celda(col, fila).tipo(TipoCelda::Numero).formato(formato_monto_fdj).numero(valor);
}

}  // namespace

Resultado<std::vector<FilaFdj>> listar_fdj(Conexion& c, const OpcionesFdj& o, SinCedula& sin_cedula)
{
    // The fixed condition lets the type filter start with "and". Columns are read by position
    // below, so a change in their order must be repeated there.
    QString sql = QStringLiteral(
        "select cedula,nombre,apellido,fecha_ing,sueldo,id_trabajador,venezolano from trabajador where "
        "upper(cond_laboral)='ACTIVO'");
    QVariantList valores;
    if (o.id_tipo != 0) {
        sql += QStringLiteral(" and tipotrabajador=?");
        valores << o.id_tipo;
    }
    switch (o.orden) {
        case OpcionesFdj::Orden::Cedula:
            sql += QStringLiteral(" order by cedula desc,id_trabajador");
            break;
        case OpcionesFdj::Orden::Apellido:
            sql += QStringLiteral(" order by apellido,id_trabajador");
            break;
        case OpcionesFdj::Orden::Nombre:
            sql += QStringLiteral(" order by nombre,id_trabajador");
            break;
    }
    Consulta q(c, sql);
    if (!q.ejecutar(valores))
        return q.fallo();
    std::vector<FilaFdj> r;
    while (q.siguiente()) {
        // This runs before the salary is read, so an unreadable salary of a worker left out does
        // not stop the listing; for an admitted worker it fails the whole listing.
        const auto identidad =
            sin_cedula.admite(static_cast<int>(q.entero(5)), q.texto(2), q.texto(1), q.texto(0), q.texto(6));
        if (!identidad)
            continue;
        const auto sueldo = leer_decimal(q, 4, decimales_monto);
        if (!sueldo)
            return sueldo.error();
        r.push_back({identidad->cedula, q.texto(1), q.texto(2), q.es_nulo(3) ? QDate() : q.fecha(3), *sueldo});
    }
    return r;
}

QString titulo_fdj(const QDate& fecha)
{
    return QStringLiteral("Fondo de Jubilación y Pensión de Fecha ") + fecha_visible(fecha);
}

void preparar_hoja_fdj(Conexion& c, const DatosEmpresa& empresa, Hoja& h, const QString& titulo, const QColor& fondo)
{
    preparar_hoja(h, 5, 6);
    encabezado_empresa(c, empresa, h, titulo, 6, fondo, false);
    h.poner_filas(filas_encabezado_legal);
}

Resultado<QStringList> construir_fdj(Conexion& c, const DatosEmpresa& empresa, Hoja& h, const OpcionesFdj& o,
                                     const QColor& fondo)
{
    // The sheet is reset before anything can fail, so an error never leaves an earlier listing on
    // it.
    preparar_hoja_fdj(c, empresa, h, titulo_fdj(o.fecha), fondo);
    const char* const titulos[] = {"Cédula", "Nombre", "Fecha Ing", "Sueldo", "Fondo Trab.", "Fondo Patr."};
    for (int col = 1; col <= 6; ++col) {
        Bloque b = h.celda(col, fila_titulos_legal).texto(QString::fromUtf8(titulos[col - 1]));
        if (col >= 4)
            b.alinear(AlineacionH::Derecha);
    }
    h.fila(fila_titulos_legal).negrita().fondo(color_luz_3d());

    const auto porcentaje = numero_escrito(o.porcentaje);
    if (!porcentaje)
        return Fallo::regla(QStringLiteral("El porcentaje debe ser númerico"));
    SinCedula sin_cedula;
    const auto filas = listar_fdj(c, o, sin_cedula);
    if (!filas)
        return filas.error();
    for (const FilaFdj& f : *filas) {
        agregar_fila(h);
        const int r = h.filas();
        h.celda(1, r).texto(f.cedula);
        h.celda(2, r).texto(f.nombre + QLatin1Char(' ') + f.apellido);
        h.celda(3, r).texto(fecha_visible(f.fecha_ing));
        monto(h, 4, r, f.sueldo);
        // The scale is the Decimal's own, not cents, so only the cell format shortens what is
        // shown. A salary of 3.000,00 at 3 gives 9.000 / 100 = 90,00, the same for worker and
        // employer.
        const Decimal aporte = dividir(*porcentaje * f.sueldo, Decimal(100), Decimal::escala);
        monto(h, 5, r, aporte);
        monto(h, 6, r, aporte);
    }
    // Taken before the totals row is added, so the sums do not include their own row. With two
    // workers in rows 7 and 8, the range runs from 6 to 8 and the totals stand in row 9; with none
    // it is row 6 alone.
    const int ultima = h.filas();
    agregar_fila(h);
    const int t = h.filas();
    h.celda(4, t).texto(QStringLiteral("Totales:"));
    for (int col = 5; col <= 6; ++col)
        h.celda(col, t)
            .tipo(TipoCelda::Numero)
            .formato(formato_monto_fdj)
            .formula(QStringLiteral("SUM(%1%2:%1%3)").arg(letra_columna(col)).arg(fila_titulos_legal).arg(ultima));
    h.fila(t).negrita();
    return sin_cedula.trabajadores();
}

std::optional<QString> falta_fdj(const QString& codigo, const QDate& fecha, const Hoja& h, const QString& porcentaje)
{
    if (codigo.trimmed().isEmpty())
        return QStringLiteral("Especifique el código del organismo");
    if (!fecha.isValid())
        return QStringLiteral("Seleccione una fecha para generar el TXT");
    if (hoja_legal_sin_listado(h))
        return QStringLiteral("Visualize y luego genere el archivo");
    if (!numero_escrito(porcentaje))
        return QStringLiteral("El porcentaje debe ser númerico");
    return std::nullopt;
}

QString linea_fdj(const Hoja& h, int fila, const QDate& fecha, const QString& codigo)
{
    // Column 3, the entry date, is not written: the second field is the date passed in. The row is
    // not checked, so the caller must pass a worker's row, not the titles or totals.
    return QStringList{h.texto(1, fila).trimmed(), fecha_visible(fecha), h.texto(2, fila), codigo,
                       h.texto(4, fila),           h.texto(5, fila),     h.texto(6, fila)}
        .join(QLatin1Char('|'));
}

QString archivo_fdj(const QDate& fecha)
{
    // 5 March 2024 gives "05032024.txt". An invalid date would leave just ".txt", which falta_fdj
    // prevents when asked first.
    return fecha.toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".txt");
}
