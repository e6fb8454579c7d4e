// Manual values stored and looked up on both kinds.
#include <map>
#include <ostream>

#include "apoyo_motor.h"
#include "bd/conexion.h"
#include "engine/valores_manuales.h"

class ValoresManuales : public PruebaMotor {
protected:
    void preparar() override
    {
        trabajador(7);
        proceso(20);
        proceso(21);
        proceso(22);
        concepto(20, "BONO", 501);
        concepto(21, "BONO", 502);
        concepto(21, "HORAS", 503);
    }

    struct Fila {
        Decimal valor;
        Decimal v_ant;
        qint64 id_concepto_nomina = -1;
        QString descripcion;
        bool operator==(const Fila&) const = default;
        friend void PrintTo(const Fila& f, std::ostream* os)
        {
            *os << f.valor << " (antes " << f.v_ant << ") concepto " << f.id_concepto_nomina << " "
                << f.descripcion.toStdString();
        }
    };
    using Filas = std::map<int, Fila>;
    // The stored rows of the worker and code, by process.
    Filas filas(const QString& codigo)
    {
        Filas r;
        Consulta q(c(), "select id_tipo_nomina, valor, v_ant, id_concepto_nomina, descripcion from trab_valor_manual "
                        "where id_trabajador=7 and id_concepto=?");
        EXPECT_TRUE(q.ejecutar({codigo}));
        while (q.siguiente())
            r[q.valor(0).toInt()] = {q.decimal(1, 5).value(), q.decimal(2, 5).value(), q.entero(3), q.texto(4)};
        return r;
    }
};
TAZVEL_AMBOS_TIPOS(ValoresManuales);

TEST_P(ValoresManuales, SegundoGuardadoActualizaYGuardaElAnterior)
{
    ASSERT_TRUE(guardar_valor_manual(7, "BONO", 150.5_d, "Bono nocturno", 20));
    ASSERT_TRUE(guardar_valor_manual(7, "BONO", 200.25_d, "Otro texto", 20));
    // The description stays the first save's.
    EXPECT_EQ(filas("BONO"), (Filas{{20, {200.25_d, 150.5_d, 501, "Bono nocturno"}}}));
    EXPECT_TRUE(avisos_->mostrados.empty());
}

TEST_P(ValoresManuales, ConceptoQueElProcesoNoTiene)
{
    ASSERT_TRUE(guardar_valor_manual(7, "HORAS", 10_d, "Horas", 20));
    EXPECT_EQ(filas("HORAS").at(20).id_concepto_nomina, 0);
    // A second save updates that row (it is not found through the
    // process's concepts, and inserting it again would break its key).
    ASSERT_TRUE(guardar_valor_manual(7, "HORAS", 12_d, "Horas", 20));
    EXPECT_EQ(filas("HORAS"), (Filas{{20, {12_d, 10_d, 0, "Horas"}}}));
    // Once the process has the concept, the next save records its id.
    concepto(20, "HORAS", 504);
    ASSERT_TRUE(guardar_valor_manual(7, "HORAS", 13_d, "Horas", 20));
    EXPECT_EQ(filas("HORAS").at(20).id_concepto_nomina, 504);
}

TEST_P(ValoresManuales, ValorVacioPasaComoCero)
{
    sql("insert into trab_valor_manual (id_trabajador, id_concepto, id_tipo_nomina, descripcion, valor, "
        "id_concepto_nomina) values (7,'BONO',20,'Bono',NULL,501)");
    ASSERT_TRUE(guardar_valor_manual(7, "BONO", 3_d, "Bono", 20)) << ultimo_error().toStdString();
    EXPECT_EQ(filas("BONO"), (Filas{{20, {3_d, 0_d, 501, "Bono"}}}));
}

TEST_P(ValoresManuales, CadaProcesoTieneSuFila)
{
    ASSERT_TRUE(guardar_valor_manual(7, "BONO", 30_d, "Bono", 21));
    ASSERT_TRUE(guardar_valor_manual(7, "BONO", 40_d, "Bono", 20));
    EXPECT_EQ(filas("BONO"), (Filas{{20, {40_d, 0_d, 501, "Bono"}}, {21, {30_d, 0_d, 502, "Bono"}}}));
}

TEST_P(ValoresManuales, TextosConApostrofeSeGuardanComoSon)
{
    concepto(20, "BO'NO", 505);
    const QString texto = "Bono d'ía'); drop table trabajador; --";
    ASSERT_TRUE(guardar_valor_manual(7, "BO'NO", 5_d, texto, 20));
    EXPECT_EQ(filas("BO'NO").at(20).descripcion, texto);
    EXPECT_EQ(filas("BO'NO").at(20).id_concepto_nomina, 505);
    EXPECT_EQ(buscar_valor_manual(7, texto, 20), 5_d);
}

TEST_P(ValoresManuales, BuscarPorDescripcion)
{
    ASSERT_TRUE(guardar_valor_manual(7, "BONO", 150.5_d, "  Bono nocturno  ", 20));
    struct Caso {
        const char* descripcion;
        int proceso;
        Decimal esperado;
    } casos[] = {
        {"Bono nocturno", 20, 150.5_d},
        {"   Bono nocturno", 20, 150.5_d},  // leading blanks are cut
        {"BONO NOCTURNO", 20, 150.5_d},     // letter case aside, as both kinds compare texts
        {"Bono nocturno ", 20, 0_d},        // trailing blanks are not
        {"Bono", 20, 0_d},
        {"Bono nocturno", 21, 150.5_d},  // process 21 has the code BONO too
        {"Bono nocturno", 22, 0_d},      // process 22 has no concept BONO
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.descripcion);
        EXPECT_EQ(buscar_valor_manual(7, k.descripcion, k.proceso), k.esperado);
    }
    EXPECT_EQ(buscar_valor_manual(8, "Bono nocturno", 20), 0_d);
    // With a row of its own, the process finds its own value.
    ASSERT_TRUE(guardar_valor_manual(7, "BONO", 99_d, "Bono nocturno", 21));
    EXPECT_EQ(buscar_valor_manual(7, "Bono nocturno", 21), 99_d);
    EXPECT_EQ(buscar_valor_manual(7, "Bono nocturno", 20), 150.5_d);
}

TEST_P(ValoresManuales, FallosAlLlamador)
{
    sql("drop table trab_valor_manual");
    EXPECT_FALSE(guardar_valor_manual(7, "BONO", 1_d, "Bono", 20));
    EXPECT_FALSE(ultimo_error().isEmpty());
    ultimo_error().clear();
    EXPECT_EQ(buscar_valor_manual(7, "Bono", 20), std::nullopt);
    EXPECT_FALSE(ultimo_error().isEmpty());
    EXPECT_TRUE(avisos_->mostrados.empty());
}
