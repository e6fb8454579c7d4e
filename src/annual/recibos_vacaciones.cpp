/*
 * Reads the data of vacation and profit-sharing payment receipts and lays them out one below
 * another on a sheet. The reading side finds the workers with lines in the run, then their lines,
 * and joins the two by worker; the writing side then adds a heading, a detail block and a footer
 * for each receipt. What the writers share is the sheet's row count: they append at the end and
 * place their cells relative to the last row, so the order of calls is the order on paper. Whether
 * a receipt is for vacations or profit sharing comes from the selection and steers both the
 * queries and the layout. The sheet is locked after the last receipt.
 */
#include "annual/recibos_vacaciones.h"

#include <map>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/empresa.h"
#include "common/identidad.h"
#include "common/formato.h"
#include "common/letras.h"
#include "common/registro.h"
#include "definitions/procesos.h"
#include "engine/lectura.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"

namespace {

// Payroll amounts are double(15,5); the vacation row's salaries floats.
constexpr int decimales_nomina = 5;
constexpr int decimales_vacacion = 2;
constexpr int ultima_columna = columnas_recibo_vac;
// Eleven underscores, printed in place of a bank or account number the worker's record leaves
// blank.
const QString sin_dato = QString(11, QLatin1Char('_'));

// ---- Reading ----

QString tabla_lineas(const SeleccionRecibosVac& s)
{
    return s.es_nomina_procesada ? QStringLiteral("trab_nomina") : QStringLiteral("trab_pre_nomina");
}

// The run's lines that count, joined to their worker (b) and concept (d),
// with the conditions of the process; the caller adds its own.
struct Sql {
    // Text and values grow together: the n-th question mark in `texto` takes the n-th entry of
    // `valores`.
    QString texto;
    QVariantList valores;
    // Joins with "and", so `texto` must already hold a where clause, and `condicion` must have
    // exactly one question mark.
    void y(const QString& condicion, const QVariant& valor)
    {
        texto += QStringLiteral(" and ") + condicion;
        valores << valor;
    }
};

Sql lineas_de_la_corrida(const SeleccionRecibosVac& s, const QString& columnas)
{
    Sql r;
    r.texto = QStringLiteral("select ") + columnas + QStringLiteral(" from ") + tabla_lineas(s) +
              QStringLiteral(
                  " as a inner join trabajador as b on a.id_trabajador=b.id_trabajador "
                  "inner join trab_conceptos as d on a.id_concepto=d.id_concepto_nomina "
                  "inner join trab_tipo_nomina as c on c.id_tipo_nomina=d.id_tipo_nomina "
                  "where d.tipo_movimiento='Total' and a.monto<>0 and d.aportes=0 and a.id_proceso=?");
    // The process id belongs to the last question mark of the fixed text, so it has to be the
    // first value, before any condition the caller adds.
    r.valores << s.id_proceso;
    return r;
}

// Lines of the worker type, or of some type when it is 0.
void tipo_o_alguno(Sql& q, int id_nomina)
{
    if (id_nomina == 0)
        q.texto += QStringLiteral(" and a.id_nomina<>0");
    else
        q.y(QStringLiteral("a.id_nomina=?"), id_nomina);
}

// The worker type of the selection: vacation receipts filter only processed
// lines and only on a type above 0; profit-sharing receipts every table.
void condicion_tipo(Sql& q, const SeleccionRecibosVac& s)
{
    if (!s.vacaciones())
        tipo_o_alguno(q, s.id_nomina);
    else if (s.es_nomina_procesada && s.id_nomina > 0)
        q.y(QStringLiteral("a.id_nomina=?"), s.id_nomina);
}

// The one worker and the department asked.
void condicion_trabajador(Sql& q, const SeleccionRecibosVac& s)
{
    // 0 means no particular worker; a department of 0 or below means no department filter.
    if (s.id_trabajador != 0)
        q.y(QStringLiteral("b.id_trabajador=?"), s.id_trabajador);
    if (s.id_dpto > 0)
        q.y(QStringLiteral("b.dpto=?"), s.id_dpto);
}

QString o_sin_dato(const QString& texto)
{
    // Trimming serves just the test for blank; a text with content is returned as it was read.
    return texto.trimmed().isEmpty() ? sin_dato : texto;
}

Resultado<Decimal> leer(const Consulta& q, int i, int decimales)
{
    // A null amount counts as 0 and is no error, so the error path is left to values that cannot
    // be read.
    if (q.es_nulo(i))
        return Decimal();
    return leer_decimal(q, i, decimales);
}

// The receipts' rows (without their lines).
Resultado<std::vector<ReciboVac>> leer_seleccion(Conexion& cx, const EntradaRecibosVac& e)
{
    const SeleccionRecibosVac& s = e.seleccion;
    const bool vac = s.vacaciones();
    // The workers with lines in the run.
    Sql trabajadores = lineas_de_la_corrida(s, QStringLiteral("distinct a.id_trabajador"));
    // Vacation lines must start exactly on the selected day, while profit-sharing lines may lie
    // anywhere inside the range.
    if (vac) {
        trabajadores.y(QStringLiteral("a.fecha_inicio=?"), s.desde);
    } else {
        trabajadores.y(QStringLiteral("a.fecha_inicio>=?"), s.desde);
        trabajadores.y(QStringLiteral("a.fecha_fin<=?"), s.hasta);
    }
    condicion_tipo(trabajadores, s);

    // The loop below reads by position: columns 0 to 11 are common to both kinds, and 12 to 18
    // exist for vacations alone. A column added in the middle shifts the indexes after it.
    Sql q;
    q.texto = QStringLiteral(
        "select distinct b.id_trabajador,b.apellido,b.nombre,b.cedula,b.fecha_ing,"
        "(select x.descripcion from trab_cargos as x where x.id_cargo=b.tipocargo) as cargo,"
        "(select x.dpt_des from dpto as x where x.dpt_id=b.dpto) as departamento,"
        "(select x.descripcion from bancos as x where x.id_banco=b.id_banco) as banco,"
        "b.sueldo,b.islr,b.nro_cb,b.venezolano");
    if (vac) {
        // The inner join means a worker with lines but no vacation row starting that day gets no
        // receipt, and one with two different rows that day gets two.
        q.texto += QStringLiteral(
            ",v.tv_periodo,v.tv_fecha_inicio,v.tv_fecha_fin,v.tv_fecha_regreso,v.tv_sueldo,v.tv_bono,v.tv_diario "
            "from trabajador as b inner join trab_vacaciones as v on b.id_trabajador=v.tv_id_trabajador");
    } else {
        q.texto += QStringLiteral(" from trabajador as b");
    }
    // The subquery has its own a, b, c and d aliases, so the conditions added after it on b apply
    // to the outer worker. Its values go first because its question marks come first in the text.
    q.texto += QStringLiteral(" where b.id_trabajador in (") + trabajadores.texto + QLatin1Char(')');
    q.valores = trabajadores.valores;
    if (vac)
        q.y(QStringLiteral("v.tv_fecha_inicio=?"), s.desde);
    condicion_trabajador(q, s);
    if (!vac)
        q.texto += QStringLiteral(" order by b.apellido,b.nombre,b.id_trabajador");

    Consulta c(cx, q.texto);
    if (!c.ejecutar(q.valores))
        return c.fallo();
    std::vector<ReciboVac> r;
    while (c.siguiente()) {
        FilaReciboVac f;
        f.id_trabajador = static_cast<int>(c.entero(0));
        f.trabajador = c.texto(1) + QLatin1Char(' ') + c.texto(2);
        f.cedula = c.texto(3);
        // The letter the record gives; a cédula that does not read is
        // quoted as it is.
        const auto identidad = leer_cedula(f.cedula, c.texto(11));
        f.identidad = identidad && !identidad->cedula.isEmpty()
                          ? identidad->nacionalidad + QLatin1Char('-') + identidad->cedula
                          : f.cedula.trimmed();
        f.fecha_ingreso = c.fecha(4);
        f.cargo = c.texto(5);
        f.departamento = c.texto(6);
        f.banco = o_sin_dato(c.texto(7));
        const auto sueldo = leer(c, 8, decimales_nomina);
        const auto islr = leer(c, 9, decimales_nomina);
        f.cuenta = o_sin_dato(c.texto(10));
        // The amounts are checked before they are dereferenced below; one unreadable value stops
        // the whole reading, not just this worker's receipt.
        for (const Resultado<Decimal>* leido : {&sueldo, &islr}) {
            if (!*leido)
                return leido->error();
        }
        f.sueldo_mensual = *sueldo;
        f.porc_islr = *islr;
        if (vac) {
            f.inicio = c.fecha(13);
            f.fin = c.fecha(14);
            f.regreso = c.fecha(15);
            // With the enjoyment-days option the period is derived from the start date: a vacation
            // starting in 2024 prints "2023-2024". Otherwise, or without a valid start, the stored
            // period is used.
            f.periodo = e.opciones.dias_disfrute && f.inicio.isValid()
                            ? QString::number(f.inicio.year() - 1) + QLatin1Char('-') + QString::number(f.inicio.year())
                            : c.texto(12);
            const auto vac_sueldo = leer(c, 16, decimales_vacacion);
            const auto bono = leer(c, 17, decimales_vacacion);
            const auto diario = leer(c, 18, decimales_vacacion);
            for (const Resultado<Decimal>* leido : {&vac_sueldo, &bono, &diario}) {
                if (!*leido)
                    return leido->error();
            }
            // The row's salary less its bonus, not below 0: 1500 with a bonus of 200 gives 1300,
            // and 150 with 200 gives 0. A 0 makes detalle_recibo print the monthly salary instead.
            const Decimal promedio = *vac_sueldo - *bono;
            f.sueldo_promedio = promedio > 0 ? promedio : Decimal();
            f.bono = *bono;
            f.sueldo_diario = *diario;
        } else {
            // Profit sharing has no vacation row: the period is the year the selection starts, the
            // three dates take today's, and the daily salary is a thirtieth of the monthly one, so
            // 900 gives 30.
            f.periodo = QString::number(s.desde.year());
            f.inicio = f.fin = f.regreso = e.hoy;
            f.sueldo_diario = dividir(f.sueldo_mensual, 30, Decimal::escala);
        }
        // The lines start empty; leer_recibos_vac fills them in.
        r.push_back({std::move(f), {}});
    }
    return r;
}

// Every selected worker's lines, by worker.
Resultado<std::map<int, std::vector<LineaReciboVac>>> leer_lineas(Conexion& cx, const SeleccionRecibosVac& s)
{
    Sql q = lineas_de_la_corrida(
        s, QStringLiteral(
               "a.id_trabajador,d.descripcion,a.cantidad,a.monto,d.islr,a.observacion,a.comentario_02,a.id_concepto"));
    if (s.es_nomina_procesada)
        tipo_o_alguno(q, s.id_nomina);
    // Both limits apply to vacation lines too, so `hasta` must be set for vacations although the
    // choice of workers does not use it for them.
    q.y(QStringLiteral("a.fecha_inicio>=?"), s.desde);
    q.y(QStringLiteral("a.fecha_fin<=?"), s.hasta);
    condicion_trabajador(q, s);
    // The order matters beyond looks: detalle_recibo changes from assignments to deductions at the
    // first negative line, takes its rate from the first line and its remarks from the last. The
    // final key differs because each table has its own id column.
    q.texto += QStringLiteral(" order by a.id_trabajador,d.tipo_concepto,d.prioridad,") +
               (s.es_nomina_procesada ? QStringLiteral("a.id_principal") : QStringLiteral("a.id_pre_nomina"));

    Consulta c(cx, q.texto);
    if (!c.ejecutar(q.valores))
        return c.fallo();
    std::map<int, std::vector<LineaReciboVac>> r;
    while (c.siguiente()) {
        LineaReciboVac l;
        l.descripcion = c.texto(1);
        const auto cantidad = leer(c, 2, decimales_nomina);
        const auto monto = leer(c, 3, decimales_nomina);
        for (const Resultado<Decimal>* leido : {&cantidad, &monto}) {
            if (!*leido)
                return leido->error();
        }
        l.cantidad = *cantidad;
        l.total = *monto;
        // A null flag counts as not subject to the tax.
        l.islr = !c.es_nulo(4) && c.entero(4) != 0;
        l.observacion = c.texto(5);
        l.comentario = c.texto(6);
        l.id_concepto = static_cast<int>(c.entero(7));
        r[static_cast<int>(c.entero(0))].push_back(std::move(l));
    }
    return r;
}

// ---- Writing ----

// A new last row, which becomes the current row; answers it.
int nueva_fila(Hoja& h)
{
    agregar_fila(h);
    return h.filas();
}

// One more row, left blank.
void fila_libre(Hoja& h, int n = 1)
{
    h.poner_filas(h.filas() + n);
}

// A new row whose first cell holds the title over every column, centred,
// bold, shaded.
void fila_titulo(Hoja& h, const QString& titulo)
{
    const int r = nueva_fila(h);
    h.celda(1, r).texto(titulo).alinear(AlineacionH::Centro).negrita().fondo(color_luz_3d());
    h.unir(1, r, ultima_columna, 1);
}

// The outline around the columns of the rows from `desde` to the last.
void contorno(Hoja& h, int desde)
{
    // The lower edge is whatever row is last at the moment of the call, so call it before adding
    // rows that belong outside the frame.
    h.bloque(1, desde, ultima_columna, h.filas()).contorno(color_luz_3d());
}

// A new row with a label in column 1 and its value in column 3.
int fila_dato(Hoja& h, const QString& etiqueta, const QString& valor = QString())
{
    const int r = nueva_fila(h);
    h.celda(1, r).texto(etiqueta);
    // The row is returned so that callers can add a second label and value on it, in columns 8 and
    // 9.
    if (!valor.isEmpty())
        h.celda(3, r).texto(valor);
    return r;
}

int fila_numero(Hoja& h, const QString& etiqueta, const Decimal& valor)
{
    const int r = fila_dato(h, etiqueta);
    // Stored as a number and not as text, so the number format set by encabezado_recibo applies to
    // it.
    h.celda(3, r).numero(valor);
    return r;
}

QString fecha_texto(const QDate& d)
{
    return d.isValid() ? fecha_visible(d) : QString();
}

// The headings of a kind of line.
void encabezados_lineas(Hoja& h, const QString& tipo)
{
    const int r = nueva_fila(h);
    h.celda(2, r).texto(tipo).negrita();
    h.celda(7, r).texto(QStringLiteral("DÍAS")).alinear(AlineacionH::Derecha).negrita();
    h.celda(9, r).texto(QStringLiteral("MONTO")).alinear(AlineacionH::Derecha).negrita();
    h.celda(11, r).texto(QStringLiteral("TOTAL")).alinear(AlineacionH::Derecha).negrita();
}

// The text at (col, fila) over `columnas` columns, word-wrapped, the row as
// high as the text needs plus one.
void parrafo(Hoja& h, int col, int fila, int columnas, const QString& texto, bool negrita = false)
{
    h.unir(col, fila, columnas, 1);
    // Cut to 2000 characters. The height is measured afterwards, because it depends on the merged
    // width and on the wrapped text already being in the cell.
    h.celda(col, fila).texto(texto.left(2000)).ajustar().negrita(negrita);
    h.poner_alto_fila(fila, h.alto_necesario(fila) + 1);
}

// A centred text over `columnas` columns.
void centrado(Hoja& h, int col, int fila, int columnas, const QString& texto)
{
    h.unir(col, fila, columnas, 1);
    h.celda(col, fila).texto(texto).alinear(AlineacionH::Centro);
}

// The amount in words with "BS. CON"; a negative amount or one the words
// cannot write gives an empty text.
QString monto_letras(Decimal monto)
{
    const auto letras = monto_en_letras(monto);
    if (!letras) {
        // The failure is logged and the receipt is still produced, with the words left out.
        qCWarning(registro_datos).noquote() << "recibo sin monto en letras:" << letras.error().mensaje();
        return QString();
    }
    QString t = *letras;
    // If the words were "CIEN CON 50/100", the result would be "CIEN BS. CON 50/100".
    return t.replace(QStringLiteral("CON"), QStringLiteral("BS. CON"));
}

QString he_recibido(const DatosEmpresa& empresa)
{
    return QStringLiteral("He Recibido de ") + empresa.empresa_razon_social.trimmed() + QLatin1Char(',');
}

// The day and month of `d` in `anio`; a day the month lacks rolls over.
QDate en_el_anio(const QDate& d, int anio)
{
    // Counting on from the 1st avoids an invalid date: 29 February in 2023 becomes 1 February plus
    // 28 days, 1 March.
    return QDate(anio, d.month(), 1).addDays(d.day() - 1);
}

Resultado<void> construir(Conexion& c, Hoja& h, const EntradaRecibosVac& e, const QString& titulo)
{
    // The sheet is prepared before anything is read, so a failed reading leaves it without
    // receipts and unlocked.
    preparar_hoja(h, 0, columnas_recibo_vac);
    const auto datos = leer_recibos_vac(c, e);
    if (!datos)
        return datos.error();
    for (const ReciboVac& r : datos->recibos) {
        encabezado_recibo(h, e, datos->logo, titulo, columnas_recibo_vac);
        // The base is handed over as a pointer into `datos`, null when there is none;
        // detalle_recibo skips the profit-sharing rows on null.
        detalle_recibo(h, e, datos->proceso_utilidad, r, datos->base_utilidades ? &*datos->base_utilidades : nullptr);
    }
    bloquear_hoja(h);
    return {};
}

}  // namespace

