// The collective vacation list: the run list's active workers with their
// entitlement, enjoyment and return dates, rest-day and holiday counts and
// salary base, read by a fixed number of set statements.
#include <gtest/gtest.h>

#include "annual/lista_vacaciones.h"
#include "bd/conexion.h"
#include "bd/consulta.h"
#include "engine/apoyo_motor.h"

namespace {

// Holds the rows a vacation-list test needs: preparar() sets the company figures and clears the
// holidays, empleado() and confirmadas() add workers and their past vacations, entrada() gives the
// request, and construir() runs the build and hands back the list for checking. The rows have to
// go in before the build, which reads them from the database.
class ListaVacacionesPrueba : public PruebaMotor {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }

    void preparar() override
    {
        // The two contract figures are 0 and not null because a null one counts as a figure nobody
        // gave and adds a notice to the list, and some tests count the notices.
        sql("update empresa set emp_dias_vac_ley=15, emp_bono_vac_ley=15, emp_cont_1=0, emp_cont_2=0, "
            "emp_dias_vac_ley_tope=null, emp_bono_vac_ley_tope=null");
        sql("delete from trab_dia_feriado");
    }

    // A worker of the vacation run list: hired 06/01/2020, on the five-day
    // shift 1, resting Saturday and Sunday.
    void empleado(int id, const QVariant& ingreso = QDate(2020, 1, 6))
    {
        const int v = c().dialecto().valor_verdadero;
        // The spaces around the name are there to be trimmed in the listed full name. sueldov is
        // 0, which means no vacation salary of his own: the base then falls to sueldo, 3000,
        // unless the test asks for a salary range.
        sql("insert into trabajador (id_trabajador, cedula, nombre, apellido, sexo, fecha_ing, cond_laboral, "
            "tipotrabajador, tipoturno, sueldo, sueldov, dddsa, ddddo, vendedor, instalador, cobrador, zurdo) "
            "values (?,?,?,?,'Femenino',?,'Activo',1,1,3000,0,?,?,0,0,0,0)",
            {id, QString::number(id * 1000), QStringLiteral(" Nombre%1 ").arg(id), QStringLiteral("Apellido%1").arg(id),
             ingreso, v, v});
        sql("insert into trab_personalizado (id_trabajador, vendedor, cobrador, instalador, vacacion, prestamo) "
            "values (?,0,0,0,?,0)",
            {id, v});
    }

    void confirmadas(int id, int cuantas)
    {
        // Each vacation gets a year of its own, so 3 of them start in August of 2010, 2011 and
        // 2012. Those precede the 2020 hire date and still count: the entitlement goes by how many
        // are confirmed.
        for (int i = 0; i < cuantas; ++i)
            sql("insert into trab_vacaciones (tv_id_trabajador, tv_fecha_inicio, tv_confirmado) values (?,?,?)",
                {id, QDate(2010 + i, 8, 1), c().dialecto().valor_verdadero});
    }

    static EntradaListaVacaciones entrada(const QDate& inicio = QDate(2024, 9, 2))
    {
        EntradaListaVacaciones e;
        e.fecha_inicio = inicio;
        return e;
    }

    // For builds that should succeed. There are two levels of failure: the result itself, when the
    // request is refused, and its estado, when a read or the company data stops the list after
    // that. Tests that expect either one call construir_lista_vacaciones directly.
    ListaVacaciones construir(const EntradaListaVacaciones& e)
    {
        auto r = construir_lista_vacaciones(c(), e);
        EXPECT_TRUE(r) << mensaje_de(r);
        if (!r)
            return {};
        EXPECT_TRUE(r->estado) << mensaje_de(r->estado);
        return std::move(*r);
    }

    static const FilaVacacion* fila(const ListaVacaciones& l, int id)
    {
        for (const FilaVacacion& f : l.filas) {
            if (f.id_trabajador == id)
                return &f;
        }
        ADD_FAILURE() << "sin fila del trabajador " << id;
        return nullptr;
    }
};
TAZVEL_AMBOS_TIPOS(ListaVacacionesPrueba);

