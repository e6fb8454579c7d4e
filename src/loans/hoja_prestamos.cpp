/*
 * Reads, saves and picks from a grid of manual amounts, with active workers marked for loans as
 * rows and a process's manual-value concepts as columns. leer_hoja_prestamos builds the grid and
 * guardar_hoja_prestamos takes it back: it checks every cell, writes within one transaction and
 * reads the values again before confirming. seleccion_prestamo turns one cell into the data of a
 * loan, querying only to find the concept. Cell k of a row belongs to column k, and all three
 * functions depend on that position.
 */
#include "loans/hoja_prestamos.h"

#include <map>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/montos.h"
#include "common/formato.h"
#include "definitions/rechazos.h"
#include "definitions/valores_manuales.h"
#include "engine/soporte_prenomina.h"

namespace {
// The sheet shows and compares amounts to the cent.
constexpr int decimales_hoja = 2;
}  // namespace

// The order by concept and worker id gives rows and columns a stable place, which matters because
// cells are later addressed by index.
Resultado<HojaPrestamos> leer_hoja_prestamos(Conexion& c, int id_proceso)
{
    HojaPrestamos hoja;
    Consulta conceptos(c, QStringLiteral("select id_concepto_nomina,id_concepto,descripcion from trab_conceptos "
                                         "where valor_manual<>0 and id_tipo_nomina=? order by id_concepto_nomina"));
    if (!conceptos.ejecutar({id_proceso}))
        return conceptos.fallo();
    while (conceptos.siguiente())
        hoja.columnas.push_back(
            {conceptos.valor(0).toInt(), conceptos.texto(1).trimmed(), conceptos.texto(2).toUpper()});

    // Read once for the whole process; each cell is then looked up in memory instead of by its own
    // query.
    const auto valores = valores_manuales_proceso(c, id_proceso);
    if (!valores)
        return valores.error();
    Consulta filas(c, QStringLiteral("select id_trabajador,nombre,apellido from trab_personalizado "
                                     "where prestamo<>0 and upper(cond_laboral)='ACTIVO' order by id_trabajador"));
    if (!filas.ejecutar())
        return filas.fallo();
    while (filas.siguiente()) {
        FilaPrestamos f;
        f.id_trabajador = filas.valor(0).toInt();
        // The outer trim removes the joining blank when either name is empty.
        f.nombre = (filas.texto(1).trimmed() + QLatin1Char(' ') + filas.texto(2).trimmed()).trimmed();
        // Pushes exactly one amount per column, in column order, which keeps montos aligned with
        // columnas.
        for (const ColumnaPrestamos& col : hoja.columnas)
            f.montos.push_back(valores->valor(f.id_trabajador, col.codigo).redondeado(decimales_hoja));
        hoja.filas.push_back(std::move(f));
    }
    return hoja;
}

