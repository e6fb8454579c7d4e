// One worker's pre-payroll on both kinds: his run as his record keys it,
// the engine computing him alone, the deletion of his lines, and the
// conversion of his lines alone with the period left open while another
// worker's lines wait.
#include "apoyo_corrida_prenomina.h"
#include "payroll/conversion_nomina.h"
#include "payroll/prenomina_trabajador.h"

namespace {

// The loan process and the operative workers of the company's starting rows.
constexpr int proceso_prestamos_trab = 4;
constexpr int tipo_operativo_trab = 2;
const QDate desde_trab(2024, 3, 16);
const QDate hasta_trab(2024, 3, 31);

}  // namespace

class CorridaDeUnTrabajador : public PruebaCorridaPrenomina {
protected:
    void preparar() override
    {
        trabajador(11, tipo_operativo_trab);
        trabajador(12, tipo_operativo_trab);
        sql("update trabajador set cla_id=7,sueldo=3000 where id_trabajador=11");
        sql("update trabajador set sueldo=3000 where id_trabajador=12");
        concepto(proceso_prestamos_trab, QStringLiteral("A"), 401, sueldo_integral, 1);
        concepto(proceso_prestamos_trab, QStringLiteral("D"), 402, deduccion, 2);
        periodo_calendario(proceso_prestamos_trab, desde_trab, hasta_trab);
        for (int t : {11, 12}) {
            linea(t, 401, "100");
            linea(t, 402, "-10");
            valor_manual(t, proceso_prestamos_trab, QStringLiteral("VM"), 900, "1");
        }
        // Worker 11: a line of no concept, a line of the first half of the
        // month and a manual value of another process.
        linea(11, 0, "5");
        linea_pre(11, tipo_operativo_trab, 401, "70", 7, proceso_prestamos_trab, QDate(2024, 3, 1), QDate(2024, 3, 15));
        valor_manual(11, 1, QStringLiteral("VM"), 900, "1");
    }

    void linea(int trabajador, int concepto, const char* monto)
    {
        linea_pre(trabajador, tipo_operativo_trab, concepto, monto, trabajador == 11 ? QVariant(7) : QVariant(),
                  proceso_prestamos_trab, desde_trab, hasta_trab);
    }

    SeleccionPrenomina corrida_de(int trabajador)
    {
        const auto corrida =
            corrida_trabajador(c(), trabajador, proceso_prestamos_trab, desde_trab, hasta_trab, QStringLiteral("sin"));
        EXPECT_TRUE(corrida) << mensaje_de(corrida);
        return corrida.valor_o(SeleccionPrenomina());
    }

    // "worker:concept:amount" of the table's lines of the process.
    QString lineas_de(const QString& tabla)
    {
        QStringList r;
        Consulta q(c(), QStringLiteral("select id_trabajador,id_concepto,monto from ") + tabla +
                            QStringLiteral(" where id_proceso=? and fecha_inicio>=? "
                                           "order by id_trabajador,id_concepto"));
        EXPECT_TRUE(q.ejecutar({proceso_prestamos_trab, desde_trab}));
        while (q.siguiente())
            r << q.texto(0) + QLatin1Char(':') + q.texto(1) + QLatin1Char(':') +
                     q.decimal(2, 5).value_or(Decimal()).texto_sql();
        return r.join(QLatin1Char(','));
    }

    QString manuales()
    {
        QStringList r;
        Consulta q(c(), QStringLiteral("select id_trabajador,id_tipo_nomina from trab_valor_manual "
                                       "order by id_trabajador,id_tipo_nomina"));
        EXPECT_TRUE(q.ejecutar());
        while (q.siguiente())
            r << q.texto(0) + QLatin1Char('/') + q.texto(1);
        return r.join(QLatin1Char(','));
    }
};
TAZVEL_AMBOS_TIPOS(CorridaDeUnTrabajador);

TEST_P(CorridaDeUnTrabajador, LaCorridaDelTrabajadorYSusRechazos)
{
    const struct {
        int trabajador;
        int proceso;
        const char* rechazo;
    } casos[] = {
        {0, proceso_prestamos_trab, "Debe seleccionar un trabajador"},
        {99, proceso_prestamos_trab, "Debe seleccionar un trabajador"},  // not on file
        {11, 0, "Debe seleccionar un proceso de nómina"},
        {11, proceso_prestamos_trab, ""},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.trabajador);
        const auto corrida = corrida_trabajador(c(), k.trabajador, k.proceso, desde_trab, hasta_trab,
                                                QStringLiteral("Debe seleccionar un proceso de nómina"));
        EXPECT_EQ(mensaje_de(corrida), QString::fromUtf8(k.rechazo));
    }
    const SeleccionPrenomina c = corrida_de(11);
    EXPECT_EQ(c.tipo_trabajador, tipo_operativo_trab);
    EXPECT_EQ(c.id_sucursal, 7);
    EXPECT_EQ(c.id_trabajador, 11);
    EXPECT_EQ(corrida_de(12).id_sucursal, 0);
}

