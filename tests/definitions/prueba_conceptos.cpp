// Concepts: the save (code, priority, the deductions that make room, the
// update that keeps code, priority and formula), the listing, the moves up
// and down, the code change and the deletion, each in one transaction.
#include "apoyo_definiciones.h"
#include "common/sesion.h"
#include "definitions/conceptos.h"

namespace {

// Exercises the concept operations against real rows and checks what they leave in the table, not
// just what they return. nuevo() builds the input of a save with no row number, while concepto()
// and proceso_ordenado() put the starting rows in place. prioridades() flattens a process into one
// string, so a single comparison catches a concept that moved when it should not have. Failures
// are provoked with rechazar(), after which codes, priorities and formulas are read again to show
// that the transaction left them alone. Most tests create their own processes; the ones on process
// 1 rely on its seeded concepts.
Concepto nuevo(int proceso, const QString& codigo, const QString& tipo, const QString& movimiento = "Total")
{
    Concepto k;
    k.id_proceso = proceso;
    k.codigo = codigo;
    k.descripcion = QStringLiteral("NUEVO ") + codigo;
    k.tipo_concepto = tipo;
    k.tipo_movimiento = movimiento;
    return k;
}

}  // namespace

class Conceptos : public PruebaDefiniciones {
protected:
    // The priorities of the process's concepts, in code order: "A1=1 D1=5 ...".
    QString prioridades(int proceso)
    {
        // Sorted by code and not by priority, so a concept keeps its place in the string when its
        // priority changes. A null priority shows as "-", which keeps it apart from a stored 0.
        Consulta q(c(),
                   "select id_concepto, prioridad from trab_conceptos where id_tipo_nomina=? order by id_concepto");
        // EXPECT and not ASSERT: a fatal assertion returns without a value, so it does not compile
        // in a method that returns a QString.
        EXPECT_TRUE(q.ejecutar({proceso}));
        QStringList r;
        while (q.siguiente())
            r << q.texto(0) + QLatin1Char('=') + (q.es_nulo(1) ? QStringLiteral("-") : q.texto(1));
        return r.join(QLatin1Char(' '));
    }
    // A process with the assignments A1.. at 1.. and the deductions D1.. after them.
    void proceso_ordenado(int id, int asignaciones, int deducciones)
    {
        proceso(id);
        for (int i = 1; i <= asignaciones; ++i)
            concepto(id, QStringLiteral("A%1").arg(i), false, i);
        // Deductions carry on from the last assignment: with 4 and 5, A1 to A4 take 1 to 4 and D1
        // to D5 take 5 to 9.
        for (int i = 1; i <= deducciones; ++i)
            concepto(id, QStringLiteral("D%1").arg(i), true, asignaciones + i);
    }
};
TAZVEL_AMBOS_TIPOS(Conceptos);

TEST_P(Conceptos, NuevaAsignacionEmpujaLasDeduccionesDeSuProceso)
{
    proceso_ordenado(20, 4, 5);
    // Same layout as process 20, so a shift that forgot to filter by process would show up here.
    proceso_ordenado(21, 4, 5);
    Concepto k = nuevo(20, "hex", "Asignación");
    k.descripcion = "HORAS EXTRA";
    const auto r = guardar_concepto(c(), contexto_de(sesion()), k, "PROCESO 20");
    ASSERT_TRUE(r.ok()) << mensaje_de(r).toStdString();
    EXPECT_TRUE(r->creado);
    // The typed "hex" is stored in capitals behind a "P", while the audit row checked below keeps
    // it as typed.
    EXPECT_EQ(r->codigo, "PHEX");
    // The last assignment is at 4, so the new one takes 5, the place D1 held; D1 to D5 then go
    // from 5..9 to 6..10.
    EXPECT_EQ(r->prioridad, 5);
    EXPECT_EQ(prioridades(20), "A1=1 A2=2 A3=3 A4=4 D1=6 D2=7 D3=8 D4=9 D5=10 PHEX=5");
    EXPECT_EQ(prioridades(21), "A1=1 A2=2 A3=3 A4=4 D1=5 D2=6 D3=7 D4=8 D5=9");
    EXPECT_EQ(auditorias("Creó el siguiente concepto hex HORAS EXTRA del Proceso PROCESO 20"), 1);
    // The seeded processes keep their deductions where they were.
    EXPECT_EQ(prioridad(1, "PNE_AFO").toInt(), 24);
}

