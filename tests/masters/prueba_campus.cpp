// Branches: the name and address required, the question before a save, a
// new branch and a change of one.
#include "masters/campus.h"
#include "bd/consulta.h"
#include "support/base_prueba.h"

class Sedes : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::PrimerIngreso; }
    qint64 cuantas_sedes() { return valor_unico(c(), "select count(*) from campus").toLongLong(); }
};
TAZVEL_SOLO_ESCRITORIO(Sedes);

TEST_P(Sedes, GuardaTrasPreguntar)
{
    const qint64 antes = cuantas_sedes();
    const struct {
        const char* nombre;
        const char* direccion;
        const char* aviso;
    } faltas[] = {{"  ", "Av. 5", "Debe especificar un nombre"}, {"Centro", " ", "Debe especificar una dirección"}};
    for (const auto& k : faltas)
        EXPECT_EQ(guardar_campus({0, k.nombre, k.direccion, {}, {}, {}}).error, k.aviso);
    // No to the question: nothing written, nothing to say.
    avisos_->responder(false);
    const ResultadoCatalogo no = guardar_campus({0, "Centro", "Av. 5", {}, {}, {}});
    EXPECT_FALSE(no.hecho);
    EXPECT_TRUE(no.error.isEmpty());
    EXPECT_EQ(cuantas_sedes(), antes);
    EXPECT_EQ(avisos_->preguntas, std::vector<QString>{"¿Confirmar registrar la información?"});

    avisos_->responder(true);
    ResultadoCatalogo r = guardar_campus({0, "Centro", "Av. 5", {}, {}, {}});
    ASSERT_TRUE(r.hecho) << r.error.toStdString();
    avisos_->responder(true);
    ASSERT_TRUE(guardar_campus({r.id, "Centro", "Av. 5 con calle 8", "0261-555", {}, "c@x.com"}).hecho);
    EXPECT_EQ(cuantas_sedes(), antes + 1);
    const auto sedes = listar_campus();
    ASSERT_TRUE(sedes);
    const Campus& s = sedes->back();
    EXPECT_EQ(s.id, r.id);
    EXPECT_EQ(s.direccion, "Av. 5 con calle 8");
    EXPECT_EQ(s.telefono1, "0261-555");
    EXPECT_EQ(s.telefono2, "");
    EXPECT_EQ(s.correo, "c@x.com");
}
