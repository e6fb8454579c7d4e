// The windows' forms of the common look-ups: the shared connection, the
// session's user and company, and the copies they leave in the session
// for the window.
#include <QWidget>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/sesion.h"
#include "common/ui/sesion_ventanas.h"
#include "common/ui/ventanas.h"
#include "support/base_prueba.h"

class VentanasDerechos : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::PrimerIngreso; }
    void preparar() override
    {
        ASSERT_TRUE(ejecutar_sql(c(), "delete from permisologia where men_id='79.599.430'"));
        ASSERT_TRUE(ejecutar_sql(c(),
                                 "insert into permisologia (men_id, tipo, codigo, lectura, incluir, modificar, "
                                 "eliminar) values ('79.599.430','V','000000000',-1,0,-1,0)"));
        sesion().usuario_actual = "CONTABLE";
        sesion().usuario_tipo_codigo = "V;000000000";
    }
};
TAZVEL_AMBOS_TIPOS(VentanasDerechos);

// The session's user, on the menu code given.
TEST_P(VentanasDerechos, DerechosDelUsuarioDeLaSesion)
{
    EXPECT_EQ(permiso_menu("79.599.430").valor_o(false), true);
    EXPECT_EQ(tiene_permiso(permiso_modificar, "79.599.430").valor_o(99), -1);
    EXPECT_EQ(permiso_accion(permiso_modificar, "79.599.430").valor_o(true), false);  // read-only
    EXPECT_EQ(permiso_menu("79.599.999").valor_o(true), false);
    EXPECT_EQ(tiene_permiso(permiso_lectura, "79.599.999").valor_o(99), 0);
    // Asking another menu leaves the first one's rights as they are.
    EXPECT_EQ(tiene_permiso(permiso_modificar, "79.599.430").valor_o(99), -1);
    EXPECT_TRUE(validar_acceso_modulo());
    sesion().usuario_tipo_codigo = "V;7";
    EXPECT_EQ(permiso_menu("79.599.430").valor_o(true), false);
    EXPECT_TRUE(avisos_->mostrados.empty());
}

// Before a write: the refusal when the right is missing, the failure when
// the rights cannot be read; either way the window is told no.
TEST_P(VentanasDerechos, PuedeEscribirDiceLaFallaComoFalla)
{
    QWidget ventana;
    fijar_menu_ventana(&ventana, "79.599.430");
    EXPECT_FALSE(puede_escribir(&ventana));  // read-only
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{aviso_sin_permiso()});
    ASSERT_TRUE(ejecutar_sql(c(), "update permisologia set lectura=0 where men_id='79.599.430'"));
    avisos_->mostrados.clear();
    EXPECT_TRUE(puede_escribir(&ventana));
    EXPECT_TRUE(avisos_->mostrados.empty());

    ASSERT_TRUE(ejecutar_sql(c(), "drop table permisologia"));
    for (const TipoPermiso accion : {permiso_modificar, permiso_eliminar}) {
        avisos_->mostrados.clear();
        EXPECT_FALSE(puede_escribir(&ventana, accion));
        const auto textos = avisos_->textos();
        ASSERT_EQ(textos.size(), 1u);
        EXPECT_TRUE(textos[0].startsWith("No se pudo leer el permiso del usuario: ")) << textos[0].toStdString();
    }
}

class VentanasAuditoria : public PruebaBD {
protected:
    void preparar() override { crear_tablas_prueba(c(), {"trab_auditoria"}); }
};
TAZVEL_AMBOS_TIPOS(VentanasAuditoria);

// The session's user signs the row on the shared connection; a row that
// cannot be written is passed over silently.
TEST_P(VentanasAuditoria, UsuarioYModuloDeLaSesion)
{
    sesion().usuario_actual = "LUIS";
    registrar_auditoria("Imprimió", "Reportes");
    EXPECT_EQ(valor_unico(c(),
                          "select count(*) from trab_auditoria where ta_usuario='LUIS' and "
                          "ta_modulo='Reportes'")
                  .toInt(),
              1);
    ASSERT_TRUE(ejecutar_sql(c(), "drop table trab_auditoria"));
    registrar_auditoria("Guardó", "Maestros");
    EXPECT_TRUE(avisos_->mostrados.empty());
}

class VentanasEmpresa : public PruebaBD {
protected:
    void preparar() override { crear_tablas_prueba(c(), {"empresa", "iva"}); }
};
TAZVEL_AMBOS_TIPOS(VentanasEmpresa);

// The company's values go to the session; another company than the last
// starts from cleared values, so nothing of the first survives a load that
// stops early.
TEST_P(VentanasEmpresa, OtraEmpresaEmpiezaDeCero)
{
    for (const char* col : {"sdo_dig", "carta", "colectivo", "gobierno", "sdo_fijo", "nomina", "mesp"})
        ASSERT_TRUE(ejecutar_sql(c(), QStringLiteral("alter table empresa add %1 int").arg(col)));
    ASSERT_TRUE(ejecutar_sql(c(), "alter table empresa add intranet varchar(250)"));
    ASSERT_TRUE(ejecutar_sql(c(), "alter table empresa add foto longblob"));
    ASSERT_TRUE(ejecutar_sql(c(),
                             "insert into empresa (rif, razonsocial, dirfiscal, ciudad, tel1, tel2, "
                             "centro_costo, emp_utilidad, emp_monto_csta, emp_cont_1, emp_cont_2, val_inv, "
                             "servicio) values ('J-1','ACME C.A.','Av. 1','Caracas','0212',NULL,-1,"
                             "30,12.5,3,4,0,0)"));
    ASSERT_TRUE(ejecutar_sql(c(),
                             "update empresa set sdo_dig=1, carta=0, colectivo=-1, gobierno=0, sdo_fijo=0, "
                             "nomina=2, mesp=5, intranet='http://i'"));
    ASSERT_TRUE(leer_datos_empresa());
    ASSERT_EQ(sesion().empresa.empresa_intranet, "http://i");
    EXPECT_EQ(texto_empresa(), "J-1 ACME C.A.");
    QString motivo;
    auto otra = BaseDePrueba::crear(GetParam(), &motivo);
    ASSERT_TRUE(otra) << motivo.toStdString();
    ASSERT_TRUE(c().abrir(otra->parametros()));
    crear_tablas_prueba(c(), {"empresa"});
    ASSERT_TRUE(ejecutar_sql(c(), "alter table empresa add sdo_dig int"));
    ASSERT_TRUE(
        ejecutar_sql(c(), "insert into empresa (rif, razonsocial, val_inv, servicio) values ('J-9','OTRA',0,0)"));
    ASSERT_TRUE(leer_datos_empresa());
    EXPECT_EQ(sesion().empresa.empresa_intranet, "");
    EXPECT_EQ(sesion().empresa.empresa_rif, "");
    EXPECT_EQ(sesion().empresa.empresa_telefonos_texto, "");
    c().cerrar();
}
