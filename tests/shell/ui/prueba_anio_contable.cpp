// A clerk's year on a new company: the user made with it opens the
// maintenance window, whose default payroll set-up lays the processes the
// special runs need; a fortnight run and converted, then profit sharing
// over the three workers gives their lines and receipts.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <memory>

#include "annual/recibos_vacaciones.h"
#include "annual/ui/frm_utilidades.h"
#include "bd/consulta.h"
#include "common/permisos.h"
#include "common/sesion.h"
#include "common/ui/controles.h"
#include "common/ui/sesion_ventanas.h"
#include "engine/prenomina.h"
#include "payroll/conversion_nomina.h"
#include "shell/principal.h"
#include "shell/ui/apoyo_ventanas.h"
#include "shell/ui/mdi_principal.h"
#include "support/base_prueba.h"
#include "support/herramientas.h"
#include "support/ventanas_guion.h"
#include "tools/variables_defecto.h"
#include "workers/datos_adicionales.h"
#include "workers/trabajador.h"

namespace prueba_anio_contable {

// The default set-up's processes.
constexpr int quincenal = 1;
constexpr int utilidades = 6;

class AnioContable : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }

    void preparar() override
    {
        // CONTABLE, the company's only user, is the one logged on.
        sesion().usuario_actual = QStringLiteral("CONTABLE");
        sesion().usuario_tipo_codigo = QStringLiteral("V;000000000");
        guardar_login(QStringLiteral("CONTABLE"));
    }

    // A worker typed as the worker window saves him.
    int trabajador(const QString& nombre, const QString& cedula)
    {
        Trabajador t;
        t.cedula = cedula;
        t.nombre = nombre;
        t.apellido = QStringLiteral("Pérez");
        t.fecha_ing = QDate(2024, 1, 15);
        t.cond_laboral = QStringLiteral("Activo");
        t.tipotrabajador = 1;
        t.tipocargo = 1;
        t.tipoturno = 1;
        t.dpto = 1;
        t.sueldo = QStringLiteral("4500,00");
        const auto r = guardar_trabajador(c(), contexto_de(sesion()), t, std::nullopt, {});
        EXPECT_TRUE(r) << r.error().mensaje().toStdString();
        if (!r)
            return 0;
        // His additional data, as the window's tab makes them for a new worker.
        EXPECT_TRUE(crear_adicionales(c(), r->id).ok());
        return r->id;
    }

    // The first fortnight of November, run and converted.
    void quincena()
    {
        ParametrosPrenomina p;
        p.desde = QDate(2025, 11, 1);
        p.hasta = QDate(2025, 11, 15);
        p.id_proceso = quincenal;
        const ResultadoPrenomina r = calcular_prenomina(c(), p);
        ASSERT_TRUE(r.completada()) << r.estado.error().mensaje().toStdString();
        ASSERT_EQ(r.trabajadores, 3);
        SeleccionPrenomina s;
        s.id_proceso = quincenal;
        s.desde = p.desde;
        s.hasta = p.hasta;
        const auto convertida = convertir_en_nomina(c(), s, false);
        ASSERT_TRUE(convertida) << convertida.error().mensaje().toStdString();
        ASSERT_GT(convertida->lineas, 0);
    }
};
TAZVEL_SOLO_ESCRITORIO(AnioContable);

TEST_P(AnioContable, ContableEsAdministradorYAbreVerAyuda)
{
    EXPECT_EQ(usuario_administrador().valor_o(false), true);
    std::vector<QString> abiertas;
    registrar_ventana_falsa(QStringLiteral("FrmVayuda"),
                            [&abiertas](const QString& nombre, bool) { abiertas.push_back(nombre); });
    auto* principal = new MDIPrincipal;
    principal->show();
    principal->accion(QStringLiteral("mn_vayuda"))->trigger();
    EXPECT_TRUE(avisos_->mostrados.empty()) << avisos_->mostrados.front().texto.toStdString();
    EXPECT_EQ(abiertas, std::vector<QString>{QStringLiteral("FrmVayuda")});
    principal->close();
    delete principal;
    olvidar_ventana(QStringLiteral("FrmVayuda"));
}

TEST_P(AnioContable, UtilidadesTrasLaConfiguracionPorDefecto)
{
    // The workers typed, then the default set-up (each gets its additional
    // data), then the first fortnight.
    const int a = trabajador(QStringLiteral("Ana"), QStringLiteral("11111111"));
    const int b = trabajador(QStringLiteral("Beto"), QStringLiteral("22222222"));
    const int d = trabajador(QStringLiteral("Dora"), QStringLiteral("33333333"));
    ASSERT_TRUE(a > 0 && b > 0 && d > 0);
    ASSERT_TRUE(cargar_variables_defecto(c()).ok());
    quincena();
    if (HasFatalFailure())
        return;

    AbridorGuion abridor;
    FrmUtilidades w;
    bajo_menu(c(), &w, QStringLiteral("11.002.007"));
    ASSERT_EQ(w.cmbProcesos->count(), 1);
    w.cmbProcesos->setCurrentIndex(w.cmbProcesos->findData(utilidades));
    w.DTPFecha->setDate(QDate(2025, 12, 15));
    poner_fecha_opcional(w.DtpCorte, QDate(2025, 12, 15));
    poner_fecha_opcional(w.DtpVdesde, QDate(2025, 11, 1));
    poner_fecha_opcional(w.DtpVHasta, QDate(2025, 11, 30));
    w.verReporte();
    ASSERT_TRUE(avisos_->mostrados.empty()) << avisos_->mostrados.front().texto.toStdString();
    ASSERT_TRUE(w.contar_fpListado());

    w.cmdProcesar->click();
    ASSERT_FALSE(avisos_->mostrados.empty());
    EXPECT_EQ(avisos_->mostrados.back().texto, "Proceso realizado con Éxito!!");
    EXPECT_EQ(
        valor_unico(c(), "select count(distinct id_trabajador) from trab_pre_nomina where id_proceso=?", {utilidades})
            .toInt(),
        3);

    // Each worker's receipt, with his profit sharing.
    EntradaRecibosVac e;
    e.seleccion.modo_recibo = 0;
    e.seleccion.id_proceso = utilidades;
    e.seleccion.desde = QDate(2025, 12, 15);
    e.seleccion.hasta = QDate(2025, 12, 15);
    const auto recibos = leer_recibos_vac(c(), e);
    ASSERT_TRUE(recibos) << recibos.error().mensaje().toStdString();
    ASSERT_EQ(recibos->recibos.size(), 3u);
    for (const ReciboVac& r : recibos->recibos) {
        SCOPED_TRACE(r.fila.trabajador.toStdString());
        EXPECT_FALSE(r.lineas.empty());
    }
}