TEST_P(Conceptos, PrioridadDeUnConceptoNuevo)
{
    // Assignments ending at 7, no deduction.
    proceso(22);
    concepto(22, "A1", false, 7);
    proceso(23);
    proceso(24);
    // A deduction moved between the assignments stays where it was.
    proceso(25);
    concepto(25, "A1", false, 1);
    concepto(25, "D0", true, 2);
    concepto(25, "A2", false, 3);
    concepto(25, "D1", true, 4);
    // The cases run in order and build on each other: d2 gets 9 because d1 was saved at 8 just
    // before. A new deduction goes after the existing ones and pushes nothing. In process 25 the
    // last assignment is A2 at 3, so a3 takes 4 and D1 moves from 4 to 5, while D0 at 2 lies
    // before the new place and is not shifted.
    struct Caso {
        int proceso;
        const char* codigo;
        const char* tipo;
        int prioridad;
        const char* despues;
    } casos[] = {
        {22, "d1", "Deducción", 8, "A1=7 PD1=8"},  // right after the last assignment
        {22, "d2", "Deducción", 9, "A1=7 PD1=8 PD2=9"},
        {23, "x", "Asignación", 1, "PX=1"},  // an empty process
        {24, "y", "Deducción", 1, "PY=1"},
        {25, "a3", "Asignación", 4, "A1=1 A2=3 D0=2 D1=5 PA3=4"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.codigo);
        const auto r = guardar_concepto(c(), contexto_de(sesion()), nuevo(k.proceso, k.codigo, k.tipo), "P");
        ASSERT_TRUE(r.ok()) << mensaje_de(r).toStdString();
        EXPECT_EQ(r->prioridad, k.prioridad);
        EXPECT_EQ(prioridades(k.proceso), k.despues);
    }
    // Every new concept leaves its audit row, a deduction too.
    EXPECT_EQ(auditorias("Creó el siguiente concepto d1 NUEVO d1 del Proceso P"), 1);
}

TEST_P(Conceptos, ActualizarNoTocaCodigoPrioridadNiFormula)
{
    // PNE_TSI of the seeded process 1: an assignment at 3 with a formula.
    Concepto k = nuevo(1, "pne_tsi", "Deducción", "Monto");
    k.descripcion = "SUELDO";
    k.cc_pasivo = "2.1.01";
    k.cc_gasto = "5.1.01";
    k.ccg_asi = 5;
    // Marks are stored as -1 when set and 0 when not; the two left unset here, sueldo_integral and
    // valor_manual, are read back below as 0.
    k.marcas[marca_recibo] = true;
    k.marcas[marca_dct] = true;
    k.marcas[marca_base_faov] = true;
    const auto r = guardar_concepto(c(), contexto_de(sesion()), k, "EMPLEADOS");
    ASSERT_TRUE(r.ok()) << mensaje_de(r).toStdString();
    EXPECT_FALSE(r->creado);
    EXPECT_EQ(r->codigo, "PNE_TSI");
    Consulta q(c(),
               "select id_concepto, descripcion, tipo_concepto, tipo_movimiento, prioridad, formula, cc_pasivo, "
               "cc_gasto, cta_adic, ccg_asi, recibo, dct, base_faov, sueldo_integral, valor_manual "
               "from trab_conceptos where id_tipo_nomina=1 and id_concepto='PNE_TSI'");
    ASSERT_TRUE(q.ejecutar() && q.siguiente());
    EXPECT_EQ(q.texto(0), "PNE_TSI");
    EXPECT_EQ(q.texto(1), "SUELDO");
    EXPECT_EQ(q.texto(2), "Deducción");  // the kind changes, the priority does not
    EXPECT_EQ(q.texto(3), "Monto");
    EXPECT_EQ(q.valor(4).toInt(), 3);
    EXPECT_EQ(q.texto(5), "PNE_TDL*TSUELDODIA");
    EXPECT_EQ(q.texto(6), "2.1.01");
    EXPECT_EQ(q.texto(7), "5.1.01");
    EXPECT_EQ(q.valor(8).toInt(), 0);  // no account kind held: 0
    EXPECT_EQ(q.valor(9).toInt(), 5);
    EXPECT_EQ(q.valor(10).toInt(), -1);
    EXPECT_EQ(q.valor(11).toInt(), -1);
    EXPECT_EQ(q.valor(12).toInt(), -1);
    EXPECT_EQ(q.valor(13).toInt(), 0);
    EXPECT_EQ(q.valor(14).toInt(), 0);
    EXPECT_EQ(auditorias("Actualizó el siguiente concepto pne_tsi SUELDO del Proceso EMPLEADOS"), 1);
    // Nothing else moved.
    EXPECT_EQ(prioridad(1, "PNE_AFO").toInt(), 24);
}

