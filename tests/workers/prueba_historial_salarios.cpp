// A worker's salary history kept by hand and the mass salary change that
// writes it, on both kinds.
#include <gtest/gtest.h>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/sesion.h"
#include "support/base_prueba.h"
#include "support/resultados.h"
#include "workers/historial_salarios.h"
#include "workers/variacion_sueldo.h"

namespace {

// Runs the salary history and the mass change against a real database and then reads the tables
// back, so the tests check what was stored as well as what was returned. preparar puts three
// workers on file. The tests write through guardar_historial or procesar_variacion, and look at
// the outcome through historial_texto, auditorias and direct queries. Worker 12 receives the
// successful changes, 13 is the bystander whose salary must survive a refused run, and 14 is
// liquidated and must stay out of the listings. Expected amounts depend on the salaries set here,
// so changing one means recalculating the tests.
class HistorialSalarios : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }
    bool necesita_base_propia() const override { return false; }
    void preparar() override
    {
        // Set before any write, because the tests hand contexto_de(sesion()) to the functions that
        // save, change or delete history.
        sesion().usuario_actual = "CONTABLE";
        const struct {
            int id;
            const char* nombre;
            const char* apellido;
            const char* condicion;
            const char* sueldo;
        } filas[] = {
            {12, "Ana", "Pérez", "Activo", "2500"},
            {13, "Luis", "Arias", "Vacaciones", "1500"},
            {14, "Rosa", "Zea", "Liquidado", "3000"},
        };
        // Names go through fromUtf8 because "Pérez" holds a two-byte letter that Latin-1 would
        // read as two characters, and the audit texts compared later contain it. The minimum
        // salary is fixed at 130, which ReemplazoYBorradoDeFilas expects to read back.
        for (const auto& f : filas)
            ASSERT_TRUE(ejecutar_sql(c(),
                                     "insert into trabajador (id_trabajador, nombre, apellido, cond_laboral, sueldo, "
                                     "sal_min, vendedor, instalador, cobrador, zurdo) values (?,?,?,?,?,130,0,0,0,0)",
                                     {f.id, QString::fromUtf8(f.nombre), QString::fromUtf8(f.apellido),
                                      QString::fromLatin1(f.condicion), QString::fromLatin1(f.sueldo)}));
    }

    // Gives one line per history row in the order of ths_id, with both amounts written to two
    // decimals, so a test can compare the whole table with a list of strings. Both amounts are
    // dereferenced unchecked, so the rows must have them. A salary row leaves the two field
    // columns empty, hence the "|||" in the expected texts.
    QStringList historial_texto()
    {
        Consulta q(c(),
                   "select ths_trab, ths_fecha, ths_sdo_ant, ths_var, ths_var_nom, ths_sdo_act from trab_hist_sdo "
                   "order by ths_id");
        EXPECT_TRUE(q.ejecutar()) << q.error().toStdString();
        QStringList r;
        while (q.siguiente())
            r << QStringLiteral("%1|%2|%3|%4|%5|%6")
                     .arg(q.texto(0), q.fecha(1).toString(Qt::ISODate), q.decimal(2, 2)->texto_sql(2), q.texto(3),
                          q.texto(4), q.decimal(5, 2)->texto_sql(2));
        return r;
    }
    // Matches the whole audit sentence, so a different amount format or name order gives a count
    // of 0.
    int auditorias(const QString& accion)
    {
        return valor_unico(c(), "select count(*) from trab_auditoria where ta_accion=?", {accion}).toInt();
    }
};
TAZVEL_AMBOS_TIPOS(HistorialSalarios);

// A raise multiplies and a cut divides: 2500 at 8 gives 2500 × 1.08 = 2700, while 1500 at -25
// gives 1500 / 1.25 = 1200, not 1125. That makes a cut undo a raise of the same percentage, as
// 1000 to 1100 and back to 1000 shows. The result is rounded to two decimals (103.333 becomes
// 103.33). Without the percentage flag the value itself is the result, whatever the current
// salary, even when it is 0 or negative.
TEST(VariacionSueldo, NuevoValor)
{
    const struct {
        Decimal actual, valor;
        bool porcentaje;
        Decimal esperado;
    } casos[] = {
        {2500_d, 8_d, true, 2700_d},       {1500_d, -25_d, true, 1200_d},     {1000_d, 10_d, true, 1100_d},
        {1100_d, -10_d, true, 1000_d},     {1234.57_d, 0_d, true, 1234.57_d}, {100_d, 3.333_d, true, 103.33_d},
        {2500_d, -12.5_d, false, -12.5_d}, {2500_d, 0_d, false, 0_d},
    };
    for (const auto& k : casos)
        EXPECT_EQ(nuevo_sueldo(k.actual, k.valor, k.porcentaje), k.esperado) << k.actual << " " << k.valor;
}

