// The lines a pre-payroll run writes, on both kinds: the run's bulk writer
// stores what the plain insert of one line stores, and a line the database
// refuses halfway fails the run, naming its worker, with nothing left.
#include "apoyo_prenomina.h"
#include "bd/conexion.h"
#include "engine/lineas_prenomina.h"
#include "engine/prenomina.h"
#include "support/filas_guardadas.h"

class LineasPrenomina : public PruebaPrenomina {
protected:
    void preparar() override { proceso(20); }

    // Every column but the id of every line as stored (on the desktop file
    // with the type SQLite keeps it as), in the order they went in.
    QStringList guardadas()
    {
        const QStringList columnas = {"id_proceso", "id_nomina", "id_trabajador", "id_concepto", "fecha_inicio",
                                      "fecha_fin",  "monto",     "cantidad",      "periodo",     "anio",
                                      "dpto",       "id_par",    "porc_islr",     "suc_id",      "id_prestamo",
                                      "sdo_prom",   "bon_prom",  "dolar",         "id_obr",      "fecha_egr_trab",
                                      "cuotas_trab"};
        return filas_guardadas(c(), columnas, QStringLiteral("from trab_pre_nomina order by id_pre_nomina"));
    }
};
TAZVEL_AMBOS_TIPOS(LineasPrenomina);

TEST_P(LineasPrenomina, LaEscrituraMasivaGuardaLoQueUnaPorLinea)
{
    CabeceraLineas k;
    k.id_proceso = 20;
    k.desde = QDate(2024, 3, 1);
    k.hasta = QDate(2024, 3, 15);
    k.periodo = 5;
    k.anio = 2024;
    k.sueldo_promedio = 12.5_d;
    k.bono_promedio = 2.25_d;
    k.dolar = 36.5_d;
    std::vector<LineaPrenomina> lineas(3);
    lineas[0] = {true,
                 1,
                 7,
                 5801,
                 999999999.99_d,
                 1_d,
                 30,
                 44,
                 1.5_d,
                 5,
                 QVariant(),
                 9,
                 QDate(2024, 3, 10),
                 QStringLiteral("8f14e45fceea167a5a36dedd4bea2543c1e4e2a1")};
    lineas[1] = {false, 1, 8, 5802, -0.01_d, 0_d, QVariant(), QVariant(), 0_d, QVariant(), 16, 0, QDate(), QString()};
    lineas[2] = {true,
                 3,
                 9,
                 5803,
                 -999999999.99_d,
                 2.5_d,
                 QVariant(qint64(31)),
                 QVariant(),
                 0.00001_d,
                 6,
                 QVariant(),
                 0,
                 QDate(2024, 2, 29),
                 QStringLiteral("0")};
    auto escribir = [&](EscrituraLineas modo) {
        sql("delete from trab_pre_nomina");
        Transaccion t(c());
        EscritorLineas e(c(), k, modo);
        for (const LineaPrenomina& l : lineas)
            EXPECT_TRUE(e.agregar(l));
        EXPECT_TRUE(e.terminar());
        EXPECT_EQ(e.escritas(), 3);
        EXPECT_TRUE(t.confirmar());
        return guardadas();
    };
    const QStringList una = escribir(EscrituraLineas::UnaPorLinea);
    ASSERT_EQ(una.size(), 3);
    EXPECT_EQ(escribir(EscrituraLineas::Masiva), una);
    EXPECT_EQ(lineas_completas(),
              (QStringList{
                  "20|1|7|5801|2024-03-01|2024-03-15|999999999.99000|1.00000|5|2024|30|44|1.50000|5|NULL|12.50000|"
                  "2.25000|36.50000|9",
                  "20|1|8|5802|2024-03-01|2024-03-15|-0.01000|0.00000|5|2024|NULL|NULL|0.00000|NULL|16|0.00000|"
                  "0.00000|36.50000|0",
                  "20|3|9|5803|2024-03-01|2024-03-15|-999999999.99000|2.50000|5|2024|31|NULL|0.00001|6|NULL|12.50000|"
                  "2.25000|36.50000|0",
              }));
    // The egress each worker's lines were calculated with.
    QStringList egresos;
    Consulta q(c(), QStringLiteral("select fecha_egr_trab from trab_pre_nomina order by id_pre_nomina"));
    ASSERT_TRUE(q.ejecutar());
    while (q.siguiente())
        egresos << (q.es_nulo(0) ? QStringLiteral("NULL") : q.fecha(0).toString(Qt::ISODate));
    EXPECT_EQ(egresos, (QStringList{"2024-03-10", "NULL", "2024-02-29"}));
}

// The 150th of 400 lines refused (on the server inside a statement of many
// lines): the run fails, names the worker of that line, and no line of it
// stays.
TEST_P(LineasPrenomina, UnaLineaRechazadaNombraAlTrabajador)
{
    concepto_formula(20, "P1", 6301, 1, "1");
    concepto_formula(20, "P2", 6302, 2, "2");
    {
        Transaccion t(c());
        for (int id = 1001; id <= 1200; ++id)
            trabajador(id);
        ASSERT_TRUE(t.confirmar());
    }
    ASSERT_TRUE(correr(corrida(20)).completada());
    ASSERT_EQ(cuenta_lineas(), 400);
    const std::vector<LineaLeida> escritas = lineas();
    const LineaLeida& l150 = escritas[149];
    ASSERT_NE(l150.trabajador, escritas[150].trabajador);  // his last line: the next worker is named otherwise
    sql("delete from trab_pre_nomina");
    sql("create unique index trab_pre_nomina_unica on trab_pre_nomina (id_trabajador, id_concepto)");
    sql("insert into trab_pre_nomina (id_proceso, id_trabajador, id_concepto, id_obr) values (99,?,?,0)",
        {l150.trabajador, l150.concepto});
    for (ModoEvaluacion modo : {ModoEvaluacion::Lotes, ModoEvaluacion::UnoAUno}) {
        const ResultadoPrenomina r = correr(corrida(20), {}, modo);
        EXPECT_FALSE(r.estado);
        EXPECT_FALSE(r.cancelada);
        EXPECT_EQ(r.id_trabajador, l150.trabajador);
        EXPECT_FALSE(r.error.isEmpty());
        EXPECT_EQ(r.lineas, 0);
        EXPECT_EQ(cuenta_lineas(), 1);  // the line in the way alone
    }
}
