// Every write of the statutory windows asks the rights of the window's menu
// first: a read-only user reads the refusal once, before any question, and
// the row stays as it was; a user with every right writes it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/ajustes.h"
#include "common/ui/escritorio.h"
#include "common/ui/ventanas.h"
#include "hoja/hoja.h"
#include "hoja/ui/hoja_grid.h"
#include "statutory/apoyo_faov.h"
#include "statutory/inces.h"
#include "statutory/ui/frm_ari.h"
#include "statutory/ui/frm_faov.h"
#include "statutory/ui/frm_inces.h"
#include "statutory/ui/frm_rnet.h"
#include "statutory/ui/ventanas_statutory.h"
#include "support/herramientas.h"
#include "support/derechos_ventanas.h"
#include "support/ventanas_guion.h"
#include "treasury/ui/frm_ing_egr.h"

// Each write is described once in escrituras() and run by probar(). The windows are opened inside
// the write itself, so each run starts from a new window under the rights it is given.
class DerechosLegales : public PruebaFaov {
protected:
    void preparar() override
    {
        PruebaFaov::preparar();
        registrar_ventanas_statutory();
        // Stands in for the desktop, so no program is started for a file the windows generate.
        instalar_abridor_escritorio([](const QUrl&) { return true; });
        guardar_ajuste(QStringLiteral("SistNPW"), QStringLiteral("RegAri"), QStringLiteral("sdop"),
                       QStringLiteral("0"));
    }
    void TearDown() override
    {
        // The opener is shared by the whole process and would otherwise stay in place for the
        // tests that follow.
        instalar_abridor_escritorio({});
        PruebaFaov::TearDown();
    }

    // One write: how the window is made to write under the rights given,
    // what is read back, before and after, and the answers it asks for.
    struct Escritura {
        const char* nombre;
        std::function<void(const Derechos&)> escribir;
        std::function<QString()> leer;
        // What `leer` gives while the write is refused, and below, once it has been allowed.
        QString antes;
        QString despues;
        // Answers to the yes/no questions, in the order they are asked; `entradas` are the texts
        // typed where a window asks for one.
        std::vector<bool> respuestas;
        std::vector<std::optional<QString>> entradas;
    };

    // The query runs each time the result is called, not here, so one reader serves before and
    // after the write. Only the pointer is kept: pass a string literal or text that lives as long.
    std::function<QString()> leer(const char* sql_lectura)
    {
        return [this, sql_lectura] {
            return uno(QString::fromUtf8(sql_lectura));
        };
    }
    template <typename V>
    std::unique_ptr<V> abrir(const char* nombre, const char* menu, const Derechos& d)
    {
        // The cast gives null when the name creates a window of another class. That is reported as
        // a failure here, and the rights are then not set.
        std::unique_ptr<V> v(qobject_cast<V*>(crear_ventana(QString::fromLatin1(nombre))));
        EXPECT_TRUE(v);
        if (v)
            bajo_menu(c(), v.get(), QString::fromLatin1(menu), d);
        return v;
    }
    // The FAOV of June 2025, listed under the stored affiliation number.
    std::unique_ptr<FrmFaov> faov(const Derechos& d)
    {
        auto v = abrir<FrmFaov>("FrmFaov", "11.003.015.005", d);
        v->DTPDesde->setDate(QDate(2025, 6, 1));
        v->DTPHasta->setDate(QDate(2025, 6, 30));
        v->chkLiq->setChecked(false);
        // Viewing the report stores the number in this box. With the one already stored, a case
        // that only needs the listing does not change it.
        v->txtNumero->setText(uno("select nro_afil from empresa"));
        return v;
    }
    std::unique_ptr<FrmRnet> rnet(const Derechos& d)
    {
        auto v = abrir<FrmRnet>("FrmRnet", "11.003.015.003", d);
        v->txtRuta->setText(carpeta_.path());
        v->DtpFecha->setDate(QDate(2025, 6, 30));
        // The listing must be built before a case edits it: its first worker stands at row 7.
        v->verReporte();
        return v;
    }

