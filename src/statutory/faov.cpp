/*
 * Lists the workers whose housing-fund contributions are due, writes them to a report sheet and a
 * file sheet, and prepares the payment of what the report shows. listar_faov joins the bases of
 * the processed payroll with those of the liquidations; construir_faov turns that list into both
 * sheets and returns a ListadoFaov whose vectors follow the report's worker rows one by one.
 * preparar_pago_faov later reads the amounts back from the report by row position, so sheet and
 * listing must come from the same build. A worker whose cédula the file cannot carry stays in the
 * report, and his reason goes with him as far as the payment.
 */
#include "statutory/faov.h"

#include <QVariantList>
#include <map>
#include <optional>
#include <set>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/textos.h"
#include "common/empresa.h"
#include "common/formato.h"
#include "common/identidad.h"
#include "engine/bases_salario.h"
#include "engine/lectura.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"
#include "statutory/archivo_legal.h"
#include "statutory/filtro_trabajadores.h"
#include "treasury/movimientos.h"
#include "treasury/pagos_unicos.h"
#include "treasury/verificaciones.h"
#include "hoja/hoja_formula.h"

namespace {

// ren_liquidacion.ren_mon is float(11,3).
constexpr int decimales_liquidacion = 3;

// The distinct workers of the processed payroll lines that the options
// select (month or range, branch, worker type), with their values.
struct Subconsulta {
    // The order of the question marks in this text is the order of `valores`; the two must grow
    // together and be passed on together.
    QString sql;
    QVariantList valores;
};

Subconsulta trabajadores_de_nomina(const OpcionesFaov& o)
{
    Subconsulta s;
    s.sql = QStringLiteral("select distinct c.id_trabajador from trab_nomina as c where ");
    if (o.por_periodos) {
        s.sql += QStringLiteral("c.periodo=? and c.anio=?");
        s.valores << o.mes << o.anio;
    } else {
        // A stored date may carry a time: the runs lying wholly within the range.
        s.sql += QStringLiteral("c.fecha_inicio>=? and c.fecha_fin<?");
        // The end is taken as "before the next day": with `hasta` 31 January, a run ending that
        // day at 18:00 still counts, as it lies before 1 February.
        s.valores << o.desde << o.hasta.addDays(1);
    }
    // A branch of 0 means all of them, so no condition is added.
    if (o.id_sucursal != 0) {
        s.sql += QStringLiteral(" and c.suc_id=?");
        s.valores << o.id_sucursal;
    }
    // Worker type 0 means every type, yet lines stored under type 0 itself stay out.
    if (o.id_nomina == 0) {
        s.sql += QStringLiteral(" and c.id_nomina<>0");
    } else {
        s.sql += QStringLiteral(" and c.id_nomina=?");
        s.valores << o.id_nomina;
    }
    return s;
}

// leer_trabajador reads these by position, 0 to 6, so a change of order here must be made there
// too. Both queries of listar_faov use the list and must therefore call the worker table "a".
const char* const columnas_trabajador =
    "a.id_trabajador,a.nombre,a.apellido,a.venezolano,a.cedula,a.fecha_ing,a.fecha_egr";

// A worker as the listing reads him (the columns above). His name,
// surname, nationality and date of entry must be there: what one lacks is
// added to `faltas` ("El trabajador 9 no tiene nombre"), so that a refusal
// names every worker at once. His cédula goes through the files' rule
// (workers/cedula_archivos.h): one the file cannot carry keeps him in the
// report, and `fuera` says why he is out of the file.
std::optional<FilaFaov> leer_trabajador(const Consulta& q, QStringList& faltas)
{
    FilaFaov f;
    f.id_trabajador = static_cast<int>(q.entero(0));
    const char* const nombres[] = {"nombre", "apellido", "nacionalidad", "fecha de ingreso"};
    // Positions in columnas_trabajador, matching `nombres` one to one; 5 is the date of entry,
    // since 4, the cédula, is judged further down.
    const int columnas[] = {1, 2, 3, 5};
    bool completo = true;
    // The loop does not stop at the first gap: a worker without name and date of entry adds two
    // lines to `faltas`.
    for (int i = 0; i < 4; ++i)
        if (q.es_nulo(columnas[i])) {
            faltas << QStringLiteral("El trabajador %1 no tiene %2")
                          .arg(f.id_trabajador)
                          .arg(QString::fromUtf8(nombres[i]));
            completo = false;
        }
    if (!completo)
        return std::nullopt;
    f.nombre = q.texto(1);
    f.apellido = q.texto(2);
    // The letter once, in its own field, whatever the row keeps before the
    // cédula.
    const CedulaArchivo cedula = cedula_archivo(q.texto(4), q.texto(3));
    if (cedula.admitida()) {
        f.venezolano = cedula.identidad.nacionalidad;
        f.cedula = cedula.identidad.cedula;
    } else {
        // The file refuses this cédula, but the report still has to show the worker: the letter
        // and number as leer_cedula makes them out or, if it cannot, the letter of the nationality
        // and the stored text trimmed.
        const auto identidad = leer_cedula(q.texto(4), q.texto(3));
        f.venezolano = identidad ? identidad->nacionalidad : letra_nacionalidad(q.texto(3));
        f.cedula = identidad ? identidad->cedula : q.texto(4).trimmed();
        // A text here is the sole mark that keeps the worker out of the file; en_archivo_faov
        // looks at nothing else.
        f.fuera = cedula.falta;
    }
    f.fecha_ing = q.fecha(5);
    // Left invalid when he has not left, which fecha_legal turns into an empty field of the file.
    if (!q.es_nulo(6))
        f.fecha_egr = q.fecha(6);
    return f;
}

// One hundred times the absolute value of the first "Faov" line of each
// worker's liquidations dated in the range: the base his 1 % was taken from.
// The FAOV of an overdue-vacation block (a line stored under the block's
// heading) is not that line.
Resultado<std::map<int, Decimal>> bases_liquidacion(Conexion& c, const QDate& desde, const QDate& hasta)
{
    Consulta q(c, QStringLiteral("select b.liq_trab,a.ren_mon from ren_liquidacion as a inner join enc_liquidacion "
                                 "as b on a.ren_liq=b.liq_id where a.ren_des like '%Faov%' and "
                                 "coalesce(a.ren_blq,'')='' and b.liq_egr>=? and b.liq_egr<? "
                                 "order by b.liq_id,a.ren_id"));
    if (!q.ejecutar({desde, hasta.addDays(1)}))
        return q.fallo();
    std::map<int, Decimal> r;
    while (q.siguiente()) {
        const auto monto = leer_decimal(q, 1, decimales_liquidacion);
        if (!monto)
            return monto.error();
        // try_emplace keeps the first line met and ignores later ones, so the "order by" of the
        // query decides which counts. A line of −12.500 gives a base of 1250.
        r.try_emplace(static_cast<int>(q.entero(0)), monto->absoluto() * Decimal(100));
    }
    return r;
}

// A worker without an entry has a base of 0, which listar_faov reads as nothing due from that
// source.
Decimal base_de(const std::map<int, Decimal>& bases, int id)
{
    const auto i = bases.find(id);
    return i == bases.end() ? Decimal() : i->second;
}

// The worker's row: his base as the file declares it, and the 1 % and 2 %
// of it each to the cent as the payment records them (monto_egreso: 48,485
// is 48,49), the total their sum: what is paid is what the file declares.
void fila_reporte(Hoja& h, const FilaFaov& f)
{
    agregar_fila(h);
    const int r = h.filas();
    escribir_celda(h, 1, r, f.venezolano + QLatin1Char(' ') + cedula_legal(f.cedula), false, 8, false, false, true,
                   false);
    h.celda(2, r).texto(f.nombre + QLatin1Char(' ') + f.apellido);
    const Decimal cien(100);
    // The base is rounded first and the contributions are taken from the rounded figure: 4.848,498
    // becomes 4.848,50, of which 1 % is 48,485, recorded as 48,49, and 2 % is 96,97, a total of
    // 145,46.
    const Decimal base = monto_declarado(f.base);
    const Decimal trabajador = monto_egreso(dividir(base, cien, Decimal::escala));
    const Decimal empresa = monto_egreso(dividir(base * Decimal(2), cien, Decimal::escala));
    formato_celda_numero(h, 5, r, base, false, 8, false, false);
    formato_celda_numero(h, 6, r, trabajador, false, 8, false, false);
    formato_celda_numero(h, 7, r, empresa, false, 8, false, false);
    // The total adds the two rounded parts and is not 3 % rounded by itself. For a base of 100,75
    // the parts are 1,01 and 2,02, so 3,03, while 3 % at once would give 3,02.
    formato_celda_numero(h, 8, r, trabajador + empresa, false, 8, false, false);
}

// The columns follow the titles set in preparar_hojas_faov. Column 7 must remain the amount,
// because linea_faov puts that one through the cents rule. A name of three words gives its first
// to column 3 and the other two to column 4.
void fila_archivo(Hoja& h, const FilaFaov& f)
{
    agregar_fila(h);
    const int r = h.filas();
    const auto [nombre1, nombre2] = partir_nombre(f.nombre);
    const auto [apellido1, apellido2] = partir_nombre(f.apellido);
    h.celda(1, r).texto(f.venezolano).alinear(AlineacionH::Centro);
    h.celda(2, r).texto(cedula_legal(f.cedula));
    h.celda(3, r).texto(nombre1);
    h.celda(4, r).texto(nombre2);
    h.celda(5, r).texto(apellido1);
    h.celda(6, r).texto(apellido2);
    formato_celda_numero(h, 7, r, monto_declarado(f.base), false, 8, false, false);
    h.celda(8, r).texto(fecha_legal(f.fecha_ing));
    h.celda(9, r).texto(fecha_legal(f.fecha_egr));
}

// Must come after the last worker row: the formulas reach up to the row before this one, and both
// the file and the payment take the last row for the totals.
void fila_totales(Hoja& h, int trabajadores)
{
    agregar_fila(h);
    const int r = h.filas();
    h.celda(1, r)
        .texto(QStringLiteral("Total trabajadores (%1)").arg(trabajadores))
        .negrita()
        .alinear(AlineacionH::Izquierda);
    h.celda(4, r).texto(QStringLiteral("Total General")).negrita().alinear(AlineacionH::Derecha);
    for (int col = 5; col <= h.columnas(); ++col) {
        const QString l = letra_columna(col);
        // With three workers in rows 7 to 9 the totals stand in row 10, and column E gets
        // SUM(E7:E9).
        h.celda(col, r)
            .tipo(TipoCelda::Numero)
            .formato(QStringLiteral("#,##0.00"))
            .formula(QStringLiteral("SUM(%1%2:%1%3)").arg(l).arg(primera_fila_trabajador_legal).arg(r - 1))
            .negrita();
    }
}

}  // namespace

