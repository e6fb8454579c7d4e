/*
 * Turns the ten-field lines of a text file into rows of trab_nomina, through the callbacks of an
 * Importacion that importar_archivo runs. The line check, the start, the write and the question on
 * occupied periods all read a line through leer_linea_nomina, so they work on the same values. The
 * start callback locks the workers and reads their loans, the line callback inserts the row and
 * notes its run, and the closing callback checks liquidations, adjusts the loans and writes the
 * audit row. The closing step relies on what the earlier ones left in two shared objects, so that
 * order must hold.
 */
#include "payroll/importacion_nomina.h"

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/montos.h"
#include "bd/textos.h"
#include "common/auditoria.h"
#include "common/contexto.h"
#include "common/formato.h"
#include "payroll/cuotas_conversion.h"
#include "payroll/liquidaciones_corrida.h"
#include "payroll/prenomina_corrida.h"

namespace {

std::optional<int> entero_campo(const QString& texto)
{
    // The flag is needed because toInt also answers 0 on failure: "0" gives 0, while "" and "12a"
    // give no value.
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

QDate fecha_campo(const QString& texto)
{
    const QString t = texto.trimmed();
    // The first format that yields a real date wins, and the day comes before the month in both
    // slash forms: "03/04/2026" is 3 April. A date that does not exist, such as 31/02/2026, fits
    // none and ends as the invalid QDate the caller tests for.
    for (const char* formato : {"dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(t, QLatin1String(formato));
        if (d.isValid())
            return d;
    }
    return {};
}

// A quantity or amount as the file writes it, with all its decimals: what
// its column cannot hold is refused by motivo_linea, never rounded.
std::optional<Decimal> numero_campo(const QString& texto)
{
    return Decimal::de_sql(texto.trimmed());
}

// Whether a row of the table has that id.
Resultado<bool> existe(Conexion& c, const QString& sql, int id)
{
    Consulta q(c, sql);
    // count(*) answers one row even when nothing matches, so having no row to read is a failure of
    // the query and not an absent id.
    if (!q.ejecutar({id}) || !q.siguiente())
        return q.fallo();
    return q.entero(0) > 0;
}

// Why the line cannot be stored, fields and look-ups; empty when it can.
QString motivo_linea(Conexion& c, const LineaImportacion& l)
{
    // The checks go from reading the fields to the column limits and then the look-ups, and the
    // first reason found is the one returned, so the later steps can count on readable values.
    const auto linea = leer_linea_nomina(l);
    if (!linea)
        return linea.error().mensaje();
    // The amount is also held to decimales_dinero, so 100.005 is refused here; the quantity is
    // checked without that extra limit.
    if (auto v = verificar_montos(c, QStringLiteral("trab_nomina"),
                                  {{QStringLiteral("cantidad"), QStringLiteral("Cantidad"), linea->cantidad},
                                   {QStringLiteral("monto"), QStringLiteral("Monto"), linea->monto, decimales_dinero}});
        !v)
        return v.error().mensaje();
    const struct {
        const char* sql;
        int id;
        const char* falta;
    } buscar[] = {
        {"select count(*) from trab_tipo_nomina where id_tipo_nomina=?", linea->id_proceso, "No existe el proceso %1"},
        {"select count(*) from trabajador where id_trabajador=?", linea->id_trabajador, "No existe el trabajador %1"},
        {"select count(*) from trab_conceptos where id_concepto_nomina=?", linea->id_concepto,
         "No existe el concepto %1"},
    };
    // A look-up that fails gives its own error text as the reason, so a database failure refuses
    // the line too and is not reported as a missing id.
    for (const auto& b : buscar) {
        const auto hay = existe(c, QLatin1String(b.sql), b.id);
        if (!hay)
            return hay.error().mensaje();
        if (!*hay)
            return QString::fromUtf8(b.falta).arg(b.id);
    }
    return {};
}

Resultado<void> guardar_linea_nomina(Conexion& c, const LineaImportacion& l, CorridasImportadas& corridas)
{
    const auto linea = leer_linea_nomina(l);
    if (!linea)
        return linea.error();
    // verificar asks only about the runs noted here; a line stored without this call would go past
    // the liquidation check.
    corridas.anotar(l.numero, linea->id_proceso, linea->desde, linea->hasta, linea->id_trabajador);
    // Selecting from trabajador copies the worker's dpto in the same statement. His id is
    // therefore bound last, for the where, and not in the place its column has in the list; `mes`
    // goes into periodo.
    Consulta q(c, QStringLiteral("insert into trab_nomina (id_proceso,id_nomina,id_trabajador,id_concepto,fecha_inicio,"
                                 "fecha_fin,cantidad,monto,periodo,anio,dpto) "
                                 "select ?,?,id_trabajador,?,?,?,?,?,?,?,dpto from trabajador where id_trabajador=?"));
    if (!q.ejecutar({linea->id_proceso, linea->id_nomina, linea->id_concepto, linea->desde, linea->hasta,
                     linea->cantidad, linea->monto, linea->mes, linea->anio, linea->id_trabajador}))
        return q.fallo();
    // An insert from a select that finds no worker succeeds with 0 rows; without this test the
    // line would be lost in silence.
    if (q.filas_afectadas() != 1)
        return Fallo::regla(QStringLiteral("No existe el trabajador %1").arg(linea->id_trabajador));
    return {};
}

}  // namespace

Resultado<QString> periodos_ocupados(Conexion& cx, const std::vector<LineaImportacion>& lineas)
{
    // The key drops repeated periods, so 300 lines of one process and fortnight cost one count,
    // and it also sorts the answer by process and dates.
    std::map<std::tuple<int, QDate, QDate>, int> periodos;
    for (const LineaImportacion& l : lineas) {
        // A line that cannot be read has no period to ask about and is passed over; motivo_linea
        // is what gives the reason against it.
        if (const auto linea = leer_linea_nomina(l))
            periodos.emplace(std::make_tuple(linea->id_proceso, linea->desde, linea->hasta), 0);
    }
    QString ocupados;
    for (auto& [clave, cuantas] : periodos) {
        SeleccionPrenomina corrida;
        corrida.id_proceso = std::get<0>(clave);
        corrida.desde = std::get<1>(clave);
        corrida.hasta = std::get<2>(clave);
        const CondicionSql c = condicion_corrida(corrida, QString(), false);
        Consulta q(cx, QStringLiteral("select count(*) from trab_nomina where ") + c.texto);
        if (!q.ejecutar(c.valores) || !q.siguiente())
            return q.fallo();
        cuantas = static_cast<int>(q.entero(0));
        if (cuantas > 0) {
            ocupados += QStringLiteral("\nProceso %1 del %2 al %3: %4 líneas")
                            .arg(corrida.id_proceso)
                            .arg(fecha_visible(corrida.desde), fecha_visible(corrida.hasta))
                            .arg(cuantas);
        }
    }
    return ocupados;
}

QString pregunta_periodos_ocupados(const QString& ocupados)
{
    // Each period in `ocupados` opens with its own line break, so it is joined on without a
    // separator.
    return QStringLiteral("La nómina procesada ya tiene líneas en estos períodos:") + ocupados +
           QStringLiteral("\n¿Desea agregar las líneas del archivo de todas formas?");
}

Resultado<LineaNominaImportada> leer_linea_nomina(const LineaImportacion& l)
{
    auto falla = [](const QString& m) -> Resultado<LineaNominaImportada> {
        return Fallo::regla(m);
    };
    // Only a short line is refused: an eleventh field onwards is never looked at, in step with
    // campos_de_mas_ignorados.
    if (l.campos.size() < 10)
        return falla(QStringLiteral("La línea debe tener 10 campos separados por \";\""));
    LineaNominaImportada r;
    const char* nombres_ids[] = {"el proceso", "la nómina", "el trabajador", "el concepto"};
    // The position ties three things together: the field of the file, its name in the message and
    // where the number goes. Both arrays must keep the file's order; i = 2 is the third field, "el
    // trabajador" and id_trabajador.
    int* ids[] = {&r.id_proceso, &r.id_nomina, &r.id_trabajador, &r.id_concepto};
    for (int i = 0; i < 4; ++i) {
        const auto n = entero_campo(l.campo(i));
        if (!n)
            return falla(QStringLiteral("El código de %1 %2 no es un número entero")
                             .arg(QString::fromUtf8(nombres_ids[i]), citar(l.campo(i))));
        *ids[i] = *n;
    }
    r.desde = fecha_campo(l.campo(4));
    r.hasta = fecha_campo(l.campo(5));
    if (!r.desde.isValid() || !r.hasta.isValid())
        return falla(QStringLiteral("Las fechas deben escribirse DD/MM/AAAA"));
    // Equal dates pass, as a period of one day.
    if (r.hasta < r.desde)
        return falla(QStringLiteral("La fecha fin es anterior a la fecha inicio"));
    const auto cantidad = numero_campo(l.campo(6));
    const auto monto = numero_campo(l.campo(7));
    // This only asks that both can be read; neither size nor sign is judged here, and what the
    // columns hold is left to motivo_linea.
    if (!cantidad || !monto)
        return falla(QStringLiteral("La cantidad y el monto deben escribirse con punto decimal, como 100.00"));
    r.cantidad = *cantidad;
    r.monto = *monto;
    const auto mes = entero_campo(l.campo(8));
    const auto anio = entero_campo(l.campo(9));
    // The empty value is tested before it is read. Months 1 and 12 pass, 0 and 13 do not; month
    // and year are not compared with the two dates.
    if (!mes || *mes < 1 || *mes > 12)
        return falla(QStringLiteral("El mes %1 no está entre 1 y 12").arg(citar(l.campo(8))));
    if (!anio || *anio < 1900 || *anio > 9999)
        return falla(QStringLiteral("El año %1 no es válido").arg(citar(l.campo(9))));
    r.mes = *mes;
    r.anio = *anio;
    return r;
}

Resultado<void> PrestamosImportados::leer(Conexion& c, const std::vector<int>& trabajadores)
{
    // Sorted on a copy because unique drops only neighbouring repeats: {7, 3, 7} becomes {3, 7}.
    std::vector<int> ids = trabajadores;
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    auto leidos = antes_de_lineas_prestamo(c, ids, QStringLiteral("que la nómina importada baja del saldo"));
    if (!leidos)
        return leidos.error();
    // What comes back is the second half of the work, kept until ajustar runs it after the last
    // line.
    despues_ = std::move(*leidos);
    return {};
}

Resultado<void> PrestamosImportados::ajustar(Conexion& c)
{
    // An empty function means there is nothing to do after the lines, as when leer was not called.
    if (!despues_)
        return {};
    const auto hecho = despues_(c);
    // Only a broken rule gets the advice to correct the file; other failures go up with their own
    // message, since editing lines would not cure them.
    if (!hecho && hecho.error().es_regla())
        return hecho.error().con_mensaje(QStringLiteral("No se puede importar la nómina: ") + hecho.error().mensaje() +
                                         QStringLiteral("\nCorrija esas líneas del archivo; no se guardó nada."));
    if (!hecho)
        return hecho.error();
    aviso_ = *hecho;
    return {};
}

Importacion importacion_nomina_procesada(Conexion& c, const Contexto& contexto)
{
    Importacion i;
    i.columnas = {QStringLiteral("Proceso"),       QStringLiteral("Nómina"),
                  QStringLiteral("Id trabajador"), QStringLiteral("concepto(número)"),
                  QStringLiteral("Fecha Inicio"),  QStringLiteral("Fecha Fin"),
                  QStringLiteral("Cantidad"),      QStringLiteral("Monto(100.00)"),
                  QStringLiteral("Mes"),           QStringLiteral("Año")};
    i.pregunta_cargar = QStringLiteral("¿Desea cargar la nómina?");
    i.tabla = QStringLiteral("trab_nomina");
    i.exito = QStringLiteral("Proceso Realizado con Éxito!!");
    i.campos = 10;
    i.campos_de_mas_ignorados = true;
    i.pregunta_titulo = false;
    // This check runs on the connection captured by reference, while the callbacks below that
    // touch the database use the `cx` they are handed.
    i.motivo_rechazo = [&c](const LineaImportacion& l) {
        return motivo_linea(c, l);
    };
    // The runs the lines go into, none settled by a liquidation, and their
    // workers' loans.
    auto corridas = std::make_shared<CorridasImportadas>();
    // Both objects are shared because the callbacks outlive this function and a copied Importacion
    // must still reach the same notes; each call makes fresh ones.
    auto prestamos = std::make_shared<PrestamosImportados>();
    i.al_empezar = [prestamos](Conexion& cx, const std::vector<LineaImportacion>& lineas) {
        std::vector<int> trabajadores;
        for (const LineaImportacion& l : lineas)
            if (const auto linea = leer_linea_nomina(l))
                trabajadores.push_back(linea->id_trabajador);
        // The lock comes before the loans are read, so that the balances read are the ones the
        // import later adjusts.
        if (auto r = CorridasImportadas::tomar(cx, trabajadores); !r)
            return r;
        return prestamos->leer(cx, trabajadores);
    };
    i.guardar_linea = [corridas](Conexion& cx, const LineaImportacion& l) {
        return guardar_linea_nomina(cx, l, *corridas);
    };
    // Empty until ajustar has succeeded, so it has something to say only after al_terminar.
    i.aviso = [prestamos] {
        return prestamos->aviso();
    };
    i.al_terminar = [contexto, corridas, prestamos](Conexion& cx, const QString& ruta, int guardadas) {
        // The audit row comes last, once neither the liquidations nor the loans have refused the
        // file.
        if (auto r = corridas->verificar(cx); !r)
            return r;
        if (auto r = prestamos->ajustar(cx); !r)
            return r;
        // The path is appended after arg has run, so a "%2" inside a file name stays as text.
        registrar_auditoria(
            cx, contexto,
            QStringLiteral("Importó %1 líneas a la nómina procesada desde el archivo ").arg(guardadas) + ruta,
            QString());
        // Written out so that every return of the lambda has the same type, which its deduced
        // return type requires.
        return Resultado<void>();
    };
    return i;
}
