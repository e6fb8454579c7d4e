// The personnel report windows offscreen: "Cumpleañeros del Mes" and
// "Horas extras por periodo" with their defaults, stored order and "Ver";
// "Reporte de Notas" built from what the worker's notes list hands over.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <memory>

#include "common/ajustes.h"
#include "common/ui/ventanas.h"
#include "hoja/ui/hoja_grid.h"
#include "payroll/ui/filtros_reporte.h"
#include "reports/apoyo_personal.h"
#include "reports/ui/frm_rep_cum.h"
#include "reports/ui/frm_rep_he.h"
#include "reports/ui/frm_rep_notas.h"
#include "reports/ui/ventanas_reports.h"
#include "support/ventanas_guion.h"
#include "workers/notas_movimientos.h"
#include "workers/ui/listas_trabajador.h"

// Covers three report windows: birthdays, overtime and worker notes. The first two are checked for
// their defaults and an empty sheet, then given data and filters and run with verReporte. The
// notes report has no filters to set here: it gets its rows as an argument from PaginaNotas, so
// the test goes from the list, through the recorded opening request, to the finished sheet.
// Windows built directly take a date, which keeps the expected texts fixed.
class VentanasCumpleanerosHorasNotas : public PruebaPersonal {
protected:
    void preparar() override
    {
        PruebaPersonal::preparar();
        registrar_ventanas_reports();
    }
};
TAZVEL_SOLO_ESCRITORIO(VentanasCumpleanerosHorasNotas);

TEST_P(VentanasCumpleanerosHorasNotas, CumpleanerosOrdenGuardadoYVer)
{
    {
        // The first window lives in a block of its own, so it is gone before the order is stored.
        std::unique_ptr<QWidget> w(crear_ventana(QStringLiteral("FrmRepCum")));
        auto* v = qobject_cast<FrmRepCum*>(w.get());
        ASSERT_TRUE(v);
        EXPECT_EQ(v->cmbOrdenar->currentText(), "Apellido");  // nothing stored
    }
    // The stored order is read when a window is built, so it has to be saved before the next one;
    // "2" comes back as "Cedula".
    guardar_ajuste(QStringLiteral("SistNPW"), QStringLiteral("RegORD"), QStringLiteral("Ord"), QStringLiteral("2"));
    // The date passed takes the place of today's, so the defaults below do not depend on the day
    // of the run.
    FrmRepCum v(nullptr, QDate(2025, 1, 15));
    EXPECT_EQ(v.windowTitle(), "Cumpleañeros del Mes");
    EXPECT_EQ(v.cmbOrdenar->currentText(), "Cedula");
    EXPECT_EQ(v.cmbMes->currentText(), "Diciembre");
    EXPECT_EQ(v.txtAnio->text(), "2025");
    EXPECT_EQ(v.cmbNomina->currentText(), "(Todos)");
    EXPECT_EQ(v.cmbDpto->currentText(), "(Todos)");
    EXPECT_EQ(v.cmbGrupo->currentText(), "Tipo Trabajador");
    const Hoja& h = v.fpReporte->hoja();
    EXPECT_EQ(h.filas(), 0);  // no heading before the first "Ver"
    EXPECT_EQ(h.columnas(), 6);

    // Gives worker 4 a birthday in March, the month chosen next.
    poner(4, "fecha_nac", QDate(1985, 3, 20));
    // Entry 3 is March, as the heading confirms with "Marzo / 2025".
    v.cmbMes->setCurrentIndex(3);
    v.chkIngreso->setChecked(false);
    v.cmbNomina->setCurrentIndex(v.cmbNomina->findData(2));
    v.verReporte();
    EXPECT_EQ(h.texto(1, 4), "LISTADO DE CUMPLEAÑEROS DEL MES Marzo / 2025");
    EXPECT_EQ(h.texto(3, 9), "Pedro Silva");  // not by surname: first name first
    EXPECT_TRUE(avisos_->textos().empty());
}

TEST_P(VentanasCumpleanerosHorasNotas, HorasExtrasTrabajadorNumerico)
{
    std::unique_ptr<QWidget> w(crear_ventana(QStringLiteral("FrmRepHe")));
    auto* v = qobject_cast<FrmRepHe*>(w.get());
    ASSERT_TRUE(v);
    EXPECT_EQ(v->windowTitle(), "Horas extras por periodo");
    EXPECT_EQ(v->DTPDesde->date(), QDate::currentDate());
    EXPECT_EQ(v->DTPHasta->date(), QDate::currentDate());
    const Hoja& h = v->fpReporte->hoja();
    EXPECT_EQ(h.filas(), 0);
    EXPECT_EQ(h.columnas(), 4);

    // 5 February lies between desde() and hasta(), the period set on the next lines, so this entry
    // belongs in the report.
    hora_extra(4, QDate(2024, 2, 5), 0, "1.5");
    v->DTPDesde->setDate(desde());
    v->DTPHasta->setDate(hasta());
    // The code has to be a number as a whole: "4x" is refused, not read as 4.
    v->trabajador->txtcodigo->setText(QStringLiteral("4x"));
    v->verReporte();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>({"Debe especificar un trabajador"}));
    // The refusal comes before the sheet is touched, so it is still empty.
    EXPECT_EQ(h.filas(), 0);
    v->trabajador->txtcodigo->setText(QStringLiteral("4"));
    v->verReporte();
    EXPECT_EQ(h.texto(1, 6), "(4) 10222333 Silva Pedro");
    EXPECT_EQ(h.texto(3, 9), "Total Horas Diurnas");
}