Resultado<DatosRecibosVac> leer_recibos_vac(Conexion& c, const EntradaRecibosVac& e)
{
    auto recibos = leer_seleccion(c, e);
    if (!recibos)
        return recibos.error();
    DatosRecibosVac r;
    // No workers is a success with no receipts. The process and logo are not read in that case.
    if (recibos->empty())
        return r;
    const auto lineas = leer_lineas(c, e.seleccion);
    if (!lineas)
        return lineas.error();
    for (ReciboVac& recibo : *recibos) {
        // A worker without matching lines keeps an empty list and still gets a receipt. The lines
        // are copied, not moved, since a worker with two vacation rows needs them twice.
        const auto l = lineas->find(recibo.fila.id_trabajador);
        if (l != lineas->end())
            recibo.lineas = l->second;
    }
    const auto utilidad = nomina_utilidad(c, e.seleccion.id_proceso);
    if (!utilidad)
        return utilidad.error();
    r.recibos = std::move(*recibos);
    r.proceso_utilidad = *utilidad;
    // The base is read when the selection is for profit sharing and the process is one too; in
    // other cases it stays empty.
    if (!e.seleccion.vacaciones() && r.proceso_utilidad) {
        auto base = base_utilidades(c, e.seleccion.id_proceso);
        if (!base)
            return base.error();
        r.base_utilidades = std::move(*base);
    }
    auto logo = imagen_logo(c);
    if (!logo)
        return logo.error();
    r.logo = std::move(*logo);
    return r;
}

