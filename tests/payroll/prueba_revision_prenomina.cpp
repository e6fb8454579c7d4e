// The review sheet of a pre-payroll run: which workers and lines it lists
// and in what order, its totals, the special concepts and the negative
// rows, read on both kinds.
#include <QColor>

#include "apoyo_corrida_prenomina.h"
#include "common/sesion.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"
#include "payroll/revision_prenomina.h"

class RevisionPrenomina : public PruebaCorridaPrenomina {
protected:
    void preparar() override
    {
        proceso(proceso_corrida);
        trabajador(1, 1);
        trabajador(2, 1);
        trabajador(3, 2);
        sql("update trabajador set apellido='Zapata',nombre='Ana',cedula='900',sueldo=3000,islr=2.5 "
            "where id_trabajador=1");
        sql("update trabajador set apellido='Alvarez',nombre='Luis',cedula='100',fecha_ing=NULL where id_trabajador=2");
        sql("update trabajador set apellido='Mora',nombre='Eva',cedula='500',cla_id=7 where id_trabajador=3");
        concepto(proceso_corrida, QStringLiteral("A2"), 101, 0, 2);
        concepto(proceso_corrida, QStringLiteral("A1"), 102, 0, 1);
        concepto(proceso_corrida, QStringLiteral("D1"), 103, deduccion, 1);
        concepto(proceso_corrida, QStringLiteral("S1"), 104, aportes, 1);
        concepto(proceso_corrida, QStringLiteral("Q1"), 105, cantidad, 1);
        sql("update trab_conceptos set islr=-1 where id_concepto_nomina=103");
        // Ana: two assignments (the second by priority first), a deduction
        // with the withholding rate and a note, a special concept and a
        // quantity that is no "Total" line.
        linea_pre(1, 1, 101, "100", {}, proceso_corrida, inicio_corrida(), fin_corrida(), "2");
        linea_pre(1, 1, 102, "50");
        linea_pre(1, 1, 103, "-30");
        linea_pre(1, 1, 104, "7");
        linea_pre(1, 1, 105, "3");
        sql("update trab_pre_nomina set comentario_01=' adelanto ',observacion='revisar' where id_concepto=103");
        // Luis: a deduction alone, negative net pay.
        linea_pre(2, 1, 103, "-80");
        // Eva (another type): only a special concept.
        linea_pre(3, 2, 104, "9");
        sql("update trab_pre_nomina set comentario_02='nota de la corrida'");
    }

    struct Hecha {
        std::vector<TrabajadorRevision> trabajadores;
        TotalesRevision totales;
    };
    Hecha hacer(Hoja& h, const FiltroRevision& f)
    {
        const auto t = leer_revision(c(), f);
        EXPECT_TRUE(t) << mensaje_de(t);
        Hecha r;
        r.trabajadores = t.valor_o(std::vector<TrabajadorRevision>());
        r.totales = escribir_revision(c(), contexto_de(sesion()), h, f.corrida.desde, f.corrida.hasta, r.trabajadores,
                                      f.aportes, Qt::white);
        return r;
    }

    static FiltroRevision filtro_revision(int tipo = 0, int orden = orden_apellido, bool aportes_si = false)
    {
        FiltroRevision f;
        f.corrida = corrida_payroll(tipo);
        f.orden = orden;
        f.aportes = aportes_si;
        return f;
    }

    // The first row at or after `desde` whose column reads the text; 0 when none.
    static int fila_con(const Hoja& h, int col, const QString& texto, int desde = 1)
    {
        for (int f = desde; f <= h.filas(); ++f) {
            if (h.texto(col, f) == texto)
                return f;
        }
        return 0;
    }
};
TAZVEL_AMBOS_TIPOS(RevisionPrenomina);

