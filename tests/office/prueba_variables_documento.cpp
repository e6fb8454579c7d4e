// The merge variables of a worker on both kinds: the record, the
// catalogues, the integral salary of the month before, the benefit of the
// period and the commission averages.
#include "bd/conexion.h"
#include "common/fechas.h"
#include "common/letras.h"
#include "office/apoyo_documentos.h"
#include "office/variables_documento.h"

class VariablesDeDocumento : public PruebaDocumentos {};
TAZVEL_AMBOS_TIPOS(VariablesDeDocumento);

namespace {

QString letras(Decimal d)
{
    return leido(monto_en_letras(d));
}

}  // namespace

TEST_P(VariablesDeDocumento, ListaDeNombresYLeyendas)
{
    VariablesDocumento v;
    const auto& f = v.filas();
    ASSERT_EQ(f.size(), 29u);
    EXPECT_EQ(f[0].nombre, "TAZVEL_ID_TRA");
    EXPECT_EQ(f[0].descripcion, "Código ");
    EXPECT_EQ(f[13].descripcion, "Cargo que desarrolla ");
    EXPECT_EQ(f[17].descripcion, "Bono Producción Mensual");
    EXPECT_EQ(f[20].nombre, "TAZVEL_VAR01_TRA");
    EXPECT_EQ(f[22].nombre, "TAZVEL_SUELDL_INT");
    EXPECT_EQ(f[23].nombre, "TAZVEL_SINTDL_INT");
    EXPECT_EQ(f[28].nombre, "TAZVEL_COMIS_SEM");
    EXPECT_EQ(f[28].descripcion, "Comisión semestral de Trabajadores");
    // No name is contained in another, so replacing one never cuts another.
    for (const auto& a : f) {
        for (const auto& b : f) {
            if (&a != &b) {
                EXPECT_FALSE(b.nombre.contains(a.nombre)) << a.nombre.toStdString();
            }
        }
    }
    EXPECT_TRUE(v.fijar(QStringLiteral("tazvel_var02_tra"), QStringLiteral("x")));
    v.cargar_lista_variables();
    for (const auto& fila : v.filas())
        EXPECT_TRUE(fila.valor.isEmpty());
    EXPECT_EQ(meses_trimestre({2025, 1, 31}), "Noviembre, Diciembre, Enero");
    EXPECT_EQ(meses_trimestre({2024, 2, 29}), "Diciembre, Enero, Febrero");
    EXPECT_EQ(nombre_mes(13), "");
}

TEST_P(VariablesDeDocumento, ValoresDeUnTrabajador)
{
    empleado(7, "3000", {2023, 9, 20});
    sql(
        QStringLiteral("insert into trab_datos_adicionales (id_trabajador, id_adicional, descripcion, tipo, valor_1, "
                       "valor_3) values (7, 'ABN_MEN', 'Bono', 1, 1234.5, 0)"));
    mes(7, 901, 2024, 3, "2500");  // the integral salary of the month before today
    mes(7, 902, 2023, 8, "250");   // commissions back from August (he left in September)
    mes(7, 902, 2023, 7, "350");
    mes(7, 902, 2023, 9, "9000");  // the egress month does not count
    sql(
        QStringLiteral("insert into trab_intereses (ti_id_trabajador, ti_periodo, ti_anio, ti_prestaciones) "
                       "values (7, 1, 2025, 150.25)"));
    VariablesDocumento v;
    v.fijar(QStringLiteral("TAZVEL_VAR01_TRA"), QStringLiteral("Caracas"));
    ASSERT_TRUE(v.cargar_variables_documento(c(), 7, {2025, 1, 31}, {2024, 4, 15}).ok());
    const std::pair<const char*, QString> esperados[] = {
        {"TAZVEL_ID_TRA", "7"},
        {"TAZVEL_CEDULA_TRA", "7000"},
        {"TAZVEL_NOMBRE_TRA", "Nombre7"},
        {"TAZVEL_DIRECC_TRA", "Av. Urdaneta, Caracas"},
        {"TAZVEL_TELE02_TRA", "0414-5554321"},
        {"TAZVEL_FECHAI_TRA", "06/01/2020"},
        {"TAZVEL_CONDLA_TRA", "Fijo"},
        {"TAZVEL_TIPOTR_TRA", "OBRERO"},
        {"TAZVEL_DPTO_TRA", "ADMINISTRACION"},
        {"TAZVEL_CARGO_TRA", "ANALISTA"},
        {"TAZVEL_SUELDO_TRA", "3.000,00"},
        {"TAZVEL_SUELDL_TRA", letras(3000)},
        {"TAZVEL_RIF_TRA", "V-12345678-9"},
        {"TAZVEL_BONOM_TRA", "1.234,50"},
        {"TAZVEL_BONOML_TRA", letras(1234.5_d)},
        {"TAZVEL_FECHAE_TRA", "20/09/2023"},
        {"TAZVEL_VAR01_TRA", "Caracas"},  // set by the caller, kept
        {"TAZVEL_VAR02_TRA", ""},
        {"TAZVEL_SUELDL_INT", "3.000,00"},  // the salary above the integral of 2500
        {"TAZVEL_SINTDL_INT", letras(3000)},
        {"TAZVEL_MESES_PRE", "Noviembre, Diciembre, Enero"},
        {"TAZVEL_MONBS_PRE", "150,25"},
        {"TAZVEL_MONLT_PRE", letras(150.25_d)},
        {"TAZVEL_COMIS_TRI", "300,00"},  // 250 and 350; June is 0 and not counted
        {"TAZVEL_COMIS_SEM", "300,00"},
    };
    for (const auto& [nombre, valor] : esperados)
        EXPECT_EQ(v.valor(QString::fromLatin1(nombre)), valor) << nombre;
    EXPECT_TRUE(v.valor(QStringLiteral("TAZVEL_SUELDL_TRA")).contains(QStringLiteral("TRES MIL")));

    // An integral salary above the salary is the one written.
    sql(QStringLiteral("update trab_nomina set monto=3250.5 where id_trabajador=7 and periodo=3"));
    ASSERT_TRUE(v.cargar_variables_documento(c(), 7, {2025, 1, 31}, {2024, 4, 15}).ok());
    EXPECT_EQ(v.valor(QStringLiteral("TAZVEL_SUELDL_INT")), "3.250,50");
    EXPECT_EQ(v.valor(QStringLiteral("TAZVEL_SINTDL_INT")), letras(3250.5_d));
}