// Works in three steps: the workers of the selected payroll lines, their bases, then the
// liquidated workers whom the first list did not meet. Workers with missing data are gathered
// along the way and refuse the whole listing at the end, so no partial list is returned.
Resultado<std::vector<FilaFaov>> listar_faov(Conexion& c, const OpcionesFaov& o)
{
    const Subconsulta nomina = trabajadores_de_nomina(o);
    // The payroll selection is a subquery, so its values are the only ones to bind. The inner join
    // with trab_cargos leaves out a worker whose tipocargo matches no row there.
    QString sql = QStringLiteral("select ") + QLatin1String(columnas_trabajador) + QStringLiteral(" from (") +
                  nomina.sql +
                  QStringLiteral(
                      ") as c inner join trabajador as a on c.id_trabajador=a.id_trabajador "
                      "inner join trab_cargos as b on a.tipocargo=b.id_cargo where a.nfaov=0");
    if (!o.incluir_directivos)
        sql += QStringLiteral(" and a.directivo=0");
    // The worker's id breaks ties, so that two workers with the same surname come out in the same
    // order each time.
    switch (o.orden) {
        case OpcionesFaov::Orden::Cedula:
            sql += QStringLiteral(" order by a.cedula,a.id_trabajador");
            break;
        case OpcionesFaov::Orden::Apellido:
            sql += QStringLiteral(" order by a.apellido,a.id_trabajador");
            break;
        case OpcionesFaov::Orden::Nombre:
            sql += QStringLiteral(" order by a.nombre,a.id_trabajador");
            break;
    }
    Consulta q(c, sql);
    if (!q.ejecutar(nomina.valores))
        return q.fallo();
    std::vector<FilaFaov> vistos;
    QStringList faltas;
    // Workers already reported as incomplete, kept so that the second list does not report them
    // again.
    std::set<int> incompletos;
    while (q.siguiente()) {
        if (auto f = leer_trabajador(q, faltas))
            vistos.push_back(std::move(*f));
        else
            incompletos.insert(static_cast<int>(q.entero(0)));
    }

    ConsultaBases consulta;
    // The payroll bases follow the same choice, month or range, as the selection of workers above.
    if (o.por_periodos) {
        consulta.periodo = o.mes;
        consulta.anio = o.anio;
    } else {
        consulta.desde = o.desde;
        consulta.hasta = o.hasta;
    }
    // The selection goes along with its values, so that the bases are asked for with the same
    // branch and worker type as the list.
    const auto nominas = bases_faov(c, consulta, nomina.sql, nomina.valores);
    if (!nominas)
        return nominas.error();
    // The liquidations go by the dates `desde` and `hasta` in either mode, because a liquidation
    // is placed by its date and not by a payroll period.
    const auto liquidaciones = bases_liquidacion(c, o.desde, o.hasta);
    if (!liquidaciones)
        return liquidaciones.error();

    std::vector<FilaFaov> r;
    std::set<int> ids_vistos;
    for (FilaFaov& f : vistos) {
        // Noted before the base is looked at: a worker dropped below for having no base counts as
        // seen, and the second list does not bring him back.
        ids_vistos.insert(f.id_trabajador);
        const Decimal de_nomina = base_de(*nominas, f.id_trabajador);
        const Decimal de_liquidacion = o.incluir_liquidados ? base_de(*liquidaciones, f.id_trabajador) : Decimal();
        // A payroll base of 1000 and a liquidation base of 200 declare 1200; with no payroll base
        // the 200 stand alone; with neither the worker is left out. When liquidations are not
        // included, de_liquidacion is 0 and the payroll decides alone.
        if (de_nomina > Decimal())
            f.base = de_nomina + de_liquidacion;
        else if (de_liquidacion > Decimal())
            f.base = de_liquidacion;
        else
            continue;
        r.push_back(std::move(f));
    }

    // The liquidated in the range that the first list did not see.
    Consulta l(c,
               QStringLiteral("select ") + QLatin1String(columnas_trabajador) +
                   QStringLiteral(" from trabajador as a inner join enc_liquidacion as b on "
                                  "a.id_trabajador=b.liq_trab where b.liq_egr>=? and b.liq_egr<? order by b.liq_id"));
    if (!l.ejecutar({o.desde, o.hasta.addDays(1)}))
        return l.fallo();
    while (l.siguiente()) {
        const int id = static_cast<int>(l.entero(0));
        // Passes over those the payroll list has read, kept or not, and those whose missing data
        // are already noted.
        if (ids_vistos.count(id) || incompletos.count(id))
            continue;
        auto f = leer_trabajador(l, faltas);
        if (!f) {
            incompletos.insert(id);
            continue;
        }
        f->base = base_de(*liquidaciones, f->id_trabajador);
        r.push_back(std::move(*f));
    }
    // Refused only now that both lists have been read, one line for each missing value.
    if (!faltas.isEmpty())
        return Fallo::regla(faltas.join(QLatin1Char('\n')));
    return r;
}

