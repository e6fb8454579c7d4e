/*
 * Reads one run's lines from the database with a single query and lays them out as one block per
 * worker followed by general totals. The reader turns the filter into SQL and sorts so that a
 * worker's lines arrive together; the writer depends on that, because it opens a block when the
 * worker id changes and closes the previous one just before. The writing helpers share the row
 * cursor fila_actual in valores_impresion(), so the order of the calls decides where each row
 * lands. Worker ids left in a zero-width column let a row be traced back to its worker later.
 */
#include "payroll/hoja_nomina_procesada.h"

#include <cmath>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/contexto.h"
#include "engine/lectura.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"
#include "hoja/recibo.h"

namespace {

const QString formato_fecha = QStringLiteral("dd/MM/yyyy");
const QString asignacion = QStringLiteral("Asignación");
const QString deduccion = QStringLiteral("Deducción");

// Each clause ends ready for another sort key, with a trailing comma or a bare "order by ",
// because the caller appends n.id_trabajador and the rest. Used alone it would be invalid SQL.
QString orden_trabajadores(int orden)
{
    switch (orden) {
        case 0:
            return QStringLiteral(" order by t.apellido,t.nombre,");
        case 1:
            return QStringLiteral(" order by t.nombre,t.apellido,");
        case 3:
            return QStringLiteral(" order by t.cedula desc,");
        case 4:
            return QStringLiteral(" order by t.fecha_ing,");
        default:
            return QStringLiteral(" order by ");
    }
}

// The running totals of a worker or of the whole sheet.
struct TotalesNomina {
    Decimal asignaciones;
    Decimal deducciones;
    Decimal aportes;

    // The aportes flag is tested before the concept kind, so a flagged line never reaches the pay
    // totals even if its kind is "Asignación". Amounts keep their sign: the total to pay is a
    // plain sum, so assignments of 1000 and deductions of -200 give 800. An unflagged line of
    // another kind adds to no total.
    void sumar(const LineaProcesada& l)
    {
        if (l.aportes)
            aportes += l.monto;
        else if (l.tipo_concepto == asignacion)
            asignaciones += l.monto;
        else if (l.tipo_concepto == deduccion)
            deducciones += l.monto;
    }
};

// The worker's block from his first line.
void abrir_trabajador(Hoja& h, const LineaProcesada& l, bool apellido_primero)
{
    const QString nombre =
        apellido_primero ? l.apellido + QLatin1Char(' ') + l.nombre : l.nombre + QLatin1Char(' ') + l.apellido;
    Decimal sueldo = l.sueldo;
    recibo_pago(h, l.cedula, nombre, l.cuenta, l.banco, l.departamento, l.cargo, sueldo, 30, l.sueldo,
                l.fecha_ingreso.isValid() ? l.fecha_ingreso.toString(formato_fecha) : QString(), false);
}

// The worker's totals with his observation beside them, and his special
// concepts when shown.
void cerrar_trabajador(Hoja& h, const TotalesNomina& t, const QString& observacion, bool aportes)
{
    total_recibo(h, QStringLiteral("Total Asignación"), t.asignaciones, true, false);
    // total_recibo leaves the cursor on the row after the one it wrote, so this is the "Total
    // Asignación" row, where the observation starts.
    const int primera = valores_impresion().fila_actual - 1;
    total_recibo(h, QStringLiteral("Total Deducción"), t.deducciones, false, false);
    total_recibo(h, QStringLiteral("Total a Pagar"), t.asignaciones + t.deducciones, false, true);
    // The merge covers columns 1 to 3 down to the sheet's last row at this moment. The aportes
    // total is written afterwards, which keeps it out of the merged area.
    h.unir(1, primera, 3, h.filas() - primera + 1);
    h.celda(1, primera).ajustar().alinear_v(AlineacionV::Arriba).texto(observacion);
    if (aportes)
        total_recibo(h, QStringLiteral("Total Aportes"), t.aportes, false, false);
}

QString descripcion_linea(const LineaProcesada& l)
{
    QString d = l.descripcion;
    // The worker's rate is shown only on concepts flagged for it, and only when it is above 0.
    if (l.islr_concepto && l.islr_trabajador > 0)
        d += QStringLiteral(" (") + l.islr_trabajador.texto() + QLatin1Char(')');
    const QString nota = l.comentario_01.trimmed();
    if (!nota.isEmpty())
        d += QStringLiteral(" / ") + nota;
    return d;
}

}  // namespace