TEST_P(ListaVacacionesPrueba, FilaDelTrabajadorEnSusVeintiDosColumnas)
{
    empleado(7);
    confirmadas(7, 3);
    // sueldov 1500.5 takes the place of the 3000 in sueldo. The cédula 'V-7' is no number, so its
    // column comes out blank, while worker 8's plain 8000 is shown.
    sql("update trabajador set sueldov=1500.5, dias_pendientes=2.5, cedula='V-7' where id_trabajador=7");
    sql("update trab_personalizado set vac_dias=1, vac_obser='Pendiente' where id_trabajador=7");
    empleado(8);
    sql("update trabajador set sexo=null where id_trabajador=8");
    // Neither a retired worker nor one outside the run list is listed.
    empleado(9);
    sql("update trabajador set cond_laboral='Retirado' where id_trabajador=9");
    empleado(10);
    sql("update trab_personalizado set vacacion=0 where id_trabajador=10");

    const ListaVacaciones l = construir(entrada());
    ASSERT_EQ(l.filas.size(), 2u);
    const FilaVacacion& f = l.filas[0];
    EXPECT_EQ(f.clave, "A1");
    EXPECT_EQ(l.filas[1].clave, "A2");
    EXPECT_EQ(f.icono, 1);
    EXPECT_EQ(l.filas[1].icono, 0);
    EXPECT_TRUE(f.marcada);
    // Four years, three confirmed vacations, one day enjoyed: 3 - 1
    // additional days, 4 additional bonus days; 15 + 2 working days from
    // Monday 02/09/2024 end on Tuesday 24/09.
    EXPECT_EQ(columnas_fila(f), (QStringList{"Nombre7 Apellido7",
                                             "06/01/2020",
                                             "02/09/2024",
                                             "24/09/2024",
                                             "25/09/2024",
                                             "15",
                                             "15",
                                             "2",
                                             "4",
                                             "3",
                                             "3",
                                             "0",
                                             "7",
                                             "0",
                                             "0",
                                             "",
                                             "1500,5",
                                             "0",
                                             "1",
                                             "Pendiente",
                                             "2,5",
                                             "1500,5"}));
    EXPECT_EQ(encabezados_lista_vacaciones().size(), 22);
    EXPECT_EQ(columnas_fila(l.filas[1])[15], "8000");
    EXPECT_TRUE(l.avisos.isEmpty()) << l.avisos.join(QLatin1Char('\n')).toStdString();
}

TEST_P(ListaVacacionesPrueba, FinYRegresoEnDiasHabiles)
{
    empleado(7);
    struct Caso {
        const char* nombre;
        QDate inicio;
        QDate feriado;
        QDate fin, regreso;
        int fines_de_semana, feriados;
    } casos[] = {
        // 15 days of a five-day week, resting Saturday and Sunday; the rest
        // days are counted from the start date to the return.
        {"desde el lunes", QDate(2024, 9, 2), {}, QDate(2024, 9, 20), QDate(2024, 9, 23), 3, 0},
        {"desde el sábado", QDate(2024, 9, 7), {}, QDate(2024, 9, 27), QDate(2024, 9, 30), 4, 0},
        {"un feriado el martes", QDate(2024, 9, 2), QDate(2024, 9, 10), QDate(2024, 9, 23), QDate(2024, 9, 24), 3, 1},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        // The table outlives each pass, so a holiday of one case would shift the next one's dates.
        sql("delete from trab_dia_feriado");
        if (k.feriado.isValid())
            sql("insert into trab_dia_feriado (dia_feriado) values (?)", {k.feriado});
        const ListaVacaciones l = construir(entrada(k.inicio));
        ASSERT_EQ(l.filas.size(), 1u);
        const FilaVacacion& f = l.filas[0];
        EXPECT_EQ(f.derecho.dias_disfrute, 15_d);
        // From Monday 2, 15 working days fill 2-6, 9-13 and 16-20. A start on Saturday 7 spends
        // nothing until Monday 9 and ends on the 27th. With Tuesday 10 a holiday, the fifteenth
        // day moves from Friday 20 to Monday 23.
        EXPECT_EQ(f.fecha_fin, k.fin);
        EXPECT_EQ(f.fecha_regreso, k.regreso);
        EXPECT_EQ(f.descansos_1, k.fines_de_semana);
        EXPECT_EQ(f.descansos_2, k.fines_de_semana);
        EXPECT_EQ(f.feriados, k.feriados);
    }
}