QString titulo_faov(const OpcionesFaov& o)
{
    QString t = QStringLiteral("Reporte FAOV período ") + fecha_visible(o.desde) + QStringLiteral(" Al ") +
                fecha_visible(o.hasta) + QLatin1Char(' ');
    if (o.id_nomina != 0)
        t += o.nomina + QLatin1Char(' ');
    // The branch is named only when one was chosen, and at most 100 characters of it, to bound the
    // heading's length.
    if (o.id_sucursal != 0)
        t += o.sucursal.left(100).trimmed();
    return t;
}

void preparar_hojas_faov(Conexion& c, const DatosEmpresa& empresa, Hoja& reporte, Hoja& archivo, const QString& titulo,
                         const QColor& fondo)
{
    // Both sheets go to exactly their heading rows, the state in which a sheet counts as not shown
    // yet; agregar_fila then starts the workers at row 7.
    preparar_hoja(archivo, filas_encabezado_legal, columnas_archivo_faov);
    titulos_legales(archivo, {"NACIONALIDAD", "CÉDULA", "1ER_NOMBRE", "2DO_NOMBRE", "1ER_APELLIDO", "2DO_APELLIDO",
                              "SALARIO INT.", "FECHA INGRESO", "FECHA EGRESO"});
    encabezado_empresa(c, empresa, archivo, titulo, columnas_archivo_faov, fondo, false);
    preparar_hoja(reporte, filas_encabezado_legal, columnas_reporte_faov);
    titulos_legales(reporte,
                    {"CÉDULA", "NOMBRE Y APELLIDO", "", "", "SALARIO INT.", "FAOV (1%)", "APORTE(2%)", "TOTAL"});
    // The name column spans B to D. The test lets the same sheet be prepared again when the join
    // is already in place.
    if (!reporte.union_en(2, fila_titulos_legal))
        reporte.bloque(2, fila_titulos_legal, 4, fila_titulos_legal).unir();
    encabezado_empresa(c, empresa, reporte, titulo, columnas_reporte_faov, fondo, false);
}

