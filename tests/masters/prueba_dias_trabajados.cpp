// Days worked: the day's hour counts from whole hours (no database), the
// timetable and limits they are read from, the row of a worker's day kept
// once per calendar day with the system's booleans and dated times, and the
// list of a worker type's active workers with their saved day, on both kinds.
#include <QDateTime>

#include "bd/consulta.h"
#include "common/fechas.h"
#include "masters/apoyo_dias_trabajados.h"
#include "masters/dias_trabajados.h"
#include "support/base_prueba.h"

// ---- The counts ----

namespace {

struct CasoHorasDia {
    const char* nombre;
    int d, n, sd;      // day start, night start, Sunday hours
    int s1, s2, tipo;  // the timetable of the day
    bool domingo, feriado;
    QTime entrada, salida;
    int th, hf, ed, bn, em, en;
};

void PrintTo(const CasoHorasDia& c, std::ostream* os)
{
    *os << c.nombre;
}

const CasoHorasDia casos_horas_dia[] = {
    // Day from 06:00, night from 18:00, a Tuesday of a day shift 07:00-17:00.
    {"MartesMadrugadaYNoche", 6, 18, 8, 7, 17, 3, false, false, QTime(5, 0), QTime(21, 0), 16, 0, 2, 4, 4, 0},
    {"MartesPrimerBloque", 6, 18, 8, 7, 17, 3, false, false, QTime(7, 0), QTime(11, 0), 4, 6, 0, 0, 0, 0},
    // Only the hours count: 07:59 is hour 7, 16:30 hour 16.
    {"MinutosNoCuentan", 6, 18, 8, 7, 17, 3, false, false, QTime(7, 59), QTime(16, 30), 9, 1, 0, 0, 0, 0},
    {"FeriadoEntreSemana", 6, 18, 8, 7, 17, 3, false, true, QTime(5, 0), QTime(21, 0), 16, 0, 4, 0, 0, 4},
    // Day from 05:00, night from 19:00, a shift 08:00-17:00.
    {"LunesAntesYDespues", 5, 19, 8, 8, 17, 3, false, false, QTime(6, 0), QTime(20, 0), 14, 0, 4, 1, 1, 0},
    {"TurnoNoDiurnoSinEm", 5, 19, 8, 8, 17, 2, false, false, QTime(6, 0), QTime(20, 0), 14, 0, 4, 1, 0, 0},
    {"DentroDelTurno", 5, 19, 8, 8, 17, 3, false, false, QTime(8, 0), QTime(12, 0), 4, 5, 0, 0, 0, 0},
    {"NocheCuentaLaEntrada", 5, 19, 8, 8, 17, 3, false, false, QTime(20, 0), QTime(23, 0), 3, 6, 0, 4, 4, 0},
    // 00:00 is hour 24, an exit up to the day start the next morning.
    {"EntradaMedianoche", 5, 19, 8, 8, 17, 3, false, false, QTime(0, 0), QTime(8, 0), 8, 1, 0, 5, 5, 0},
    {"FilaVacia", 5, 19, 8, 8, 17, 3, false, false, QTime(0, 0), QTime(0, 0), 0, 9, 0, 1, 1, 0},
    // A night shift 22:00-06:00.
    {"TurnoNocturno", 5, 19, 8, 22, 6, 1, false, false, QTime(22, 0), QTime(6, 0), 8, 0, 0, 7, 0, 2},
    {"NocturnoSaleALasCinco", 5, 19, 8, 22, 6, 1, false, false, QTime(22, 0), QTime(5, 0), 7, 1, 0, 8, 0, 3},
    // Sundays: day overtime past the Sunday hours, night hours apart.
    {"DomingoDeDia", 5, 19, 8, 8, 17, 3, true, false, QTime(8, 0), QTime(18, 0), 10, 0, 2, 0, 0, 0},
    {"DomingoHastaMedianoche", 5, 19, 8, 8, 17, 3, true, false, QTime(14, 0), QTime(0, 0), 10, 0, 5, 0, 0, 5},
    {"FeriadoOchoHoras", 5, 19, 8, 8, 17, 3, false, true, QTime(8, 0), QTime(16, 0), 8, 1, 0, 0, 0, 0},
    // No timetable row for the weekday: every hour up to the night start is
    // outside the shift.
    {"SinHorario", 5, 19, 8, 0, 0, 0, false, false, QTime(6, 0), QTime(20, 0), 14, 0, 14, 1, 0, 0},
    // No limits row: everything is night, nothing day overtime.
    {"SinLimites", 0, 0, 0, 8, 17, 3, false, false, QTime(8, 0), QTime(17, 0), 9, 0, 0, 10, 10, 0},
};

}  // namespace

