/*
 * Builds a worker's information sheet in separate steps: the fixed labels once, then the heading
 * and the values each time a worker is shown. ficha_trabajador turns the stored record into
 * display values without touching the sheet, and escribir_ficha_trabajador places them without
 * touching the database. llenar_ficha_trabajador joins the two and locks the cells. Labels and
 * values meet only through their row numbers, which are written out in both places.
 */
#include "workers/ficha_trabajador.h"

#include <QColor>

#include "common/empresa.h"
#include "common/formato.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"
#include "masters/catalogos.h"
#include "workers/trabajador.h"

namespace {

constexpr int columna_valor = 4;

// One fixed label of column 1; titulo marks a section heading, shown in bold and with no value
// beside it.
struct Etiqueta {
    int fila;
    const char* texto;
    bool titulo;
};

// Each fila here must match the row escribir_ficha_trabajador uses for the same value: "Cargo" is
// 23 in both. Moving a label alone would leave its value beside another one.
constexpr Etiqueta etiquetas_ficha[] = {
    {6, "Datos del Trabajador", true},
    {8, "Cédula", false},
    {9, "Nombre y Apellido", false},
    {10, "Fecha de Nacimiento", false},
    {11, "Dirección", false},
    {12, "Teléfonos", false},
    {13, "Estado Civil", false},
    {14, "Sexo", false},
    {16, "Datos Generales", true},
    {18, "Fecha de Ingreso", false},
    {19, "Condición", false},
    {20, "Sueldo", false},
    {21, "Tipo de Trabajador", false},
    {22, "Departamento", false},
    {23, "Cargo", false},
    {24, "Nacionalidad", false},
    {25, "Empleado", false},
    {26, "Rif", false},
    {27, "Correo", false},
    {28, "Zurdo", false},
};

QString si_no_mayusculas(bool si)
{
    return si ? QStringLiteral("SI") : QStringLiteral("NO");
}

}  // namespace

void preparar_ficha_trabajador(Hoja& h)
{
    preparar_hoja(h, 32, 10);
    for (const Etiqueta& e : etiquetas_ficha)
        h.celda(1, e.fila).texto(QString::fromUtf8(e.texto)).negrita(e.titulo);
}

Resultado<std::optional<FichaTrabajador>> ficha_trabajador(Conexion& c, int id)
{
    const auto leido = leer_trabajador(c, id);
    if (!leido)
        return leido.error();
    const std::optional<Trabajador>& t = *leido;
    if (!t)
        return std::nullopt;
    FichaTrabajador f;
    f.cedula = t->cedula;
    // The blank and, below, the " / " between the phones are added whatever the parts hold: a
    // worker with no phones shows just " / ".
    f.nombre = t->apellido + QLatin1Char(' ') + t->nombre;
    f.fecha_nac = t->fecha_nac;
    f.direccion = t->direccion;
    f.telefonos = t->telefono_1 + QStringLiteral(" / ") + t->telefono_2;
    f.edo_civil = t->edo_civil;
    f.sexo = t->sexo;
    f.fecha_ing = t->fecha_ing;
    f.condicion = t->cond_laboral;
    // The salary arrives as text. Both an empty text and one that does not parse end as a zero
    // amount, so neither stops the sheet.
    f.sueldo = Decimal::de_texto(t->sueldo.isEmpty() ? QStringLiteral("0") : t->sueldo).value_or(Decimal());
    const auto tipo_trabajador = descripcion_tipo_empleado(c, t->tipotrabajador);
    const auto departamento = descripcion_dpto(c, t->dpto);
    const auto cargo = descripcion_cargo(c, t->tipocargo);
    if (!tipo_trabajador || !departamento || !cargo)
        return std::nullopt;
    f.tipo_trabajador = *tipo_trabajador;
    f.departamento = *departamento;
    f.cargo = *cargo;
    f.nacionalidad = t->venezolano ? QStringLiteral("Venezolana") : QStringLiteral("Extranjero");
    f.empleado = si_no_mayusculas(t->empleado);
    f.rif = t->rif;
    f.correo = t->email;
    f.zurdo = si_no_mayusculas(t->zurdo);
    return std::optional<FichaTrabajador>(std::move(f));
}

void escribir_ficha_trabajador(Hoja& h, const FichaTrabajador& f)
{
    const auto poner = [&h](int fila, const QString& texto) {
        h.celda(columna_valor, fila).texto(texto);
    };
    poner(8, f.cedula);
    poner(9, f.nombre);
    poner(10, fecha_visible(f.fecha_nac));
    poner(11, f.direccion);
    poner(12, f.telefonos);
    poner(13, f.edo_civil);
    poner(14, f.sexo);
    poner(18, fecha_visible(f.fecha_ing));
    poner(19, f.condicion);
    // Written as a number, unlike the other rows, which go through poner as text.
    h.celda(columna_valor, 20).numero(f.sueldo);
    poner(21, f.tipo_trabajador);
    poner(22, f.departamento);
    poner(23, f.cargo);
    poner(24, f.nacionalidad);
    poner(25, f.empleado);
    poner(26, f.rif);
    poner(27, f.correo);
    poner(28, f.zurdo);
}

Resultado<void> llenar_ficha_trabajador(Conexion& c, const DatosEmpresa& empresa, Hoja& h, int id)
{
    encabezado_empresa(c, empresa, h, QStringLiteral("Información del Trabajador "), h.columnas(), QColor(Qt::white),
                       false);
    // The result has two layers: a failed read, and a good read that may hold no worker. Values
    // are written only when both are filled, hence the double dereference.
    const auto f = ficha_trabajador(c, id);
    if (f && *f)
        escribir_ficha_trabajador(h, **f);
    // Locking comes before the failure is returned, so the sheet ends locked on every path.
    bloquear_hoja(h);
    if (!f)
        return f.error();
    return {};
}