TEST_P(RevisionPrenomina, TrabajadoresYOrden)
{
    struct Caso {
        int tipo;
        int orden;
        QStringList nombres;
    } casos[] = {
        {0, orden_apellido, {"Alvarez Luis", "Mora Eva", "Zapata Ana"}},
        {0, orden_nombre, {"Ana Zapata", "Eva Mora", "Luis Alvarez"}},
        {0, orden_cedula, {"Ana Zapata", "Eva Mora", "Luis Alvarez"}},
        {0, orden_codigo, {"Ana Zapata", "Luis Alvarez", "Eva Mora"}},
        // The custom list's run shows every type's lines, as "(Todos)".
        {-1, orden_codigo, {"Ana Zapata", "Luis Alvarez", "Eva Mora"}},
        {2, orden_codigo, {"Eva Mora"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(testing::Message() << k.tipo << " " << k.orden);
        const auto t = leer_revision(c(), filtro_revision(k.tipo, k.orden));
        ASSERT_TRUE(t);
        QStringList nombres;
        for (const TrabajadorRevision& w : *t)
            nombres << w.nombre;
        EXPECT_EQ(nombres, k.nombres);
    }
    // One worker; a branch (the worker's own).
    FiltroRevision uno = filtro_revision();
    uno.id_trabajador = 2;
    EXPECT_EQ(leer_revision(c(), uno)->size(), 1u);
    FiltroRevision rama = filtro_revision();
    rama.corrida.id_sucursal = 7;
    ASSERT_EQ(leer_revision(c(), rama)->size(), 1u);
    EXPECT_EQ(leer_revision(c(), rama)->front().id, 3);
}

TEST_P(RevisionPrenomina, HojaDeRevision)
{
    Hoja h;
    const Hecha r = hacer(h, filtro_revision(0, orden_codigo));
    EXPECT_EQ(h.texto(1, 4), QStringLiteral("Hoja de Revisión Desde el 01/03/2024 Al 15/03/2024"));
    EXPECT_EQ(h.columnas(), 8);
    EXPECT_EQ(h.filas_congeladas(), 5);
    EXPECT_FALSE(h.columna_visible(7));
    EXPECT_FALSE(h.columna_visible(8));

    // Ana's lines: assignments by priority, then the deduction with her
    // withholding rate and the line's note; nothing else.
    const int primera = fila_con(h, 2, QStringLiteral("Asignación"));
    ASSERT_GT(primera, 6);
    const QStringList esperadas = {"CONCEPTO A1", "CONCEPTO A2", "CONCEPTO D1 (2.5) / adelanto"};
    for (int i = 0; i < esperadas.size(); ++i)
        EXPECT_EQ(h.texto(3, primera + i), esperadas[i]);
    EXPECT_EQ(h.texto(3, primera + 3), QString());
    // Quantity 2 divides into the unit amount.
    EXPECT_EQ(h.numero(5, primera + 1), 50.0);
    EXPECT_EQ(h.numero(6, primera + 1), 100.0);
    EXPECT_EQ(h.numero(7, primera + 1), 1.0);  // worker id, for the double click
    const int total_ana = fila_con(h, 4, QStringLiteral("Total a Pagar"), primera);
    EXPECT_EQ(h.numero(6, total_ana), 120.0);
    EXPECT_EQ(h.numero(6, fila_con(h, 4, QStringLiteral("Total Asignación"), primera)), 150.0);
    // The worker's observation in the box beside his totals.
    EXPECT_EQ(h.texto(1, total_ana - 2), QStringLiteral("revisar"));
    EXPECT_FALSE(h.ver(6, total_ana).fondo.isValid());

    // Luis: negative, yellow.
    const int total_luis = fila_con(h, 4, QStringLiteral("Total a Pagar"), total_ana + 1);
    EXPECT_EQ(h.numero(6, total_luis), -80.0);
    EXPECT_EQ(h.ver(6, total_luis).fondo, QColor(255, 255, 0));
    // Eva: listed with no line (her only amount is a special concept).
    const int total_eva = fila_con(h, 4, QStringLiteral("Total a Pagar"), total_luis + 1);
    EXPECT_GT(total_eva, 0);
    EXPECT_EQ(h.numero(6, total_eva), 0.0);

    EXPECT_GT(fila_con(h, 1, QStringLiteral("Total Trabajadores (3)")), total_eva);
    const int general = fila_con(h, 4, QStringLiteral("Total General a Pagar"));
    EXPECT_EQ(h.numero(6, general), 40.0);
    EXPECT_EQ(h.ver(6, general).fondo, QColor());
    EXPECT_EQ(fila_con(h, 4, QStringLiteral("Total General Aportes")), 0);
    EXPECT_EQ(general, h.filas());
    EXPECT_EQ(r.totales.trabajadores, 3);
    EXPECT_EQ(r.totales.observacion_corrida, QStringLiteral("nota de la corrida"));
}

TEST_P(RevisionPrenomina, ConceptosEspeciales)
{
    Hoja h;
    const Hecha r = hacer(h, filtro_revision(0, orden_codigo, true));
    const int especial = fila_con(h, 3, QStringLiteral("CONCEPTO S1"));
    ASSERT_GT(especial, 0);
    EXPECT_EQ(h.ver(3, especial).letra, color_texto_gris());
    // Outside the pay totals, summed apart with their sign.
    EXPECT_EQ(h.numero(6, fila_con(h, 4, QStringLiteral("Total Asignación"))), 150.0);
    EXPECT_EQ(h.numero(6, fila_con(h, 4, QStringLiteral("Total Aportes"))), 7.0);
    EXPECT_EQ(h.numero(6, fila_con(h, 4, QStringLiteral("Total General Aportes"))), 16.0);
    EXPECT_EQ(h.numero(6, fila_con(h, 4, QStringLiteral("Total General a Pagar"))), 40.0);
    EXPECT_EQ(r.totales.aportes, 16_d);
}

TEST_P(RevisionPrenomina, CorridaSinLineas)
{
    sql("delete from trab_pre_nomina");
    Hoja h;
    const Hecha r = hacer(h, filtro_revision());
    EXPECT_EQ(h.texto(1, 7), QStringLiteral("Total Trabajadores (0)"));
    EXPECT_EQ(h.texto(4, 8), QStringLiteral("Total General Asignación"));
    EXPECT_EQ(h.numero(6, 10), 0.0);
    EXPECT_EQ(h.filas(), 10);
    EXPECT_FALSE(r.totales.observacion_corrida.has_value());
    // The note goes under the sheet.
    agregar_nota_revision(h, QStringLiteral("pagar el viernes"));
    EXPECT_EQ(h.texto(1, 11), QStringLiteral("NOTA: pagar el viernes"));
    EXPECT_EQ(h.filas(), 13);
}
