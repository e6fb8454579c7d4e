// The attendance-sheet and salaries windows offscreen: the attendance
// sheet refused at opening (no day) with its designed rows kept, and a
// salaries "Ver".
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <memory>

#include "common/ui/controles.h"
#include "common/ui/ventanas.h"
#include "hoja/ui/hoja_grid.h"
#include "reports/apoyo_reportes.h"
#include "reports/ui/frm_asistencia.h"
#include "reports/ui/frm_sdos_bonos.h"
#include "reports/ui/ventanas_reports.h"

// Builds the attendance and the salaries window by name through crear_ventana and runs their
// reports. Each test reads the outcome from two places: the notices gathered in avisos_ and the
// cells of the window's sheet. The windows have to be registered in preparar, before a test asks
// for one. Cells are read as texto(column, row), so texto(1, filas()) is the first column of the
// last row.
class VentanasAsistenciaSueldos : public PruebaReportes {
protected:
    void preparar() override
    {
        PruebaReportes::preparar();
        registrar_ventanas_reports();
    }
};
TAZVEL_SOLO_ESCRITORIO(VentanasAsistenciaSueldos);

TEST_P(VentanasAsistenciaSueldos, AsistenciaPideLaFechaPrimero)
{
    std::unique_ptr<FrmAsistencia> v(qobject_cast<FrmAsistencia*>(crear_ventana(QStringLiteral("FrmAsistencia"))));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->windowTitle(), "Asistencias");
    // An invalid date means no day has been chosen, which is what makes the first run refuse.
    EXPECT_FALSE(fecha_opcional(v->DtpFecha).isValid());
    const Hoja& h = v->fpReporte->hoja();
    EXPECT_EQ(h.filas(), 3);
    v->verReporte();
    ASSERT_EQ(avisos_->mostrados.size(), 1u);
    EXPECT_TRUE(avisos_->mostrados.front().texto.contains(QStringLiteral("Debe especificar una fecha")));
    poner_fecha_opcional(v->DtpFecha, QDate(2024, 11, 7));
    v->cmbTipo->setCurrentIndex(v->cmbTipo->findData(2));
    v->verReporte();
    // The list is not cleared after the refusal, so a count still at 1 shows that the second run
    // added no notice.
    EXPECT_EQ(avisos_->mostrados.size(), 1u);
    EXPECT_EQ(h.texto(1, 2), "Jueves 07 de noviembre de 2024");
    EXPECT_EQ(h.texto(2, 4), "Silva Pedro");
}

TEST_P(VentanasAsistenciaSueldos, Sueldos)
{
    std::unique_ptr<FrmSdosBonos> v(qobject_cast<FrmSdosBonos*>(crear_ventana(QStringLiteral("FrmSdosBonos"))));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->windowTitle(), "Sueldos y Salarios");
    const Hoja& h = v->fpReporte->hoja();
    EXPECT_EQ(h.texto(3, 7), "Sueldo");
    EXPECT_FALSE(v->ChkLiquidado->isChecked());
    v->verReporte();
    EXPECT_TRUE(avisos_->mostrados.empty());
    EXPECT_EQ(h.texto(1, h.filas()), "Total trabajadores (4)");
}
