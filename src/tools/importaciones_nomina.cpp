/*
 * Describes two payroll imports as sets of texts, limits and callbacks; creating one touches no
 * data, since every query sits in a callback that receives the connection later. One updates
 * trabajador.sueldo, the other inserts into trab_nomina. In both, the refusal callback judges the
 * fields with the same readings the saving callback relies on, so the saving code converts them
 * without checking again. The payroll import also keeps state between its callbacks: the runs its
 * lines enter, noted line by line and verified at the end, and the workers' loans, read before the
 * first line and adjusted after the last.
 */
#include "tools/importaciones_nomina.h"

#include <QDate>
#include <memory>
#include <optional>

#include "bd/consulta.h"
#include "common/formato.h"
#include "payroll/importacion_nomina.h"
#include "payroll/liquidaciones_corrida.h"
#include "tools/campos_importados.h"

namespace {

using campos_importados::entero;
using campos_importados::numero;

}  // namespace

// The sample line "1;2.500,00" gets no reason from either check and ends as an update that sets
// sueldo to 2500 where id_trabajador is 1.
Importacion importacion_sueldos()
{
    Importacion i;
    i.columnas = {QStringLiteral("Código"), QStringLiteral("Sueldos")};
    i.ejemplo = QStringLiteral("1;2.500,00");
    i.pregunta_cargar = QStringLiteral("¿Desea cargar los sueldos de los trabajadores?");
    i.pregunta_titulo_texto = QStringLiteral("¿El archivo tiene Titulo?");
    i.tabla = QStringLiteral("trabajador");
    i.exito = QStringLiteral("Proceso Realizado Con Éxito!!");
    i.campos = 2;
    i.campos_de_mas_ignorados = true;
    // A line whose code is no number is left out; the others must carry a
    // salary above 0 (0 or less is no salary), or the file is refused.
    i.motivo_omision = [](const LineaImportacion& l) {
        return codigo_importado(l.campo(0)) ? QString() : QStringLiteral("El código no es un número");
    };
    i.motivo_rechazo = [](const LineaImportacion& l) {
        // Such a line already has its reason in motivo_omision. Without this return, a line that
        // is only to be left out would refuse the whole file when its salary is bad as well.
        if (!codigo_importado(l.campo(0)))
            return QString();
        // The reading test comes first, so the sign test only sees a number: "abc" stops at
        // motivo_numero, "0" passes it and is refused by motivo_no_positivo.
        const QString motivo = campos_importados::motivo_numero(l, 1, QStringLiteral("Sueldos"));
        return motivo.isEmpty() ? motivo_no_positivo(QStringLiteral("Sueldos"), numero(l, 1), l.campo(1)) : motivo;
    };
    // A salary in cents, as the worker record keeps it.
    i.montos = {{1, QStringLiteral("sueldo"), QString(), decimales_dinero}};
    // Only a statement in error is passed over. The missing worker below is classed FilaRechazada,
    // which is not listed here, so it stops the import.
    i.clases_omitidas = {ClaseError::SentenciaErronea};
    i.guardar_linea_clasificada = [](Conexion& c, const LineaImportacion& l, ClaseError& clase) -> Resultado<void> {
        Consulta q(c, QStringLiteral("update trabajador set sueldo=? where id_trabajador=?"));
        // The values follow the order of the placeholders, not of the file: the salary (field 1)
        // first, then the code (field 0).
        if (!q.ejecutar({numero(l, 1), entero(l, 0)})) {
            clase = clase_error(q, c);
            return q.fallo();
        }
        // The server counts the rows matched: none, no such worker.
        if (q.filas_afectadas() == 0) {
            clase = ClaseError::FilaRechazada;
            return Fallo::regla(QStringLiteral("El trabajador %1 no existe").arg(entero(l, 0)));
        }
        return {};
    };
    return i;
}

