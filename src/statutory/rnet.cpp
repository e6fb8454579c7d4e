/*
 * Fills two editable sheets with worker data for a national registry of workplaces, one of fixed
 * facts and one of variable ones, gives their rows as semicolon-joined lines and saves the edited
 * cells back to the worker table. Both sheets share the heading, the worker filter and a last
 * column of zero width that holds the worker id. guardar_rnet depends on that layout: it finds the
 * worker through the hidden id and takes the sheet's last row to be the totals row. Column numbers
 * therefore tie together the title arrays, the select lists, the line builders and valores_fila,
 * and must change together.
 */
#include "statutory/rnet.h"

#include <QStringList>
#include <QVariantList>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/montos.h"
#include "bd/textos.h"
#include "common/fechas.h"
#include "common/formato.h"
#include "engine/bases_salario.h"
#include "engine/lectura.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"
#include "statutory/archivo_legal.h"

namespace {

constexpr int decimales_guarderia = 2;
// The choices offered by the yes/no cells of both sheets.
const QStringList opciones_s_n{QStringLiteral("S"), QStringLiteral("N")};

// Titles of columns 1 to 11. The column after them, with the worker id, gets no title.
const char* const titulos_fijos[] = {
    "Nacionalidad",       "Cédula",       "Enfermedad",    "Indígena",   "Discapauditiva", "Discapacidadvisual",
    "DiscapaIntelectual", "Discapmental", "Discapmusculo", "Discapotra", "Accidente"};

// Titles of columns 1 to 20, in the order of the select list in construir_rnet_variables. The
// saving messages quote these titles as they stand on the sheet.
const char* const titulos_variables[] = {"Cédula",
                                         "Tipo Trabajador",
                                         "Tipo Contrato",
                                         "Fecha Ingreso",
                                         "Cargo",
                                         "Ocupacion",
                                         "Especializacion",
                                         "Subproceso",
                                         "Salario",
                                         "Jornada",
                                         "Esta Sindicalizado?",
                                         "Labora dia Domingo?",
                                         "Promedio horas laboradas mes",
                                         "Promedio horas extras mes",
                                         "Promedio horas nocturnas mes",
                                         "Carga familiar",
                                         "Posee familiar con discapacidad?",
                                         "Hijos beneficio guarderia",
                                         "Monto beneficio guarderia",
                                         "Es Una Mujer Embarazada?"};

// The number cells' pattern: the sheet's own, as encabezado_empresa sets it.
const QString patron_monto = QStringLiteral("#,##0.00");

// Sets up the heading of either sheet: n titled columns out of `columnas`, the last of which is
// kept for the worker id. `titulos` must hold at least n entries.
void preparar(Conexion& c, const DatosEmpresa& empresa, Hoja& h, int columnas, const char* const* titulos, int n,
              const QDate& hoy, const QColor& fondo)
{
    preparar_hoja(h, filas_encabezado_legal, columnas);
    for (int col = 1; col <= n; ++col)
        h.celda(col, fila_titulos_legal)
            .texto(QString::fromUtf8(titulos[col - 1]))
            .alinear(AlineacionH::Centro)
            .fondo(gris_encabezado())
            .borde(LadosTodos)
            .bloquear();
    h.celda(columnas, fila_titulos_legal).bloquear();
    // Zero width keeps the id out of sight while leaving it in the sheet, where saving reads it
    // back.
    h.poner_ancho_columna(columnas, 0);
    encabezado_empresa(c, empresa, h, titulo_rnet(hoy), columnas, fondo, false);
}

// Always a row of its own after the workers; guardar_rnet leaves out the last row of the sheet on
// the strength of it.
void fila_totales(Hoja& h, int trabajadores)
{
    agregar_fila(h);
    h.celda(1, h.filas())
        .texto(QStringLiteral("Total Trabajadores (%1)").arg(trabajadores))
        .negrita()
        .alinear(AlineacionH::Izquierda)
        .bloquear();
}

// The rows a failure leaves: the heading rows alone.
Fallo sin_listado(Hoja& h, const Fallo& f)
{
    h.poner_filas(filas_encabezado_legal);
    return f;
}

// The statement's conditions common to both listings and their values.
void condiciones(const OpcionesRnet& o, QString& sql, QVariantList& valores)
{
    // Opens the where clause, so the text handed in must end with its from and joins, and must not
    // have a where yet.
    sql += QStringLiteral(" where a.cond_laboral in ('Activo','Vacaciones')");
    // The filter adds its text and its values together, ahead of the cut-off date, so values and
    // placeholders stay in the same order.
    agregar_filtro_trabajadores(o.filtro, sql, valores);
    // A stored date may carry a time: hired on the cut-off day or before.
    sql += QStringLiteral(" and a.fecha_ing<?");
    // With a cut-off of 31/12 the bound is 01/01 of the next year, compared strictly, so any hour
    // of 31/12 still counts.
    valores << o.corte.addDays(1);
}

// Nothing is answered for a blank cell, so the caller can refuse it and not take it for zero.
std::optional<Decimal> numero_celda(const Hoja& h, int col, int fila)
{
    if (h.texto(col, fila).trimmed().isEmpty())
        return std::nullopt;
    // As typed: decimals the column does not keep are refused on saving,
    // never rounded here.
    return h.decimal(col, fila);
}

// A whole number or nothing. 3.00 equals its own rounding and gives 3; 2.5 differs from its
// rounding and is refused, as is text that is no number.
std::optional<qint64> entero_celda(const Hoja& h, int col, int fila)
{
    const auto n = numero_escrito(h.texto(col, fila));
    if (!n || n->redondeado(0) != *n)
        return std::nullopt;
    return n->parte_entera();
}

// A stored text column: its sheet column, its width and the worker's
// column it goes into.
struct ColumnaTexto {
    int col;
    // The longest text accepted, in characters, measured after any padding.
    int ancho;
    const char* columna;
    // Passes the text through dos_digitos before it is measured and stored.
    bool dos_digitos = false;
};

}  // namespace

