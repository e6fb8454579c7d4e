// The profit-sharing percentage by worker type: the list, insert and update
// by id, the refusals in their order, the audit rows, the delete, and the
// engine's look-up reading the figure as it was typed.
#include <gtest/gtest.h>

#include "annual/apoyo_datos_adicionales.h"
#include "annual/utilidades_tipo.h"
#include "common/sesion.h"
#include "engine/tasas.h"
#include "support/herramientas.h"

// Named: the room's tests are built together.
namespace prueba_utilidades_tipo {

// Saves, lists, changes and deletes percentages by worker type through the same calls a screen
// would use, then checks the stored rows, the audit texts and the rate the engine finds. The
// record made by fila() carries id, type, description and date, while the percentage travels apart
// as the text typed. An id of 0 inserts and an existing id updates. The main test is one chain:
// each step works on the rows left by the one before, so its order matters.
class UtilidadesPorTipo : public PruebaDatosAdicionales {
protected:
    static UtilidadTipo fila(qint64 id, int tipo, const char* descripcion, const QDate& fecha)
    {
        UtilidadTipo u;
        u.id = id;
        u.id_tipo_empleado = tipo;
        u.tipo = QString::fromUtf8(descripcion);
        u.fecha = fecha;
        return u;
    }
};
TAZVEL_AMBOS_TIPOS(UtilidadesPorTipo);

TEST_P(UtilidadesPorTipo, GuardaComoSeEscribioYLoLeeElMotor)
{
    const QDate enero(2024, 1, 1);
    auto id = guardar_utilidad_tipo(c(), contexto_de(sesion()), fila(0, 1, "EMPLEADOS", enero), QStringLiteral("15"));
    ASSERT_TRUE(id) << mensaje_de(id);
    // Inserting is audited with the same "Actualizó" wording as a change, and the text is matched
    // exactly, down to its two spaces before the type.
    EXPECT_EQ(auditorias("Actualizó utilidad personalizada registro  EMPLEADOS de fecha 01/01/2024 Utilidad 15"), 1);
    // The same type and date again: a second row.
    auto otra =
        guardar_utilidad_tipo(c(), contexto_de(sesion()), fila(0, 1, "EMPLEADOS", enero), QStringLiteral("33,333333"));
    ASSERT_TRUE(otra) << mensaje_de(otra);
    // Type and date are not a unique key: a repeated pair gets its own id and leaves the first row
    // in place.
    EXPECT_NE(*otra, *id);
    auto negativa = guardar_utilidad_tipo(c(), contexto_de(sesion()), fila(0, 2, "OPERATIVO", QDate(2024, 6, 1)),
                                          QStringLiteral("-2,5"));
    ASSERT_TRUE(negativa) << mensaje_de(negativa);

    auto filas = listar_utilidades_tipo(c());
    ASSERT_TRUE(filas) << mensaje_de(filas);
    ASSERT_EQ(filas->size(), 3u);
    EXPECT_EQ((*filas)[0].id, *id);
    EXPECT_EQ((*filas)[0].fecha, enero);
    EXPECT_EQ((*filas)[0].id_tipo_empleado, 1);
    EXPECT_EQ((*filas)[0].tipo, "EMPLEADOS");
    EXPECT_EQ((*filas)[0].monto, 15_d);
    EXPECT_EQ((*filas)[1].monto, 33.333333_d);
    EXPECT_EQ((*filas)[2].monto, -2.5_d);
    // The figure in force is read as typed (no conversion of the percentage).
    EXPECT_EQ(monto_utilidad_te(c(), 1, QDate(2024, 3, 1)), 33.333333_d);
    // The general rate look-up, given a worker type, reaches the same table: on 01/07 type 2 gets
    // its row of 01/06.
    EXPECT_EQ(tasas_utilidad(c(), QDate(2024, 7, 1), ValorTasa::Utilidad, 2), -2.5_d);

    // Changing a row's type and date keeps its id.
    auto cambio = guardar_utilidad_tipo(c(), contexto_de(sesion()), fila(*id, 3, "DIRECTIVOS", QDate(2023, 12, 1)),
                                        QStringLiteral("20"));
    ASSERT_TRUE(cambio) << mensaje_de(cambio);
    EXPECT_EQ(*cambio, *id);
    filas = listar_utilidades_tipo(c());
    // Still three rows, so the save changed the existing one and added none.
    ASSERT_TRUE(filas && filas->size() == 3u);
    EXPECT_EQ((*filas)[0].id, *id);
    EXPECT_EQ((*filas)[0].id_tipo_empleado, 3);
    EXPECT_EQ((*filas)[0].tipo, "DIRECTIVOS");
    EXPECT_EQ((*filas)[0].fecha, QDate(2023, 12, 1));
    EXPECT_EQ((*filas)[0].monto, 20_d);
    EXPECT_EQ(auditorias("Actualizó utilidad personalizada registro  DIRECTIVOS de fecha 01/12/2023 Utilidad 20"), 1);

    // The row goes in as it was listed, and the percentage is passed again as text, which the
    // audit row repeats.
    ASSERT_TRUE(eliminar_utilidad_tipo(c(), contexto_de(sesion()), (*filas)[0], QStringLiteral("20")));
    EXPECT_EQ(auditorias("Eliminó utilidad personalizada registro  DIRECTIVOS de fecha 01/12/2023 Utilidad 20"), 1);
    filas = listar_utilidades_tipo(c());
    ASSERT_TRUE(filas);
    EXPECT_EQ(filas->size(), 2u);
    // With its only row gone, type 3 yields 0 rather than an error.
    EXPECT_EQ(monto_utilidad_te(c(), 3, QDate(2024, 3, 1)), 0_d);
}

// The type is checked before the percentage, so the first case, wrong in both, names only the
// type. Then text that is not a number is refused, and last a number equal to zero, however it is
// written: "0" and "0,00" get the same answer.
TEST_P(UtilidadesPorTipo, RechazosEnSuOrden)
{
    const struct {
        int tipo;
        const char* escrito;
        const char* mensaje;
    } casos[] = {
        {0, "abc", "Debe especificar un tipo de empleado"},
        {1, "abc", "Debe especificar un (%) de utilidad"},
        {1, "", "Debe especificar un (%) de utilidad"},
        {1, "0", "Debe especificar un (%) de utilidad mayor a cero (0)"},
        {1, "0,00", "Debe especificar un (%) de utilidad mayor a cero (0)"},
    };
    for (const auto& k : casos)
        EXPECT_EQ(rechazo_de(guardar_utilidad_tipo(c(), contexto_de(sesion()),
                                                   fila(0, k.tipo, "EMPLEADOS", QDate(2024, 1, 1)),
                                                   QString::fromUtf8(k.escrito))),
                  QString::fromUtf8(k.mensaje))
            << k.tipo << " " << k.escrito;
    // A refusal must leave no trace: neither a row in the table nor an audit entry for an action
    // that did not happen.
    EXPECT_EQ(valor_unico(c(), "select count(*) from uti_te").toInt(), 0);
    EXPECT_EQ(
        valor_unico(c(), "select count(*) from trab_auditoria where ta_accion like '%utilidad personalizada%'").toInt(),
        0);
}

}  // namespace prueba_utilidades_tipo