// Everything that can be judged from the sheet is checked before the transaction opens, so a bad
// cell is refused before anything is written. Any return before confirmar_cambio leaves the
// changes unconfirmed.
Resultado<void> guardar_hoja_prestamos(Conexion& c, const Contexto& contexto, int id_proceso, const HojaPrestamos& hoja,
                                       const QString& auditoria)
{
    // Each cell is a loan asked: never below 0, and what its column holds
    // as typed (never rounded by the database), named by column and worker.
    std::vector<MontoColumna> montos;
    for (const FilaPrestamos& f : hoja.filas)
        for (std::size_t k = 0; k < f.montos.size() && k < hoja.columnas.size(); ++k) {
            const QString campo = hoja.columnas[k].titulo + QStringLiteral(" de ") + f.nombre;
            // The refusal for a negative applies only to a valid amount; an invalid one is passed
            // on to verificar_montos with the rest.
            if (const QString motivo = motivo_negativo(campo, f.montos[k]); f.montos[k].valido() && !motivo.isEmpty())
                return Fallo::regla(motivo);
            montos.push_back({QStringLiteral("valor"), campo, f.montos[k]});
        }
    if (auto v = verificar_montos(c, QStringLiteral("trab_valor_manual"), montos); !v)
        return v;
    for (const FilaPrestamos& f : hoja.filas)
        for (const Decimal& m : f.montos)
            if (!monto_manual_valido(m))
                return Fallo::regla(QStringLiteral("El monto ") + m.texto(decimales_hoja) +
                                    QStringLiteral(" está fuera del rango permitido"));
    Transaccion t(c, ModoTransaccion::Escritura);
    if (!t.iniciada())
        return t.fallo();

    // The process's concepts by description, the first of each.
    std::map<QString, QString> conceptos;
    // Ordered by id, and try_emplace keeps the first: if concepts 4 and 9 share a description, the
    // code of 4 is used. Unlike the reading of the sheet, this takes all the process's concepts,
    // not just those with valor_manual.
    Consulta q(c, QStringLiteral("select id_concepto,descripcion from trab_conceptos "
                                 "where id_tipo_nomina=? order by id_concepto_nomina"));
    if (!q.ejecutar({id_proceso}))
        return q.fallo();
    while (q.siguiente())
        conceptos.try_emplace(q.texto(1).trimmed().toUpper(), q.texto(0).trimmed());

    // escritos holds what each cell should read back as, and celdas which cells were written, for
    // the comparison below.
    ValoresProceso escritos;
    std::vector<std::pair<int, QString>> celdas;
    for (std::size_t k = 0; k < hoja.columnas.size(); ++k) {
        const QString& titulo = hoja.columnas[k].titulo;
        const auto concepto = conceptos.find(titulo.trimmed().toUpper());
        // A column whose heading matches no description of the process is skipped, and its cells
        // are not compared afterwards either.
        if (concepto == conceptos.end())
            continue;
        for (const FilaPrestamos& f : hoja.filas) {
            // A row shorter than the columns stores 0 for the cells it lacks.
            const Decimal monto = k < f.montos.size() ? f.montos[k] : Decimal();
            if (auto r = guardar_valor_manual(c, f.id_trabajador, concepto->second, monto, titulo, id_proceso); !r)
                return r;
            escritos.poner(f.id_trabajador, concepto->second, monto.redondeado(decimales_hoja));
            celdas.emplace_back(f.id_trabajador, concepto->second);
        }
    }

    // What was stored must read back to the cent (a single-precision
    // column loses the cents of large amounts).
    if (!celdas.empty()) {
        // Read on the same connection before confirming, so it sees the values just written and a
        // mismatch can still stop the save. In single precision 1234567,89 becomes 1234567,875,
        // which rounds to 1234567,88 and is refused.
        const auto leidos = valores_manuales_proceso(c, id_proceso);
        if (!leidos)
            return leidos.error();
        for (const auto& [trabajador, codigo] : celdas) {
            const Decimal esperado = escritos.valor(trabajador, codigo);
            if (leidos->valor(trabajador, codigo).redondeado(decimales_hoja) != esperado)
                return Fallo::regla(QStringLiteral("El monto ") + esperado.texto(decimales_hoja) +
                                    QStringLiteral(" no se puede guardar exacto en la base de datos: "
                                                   "actualice la base de datos"));
        }
    }
    return confirmar_cambio(t, c, contexto, auditoria);
}

Resultado<std::optional<SeleccionPrestamo>> seleccion_prestamo(Conexion& c, int id_proceso, const QDate& fecha,
                                                               const HojaPrestamos& hoja, int fila, int columna)
{
    // No cell chosen, such as row -1, is an empty answer and not an error. A zero amount, further
    // down, is a refusal with its message.
    if (fila < 0 || columna < 0 || static_cast<std::size_t>(fila) >= hoja.filas.size() ||
        static_cast<std::size_t>(columna) >= hoja.columnas.size())
        return std::optional<SeleccionPrestamo>();
    const FilaPrestamos& f = hoja.filas[static_cast<std::size_t>(fila)];
    const ColumnaPrestamos& col = hoja.columnas[static_cast<std::size_t>(columna)];
    SeleccionPrestamo s;
    s.id_trabajador = f.id_trabajador;
    // A cell missing from a short row counts as zero and so meets the same refusal as an empty
    // amount.
    s.monto =
        static_cast<std::size_t>(columna) < f.montos.size() ? f.montos[static_cast<std::size_t>(columna)] : Decimal();
    s.id_proceso = id_proceso;
    if (s.monto.es_cero())
        return Fallo::regla(QStringLiteral("Debe especificar un monto"));
    s.concepto = col.titulo;
    auto id = buscar_concepto_prestamo(c, id_proceso, col.titulo);
    if (!id)
        return id.error();
    // The heading is in capitals: where the description is not (compared
    // by letter case on the desktop file), the column's own concept.
    if (id->isEmpty()) {
        Consulta propio(c, QStringLiteral("select prestamo from trab_conceptos where id_concepto_nomina=?"));
        if (!propio.ejecutar({col.id_concepto_nomina}))
            return propio.fallo();
        // The column's own concept is taken only if it is flagged as a loan; otherwise the id
        // stays empty and the check below refuses it.
        if (propio.siguiente() && propio.entero(0) != 0)
            *id = QString::number(col.id_concepto_nomina);
    }
    // A column that is no loan (an advance of benefits, say) grants
    // nothing: said now, with the road an advance takes.
    if (!leer_id_prestamo(*id, col.titulo)) {
        const auto rechazo = rechazo_no_prestamo(c, id_proceso, col.titulo);
        if (!rechazo)
            return rechazo.error();
        return Fallo::regla(*rechazo);
    }
    s.id_prestamo = *id;
    s.fecha = fecha;
    return std::optional<SeleccionPrestamo>(s);
}