    // The cases share one database, so each one writes a value of its own. The server test takes
    // the first and the last by position: keep the FAOV account and the ARI percentages at the
    // ends.
    std::vector<Escritura> escrituras()
    {
        return {
            {"Cuenta del FAOV desde su título",
             [this](const Derechos& d) { faov(d)->doble_clic(6, 6); },
             leer("select count(*) from empresa where cc_fao='2.1.09'"),
             "0",
             "1",
             {},
             {QStringLiteral("2.1.09")}},
            {"Número de afiliación al ver el FAOV",
             [this](const Derechos& d) {
                 auto v = faov(d);
                 v->txtNumero->setText(QStringLiteral("A-77"));
                 v->verReporte();
             },
             leer("select count(*) from empresa where nro_afil='A-77'"),
             "0",
             "1",
             {},
             {}},
            {"Liquidar el FAOV",
             [this](const Derechos& d) {
                 auto v = faov(d);
                 v->verReporte();
                 // Set before the click because the payment dialog is modal and click() does not
                 // return until it closes. The timer fires inside the dialog, counts it and
                 // rejects it, so opening it is what this case measures.
                 QTimer::singleShot(0, [this] {
                     if (auto* pago = qobject_cast<FrmIngEgr*>(QApplication::activeModalWidget())) {
                         ++pagos_;
                         pago->reject();
                     }
                 });
                 v->cmdLiq->click();
                 // When the rights refuse the payment no dialog opens and the timer is still
                 // pending. It is run here, where it finds nothing to count, and not inside a
                 // later window.
                 QApplication::processEvents();
             },
             [this] { return QString::number(pagos_); },
             "0",
             "1",
             {},
             {}},
            {"Excluir un concepto del INCES",
             [this](const Derechos& d) {
                 auto v = abrir<FrmInces>("FrmInces", "11.003.009", d);
                 // A concept row as the detailed listing lays it.
                 Hoja& h = v->fpReporte->hoja();
                 h.poner_columnas(columna_id_inces);
                 h.poner_filas(8);
                 // The id column tells the double click which concept the row belongs to; 901 is
                 // the one read back below.
                 h.celda(columna_id_inces, 8).numero(901.0);
                 v->doble_clic(2, 8);
             },
             leer("select einces from trab_conceptos where id_concepto_nomina=901"),
             "0",
             "-1",
             {},
             {QStringLiteral("-1")}},
            {"Guardar el RNET",
             [this](const Derechos& d) {
                 auto v = rnet(d);
                 // Column 4 is Indigena. The case that generates the file edits column 5, so
                 // neither finds its value already written by the other.
                 v->fpReporte->hoja().celda(4, 7).valor(QStringLiteral("S"));
                 v->guardar();
             },
             leer("select count(*) from trabajador where Indigena='S'"),
             "0",
             "1",
             {true},
             {}},
            {"Generar el RNET",
             [this](const Derechos& d) {
                 auto v = rnet(d);
                 v->fpReporte->hoja().celda(5, 7).valor(QStringLiteral("S"));
                 // Generating also stores the sheet. The one question is answered No and the row
                 // is still expected to be written, so that answer does not decide the save.
                 v->cmdGenerar->click();
             },
             leer("select count(*) from trabajador where Discapauditiva='S'"),
             "0",
             "1",
             {false},
             {}},
            {"Porcentajes del ARI al verlo",
             [this](const Derechos& d) {
                 auto v = abrir<FrmAri>("FrmAri", "11.003.017", d);
                 v->txtcodigo->setText(QStringLiteral("1"));
                 // setText() does not emit editingFinished, so it is emitted by hand for the
                 // window to take the worker's code as typed.
                 emit v->txtcodigo->editingFinished();
                 // Typed with a decimal comma and read back from the company's record as 12.5.
                 v->txtGe->setText(QStringLiteral("12,5"));
                 v->verReporte();
             },
             leer("select count(*) from empresa where gto_edu=12.5"),
             "0",
             "1",
             {},
             {}},
        };
    }

    // All the cases are tried against the same right, permiso_modificar.
    void probar(const Escritura& e)
    {
        probar_con_derechos(
            *avisos_, {e.nombre, permiso_modificar, e.escribir, e.leer, e.antes, e.despues, e.respuestas, e.entradas});
    }

    QTemporaryDir carpeta_;
    // Counts the payment dialogs opened. It is not reset between cases, so a second case that
    // opens one would no longer read "0" before its write.
    int pagos_ = 0;
};
TAZVEL_SOLO_ESCRITORIO(DerechosLegales);

TEST_P(DerechosLegales, CadaEscrituraPideSusDerechos)
{
    for (const Escritura& e : escrituras())
        probar(e);
}

// Adds nothing to the fixture; a separate type lets the server run have its own, shorter test.
class DerechosLegalesServidor : public DerechosLegales {};
TAZVEL_SOLO_SERVIDOR(DerechosLegalesServidor);

TEST_P(DerechosLegalesServidor, CuentaDelFaovYPorcentajesDelAri)
{
    // The list is kept in a variable because front() and back() return references into it.
    const auto todas = escrituras();
    probar(todas.front());
    probar(todas.back());
}
