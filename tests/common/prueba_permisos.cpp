// Menu rights, the module check, the use count of windows and the control
// look-up by name.
#include <QSettings>
#include <QTemporaryDir>

#include "bd/consulta.h"
#include "common/permisos.h"
#include "common/sesion.h"
#include "support/base_prueba.h"

namespace {
// The settings store of these tests lives in a folder of their own.
void ajustes_de_permisos()
{
    static QTemporaryDir carpeta;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, carpeta.path());
}

const char* const modulo_negado = "Usted no tiene privilegios para entrar a este módulo";
}  // namespace

class Permisos : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::PrimerIngreso; }
    void preparar() override
    {
        ajustes_de_permisos();
        // Flags laid by the suite's upgrade, which this state does not run.
        (void)ejecutar_sql(c(), "alter table vendedores add column inventario int(1) not null default 0");
        (void)ejecutar_sql(c(), "alter table vendedores add column pagos int(1) not null default -1");
        // A second user with the same name and the opposite flags, without
        // any right: found by name, either could answer.
        ASSERT_TRUE(ejecutar_sql(c(),
                                 "insert into vendedores (tipo, codigo, nombre, activo) "
                                 "values ('V','7','CONTABLE',-1)"));
        ASSERT_TRUE(ejecutar_sql(c(),
                                 "update vendedores set inventario=-1, alerta_inv=0, pagos=-1, mod_cv=0, "
                                 "pedido=-1, avanzado=0 where codigo='000000000'"));
        ASSERT_TRUE(ejecutar_sql(c(),
                                 "update vendedores set inventario=0, alerta_inv=-1, pagos=0, mod_cv=-1, "
                                 "pedido=0, avanzado=-1 where codigo='7'"));
        ASSERT_TRUE(ejecutar_sql(c(), "delete from permisologia where men_id='79.599.430'"));
        ASSERT_TRUE(ejecutar_sql(c(),
                                 "insert into permisologia (men_id, tipo, codigo, lectura, incluir, modificar, "
                                 "eliminar) values ('79.599.430','V','000000000',-1,0,-1,0)"));
        usuario("V;000000000");
    }
    // The user whose key the checks take (also the session's, for the
    // callers that do not hand it yet).
    void usuario(const QString& tipo_codigo)
    {
        usuario_ = tipo_codigo;
        sesion().usuario_actual = "CONTABLE";
        sesion().usuario_tipo_codigo = tipo_codigo;
    }
    QString usuario_;
};
TAZVEL_AMBOS_TIPOS(Permisos);

TEST_P(Permisos, DerechoDeMenuPorClaveDeUsuario)
{
    EXPECT_TRUE(permiso_menu(c(), usuario_, "79.599.430"));
    EXPECT_FALSE(permiso_menu(c(), usuario_, "79.599.999"));
    usuario("V;7");
    EXPECT_FALSE(permiso_menu(c(), usuario_, "79.599.430"));
    usuario("V000000000");  // a key without ";"
    EXPECT_FALSE(permiso_menu(c(), usuario_, "79.599.430"));
    EXPECT_TRUE(avisos_->mostrados.empty());
}

TEST_P(Permisos, TiposDePermiso)
{
    struct Caso {
        int tipo;
        int propio;  // user V;000000000
        int otro;    // user V;7, same name
    };
    const Caso casos[] = {
        {permiso_lectura, -1, 0},
        {permiso_incluir, 0, 0},
        {permiso_modificar, -1, 0},
        {permiso_eliminar, 0, 0},
        {permiso_inventario, -1, 0},
        {permiso_alerta_inv, 0, -1},
        {permiso_pagos, -1, 0},
        {permiso_mod_cv, 0, -1},
        {permiso_pedido, -1, 0},
        {permiso_avanzado, 0, -1},
        {10, 0, 0},
        {-1, 0, 0},
    };
    for (const Caso& k : casos) {
        EXPECT_EQ(tiene_permiso(c(), "V;000000000", k.tipo, "79.599.430"), k.propio) << "tipo " << k.tipo;
        EXPECT_EQ(tiene_permiso(c(), "V;7", k.tipo, "79.599.430"), k.otro) << "tipo " << k.tipo;
    }
    // A menu item without a row of the user.
    EXPECT_EQ(tiene_permiso(c(), usuario_, permiso_lectura, "79.599.999"), 0);

    // A failing read answers 0 without a message.
    ASSERT_TRUE(ejecutar_sql(c(), "drop table permisologia"));
    EXPECT_EQ(tiene_permiso(c(), usuario_, permiso_modificar, "79.599.430"), 0);
    EXPECT_TRUE(avisos_->mostrados.empty());
}

