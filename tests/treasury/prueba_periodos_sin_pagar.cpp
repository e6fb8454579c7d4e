// The processed-payroll periods with an unpaid line.
#include <QStringList>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/listas.h"
#include "common/periodos.h"
#include "support/base_prueba.h"
#include "treasury/periodos_sin_pagar.h"

// The test lays payroll lines, paid or not, and checks which periods llenar_combo_periodos()
// offers for one process, using an in-memory list in place of the window's combo.
class PeriodosSinPagar : public PruebaBD {
protected:
    // The payroll's upgrade of the first log-on lays trab_nomina.id_liq.
    EstadoBase estado_inicial() const override { return EstadoBase::PrimerIngreso; }
    void preparar() override
    {
        ASSERT_TRUE(ejecutar_sql(c(),
                                 "insert into trabajador (id_trabajador, nombre, vendedor, instalador, "
                                 "cobrador, zurdo) values (25,'Ana',0,0,0,0),(26,'Luis',0,0,0,0),"
                                 "(27,'Rosa',0,0,0,0)"));
    }
    // One worker's line in a period; without a payment date it is stored null, which is what
    // unpaid means here.
    void nomina(int proceso, int trabajador, const QDate& desde, const QDate& hasta, const QVariant& pago = QVariant())
    {
        // Stored with a time of day, as the payroll conversion writes them.
        ASSERT_TRUE(
            ejecutar_sql(c(),
                         "insert into trab_nomina (id_proceso, id_trabajador, fecha_inicio, fecha_fin, "
                         "fecha_pago) values (?,?,?,?,?)",
                         {proceso, trabajador, QDateTime(desde, QTime(0, 0)), QDateTime(hasta, QTime(0, 0)), pago}));
    }
    // Expected entries are made with entrada_periodo(), so the test doesn't depend on how a period
    // is written.
    static QString periodo(int a1, int m1, int d1, int a2, int m2, int d2)
    {
        return entrada_periodo(QDate(a1, m1, d1), QDate(a2, m2, d2));
    }
};
TAZVEL_AMBOS_TIPOS(PeriodosSinPagar);

TEST_P(PeriodosSinPagar, ConLineasSinPagar)
{
    const QDateTime pagado(QDate(2024, 3, 20), QTime(9, 0));
    // Everybody is paid in this period, so it must not be offered.
    nomina(1, 25, QDate(2024, 3, 1), QDate(2024, 3, 15), pagado);
    nomina(1, 26, QDate(2024, 3, 1), QDate(2024, 3, 15), pagado);
    nomina(1, 25, QDate(2024, 3, 16), QDate(2024, 3, 31), pagado);
    // One worker is paid and two are not: the period must appear, and only once.
    nomina(1, 26, QDate(2024, 3, 16), QDate(2024, 3, 31));
    nomina(1, 27, QDate(2024, 3, 16), QDate(2024, 3, 31));
    nomina(1, 25, QDate(2024, 4, 1), QDate(2024, 4, 15));
    // Unpaid, but of process 2, while the list is asked for process 1.
    nomina(2, 25, QDate(2024, 5, 1), QDate(2024, 5, 15));
    // A saved liquidation's loan deduction (id_liq) is no payroll to pay.
    nomina(1, 27, QDate(2024, 4, 20), QDate(2024, 4, 20));
    // The date keeps worker 27's unpaid March line out of the change.
    ASSERT_TRUE(ejecutar_sql(c(), "update trab_nomina set id_liq=4 where id_trabajador=27 and fecha_inicio>=?",
                             {QDate(2024, 4, 20)}));
    ListaEnMemoria combo;
    // An entry from before, which filling the list must remove.
    combo.agregar("viejo", QVariant());
    llenar_combo_periodos(c(), 1, combo);
    // The latest period comes first.
    EXPECT_EQ(combo.textos(), QStringList({periodo(2024, 4, 1, 2024, 4, 15), periodo(2024, 3, 16, 2024, 3, 31)}));
    EXPECT_EQ(combo.indice(), -1);

    // Without the table the read fails: the old periods must go, and the failure stays noted in
    // the list without a notice being shown.
    ASSERT_TRUE(ejecutar_sql(c(), "drop table trab_nomina"));
    llenar_combo_periodos(c(), 1, combo);
    EXPECT_EQ(combo.cantidad(), 0);
    EXPECT_EQ(combo.fallos.size(), 1u);
    EXPECT_TRUE(avisos_->mostrados.empty());
}