Resultado<void> recibos_vacaciones(Conexion& c, Hoja& h, const EntradaRecibosVac& e)
{
    // The title is all this function decides. The layout follows e.seleccion.vacaciones(), so the
    // selection must be of the matching kind.
    return construir(c, h, e, QStringLiteral("RECIBO DE PAGO POR CONCEPTO DE VACACIONES "));
}

Resultado<void> recibos_utilidades(Conexion& c, Hoja& h, const EntradaRecibosVac& e)
{
    return construir(c, h, e, QStringLiteral("RECIBO DE PAGO POR CONCEPTO DE UTILIDADES"));
}

void encabezado_recibo(Hoja& h, const EntradaRecibosVac& e, const QImage& logo, const QString& titulo, int columnas)
{
    // The first receipt opens at row 1. Later ones leave a blank row: after 40 rows the next opens
    // at row 42, with a page break there. As a later opening is at least row 3, the test for above
    // 2 singles out the first receipt.
    const int apertura = h.filas() == 0 ? 1 : h.filas() + 2;
    h.poner_filas(apertura);
    if (apertura > 2)
        h.poner_salto_fila(apertura);
    h.poner_desbordar(true);
    h.poner_formato_numero(QStringLiteral("#,##0.00"));
    if (e.fondo.isValid())
        h.poner_color_exterior(e.fondo);

    const DatosEmpresa& empresa = e.empresa;
    const int nombre = nueva_fila(h);
    h.celda(1, nombre)
        .texto(empresa.empresa_rif.trimmed() + QLatin1Char(' ') + empresa.empresa_razon_social.trimmed())
        .negrita()
        .alinear(AlineacionH::Izquierda)
        .bloquear();
    // The address needs two rows for its merged block of 7 columns by 2 rows; fila_libre adds the
    // second one before the merge.
    const int direccion = nueva_fila(h);
    fila_libre(h);
    h.unir(1, direccion, 7, 2);
    h.celda(1, direccion)
        .texto(empresa.empresa_direccion.trimmed())
        .negrita()
        .alinear(AlineacionH::Izquierda)
        .ajustar()
        .bloquear();
    // This local name hides the function fila_titulo for the rest of the method.
    const int fila_titulo = nueva_fila(h);
    h.unir(1, fila_titulo, columnas, 1);
    h.celda(1, fila_titulo).texto(titulo).negrita().alinear(AlineacionH::Centro).bloquear();
    // The logo covers columns 9 to 11 over the name row and the two address rows, to the right of
    // the address block, which ends at column 7.
    if (!logo.isNull()) {
        h.celda(9, nombre).imagen(logo).bloquear();
        h.unir(9, nombre, 3, 3);
    }
}