TEST_P(Conceptos, LoQueNoSeGuarda)
{
    // Taken before the first attempt and compared after the last, so a row, a priority of process
    // 1 or an audit entry left behind by one of the refused saves fails the test.
    const qint64 antes = cuenta("select count(*) from trab_conceptos");
    const qint64 auditadas = cuenta("select count(*) from trab_auditoria");
    const QString todo_1 = prioridades(1);
    Concepto sin_codigo = nuevo(1, "", "Asignación");
    // A code made of blanks counts as missing, just like an empty one.
    Concepto blancos = nuevo(1, "   ", "Asignación");
    Concepto sin_descripcion = nuevo(1, "X", "Asignación");
    sin_descripcion.descripcion.clear();
    Concepto sin_tipo = nuevo(1, "X", "");
    Concepto sin_movimiento = nuevo(1, "X", "Asignación", "");
    // A process of -1 stands for none chosen and gets the same message as an empty field.
    Concepto sin_proceso = nuevo(-1, "X", "Asignación");
    for (const Concepto& k : {sin_codigo, blancos, sin_descripcion, sin_tipo, sin_movimiento, sin_proceso}) {
        const auto r = guardar_concepto(c(), contexto_de(sesion()), k, "P");
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(mensaje_de(r), "Los Campos Azules son obligatorios");
    }

    // Its "P" form is already a code of the process: the key refuses it and
    // the deductions stay.
    Resultado<ConceptoGuardado> r =
        guardar_concepto(c(), contexto_de(sesion()), nuevo(1, "ne_tsi", "Asignación"), "EMPLEADOS");
    // Unlike "pne_tsi", which finds its row and updates it, "ne_tsi" names no concept as typed. It
    // is therefore taken as new, and the clash appears once the prefix has been added.
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(mensaje_de(r).startsWith("Ha sucedido el siguiente error: ")) << mensaje_de(r).toStdString();

    // A concept loaded from process 1 and saved with process 2 chosen.
    Concepto cargado = nuevo(2, "PNE_TSI", "Asignación");
    // The row number is what marks this as a loaded concept. It belongs to process 1 while
    // id_proceso says 2, and the save must refuse the mismatch rather than touch either process.
    cargado.id = id_concepto(1, "PNE_TSI");
    r = guardar_concepto(c(), contexto_de(sesion()), cargado, "OPERATIVA");
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(mensaje_de(r).isEmpty());

    // The deductions' shift fails: the new concept goes too.
    rechazar("UPDATE", "trab_conceptos");
    r = guardar_concepto(c(), contexto_de(sesion()), nuevo(1, "nuevo", "Asignación"), "EMPLEADOS");
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(mensaje_de(r).startsWith("Ha sucedido el siguiente error: ")) << mensaje_de(r).toStdString();

    EXPECT_EQ(cuenta("select count(*) from trab_conceptos"), antes);
    EXPECT_EQ(prioridades(1), todo_1);
    EXPECT_EQ(cuenta("select count(*) from trab_auditoria"), auditadas);
}