TEST_P(Permisos, GuardarYEliminarEnUnaVentana)
{
    // The read-only flag refuses every change.
    EXPECT_FALSE(permiso_accion(c(), usuario_, permiso_modificar, "79.599.430"));
    ASSERT_TRUE(ejecutar_sql(c(), "update permisologia set lectura=0 where men_id='79.599.430'"));
    EXPECT_TRUE(permiso_accion(c(), usuario_, permiso_modificar, "79.599.430"));
    EXPECT_FALSE(permiso_accion(c(), usuario_, permiso_eliminar, "79.599.430"));
    EXPECT_FALSE(permiso_accion(c(), "V;7", permiso_modificar, "79.599.430"));
    EXPECT_TRUE(avisos_->mostrados.empty());
}

TEST_P(Permisos, AccesoAlModulo)
{
    EXPECT_TRUE(validar_acceso_modulo(c(), usuario_));
    EXPECT_TRUE(avisos_->mostrados.empty());

    // Same name as the user with rights, but no right of its own: refused
    // with the text the log-on shows.
    usuario("V;7");
    const auto negado = validar_acceso_modulo(c(), usuario_);
    ASSERT_FALSE(negado);
    EXPECT_EQ(negado.error().mensaje(), modulo_negado);
    EXPECT_TRUE(negado.error().es_regla());
    EXPECT_TRUE(avisos_->mostrados.empty());

    // Rights outside the payroll module do not count.
    usuario("V;000000000");
    ASSERT_TRUE(ejecutar_sql(c(), "delete from permisologia where men_id like '11%'"));
    EXPECT_FALSE(validar_acceso_modulo(c(), usuario_));
}

TEST_P(Permisos, AccesoNegadoCuandoLaConsultaFalla)
{
    ASSERT_TRUE(ejecutar_sql(c(), "drop table permisologia"));
    const auto negado = validar_acceso_modulo(c(), usuario_);
    ASSERT_FALSE(negado);
    EXPECT_EQ(negado.error().mensaje(), modulo_negado);
    EXPECT_TRUE(avisos_->mostrados.empty());
}

TEST_P(Permisos, UsoDeFormularioPorLoginGuardado)
{
    guardar_login("CONTABLE");
    EXPECT_EQ(login_guardado(), "CONTABLE");
    const char* leer = "select uso, modal, nombre, sistema from mas_usados where id_login=? and formulario=?";
    registrar_uso_formulario(c(), "FrmTrab", "Trabajadores", 1, "Personal");
    {
        Consulta q(c(), leer);
        ASSERT_TRUE(q.ejecutar({"CONTABLE", "FrmTrab"}) && q.siguiente());
        EXPECT_EQ(q.entero(0), 1);
        EXPECT_EQ(q.entero(1), 1);
        EXPECT_EQ(q.texto(2), "Trabajadores");
        EXPECT_EQ(q.texto(3), "Personal");
    }
    registrar_uso_formulario(c(), "FrmTrab", "Trabajadores", 1, "Personal");
    EXPECT_EQ(valor_unico(c(), "select uso from mas_usados where id_login=? and formulario=?", {"CONTABLE", "FrmTrab"})
                  .toInt(),
              2);
    // Another login counts on its own row.
    guardar_login("OTRO");
    registrar_uso_formulario(c(), "FrmTrab", "Trabajadores", 1, "Personal");
    EXPECT_EQ(valor_unico(c(), "select count(*) from mas_usados").toInt(), 2);
    // A failure is silent.
    ASSERT_TRUE(ejecutar_sql(c(), "drop table mas_usados"));
    registrar_uso_formulario(c(), "FrmTrab", "Trabajadores", 1, "Personal");
    EXPECT_TRUE(avisos_->mostrados.empty());
}