QString titulo_rnet(const QDate& hoy)
{
    return QStringLiteral("Registro Nacional de Entidades de Trabajo al ") + fecha_visible(hoy);
}

QString archivo_rnet()
{
    return QStringLiteral("nominaSucursal.csv");
}

// ---- Fixed data ----

void preparar_hoja_rnet_fijos(Conexion& c, const DatosEmpresa& empresa, Hoja& h, const QDate& hoy, const QColor& fondo)
{
    preparar(c, empresa, h, columnas_rnet_fijos, titulos_fijos, std::size(titulos_fijos), hoy, fondo);
}

// Draws rows while reading, so faults found on the way are cleared by sin_listado, which cuts the
// sheet back to its heading. On success it answers the workers left out for their cédula.
Resultado<QStringList> construir_rnet_fijos(Conexion& c, const DatosEmpresa& empresa, Hoja& h, const OpcionesRnet& o,
                                            const QColor& fondo)
{
    preparar_hoja_rnet_fijos(c, empresa, h, o.hoy, fondo);
    QString sql = QStringLiteral(
        "select a.id_trabajador,a.venezolano,a.cedula,a.Enfermedad,a.Indigena,"
        "a.Discapauditiva,a.Discapacidadvisual,a.Discapintelectual,a.Discapmental,"
        "a.Discapmusculo,a.Discapotra,a.Accidente,a.nombre,a.apellido from trabajador as a");
    QVariantList valores;
    condiciones(o, sql, valores);
    // The order goes last, after the conditions have been added to the statement.
    Consulta q(c, sql + orden_trabajadores(o.filtro.orden));
    if (!q.ejecutar(valores))
        return sin_listado(h, q.fallo());
    int n = 0;
    SinCedula sin_cedula;
    QStringList sin_nacionalidad;
    while (q.siguiente()) {
        const int id = static_cast<int>(q.entero(0));
        // Surname and name go along with the cédula and nationality, from positions 13, 12, 2 and
        // 1 of the select list.
        const auto identidad =
            sin_cedula.admite(id, q.texto(13), q.texto(12), q.texto(2), q.texto(1), {cedula_minima_listada});
        if (!identidad)
            continue;
        // Collected and not returned at once, so that one message names every worker without
        // nationality.
        if (q.es_nulo(1)) {
            sin_nacionalidad << QStringLiteral("El trabajador %1 no tiene nacionalidad").arg(id);
            continue;
        }
        agregar_fila(h);
        const int r = h.filas();
        ++n;
        h.celda(1, r).texto(q.texto(1));
        // The sheet has no name column; the note on the cédula cell tells the user whose row it
        // is.
        h.celda(2, r).texto(identidad->cedula).nota(q.texto(13) + QLatin1Char(' ') + q.texto(12));
        // Here the select position equals the sheet column, 3 for Enfermedad up to 11 for
        // Accidente. Column 10 takes free text, the others a choice of S or N.
        for (int col = 3; col <= 11; ++col) {
            if (col == 10)
                h.celda(col, r).texto(q.texto(col));
            else
                h.celda(col, r).lista(opciones_s_n, q.texto(col));
        }
        // The key for saving. It is locked because a changed id would send the row's values to
        // another worker.
        h.celda(12, r).valor(id).bloquear();
    }
    // Rows may already be on the sheet at this point; they are removed together with the failure.
    if (!sin_nacionalidad.isEmpty())
        return sin_listado(h, Fallo::regla(sin_nacionalidad.join(QLatin1Char('\n'))));
    fila_totales(h, n);
    return sin_cedula.trabajadores();
}

