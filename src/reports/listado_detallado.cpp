/*
 * Turns the filter into one statement and each row it returns into a fixed grid of sheet rows.
 * Conditions are appended behind "where 1=1" and the order goes last, taken from a table that maps
 * the window's number to columns. The result is read by position, so the select list and the
 * indexes in the loop must change together. Each block's rows are appended first and then filled,
 * counting from its first row, while a running count of workers decides the gaps and feeds the
 * closing line.
 */
#include "reports/listado_detallado.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/consulta_reporte.h"
#include "common/formato.h"
#include "hoja/filas_reporte.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"
#include "reports/hoja_personal.h"
#include "engine/lectura.h"

namespace {

// Room for three label and value pairs side by side, whose labels stand in columns 1, 4 and 7.
constexpr int columnas_detallado = 9;

// Each order ends in the worker id, which is unique enough to settle ties: two workers with the
// same hire date come out in the same order on every run.
const ClaveOrden ordenes_detallado[] = {
    {0, "a.apellido,a.nombre,a.id_trabajador"},
    {1, "a.nombre,a.apellido,a.id_trabajador"},
    {2, "a.id_trabajador"},
    {3, "a.cedula desc,a.id_trabajador"},
    {4, "a.fecha_ing,a.id_trabajador"},
    {5, "a.fecha_nac,a.id_trabajador"},
};

}  // namespace

void preparar_listado_detallado(Hoja& h)
{
    preparar_hoja(h, 0, columnas_detallado);
}

Resultado<void> listado_detallado(Conexion& c, const Contexto& contexto, Hoja& h, const FiltroListadoDetallado& f,
                                  const QColor& fondo)
{
    hoja_personal(c, contexto, h, 5, columnas_detallado, QStringLiteral("LISTADO DE TRABAJADORES"), fondo);
    anchos_personal(h, {13.25, 8.75, 9.5, 10.83, 8.75, 8.75, 10.83, 12.33, 8.25});
    // Result columns count from 0: a.sueldo is 5, the bank's description 13 and a.discapa 21. A
    // column added in the middle shifts every read after it.
    ConsultaReporte q(QStringLiteral(
        "select a.id_trabajador,a.cedula,a.rif,a.nombre,a.apellido,a.sueldo,a.zurdo,a.venezolano,a.fecha_ing,"
        "a.edo_civil,a.fecha_nac,a.sexo,c.descripcion,"
        "(select descripcion from bancos where id_banco=a.id_banco),a.nro_cb,b.descripcion,a.cond_laboral,"
        "d.dpt_des,a.telefono_1,a.telefono_2,a.direccion,a.discapa "
        "from trabajador a inner join trab_tipo_empleado b on a.tipotrabajador=b.id_tipo_e "
        "inner join trab_cargos c on a.tipocargo=c.id_cargo inner join dpto d on a.dpto=d.dpt_id where 1=1"));
    q.igual(QStringLiteral("a.cond_laboral"), f.condicion);
    // Each bound stands alone: "10" in the first box and no number in the second gives ids from 10
    // upwards with no upper limit.
    if (const auto desde = cota_codigo(f.desde))
        q.y(QStringLiteral("a.id_trabajador>=?"), {*desde});
    if (const auto hasta = cota_codigo(f.hasta))
        q.y(QStringLiteral("a.id_trabajador<=?"), {*hasta});
    q.igual(QStringLiteral("a.cla_id"), f.sucursal)
        .igual(QStringLiteral("a.tipotrabajador"), f.tipo_trabajador)
        .igual(QStringLiteral("a.dpto"), f.dpto)
        .ordenar(ordenes_detallado, f.orden);
    Consulta r(c, q.sql());
    if (!r.ejecutar(q.valores()))
        return r.fallo();
    qint64 n = 0;
    while (r.siguiente()) {
        // Read before any row of the block is appended, so a failure here leaves only whole blocks
        // on the sheet.
        const auto sueldo = r.decimal(5, decimales_monto);
        if (!sueldo)
            return r.fallo();
        // bloque_trabajador
        const int f1 = h.filas() + 1;
        // f1 was taken before these rows exist. With 5 rows on the sheet it is 6, and the block
        // covers rows 6 to 16, f1 + 10 being the last.
        for (int i = 0; i < 11; ++i)
            agregar_fila(h);
        dato_personal(h, f1, 1, QStringLiteral("Código:"), r.texto(0));
        dato_personal(h, f1, 4, QStringLiteral("Cédula:"), r.texto(1));
        dato_personal(h, f1, 7, QStringLiteral("Rif:"), r.texto(2));
        dato_personal(h, f1 + 1, 1, QStringLiteral("Nombre:"), r.texto(3) + QLatin1Char(' ') + r.texto(4));
        h.celda(1, f1 + 2).texto(QStringLiteral("Sueldo:")).negrita();
        // The salary goes in as a number cell, which is why it does not pass through dato_personal
        // like the texts around it.
        h.celda(2, f1 + 2).tipo(TipoCelda::Numero).numero(*sueldo);
        dato_personal(h, f1 + 2, 4, QStringLiteral("Zurdo:"), si_no(r.entero(6) != 0));
        // The column holds a letter, not a flag: only "V" counts as yes, and an empty value counts
        // as no.
        dato_personal(h, f1 + 2, 7, QStringLiteral("Venezolano:"), si_no(r.texto(7) == QLatin1String("V")));
        dato_personal(h, f1 + 3, 1, QStringLiteral("Ingreso:"), fecha_visible(r.fecha(8)));
        dato_personal(h, f1 + 3, 4, QStringLiteral("Estado Civil:"), r.texto(9));
        dato_personal(h, f1 + 3, 7, QStringLiteral("Nacimiento:"), fecha_visible(r.fecha(10)));
        dato_personal(h, f1 + 4, 1, QStringLiteral("Sexo:"), r.texto(11));
        dato_personal(h, f1 + 4, 4, QStringLiteral("Cargo:"), r.texto(12));
        dato_personal(h, f1 + 5, 1, QStringLiteral("Banco:"), r.texto(13));
        dato_personal(h, f1 + 5, 7, QStringLiteral("Cuenta:"), r.texto(14).trimmed());
        dato_personal(h, f1 + 6, 1, QStringLiteral("Nómina:"), r.texto(15));
        dato_personal(h, f1 + 6, 7, QStringLiteral("Status:"), r.texto(16));
        dato_personal(h, f1 + 7, 1, QStringLiteral("Dpto:"), r.texto(17));
        dato_personal(h, f1 + 8, 1, QStringLiteral("Teléfono:"), r.texto(18) + QStringLiteral(" //") + r.texto(19));
        dato_personal(h, f1 + 9, 1, QStringLiteral("Dirección:"), r.texto(20));
        dato_personal(h, f1 + 10, 1, QStringLiteral("Discapacitado:"), si_no(r.entero(21) != 0));
        h.bloque(1, f1 + 10, columnas_detallado, f1 + 10).borde(LadoInferior, color_luz_3d(), Qt::DashDotLine);
        // n is raised and tested in one go. Four blocks with their gaps take 4 x 11 + 3 x 2 = 50
        // rows, and the fifth block follows the fourth directly.
        if (++n % 4 != 0) {
            agregar_fila(h);
            agregar_fila(h);
        }
    }
    // Written even when no worker passed the filters; n is then 0.
    fila_cuenta(h, QStringLiteral("Trabajadores ( %1 ) ").arg(n));
    bloquear_hoja(h);
    return {};
}
