/*
 * Keeps the list of merge variables and fills it with one worker's data. The table of definitions
 * fixes the name, caption and position of each row, and cargar_variables_documento writes most
 * values by position, so the table and those indexes must change together. Values come from the
 * worker's record, the catalogues, his additional data and the salary and benefit calculations.
 * The first failure ends the load and leaves the later rows unfilled, so a caller must test the
 * result before merging. fijar and valor reach a row by name instead.
 */
#include "office/variables_documento.h"

#include <array>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/fechas.h"
#include "common/formato.h"
#include "common/letras.h"
#include "engine/bases_salario.h"
#include "engine/prestaciones.h"
#include "engine/sueldo_integral.h"
#include "masters/catalogos.h"
#include "workers/datos_adicionales.h"

namespace {

// The texts are plain UTF-8 literals so that the table can be constexpr; cargar_lista_variables
// turns them into QString.
struct Definicion {
    const char* nombre;
    const char* descripcion;
};

// Row order is the order of the merge: a value holding a later row's name
// is replaced by that row's value in turn.
constexpr std::array<Definicion, VariablesDocumento::cantidad> definiciones{{
    {"TAZVEL_ID_TRA", "Código "},
    {"TAZVEL_CEDULA_TRA", "Cédula"},
    {"TAZVEL_NOMBRE_TRA", "Nombre"},
    {"TAZVEL_APELLI_TRA", "Apellido "},
    {"TAZVEL_DIRECC_TRA", "Dirección "},
    {"TAZVEL_TELE01_TRA", "Teléfono 01 "},
    {"TAZVEL_TELE02_TRA", "Teléfono 02 "},
    {"TAZVEL_EDOCIV_TRA", "Estado Civil "},
    {"TAZVEL_SEXO_TRA", "Sexo "},
    {"TAZVEL_FECHAI_TRA", "Fecha de Ingreso "},
    {"TAZVEL_CONDLA_TRA", "Condición Laboral "},
    {"TAZVEL_TIPOTR_TRA", "Tipo Trabajador "},
    {"TAZVEL_DPTO_TRA", "Departamento "},
    {"TAZVEL_CARGO_TRA", "Cargo que desarrolla "},
    {"TAZVEL_SUELDO_TRA", "Sueldo mensual "},
    {"TAZVEL_SUELDL_TRA", "Sueldo mensual en letras "},
    {"TAZVEL_RIF_TRA", "RIF "},
    {"TAZVEL_BONOM_TRA", "Bono Producción Mensual"},
    {"TAZVEL_BONOML_TRA", "Bono Producción Mensual en letras"},
    {"TAZVEL_FECHAE_TRA", "Fecha de Egreso "},
    {"TAZVEL_VAR01_TRA", "Variable Personalizada 01"},
    {"TAZVEL_VAR02_TRA", "Variable Personalizada 02"},
    {"TAZVEL_SUELDL_INT", "Sueldo Integral Trabajador Mes Anterior"},
    {"TAZVEL_SINTDL_INT", "Sueldo Integral en Letras"},
    {"TAZVEL_MESES_PRE", "Trimestre de las prestaciones"},
    {"TAZVEL_MONBS_PRE", "Monto Bolivares Prestaciones"},
    {"TAZVEL_MONLT_PRE", "Letras Bolivares Prestaciones"},
    {"TAZVEL_COMIS_TRI", "Comisión Trimestral de Trabajadores"},
    {"TAZVEL_COMIS_SEM", "Comisión semestral de Trabajadores"},
}};

// An amount and its words, for the rows that show both.
Resultado<std::pair<QString, QString>> monto_y_letras(Decimal monto)
{
    const QString cifra = formatear_monto(monto);
    // The words come from the same amount as the figure, so the two cannot disagree. If they
    // cannot be made, the figure is dropped too and neither row of the pair is written.
    auto letras = monto_en_letras(monto);
    if (!letras)
        return letras.error();
    return std::pair{cifra, *letras};
}

// The average of the benefit salary (bonuses and commissions) over
// `meses` months back from `primero` (each month by its last day): the
// months above 0 added and divided by how many they are.
Resultado<Decimal> promedio_comisiones(Conexion& c, int id_trabajador, const QDate& primero, int meses)
{
    Decimal suma;
    int contados = 0;
    for (int i = 0; i < meses; ++i) {
        // With primero on 1 July, i = 0 asks for 31 July, i = 1 for 30 June and i = 2 for 31 May.
        const auto monto =
            sueldo_integral_prestaciones(c, id_trabajador, ultimo_dia_mes(sumar_meses(primero, -i)), 0, true);
        if (!monto)
            return monto.error();
        if (*monto > Decimal()) {
            suma += *monto;
            ++contados;
        }
    }
    // Months of 100, 0 and 50 give 150 / 2 = 75, not 50. With one month counted the sum is already
    // the average, and with none it is 0, so the division is skipped and cannot be by zero.
    return contados > 1 ? dividir(suma, contados, Decimal::escala, Redondeo::MitadLejosDeCero) : suma;
}

}  // namespace