TEST_P(HistorialSalarios, VariacionDelSueldo)
{
    // An empty filter lists salaries. Arias (13) is expected before Pérez (12), the order of the
    // surnames and not of the ids.
    auto filas = listar_variacion(c(), {});
    ASSERT_TRUE(filas);
    ASSERT_EQ(filas->size(), 2u);  // the liquidated worker never
    EXPECT_EQ(filas->at(0).id, 13);
    EXPECT_EQ(filas->at(1).actual, 2500_d);

    FiltroVariacion f;
    // Lower case on purpose: the text has to find "Pérez" whatever its case, accent included.
    f.texto = "pér";
    filas = listar_variacion(c(), f);
    ASSERT_TRUE(filas);
    ASSERT_EQ(filas->size(), 1u);

    // The row holds id, surname, name, current and new amount. The three empty texts after it mean
    // that the salary itself changes, not an additional field; VariacionDeUnCampo fills them in.
    const auto hecha =
        procesar_variacion(c(), contexto_de(sesion()), {{12, "Pérez", "Ana", 2500_d, nuevo_sueldo(2500_d, 8_d, true)}},
                           {}, {}, {}, QDate(2024, 9, 16));
    ASSERT_TRUE(hecha.ok()) << hecha.error().mensaje().toStdString();
    EXPECT_EQ(valor_unico(c(), "select sueldo from trabajador where id_trabajador=12").toDouble(), 2700.0);
    EXPECT_EQ(historial_texto(), QStringList{"12|2024-09-16|2500.00|||2700.00"});
    // The audit writes amounts with a point for thousands and a comma for decimals, unlike the
    // history text above.
    EXPECT_EQ(auditorias("Actualizó sueldo del trabajador Pérez Ana de 2.500,00 a 2.700,00"), 1);

    // A failing change leaves nothing of the run: the first worker's change
    // goes back with it.
    const Decimal invalido = dividir(1_d, 0_d, 2);
    // The valid row for worker 13 goes first so that there is something to undo when the second
    // row fails. With the order reversed, the run could stop before touching 13 and the rollback
    // would go untested.
    EXPECT_FALSE(procesar_variacion(c(), contexto_de(sesion()),
                                    {{13, "Arias", "Luis", 1500_d, 1200_d}, {12, "Pérez", "Ana", 2700_d, invalido}}, {},
                                    {}, {}, QDate(2024, 10, 1))
                     .ok());
    EXPECT_EQ(valor_unico(c(), "select sueldo from trabajador where id_trabajador=13").toDouble(), 1500.0);
    // The one row left is the successful change of 2024-09-16.
    EXPECT_EQ(historial_texto().size(), 1);

    // A new salary of 0 or less refuses the run naming the worker.
    const std::pair<Decimal, const char*> nuevos[] = {{0_d, "0"}, {-1_d, "-1"}};
    // 0 and -1 are both tried because the limit itself is refused too. The second member is the
    // amount as the message must quote it.
    for (const auto& [nuevo, escrito] : nuevos) {
        const auto r = procesar_variacion(c(), contexto_de(sesion()),
                                          {{13, "Arias", "Luis", 1500_d, 1200_d}, {12, "Pérez", "Ana", 2700_d, nuevo}},
                                          {}, {}, {}, QDate(2024, 10, 1));
        EXPECT_EQ(
            mensaje_de(r),
            QStringLiteral("El campo Sueldo Nuevo de Pérez Ana «%1» debe ser mayor que 0").arg(QLatin1String(escrito)));
    }
    EXPECT_EQ(valor_unico(c(), "select sueldo from trabajador where id_trabajador=13").toDouble(), 1500.0);
    EXPECT_EQ(historial_texto().size(), 1);
}