Resultado<ListadoFaov> construir_faov(Conexion& c, const DatosEmpresa& empresa, Hoja& reporte, Hoja& archivo,
                                      const OpcionesFaov& o, const QColor& fondo)
{
    // The number is kept for the next time: one its column cannot hold is
    // refused before anything, never cut.
    if (auto v = verificar_texto(c, QStringLiteral("empresa"), QStringLiteral("nro_afil"),
                                 QStringLiteral("Nro. Afiliación"), o.nro_afiliacion);
        !v)
        return v.error();
    // The sheets are reset before the workers are read, so a listing that fails leaves headings
    // alone and not the rows of an earlier one.
    preparar_hojas_faov(c, empresa, reporte, archivo, titulo_faov(o), fondo);
    const auto filas = listar_faov(c, o);
    if (!filas)
        return filas.error();
    // The report lists every worker whose contributions are due; the file
    // only those it carries (the others named before it is written, and
    // before their contributions are paid).
    SinCedula sin_cedula;
    ListadoFaov l;
    int en_archivo = 0;
    // One pass feeds both sheets and keeps the vectors in step: each worker adds one report row
    // and one entry to fuera_del_archivo, empty when the file carries him.
    for (const FilaFaov& f : *filas) {
        const bool en = en_archivo_faov(f, sin_cedula);
        if (en) {
            fila_archivo(archivo, f);
            ++en_archivo;
        }
        // back() is the entry en_archivo_faov has just added for this worker, so this line must
        // follow that call directly.
        l.fuera_del_archivo.push_back(en ? QString() : sin_cedula.trabajadores().back());
        fila_reporte(reporte, f);
    }
    // Each sheet states its own count: with ten workers and one out of the file, the file sheet
    // says 9 and the report 10.
    fila_totales(archivo, en_archivo);
    fila_totales(reporte, static_cast<int>(filas->size()));
    bloquear_hoja(archivo);
    bloquear_hoja(reporte);
    const auto guardado = empresa_texto(c, QStringLiteral("nro_afil"));
    if (!guardado)
        return guardado.error();
    // Asked only when the number differs from the stored one, and without a callback the answer
    // counts as yes. A no leaves the stored number and the listing goes on.
    if (*guardado != o.nro_afiliacion && (!o.guardar_afiliacion || o.guardar_afiliacion())) {
        Consulta q(c, QStringLiteral("update empresa set nro_afil=?"));
        if (!q.ejecutar({o.nro_afiliacion}))
            return q.fallo();
    }
    // In month mode the dates handed on are the whole month whatever the range boxes hold:
    // February 2025 gives the 1st to the 28th, one day before 1 March. The payment is recorded
    // under these dates.
    l.desde = o.por_periodos ? QDate(o.anio, o.mes, 1) : o.desde;
    l.hasta = o.por_periodos ? QDate(o.anio, o.mes, 1).addMonths(1).addDays(-1) : o.hasta;
    // Same order as the report rows, since preparar_pago_faov finds the worker of row 7 at index
    // 0.
    for (const FilaFaov& f : *filas)
        l.trabajadores.push_back(f.id_trabajador);
    l.sin_cedula = sin_cedula.trabajadores();
    l.ids_sin_cedula = sin_cedula.ids();
    return l;
}