void detalle_recibo(Hoja& h, const EntradaRecibosVac& e, bool proceso_utilidad, const ReciboVac& recibo,
                    const BaseUtilidades* base)
{
    const FilaReciboVac& f = recibo.fila;
    const OpcionesRecibosVac& o = e.opciones;
    const bool vac = e.seleccion.vacaciones();
    // Rows count from 1, so 0 serves as "no row waiting" here and in promedio_diario.
    int pendiente = 0;  // the row whose value waits for the first line's rate
    int promedio_diario = 0;
    QString observacion;
    QString comentario;
    Decimal asignaciones;
    Decimal deducciones;
    Decimal neto;

    // The worker's data.
    fila_libre(h);
    fila_titulo(h, QStringLiteral("DATOS DEL TRABAJADOR"));
    // Remembers the first row of the block to be framed; the vacation section moves it to its own
    // first row once this block has its outline.
    int arriba = fila_dato(h, QStringLiteral("Cédula:"), f.cedula);
    h.celda(8, arriba).texto(QStringLiteral("Cargo:"));
    h.celda(9, arriba).texto(f.cargo);
    int r = fila_dato(h, QStringLiteral("Nombre y Apellido:"), f.trabajador);
    h.celda(8, r).texto(QStringLiteral("Departamento:"));
    h.celda(9, r).texto(f.departamento);
    r = fila_dato(h, QStringLiteral("Fecha de Ingreso:"), fecha_texto(f.fecha_ingreso));
    h.celda(3, r).alinear(AlineacionH::Derecha);
    r = fila_numero(h, QStringLiteral("Sueldo Promedio:"),
                    f.sueldo_promedio.es_cero() ? f.sueldo_mensual : f.sueldo_promedio);
    // The row is hidden by a height of 0 rather than left out, so it still counts in the sheet.
    if (proceso_utilidad || o.resumen)
        h.poner_alto_fila(r, 0);
    // The plain receipt shows bonus and daily average. The other variants have a single daily row,
    // which in the summary starts at 0 and waits for the first line's rate.
    if (!o.resumen && !o.dias_disfrute) {
        fila_numero(h, QStringLiteral("Bonos:"), f.bono);
        // This value lasts only on a receipt without lines; otherwise the first line's rate
        // overwrites it.
        promedio_diario = fila_numero(h, QStringLiteral("Promedio Diario:"), f.sueldo_diario);
    } else {
        r = fila_numero(h, QStringLiteral("Salario Prom. Diario:"), o.resumen ? Decimal() : f.sueldo_diario);
        if (o.resumen)
            pendiente = r;
    }
    if (!vac && base) {
        // The line that pays: the paying concept's, else the first
        // assignment for its days.
        const LineaReciboVac* paga = nullptr;
        const LineaReciboVac* primera_asignacion = nullptr;
        for (const LineaReciboVac& l : recibo.lineas) {
            // The first match wins in both searches. The first assignment is a substitute for the
            // days alone: the daily salary paid is shown only when the paying concept's own line
            // was found.
            if (!paga && base->pago && l.id_concepto == base->pago->id)
                paga = &l;
            if (!primera_asignacion && l.total > 0)
                primera_asignacion = &l;
        }
        // The daily salary it pays on, the one the window's grid shows.
        if (paga) {
            if (const auto diario = diario_de_linea(paga->total, paga->cantidad)) {
                r = fila_numero(h, QStringLiteral("Diario Pagado:"), *diario);
                h.celda(8, r).texto(QStringLiteral("Según:"));
                h.celda(9, r).texto(origen_diario_utilidad(*base));
            }
        }
        // The days the total multiplies, and whose they are: the line's
        // quantity is its days only after a days concept (a total that
        // multiplies its own has 1, no days).
        r = fila_dato(h, QStringLiteral("Días de Utilidades:"));
        const LineaReciboVac* dias = paga ? paga : primera_asignacion;
        if (dias && base->dias)
            h.celda(3, r).numero(dias->cantidad);
        h.celda(8, r).texto(QStringLiteral("Según:"));
        h.celda(9, r).texto(origen_dias_utilidad(*base));
    }
    nueva_fila(h);
    // Written as 0 for now; the loop over the lines puts the first line's rate here.
    if (!vac && o.sueldo_integral)
        pendiente = fila_numero(h, QStringLiteral("Sueldo Integral:"), Decimal());
    if (vac && o.anios_servicio) {
        fila_dato(h, QStringLiteral("Desde:"), fecha_texto(f.fecha_ingreso));
        // Both dates are needed, or the two rows stay blank. Someone hired on 15 March 2015 whose
        // vacation starts in 2024 gets 15 March 2024 and 9 years: calendar years are subtracted,
        // without checking whether the anniversary has passed.
        const bool fechas = f.fecha_ingreso.isValid() && f.inicio.isValid();
        fila_dato(h, QStringLiteral("Hasta:"),
                  fechas ? fecha_visible(en_el_anio(f.fecha_ingreso, f.inicio.year())) : QString());
        fila_dato(
            h, QStringLiteral("Años:"),
            fechas ? QString::number(f.inicio.year() - f.fecha_ingreso.year()) + QStringLiteral(" Año(s)") : QString());
    }

    // The vacation period.
    if (vac) {
        // Closes the frame around the worker's data before the period's rows are added below it.
        contorno(h, arriba);
        fila_titulo(h, QStringLiteral("PERIODO DE VACACIONES ") + f.periodo);
        arriba = fila_dato(h, QStringLiteral("Fecha de Inicio:"), fecha_texto(f.inicio));
        fila_dato(h, QStringLiteral("Fecha Final:"), fecha_texto(f.fin));
        fila_dato(h, QStringLiteral("Fecha de Regreso:"), fecha_texto(f.regreso));
        if (o.dias_disfrute) {
            const QString dias = f.inicio.isValid() && f.fin.isValid()
                                     ? QString::number(f.inicio.daysTo(f.fin)) + QStringLiteral(" Días")
                                     : QString();
            fila_dato(h, QStringLiteral("Días de Disfrute:"), dias);
        }
        fila_libre(h);
        contorno(h, arriba);
    }

    // The lines.
    fila_titulo(h, vac ? QStringLiteral("DETALLES DEL PAGO ")
                       : QStringLiteral("UTILIDADES ") + e.seleccion.desde.toString(QStringLiteral("yyyy")) +
                             QStringLiteral(" DETALLES DEL PAGO "));
    encabezados_lineas(h, QStringLiteral("ASIGNACIÓN"));
    bool primera = true;
    for (const LineaReciboVac& l : recibo.lineas) {
        // Deductions come as negative amounts, so a plain sum gives the net: 500, 300 and -50
        // leave 750, with 800 as the assignment subtotal and -50 as the deduction subtotal.
        neto += l.total;
        if (l.total > 0) {
            asignaciones += l.total;
        } else {
            // A sum of 0 doubles as the sign that no deduction has appeared yet. This works
            // because the query drops lines with amount 0, so the sum moves away from 0 at the
            // first deduction and never returns. A receipt without deductions therefore shows
            // neither subtotal.
            if (deducciones.es_cero()) {
                sub_total(h, QStringLiteral("Total Asignación"), asignaciones);
                encabezados_lineas(h, QStringLiteral("DEDUCCIÓN"));
            }
            deducciones += l.total;
        }
        // Overwritten on each line, so the footer receives the last line's remarks, even when
        // those are empty.
        comentario = l.comentario;
        observacion = l.observacion;
        // The rate per day: 1500 for 15 days is 100. Without a quantity the whole amount stands as
        // the rate, which also avoids dividing by 0.
        const Decimal tasa = l.cantidad > 0 ? dividir(l.total, l.cantidad, Decimal::escala) : l.total;
        // Clearing the row number makes sure that just the first line fills it.
        if (pendiente != 0) {
            h.celda(3, pendiente).numero(tasa);
            pendiente = 0;
        }
        detalles_vacaciones_trabajador(h, l.descripcion, l.cantidad, l.total, f.porc_islr, l.islr);
        if (primera && promedio_diario != 0)
            h.celda(3, promedio_diario).texto(formatear_monto(tasa));
        primera = false;
    }
    // For vacations the frame starts at the period's first row, for profit sharing at the worker's
    // data, and it takes in the lines written so far. The deduction subtotal comes after it and
    // stays outside.
    contorno(h, arriba);
    if (!deducciones.es_cero())
        sub_total(h, QStringLiteral("Total Deducción"), deducciones);

    // The vacation footer prints the observation and the profit-sharing footer the comment, though
    // both were collected above.
    if (vac)
        pie_vacaciones_trabajador(h, e, neto, f.trabajador, observacion.trimmed(), f.identidad, f.cuenta, f.banco,
                                  f.periodo);
    else
        pie_utilidades_trabajador(h, e, neto, f.trabajador, comentario.trimmed());
}

