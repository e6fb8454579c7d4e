// Accumulator variables: one concept's first accumulator read, and a code
// that the engine can take as a variable and as a column of its worker
// query.
#include "apoyo_valores.h"
#include "definitions/acumuladores.h"

class Acumuladores : public PruebaValores {
protected:
    void preparar() override
    {
        proceso(20);
        concepto_numerado(20, "PBONO", 801);
        concepto_numerado(20, "PHORAS", 802);
        sql("insert into trab_acum (acu_cod, acu_des, acu_con) values ('ACUH','Horas del mes',802)");
    }
    Acumulador nuevo(const QString& codigo, const QString& descripcion = QStringLiteral("Bono del mes"))
    {
        Acumulador a;
        a.codigo = codigo;
        a.descripcion = descripcion;
        a.id_concepto = 801;
        return a;
    }
};
TAZVEL_AMBOS_TIPOS(Acumuladores);

TEST_P(Acumuladores, CodigosQueLaNominaPuedeUsar)
{
    struct Caso {
        const char* codigo;
        const char* descripcion;
        const char* motivo;  // empty: accepted
    } casos[] = {
        {"ACUBONO", "Bono", ""},
        {"  ACU_2 ", "Bono", ""},  // the blanks around are no part of it
        {"   ", "Bono", "Debe especificar un código"},
        {"ACU", "  ", "Debe especificar una descripción"},
        {"1ACU", "Bono", "El código debe comenzar con una letra y tener solo letras, números o _, hasta 10 caracteres"},
        {"ACU-1", "Bono",
         "El código debe comenzar con una letra y tener solo letras, números o _, hasta 10 caracteres"},
        {"ACU 1", "Bono",
         "El código debe comenzar con una letra y tener solo letras, números o _, hasta 10 caracteres"},
        {"ACUMULADOR1", "Bono",
         "El código debe comenzar con una letra y tener solo letras, números o _, hasta 10 caracteres"},
        {"ACU'1", "Bono",
         "El código debe comenzar con una letra y tener solo letras, números o _, hasta 10 caracteres"},
        {"tsueldomes", "Bono", "El código tsueldomes es una variable del sistema"},
        {"sDolar", "Bono", "El código sDolar es una variable del sistema"},
        {"SUELDO", "Bono", "El código SUELDO es un dato del trabajador"},
        {"cond_labor", "Bono", ""},                                              // not quite the column's name
        {"dias_adic", "Bono", "El código dias_adic es un dato del trabajador"},  // a column of its own
        {"vac_dias", "Bono", "El código vac_dias es un dato del trabajador"},    // of the custom worker list
        {"ORDER", "Bono", "El código ORDER es una palabra reservada de la base de datos"},
        {"acuh", "Bono", "Ya existe la variable acumuladora ACUH"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.codigo);
        const auto r = validar_acumulador(c(), nuevo(QString::fromUtf8(k.codigo), QString::fromUtf8(k.descripcion)));
        EXPECT_EQ(mensaje_de(r), QString::fromUtf8(k.motivo));
        EXPECT_TRUE(r.ok() || r.error().es_regla());
    }
    // Its own code again is no duplicate.
    Acumulador propio = acumulador_de_concepto(c(), 802).valor();
    EXPECT_EQ(mensaje_de(validar_acumulador(c(), propio)), "");
}

TEST_P(Acumuladores, GuardarLeerYEliminar)
{
    // A concept without one: empty, id 0.
    auto a = acumulador_de_concepto(c(), 801);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->id, 0);
    EXPECT_EQ(a->codigo, "");

    a->codigo = " ACUB ";
    a->descripcion = " Bono del mes";
    const auto r = guardar_acumulador(c(), *a);
    ASSERT_TRUE(r.ok()) << mensaje_de(r).toStdString();
    EXPECT_GT(r.valor_o(0), 0);
    auto leido = acumulador_de_concepto(c(), 801);
    ASSERT_TRUE(leido);
    EXPECT_EQ(leido->id, *r);
    EXPECT_EQ(leido->codigo, "ACUB");
    EXPECT_EQ(leido->descripcion, " Bono del mes");  // as typed

    // A second save changes that row.
    leido->codigo = "ACUB2";
    ASSERT_TRUE(guardar_acumulador(c(), *leido).ok());
    EXPECT_EQ(cuenta("select count(*) from trab_acum where acu_con=801"), 1);
    EXPECT_EQ(valor("select acu_cod from trab_acum where acu_con=801").toString(), "ACUB2");

    // Refused: nothing written.
    leido->codigo = "ACUH";
    const auto rechazo = guardar_acumulador(c(), *leido);
    EXPECT_FALSE(rechazo.ok());
    EXPECT_EQ(mensaje_de(rechazo), "Ya existe la variable acumuladora ACUH");
    EXPECT_EQ(valor("select acu_cod from trab_acum where acu_con=801").toString(), "ACUB2");

    // With two rows the first one (by id) is shown.
    sql("insert into trab_acum (acu_cod, acu_des, acu_con) values ('ACUZ','Otro',801)");
    EXPECT_EQ(acumulador_de_concepto(c(), 801)->codigo, "ACUB2");

    ASSERT_TRUE(eliminar_acumulador(c(), *r).ok());
    EXPECT_EQ(acumulador_de_concepto(c(), 801)->codigo, "ACUZ");
    ASSERT_TRUE(eliminar_acumulador(c(), 0).ok());  // nothing to delete
    EXPECT_EQ(cuenta("select count(*) from trab_acum"), 2);

    // One deleted elsewhere meanwhile.
    leido->id = *r;
    leido->codigo = "ACUB3";
    EXPECT_EQ(mensaje_de(guardar_acumulador(c(), *leido)), "La variable acumuladora ya no existe");
}