// Stops at column 11, so the hidden worker id stays out of the line. Given the title row, it gives
// the titles.
QString linea_rnet_fijos(const Hoja& h, int fila)
{
    QStringList campos;
    for (int col = 1; col <= 11; ++col)
        campos << h.texto(col, fila);
    return campos.join(QLatin1Char(';'));
}

// ---- Variable data ----

Resultado<void> verificar_opciones_rnet(const OpcionesRnet& o)
{
    // The two dates matter only for the average of integral salaries; without that option they may
    // be left empty.
    if (o.integral && (!o.desde.isValid() || !o.hasta.isValid()))
        return Fallo::regla(QStringLiteral("Debe seleccionar la fecha desde y hasta"));
    return {};
}

void preparar_hoja_rnet_variables(Conexion& c, const DatosEmpresa& empresa, Hoja& h, const QDate& hoy,
                                  const QColor& fondo)
{
    preparar(c, empresa, h, columnas_rnet_variables, titulos_variables, std::size(titulos_variables), hoy, fondo);
}

namespace {

// The mean of the months' integral salaries, months without any left out;
// 0 when none has one.
Decimal promedio_meses(const std::map<MesAnio, IntegralMes>& del_trabajador, const std::vector<MesAnio>& meses)
{
    Decimal suma;
    int contados = 0;
    // For months of 100, 0 and 200 the sum is 300 and two months count, so the mean is 150 and not
    // 100.
    for (const MesAnio& m : meses) {
        const auto i = del_trabajador.find(m);
        if (i == del_trabajador.end())
            continue;
        const Decimal mes = i->second.sin_bonos + i->second.bonos;
        suma += mes;
        if (mes > Decimal())
            ++contados;
    }
    // The test for no counted months also keeps the division from having a zero divisor.
    return contados == 0 ? Decimal() : dividir(suma, Decimal(contados), Decimal::escala);
}

}  // namespace