void detalles_vacaciones_trabajador(Hoja& h, const QString& concepto, const Decimal& dias, const Decimal& total,
                                    const Decimal& porc_islr, bool islr)
{
    const int r = nueva_fila(h);
    QString descripcion = concepto;
    // The percentage shown is the worker's own rate, not one of the concept; the concept merely
    // says whether it applies.
    if (islr)
        descripcion +=
            QStringLiteral(" (") + porc_islr.redondeado(2, Redondeo::MitadPar).texto_sql() + QStringLiteral("%)");
    h.celda(2, r).texto(descripcion);
    h.celda(7, r).numero(dias);
    // Without days the amount column shows 0, unlike the rate in detalle_recibo, which falls back
    // to the total.
    h.celda(9, r).numero(dias > 0 ? dividir(total, dias, Decimal::escala) : Decimal());
    h.celda(11, r).numero(total);
}

void sub_total(Hoja& h, const QString& titulo, const Decimal& dbltotal)
{
    const int r = nueva_fila(h);
    h.celda(9, r).texto(titulo).negrita();
    h.celda(11, r).numero(dbltotal).negrita();
    fila_libre(h);
}

void pie_vacaciones_trabajador(Hoja& h, const EntradaRecibosVac& e, const Decimal& dbltotal, const QString& trabajador,
                               const QString& observacion, const QString& cedula, const QString& cuenta,
                               const QString& banco, const QString& periodo)
{
    const OpcionesRecibosVac& o = e.opciones;
    const int total = nueva_fila(h);
    h.celda(8, total).texto(QStringLiteral("TOTAL GENERAL:")).negrita();
    h.celda(10, total).numero(dbltotal).negrita();

    // The text starts two rows below the total, or four when an observation takes the third: with
    // the total on row 40 it starts at 42, or at 44 with the observation on 43.
    int b = total + 2;
    if (!observacion.isEmpty()) {
        h.poner_filas(total + 3);
        h.celda(1, total + 3).texto(observacion).negrita();
        b = total + 4;
    }
    // The sign is dropped because monto_letras gives no words for a negative amount; the figure
    // above keeps it.
    const QString letras = monto_letras(dbltotal.absoluto());
    // The last row of the text, on which the signatures' position depends. The declaration is one
    // merged row, so this stays at `b`; the other wording takes three rows and moves it on.
    int fin_texto = b;
    h.poner_filas(b);
    if (o.anios_servicio) {
        parrafo(h, 1, b, ultima_columna,
                QStringLiteral("Quien  suscribe ") + trabajador + QStringLiteral(",titular de la C.I. Nº ") + cedula +
                    QStringLiteral(" DECLARO haber recibido la cantidad de") + letras +
                    QStringLiteral(" mediante Nº ") + cuenta + QStringLiteral(" del ") + banco +
                    QStringLiteral(" de fecha________________ por pago de los") +
                    QStringLiteral("beneficios laborales acreditados hasta la fecha, no teniendo nada que") +
                    QStringLiteral("reclamar en relacion a los conceptos que en este recibo se discriminan; ni ") +
                    QStringLiteral("otras formas de remuneraciones e indemnizaciones."));
    } else {
        h.celda(1, b).texto(he_recibido(e.empresa));
        h.poner_filas(b + 2);
        h.celda(1, b + 1).texto(QStringLiteral("La cantidad de ") + letras);
        h.celda(1, b + 2).texto(
            o.dias_disfrute ? QStringLiteral("Por Concepto de Vacaciones correspondientes al PERIODO ") + periodo
                            : QStringLiteral("Por concepto de mi disfrute de vacaciones previamente señaladas"));
        fin_texto = b + 2;
    }

    // A text ending on row 44 puts the signature captions on 48 and the names on 50. The rows are
    // created before any cell in them is written.
    const int firmas = fin_texto + 4;
    const int nombres = firmas + 2;
    h.poner_filas(nombres);
    // The company's flag is compared with the true value of the database dialect, so it must hold
    // that same form. It adds a third signature in columns 4 to 6, between the other two.
    const bool gobierno = e.empresa.empresa_gobierno == Dialecto().valor_verdadero;
    if (o.resumen) {
        centrado(h, 1, firmas, 3, QStringLiteral("RECIBI CONFORME,"));
        centrado(h, 1, nombres, 3, trabajador);
    } else {
        centrado(h, 1, firmas, 3, QStringLiteral("REALIZADO POR"));
        centrado(h, 8, firmas, 3, QStringLiteral("RECIBI CONFORME,"));
        centrado(h, 1, nombres, 3, QStringLiteral("Recursos Humanos"));
        // The name gets five columns, 7 to 11, to leave room for long ones. Both it and the
        // caption over columns 8 to 10 are centred on column 9.
        centrado(h, 7, nombres, 5, trabajador);
    }
    if (gobierno) {
        centrado(h, 4, firmas, 3, QStringLiteral("SUPERVISADO POR"));
        centrado(h, 4, nombres, 3, QStringLiteral("Dir. de Recursos Humanos"));
    }
    if (o.dias_disfrute) {
        const int lugar = nombres + 3;
        h.poner_filas(lugar);
        centrado(h, 1, lugar, 4, e.empresa.empresa_ciudad + QStringLiteral("_____/_____/_____"));
    }
}