TEST_P(ListaVacacionesPrueba, RegresoColectivoIgualParaTodos)
{
    // One worker with 5 confirmed vacations and one with six months of service have different
    // entitlements, so equal dates can come only from the collective return.
    empleado(7);
    empleado(8, QDate(2024, 3, 2));
    confirmadas(7, 5);
    EntradaListaVacaciones e = entrada();
    e.regreso_colectivo = QDate(2024, 10, 7);
    const ListaVacaciones l = construir(e);
    ASSERT_EQ(l.filas.size(), 2u);
    for (const FilaVacacion& f : l.filas) {
        // The end is the day before the return, here Sunday 6: it is not moved back to a working
        // day.
        EXPECT_EQ(columnas_fila(f)[3], "06/10/2024");
        EXPECT_EQ(columnas_fila(f)[4], "07/10/2024");
        // The rest days are counted up to the return date.
        EXPECT_EQ(f.descansos_1, 5);
        EXPECT_EQ(f.descansos_2, 5);
    }
    // A return on or before the start would end the enjoyment before it
    // begins: refused.
    for (const QDate regreso : {QDate(2024, 9, 2), QDate(2024, 8, 30)}) {
        e.regreso_colectivo = regreso;
        const auto r = construir_lista_vacaciones(c(), e);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().mensaje(), "El regreso colectivo debe ser posterior a la fecha de inicio");
    }
}

// Half a working day rounds to the even whole day: six months of service
// give 7.5 enjoyment days of 15 (8 working days), 6.5 of 13 (6).
TEST_P(ListaVacacionesPrueba, SumaDeDiasAlParMasCercano)
{
    empleado(7, QDate(2024, 3, 2));
    const ListaVacaciones l = construir(entrada());
    ASSERT_EQ(l.filas.size(), 1u);
    EXPECT_EQ(l.filas[0].derecho.dias_disfrute, 7.5_d);
    // The date rounds, but the entitlement keeps its half day. Eight working days from Monday 2
    // take 2-6 and 9-11 September.
    EXPECT_EQ(l.filas[0].fecha_fin, QDate(2024, 9, 11));
    sql("update empresa set emp_dias_vac_ley=13");
    const ListaVacaciones l2 = construir(entrada());
    ASSERT_EQ(l2.filas.size(), 1u);
    EXPECT_EQ(l2.filas[0].derecho.dias_disfrute, 6.5_d);
    // The case that tells this rounding from rounding halves up: 6 days are 2-6 and 9, while 7
    // would end on the 10th.
    EXPECT_EQ(l2.filas[0].fecha_fin, QDate(2024, 9, 9));
}

TEST_P(ListaVacacionesPrueba, BaseDeSueldoEnSusTresModos)
{
    // Worker 7 has his own vacation salary; 8 has none. Both have integral
    // salary posted in June and July 2024.
    empleado(7);
    empleado(8);
    sql("update trabajador set sueldov=500 where id_trabajador=7");
    proceso(20);
    concepto(20, "SUELDO", 701, sueldo_integral);
    for (int id : {7, 8}) {
        linea_nomina(id, 20, 701, QDate(2024, 6, 1), QDate(2024, 6, 30), 6, 2024, "1000.25");
        linea_nomina(id, 20, 701, QDate(2024, 7, 1), QDate(2024, 7, 15), 7, 2024, "600");
        // August lies outside the ranges below; were it added, the sum would be 2599.25.
        linea_nomina(id, 20, 701, QDate(2024, 8, 1), QDate(2024, 8, 15), 8, 2024, "999");
    }
    // Without a range each worker takes his own vacation salary or, failing it, sueldo. With one
    // the postings are added up, 1000.25 + 600 = 1600.25, and not divided by the two months.
    // promediar applies that sum just to the worker without a vacation salary, so 7 keeps his 500.
    struct Caso {
        const char* nombre;
        bool promediar;
        QDate desde, hasta;
        Decimal sueldo_7, sueldo_8;
    } casos[] = {
        {"sin rango", false, {}, {}, 500_d, 3000_d},
        {"rango mes a mes", false, QDate(2024, 6, 1), QDate(2024, 7, 31), 1600.25_d, 1600.25_d},
        {"promediar", true, QDate(2024, 6, 1), QDate(2024, 7, 31), 500_d, 1600.25_d},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        EntradaListaVacaciones e = entrada();
        e.promediar = k.promediar;
        e.sueldo_desde = k.desde;
        e.sueldo_hasta = k.hasta;
        const ListaVacaciones l = construir(e);
        ASSERT_EQ(l.filas.size(), 2u);
        EXPECT_EQ(fila(l, 7)->sueldo, k.sueldo_7);
        EXPECT_EQ(fila(l, 8)->sueldo, k.sueldo_8);
    }
}

TEST_P(ListaVacacionesPrueba, FaltanFechasDelSueldoAcumulado)
{
    empleado(7);
    for (bool promediar : {true, false}) {
        EntradaListaVacaciones e = entrada();
        e.promediar = promediar;
        // One end of the range without the other is refused in both modes. Leaving out both is
        // accepted when promediar is off, as the "sin rango" case shows.
        e.sueldo_desde = QDate(2024, 6, 1);
        const auto r = construir_lista_vacaciones(c(), e);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().mensaje(), "Debe especificar las fechas para el sueldo acumulado");
    }
}

