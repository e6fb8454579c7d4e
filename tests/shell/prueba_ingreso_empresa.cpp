// The log-on's core on both kinds: the chosen company opened on a connection
// of its own with the user found there, while the shared connection and the
// session stay as they were; the refusals before anything is opened.
#include <gtest/gtest.h>

#include <memory>

#include "apoyo_inicio.h"
#include "bd/consulta.h"
#include "common/sesion.h"
#include "schema/semillas.h"
#include "shell/ingreso.h"
#include "support/base_prueba.h"

namespace {

// Opens a company at log-on through abrir_empresa_ingreso, on both database kinds, and checks its
// three outcomes: an opened company with its user, a success without a company, and an error with
// its message. The requests come from peticion(), which needs the start-up environment and the
// base that SetUp makes ready. The success test notes the connection's identity and the session's
// user before the call and compares them afterwards. The refusal test changes one request step by
// step.
class IngresoEmpresa : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::PrimerIngreso; }

    void SetUp() override
    {
        PruebaBD::SetUp();
        entorno_ = std::make_unique<EntornoInicio>();
    }
    void TearDown() override
    {
        // Released before the base class tears down, the reverse of the order in SetUp.
        entorno_.reset();
        PruebaBD::TearDown();
    }

    PeticionIngreso peticion(const QString& login, const QString& clave)
    {
        return peticion_ingreso(*entorno_, base_->parametros(),
                                es_servidor() ? PalabraInicio::Servidor : PalabraInicio::Escritorio, login, clave);
    }

    std::unique_ptr<EntornoInicio> entorno_;
};

TEST_P(IngresoEmpresa, AbreAparteConSuUsuario)
{
    // A campus other than 0, so that the check below shows it was read from the row.
    ASSERT_TRUE(ejecutar_sql(c(), QStringLiteral("update vendedores set campus=3 where id_login='CONTABLE'")));
    const PeticionIngreso p = peticion(QStringLiteral("CONTABLE"), clave_contable_inicial());
    sesion().usuario_actual = QStringLiteral("ANTERIOR");
    const QString antes = conexion().identidad();

    const auto r = abrir_empresa_ingreso(p);
    ASSERT_TRUE(r) << r.error().mensaje().toStdString();
    // Two layers: the result says whether the call failed, the optional inside whether a company
    // was opened. **r needs both.
    ASSERT_TRUE(r->has_value());
    const EmpresaIngreso& e = **r;
    EXPECT_EQ(e.usuario.nombre, QStringLiteral("CONTABLE"));
    EXPECT_EQ(e.usuario.login, QStringLiteral("CONTABLE"));
    EXPECT_EQ(e.usuario.tipo_codigo, QStringLiteral("V;000000000"));
    EXPECT_EQ(e.usuario.campus, 3);
    ASSERT_TRUE(e.conexion && e.conexion->abierta());
    EXPECT_EQ(e.conexion->tipo(), GetParam());
    EXPECT_EQ(
        valor_unico(*e.conexion, QStringLiteral("select count(*) from vendedores where id_login='CONTABLE'")).toInt(),
        1);
    // The upgrade runs on the company opened apart.
    actualizar_empresa_ingreso(*e.conexion);
    // Nothing of the program's own state moved.
    EXPECT_EQ(conexion().identidad(), antes);
    EXPECT_EQ(sesion().usuario_actual, QStringLiteral("ANTERIOR"));
    EXPECT_EQ(empresa_guardada(), QStringLiteral("(Ninguno)"));
}

TEST_P(IngresoEmpresa, RechazosSinAbrirNada)
{
    PeticionIngreso p = peticion(QStringLiteral("CONTABLE"), QStringLiteral("mala"));
    const auto mala = abrir_empresa_ingreso(p);
    ASSERT_FALSE(mala);
    EXPECT_EQ(mala.error().mensaje(), QStringLiteral("Usuario no Existe \rVerifique el login y password"));

    // Not an error but a success without a company. The request still carries the wrong password,
    // so the choice is settled before the user is checked.
    p.empresa = QStringLiteral("(Ninguno)");
    const auto ninguna = abrir_empresa_ingreso(p);
    ASSERT_TRUE(ninguna);
    EXPECT_FALSE(ninguna->has_value());

    // Blanks alone are refused, unlike "(Ninguno)".
    p.empresa = QStringLiteral("  ");
    const auto vacia = abrir_empresa_ingreso(p);
    ASSERT_FALSE(vacia);
    EXPECT_EQ(vacia.error().mensaje(), QStringLiteral("Debe Seleccionar una empresa para continuar"));

    // The desktop word on both kinds; only the fixed beginning of the message is compared.
    p.palabra = PalabraInicio::Escritorio;
    p.empresa = QStringLiteral("PWS NADA");
    const auto sin_archivo = abrir_empresa_ingreso(p);
    ASSERT_FALSE(sin_archivo);
    EXPECT_TRUE(sin_archivo.error().mensaje().startsWith(QStringLiteral("Ha sucedido el siguiente error \r")));
}

TAZVEL_AMBOS_TIPOS(IngresoEmpresa);

}  // namespace