TEST_P(HistorialSalarios, VariacionDeUnCampo)
{
    // Emptied first so that the field and row counts below depend only on the three rows inserted
    // next.
    ASSERT_TRUE(ejecutar_sql(c(), "delete from trab_datos_adicionales"));
    // Two workers hold the numeric field APRIMA, one of them liquidated, and worker 13 holds only
    // ANOTA, of another type. The stored 1234.56789 has more decimals than the list shows.
    ASSERT_TRUE(ejecutar_sql(c(),
                             "insert into trab_datos_adicionales (id_trabajador, id_adicional, descripcion, tipo, "
                             "sueldo, valor_1, valor_3) values (12,'APRIMA','Prima',1,-1,1234.56789,0), "
                             "(14,'APRIMA','Prima',1,-1,10,0), (13,'ANOTA','Nota',2,0,null,0)"));
    const auto campos = campos_numericos(c());
    ASSERT_TRUE(campos);
    // APRIMA is held by two workers but is listed once, and ANOTA is left out because of its type.
    ASSERT_EQ(campos->size(), 1u);
    EXPECT_EQ(campos->at(0).id, "APRIMA");

    FiltroVariacion f;
    f.campo = "APRIMA";
    const auto filas = listar_variacion(c(), f);
    ASSERT_TRUE(filas);
    ASSERT_EQ(filas->size(), 1u);  // only workers with the field, never the liquidated one
    // The listing rounds 1234.56789 to two decimals, and this rounded amount is what goes on to
    // the history and the audit as the old value.
    EXPECT_EQ(filas->at(0).actual, 1234.57_d);

    ASSERT_TRUE(procesar_variacion(c(), contexto_de(sesion()), {{12, "Pérez", "Ana", filas->at(0).actual, 1300_d}},
                                   "APRIMA", "Prima", "Prima", QDate(2025, 1, 31))
                    .ok());
    Consulta q(c(), "select valor_1 from trab_datos_adicionales where id_trabajador=12 and id_adicional='APRIMA'");
    ASSERT_TRUE(q.ejecutar() && q.siguiente());
    // Read with five decimals, so that a leftover of the old fraction would show.
    EXPECT_EQ(q.decimal(0, 5), 1300_d);
    EXPECT_EQ(historial_texto(), QStringList{"12|2025-01-31|1234.57|APRIMA|Prima|1300.00"});
    // Changing an additional field must leave the salary column as it was.
    EXPECT_EQ(valor_unico(c(), "select sueldo from trabajador where id_trabajador=12").toDouble(), 2500.0);
    // For a field the sentence says "bono" instead of "sueldo" and ends with the field's
    // description.
    EXPECT_EQ(auditorias("Actualizó bono del trabajador Pérez Ana de 1.234,57 a 1.300,00 Prima"), 1);
}

// A salary row's amounts are salaries: 0 or less is refused naming the
// cell, nothing written; an additional field's row may hold 0.
TEST_P(HistorialSalarios, ValidacionesEnOrden)
{
    // Several cases break more than one rule, which fixes the order of the checks: the date, then
    // a new amount missing or negative, then a previous amount missing or negative, and only then
    // an amount of 0. So a new amount of 0 with no previous one reports the missing previous
    // amount, not the 0. Reordering the checks changes which message the user sees first.
    const struct {
        QDate fecha;
        // An empty optional is an amount not given, which has its own message, different from that
        // of a 0.
        std::optional<Decimal> nuevo, anterior;
        // Empty for a salary row. With a field such as APRIMA the limit is looser: 0 passes and
        // only a negative amount is refused.
        const char* variable;
        const char* aviso;
    } casos[] = {
        {QDate(), -1_d, -1_d, "", "Debe especificar una fecha"},
        // A negative amount was given: it is named for what it is.
        {QDate(2024, 1, 1), -5000_d, -1_d, "", "El campo Sueldo Nuevo «-5000» debe ser mayor que 0"},
        {QDate(2024, 1, 1), std::nullopt, 0_d, "", "Debe especificar el sueldo nuevo"},
        {QDate(2024, 1, 1), 2700_d, -0.01_d, "", "El campo Sueldo Anterior «-0,01» debe ser mayor que 0"},
        {QDate(2024, 1, 1), 0_d, std::nullopt, "", "Debe especificar el sueldo anterior"},
        {QDate(2024, 1, 1), 0_d, 2500_d, "", "El campo Sueldo Nuevo «0» debe ser mayor que 0"},
        {QDate(2024, 1, 1), 2700_d, 0_d, "", "El campo Sueldo Anterior «0» debe ser mayor que 0"},
        {QDate(2024, 1, 1), -1_d, 2500_d, "APRIMA", "El campo Sueldo Nuevo «-1» no puede ser negativo"},
        {QDate(2024, 1, 1), 2700_d, 2500_d, "", ""},
        {QDate(2024, 1, 1), 0_d, 0_d, "APRIMA", ""},
    };
    for (const auto& k : casos) {
        EntradaHistorial e;
        e.id_trabajador = 12;
        e.fecha = k.fecha;
        e.nuevo = k.nuevo;
        e.anterior = k.anterior;
        e.variable = QString::fromLatin1(k.variable);
        EXPECT_EQ(validar_historial(e), QString::fromUtf8(k.aviso));
        // Only refused entries are saved, to show that guardar_historial applies the same
        // validation with the same message. The two accepted cases are merely validated, which is
        // why the history must still be empty after the loop.
        if (*k.aviso) {
            const auto r = guardar_historial(c(), contexto_de(sesion()), e);
            ASSERT_FALSE(r.ok());
            EXPECT_EQ(r.error().mensaje(), QString::fromUtf8(k.aviso));
        }
    }
    EXPECT_TRUE(historial_texto().isEmpty());
}