TEST_P(VariablesDeDocumento, MesesDeLasComisiones)
{
    // Still working: back from the month before today (June). The sixth
    // month back (January) is left out of the five.
    empleado(8, "1000");
    const char* montos[] = {"100", "200", "300", "400", "500", "6000"};
    for (int i = 0; i < 6; ++i)
        mes(8, 902, 2024, 6 - i, montos[i]);
    // Left in March: February, January, December, and for five months back
    // to October; March itself and September are out.
    empleado(9, "1000", {2024, 3, 10});
    mes(9, 902, 2024, 2, "500");
    mes(9, 902, 2024, 3, "7000");
    mes(9, 902, 2023, 10, "600");
    mes(9, 902, 2023, 9, "9000");
    struct Caso {
        int trabajador;
        const char *tri, *sem;
    } casos[] = {{8, "200,00", "300,00"}, {9, "500,00", "550,00"}};
    VariablesDocumento v;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.trabajador);
        ASSERT_TRUE(v.cargar_variables_documento(c(), k.trabajador, {2024, 6, 30}, {2024, 7, 10}).ok());
        EXPECT_EQ(v.valor(QStringLiteral("TAZVEL_COMIS_TRI")), k.tri);
        EXPECT_EQ(v.valor(QStringLiteral("TAZVEL_COMIS_SEM")), k.sem);
    }
}

TEST_P(VariablesDeDocumento, NadaQuedaDelTrabajadorAnterior)
{
    empleado(7, "3000", {2023, 9, 20});
    empleado(8, "1000", {}, false);  // no phones, address, RIF...
    VariablesDocumento v;
    ASSERT_TRUE(v.cargar_variables_documento(c(), 7, {2024, 6, 30}, {2024, 7, 10}).ok());
    v.fijar(QStringLiteral("TAZVEL_VAR02_TRA"), QStringLiteral("Sr."));
    ASSERT_TRUE(v.cargar_variables_documento(c(), 8, {2024, 6, 30}, {2024, 7, 10}).ok());
    for (const char* nombre : {"TAZVEL_DIRECC_TRA", "TAZVEL_TELE01_TRA", "TAZVEL_TELE02_TRA", "TAZVEL_EDOCIV_TRA",
                               "TAZVEL_RIF_TRA", "TAZVEL_CONDLA_TRA"})
        EXPECT_EQ(v.valor(QString::fromLatin1(nombre)), "") << nombre;
    EXPECT_EQ(v.valor(QStringLiteral("TAZVEL_NOMBRE_TRA")), "Nombre8");
    EXPECT_EQ(v.valor(QStringLiteral("TAZVEL_FECHAE_TRA")), "Vigente");
    EXPECT_EQ(v.valor(QStringLiteral("TAZVEL_VAR02_TRA")), "Sr.");

    // An unknown worker is a failure, and what was valued is gone.
    const auto r = v.cargar_variables_documento(c(), 99, {2024, 6, 30}, {2024, 7, 10});
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().mensaje(), "El trabajador 99 no existe");
    EXPECT_EQ(v.valor(QStringLiteral("TAZVEL_NOMBRE_TRA")), "");
    EXPECT_EQ(v.valor(QStringLiteral("TAZVEL_VAR02_TRA")), "Sr.");
}
