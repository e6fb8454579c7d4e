// Manual values stored on both kinds.
#include <map>
#include <ostream>

#include "apoyo_valores.h"
#include "bd/conexion.h"
#include "common/sesion.h"
#include "definitions/valores_manuales.h"

// Fixture for saving one value at a time. A test calls guardar_valor_manual and compares complete
// stored rows through filas, so a wrong earlier value, concept id or description fails as surely
// as a wrong amount.
class ValoresManuales : public PruebaValores {
protected:
    // The same code has a different concept id in each process: BONO is 501 in process 20 and 502
    // in 21. HORAS exists only in 21, which the test of a concept the process lacks depends on.
    void preparar() override
    {
        trabajador(7);
        proceso(20);
        proceso(21);
        proceso(22);
        concepto_numerado(20, "BONO", 501);
        concepto_numerado(21, "BONO", 502);
        concepto_numerado(21, "HORAS", 503);
    }

    // One stored row without its key. The id starts at -1 because 0 is a real stored result, the
    // one for a code the process does not have.
    struct Fila {
        Decimal valor;
        Decimal v_ant;
        qint64 id_concepto_nomina = -1;
        QString descripcion;
        bool operator==(const Fila&) const = default;
        // GoogleTest finds this by argument lookup and uses it to print the rows when a comparison
        // fails.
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
        // The process is the map's key, so comparing with a literal map also proves that no other
        // process got a row for this worker and code.
        Filas r;
        Consulta q(c(),
                   "select id_tipo_nomina, valor, v_ant, id_concepto_nomina, descripcion from trab_valor_manual "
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
    ASSERT_TRUE(guardar_valor_manual(c(), 7, "BONO", 150.5_d, "Bono nocturno", 20).ok());
    // The update moves the old amount to v_ant before storing the new one: 150.5 goes there and
    // 200.25 takes its place.
    ASSERT_TRUE(guardar_valor_manual(c(), 7, "BONO", 200.25_d, "Otro texto", 20).ok());
    // The description stays the first save's.
    EXPECT_EQ(filas("BONO"), (Filas{{20, {200.25_d, 150.5_d, 501, "Bono nocturno"}}}));
    // A save shows no notice by itself; its outcome travels only in the returned result.
    EXPECT_TRUE(avisos_->mostrados.empty());
}

// An amount above 100.000 keeps its cents, the earlier value too.
TEST_P(ValoresManuales, MontoGrandeAlCentimo)
{
    ASSERT_TRUE(guardar_valor_manual(c(), 7, "BONO", 1234567.89_d, "Bono", 20).ok());
    // The second save is what carries the first amount into v_ant, so both columns are checked
    // with a large number and its cents.
    ASSERT_TRUE(guardar_valor_manual(c(), 7, "BONO", 9876543.21_d, "Bono", 20).ok());
    EXPECT_EQ(filas("BONO"), (Filas{{20, {9876543.21_d, 1234567.89_d, 501, "Bono"}}}));
}

TEST_P(ValoresManuales, ConceptoQueElProcesoNoTiene)
{
    // HORAS is a concept of process 21 only. The save for process 20 still succeeds and records 0
    // as the concept id.
    ASSERT_TRUE(guardar_valor_manual(c(), 7, "HORAS", 10_d, "Horas", 20).ok());
    EXPECT_EQ(filas("HORAS").at(20).id_concepto_nomina, 0);
    // A second save updates that row (it is not found through the
    // process's concepts, and inserting it again would break its key).
    ASSERT_TRUE(guardar_valor_manual(c(), 7, "HORAS", 12_d, "Horas", 20).ok());
    EXPECT_EQ(filas("HORAS"), (Filas{{20, {12_d, 10_d, 0, "Horas"}}}));
    // Once the process has the concept, the next save records its id.
    concepto_numerado(20, "HORAS", 504);
    // An update looks the concept up again, so the id goes from 0 to 504. The description is
    // treated differently and keeps its first text.
    ASSERT_TRUE(guardar_valor_manual(c(), 7, "HORAS", 13_d, "Horas", 20).ok());
    EXPECT_EQ(filas("HORAS").at(20).id_concepto_nomina, 504);
}

TEST_P(ValoresManuales, ValorVacioPasaComoCero)
{
    // Written straight into the table to get a row whose amount is NULL. The save must treat that
    // earlier value as 0 when it fills v_ant.
    sql("insert into trab_valor_manual (id_trabajador, id_concepto, id_tipo_nomina, descripcion, valor, "
        "id_concepto_nomina) values (7,'BONO',20,'Bono',NULL,501)");
    const auto r = guardar_valor_manual(c(), 7, "BONO", 3_d, "Bono", 20);
    ASSERT_TRUE(r.ok()) << mensaje_de(r).toStdString();
    EXPECT_EQ(filas("BONO"), (Filas{{20, {3_d, 0_d, 501, "Bono"}}}));
}

TEST_P(ValoresManuales, CadaProcesoTieneSuFila)
{
    ASSERT_TRUE(guardar_valor_manual(c(), 7, "BONO", 30_d, "Bono", 21).ok());
    // Process 20 has no row yet, though 21 already has one for the same worker and code. Its
    // earlier value must therefore be 0, not the 30 of the other process.
    ASSERT_TRUE(guardar_valor_manual(c(), 7, "BONO", 40_d, "Bono", 20).ok());
    EXPECT_EQ(filas("BONO"), (Filas{{20, {40_d, 0_d, 501, "Bono"}}, {21, {30_d, 0_d, 502, "Bono"}}}));
}

TEST_P(ValoresManuales, TextosConApostrofeSeGuardanComoSon)
{
    // The code has an apostrophe too, so the lookup of the concept by code is exercised as well as
    // the stored text; finding 505 shows that it matched.
    concepto_numerado(20, "BO'NO", 505);
    // If this text were pasted into the statement, its quote would end the literal early and the
    // rest would be read as SQL. It must come back character by character.
    const QString texto = "Bono d'ía'); drop table trabajador; --";
    ASSERT_TRUE(guardar_valor_manual(c(), 7, "BO'NO", 5_d, texto, 20).ok());
    EXPECT_EQ(filas("BO'NO").at(20).descripcion, texto);
    EXPECT_EQ(filas("BO'NO").at(20).id_concepto_nomina, 505);
}

TEST_P(ValoresManuales, FallosAlLlamador)
{
    // With the table gone the save cannot succeed. The error has to reach the caller as a message
    // in the result, with no notice shown on the way.
    sql("drop table trab_valor_manual");
    const auto guardado = guardar_valor_manual(c(), 7, "BONO", 1_d, "Bono", 20);
    EXPECT_FALSE(guardado.ok());
    EXPECT_FALSE(mensaje_de(guardado).isEmpty());
    EXPECT_TRUE(avisos_->mostrados.empty());
}

// What the manual-value windows list, store and delete.
class HojaValoresManuales : public PruebaValores {
protected:
    // The deduction has priority 1, ahead of the assignments' 2 and 3, so only sorting by type
    // first can put it last. Its description has blanks and small letters to tell the stored text
    // from the shown one. Workers 10, of another type, and 11, with status Liquidado, must stay
    // out of the lists for type 1.
    void preparar() override
    {
        proceso(20);
        proceso(21);
        // Two manual concepts with one description, a deduction, one that
        // is not manual, and one of another process.
        concepto_numerado(20, "PBONO", 601, true, false, "Bono", 2);
        concepto_numerado(20, "PBONO2", 602, true, false, "Bono", 3);
        concepto_numerado(20, "PDESC", 603, true, true, " descuento ", 1);
        concepto_numerado(20, "PSUELDO", 604, false, false, "Sueldo", 1);
        concepto_numerado(21, "PBONO", 605, true, false, "Bono", 1);
        trabajador(7, 1, "Activo", 5, 0, "Zapata", "Ana");
        trabajador(8, 1, "Vacaciones", 7, 3, "Arias", "Luis");
        trabajador(9, 1, "Activo", 7, 3, "Mora", "Bea");
        trabajador(10, 2, "Activo");
        trabajador(11, 1, "Liquidado");
    }

