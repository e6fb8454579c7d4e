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

#include "accounting/consultas_accounting.h"
#include "accounting/ui/ventanas_accounting.h"
#include "annual/ui/ventanas_annual.h"
#include "benefits/ui/ventanas_benefits.h"
#include "common/sesion.h"
#include "common/ui/ventanas.h"
#include "definitions/consultas_definitions.h"
#include "definitions/ui/ventanas_definitions.h"
#include "liquidation/consultas_liquidation.h"
#include "liquidation/ui/ventanas_liquidation.h"
#include "loans/ui/ventanas_loans.h"
#include "masters/consultas_masters.h"
#include "masters/ui/ventanas_masters.h"
#include "office/consultas_office.h"
#include "office/ui/ventanas_office.h"
#include "payment/ui/ventanas_payment.h"
#include "payroll/ui/ventanas_payroll.h"
#include "reports/ui/ventanas_reports.h"
#include "shell/ui/ventanas_shell.h"
#include "statutory/ui/ventanas_statutory.h"
#include "support/base_prueba.h"
#include "support/ventanas_guion.h"
#include "tools/ui/ventanas_tools.h"
#include "treasury/consultas_treasury.h"
#include "treasury/ui/ventanas_treasury.h"
#include "workers/consultas_workers.h"
#include "workers/ui/ventanas_workers.h"

namespace {

class TitulosVentanas : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }
    void preparar() override
    {
        sesion().usuario_actual = QStringLiteral("CONTABLE");
        sesion().usuario_tipo_codigo = QStringLiteral("V;000000000");
        // As app/main.cpp registers them.
        registrar_ventanas_shell();
        registrar_ventanas_masters();
        registrar_ventanas_treasury();
        registrar_ventanas_workers();
        registrar_ventanas_definitions();
        registrar_ventanas_accounting();
        registrar_ventanas_payroll();
        registrar_ventanas_annual();
        registrar_ventanas_payment();
        registrar_ventanas_loans();
        registrar_ventanas_benefits();
        registrar_ventanas_liquidation();
        registrar_ventanas_statutory();
        registrar_ventanas_reports();
        registrar_ventanas_office();
        registrar_ventanas_tools();
        registrar_consultas_masters();
        registrar_consultas_treasury();
        registrar_consultas_workers();
        registrar_consultas_definitions();
        registrar_consultas_accounting();
        registrar_consultas_liquidation();
        registrar_consultas_office();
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
