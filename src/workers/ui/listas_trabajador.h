#pragma once
// The worker window's read-only tabs and the validation-code dialog of the
// tax-id lookup: "Notas" (the worker's notes between two dates, each
// ticked for printing, "(Nuevo)" first), "Pagos" (his treasury income and
// expense movements, the annulled marked) and FrmCaptcha.
#include <QDialog>
#include <QWidget>
#include <vector>

#include "workers/notas_movimientos.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

class PaginaNotas : public QWidget {
    Q_OBJECT
public:
    explicit PaginaNotas(QWidget* padre = nullptr);
    // Every note of the worker (0: none).
    void cargar_notas(int id_trabajador);
    // The pickers set to the days of the worker's first and last note
    // (today when he has none).
    void fechas_de_notas();
    // Refills the list with the worker's notes: between the pickers' days
    // when `con_rango`, all otherwise.
    void buscar_notas(bool con_rango);
    // The worker and the ticked rows, which "Imprimir" hands the notes
    // report it opens.
    NotasParaImprimir notas_marcadas() const;
    // A double-click on a row: the note opened in "FrmNotasTrab" (the row's
    // id_mov, 0 on "(Nuevo)", and the worker handed over in sesion()), then
    // the list filled again as it was.
    void abrir_nota(QTreeWidgetItem* item);

    QTreeWidget* ListNotas;
    QDateEdit* DTPDesde;
    QDateEdit* DTPHasta;
    QPushButton* cmdimprimir;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    int id_trabajador_ = 0;
    bool con_rango_ = false;  // how the list was last filled
};

class PaginaPagos : public QWidget {
    Q_OBJECT
public:
    // The grid's columns.
    enum Columna {
        ColId,
        ColTipo,
        ColFecha,
        ColComprobante,
        ColNumero,
        ColCuenta,
        ColConcepto,
        ColEstado,
        ColumnasPagos
    };

    explicit PaginaPagos(QWidget* padre = nullptr);
    // Refills the grid with the worker's movements (0: empties it), an
    // annulled one marked "Anulado", greyed and struck through.
    void cargar_movimientos_trabajador(int id_trabajador);
    // A double-click on a row: its movement shown (ver_movimiento_registrado),
    // where a standing one is annulled with «Anular».
    void ver_movimiento(int fila);

    QTableWidget* fpPagos;

private:
    std::vector<MovimientoTrabajador> movimientos_;  // the grid's rows
};

// "Código Validación": the picture and the code typed under it.
class FrmCaptcha : public QDialog {
    Q_OBJECT
public:
    explicit FrmCaptcha(const QByteArray& imagen, QWidget* padre = nullptr);
    // The code accepted; empty when cancelled.
    QString codigo() const { return codigo_; }

    QLabel* pfoto;
    QLineEdit* txtcodigo;
    QPushButton* cmdAceptar;
    QPushButton* cmdCancelar;

private:
    QString codigo_;
};