Resultado<std::vector<LineaProcesada>> leer_lineas_procesadas(Conexion& c, const FiltroNominaProcesada& f)
{
    // Bank, department and position come from subqueries, so a worker lacking one keeps his lines
    // with a null there, whereas the inner joins drop a line without its worker or concept. The
    // columns are read below by position, 0 to 21, so a change in this list must be matched there.
    QString sql = QStringLiteral(
        "select c.aportes,n.id_trabajador,t.nombre,t.apellido,t.cedula,t.nro_cb,"
        "(select descripcion from bancos as x where x.id_banco=t.id_banco) as banco,"
        "(select dpt_des from dpto where dpt_id=t.dpto) as dpto,"
        "(select descripcion from trab_cargos where id_cargo=t.tipocargo) as cargo,"
        "t.sueldo,t.fecha_ing,t.islr,c.islr,c.id_concepto,c.descripcion,c.tipo_concepto,n.cantidad,n.monto,"
        "n.comentario_01,n.comentario_02,n.observacion,n.id_principal "
        "from trab_nomina as n inner join trabajador as t on n.id_trabajador=t.id_trabajador "
        "inner join trab_conceptos as c on c.id_concepto_nomina=n.id_concepto "
        "where c.tipo_movimiento='Total' and n.monto<>0 and n.id_proceso=? and n.fecha_inicio=? and n.fecha_fin=?");
    QVariantList valores{f.id_proceso, f.desde, f.hasta};
    // Adds a condition and its value together, so the values stay in the order of the
    // placeholders, after the three fixed ones.
    auto condicion = [&](bool si, const char* texto, const QVariant& valor) {
        if (!si)
            return;
        sql += QLatin1String(texto);
        valores << valor;
    };
    if (!f.aportes)
        sql += QStringLiteral(" and c.aportes=0");
    condicion(f.id_nomina != 0, " and n.id_nomina=?", f.id_nomina);
    condicion(f.id_trabajador != 0, " and n.id_trabajador=?", f.id_trabajador);
    condicion(f.id_sucursal > 0, " and t.cla_id=?", f.id_sucursal);
    condicion(f.id_dpto > 0, " and t.dpto=?", f.id_dpto);
    condicion(f.id_obra > 0, " and n.id_obr=?", f.id_obra);
    if (f.filtro_web == 1)
        sql += QStringLiteral(" and t.email<>''");
    else if (f.filtro_web == 2)
        sql += QStringLiteral(" and t.email=''");
    // The worker id follows the chosen key so that two workers with the same name, or the same
    // hire date, don't have their lines interleaved.
    sql += orden_trabajadores(f.orden) + QStringLiteral("n.id_trabajador,c.tipo_concepto,c.prioridad,n.id_principal");

    Consulta q(c, sql);
    if (!q.ejecutar(valores))
        return q.fallo();
    std::vector<LineaProcesada> r;
    while (q.siguiente()) {
        LineaProcesada l;
        l.aportes = q.entero(0) != 0;
        l.id_trabajador = static_cast<int>(q.entero(1));
        l.nombre = q.texto(2);
        l.apellido = q.texto(3);
        l.cedula = q.texto(4);
        l.cuenta = q.texto(5);
        l.banco = q.texto(6);
        l.departamento = q.texto(7);
        l.cargo = q.texto(8);
        const auto sueldo = leer_decimal(q, 9, decimales_monto);
        l.fecha_ingreso = q.fecha(10);
        const auto islr = leer_decimal(q, 11, decimales_tasa);
        l.islr_concepto = q.entero(12) != 0;
        l.codigo = q.texto(13);
        l.descripcion = q.texto(14);
        l.tipo_concepto = q.texto(15);
        const auto cantidad = leer_decimal(q, 16, decimales_monto);
        const auto monto = leer_decimal(q, 17, decimales_monto);
        // The four decimals are checked before any is used; one that can't be read abandons the
        // whole list and returns its error.
        for (const Resultado<Decimal>* leido : {&sueldo, &islr, &cantidad, &monto}) {
            if (!*leido)
                return leido->error();
        }
        l.sueldo = *sueldo;
        l.islr_trabajador = *islr;
        l.cantidad = *cantidad;
        l.monto = *monto;
        l.comentario_01 = q.texto(18);
        l.comentario_02 = q.texto(19);
        l.observacion = q.texto(20);
        l.id_principal = static_cast<int>(q.entero(21));
        r.push_back(std::move(l));
    }
    return r;
}

Decimal monto_unitario(const Decimal& monto, const Decimal& cantidad)
{
    // An amount of 300 with quantity 4 gives 75; the zero test avoids a division by zero.
    return cantidad.es_cero() ? monto : dividir(monto, cantidad, Decimal::escala);
}