// Works in three passes: reads the workers into memory, reads their integral salaries for the same
// set of workers, then writes the rows. Rows reach the sheet only after the last read has
// succeeded.
Resultado<QStringList> construir_rnet_variables(Conexion& c, const DatosEmpresa& empresa, Hoja& h,
                                                const OpcionesRnet& o, const QColor& fondo)
{
    // Checked before the heading is drawn, so refused options leave the sheet as it was.
    if (const auto v = verificar_opciones_rnet(o); !v)
        return v.error();
    preparar_hoja_rnet_variables(c, empresa, h, o.hoy, fondo);
    // Kept apart from the select list because the salary reads below use the same from and where,
    // with the same values, to name their workers.
    QString donde = QStringLiteral(" from trabajador as a inner join trab_cargos as b on a.tipocargo=b.id_cargo");
    QVariantList valores;
    condiciones(o, donde, valores);
    Consulta q(c, QStringLiteral("select a.cedula,a.ttrabajador,a.tipocontrato,a.fecha_ing,b.descripcion,"
                                 "a.ocupacion,a.especializacion,a.subproceso,a.sueldo,a.jornada,a.sindicato,"
                                 "a.laboradiadomingo,a.promediohoraslaboradas,a.promediohorasextras,"
                                 "a.promediohorasnocturnas,a.cargafamiliar,a.familiardiscapacidad,a.hijoguarderia,"
                                 "a.montoguarderia,a.mujerembarazada,a.id_trabajador,a.nombre,a.apellido,"
                                 "a.venezolano") +
                      donde + orden_trabajadores(o.filtro.orden));
    if (!q.ejecutar(valores))
        return sin_listado(h, q.fallo());

    // One worker held between the reading and the writing, as the salary to show is not known
    // until later.
    struct Leido {
        int id = 0;
        QStringList textos;  // columns 1 to 20 as read (9 and 19 empty)
        Decimal sueldo;
        Decimal guarderia;
        QString nombre;
    };
    std::vector<Leido> leidos;
    SinCedula sin_cedula;
    while (q.siguiente()) {
        Leido l;
        l.id = static_cast<int>(q.entero(20));
        const auto identidad =
            sin_cedula.admite(l.id, q.texto(22), q.texto(21), q.texto(0), q.texto(23), {cedula_minima_listada});
        if (!identidad)
            continue;
        // The first worker without a date of entry stops the listing, unlike the fixed sheet,
        // which gathers its faults.
        if (q.es_nulo(3))
            return sin_listado(h, Fallo::regla(QStringLiteral("El trabajador %1 no tiene fecha de ingreso").arg(l.id)));
        const auto sueldo = leer_decimal(q, 8, decimales_monto);
        if (!sueldo)
            return sin_listado(h, sueldo.error());
        const auto guarderia = leer_decimal(q, 18, decimales_guarderia);
        if (!guarderia)
            return sin_listado(h, guarderia.error());
        l.sueldo = *sueldo;
        l.guarderia = *guarderia;
        // Positions 0 to 19 of the select list become columns 1 to 20; the lines below replace the
        // entries that are not shown as stored.
        for (int i = 0; i < 20; ++i)
            l.textos << q.texto(i);
        // The cédula as the check returned it, not as the column holds it.
        l.textos[0] = identidad->cedula;
        l.textos[3] = q.fecha(3).toString(QStringLiteral("yyyy-MM-dd"));
        // The position is cut to 25 characters for display. Saving does not write column 5, so the
        // cut never reaches the database.
        l.textos[4] = l.textos[4].left(25);
        // Stored as a number: 0 shows as N and anything else as S. Saving turns the letter back
        // into a number.
        l.textos[10] = q.entero(10) == 0 ? QStringLiteral("N") : QStringLiteral("S");
        l.nombre = q.texto(22) + QLatin1Char(' ') + q.texto(21);
        leidos.push_back(std::move(l));
    }

    std::map<int, Decimal> de_corte;
    std::map<int, std::map<MesAnio, IntegralMes>> por_mes;
    std::vector<MesAnio> meses;
    // With no workers the salary reads are skipped and the sheet gets just its totals row.
    if (!leidos.empty()) {
        // A select of worker ids under the listing's own conditions; its placeholders take the
        // same `valores`.
        const QString ids = QStringLiteral("select a.id_trabajador") + donde;
        // The cut-off day is both ends of the range. A worker may be missing from the result,
        // which is allowed for when the salary is chosen.
        auto corte = sueldo_integral_promedio(c, o.corte, o.corte, ids, valores, 0, false, false);
        if (!corte)
            return sin_listado(h, corte.error());
        de_corte = std::move(*corte);
        if (o.integral) {
            // Steps one month at a time from desde as long as the step is not past hasta: 01/01 to
            // 31/03 gives January, February and March.
            for (QDate d = o.desde; d <= o.hasta; d = sumar_meses(d, 1))
                meses.push_back({d.year(), d.month()});
            auto leido = integral_por_mes(c, std::set<MesAnio>(meses.begin(), meses.end()), ids, valores, 0);
            if (!leido)
                return sin_listado(h, leido.error());
            por_mes = std::move(*leido);
        }
    }

    // Entry col - 1 holds the choices of column col. An empty entry means the cell is not a list,
    // so the array needs exactly one entry for each of the 20 columns.
    const QStringList listas[] = {{},
                                  {"1", "2", "3", "4", "5"},
                                  {"TD", "TI", "OD"},
                                  {},
                                  {},
                                  {},
                                  {},
                                  {},
                                  {},
                                  {"D", "N", "M", "C", "R"},
                                  opciones_s_n,
                                  opciones_s_n,
                                  {},
                                  {},
                                  {},
                                  {},
                                  opciones_s_n,
                                  {},
                                  {},
                                  opciones_s_n};
    for (const Leido& l : leidos) {
        Decimal salario;
        // Without the integral option por_mes is empty, the search finds nothing and the salary
        // stays at zero for the next step.
        if (const auto m = por_mes.find(l.id); m != por_mes.end())
            salario = promedio_meses(m->second, meses);
        // The first usable amount wins: the mean of the months, then the integral salary at the
        // cut-off, then the plain salary. With a mean of 0, a cut-off amount of 0 and a plain
        // salary of 130, the sheet shows 130.
        if (salario.es_cero()) {
            const auto k = de_corte.find(l.id);
            const Decimal corte = k == de_corte.end() ? Decimal() : k->second;
            salario = corte > Decimal() ? corte : l.sueldo;
        }
        agregar_fila(h);
        const int r = h.filas();
        for (int col = 1; col <= 20; ++col) {
            const QString& t = l.textos[col - 1];
            // Columns 9 and 19 take the decimals kept apart in Leido and not the texts, so they
            // stay numbers with the sheet's pattern.
            if (col == 9)
                h.celda(col, r).numero(salario).formato(patron_monto);
            else if (col == 19)
                h.celda(col, r).numero(l.guarderia).formato(patron_monto);
            else if (!listas[col - 1].isEmpty())
                h.celda(col, r).lista(listas[col - 1], t);
            else
                h.celda(col, r).texto(t);
        }
        h.celda(1, r).nota(l.nombre);
        // Column 21 must be the one saving reads the id from, columnas_rnet_variables.
        h.celda(21, r).valor(l.id).bloquear();
    }
    fila_totales(h, static_cast<int>(leidos.size()));
    return sin_cedula.trabajadores();
}

