// Opening balances of social benefits: the file read into rows with the
// workers' names, the lines refused by their numbers, the load into the
// ledger all or none, never after months of the ledger it already holds.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "bd/conexion.h"
#include "benefits/cuadro_prestaciones.h"
#include "benefits/saldos_iniciales.h"
#include "engine/apoyo_motor.h"
#include "support/herramientas.h"
#include "support/resultados.h"

namespace {

class SaldosIniciales : public PruebaMotor {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }

    void preparar() override
    {
        trabajador(102);
        trabajador(103);
    }

    QString archivo(const QByteArray& contenido) { return archivo_de_prueba(dir_.path(), contenido); }

    int filas_libro() { return valor_unico(c(), QStringLiteral("select count(*) from trab_intereses")).toInt(); }

    QTemporaryDir dir_;
};
TAZVEL_AMBOS_TIPOS(SaldosIniciales);

TEST_P(SaldosIniciales, CargaUnaVezConSusSumas)
{
    // CRLF, then a line of 9 fields ended by CR alone.
    const auto leida = leido(leer_saldos_iniciales(c(), archivo("102;12;2019;90;9000,00;500,00;420,30;-1\r\n"
                                                                "103;1;2020;5;1.100,00;0;1,5;0;sobra\r")));
    ASSERT_TRUE(leida.rechazadas.empty());
    ASSERT_EQ(leida.saldos.size(), 2u);
    const SaldoInicialPrestaciones& s = leida.saldos[0];
    EXPECT_EQ(s.trabajador, QStringLiteral("Nombre102 Apellido102"));
    EXPECT_EQ(s.campos, (QStringList{"12", "2019", "90", "9000,00", "500,00", "420,30", "-1"}));
    EXPECT_EQ(leida.saldos[1].campos.size(), 7);  // the ninth field dropped
    EXPECT_EQ(leido(guardar_saldos_iniciales(c(), leida.saldos)), 2);

    Consulta q(c(), QStringLiteral("select ti_anio,ti_periodo,ti_dias,ti_prestaciones,ti_prestamo,ti_int_mensual,"
                                   "ti_acum_prestaciones,ti_esi from trab_intereses where ti_id_trabajador=?"));
    for (const auto& [id, esperado] :
         {std::pair{102, QStringList{"2019", "12", "90", "9000", "500", "420.3", "9420.3", "-1"}},
          std::pair{103, QStringList{"2020", "1", "5", "1100", "0", "1.5", "1101.5", "0"}}}) {
        ASSERT_TRUE(q.ejecutar({id}) && q.siguiente()) << id;
        QStringList leidos;
        for (int i = 0; i < 8; ++i)
            leidos << (i >= 3 && i <= 6 ? Decimal::de_valor_sql(q.valor(i), 5).value_or(Decimal()).texto_sql()
                                        : QString::number(q.entero(i)));
        EXPECT_EQ(leidos, esperado) << id;
    }
    EXPECT_EQ(leido(saldo_inicial_prestaciones(c(), 102)), (std::pair{12, 2019}));

    // The same rows again: refused by the first, nothing more stored.
    const auto otra = guardar_saldos_iniciales(c(), leida.saldos);
    ASSERT_FALSE(otra);
    EXPECT_EQ(
        otra.error().mensaje(),
        QStringLiteral("La línea 1: el trabajador 102 ya tiene prestaciones en 12/2019; no se cargó ningún saldo"));
    EXPECT_EQ(filas_libro(), 2);
    // An empty list stores nothing and succeeds.
    EXPECT_EQ(leido(guardar_saldos_iniciales(c(), {})), 0);
}