HojaVertical escribir_hoja_vertical(Conexion& c, const Contexto& contexto, Hoja& h, const FiltroNominaProcesada& filtro,
                                    const QString& titulo_nomina, const std::vector<LineaProcesada>& lineas,
                                    const QColor& fondo_ventana)
{
    ValoresImpresion& v = valores_impresion();
    h.poner_filas(0);
    v.fila_actual = 5;
    preparar_hoja(h, 5, 8);
    encabezado_empresa(c, contexto.empresa, h,
                       QStringLiteral("Nómina ") + titulo_nomina + QStringLiteral(" Procesada Desde el ") +
                           filtro.desde.toString(formato_fecha) + QStringLiteral(" Al ") +
                           filtro.hasta.toString(formato_fecha),
                       8, fondo_ventana, false);
    // Set again after the heading so that the first block starts at row 6, whatever the heading
    // left in the cursor.
    v.fila_actual = 6;
    const double anchos[] = {8, 10.875, 25.625, 12.75, 12.375, 12};
    for (int col = 1; col <= 6; ++col)
        h.poner_ancho_columna(col, ancho_digitos(h, anchos[col - 1]));
    // Columns 7 and 8 hold ids for the program, so they get no width.
    h.poner_ancho_columna(7, 0);
    h.poner_ancho_columna(8, 0);
    h.congelar(5, 0);

    HojaVertical r;
    TotalesNomina general;
    TotalesNomina trabajador;
    QString observacion;
    // The worker whose block is open; 0 means none yet.
    int abierto = 0;
    int primera = 0;  // his block's first row
    const bool apellido_primero = filtro.orden == 0;
    // Every row of a worker's block carries his id, wherever it is
    // double-clicked.
    const auto cerrar = [&] {
        // The totals go first because they move the cursor: the id then fills column 7 from the
        // block's first row to its last total. A block begun at row 6 with the cursor now at 15
        // gets it in rows 6 to 14.
        cerrar_trabajador(h, trabajador, observacion, filtro.aportes);
        if (abierto != 0)
            h.bloque(7, primera, 7, v.fila_actual - 1).numero(Decimal(abierto));
    };
    for (const LineaProcesada& l : lineas) {
        // Only a change of id is detected, so a worker whose lines were split in the list would
        // get two blocks and be counted twice.
        if (l.id_trabajador != abierto) {
            if (abierto != 0)
                cerrar();
            abierto = l.id_trabajador;
            primera = v.fila_actual;
            ++r.trabajadores;
            trabajador = TotalesNomina();
            abrir_trabajador(h, l, apellido_primero);
        }
        trabajador.sumar(l);
        general.sumar(l);
        r.observacion_nomina = l.comentario_02;
        renglon_recibo(h, l.tipo_concepto, descripcion_linea(l), l.cantidad, monto_unitario(l.monto, l.cantidad),
                       l.monto, l.aportes, l.id_trabajador, l.id_principal);
        // Stored after the possible close above, so a block is closed with the observation of its
        // own last line, not that of the next worker.
        observacion = l.observacion;
        // A concept line's row is advanced here, unlike the total rows, where total_recibo does
        // it.
        ++v.fila_actual;
    }
    // The loop closes a block only when another begins, so the last one is closed here. With no
    // lines, the totals are still written but column 7 gets no id.
    cerrar();

    total_recibo(h, QStringLiteral("Total General Asignación"), general.asignaciones, true, false);
    // The cursor has already passed the assignment total, so the worker count goes one row up,
    // beside it.
    escribir_celda(h, 1, v.fila_actual - 1,
                   QStringLiteral("Total Trabajadores (") + QString::number(r.trabajadores) + QLatin1Char(')'), true, 8,
                   true, false, false, false);
    total_recibo(h, QStringLiteral("Total General Deducción"), general.deducciones, false, false);
    total_recibo(h, QStringLiteral("Total General a Pagar"), general.asignaciones + general.deducciones, false, true);
    if (filtro.aportes)
        total_recibo(h, QStringLiteral("Total General Aportes"), general.aportes, false, false);
    bloquear_hoja(h);
    return r;
}

void agregar_nota_nomina(Hoja& h, const QString& observacion)
{
    agregar_fila(h);
    const int fila = h.filas();
    agregar_fila(h);
    h.unir(1, fila, 3, 2);
    h.celda(1, fila).negrita().ajustar().texto(QStringLiteral("NOTA: ") + observacion);
    // The height is computed once the text, bold and wrapping are in place, since it depends on
    // them.
    h.poner_alto_fila(fila, h.alto_necesario(fila) + 2);
    agregar_fila(h);
}

int trabajador_en_fila(const Hoja& h, int fila, int columna)
{
    if (fila < 1 || fila > h.filas() || columna < 1 || columna > h.columnas())
        return 0;
    const QVariant v = h.valor(columna, fila);
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        // The range is checked before the cast, because converting a double that doesn't fit an
        // int is undefined. 12 gives 12, while 12.5 and -3 give 0.
        return d >= 1 && d <= 2147483647.0 && std::floor(d) == d ? static_cast<int>(d) : 0;
    }
    bool ok = false;
    // Text cells count too: " 45 " gives 45, while words or a number too large for an int fail the
    // conversion and give 0.
    const int id = v.toString().trimmed().toInt(&ok);
    return ok && id > 0 ? id : 0;
}
