// Every window the program registers, made by name on a new company as the
// menus make it, has a title of its own: not empty, not a designer's
// placeholder ("Form2"), not its own name.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <memory>

#include "app/registro.h"
#include "common/sesion.h"
#include "common/ui/ventanas.h"
#include "support/base_prueba.h"
#include "support/ventanas_guion.h"

namespace {

class TitulosVentanas : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }
    void preparar() override
    {
        sesion().usuario_actual = QStringLiteral("CONTABLE");
        sesion().usuario_tipo_codigo = QStringLiteral("V;000000000");
        registrar_ventanas();
        registrar_consultas();
    }
};
TAZVEL_SOLO_ESCRITORIO(TitulosVentanas);

TEST_P(TitulosVentanas, CadaVentanaConSuTitulo)
{
    // What a window opens by name while it is made is recorded, not opened;
    // a dialog that a window shows while it is made is closed.
    AbridorGuion abridor;
    QTimer cerrar_modales;
    QObject::connect(&cerrar_modales, &QTimer::timeout, [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            d->reject();
    });
    cerrar_modales.start(20);
    static const QRegularExpression marcador(QStringLiteral("^(Form|Frm|Command|Dialog)\\d*$"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QStringList nombres = ventanas_registradas();
    ASSERT_GT(nombres.size(), 100);
    QWidget padre;
    int hechas = 0;
    for (const QString& nombre : nombres) {
        SCOPED_TRACE(nombre.toStdString());
        const std::size_t avisos_antes = avisos_->mostrados.size();
        std::unique_ptr<QWidget> w(crear_ventana(nombre, &padre));
        // One that needs what its opener hands it (a named-table editor
        // without its table says so) is not looked at.
        if (!w || avisos_->mostrados.size() > avisos_antes)
            continue;
        ++hechas;
        const QString titulo = w->windowTitle().trimmed();
        EXPECT_FALSE(titulo.isEmpty());
        EXPECT_FALSE(marcador.match(titulo).hasMatch()) << titulo.toStdString();
        EXPECT_NE(titulo.compare(nombre, Qt::CaseInsensitive), 0) << titulo.toStdString();
    }
    EXPECT_GT(hechas, 100);
}

}  // namespace