void pie_utilidades_trabajador(Hoja& h, const EntradaRecibosVac& e, const Decimal& dbltotal, const QString& trabajador,
                               const QString& strObs)
{
    const OpcionesRecibosVac& o = e.opciones;
    // The comment goes on the row that is already last. Column 1 is free there, because lines,
    // headings and subtotals start at column 2 or further right.
    if (h.filas() > 0)
        h.celda(1, h.filas()).texto(strObs);
    const int total = nueva_fila(h);
    h.celda(9, total).texto(QStringLiteral("TOTAL GENERAL:")).negrita();
    h.celda(11, total).numero(dbltotal).negrita();

    // With the total on row 30, the receipt text takes rows 36 to 38 and the signatures start at
    // 44.
    const int recibido = total + 6;
    h.poner_filas(recibido + 2);
    h.celda(1, recibido).texto(he_recibido(e.empresa)).negrita();
    // The total goes in with its sign, so a negative one prints without words.
    h.celda(1, recibido + 1).texto(QStringLiteral("La cantidad de ") + monto_letras(dbltotal)).negrita();
    QString articulo = QStringLiteral(
        "Por concepto de UTILIDADES, conforme al Art. 131 de la ley organica del trabajo los trabajadores y las "
        "trabajadoras.");
    // The summary leaves out the closing sentence with the city and the blanks for the date.
    if (!o.resumen)
        articulo += QStringLiteral(" Se otorga el presente documento en la ciudad de ") + e.empresa.empresa_ciudad +
                    QStringLiteral(" a los ____") + QStringLiteral("días del mes de __________ de_______");
    parrafo(h, 1, recibido + 2, ultima_columna, articulo, true);

    const int firmas = recibido + 8;
    if (o.resumen) {
        // Room for the signature line, its caption and the declaration: with `firmas` at 44 these
        // fall on rows 47, 48 and 50, and the sheet ends at 51.
        h.poner_filas(firmas + 7);
        h.unir(1, firmas, 3, 1);
        h.celda(1, firmas).texto(QStringLiteral("RECIBÍ CONFORME,")).alinear(AlineacionH::Izquierda);
        h.celda(1, firmas + 3).texto(QString(29, QLatin1Char('_')));
        h.unir(1, firmas + 4, 3, 1);
        h.celda(1, firmas + 4).texto(QStringLiteral("FIRMA Y C.I.")).alinear(AlineacionH::Derecha);
        parrafo(h, 1, firmas + 6, ultima_columna,
                QStringLiteral("Declaro haber recibido el pago el pago correspondiente al periodo y conceptos arribas "
                               "indicados."),
                true);
    } else {
        h.poner_filas(firmas + 2);
        centrado(h, 1, firmas, 3, QStringLiteral("REALIZADO POR"));
        centrado(h, 8, firmas, 3, QStringLiteral("RECIBI CONFORME,"));
        centrado(h, 1, firmas + 2, 3, QStringLiteral("Coord. de Recursos Humanos"));
        centrado(h, 7, firmas + 2, 5, trabajador);
    }
}