// What each entry of the history stores is what it was given, on both
// kinds: the largest amount its columns hold goes in and reads back equal;
// a cent more, or decimals the history does not keep, are refused naming
// the field, nothing written (the record's salary keeps five decimals, the
// history two).
TEST_P(HistorialSalarios, MontosQueLasColumnasGuardan)
{
    // Each amount is tried by both routes, by hand and in the mass change, since both write to the
    // same history columns. The first is the largest that fits, the second exceeds it by one cent,
    // and the third has one decimal too many.
    const struct {
        Decimal monto;
        const char* rechazo;  // empty: stored
    } casos[] = {
        {99999999.99_d, ""},
        {100000000_d, "El campo Sueldo Nuevo admite hasta 99.999.999,99"},
        {1500.505_d, "El campo Sueldo Nuevo admite 2 decimales"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.monto.texto_sql().toStdString());
        // Each round starts without history, so an accepted amount leaves exactly two rows and a
        // refused one leaves none.
        ASSERT_TRUE(ejecutar_sql(c(), "delete from trab_hist_sdo"));
        // The fields run worker, row id, date, new amount, previous amount: the new one comes
        // before the old one. Row id 0 adds a row instead of replacing one.
        EntradaHistorial e{12, 0, QDate(2024, 1, 1), k.monto, 2500_d, {}, {}};
        const auto a_mano = guardar_historial(c(), contexto_de(sesion()), e);
        const auto en_masa = procesar_variacion(c(), contexto_de(sesion()), {{12, "Pérez", "Ana", 2500_d, k.monto}}, {},
                                                {}, {}, QDate(2024, 1, 2));
        if (*k.rechazo) {
            EXPECT_EQ(mensaje_de(a_mano), QString::fromUtf8(k.rechazo));
            // The mass change handles several workers, so its message has the worker's name
            // inserted after the field's.
            EXPECT_EQ(mensaje_de(en_masa), QString::fromUtf8(k.rechazo).replace("Nuevo", "Nuevo de Pérez Ana"));
            EXPECT_TRUE(historial_texto().isEmpty());
            EXPECT_EQ(valor_unico(c(), "select sueldo from trabajador where id_trabajador=12").toDouble(), 2500.0);
            continue;
        }
        ASSERT_TRUE(a_mano.ok()) << a_mano.error().mensaje().toStdString();
        ASSERT_TRUE(en_masa.ok()) << en_masa.error().mensaje().toStdString();
        Consulta q(c(), "select ths_sdo_act from trab_hist_sdo");
        ASSERT_TRUE(q.ejecutar());
        // One row per route. The query needs no order because both must hold the same amount.
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(q.siguiente());
            EXPECT_EQ(q.decimal(0, 2), k.monto);
        }
        Consulta t(c(), "select sueldo from trabajador where id_trabajador=12");
        ASSERT_TRUE(t.ejecutar() && t.siguiente());
        EXPECT_EQ(t.decimal(0, 5), k.monto);
        // Puts the salary back to 2500, which the refused cases that follow expect to find
        // untouched.
        ASSERT_TRUE(ejecutar_sql(c(), "update trabajador set sueldo=2500 where id_trabajador=12"));
    }
    // The minimum salary is refused below 0 and beyond its column.
    EXPECT_EQ(mensaje_de(guardar_salario_minimo(c(), 12, -1_d)), "El campo Salario Mínimo «-1» no puede ser negativo");
    // One unit beyond the ten whole digits that the message gives as the limit.
    EXPECT_EQ(mensaje_de(guardar_salario_minimo(c(), 12, 10000000000_d)),
              "El campo Salario Mínimo admite hasta 9.999.999.999,99999");
    EXPECT_TRUE(guardar_salario_minimo(c(), 12, 130000.5_d).ok());
}