// An opening balance holds what was accrued up to its month: the ledger's
// months before it would count twice.
TEST_P(SaldosIniciales, SaldoInicialTrasMesesDelLibro)
{
    for (int mes : {10, 11})
        sql("insert into trab_intereses (ti_id_trabajador, ti_periodo, ti_anio, ti_dias, ti_prestaciones) "
            "values (102,?,2019,15,1000)",
            {mes});
    const struct {
        QByteArray linea;
        QString rechazo;  // empty: loaded
    } casos[] = {
        {"103;12;2019;90;1,00;0;0;-1\n102;12;2019;90;9000,00;0;0;-1\n",
         QStringLiteral("La línea 2: el trabajador 102 Nombre102 Apellido102 ya tiene en el libro de prestaciones "
                        "meses anteriores a su saldo inicial de 12/2019 (10/2019, 11/2019). El saldo inicial guarda lo "
                        "acumulado hasta su mes: esos meses se contarían dos veces. Bórrelos del libro, o ponga en el "
                        "archivo como mes del saldo inicial uno anterior a 10/2019 con lo acumulado hasta él; no se "
                        "cargó ningún saldo")},
        {"102;12;2019;15;1000,00;0;0;0\n", {}},  // a month of the ledger, not a balance
        {"102;9;2019;75;7500,00;0;0;-1\n", {}},
    };
    int filas = 2;
    for (const auto& k : casos) {
        SCOPED_TRACE(k.linea.toStdString());
        const auto r = guardar_saldos_iniciales(c(), leido(leer_saldos_iniciales(c(), archivo(k.linea))).saldos);
        if (k.rechazo.isEmpty())
            filas += leido(r);
        else
            EXPECT_EQ(rechazo_de(r), k.rechazo);
        EXPECT_EQ(filas_libro(), filas);
    }
    EXPECT_EQ(filas, 4);
}

TEST_P(SaldosIniciales, LineasRechazadasNoCarganNada)
{
    const struct {
        const char* nombre;
        QByteArray contenido;
        std::vector<int> lineas;
        QString motivo;  // of the first line refused
    } casos[] = {
        {"titulo",
         "Id_Trabajador;Mes;Año;Dias;Prest;Anticipos;Int;Saldo\r\n102;12;2019;90;9000,00;500,00;420,30;-1\r\n",
         {1},
         QStringLiteral("El campo Id_Trabajador «Id_Trabajador» no es un número")},
        {"sin trabajador",
         "102;12;2019;90;9000,00;500,00;420,30;-1\n999;12;2019;90;1,00;0;0;-1\n",
         {2},
         QStringLiteral("No hay un trabajador con el código 999")},
        {"mes 13", "102;13;2019;90;1,00;0;0;0\n", {1}, QStringLiteral("El mes 13 no está entre 1 y 12")},
        {"marca 1", "102;11;2019;90;1,00;0;0;1\n", {1}, QStringLiteral("El saldo inicial 1 no es -1 (sí) ni 0 (no)")},
        {"monto",
         "102;11;2019;90;9000.00;0;0;0\n",
         {1},
         QStringLiteral("El campo Total de Prestaciones «9000.00» no es un número")},
        {"campos y linea vacia",
         "102;11;2019;90;1,00;0;0\n\n103;11;2019;90;1,00;0;0;0\n",
         {1, 2},
         QStringLiteral("La línea 1 tiene 7 campos; se esperan 8")},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        const auto leida = leido(leer_saldos_iniciales(c(), archivo(k.contenido)));
        EXPECT_TRUE(leida.saldos.empty());
        std::vector<int> lineas;
        for (const LineaRechazada& l : leida.rechazadas)
            lineas.push_back(l.numero);
        EXPECT_EQ(lineas, k.lineas);
        if (!leida.rechazadas.empty()) {
            EXPECT_EQ(leida.rechazadas[0].motivo, k.motivo);
        }
    }
    // A month the list repeats stops the load before any insert.
    auto leida = leido(leer_saldos_iniciales(c(), archivo("102;11;2019;90;1,00;0;0;0\n102;11;2019;5;2,00;0;0;0\n")));
    const auto r = guardar_saldos_iniciales(c(), leida.saldos);
    ASSERT_FALSE(r);
    EXPECT_TRUE(r.error().mensaje().startsWith(QStringLiteral("La línea 2:")));
    EXPECT_EQ(filas_libro(), 0);
}

}  // namespace
