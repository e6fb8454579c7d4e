// The worker window's sheet, notes and payments tabs, and its worker import.
#include <QAction>
#include <QDateEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <utility>
#include <vector>

#include "bd/consulta.h"
#include "common/sesion.h"
#include "common/ui/argumentos_ventana.h"
#include "common/ui/dialogo_archivo.h"
#include "masters/ui/enlace_tesoreria.h"
#include "hoja/hoja.h"
#include "support/base_prueba.h"
#include "support/herramientas.h"
#include "support/ventanas_guion.h"
#include "workers/ui/frm_trabajador.h"
#include "workers/ui/listas_trabajador.h"

namespace {

// Drives the worker window and its notes page through their widgets and checks the result against
// a small database. The fixture seeds one worker, two notes and one payment, and each test adds
// the rows or hooks it needs. Window tests set the worker in the session, build the window and
// attach it with bajo_menu before reading or clicking anything. The file dialog and the movement
// opener are replaced by installed callbacks that refer to a test's local variables, so each must
// be taken out again once its test is done with it.
class ListasVentanaTrabajador : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }
    void preparar() override
    {
        sesion().usuario_actual = "CONTABLE";
        // The import test expects this id, 13, as the imported worker's tipocargo.
        ASSERT_TRUE(ejecutar_sql(c(), "insert into trab_cargos (id_cargo, descripcion) values (13,'Sin cargo')"));
        ASSERT_TRUE(ejecutar_sql(c(),
                                 "insert into trabajador (id_trabajador, cedula, nombre, apellido, direccion, "
                                 "edo_civil, venezolano, sueldo, vendedor, instalador, cobrador, zurdo) values "
                                 "(7,'V-7','Ana','Díaz','Calle','Soltera','V',100,0,0,0,0)"));
        ASSERT_TRUE(ejecutar_sql(c(), "insert into notas (not_id, not_des) values (1,'Retardo')"));
        // Two different days, so that the date range and the newest-first order can be told apart.
        // The note ids are left to the database, so tests read them from the list.
        ASSERT_TRUE(ejecutar_sql(c(),
                                 "insert into ren_notas (fecha, observacion, id_nota, id_trab) values "
                                 "('2024-03-01','a',1,7),('2024-04-02','b',1,7)"));
        // Banco, nro_mov, comp_egr and status are left out on purpose: the payments tab must show
        // blanks for the first three and "Vigente" for the missing status.
        ASSERT_TRUE(ejecutar_sql(c(),
                                 "insert into enc_cxp (id_mov, fecha, concepto, id_trabajador, anticipo) "
                                 "values (3,'2024-02-01','Pago',7,0)"));
    }
    void TearDown() override
    {
        instalar_dialogo_archivo({});
        PruebaBD::TearDown();
    }
};
TAZVEL_SOLO_ESCRITORIO(ListasVentanaTrabajador);

}  // namespace

