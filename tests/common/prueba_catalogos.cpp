// The users' look-ups of the common services.
#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/catalogos.h"
#include "support/base_prueba.h"

class Catalogos : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::Esquema; }
};
TAZVEL_AMBOS_TIPOS(Catalogos);

TEST_P(Catalogos, ClaveDeUsuario)
{
    ASSERT_TRUE(ejecutar_sql(c(),
                             "insert into vendedores (tipo, codigo, nombre, id_clave, activo) values "
                             "('V','1','Supervisor','s3cr3t',-1),('V','2','Cajero','',-1),"
                             "('V','3',NULL,'x'' or ''1''=''1',-1)"));
    EXPECT_EQ(leido(nombre_usuario_clave(c(), "s3cr3t")), "Supervisor");
    EXPECT_EQ(leido(nombre_usuario_clave(c(), "S3CR3Tx")), "");
    EXPECT_EQ(leido(nombre_usuario_clave(c(), "' or '1'='1")), "");
    // A blank key finds no user, even one stored without a key.
    EXPECT_EQ(leido(nombre_usuario_clave(c(), "")), "");
    EXPECT_EQ(leido(nombre_usuario_clave(c(), "  ")), "");
    EXPECT_EQ(leido(nombre_usuario_clave(c(), "x' or '1'='1")), "");  // found, but its name is NULL
}