// Rebuilds the rows from the definitions with empty values, which also discards the two custom
// ones.
void VariablesDocumento::cargar_lista_variables()
{
    filas_.clear();
    filas_.reserve(definiciones.size());
    for (const Definicion& d : definiciones)
        filas_.push_back({QString::fromUtf8(d.nombre), QString(), QString::fromUtf8(d.descripcion)});
}

// Sets the first row whose name matches, whatever its case, and returns false without adding a row
// when there is none.
bool VariablesDocumento::fijar(const QString& nombre, const QString& valor)
{
    for (VariableDocumento& f : filas_)
        if (f.nombre.compare(nombre, Qt::CaseInsensitive) == 0) {
            f.valor = valor;
            return true;
        }
    return false;
}

// An unknown name gives an empty text, just as a row without a value does; fijar is the one that
// tells the two apart.
QString VariablesDocumento::valor(const QString& nombre) const
{
    for (const VariableDocumento& f : filas_)
        if (f.nombre.compare(nombre, Qt::CaseInsensitive) == 0)
            return f.valor;
    return QString();
}

Resultado<void> VariablesDocumento::cargar_variables_documento(Conexion& c, int id_trabajador, const QDate& hasta,
                                                               const QDate& hoy)
{
    // The rows must match the definitions in number before they are indexed below.
    if (filas_.size() != definiciones.size())
        cargar_lista_variables();
    // Clearing keeps one worker's data out of the next one's document. The two custom rows are
    // left alone, so values set there by the user of this object last through a whole run.
    for (int i = 0; i < cantidad; ++i)
        if (i != fila_variable_01 && i != fila_variable_02)
            filas_[i].valor.clear();

    // Columns are read by position. Columns 0 to 14 feed the rows of the same number, but row 15
    // holds the salary in words, so rif, column 15, goes to row 16. A column inserted in the
    // middle would shift the rest.
    Consulta q(c, QStringLiteral("select id_trabajador, cedula, nombre, apellido, direccion, telefono_1, "
                                 "telefono_2, edo_civil, sexo, fecha_ing, cond_laboral, tipotrabajador, "
                                 "dpto, tipocargo, sueldo, rif, fecha_egr from trabajador "
                                 "where id_trabajador=?"));
    if (!q.ejecutar({id_trabajador}))
        return q.fallo();
    if (!q.siguiente())
        return Fallo::regla(QStringLiteral("El trabajador %1 no existe").arg(id_trabajador));
    // A null salary counts as 0, whereas one that cannot be read ends the load with the query's
    // error.
    const std::optional<Decimal> leido = q.es_nulo(14) ? Decimal() : q.decimal(14, 5);
    if (!leido)
        return q.fallo();
    // Rounded once here, so the figure, the words and the comparison with the integral salary all
    // use the same amount.
    const Decimal sueldo = leido->redondeado(2);
    const QDate egreso = q.fecha(16);

    for (int i = 0; i <= 8; ++i)
        filas_[i].valor = q.texto(i);
    filas_[9].valor = fecha_visible(q.fecha(9));
    filas_[10].valor = q.texto(10);
    struct Catalogo {
        int fila, columna;
        Resultado<QString> (*descripcion)(Conexion&, int);
    };
    for (const Catalogo& k : {Catalogo{11, 11, descripcion_tipo_empleado}, Catalogo{12, 12, descripcion_dpto},
                              Catalogo{13, 13, descripcion_cargo}}) {
        // A null code leaves the row empty without asking the catalogue. These lookups use the
        // same connection while q is still open, and q is read again below for rif.
        const auto d =
            q.es_nulo(k.columna) ? Resultado<QString>(QString()) : k.descripcion(c, q.valor(k.columna).toInt());
        if (!d)
            return d.error();
        filas_[k.fila].valor = *d;
    }
    const auto salario = monto_y_letras(sueldo);
    if (!salario)
        return salario.error();
    std::tie(filas_[14].valor, filas_[15].valor) = *salario;
    filas_[16].valor = q.texto(15);
    const auto bono = valor_adicional(c, id_trabajador, QStringLiteral("ABN_MEN"));
    if (!bono)
        return bono.error();
    const auto bono_letras = monto_y_letras(*bono);
    if (!bono_letras)
        return bono_letras.error();
    std::tie(filas_[17].valor, filas_[18].valor) = *bono_letras;
    // A worker without a valid egress date shows "Vigente" in its place.
    filas_[19].valor = egreso.isValid() ? fecha_visible(egreso) : QStringLiteral("Vigente");

    // The integral salary of the month before today, never below the salary.
    const QDate mes_anterior = sumar_meses(primer_dia_mes(hoy), -1);
    // With hoy on 10 March 2024 the range is 1 to 29 February 2024. Going to the first of the
    // month before stepping back avoids days such as 31 February.
    const auto integral = sueldo_integral_mes(c, mes_anterior, ultimo_dia_mes(mes_anterior), id_trabajador, 0, false);
    if (!integral)
        return integral.error();
    // The larger amount wins: a salary of 1000 with an integral of 900 shows 1000, and with 1200
    // it shows 1200.
    const auto integral_letras = monto_y_letras(sueldo > *integral ? sueldo : *integral);
    if (!integral_letras)
        return integral_letras.error();
    std::tie(filas_[22].valor, filas_[23].valor) = *integral_letras;

    // The benefit of the period's month.
    filas_[24].valor = meses_trimestre(hasta);
    // These rows follow hasta, the period being valued, while the integral salary above goes by
    // hoy, so the two may speak of different months.
    const auto prestacion = intereses_periodo(c, id_trabajador, hasta, ColumnaPrestaciones::Prestaciones);
    if (!prestacion)
        return prestacion.error();
    const auto prestacion_letras = monto_y_letras(*prestacion);
    if (!prestacion_letras)
        return prestacion_letras.error();
    std::tie(filas_[25].valor, filas_[26].valor) = *prestacion_letras;

    // Commissions: back from the month before today, or before the egress.
    const QDate primero = sumar_meses(primer_dia_mes(egreso.isValid() ? egreso : hoy), -1);
    // For an egress on 15 August, primero is 1 July, and row 27 averages July, June and May. These
    // rows hold the figure alone, with no words.
    for (const auto& [fila, meses] : {std::pair{27, 3}, std::pair{28, 5}}) {
        const auto promedio = promedio_comisiones(c, id_trabajador, primero, meses);
        if (!promedio)
            return promedio.error();
        filas_[fila].valor = formatear_monto(*promedio);
    }
    return {};
}

// Names the month of the date and the two before it, oldest first, parted by commas: a date in
// January gives November, December and January. Each step starts from the first of the month, so a
// 31st cannot fall outside a shorter month.
QString meses_trimestre(const QDate& fecha)
{
    QStringList nombres;
    for (int atras = 2; atras >= 0; --atras)
        nombres << nombre_mes(sumar_meses(primer_dia_mes(fecha), -atras).month());
    return nombres.join(QStringLiteral(", "));
}