Importacion importacion_nomina()
{
    Importacion i;
    // The position in this list is the index the callbacks below pass to campo, entero and numero,
    // so moving a column means changing them too.
    i.columnas = {QStringLiteral("Proceso"),
                  QStringLiteral("Nómina"),
                  QStringLiteral("Id trabajador"),
                  QStringLiteral("concepto(número)"),
                  QStringLiteral("Fecha Inicio"),
                  QStringLiteral("Fecha Fin"),
                  QStringLiteral("Cantidad"),
                  QStringLiteral("Monto(100.00)"),
                  QStringLiteral("Mes"),
                  QStringLiteral("Año"),
                  QStringLiteral("Porc ISLR (3.00)")};
    i.pregunta_cargar = QStringLiteral("¿Desea cargar la nómina?");
    i.pregunta_titulo = false;
    i.tabla = QStringLiteral("trab_nomina");
    i.exito = QStringLiteral("Proceso Realizado con Éxito!!");
    i.campos = 11;
    i.campos_de_mas_ignorados = true;
    // The letter tells how the field is read later: 'e' by entero, 'f' by leer_fecha_visible, 'n'
    // by numero. It must agree with guardar_linea, which does not test the values again.
    i.motivo_rechazo = [](const LineaImportacion& l) {
        return campos_importados::primer_motivo(l, {{0, "Proceso", 'e'},
                                                    {1, "Nómina", 'e'},
                                                    {2, "Id trabajador", 'e'},
                                                    {3, "concepto", 'e'},
                                                    {4, "Fecha Inicio", 'f'},
                                                    {5, "Fecha Fin", 'f'},
                                                    {6, "Cantidad", 'n'},
                                                    {7, "Monto", 'n'},
                                                    {8, "Mes", 'e'},
                                                    {9, "Año", 'e'},
                                                    {10, "Porc ISLR", 'n'}});
    };
    // The amount in cents; the quantity and the percentage as their columns keep them.
    i.montos = {{6, QStringLiteral("cantidad")},
                {7, QStringLiteral("monto"), QString(), decimales_dinero},
                {10, QStringLiteral("porc_islr")}};
    // The runs the lines go into, none settled by a liquidation, and their
    // workers' loans.
    auto corridas = std::make_shared<CorridasImportadas>();
    // Shared pointers, because several callbacks work on the same object after this function has
    // returned; copies of the Importacion share it too.
    auto prestamos = std::make_shared<PrestamosImportados>();
    i.al_empezar = [prestamos](Conexion& c, const std::vector<LineaImportacion>& lineas) {
        std::vector<int> trabajadores;
        // One id per line, so a worker with several lines appears several times in the list.
        for (const LineaImportacion& l : lineas)
            trabajadores.push_back(static_cast<int>(entero(l, 2)));
        if (auto r = CorridasImportadas::tomar(c, trabajadores); !r)
            return r;
        return prestamos->leer(c, trabajadores);
    };
    // The loans are adjusted only once the runs pass: a failed verification returns before
    // ajustar.
    i.al_terminar = [corridas, prestamos](Conexion& c, const QString&, int) {
        if (auto r = corridas->verificar(c); !r)
            return r;
        return prestamos->ajustar(c);
    };
    i.aviso = [prestamos] {
        return prestamos->aviso();
    };
    i.guardar_linea = [corridas](Conexion& c, const LineaImportacion& l) -> Resultado<void> {
        // The worker's department comes with the line; no worker, no line.
        Consulta q(c, QStringLiteral("insert into trab_nomina (id_proceso, id_nomina, id_trabajador, id_concepto, "
                                     "fecha_inicio, fecha_fin, cantidad, monto, periodo, anio, dpto, porc_islr) "
                                     "select ?, ?, id_trabajador, ?, ?, ?, ?, ?, ?, ?, dpto, ? from trabajador "
                                     "where id_trabajador=?"));
        // The worker's id goes last because it belongs to the where clause; dpto has no value here
        // since the select takes it from the worker's row.
        if (!q.ejecutar({entero(l, 0), entero(l, 1), entero(l, 3), leer_fecha_visible(l.campo(4).trimmed()),
                         leer_fecha_visible(l.campo(5).trimmed()), numero(l, 6), numero(l, 7), entero(l, 8),
                         entero(l, 9), numero(l, 10), entero(l, 2)}))
            return q.fallo();
        // An insert from a select that finds no worker succeeds with 0 rows, so only the count
        // reveals it.
        if (q.filas_afectadas() == 0)
            return Fallo::regla(QStringLiteral("El trabajador %1 no existe").arg(entero(l, 2)));
        // Noted after the insert has taken, with the line's number, for verificar to judge at the
        // end.
        corridas->anotar(l.numero, static_cast<int>(entero(l, 0)), leer_fecha_visible(l.campo(4).trimmed()),
                         leer_fecha_visible(l.campo(5).trimmed()), static_cast<int>(entero(l, 2)));
        return {};
    };
    return i;
}