// Whole number with at least two digits: "7" gives "07", blank gives "00", "120" stays "120". Text
// that is no number comes back untouched, so the caller still sees what was typed.
QString dos_digitos(const QString& texto)
{
    if (texto.trimmed().isEmpty())
        return QStringLiteral("00");
    const auto n = numero_escrito(texto);
    if (!n)
        return texto;
    const qint64 entero = n->redondeado(0).parte_entera();
    // Padded without its sign, which is put in front afterwards: -3 becomes "-03".
    const QString digitos = QString::number(entero < 0 ? -entero : entero).rightJustified(2, QLatin1Char('0'));
    return entero < 0 ? QLatin1Char('-') + digitos : digitos;
}

// Columns 13 to 16, the three hour averages and the family count, go out padded just as they are
// stored. The hidden id in column 21 is left out.
QString linea_rnet_variables(const Hoja& h, int fila)
{
    QStringList campos;
    for (int col = 1; col <= 20; ++col)
        campos << (col >= 13 && col <= 16 ? dos_digitos(h.texto(col, fila)) : h.texto(col, fila));
    return campos.join(QLatin1Char(';'));
}

// ---- Storing ----

namespace {

// Tells the user which row failed by its number and cédula. The last two texts go into one arg
// call, so a percent sign inside the cédula text is not taken for a placeholder.
Fallo fallo_fila(const Hoja& h, int fila, int col_cedula, const QString& motivo)
{
    return Fallo::regla(
        QStringLiteral("No se guardó la fila %1 (cédula %2): %3").arg(fila).arg(h.texto(col_cedula, fila), motivo));
}

// The title is read from the sheet, so messages name the column as the user sees it.
QString titulo_de(const Hoja& h, int col)
{
    return QLatin1Char('"') + h.texto(col, fila_titulos_legal) + QLatin1Char('"');
}

// A row's values for the statement (the worker id last) and its texts,
// each with the worker's column it goes into and its sheet title.
struct ValoresFila {
    // In the order of the placeholders in the update statement of guardar_rnet.
    QVariantList valores;
    // The same texts as in `valores`, kept with their column names so they can be checked against
    // the table before the update.
    std::vector<TextoColumna> textos;
    std::vector<MontoColumna> montos;
};

// The row's values, or the reason the row cannot be stored.
Resultado<ValoresFila> valores_fila(const Hoja& h, int fila, DatosRnet datos, int verdadero)
{
    const bool fijos = datos == DatosRnet::Fijos;
    // The cédula is in column 2 of the fixed sheet and column 1 of the variable one.
    const int col_cedula = fijos ? 2 : 1;
    const int col_id = fijos ? columnas_rnet_fijos : columnas_rnet_variables;
    std::vector<TextoColumna> textos;
    std::vector<MontoColumna> montos;
    // Pads if asked, then measures. In a padded column of width 2, "7" is stored as "07", while
    // "120" and "-3", which becomes "-03", are refused.
    auto texto = [&](const ColumnaTexto& k) -> Resultado<QVariant> {
        const QString t = k.dos_digitos ? dos_digitos(h.texto(k.col, fila)) : h.texto(k.col, fila);
        if (t.size() > k.ancho)
            return fallo_fila(h, fila, col_cedula,
                              QStringLiteral("%1 admite hasta %2 caracteres").arg(titulo_de(h, k.col)).arg(k.ancho));
        textos.push_back({QLatin1String(k.columna), titulo_de(h, k.col), t});
        return QVariant(t);
    };
    auto entero = [&](int col) -> Resultado<QVariant> {
        const auto n = entero_celda(h, col, fila);
        if (!n)
            return fallo_fila(h, fila, col_cedula, titulo_de(h, col) + QStringLiteral(" debe ser un número entero"));
        return QVariant(*n);
    };
    QVariantList r;
    auto agregar = [&r](const Resultado<QVariant>& v) -> bool {
        if (v)
            r << *v;
        return static_cast<bool>(v);
    };
    // One function per placeholder, run in order below. Building the list reads no cells, so the
    // first field at fault is the one reported.
    std::vector<std::function<Resultado<QVariant>()>> campos;
    if (fijos) {
        static const char* const columnas_fijas[] = {"Enfermedad",         "Indigena",          "Discapauditiva",
                                                     "Discapacidadvisual", "Discapintelectual", "Discapmental",
                                                     "Discapmusculo",      "Discapotra",        "Accidente"};
        // `col` is captured by value since the functions run after the loop has ended. Column 10
        // takes up to 25 characters, the rest a single one.
        for (int col = 3; col <= 11; ++col)
            campos.push_back([&, col] { return texto({col, col == 10 ? 25 : 1, columnas_fijas[col - 3]}); });
    } else {
        // The order follows the update statement, not an unbroken run of sheet columns: 1, 4, 5
        // and 9 (cédula, date of entry, position and salary) are shown but not stored.
        campos = {
            [&] { return entero(2); },
            [&] {
                return texto({3, 2, "tipocontrato"});
            },
            [&] {
                return texto({6, 4, "ocupacion"});
            },
            [&] {
                return texto({7, 25, "especializacion"});
            },
            [&] { return entero(8); },
            [&] {
                return texto({10, 1, "jornada"});
            },
            [&]() -> Resultado<QVariant> { return QVariant(h.texto(11, fila) == QLatin1String("N") ? 0 : verdadero); },
            [&] {
                return texto({12, 1, "laboradiadomingo"});
            },
            [&] {
                return texto({13, 2, "promediohoraslaboradas", true});
            },
            [&] {
                return texto({14, 2, "promediohorasextras", true});
            },
            [&] {
                return texto({15, 2, "promediohorasnocturnas", true});
            },
            [&] {
                return texto({16, 2, "cargafamiliar", true});
            },
            [&] {
                return texto({17, 1, "familiardiscapacidad"});
            },
            [&] { return entero(18); },
            [&]() -> Resultado<QVariant> {
                // A blank amount is refused like any text that is not a number; to store no
                // benefit the user has to type 0.
                const auto monto = numero_celda(h, 19, fila);
                if (!monto)
                    return fallo_fila(h, fila, col_cedula, titulo_de(h, 19) + QStringLiteral(" debe ser un número"));
                if (const QString motivo = motivo_negativo(titulo_de(h, 19), *monto); !motivo.isEmpty())
                    return fallo_fila(h, fila, col_cedula, motivo);
                // Noted a second time with its column name, for the check against the table's
                // column before the update.
                montos.push_back({QStringLiteral("montoguarderia"), titulo_de(h, 19), *monto});
                return QVariant(*monto);
            },
            [&] {
                return texto({20, 1, "mujerembarazada"});
            },
        };
    }
    for (const auto& campo : campos) {
        const auto v = campo();
        if (!agregar(v))
            return v.error();
    }
    // The worker id goes last because it answers the where clause.
    r << h.valor(col_id, fila).toLongLong();
    return ValoresFila{r, std::move(textos), std::move(montos)};
}

}  // namespace