TEST_P(VentanasCumpleanerosHorasNotas, NotasMarcadasDeLaLista)
{
    sql("insert into notas (not_id, not_des) values (1,'Retardo'),(2,'Permiso')");
    // Eight times the sentence, long enough to need more than one line in its cell; the row
    // heights are compared at the end.
    const QString larga = QStringLiteral("Llegó tarde por una falla del transporte público ").repeated(8);
    // Three notes for the same worker on different days, entered oldest first, while the list
    // shows them newest first.
    sql("insert into ren_notas (fecha, observacion, id_nota, id_trab) values (?,?,1,3),(?,?,2,3),(?,?,1,3)",
        {QDate(2024, 3, 1), larga, QDate(2024, 3, 5), QStringLiteral("Médico"), QDate(2024, 3, 9),
         QStringLiteral("Sin marcar")});
    PaginaNotas notas;
    ASSERT_TRUE(notas.cmdimprimir->isEnabled());
    notas.cargar_notas(3);
    notas.DTPDesde->setDate(QDate(2024, 1, 1));
    notas.DTPHasta->setDate(QDate(2024, 12, 31));
    notas.buscar_notas(true);
    // The three notes plus the "(Nuevo)" entry.
    ASSERT_EQ(notas.ListNotas->topLevelItemCount(), 4);

    // "Imprimir" refreshes the list (every note ticked, "(Nuevo)" not) and
    // hands it over before the report opens.
    AbridorGuion abridor;
    // The callback stores the window here by reference, so that it outlives the click and can be
    // examined afterwards.
    std::unique_ptr<QWidget> reporte;
    // Does the work of the real opener. The request is already in pedidos when this runs, so
    // back() is the one just made, and its argument goes on to the window.
    abridor.al_abrir = [&reporte, &abridor] {
        reporte.reset(crear_ventana(QStringLiteral("FrmRepNotas"), nullptr, abridor.pedidos.back().argumento));
        reporte->show();
    };
    notas.cmdimprimir->click();
    ASSERT_EQ(abridor.pedidos.size(), 1u);
    EXPECT_EQ(abridor.pedidos[0].nombre, "FrmRepNotas");
    auto* v = qobject_cast<FrmRepNotas*>(reporte.get());
    ASSERT_TRUE(v);
    EXPECT_EQ(v->windowTitle(), "Reporte de Notas");
    const Hoja& h = v->fpReporte->hoja();
    EXPECT_EQ(h.texto(1, 4), "Notas trabajador 3 María Rojas al " + QDate::currentDate().toString("dd/MM/yyyy"));
    EXPECT_EQ(h.filas_congeladas(), 6);
    // The six frozen rows of heading and one row for each of the three notes.
    EXPECT_EQ(h.filas(), 9);

    // An unticked note stays out; the rest in the list's order (newest first).
    notas.ListNotas->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    // The worker's number travels with the ticked notes, and the heading of the report needs it.
    EXPECT_EQ(notas.notas_marcadas().id_trabajador, 3);
    // Built directly, with a fixed date, so that the heading can be compared as a constant text.
    FrmRepNotas fijo(notas.notas_marcadas(), nullptr, QDate(2024, 4, 2));
    fijo.show();
    const Hoja& f = fijo.fpReporte->hoja();
    EXPECT_EQ(f.texto(1, 4), "Notas trabajador 3 María Rojas al 02/04/2024");
    // Entry 1 of the list was the note of 09/03/2024, the newest, since "(Nuevo)" takes entry 0.
    // With it unticked, the notes of 5 and 1 March remain, in rows 7 and 8.
    EXPECT_EQ(filas_hoja(f, 6),
              QStringList({"Fecha|Motivo|Observación", "05/03/2024|Permiso|Médico", "01/03/2024|Retardo|" + larga}));
    EXPECT_TRUE(f.ver(3, 8).ajustar);
    // Row 8 holds the long text and row 7 the one word "Médico", so the wrapped row has to be the
    // taller one.
    EXPECT_GT(f.alto_fila(8), f.alto_fila(7));
    EXPECT_FALSE(f.ver(3, 8).bloqueada);
    EXPECT_TRUE(avisos_->textos().empty());
}
