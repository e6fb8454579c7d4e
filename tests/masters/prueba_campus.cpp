// Branches: the name and address required, a new branch and a change of
// one.
#include "masters/campus.h"
#include "bd/consulta.h"
#include "support/base_prueba.h"

// The tests start from EstadoBase::PrimerIngreso, and cuantas_sedes counts the stored rows so that
// each save is measured against the count before it.
class Sedes : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::PrimerIngreso; }
    qint64 cuantas_sedes() { return valor_unico(c(), "select count(*) from campus").toLongLong(); }
};
TAZVEL_SOLO_ESCRITORIO(Sedes);

TEST_P(Sedes, GuardaNombreYDireccion)
{
    const qint64 antes = cuantas_sedes();
    const struct {
        const char* nombre;
        const char* direccion;
        const char* aviso;
    } faltas[] = {{"  ", "Av. 5", "Debe especificar un nombre"}, {"Centro", " ", "Debe especificar una dirección"}};
    for (const auto& k : faltas) {
        const Campus campus{0, k.nombre, k.direccion, {}, {}, {}};
        // The check alone and the save give the same message, and the count after the loop shows
        // that a refused save wrote no row.
        EXPECT_EQ(verificar_campus(campus).error().mensaje(), k.aviso);
        EXPECT_EQ(guardar_campus(c(), campus).error().mensaje(), k.aviso);
    }
    EXPECT_EQ(cuantas_sedes(), antes);

    const Resultado<qint64> r = guardar_campus(c(), {0, "Centro", "Av. 5", {}, {}, {}});
    ASSERT_TRUE(r) << r.error().mensaje().toStdString();
    // The id returned by the first save makes this one a change of that row, so the count ends at
    // antes + 1, not antes + 2.
    ASSERT_TRUE(guardar_campus(c(), {*r, "Centro", "Av. 5 con calle 8", "0261-555", {}, "c@x.com"}));
    EXPECT_TRUE(avisos_->preguntas.empty());
    EXPECT_EQ(cuantas_sedes(), antes + 1);
    const auto sedes = listar_campus(c());
    ASSERT_TRUE(sedes);
    // Relies on the new branch being listed last; the id compared next confirms it.
    const Campus& s = sedes->back();
    EXPECT_EQ(s.id, *r);
    EXPECT_EQ(s.direccion, "Av. 5 con calle 8");
    EXPECT_EQ(s.telefono1, "0261-555");
    EXPECT_EQ(s.telefono2, "");
    EXPECT_EQ(s.correo, "c@x.com");
}