// Saves every worker row of the sheet. On the first row that fails, the rows before it stay saved,
// the failure is returned and the later rows are not tried.
Resultado<void> guardar_rnet(Conexion& c, const Hoja& h, DatosRnet datos)
{
    // The column order in each statement must match the order in which valores_fila gathers its
    // values, as nothing but position joins them.
    const QString sql = datos == DatosRnet::Fijos
                            ? QStringLiteral(
                                  "update trabajador set Enfermedad=?,Indigena=?,Discapauditiva=?,Discapacidadvisual=?,"
                                  "Discapintelectual=?,Discapmental=?,Discapmusculo=?,Discapotra=?,Accidente=? "
                                  "where id_trabajador=?")
                            : QStringLiteral(
                                  "update trabajador set ttrabajador=?,tipocontrato=?,ocupacion=?,especializacion=?,"
                                  "subproceso=?,jornada=?,sindicato=?,laboradiadomingo=?,promediohoraslaboradas=?,"
                                  "promediohorasextras=?,promediohorasnocturnas=?,cargafamiliar=?,"
                                  "familiardiscapacidad=?,hijoguarderia=?,montoguarderia=?,mujerembarazada=? "
                                  "where id_trabajador=?");
    // The rows go in one transaction (a commit per row costs the disk a
    // flush per row); a row that cannot be stored ends it, the rows before
    // it committed.
    Transaccion t(c);
    if (!t.iniciada())
        return t.fallo();
    // One statement object serves all the rows; only the values change from one to the next.
    Consulta q(c, sql);
    const int verdadero = c.dialecto().valor_verdadero;
    // Commits the rows already written and then hands back the row's failure. If the commit itself
    // fails, that failure is returned instead, since the earlier rows were not kept either.
    const auto hasta_aqui = [&t](const Fallo& f) -> Resultado<void> {
        if (auto confirmada = t.confirmar(); !confirmada)
            return confirmada;
        return f;
    };
    // Stops before h.filas(), as the last row holds the totals and has no worker id.
    for (int fila = primera_fila_trabajador_legal; fila < h.filas(); ++fila) {
        const auto valores = valores_fila(h, fila, datos, verdadero);
        if (!valores)
            return hasta_aqui(valores.error());
        // Its texts and amounts as the worker's columns hold them, never cut,
        // clipped or rounded.
        if (auto v = verificar_textos(c, QStringLiteral("trabajador"), valores->textos); !v)
            return hasta_aqui(fallo_fila(h, fila, datos == DatosRnet::Fijos ? 2 : 1, v.error().mensaje()));
        // Runs before the update, so an amount the column cannot hold is reported with its row and
        // is not written.
        if (auto v = verificar_montos(c, QStringLiteral("trabajador"), valores->montos); !v)
            return hasta_aqui(fallo_fila(h, fila, datos == DatosRnet::Fijos ? 2 : 1, v.error().mensaje()));
        // A database error is wrapped with the row and cédula as well, so the user can find the
        // worker concerned.
        if (!q.ejecutar(valores->valores))
            return hasta_aqui(fallo_fila(h, fila, datos == DatosRnet::Fijos ? 2 : 1, q.fallo().mensaje()));
    }
    // Reached when no row failed; until this commit succeeds none of the rows count as saved.
    return t.confirmar();
}