// More than a test: a worker who stays out is also added to `fuera`, so calling it twice for the
// same worker with the same list would record him twice.
bool en_archivo_faov(const FilaFaov& f, SinCedula& fuera)
{
    if (f.fuera.isEmpty())
        return true;
    fuera.deja_fuera(f.id_trabajador, f.apellido, f.nombre, f.fuera);
    return false;
}

QString linea_faov(const Hoja& archivo, int fila)
{
    // Column 7 is the salary, the one amount of the line, written in cents without a separator;
    // the comma can therefore serve to part the fields.
    return linea_legal(archivo, fila, columnas_archivo_faov, 7, QLatin1Char(','));
}

QString archivo_faov(const QString& nro_afiliacion, const QDate& hasta)
{
    // The number is followed directly by month and year: "123" with a date in February 2025 gives
    // 123022025.txt.
    return nro_afiliacion + hasta.toString(QStringLiteral("MMyyyy")) + QStringLiteral(".txt");
}

Resultado<CuentasFaov> leer_cuentas_faov(Conexion& c)
{
    Consulta q(c, QStringLiteral("select cc_fao,cc_afv from empresa"));
    if (!q.ejecutar())
        return q.fallo();
    CuentasFaov r;
    // Without a company row both accounts stay empty and the call still succeeds.
    if (q.siguiente()) {
        r.trabajador = q.texto(0);
        r.empresa = q.texto(1);
    }
    return r;
}

