// The engine's own providers in a whole run: the additional data of each
// worker (a number, a yes/no, none: the constant of the same name), the
// worker variables and an accumulator written into the formulas.
#include "apoyo_prenomina.h"
#include "bd/conexion.h"
#include "engine/prenomina.h"

class DatosAdicionalesCorrida : public PruebaPrenomina {
protected:
    void preparar() override
    {
        proceso(20);
        for (int id : {7, 8, 9})
            trabajador(id);
        sql("update trabajador set sueldo=3000,diario=0,nfaov=0");
        sql("update trabajador set fecha_ing=? where id_trabajador=9", {QDate(2024, 3, 11)});
    }

    void adicional(int trabajador, const char* id, int tipo, const QVariant& numero, int si_no)
    {
        sql(QStringLiteral("insert into trab_datos_adicionales (id_trabajador,id_adicional,descripcion,tipo,valor_1,"
                           "valor_3) values (?,?,'Dato',?,?,?)"),
            {trabajador, QString::fromLatin1(id), tipo, numero, si_no});
    }
};
TAZVEL_AMBOS_TIPOS(DatosAdicionalesCorrida);

TEST_P(DatosAdicionalesCorrida, CadaTrabajadorConLosSuyos)
{
    const int si = c().dialecto().valor_verdadero;
    adicional(7, "AHIJOS", 1, 5, 0);
    adicional(7, "ACHOFER", 3, QVariant(), si);
    adicional(8, "AHIJOS", 1, QVariant(), si);  // no number: its yes/no
    adicional(8, "ATEXTO", 2, 44, 0);           // a text field is no name
    sql("insert into trab_constantes (id_constante,descripcion,tipo,valor_1,valor_3) values ('AHIJOS','Hijos',1,3,0)");
    sql("insert into trab_constantes (id_constante,descripcion,tipo,valor_1,valor_3) values ('ACHOFER','No',1,0,0)");
    concepto_formula(20, QStringLiteral("PHIJOS"), 6201, 1, QStringLiteral("AHIJOS*10+ACHOFER"));
    concepto_formula(20, QStringLiteral("PDIAS"), 6202, 2, QStringLiteral("TDIASTRAB*TSUELDODIA"));
    concepto_formula(20, QStringLiteral("PANT"), 6203, 3, QStringLiteral("TASERV+TMIT+TIDN"));
    // An accumulator of another process's concept, posted this month.
    proceso(21);
    concepto(21, QStringLiteral("SUELDO"), 901);
    linea_nomina(7, 21, 901, {2024, 3, 1}, {2024, 3, 15}, 3, 2024, "1234.5");
    sql("insert into trab_acum (acu_cod,acu_des,acu_con) values ('ACUSDO','Sueldo del mes',901)");
    concepto_formula(20, QStringLiteral("PACU"), 6204, 4, QStringLiteral("ACUSDO*2"));
    const ResultadoPrenomina r = correr(corrida(20), familias_prenomina());
    ASSERT_TRUE(r.completada()) << mensaje_fallo(r).toStdString();
    EXPECT_EQ(linea(7, 6201)->monto, 51_d);
    EXPECT_EQ(linea(8, 6201)->monto, 10_d);
    EXPECT_EQ(linea(9, 6201)->monto, 30_d);  // the constants'
    EXPECT_EQ(linea(7, 6202)->monto, 1500_d);
    EXPECT_EQ(linea(9, 6202)->monto, 500_d);  // hired on the 11th: 5 days
    EXPECT_EQ(linea(7, 6203)->monto, 4_d + 1_d + 1_d);
    EXPECT_EQ(linea(9, 6203)->monto, 0_d + 3_d + 1_d);
    EXPECT_EQ(linea(7, 6204)->monto, 2469_d);
    EXPECT_EQ(linea(8, 6204)->monto, 0_d);
}