    // Lists in the order the saves below rely on: PBONO, PBONO2, PDESC for process 20. A failed
    // query is recorded as a failure and gives an empty list.
    std::vector<ConceptoManual> conceptos(int proceso, const QString& tipo = QString())
    {
        const auto r = conceptos_manuales(c(), proceso, tipo, OrdenConceptosManuales::TipoYPrioridad);
        EXPECT_TRUE(r.ok()) << mensaje_de(r).toStdString();
        return r.valor_o(std::vector<ConceptoManual>());
    }
};
TAZVEL_AMBOS_TIPOS(HojaValoresManuales);

TEST_P(HojaValoresManuales, ConceptosManualesDelProceso)
{
    auto codigos = [](const std::vector<ConceptoManual>& v) {
        QStringList r;
        for (const ConceptoManual& c : v)
            r << c.codigo;
        return r;
    };
    // Assignments before deductions, each by priority.
    EXPECT_EQ(codigos(conceptos(20)), (QStringList{"PBONO", "PBONO2", "PDESC"}));
    EXPECT_EQ(codigos(conceptos(20, "(Todos)")), (QStringList{"PBONO", "PBONO2", "PDESC"}));
    EXPECT_EQ(codigos(conceptos(20, "Deducción")), QStringList{"PDESC"});
    const auto por_descripcion = conceptos_manuales(c(), 20, QString(), OrdenConceptosManuales::Descripcion);
    ASSERT_TRUE(por_descripcion);
    // The order follows the stored text: the leading blank of " descuento " sorts before the B of
    // "Bono". Sorted by the description shown, DESCUENTO would come last.
    EXPECT_EQ(codigos(*por_descripcion), (QStringList{"PDESC", "PBONO", "PBONO2"}));
    EXPECT_EQ(descripcion_manual(por_descripcion->front()), "DESCUENTO");
    // A process without concepts, here one that was never created, gives an empty list and not an
    // error.
    EXPECT_TRUE(conceptos(22).empty());
}

TEST_P(HojaValoresManuales, TrabajadoresDelFiltro)
{
    struct Caso {
        const char* que;
        FiltroValoresManuales filtro;
        std::vector<int> esperados;
    };
    // Builds a filter in one line so that the cases read as a table. A 0 for the branch or the
    // department means no restriction; orden is 0 for surname, 1 for first name and 2 for id.
    auto f = [](int tipo, bool vacaciones, int sucursal, int dpto, const char* buscar, int orden) {
        FiltroValoresManuales r;
        r.id_tipo = tipo;
        r.con_vacaciones = vacaciones;
        r.id_sucursal = sucursal;
        r.id_dpto = dpto;
        r.buscar = QString::fromUtf8(buscar);
        r.orden = orden;
        return r;
    };
    // The expected ids are in order, so each case checks the sorting as well as the selection.
    // With vacations, by surname, Arias, Mora and Zapata give 8, 9, 7; by first name, Ana, Bea and
    // Luis give 7, 9, 8. The search ignores case, and its % is matched as plain text, so that case
    // finds nobody.
    const Caso casos[] = {
        {"activos por apellido", f(1, false, 0, 0, "", 0), {9, 7}},
        {"con vacaciones", f(1, true, 0, 0, "", 0), {8, 9, 7}},
        {"por nombre", f(1, true, 0, 0, "", 1), {7, 9, 8}},
        {"por código", f(1, true, 0, 0, "", 2), {7, 8, 9}},
        {"sucursal", f(1, true, 3, 0, "", 0), {8, 9}},
        {"departamento", f(1, true, 0, 5, "", 0), {7}},
        {"busca en el nombre", f(1, true, 0, 0, "bE", 0), {9}},
        {"busca en la cédula", f(1, true, 0, 0, "8000", 0), {8}},
        {"busca con comodines como texto", f(1, true, 0, 0, "%' or '1'='1", 0), {}},
        {"sin tipo", f(-1, true, 0, 0, "", 0), {}},
        {"otro tipo", f(2, false, 0, 0, "", 0), {10}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        const auto r = trabajadores_valores_manuales(c(), k.filtro);
        ASSERT_TRUE(r.ok()) << mensaje_de(r).toStdString();
        std::vector<int> ids;
        for (const TrabajadorManual& t : *r)
            ids.push_back(t.id);
        EXPECT_EQ(ids, k.esperados);
    }
    const auto uno = trabajadores_valores_manuales(c(), f(1, false, 0, 5, "", 0));
    ASSERT_TRUE(uno && uno->size() == 1);
    // The name shown is the surname followed by the first name.
    EXPECT_EQ(uno->front().nombre, "Zapata Ana");
}

TEST_P(HojaValoresManuales, GuardaCadaCeldaEnUnaTransaccion)
{
    const auto lista = conceptos(20);
    ASSERT_EQ(lista.size(), 3u);
    // Each row holds a worker and one amount per concept, in the order of lista. For worker 7 that
    // is PBONO 10, PBONO2 20.5 and PDESC 0.
    std::vector<FilaValoresManuales> filas = {{7, {10_d, 20.5_d, 0_d}}, {9, {1_d, 2_d, 3_d}}};
    std::vector<size_t> avances;
    const auto r = guardar_valores_manuales(c(), contexto_de(sesion()), 20, lista, filas,
                                            "Actualizó los valores manuales del proceso X",
                                            [&](size_t i) { avances.push_back(i); });
    ASSERT_TRUE(r.ok()) << mensaje_de(r).toStdString();
    // Progress is reported once per worker row, with its position in filas, and not once per cell.
    EXPECT_EQ(avances, (std::vector<size_t>{0, 1}));
    // Every cell, the zeros too; the two concepts of one description keep
    // their own values, under the description shown.
    EXPECT_EQ(cuenta("select count(*) from trab_valor_manual where id_tipo_nomina=20"), 6);
    EXPECT_EQ(valor_manual(7, "PBONO", 20).toDouble(), 10);
    EXPECT_EQ(valor_manual(7, "PBONO2", 20).toDouble(), 20.5);
    EXPECT_EQ(valor_manual(7, "PDESC", 20).toDouble(), 0);
    // What is stored is the trimmed, upper-case form shown to the user, not the concept's own "
    // descuento ".
    EXPECT_EQ(valor_manual(7, "PDESC", 20, "descripcion").toString(), "DESCUENTO");
    EXPECT_EQ(valor_manual(7, "PBONO2", 20, "id_concepto_nomina").toInt(), 602);
    // One audit row covers the whole save, however many cells it wrote.
    EXPECT_EQ(auditorias("Actualizó los valores manuales del proceso X"), 1);

    const auto valores = valores_manuales_proceso(c(), 20);
    ASSERT_TRUE(valores);
    // The code is found whatever its case, and a worker without a row, such as 8 below, reads as
    // 0.
    EXPECT_EQ(valores->valor(7, "pbono2"), 20.5_d);
    EXPECT_EQ(valores->valor(9, "PDESC"), 3_d);
    EXPECT_EQ(valores->valor(8, "PBONO"), 0_d);

    // A second save keeps the first amounts in v_ant.
    filas[0].valores = {11_d, 21_d, 1_d};
    ASSERT_TRUE(guardar_valores_manuales(c(), contexto_de(sesion()), 20, lista, filas, QString()).ok());
    EXPECT_EQ(valor_manual(7, "PBONO", 20).toDouble(), 11);
    EXPECT_EQ(valor_manual(7, "PBONO", 20, "v_ant").toDouble(), 10);
    EXPECT_EQ(valor_manual(7, "PBONO2", 20, "v_ant").toDouble(), 20.5);
    // Worker 9 was sent the same 3 again, and v_ant still receives it: an unchanged amount is
    // saved like any other.
    EXPECT_EQ(valor_manual(9, "PDESC", 20, "v_ant").toDouble(), 3);
    EXPECT_EQ(auditorias("Actualizó los valores manuales del proceso X"), 1);

    // One failing row leaves nothing of the save.
    rechazar("UPDATE", "trab_valor_manual", "new.id_trabajador=9");
    // Worker 7 comes first in filas and its update is accepted; the rejection comes at worker 9.
    // Finding 11 instead of 99 afterwards shows that the work already done was undone, and the
    // audit row with it.
    filas[0].valores = {99_d, 99_d, 99_d};
    const auto fallo = guardar_valores_manuales(c(), contexto_de(sesion()), 20, lista, filas, "otra");
    EXPECT_FALSE(fallo.ok());
    EXPECT_TRUE(mensaje_de(fallo).startsWith("Ha sucedido el siguiente error: ")) << mensaje_de(fallo).toStdString();
    EXPECT_EQ(valor_manual(7, "PBONO", 20).toDouble(), 11);
    EXPECT_EQ(auditorias("otra"), 0);
}

TEST_P(HojaValoresManuales, CadaColumnaSigueASuConcepto)
{
    // Taken before the concepts change, as a window left open would hold it. The save has to go by
    // each concept's id and not by the code that was listed.
    const auto lista = conceptos(20);
    const std::vector<FilaValoresManuales> filas = {{7, {1_d, 2_d, 3_d}}};
    // A code changed after the listing: the value goes under the new code.
    sql("update trab_conceptos set id_concepto='PBONO_N' where id_concepto_nomina=601");
    ASSERT_TRUE(guardar_valores_manuales(c(), contexto_de(sesion()), 20, lista, filas, QString()).ok());
    EXPECT_EQ(valor_manual(7, "PBONO_N", 20).toDouble(), 1);
    // The old code must have no row at all: isValid is false only when the query finds nothing.
    EXPECT_FALSE(valor_manual(7, "PBONO", 20).isValid());
    // Process 21 has a PBONO of its own: nothing went there.
    EXPECT_EQ(cuenta("select count(*) from trab_valor_manual where id_tipo_nomina=21"), 0);

    // A concept no longer manual, or an amount out of range: nothing stored.
    sql("update trab_conceptos set valor_manual=0 where id_concepto_nomina=603");
    // Worker 9 has no stored values, so the count of 0 at the end proves that neither refused save
    // left even its valid cells.
    const std::vector<FilaValoresManuales> otras = {{9, {5_d, 5_d, 5_d}}};
    auto r = guardar_valores_manuales(c(), contexto_de(sesion()), 20, lista, otras, QString());
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(mensaje_de(r), "El concepto DESCUENTO ya no es un valor manual del proceso; vuelva a ver la lista");
    // Made manual again so that the next refusal can come only from the amount.
    sql("update trab_conceptos set valor_manual=-1 where id_concepto_nomina=603");
    // 10000000000 is one cent above the largest amount accepted, 9999999999.99. It stands in the
    // column of PBONO2, but the message says BONO because it uses the description, which both
    // concepts share.
    r = guardar_valores_manuales(c(), contexto_de(sesion()), 20, lista, {{9, {5_d, 10000000000_d, 5_d}}}, QString());
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(mensaje_de(r), "El monto del trabajador 9 en BONO está fuera del rango permitido");
    EXPECT_EQ(cuenta("select count(*) from trab_valor_manual where id_trabajador=9"), 0);
    EXPECT_TRUE(monto_manual_valido(-9999999999.99_d));
    // The limit also holds for negative amounts, and the result of a division by zero is refused
    // as an amount.
    EXPECT_FALSE(monto_manual_valido(dividir(1_d, 0_d, 2)));
}

TEST_P(HojaValoresManuales, EliminarLosDeLosTrabajadoresListados)
{
    // Leaves three rows each for workers 7 and 9 in process 20. With the row of worker 7 in
    // process 21 added next, the deletion can be seen to respect both the worker and the process.
    ASSERT_TRUE(guardar_valores_manuales(c(), contexto_de(sesion()), 20, conceptos(20),
                                         {{7, {1_d, 2_d, 3_d}}, {9, {1_d, 2_d, 3_d}}}, QString())
                    .ok());
    ASSERT_TRUE(guardar_valores_manuales(c(), contexto_de(sesion()), 21, conceptos(21), {{7, {4_d}}}, QString()).ok());
    // Only the assignments were listed: the deduction goes too.
    const auto r =
        eliminar_valores_manuales(c(), contexto_de(sesion()), 20, {7}, "Eliminó los valores manuales del proceso X");
    ASSERT_TRUE(r.ok()) << mensaje_de(r).toStdString();
    EXPECT_EQ(cuenta("select count(*) from trab_valor_manual where id_trabajador=7 and id_tipo_nomina=20"), 0);
    EXPECT_EQ(cuenta("select count(*) from trab_valor_manual where id_trabajador=9"), 3);
    EXPECT_EQ(cuenta("select count(*) from trab_valor_manual where id_tipo_nomina=21"), 1);
    EXPECT_EQ(auditorias("Eliminó los valores manuales del proceso X"), 1);

    // With deletions rejected, the call must report the failure and leave no audit row for
    // something that did not happen.
    rechazar("DELETE", "trab_valor_manual");
    EXPECT_FALSE(eliminar_valores_manuales(c(), contexto_de(sesion()), 20, {9}, "otra").ok());
    EXPECT_EQ(auditorias("otra"), 0);
}