TEST_P(Conceptos, ListaPorPrioridadYTipo)
{
    proceso(30);
    concepto(30, "C3", false, 3);
    concepto(30, "C1", true, 1, "C3*2", "Cantidad");
    concepto(30, "C0", false, QVariant());  // no priority: first, read as 0
    concepto(30, "C2", false, 2, QString(), "Monto");
    // A failed listing becomes an empty string through valor_o, so it shows up as a mismatch in
    // the comparisons below instead of as a read of a missing value.
    auto codigos = [](const Resultado<std::vector<Concepto>>& l) {
        QStringList r;
        for (const Concepto& k : l.valor_o(std::vector<Concepto>{}))
            r << k.codigo;
        return r.join(QLatin1Char(' '));
    };
    EXPECT_EQ(codigos(listar_conceptos(c(), 30)), "C0 C1 C2 C3");
    EXPECT_EQ(codigos(listar_conceptos(c(), 30, "(Todos)")), "C0 C1 C2 C3");
    EXPECT_EQ(codigos(listar_conceptos(c(), 30, "Total")), "C0 C3");
    EXPECT_EQ(codigos(listar_conceptos(c(), 30, "Cantidad")), "C1");
    const auto lista = listar_conceptos(c(), 30);
    // Stops the test here if the size is wrong, because the lines below index the list directly.
    ASSERT_TRUE(lista && lista->size() == 4);
    EXPECT_EQ((*lista)[0].prioridad, 0);
    EXPECT_EQ((*lista)[1].formula, "C3*2");
    EXPECT_EQ((*lista)[1].tipo_concepto, "Deducción");
    EXPECT_EQ((*lista)[1].cta_adic, 0);

    EXPECT_EQ(clase_concepto("Deducción", false), ClaseConcepto::Deduccion);
    EXPECT_EQ(clase_concepto("Asignación", false), ClaseConcepto::Asignacion);
    // The special flag wins over the kind.
    EXPECT_EQ(clase_concepto("Deducción", true), ClaseConcepto::Especial);
    EXPECT_EQ(motivo_sin_tipo_cuenta(std::nullopt, "Total"), "No hay información que procesar");
    EXPECT_EQ(motivo_sin_tipo_cuenta(0, "Monto"), "El Concepto debe ser tipo total");
    // An empty text means there is no objection; the two messages above are the reasons for
    // refusing.
    EXPECT_EQ(motivo_sin_tipo_cuenta(0, "Total"), "");
}

TEST_P(Conceptos, SiguientePrioridad)
{
    proceso(20);
    proceso(21);
    proceso(22);
    concepto(20, "A1", false, 3);
    concepto(20, "A2", false, 7);
    concepto(20, "D1", true, 4);
    concepto(21, "A1", false, 12);
    concepto(21, "D1", true, QVariant());
    // The result is the highest priority in use for that kind, not the one after it: assignments
    // at 3 and 7 give 7, and the deduction at 4 does not count. An empty process gives 0.
    EXPECT_EQ(siguiente_prioridad(c(), "Asignación", 20).valor_o(-1), 7);
    EXPECT_EQ(siguiente_prioridad(c(), "Deducción", 20).valor_o(-1), 4);
    EXPECT_EQ(siguiente_prioridad(c(), "Asignación", 21).valor_o(-1), 12);
    EXPECT_EQ(siguiente_prioridad(c(), "Deducción", 21).valor_o(-1), 0);  // its only one has no priority
    EXPECT_EQ(siguiente_prioridad(c(), "Asignación", 22).valor_o(-1), 0);
    // The kind is compared as a plain value, quotes included. No concept has this one, so the
    // answer is 0; if it were pasted into the statement, its "or" could match rows.
    EXPECT_EQ(siguiente_prioridad(c(), "Asignación' or '1'='1", 20).valor_o(-1), 0);
    // Key checks go off first, so that tables pointing at the concepts do not stop the drop.
    llaves(false);
    sql("drop table trab_conceptos");
    // A query that cannot run has to come back as an error, since 0 already means that the process
    // has no concept of that kind.
    const auto sin_tabla = siguiente_prioridad(c(), "Asignación", 20);
    ASSERT_FALSE(sin_tabla.ok());
    EXPECT_FALSE(sin_tabla.error().mensaje().isEmpty());
}

