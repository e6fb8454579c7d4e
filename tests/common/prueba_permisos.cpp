// Menu rights, the module check, a rights read that fails, the use count
// of windows and the control look-up by name.
#include <QSettings>
#include <QTemporaryDir>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "bd/conexion.h"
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
const char* const permisos_ilegibles = "No se pudo leer el permiso del usuario: ";
const char* const clave_invalida =
    "No se pudo leer el permiso del usuario: el usuario de la sesión no tiene una clave válida; cierre la "
    "empresa y vuelva a entrar";

// Every check of the user on the menu "79.599.430", as the failure it
// answers (nullopt when it answered).
std::vector<std::pair<const char*, std::function<std::optional<Fallo>()>>> cada_control(Conexion& c,
                                                                                        const QString& usuario)
{
    const auto fallo = [](const auto& r) {
        return r ? std::nullopt : std::optional<Fallo>(r.error());
    };
    const QString menu = QStringLiteral("79.599.430");
    return {
        {"permiso_menu",
         [=, &c] {
             return fallo(permiso_menu(c, usuario, menu));
         }},
        {"tiene_permiso del menú",
         [=, &c] {
             return fallo(tiene_permiso(c, usuario, permiso_modificar, menu));
         }},
        {"tiene_permiso del usuario",
         [=, &c] {
             return fallo(tiene_permiso(c, usuario, permiso_pagos, menu));
         }},
        {"permiso_accion",
         [=, &c] {
             return fallo(permiso_accion(c, usuario, permiso_modificar, menu));
         }},
        {"exigir_permiso",
         [=, &c] {
             return fallo(exigir_permiso(c, usuario, permiso_eliminar, menu));
         }},
        {"usuario_administrador",
         [=, &c] {
             return fallo(usuario_administrador(c, usuario));
         }},
        {"validar_acceso_modulo",
         [=, &c] {
             return fallo(validar_acceso_modulo(c, usuario));
         }},
    };
}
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
    EXPECT_EQ(permiso_menu(c(), usuario_, "79.599.430").valor_o(false), true);
    EXPECT_EQ(permiso_menu(c(), usuario_, "79.599.999").valor_o(true), false);
    usuario("V;7");
    EXPECT_EQ(permiso_menu(c(), usuario_, "79.599.430").valor_o(true), false);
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
        EXPECT_EQ(tiene_permiso(c(), "V;000000000", k.tipo, "79.599.430").valor_o(99), k.propio) << "tipo " << k.tipo;
        EXPECT_EQ(tiene_permiso(c(), "V;7", k.tipo, "79.599.430").valor_o(99), k.otro) << "tipo " << k.tipo;
    }
    // A menu item without a row of the user.
    EXPECT_EQ(tiene_permiso(c(), usuario_, permiso_lectura, "79.599.999").valor_o(99), 0);
    EXPECT_TRUE(avisos_->mostrados.empty());
}

TEST_P(Permisos, GuardarYEliminarEnUnaVentana)
{
    // The read-only flag refuses every change.
    EXPECT_EQ(permiso_accion(c(), usuario_, permiso_modificar, "79.599.430").valor_o(true), false);
    ASSERT_TRUE(ejecutar_sql(c(), "update permisologia set lectura=0 where men_id='79.599.430'"));
    EXPECT_EQ(permiso_accion(c(), usuario_, permiso_modificar, "79.599.430").valor_o(false), true);
    EXPECT_TRUE(exigir_permiso(c(), usuario_, permiso_modificar, "79.599.430"));
    EXPECT_EQ(permiso_accion(c(), usuario_, permiso_eliminar, "79.599.430").valor_o(true), false);
    EXPECT_EQ(permiso_accion(c(), "V;7", permiso_modificar, "79.599.430").valor_o(true), false);
    // Refused as a rule, in the words every window shows.
    const auto negado = exigir_permiso(c(), usuario_, permiso_eliminar, "79.599.430");
    ASSERT_FALSE(negado);
    EXPECT_EQ(negado.error().mensaje(), aviso_sin_permiso());
    EXPECT_TRUE(negado.error().es_regla());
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

// Rights that cannot be read are a failure, told as such, never taken for
// no right: the tables gone, or a user key that does not split.
TEST_P(Permisos, UnaLecturaFallidaNoEsFaltaDeDerecho)
{
    usuario("V000000000");
    for (const auto& [nombre, control] : cada_control(c(), usuario_)) {
        SCOPED_TRACE(nombre);
        const auto f = control();
        ASSERT_TRUE(f);
        EXPECT_EQ(f->mensaje(), clave_invalida);
        EXPECT_FALSE(f->es_regla());
    }
    usuario("V;000000000");
    ASSERT_TRUE(ejecutar_sql(c(), "drop table permisologia"));
    ASSERT_TRUE(ejecutar_sql(c(), "alter table vendedores rename to vendedores_fuera"));
    for (const auto& [nombre, control] : cada_control(c(), usuario_)) {
        SCOPED_TRACE(nombre);
        const auto f = control();
        ASSERT_TRUE(f);
        EXPECT_TRUE(f->mensaje().startsWith(permisos_ilegibles)) << f->mensaje().toStdString();
        EXPECT_FALSE(f->es_regla());
        EXPECT_FALSE(f->detalle().isEmpty());
    }
    // A kind no column holds reads nothing.
    EXPECT_EQ(tiene_permiso(c(), usuario_, 10, "79.599.430").valor_o(99), 0);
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

// The server's connection lost: every check says the rights were not read
// and why; inside a declared write, in that write's words.
class PermisosSinConexion : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::PrimerIngreso; }
};
TAZVEL_SOLO_SERVIDOR(PermisosSinConexion);

TEST_P(PermisosSinConexion, CadaControlDiceQueNoLeyoLosPermisos)
{
    ASSERT_NO_FATAL_FAILURE(perder_conexion());
    const QString perdida = "se perdió la conexión con el servidor; cierre la empresa y vuelva a entrar";
    for (const auto& [nombre, control] : cada_control(c(), "V;000000000")) {
        SCOPED_TRACE(nombre);
        const auto f = control();
        ASSERT_TRUE(f);
        EXPECT_EQ(f->mensaje(), permisos_ilegibles + perdida);
        EXPECT_EQ(f->tipo(), TipoFallo::BaseDatos);
    }
    const OperacionEnCurso anulando(c(), AccionSentencia::Anular, "enc_cxp");
    const auto anular = exigir_permiso(c(), "V;000000000", permiso_eliminar, "79.599.430");
    ASSERT_FALSE(anular);
    EXPECT_EQ(anular.error().mensaje(), "No se pudo anular el egreso: " + perdida);
    EXPECT_TRUE(avisos_->mostrados.empty());
}