TEST_P(HistorialSalarios, ReemplazoYBorradoDeFilas)
{
    // The worker's history as read; he is on file.
    const auto historial = [this](int id, const QString& variable) {
        // Unwraps the result and the optional inside it without checking either, so it suits only
        // a worker on file. Worker 99 is read directly below for that reason.
        return leer_historial(c(), id, variable).valor().value();
    };
    const HistorialSueldo vacio = historial(12, {});
    EXPECT_EQ(vacio.salario_minimo, 130_d);
    EXPECT_TRUE(vacio.filas.empty());
    // An unknown worker is not a failure: the call succeeds and carries an empty optional.
    const auto ninguno = leer_historial(c(), 99, {});
    ASSERT_TRUE(ninguno.ok());
    EXPECT_FALSE(*ninguno);

    EntradaHistorial e{12, 0, QDate(2024, 1, 1), 2000_d, 1800_d, {}, {}};
    ASSERT_TRUE(guardar_historial(c(), contexto_de(sesion()), e).ok());
    // The entry is reused with its row id still 0, so this adds a second row. Its previous amount
    // is the 2000 that the first row set.
    e.fecha = QDate(2024, 6, 1);
    e.anterior = 2000_d;
    e.nuevo = 2500_d;
    ASSERT_TRUE(guardar_historial(c(), contexto_de(sesion()), e).ok());
    // Dated between the two salary rows, so it would land in the middle of the salary's history if
    // the field were not used to separate them.
    ASSERT_TRUE(
        guardar_historial(c(), contexto_de(sesion()), {12, 0, QDate(2024, 3, 1), 50_d, 40_d, "APRIMA", "Prima"}).ok());

    HistorialSueldo h = historial(12, {});
    ASSERT_EQ(h.filas.size(), 2u);  // the salary's rows, newest first
    EXPECT_EQ(h.filas[0].fecha, QDate(2024, 6, 1));
    EXPECT_EQ(h.filas[1].actual, 2000_d);
    const HistorialSueldo prima = historial(12, "APRIMA");
    ASSERT_EQ(prima.filas.size(), 1u);

    // A replaced row comes back with a new id, keeping its field.
    const int viejo = prima.filas[0].id;
    // A row id other than 0 replaces that row. The old id must then find nothing, and anyone
    // holding it has to read the history again.
    EntradaHistorial cambio{12, viejo, QDate(2024, 3, 2), 55_d, 40_d, "APRIMA", "Prima"};
    ASSERT_TRUE(guardar_historial(c(), contexto_de(sesion()), cambio).ok());
    const auto reemplazada = leer_fila_historial(c(), 12, viejo);
    ASSERT_TRUE(reemplazada.ok());
    EXPECT_FALSE(*reemplazada);
    const FilaHistorial nueva = historial(12, "APRIMA").filas.at(0);
    EXPECT_NE(nueva.id, viejo);
    EXPECT_EQ(nueva.actual, 55_d);
    EXPECT_EQ(nueva.descripcion, "Prima");
    // Three additions and one replacement share the same sentence. The name comes first here, "Ana
    // Pérez", while the mass change writes the surname first.
    EXPECT_EQ(auditorias("Actualizó información historica de sueldo del trabajador Ana Pérez"), 4);

    // Deletes by the new id, since the replaced row's id no longer finds anything.
    ASSERT_TRUE(eliminar_historial(c(), contexto_de(sesion()), 12, nueva.id, true).ok());
    EXPECT_TRUE(historial(12, "APRIMA").filas.empty());
    EXPECT_EQ(auditorias("Eliminó información historica de sueldo del trabajador Ana Pérez"), 1);

    ASSERT_TRUE(guardar_salario_minimo(c(), 12, 175.5_d).ok());
    EXPECT_EQ(historial(12, {}).salario_minimo, 175.5_d);
}

}  // namespace