TEST_P(Conceptos, SubirYBajar)
{
    // posicion counts from 0 in the order after the move. Neighbours normally swap priorities: C2
    // and C1 exchange 2 and 1. Swapping equal ones would change nothing, so in a tie the moved
    // concept steps past the other: C4, level with C3 at 5, goes up to 4, and C3 goes down to 6.
    // With the filter, C5 and C4 exchange 9 and 5 while Q1 stays at 6 between them.
    struct Caso {
        const char* nombre;
        const char* codigo;
        bool subir;
        const char* filtro;
        bool movido;
        int posicion;
        const char* despues;
    } casos[] = {
        {"cambian", "C2", true, "", true, 0, "C1=2 C2=1 C3=5 C4=5 C5=9 Q1=6"},
        {"empate al subir", "C4", true, "", true, 2, "C1=1 C2=2 C3=5 C4=4 C5=9 Q1=6"},
        {"empate al bajar", "C3", false, "", true, 3, "C1=1 C2=2 C3=6 C4=5 C5=9 Q1=6"},
        {"el primero no sube", "C1", true, "", false, 0, "C1=1 C2=2 C3=5 C4=5 C5=9 Q1=6"},
        {"el último no baja", "C5", false, "", false, 5, "C1=1 C2=2 C3=5 C4=5 C5=9 Q1=6"},
        // Among the "Total" ones Q1 is left out: C5 and C4 are neighbours.
        {"con el filtro", "C5", true, "Total", true, 3, "C1=1 C2=2 C3=5 C4=9 C5=5 Q1=6"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        // Moves are kept in the table, so each case rebuilds process 30 from scratch. The concepts
        // go before the process they belong to.
        sql("delete from trab_conceptos where id_tipo_nomina=30");
        sql("delete from trab_tipo_nomina where id_tipo_nomina=30");
        proceso(30);
        concepto(30, "C1", false, 1);
        concepto(30, "C2", false, 2);
        concepto(30, "C3", false, 5);
        concepto(30, "C4", true, 5);
        concepto(30, "Q1", true, 6, QString(), "Cantidad");
        concepto(30, "C5", true, 9);
        const auto r = mover_concepto(c(), 30, k.filtro, k.codigo, k.subir);
        ASSERT_TRUE(r.ok()) << mensaje_de(r).toStdString();
        EXPECT_EQ(r->movido, k.movido);
        EXPECT_EQ(r->posicion, k.posicion);
        EXPECT_EQ(prioridades(30), k.despues);
    }
    // A code that is not in the process is an error, whereas a move past either end succeeds with
    // movido false.
    EXPECT_FALSE(mover_concepto(c(), 30, "", "NOESTA", true).ok());
}

TEST_P(Conceptos, CambioDeCodigo)
{
    proceso(40);
    proceso(41);
    concepto(40, "P1", false, 1, "2");
    concepto(40, "P10", false, 2, "3");
    concepto(40, "A", false, 3, "P1*2");
    concepto(40, "B", false, 4, "P10+1");
    concepto(40, "C", true, 5, "p1+(P1)");
    concepto(41, "X", false, 1, "P1*3");
    // The manual values below name worker 1, so the worker goes in first.
    sql("insert into trabajador (id_trabajador, cedula, nombre, apellido, cond_laboral, tipotrabajador, vendedor, "
        "instalador, cobrador, zurdo) values (1,'1','ANA','PAZ','Activo',1,0,0,0,0)");
    // The same code has a value in both processes; renaming P1 in process 40 must carry along the
    // first row and leave the second.
    sql("insert into trab_valor_manual (id_trabajador, id_concepto, id_tipo_nomina, valor) values "
        "(1,'P1',40,5),(1,'P1',41,6)");
    const int id = id_concepto(40, "P1");

    // A names P1 directly and C does so twice, once in small letters. B is left out because P10
    // merely begins with P1.
    ASSERT_EQ(formulas_que_nombran(c(), 40, "P1").valor_o({}), QStringList({"A", "C"}));

    // Only the formulas asked for, and only where P1 is a whole word.
    Resultado<int> r = cambiar_codigo_concepto(c(), 40, "P1", "PUNO", true);
    ASSERT_TRUE(r.ok()) << mensaje_de(r).toStdString();
    // The concept keeps its row and number: the code is changed in place, so references by number
    // stay valid.
    EXPECT_EQ(*r, id);
    EXPECT_EQ(id_concepto(40, "PUNO"), id);
    EXPECT_EQ(formula(40, "A"), "PUNO*2");
    EXPECT_EQ(formula(40, "B"), "P10+1");
    EXPECT_EQ(formula(40, "C"), "PUNO+(PUNO)");
    EXPECT_EQ(formula(41, "X"), "P1*3");
    EXPECT_EQ(cuenta("select count(*) from trab_valor_manual where id_tipo_nomina=40 and id_concepto='PUNO'"), 1);
    EXPECT_EQ(cuenta("select count(*) from trab_valor_manual where id_tipo_nomina=41 and id_concepto='P1'"), 1);

    // Without the rewrite the formulas keep the old name; the code is stored as given.
    r = cambiar_codigo_concepto(c(), 40, "PUNO", "dos", false);
    ASSERT_TRUE(r.ok()) << mensaje_de(r).toStdString();
    EXPECT_EQ(valor("select id_concepto from trab_conceptos where id_concepto_nomina=?", {id}).toString(), "dos");
    EXPECT_EQ(formula(40, "A"), "PUNO*2");

    // Refused: a code another concept has, a blank code, a code that is not there.
    for (const auto& [viejo, nuevo] : std::vector<std::pair<QString, QString>>{
             {"dos", "p10"}, {"dos", "  "}, {"NOESTA", "P7"}, {"dos", QString(21, 'X')}}) {
        SCOPED_TRACE(nuevo.toStdString());
        r = cambiar_codigo_concepto(c(), 40, viejo, nuevo, true);
        EXPECT_FALSE(r.ok());
        EXPECT_FALSE(mensaje_de(r).isEmpty());
    }
    EXPECT_EQ(valor("select id_concepto from trab_conceptos where id_concepto_nomina=?", {id}).toString(), "dos");
    EXPECT_EQ(cuenta("select count(*) from trab_conceptos where id_tipo_nomina=40"), 5);

    // A failing rewrite leaves the code as it was.
    rechazar("UPDATE", "trab_valor_manual");
    r = cambiar_codigo_concepto(c(), 40, "dos", "tres", true);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(valor("select id_concepto from trab_conceptos where id_concepto_nomina=?", {id}).toString(), "dos");
}

TEST_P(Conceptos, EliminarSoloLoQueNadieUsa)
{
    proceso(50);
    proceso(51);
    concepto(50, "P1", false, 1, "P1+1");  // naming itself holds nothing
    concepto(50, "P10", false, 2, "5");
    concepto(50, "P2", false, 3, "P10+1");
    concepto(51, "Z", false, 1, "P1*2");  // another process's formula
    // Each of these holds its concept.
    struct Caso {
        // M1 is held through its code and process. M2's row carries another code, OTRO, and holds
        // its concept through the number alone, so the check has to look at both. The remaining
        // rows refer to the concept by number.
        const char* codigo;
        const char* fila;  // with ? for the concept's number
        const char* motivo;
    } casos[] = {
        {"M1", "insert into trab_valor_manual (id_trabajador, id_concepto, id_tipo_nomina, valor) values (1,'M1',50,1)",
         "tiene valores manuales"},
        {"M2",
         "insert into trab_valor_manual (id_trabajador, id_concepto, id_tipo_nomina, valor, id_concepto_nomina) "
         "values (1,'OTRO',50,1,?)",
         "tiene valores manuales"},
        {"AC", "insert into trab_acum (acu_cod, acu_des, acu_con) values ('ACUM','Acumulado',?)",
         "lo suma una variable acumuladora"},
        {"PN", "insert into trab_pre_nomina (id_proceso, id_trabajador, id_concepto, monto) values (50,1,?,1)",
         "tiene líneas de pre-nómina"},
        {"NO", "insert into trab_nomina (id_proceso, id_trabajador, id_concepto, monto) values (50,1,?,1)",
         "tiene líneas de nómina"},
    };
    // The rows below name worker 1, which this test does not insert, so key checks are off while
    // they go in and back on before the deletions.
    llaves(false);
    for (const Caso& k : casos) {
        concepto(50, k.codigo, false, 9);
        const int id = id_concepto(50, k.codigo);
        // M1's statement has no placeholder, so it is run without a value to bind.
        if (QString::fromUtf8(k.fila).contains('?'))
            sql(QString::fromUtf8(k.fila), {id});
        else
            sql(QString::fromUtf8(k.fila));
    }
    llaves(true);

    Resultado<void> r = eliminar_concepto(c(), 50, "P10");
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(mensaje_de(r), "No se puede eliminar el concepto P10: lo nombran las fórmulas de P2");
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.codigo);
        r = eliminar_concepto(c(), 50, QString::fromUtf8(k.codigo));
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(mensaje_de(r), QStringLiteral("No se puede eliminar el concepto %1: %2")
                                     .arg(QString::fromUtf8(k.codigo), QString::fromUtf8(k.motivo)));
    }
    // P1, P10 and P2 plus the five held concepts: none of the refused deletions removed a row.
    EXPECT_EQ(cuenta("select count(*) from trab_conceptos where id_tipo_nomina=50"), 8);

    // P1: only P10 (no whole word), itself and another process name it.
    r = eliminar_concepto(c(), 50, "p1");
    // The small "p1" finds P1. Its own formula P1+1 does not hold it, nor does P2's P10+1, nor Z's
    // P1*2 in process 51, which is left as it was.
    ASSERT_TRUE(r.ok()) << mensaje_de(r).toStdString();
    EXPECT_EQ(cuenta("select count(*) from trab_conceptos where id_tipo_nomina=50 and id_concepto='P1'"), 0);
    EXPECT_EQ(formula(51, "Z"), "P1*2");
    EXPECT_FALSE(eliminar_concepto(c(), 50, "P1").ok());  // no longer there
}

TEST_P(Conceptos, FormulaQueNoCabeConElCodigoNuevo)
{
    proceso(40);
    concepto(40, "P1", false, 1);
    // As long as the column takes.
    const int ancho = ancho_formula();
    ASSERT_GT(ancho, 10);
    QString larga = QStringLiteral("P1");
    // Each turn adds three characters and stops before passing the width: for a width of 11 the
    // lengths run 2, 5, 8, 11. In the new code each P1 grows from 2 to 6 characters, so that
    // formula would need 27.
    while (larga.size() + 3 <= ancho)
        larga += QStringLiteral("+P1");
    concepto(40, "A", false, 2, larga);
    const auto r = cambiar_codigo_concepto(c(), 40, "P1", "PLARGO", true);
    // Longer than its column on either kind: nothing changes.
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(mensaje_de(r), "La fórmula de A no cabe con el código nuevo");
    EXPECT_EQ(formula(40, "A"), larga);
    // 0 means no such concept: the code was not changed either, so the length problem stops the
    // whole rename and not just the rewrite of A.
    EXPECT_EQ(id_concepto(40, "PLARGO"), 0);
}