class HorasDelDia : public ::testing::TestWithParam<CasoHorasDia> {};

TEST_P(HorasDelDia, Cuentas)
{
    const CasoHorasDia& c = GetParam();
    DatosHorasDia d;
    d.entrada = c.entrada;
    d.salida = c.salida;
    d.domingo = c.domingo;
    d.feriado = c.feriado;
    d.horario = {c.s1, c.s2, c.tipo};
    d.limites = {c.d, c.n, c.sd};
    const HorasDia h = calcular_horas_dia(d);
    EXPECT_EQ(h.th, Decimal(c.th)) << "th";
    EXPECT_EQ(h.hf, Decimal(c.hf)) << "hf";
    EXPECT_EQ(h.ed, Decimal(c.ed)) << "ed";
    EXPECT_EQ(h.bn, Decimal(c.bn)) << "bn";
    EXPECT_EQ(h.em, Decimal(c.em)) << "em";
    EXPECT_EQ(h.en, Decimal(c.en)) << "en";
}

INSTANTIATE_TEST_SUITE_P(Casos, HorasDelDia, ::testing::ValuesIn(casos_horas_dia),
                         [](const ::testing::TestParamInfo<CasoHorasDia>& i) { return std::string(i.param.nombre); });

TEST(HorasEscritas, CajasDeHoras)
{
    const auto h = horas_escritas("16", "2,5", "0", "4", "4", "0");
    ASSERT_TRUE(h) << h.error().mensaje().toStdString();
    EXPECT_EQ(h->th, 16_d);
    EXPECT_EQ(h->ed, 2.5_d);
    EXPECT_EQ(h->bn, 4_d);
    EXPECT_EQ(texto_horas(h->ed), "2,5");
    EXPECT_EQ(texto_horas(-2_d), "-2");
    // Whole hours where the column keeps whole numbers; a number everywhere.
    const auto bn = horas_escritas("16", "0", "0", "4,5", "0", "0");
    ASSERT_FALSE(bn);
    EXPECT_TRUE(bn.error().mensaje().contains("BN")) << bn.error().mensaje().toStdString();
    const auto ht = horas_escritas("", "0", "0", "0", "0", "0");
    ASSERT_FALSE(ht);
    EXPECT_TRUE(ht.error().mensaje().contains("HT")) << ht.error().mensaje().toStdString();
    EXPECT_FALSE(horas_escritas("16", "0", "dos", "0", "0", "0"));
}

// ---- Read and stored ----

class DiasTrabajados : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }
    bool necesita_base_propia() const override { return false; }
    void preparar() override { apoyo_dias::sembrar(); }

    DiaTrabajado dia_de_ana(const QDate& dia)
    {
        DiaTrabajado d;
        d.id_trabajador = apoyo_dias::ana;
        d.dia = dia;
        d.id_turno = apoyo_dias::turno_partido;
        d.id_turno_a = apoyo_dias::turno_partido;
        d.entrada = QTime(5, 0);
        d.salida = QTime(21, 0);
        d.horas = {16_d, 0_d, 2_d, 4_d, 4_d, 0_d};
        return d;
    }
    qint64 filas_de(int id)
    {
        return valor_unico(c(), "select count(*) from trab_dias_trabajados where id_trabajador=?", {id}).toLongLong();
    }
};
TAZVEL_AMBOS_TIPOS(DiasTrabajados);