TEST_P(ListasVentanaTrabajador, AbreConFichaNotasYPagos)
{
    // An annulled expense stays in "Pagos" beside the standing one.
    ASSERT_TRUE(ejecutar_sql(c(),
                             "insert into enc_cxp (id_mov, banco, fecha, nro_mov, comp_egr, concepto, status, "
                             "id_trabajador, anticipo) values (4,'CAJA_PRINCIPAL','2024-01-15','123','00000004',"
                             "'Liquidación','ANULADO',7,0)"));
    // The window takes no worker as an argument, so the session has to name one before it is
    // built.
    sesion().id_trabajador_actual = 7;
    FrmTrab v;
    bajo_menu(c(), &v, "11.001.006");
    EXPECT_TRUE(v.boton_barra(5)->isEnabled());
    EXPECT_EQ(v.fpReporte->texto(4, 9), "Díaz Ana");
    EXPECT_EQ(v.fpReporte->texto(4, 24), "Venezolana");

    QTreeWidget* notas = v.notas->ListNotas;
    // "(Nuevo)" plus the two seeded notes. The check is fatal because the lines below dereference
    // these items.
    ASSERT_EQ(notas->topLevelItemCount(), 3);
    EXPECT_EQ(notas->topLevelItem(0)->text(0), "(Nuevo)");
    EXPECT_EQ(notas->topLevelItem(0)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(notas->topLevelItem(1)->text(1), "02/04/2024");
    EXPECT_EQ(notas->topLevelItem(1)->checkState(0), Qt::Checked);
    // The range opens on the oldest and the newest note of the worker.
    EXPECT_EQ(v.notas->DTPDesde->date(), QDate(2024, 3, 1));
    EXPECT_EQ(v.notas->DTPHasta->date(), QDate(2024, 4, 2));

    // Narrowing the range lists the notes between the days only.
    v.notas->DTPDesde->setDate(QDate(2024, 4, 1));
    // From 1 April the note of 1 March drops out, leaving "(Nuevo)" and the one of 2 April.
    v.notas->buscar_notas(true);
    EXPECT_EQ(notas->topLevelItemCount(), 2);

    // Every column titled; the annulled movement marked, greyed and struck
    // through, the standing one not.
    QTableWidget* pagos = v.pagos->fpPagos;
    // horizontalHeaderItem returns null for a column whose header was never set, so an untitled
    // column would crash here rather than fail a comparison.
    QStringList titulos;
    for (int col = 0; col < pagos->columnCount(); ++col)
        titulos << pagos->horizontalHeaderItem(col)->text();
    EXPECT_EQ(titulos, (QStringList{"Id Movimiento", "Tipo", "Fecha", "Comprobante", "Nro. Movimiento", "Cuenta",
                                    "Concepto", "Estado"}));
    ASSERT_EQ(pagos->rowCount(), 2);
    const auto fila = [pagos](int f) {
        QStringList r;
        for (int col = 0; col < pagos->columnCount(); ++col)
            r << pagos->item(f, col)->text();
        return r;
    };
    EXPECT_EQ(fila(0), (QStringList{"3", "Egreso", "01/02/2024", "", "", "", "Pago", "Vigente"}));
    EXPECT_EQ(fila(1), (QStringList{"4", "Egreso", "15/01/2024", "00000004", "123", "CAJA PRINCIPAL", "Liquidación",
                                    "Anulado"}));
    for (int col = 0; col < pagos->columnCount(); ++col) {
        EXPECT_FALSE(pagos->item(0, col)->font().strikeOut());
        EXPECT_TRUE(pagos->item(1, col)->font().strikeOut());
        EXPECT_NE(pagos->item(1, col)->foreground().color(), pagos->item(0, col)->foreground().color());
    }

    // A double-click shows the row's movement through the treasury's
    // opener: the annulled one too, as it stands.
    std::vector<std::pair<bool, qint64>> vistos;
    instalar_abridor_movimiento([&vistos](bool ingreso, qint64 id, QWidget*) { vistos.emplace_back(ingreso, id); });
    // The signals are emitted directly, on different columns, since any cell of the row should
    // open its movement. Both rows are "Egreso", hence false in each pair.
    emit pagos->cellDoubleClicked(0, 1);
    emit pagos->cellDoubleClicked(1, 6);
    // Taken out before vistos goes out of scope, because the callback holds it by reference.
    instalar_abridor_movimiento({});
    EXPECT_EQ(vistos, (std::vector<std::pair<bool, qint64>>{{false, 3}, {false, 4}}));
}

// A double-click on a note hands it over to the note window with the
// worker ("(Nuevo)": 0), and the list is filled again once it closes.
TEST_P(ListasVentanaTrabajador, DobleClicAbreLaNota)
{
    PaginaNotas p;
    p.cargar_notas(7);
    ASSERT_EQ(p.ListNotas->topLevelItemCount(), 3);
    AbridorGuion abridor;
    std::vector<std::pair<int, int>> entregados;
    // Stands in for the user saving a note while the window is open. Each opening inserts one row,
    // which the list can show only if it is filled again afterwards.
    abridor.al_abrir = [&] {
        const auto* nota = argumento_ventana<PedidoNotaTrabajador>(abridor.pedidos.back().argumento);
        ASSERT_TRUE(nota);
        entregados.emplace_back(nota->id_trabajador, nota->id_mov);
        ASSERT_TRUE(ejecutar_sql(c(),
                                 "insert into ren_notas (fecha, observacion, id_nota, id_trab) values "
                                 "('2024-05-01','c',1,7)"));
    };
    QTreeWidgetItem* primera = p.ListNotas->topLevelItem(1);
    // Read before the double-click, since refilling the list may delete the item that primera
    // points to.
    const int id_mov = primera->text(3).toInt();
    emit p.ListNotas->itemDoubleClicked(primera, 0);
    emit p.ListNotas->itemDoubleClicked(p.ListNotas->topLevelItem(0), 0);
    ASSERT_EQ(abridor.pedidos.size(), 2u);
    EXPECT_EQ(abridor.pedidos[0].nombre, "FrmNotasTrab");
    EXPECT_EQ(entregados, (std::vector<std::pair<int, int>>{{7, id_mov}, {7, 0}}));
    // "(Nuevo)", two seeded notes and one more from each of the two double-clicks.
    ASSERT_EQ(p.ListNotas->topLevelItemCount(), 5);
    EXPECT_EQ(p.ListNotas->topLevelItem(1)->text(1), "01/05/2024");
}

TEST_P(ListasVentanaTrabajador, ImportarTrabajadores)
{
    QTemporaryDir dir;
    // The temporary directory deletes its contents when destroyed, so dir must outlive the click
    // that reads this file.
    const QString ruta = archivo_de_prueba(dir.path(), "X;V-8;;Luis;Paz;;;;;;;;10;Activo;Venezolano;1;1;0;;\n");
    instalar_dialogo_archivo([&](const QString&, QWidget*) { return ruta; });
    sesion().id_trabajador_actual = 0;
    FrmTrab v;
    bajo_menu(c(), &v, "11.001.006");
    ASSERT_TRUE(v.cmdITrab->isEnabled());
    // The answers are queued beforehand, yes and then two noes, because the questions come up
    // while click() is still running.
    for (bool si : {true, false, false})
        avisos_->responder(si);
    v.cmdITrab->click();
    EXPECT_EQ(avisos_->textos().back(), "Proceso Realizado Con Éxito!!\nRegistros importados: 1");
    // The seeded worker is 7, so the imported one is looked up as 8.
    EXPECT_EQ(valor_unico(c(), "select tipocargo from trabajador where id_trabajador=8").toInt(), 13);
}