TEST_P(ListaVacacionesPrueba, TrabajadorSinFechaDeIngresoQuedaSinMarcar)
{
    empleado(7);
    // Three, six and no confirmed vacations: unequal numbers, so a figure that slipped from the
    // failed worker to his neighbour would show.
    confirmadas(7, 3);
    empleado(8, QVariant());
    confirmadas(8, 6);
    empleado(9);
    const ListaVacaciones l = construir(entrada());
    ASSERT_EQ(l.filas.size(), 3u);
    const FilaVacacion* f8 = fila(l, 8);
    ASSERT_TRUE(f8);
    // A worker who cannot be valued stays in the list, unmarked and with blank figures, and the
    // others go on; leaving him out would hide him from whoever reads it.
    EXPECT_TRUE(f8->fallida);
    EXPECT_FALSE(f8->marcada);
    EXPECT_EQ(columnas_fila(*f8)[3], "");
    EXPECT_EQ(columnas_fila(*f8)[7], "");
    ASSERT_EQ(l.avisos.size(), 1);
    EXPECT_TRUE(l.avisos[0].contains("Nombre8 Apellido8 (sin fecha de ingreso)")) << l.avisos[0].toStdString();
    EXPECT_FALSE(l.avisos[0].contains("Nombre9"));
    // The others keep their own figures.
    EXPECT_TRUE(fila(l, 7)->marcada);
    EXPECT_EQ(fila(l, 7)->derecho.dias_adicionales, 3_d);
    EXPECT_TRUE(fila(l, 9)->marcada);
    EXPECT_EQ(fila(l, 9)->derecho.dias_adicionales, 0_d);
    // The bonus runs one ahead of the confirmed vacations: none gives 1 here, and 3 gave 4 in the
    // first test.
    EXPECT_EQ(fila(l, 9)->derecho.bono_adicional, 1_d);
    EXPECT_EQ(fila(l, 9)->fecha_fin, QDate(2024, 9, 20));
}

TEST_P(ListaVacacionesPrueba, LecturaFallidaDetieneLaLista)
{
    empleado(7);
    llaves(false);
    sql("drop table trab_turno_renglon");
    const auto r = construir_lista_vacaciones(c(), entrada());
    // The request itself is good, so the outer result holds and the failed read is left in estado.
    ASSERT_TRUE(r) << mensaje_de(r);
    ASSERT_FALSE(r->estado);
    EXPECT_TRUE(r->estado.error().detalle().contains("trab_turno_renglon", Qt::CaseInsensitive))
        << r->estado.error().detalle().toStdString();
    // No rows from the reads that did work: a partial list could pass for a full one.
    EXPECT_TRUE(r->filas.empty());
}