TEST_P(DiasTrabajados, HorarioYLimitesLeidos)
{
    const auto limites = limites_horas(c());
    ASSERT_TRUE(limites) << limites.error().mensaje().toStdString();
    EXPECT_EQ(limites->inicio_dia, 6);
    EXPECT_EQ(limites->inicio_noche, 18);
    EXPECT_EQ(limites->horas_sd, 8);
    const auto martes = horario_del_dia(c(), apoyo_dias::turno_partido, dia_semana(apoyo_dias::martes()));
    ASSERT_TRUE(martes);
    EXPECT_EQ(martes->entrada, 7);
    EXPECT_EQ(martes->salida, 17);
    EXPECT_EQ(martes->tipo, 3);
    EXPECT_EQ(*horas_por_defecto(c(), apoyo_dias::turno_partido, 3), std::make_pair(QTime(7, 0), QTime(11, 0)));
    // A weekday the timetable lacks: no hours, no defaults.
    const auto lunes = horario_del_dia(c(), apoyo_dias::turno_partido, 2);
    ASSERT_TRUE(lunes);
    EXPECT_EQ(lunes->entrada + lunes->salida + lunes->tipo, 0);
    EXPECT_FALSE(*horas_por_defecto(c(), apoyo_dias::turno_partido, 2));

    // The whole road of a day: the crew's Tuesday from what is stored.
    const HorasDia h = calcular_horas_dia({QTime(5, 0), QTime(21, 0), false, false, *martes, *limites});
    EXPECT_EQ(h.ed, 2_d);
    EXPECT_EQ(h.bn, 4_d);

    // Without a limits row every limit is 0.
    ASSERT_TRUE(ejecutar_sql(c(), "delete from trab_he"));
    const auto ninguno = limites_horas(c());
    ASSERT_TRUE(ninguno);
    EXPECT_EQ(ninguno->inicio_dia + ninguno->inicio_noche + ninguno->horas_sd, 0);
}

TEST_P(DiasTrabajados, GuardarDosVecesDejaUnaFila)
{
    DiaTrabajado d = dia_de_ana(apoyo_dias::martes());
    d.reposo = true;
    Resultado<void> r = guardar_dia(c(), d);
    ASSERT_TRUE(r.ok()) << r.error().mensaje().toStdString();
    // Saved again, unchanged (a server reports such an update as matched,
    // not changed), then changed.
    r = guardar_dia(c(), d);
    ASSERT_TRUE(r.ok()) << r.error().mensaje().toStdString();
    d.entrada = QTime(7, 0);
    d.salida = QTime(11, 0);
    d.horas = {4_d, 6_d, 0_d, 0_d, 0_d, 0_d};
    d.horas.th = 4.5_d;
    d.reposo = false;
    d.descanso = true;
    d.feriado = true;
    r = guardar_dia(c(), d);
    ASSERT_TRUE(r.ok()) << r.error().mensaje().toStdString();
    EXPECT_EQ(filas_de(apoyo_dias::ana), 1);

    Consulta q(c(),
               "select fecha, hora_inicio_m, hora_fin_m, hora_inicio_t, hora_fin_t, th, hf, reposo, "
               "inasistente, domingo, feriado, descanso from trab_dias_trabajados where id_trabajador=?");
    ASSERT_TRUE(q.ejecutar({apoyo_dias::ana}) && q.siguiente());
    EXPECT_EQ(q.fecha(0), apoyo_dias::martes());
    // The times stand on the day they were worked, the same on both kinds.
    EXPECT_EQ(q.fecha_hora(1), QDateTime(apoyo_dias::martes(), QTime(7, 0)));
    EXPECT_EQ(q.fecha_hora(2), QDateTime(apoyo_dias::martes(), QTime(11, 0)));
    EXPECT_EQ(q.fecha_hora(3), q.fecha_hora(1));
    EXPECT_EQ(q.fecha_hora(4), q.fecha_hora(2));
    EXPECT_EQ(q.decimal(5, 5), 4.5_d);
    EXPECT_EQ(q.entero(6), 6);
    // The system's booleans: -1 and 0.
    EXPECT_EQ(q.entero(7), 0);
    EXPECT_EQ(q.entero(8), 0);
    EXPECT_EQ(q.entero(9), 0);
    EXPECT_EQ(q.entero(10), -1);
    EXPECT_EQ(q.entero(11), -1);

    // A Sunday is marked so, as the engine looks for it.
    ASSERT_TRUE(guardar_dia(c(), dia_de_ana(apoyo_dias::domingo())).ok());
    EXPECT_EQ(valor_unico(c(), "select count(*) from trab_dias_trabajados where domingo<>0 and fecha>=? and fecha<?",
                          {apoyo_dias::domingo(), apoyo_dias::domingo().addDays(1)})
                  .toInt(),
              1);
    EXPECT_EQ(valor_unico(c(), "select domingo from trab_dias_trabajados where domingo<>0").toInt(), -1);
}

