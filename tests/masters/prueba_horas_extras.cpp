// A worker's overtime entries on both kinds: the checks before a save, a new
// entry, the edited one updated in place or moved to its new day and kind
// (never doubled), the key's one day entry and one night entry per day, and
// the deletion of the entry being edited only.
#include "bd/consulta.h"
#include "masters/apoyo_dias_trabajados.h"
#include "masters/horas_extras.h"
#include "support/base_prueba.h"

class HorasExtras : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }
    bool necesita_base_propia() const override { return false; }
    void preparar() override { apoyo_dias::sembrar(); }

    static HoraExtra entrada_hora_extra(int turno, const Decimal& horas, const QString& nota = QString())
    {
        return {apoyo_dias::martes(), turno, QDate(2024, 5, 15), horas, nota};
    }
    // "07/05/2024 Nocturno 15/05/2024 2.5 nota" for each of Ana's entries.
    QStringList entradas_de_ana()
    {
        QStringList r;
        const auto lista = listar_horas_extras(c(), apoyo_dias::ana);
        EXPECT_TRUE(lista) << lista.error().mensaje().toStdString();
        for (const HoraExtra& h : lista.valor_o({}))
            r << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(h.dia.toString("dd/MM/yyyy"), nombre_turno_hora_extra(h.turno),
                          h.fecha_nomina.toString("dd/MM/yyyy"), h.horas.texto_sql(), h.nota);
        return r;
    }
};
TAZVEL_AMBOS_TIPOS(HorasExtras);

TEST_P(HorasExtras, LoQueSeRechazaAntesDeGuardar)
{
    EXPECT_EQ(guardar_hora_extra(c(), apoyo_dias::ana, std::nullopt, entrada_hora_extra(-1, 2_d)).error().mensaje(),
              "Debe seleccionar el turno de la hora extra");
    EXPECT_EQ(guardar_hora_extra(c(), apoyo_dias::ana, std::nullopt, entrada_hora_extra(0, 0_d)).error().mensaje(),
              "Debe colocar el total de horas extras");
    EXPECT_EQ(guardar_hora_extra(c(), 0, std::nullopt, entrada_hora_extra(0, 2_d)).error().mensaje(),
              "Debe seleccionar a un trabajador para continuar");
    EXPECT_TRUE(entradas_de_ana().isEmpty());

    // The hours as typed: decimal comma, thousands points, a plain point.
    const std::pair<const char*, std::optional<Decimal>> horas[] = {
        {"2,5", 2.5_d}, {"1.234,50", 1234.5_d}, {"3", 3_d},           {"-1,5", -1.5_d},
        {"0,00", 0_d},  {"", std::nullopt},     {"dos", std::nullopt}};
    for (const auto& [texto, esperado] : horas)
        EXPECT_EQ(horas_extras_escritas(texto), esperado) << texto;
}

TEST_P(HorasExtras, EditadaSeActualizaOSeMueveSinDuplicarse)
{
    Resultado<void> r =
        guardar_hora_extra(c(), apoyo_dias::ana, std::nullopt, entrada_hora_extra(0, 2.5_d, "inventario"));
    ASSERT_TRUE(r.ok()) << r.error().mensaje().toStdString();
    EXPECT_EQ(entradas_de_ana(), QStringList{"07/05/2024 Diurno 15/05/2024 2.5 inventario"});

    // Saved again unchanged: the same row, matched and left as it is.
    r = guardar_hora_extra(c(), apoyo_dias::ana, ClaveHoraExtra{apoyo_dias::martes(), 0},
                           entrada_hora_extra(0, 2.5_d, "inventario"));
    ASSERT_TRUE(r.ok()) << r.error().mensaje().toStdString();
    EXPECT_EQ(entradas_de_ana().size(), 1);

    // Diurno turned Nocturno: the same entry moves.
    r = guardar_hora_extra(c(), apoyo_dias::ana, ClaveHoraExtra{apoyo_dias::martes(), 0},
                           entrada_hora_extra(1, 3_d, "inventario"));
    ASSERT_TRUE(r.ok()) << r.error().mensaje().toStdString();
    EXPECT_EQ(entradas_de_ana(), QStringList{"07/05/2024 Nocturno 15/05/2024 3 inventario"});

    // A day entry beside it is a second row; a second night entry is refused
    // and what is stored stays.
    ASSERT_TRUE(guardar_hora_extra(c(), apoyo_dias::ana, std::nullopt, entrada_hora_extra(0, -1_d)).ok());
    r = guardar_hora_extra(c(), apoyo_dias::ana, std::nullopt, entrada_hora_extra(1, 9_d));
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(r.error().mensaje().isEmpty());
    // Nor may the day entry be moved onto the night one.
    r = guardar_hora_extra(c(), apoyo_dias::ana, ClaveHoraExtra{apoyo_dias::martes(), 0}, entrada_hora_extra(1, 9_d));
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(entradas_de_ana(),
              (QStringList{"07/05/2024 Diurno 15/05/2024 -1 ", "07/05/2024 Nocturno 15/05/2024 3 inventario"}));
}

TEST_P(HorasExtras, EliminarSoloLaEditada)
{
    ASSERT_TRUE(guardar_hora_extra(c(), apoyo_dias::ana, std::nullopt, entrada_hora_extra(0, 2_d)).ok());
    ASSERT_TRUE(guardar_hora_extra(c(), apoyo_dias::ana, std::nullopt, entrada_hora_extra(1, 1_d)).ok());
    ASSERT_TRUE(guardar_hora_extra(c(), apoyo_dias::luis, std::nullopt, entrada_hora_extra(0, 4_d)).ok());
    // Nothing picked (a new entry's kind -1): nothing removed.
    EXPECT_TRUE(eliminar_hora_extra(c(), apoyo_dias::ana, {QDate::currentDate(), -1}).ok());
    EXPECT_EQ(entradas_de_ana().size(), 2);
    EXPECT_TRUE(eliminar_hora_extra(c(), apoyo_dias::ana, {apoyo_dias::martes(), 0}).ok());
    EXPECT_EQ(entradas_de_ana(), QStringList{"07/05/2024 Nocturno 15/05/2024 1 "});
    EXPECT_EQ(listar_horas_extras(c(), apoyo_dias::luis)->size(), 1u);
}