Resultado<void> guardar_cuenta_faov(Conexion& c, CuentaFaov cuenta, const QString& codigo)
{
    // A blank code counts as no change: the stored account stays and the caller gets a success.
    if (codigo.trimmed().isEmpty())
        return {};
    // The same choice of column is made here and in the update below; the two must agree, or the
    // text would be measured against the wrong column.
    if (auto v = verificar_texto(c, QStringLiteral("empresa"),
                                 cuenta == CuentaFaov::Trabajador ? QStringLiteral("cc_fao") : QStringLiteral("cc_afv"),
                                 QStringLiteral("Cuenta Contable"), codigo);
        !v)
        return v;
    Consulta q(c, cuenta == CuentaFaov::Trabajador ? QStringLiteral("update empresa set cc_fao=?")
                                                   : QStringLiteral("update empresa set cc_afv=?"));
    if (!q.ejecutar({codigo}))
        return q.fallo();
    return {};
}

// Prepares the payment without recording it: the request carries its lines, and the once-only
// records are left to al_registrar. The amounts come from the report as shown, not from a new
// calculation, so what is paid is what the clerk has seen.
Resultado<PagoFaov> preparar_pago_faov(Conexion& c, const Hoja& reporte, const ListadoFaov& listado,
                                       const PagarFueraDelArchivo& pagar_fuera)
{
    if (reporte.filas() <= filas_encabezado_legal)
        return Fallo::regla(QStringLiteral("No hay información que visualizar"));
    // The worker rows lie between the headings and the totals row.
    const size_t trabajadores = listado.trabajadores.size();
    // Three workers make 6 + 3 + 1 = 10 rows, and 10 − 7 = 3 must equal the size of both vectors.
    // Any other count means that sheet and listing do not belong together, and the indexes below
    // would pick the wrong worker or run past the end.
    if (reporte.filas() - primera_fila_trabajador_legal != static_cast<int>(trabajadores) ||
        listado.fuera_del_archivo.size() != trabajadores)
        return Fallo::regla(QStringLiteral("Visualice de nuevo el reporte"));
    const auto cuentas = leer_cuentas_faov(c);
    if (!cuentas)
        return cuentas.error();
    // The payments known at this moment are noted now and compared again on recording, so that one
    // entered in between can be noticed.
    const auto vistos = egresos_vistos(c);
    if (!vistos)
        return vistos.error();
    PagoFaov p;
    p.solicitud.lado = LadoMovimiento::Egreso;
    // The fund is paid: a payee the clerk names among the others.
    p.solicitud.tipo_beneficiario = beneficiario_otros;
    const QString rango =
        QStringLiteral(" del ") + fecha_visible(listado.desde) + QStringLiteral(" al ") + fecha_visible(listado.hasta);
    // Its failures say what the clerk pays.
    p.solicitud.operacion = {.accion = AccionSentencia::Pagar,
                             .tabla = QStringLiteral("trab_pago_unico"),
                             .clave = rango.trimmed(),
                             .registro = QStringLiteral("los aportes FAOV")};
    struct Aporte {
        int col;
        QString cuenta;
        QString etiqueta;
    };
    // Columns 6 and 7 are the 1 % and 2 % fila_reporte writes, each charged to its own account.
    // Column 8, their sum, is not used, or everything would be paid twice.
    const Aporte aportes[] = {{6, cuentas->trabajador, QStringLiteral("Aporte (1%)")},
                              {7, cuentas->empresa, QStringLiteral("Aporte (2%)")}};
    // Each row's lines as recorded and the months they pay; the file's
    // workers are paid, those it leaves out only knowingly.
    std::vector<PagoDeTrabajador> filas;
    // "Less than" and not "up to": the last row is the totals row.
    for (int fila = primera_fila_trabajador_legal; fila < reporte.filas(); ++fila) {
        const auto i = static_cast<size_t>(fila - primera_fila_trabajador_legal);
        PagoDeTrabajador f;
        // Each worker gives up to two lines, labelled with his name from column 2; a cell that
        // holds no number counts as 0.
        for (const Aporte& a : aportes)
            static_cast<void>(anotar_linea_pago(f.lineas, {a.cuenta,
                                                           a.etiqueta + QStringLiteral(" / ") + reporte.texto(2, fila),
                                                           reporte.decimal(a.col, fila).value_or(Decimal()).absoluto(),
                                                           {},
                                                           {}}));
        // Identifies what is being paid: the FAOV of this worker for these dates.
        // registrar_pagos_unicos receives it on recording.
        f.cosa.clase = pago_faov;
        f.cosa.id_trabajador = listado.trabajadores[i];
        f.cosa.desde = listado.desde;
        f.cosa.hasta = listado.hasta;
        f.cosa.descripcion = QStringLiteral("los aportes FAOV de ") + reporte.texto(2, fila).trimmed() + rango;
        // Empty for a worker the file declares, otherwise the reason he is out of it;
        // pago_del_archivo gets it together with the question for the clerk.
        f.fuera = listado.fuera_del_archivo[i];
        filas.push_back(std::move(f));
    }
    const TextosFueraDelArchivo textos{
        QStringLiteral("El archivo FAOV del ") + fecha_visible(listado.desde) + QStringLiteral(" al ") +
            fecha_visible(listado.hasta) +
            QStringLiteral(" no declara los aportes de estos trabajadores, y el fondo concilia el pago con el archivo "
                           "declarado:"),
        QStringLiteral("Los aportes"),
        QStringLiteral("¿Desea pagar también sus aportes, aunque el archivo no los declare?")};
    // `filas` is moved away and must not be read after this call; the lines and the things paid
    // come back in `pagado`.
    auto pagado = pago_del_archivo(c, std::move(filas), textos, pagar_fuera);
    if (!pagado)
        return pagado.error();
    p.solicitud.lineas = std::move(pagado->lineas);
    const std::vector<CosaPagada> cosas = std::move(pagado->cosas);
    p.total = total_lineas_pago(p.solicitud.lineas);
    // Checked on the lines that remain after the choice above, not on the report's totals, which
    // also include workers left unpaid.
    if (auto r = verificar_total_egreso(p.total, p.solicitud.operacion); !r)
        return r.error();
    // Runs after this function has returned, so it holds its own copies and works on the
    // connection it is given, not on `c`. The check for a repeated payment comes first: if it
    // fails, nothing is noted as paid.
    p.solicitud.al_registrar = [sin_repetir = pago_sin_repetir(*vistos), cosas](Conexion& cx,
                                                                                qint64 id_mov) -> Resultado<void> {
        if (auto r = sin_repetir(cx, id_mov); !r)
            return r;
        // Under the recording's lock: none of these months paid meanwhile.
        return registrar_pagos_unicos(cx, id_mov, cosas);
    };
    // A possible duplicate does not stop the preparation; it travels in `aviso` for the caller to
    // show. Only a failed query ends it here.
    const auto aviso = pago_duplicado(c, p.total);
    if (!aviso)
        return aviso.error();
    p.aviso = *aviso;
    return p;
}