TEST_P(DiasTrabajados, ElDiaSeHallaConCualquierHora)
{
    // A row another program wrote with a time in its date is that day's row.
    ASSERT_TRUE(ejecutar_sql(c(),
                             "insert into trab_dias_trabajados (id_trabajador, fecha, id_turno, id_turno_a, reposo, "
                             "inasistente, domingo, feriado, descanso) values (?,?,?,?,0,0,0,0,0)",
                             {apoyo_dias::ana, QDateTime(apoyo_dias::martes(), QTime(8, 30)), apoyo_dias::turno_semanal,
                              apoyo_dias::turno_semanal}));
    ASSERT_TRUE(guardar_dia(c(), dia_de_ana(apoyo_dias::martes())).ok());
    EXPECT_EQ(filas_de(apoyo_dias::ana), 1);
    EXPECT_EQ(
        valor_unico(c(), "select id_turno from trab_dias_trabajados where id_trabajador=?", {apoyo_dias::ana}).toInt(),
        apoyo_dias::turno_partido);
}

TEST_P(DiasTrabajados, LoQueNoSeGuarda)
{
    struct Caso {
        const char* nombre;
        void (*cambio)(DiaTrabajado&);
        const char* error;
    } const casos[] = {
        {"sin trabajador", [](DiaTrabajado& d) { d.id_trabajador = 0; }, "Debe seleccionar un trabajador"},
        {"sin turno del día", [](DiaTrabajado& d) { d.id_turno = 0; }, "Debe seleccionar el turno del día"},
        {"sin turno asignado", [](DiaTrabajado& d) { d.id_turno_a = 0; }, "Debe seleccionar el turno asignado"},
    };
    for (const Caso& caso : casos) {
        DiaTrabajado d = dia_de_ana(apoyo_dias::martes());
        caso.cambio(d);
        EXPECT_EQ(guardar_dia(c(), d).error().mensaje(), caso.error) << caso.nombre;
    }
    EXPECT_EQ(filas_de(apoyo_dias::ana), 0);
}

TEST_P(DiasTrabajados, SoloActivosDelTipoConCargo)
{
    DiaTrabajado d = dia_de_ana(apoyo_dias::martes());
    d.inasistente = true;
    ASSERT_TRUE(guardar_dia(c(), d).ok());
    // Another day's row is not this day's.
    ASSERT_TRUE(guardar_dia(c(), dia_de_ana(apoyo_dias::martes().addDays(1))).ok());

    const auto filas = listar_dias_trabajados(c(), apoyo_dias::tipo_cuadrilla, apoyo_dias::martes());
    ASSERT_TRUE(filas) << filas.error().mensaje().toStdString();
    ASSERT_EQ(filas->size(), 2u);
    const FilaDiaTrabajado& ana = filas->at(0);
    EXPECT_EQ(ana.id_trabajador, apoyo_dias::ana);
    EXPECT_EQ(ana.nombre, "Ana Pérez");
    EXPECT_EQ(ana.cargo, "Soldador");
    EXPECT_EQ(ana.turno_a, "Partido");
    ASSERT_TRUE(ana.dia);
    EXPECT_EQ(ana.dia->turno, "Partido");
    EXPECT_EQ(ana.dia->entrada, QTime(5, 0));
    EXPECT_EQ(ana.dia->salida, QTime(21, 0));
    EXPECT_EQ(ana.dia->th, 16_d);
    EXPECT_EQ(ana.dia->ed, 2_d);
    EXPECT_EQ(ana.dia->bn, 4_d);
    EXPECT_EQ(ana.dia->em, 4_d);
    EXPECT_TRUE(ana.dia->inasistente);
    EXPECT_FALSE(ana.dia->reposo);

    // "activo" in other letters is active; his own shift stands as assigned.
    const FilaDiaTrabajado& luis = filas->at(1);
    EXPECT_EQ(luis.id_trabajador, apoyo_dias::luis);
    EXPECT_EQ(luis.id_turno_a, apoyo_dias::turno_semanal);
    EXPECT_EQ(luis.turno_a, "Semanal");
    EXPECT_FALSE(luis.dia);

    const auto otro_dia = listar_dias_trabajados(c(), apoyo_dias::tipo_cuadrilla, apoyo_dias::martes().addDays(-1));
    ASSERT_TRUE(otro_dia);
    ASSERT_EQ(otro_dia->size(), 2u);
    EXPECT_FALSE(otro_dia->at(0).dia);
}