TEST_P(AnioContable, UtilidadesSinNadaQueHacerSeRehusa)
{
    // The default set-up's processes, no worker in service on the date.
    ASSERT_TRUE(cargar_variables_defecto(c()).ok());
    const int a = trabajador(QStringLiteral("Ana"), QStringLiteral("11111111"));
    ASSERT_GT(a, 0);
    AbridorGuion abridor;
    FrmUtilidades w;
    bajo_menu(c(), &w, QStringLiteral("11.002.007"));
    w.cmbProcesos->setCurrentIndex(w.cmbProcesos->findData(utilidades));
    // Paid before he came: the grid lists him, the run finds nobody.
    w.DTPFecha->setDate(QDate(2023, 12, 15));
    vaciar_fecha(w.DtpCorte);
    poner_fecha_opcional(w.DtpVdesde, QDate(2023, 11, 1));
    poner_fecha_opcional(w.DtpVHasta, QDate(2023, 11, 30));
    w.verReporte();
    avisos_->mostrados.clear();
    w.cmdProcesar->click();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"No hay trabajadores para procesar en la selección"});
    EXPECT_EQ(valor_unico(c(), "select count(*) from trab_pre_nomina").toInt(), 0);
    EXPECT_TRUE(abridor.pedidos.empty());
}

TEST_P(AnioContable, UtilidadesQueNoPaganANadieSeRehusan)
{
    // The clerk's way without the set-up: the starting process UTILIDADES
    // flagged and given a concept, a fortnight of December converted, and
    // the salary range left on November, which holds no salary: every
    // base is 0, and so is every line.
    for (const char* n : {"11111111", "22222222", "33333333"})
        ASSERT_GT(trabajador(QStringLiteral("Ana"), QString::fromLatin1(n)), 0);
    ParametrosPrenomina p;
    p.desde = QDate(2026, 12, 1);
    p.hasta = QDate(2026, 12, 15);
    p.id_proceso = quincenal;
    ASSERT_TRUE(calcular_prenomina(c(), p).completada());
    SeleccionPrenomina s;
    s.id_proceso = quincenal;
    s.desde = p.desde;
    s.hasta = p.hasta;
    ASSERT_TRUE(convertir_en_nomina(c(), s, false));
    ASSERT_TRUE(ejecutar_sql(c(), "update trab_tipo_nomina set utilidad=-1 where id_tipo_nomina=6").ok());
    ASSERT_TRUE(ejecutar_sql(c(),
                             "insert into trab_conceptos (Id_tipo_nomina, id_concepto, descripcion, "
                             "tipo_concepto, tipo_movimiento, valor_manual, sueldo_integral, recibo, formula, "
                             "prioridad, prestamo, prestaciones, vacaciones, aportes) values (6,'PUTI',"
                             "'UTILIDADES','Asignación','Total',0,0,-1,'TSDOINTU*2',1,0,0,0,0)")
                    .ok());
    AbridorGuion abridor;
    FrmUtilidades w;
    bajo_menu(c(), &w, QStringLiteral("11.002.007"));
    w.cmbProcesos->setCurrentIndex(w.cmbProcesos->findData(utilidades));
    w.DTPFecha->setDate(QDate(2026, 12, 15));
    vaciar_fecha(w.DtpCorte);
    poner_fecha_opcional(w.DtpVdesde, QDate(2026, 11, 1));
    poner_fecha_opcional(w.DtpVHasta, QDate(2026, 11, 30));
    w.verReporte();
    ASSERT_TRUE(w.contar_fpListado());
    avisos_->mostrados.clear();
    w.cmdProcesar->click();
    ASSERT_EQ(avisos_->mostrados.size(), 1u);
    EXPECT_TRUE(avisos_->mostrados[0].texto.startsWith("No hay trabajadores para procesar en la selección\n"))
        << avisos_->mostrados[0].texto.toStdString();
    EXPECT_EQ(valor_unico(c(), "select count(*) from trab_pre_nomina").toInt(), 0);
    EXPECT_TRUE(abridor.pedidos.empty());

    // With the range that holds the fortnight, each is paid.
    poner_fecha_opcional(w.DtpVdesde, QDate(2026, 12, 1));
    poner_fecha_opcional(w.DtpVHasta, QDate(2026, 12, 31));
    w.verReporte();
    avisos_->mostrados.clear();
    w.cmdProcesar->click();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"Proceso realizado con Éxito!!"});
    EXPECT_EQ(valor_unico(c(), "select count(*) from trab_pre_nomina where id_proceso=6 and monto>0").toInt(), 3);
}

}  // namespace prueba_anio_contable