TEST_P(CorridaDeUnTrabajador, ConvertirUnTrabajadorDejaAlOtroYElPeriodoAbierto)
{
    const auto r = convertir_en_nomina(c(), corrida_de(11), false);
    ASSERT_TRUE(r) << mensaje_de(r);
    EXPECT_FALSE(r->periodo_procesado);
    // His lines of a concept copied and deleted, the same set: the line of
    // no concept stays where it was, with worker 12's.
    EXPECT_EQ(lineas_de(QStringLiteral("trab_nomina")), QStringLiteral("11:401:100,11:402:-10"));
    EXPECT_EQ(lineas_de(QStringLiteral("trab_pre_nomina")), QStringLiteral("11:0:5,12:401:100,12:402:-10"));
    EXPECT_EQ(contar_filas(QStringLiteral("trab_si")), 1);
    EXPECT_EQ(contar_filas(QStringLiteral("trab_si"), QStringLiteral("si_trab=11 and si_concepto=401")), 1);
    // His manual values of the process alone.
    EXPECT_EQ(manuales(), QStringLiteral("11/1,12/4"));
    EXPECT_FALSE(periodo_procesado(proceso_prestamos_trab, desde_trab));
    // The first half of the month stays.
    EXPECT_EQ(contar_filas(QStringLiteral("trab_pre_nomina"), QStringLiteral("fecha_fin<'2024-03-16'")), 1);

    // The last worker's conversion closes the period.
    const auto ultimo = convertir_en_nomina(c(), corrida_de(12), false);
    ASSERT_TRUE(ultimo) << mensaje_de(ultimo);
    EXPECT_TRUE(ultimo->periodo_procesado);
    EXPECT_TRUE(periodo_procesado(proceso_prestamos_trab, desde_trab));
    EXPECT_EQ(manuales(), QStringLiteral("11/1"));

    // Nothing of his is left to convert: refused, nothing changes.
    const auto otra_vez = convertir_en_nomina(c(), corrida_de(11), false);
    ASSERT_FALSE(otra_vez);
    EXPECT_EQ(otra_vez.error().mensaje(), mensaje_sin_lineas());
    EXPECT_EQ(contar_filas(QStringLiteral("trab_nomina")), 4);
}

TEST_P(CorridaDeUnTrabajador, SuNetoNegativoNoSeConvierte)
{
    linea(12, 402, "-500");
    const auto r = convertir_en_nomina(c(), corrida_de(12), false);
    ASSERT_FALSE(r);
    // Named with his total and the deductions that make it.
    EXPECT_EQ(r.error().mensaje(), mensaje_negativos() +
                                       "\nNombre12 Apellido12 (12): total -410,00; CONCEPTO D -500,00, CONCEPTO D "
                                       "-10,00\nRebaje esas deducciones en la pre-nómina: doble clic sobre el "
                                       "trabajador, «Modificar Conceptos».");
    EXPECT_EQ(contar_filas(QStringLiteral("trab_nomina")), 0);
    // Another worker's negative net does not hold him back.
    EXPECT_TRUE(convertir_en_nomina(c(), corrida_de(11), false));
}

TEST_P(CorridaDeUnTrabajador, RechazoDeLaConversionDeVacaciones)
{
    EXPECT_EQ(rechazo_conversion(c(), proceso_prestamos_trab), QString());
    EXPECT_EQ(rechazo_conversion(c(), 3), QStringLiteral("Proceso seleccionado es vacaciones no puede ser procesado, "
                                                         "Vaya a procesos=> vacaciones convertir en nómina"));
}

TEST_P(CorridaDeUnTrabajador, EliminarBorraSoloSusLineasDelPeriodo)
{
    ASSERT_TRUE(eliminar_prenomina(c(), corrida_de(11)));
    EXPECT_EQ(lineas_de(QStringLiteral("trab_pre_nomina")), QStringLiteral("12:401:100,12:402:-10"));
    EXPECT_EQ(contar_filas(QStringLiteral("trab_pre_nomina"), QStringLiteral("fecha_fin<'2024-03-16'")), 1);
}

TEST_P(CorridaDeUnTrabajador, ElMotorCalculaSoloAlTrabajador)
{
    sql("delete from trab_pre_nomina");
    sql("update trab_conceptos set formula='100' where id_concepto_nomina=401");
    sql("update trab_conceptos set formula='10' where id_concepto_nomina=402");
    // Back from a vacation that ended before the period's end.
    sql("update trabajador set cond_laboral='Vacaciones' where id_trabajador=11");
    sql(
        QStringLiteral("insert into trab_vacaciones (tv_id_trabajador,tv_fecha_inicio,tv_fecha_regreso_col) "
                       "values (11,'2024-02-01','2024-03-10')"));
    const ResultadoPrenomina r = calcular_prenomina_trabajador(c(), corrida_de(11), true);
    ASSERT_TRUE(r.completada()) << mensaje_fallo(r).toStdString();
    EXPECT_EQ(valor_unico(c(), "select cond_laboral from trabajador where id_trabajador=11").toString(), "Activo");
    EXPECT_EQ(lineas_de(QStringLiteral("trab_pre_nomina")), QStringLiteral("11:401:100,11:402:-10"));
    EXPECT_EQ(contar_filas(QStringLiteral("trab_pre_nomina"), QStringLiteral("id_nomina<>2")), 0);
}
