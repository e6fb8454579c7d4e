#pragma once
// Filter pieces the report windows share (their combos are filled by the
// catalogue, process and period fillers through ListaCombo):
//
//  - id_filtro: the id of a combo whose first entry ("(Todos)",
//    "(Seleccione)", "(Entidad Bancaria)") means no restriction;
//  - llenar_orden: a report's order choice, its index the key of the
//    report's order table (ClaveOrden, common/consulta_reporte.h);
//  - CampoTrabajador: the worker-code box "txtcodigo" beside the locked name
//    "txtNombre".
#include <QStringList>
#include <QWidget>
#include <optional>

class QComboBox;
class QDateEdit;
class QLineEdit;

// 0 at the first entry or none, else the entry's id (item_data_combo).
int id_filtro(const QComboBox* combo);
// Empties the combo, adds the choices and selects `indice` (the first one
// when it is out of the list).
void llenar_orden(QComboBox* combo, const QStringList& opciones, int indice = 0);
// The processed-payroll period of a process: choosing a process refills
// `periodos` with its processed periods (cargar_periodos, newest first; a
// failed read shows its message), choosing a period copies its dates into
// the two pickers (asignar_periodo).
void enlazar_periodos_procesados(QComboBox* procesos, QComboBox* periodos, QDateEdit* desde, QDateEdit* hasta);
// The worker order the pre-payroll window keeps (SistNPW, "RegORD", "Ord"),
// a list index that the windows reading it take in their own list; 0 when
// none is kept or it is no number.
int orden_guardado();

// Enter in a non-empty code opens the worker search (kind 10) seeded with
// the typed text; the chosen code goes back into the box, a cancelled search
// keeps the box as it was. Leaving the box shows the worker's name
// (nombre_completo_trabajador).
class CampoTrabajador : public QWidget {
    Q_OBJECT
public:
    explicit CampoTrabajador(QWidget* padre = nullptr);

    // The code typed as a whole number; none when empty or not a number.
    std::optional<int> codigo() const;
    // Opens the search seeded with the text.
    void buscar(const QString& texto);
    // Shows the name of the worker whose code is typed; a code that is no
    // number, or a failed look-up, leaves the name as it was.
    void mostrar_nombre();

    QLineEdit* txtcodigo;
    QLineEdit* txtNombre;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};