TEST_P(ListaVacacionesPrueba, DatosDeVacacionesDeLaEmpresa)
{
    sql("update empresa set emp_dias_vac_ley_tope=30, emp_cont_1=2, emp_cont_2=null");
    EmpresaVacaciones e;
    e.contrato_2 = 4;
    // The load fills e with the figures it finds even though it reports the missing one, so the
    // caller can go on with the rest.
    const auto r = cargar_empresa_vac(c(), e);
    ASSERT_FALSE(r);
    // Named with its box on the company window and where that window is.
    EXPECT_EQ(r.error().mensaje(),
              "Los datos de la empresa no indican los días del contrato colectivo 2.\nLlene \"Contrato Colectivo 2:\" "
              "en la pestaña \"Vacaciones\" de la ventana Empresa (Configuración → Empresa).");
    EXPECT_EQ(e.tope_dias, 30_d);
    EXPECT_EQ(e.tope_bono, 15_d);
    EXPECT_EQ(e.dias_ley, 15_d);
    EXPECT_EQ(e.contrato_1, 2_d);
    EXPECT_EQ(e.contrato_2, 4_d);  // as it was
    // The list goes on with them, and says so.
    empleado(7);
    EntradaListaVacaciones en = entrada();
    en.empresa = e;
    const ListaVacaciones l = construir(en);
    ASSERT_EQ(l.filas.size(), 1u);
    EXPECT_EQ(l.filas[0].contrato_1, 2_d);
    // Contract 1 gives the 2 extra days here, as worker 7 has no confirmed vacation. The 17
    // working days end on Tuesday 24; the 4 held in contrato_2 adds none.
    EXPECT_EQ(l.filas[0].fecha_fin, QDate(2024, 9, 24));  // 15 + 2 working days
    EXPECT_EQ(l.avisos, QStringList{r.error().mensaje()});

    // Every empty one is named at once.
    sql("update empresa set emp_dias_vac_ley=null, emp_bono_vac_ley=null");
    const auto varios = cargar_empresa_vac(c(), e);
    ASSERT_FALSE(varios);
    EXPECT_EQ(
        varios.error().mensaje(),
        "Los datos de la empresa no indican los días de vacaciones por ley, los días de bono vacacional por ley y "
        "los días del contrato colectivo 2.\nLlene \"Vacaciones por Ley:\", \"Bono Vacaciones por Ley:\" y "
        "\"Contrato Colectivo 2:\" en la pestaña \"Vacaciones\" de la ventana Empresa (Configuración → "
        "Empresa).");
    // Legal days nobody gave stop the list: no row is valued with 0 days.
    for (const char* cambio : {"update empresa set emp_dias_vac_ley=15, emp_bono_vac_ley=0",
                               "update empresa set emp_dias_vac_ley=null, emp_bono_vac_ley=null"}) {
        SCOPED_TRACE(cambio);
        sql(QString::fromLatin1(cambio));
        // emp_cont_2 is still null, but a missing contract figure gave just a notice before. What
        // stops this list is the bonus: 0 counts as not given, the same as null.
        const auto detenida = construir_lista_vacaciones(c(), en);
        ASSERT_TRUE(detenida) << mensaje_de(detenida);
        EXPECT_TRUE(detenida->filas.empty());
        ASSERT_FALSE(detenida->estado);
        EXPECT_TRUE(detenida->estado.error().mensaje().contains(QStringLiteral("\"Bono Vacaciones por Ley:\"")))
            << detenida->estado.error().mensaje().toStdString();
        EXPECT_TRUE(detenida->avisos.isEmpty());
    }
}

// The build reads by set statements: as many for 30 workers as for 3.
TEST_P(ListaVacacionesPrueba, MismasSentenciasParaTresYTreintaTrabajadores)
{
    proceso(20);
    concepto(20, "SUELDO", 701, sueldo_integral);
    sql("insert into trab_dia_feriado (dia_feriado) values (?)", {QDate(2024, 9, 10)});
    auto agregar = [&](int desde, int hasta) {
        for (int id = desde; id <= hasta; ++id) {
            empleado(id);
            confirmadas(id, id % 4);
            linea_nomina(id, 20, 701, QDate(2024, 6, 1), QDate(2024, 6, 30), 6, 2024, "1000");
        }
    };
    EntradaListaVacaciones e = entrada();
    e.sueldo_desde = QDate(2024, 6, 1);
    e.sueldo_hasta = QDate(2024, 7, 31);
    // The counter is read before and after with nothing but the build and its size check between,
    // so the inserts of agregar stay out. The size check keeps a build that listed nobody from
    // passing as a cheap one.
    auto sentencias = [&](size_t filas) {
        const qint64 antes = c().sentencias();
        const ListaVacaciones l = construir(e);
        EXPECT_EQ(l.filas.size(), filas);
        return c().sentencias() - antes;
    };
    agregar(1, 3);
    const qint64 tres = sentencias(3);
    agregar(4, 30);
    // One statement per worker anywhere in the build would make this count at least 27 higher.
    EXPECT_EQ(sentencias(30), tres);
}

TEST(RanurasDescanso, DiasDeDescansoEnDosRanuras)
{
    // Seven flags, Monday first. With none set the answer is Saturday and Sunday. A single rest
    // day may land in either slot, Sunday in the first and Tuesday in the second, and of
    // Wednesday, Friday and Saturday the Friday is dropped, as there are two slots.
    struct Caso {
        DiasDescansoSemana descansa;
        const char* primera;
        const char* segunda;
    } casos[] = {
        {{}, "Sábado", "Domingo"},
        {{false, false, false, false, false, false, true}, "Domingo", ""},
        {{false, true, false, false, false, false, false}, "", "Martes"},
        {{true, false, false, false, false, false, true}, "Lunes", "Domingo"},
        {{false, false, true, false, true, true, false}, "Miércoles", "Sábado"},
    };
    for (const Caso& k : casos) {
        const RanurasDescanso r = ranuras_descanso(k.descansa);
        EXPECT_EQ(r.primera, QString::fromUtf8(k.primera));
        EXPECT_EQ(r.segunda, QString::fromUtf8(k.segunda));
    }
}

}  // namespace
