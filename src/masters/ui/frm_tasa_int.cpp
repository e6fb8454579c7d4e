/*
 * Shows a year's monthly rates in a fixed grid of twelve rows and lets the user open new years.
 * Each figure lives twice in its cell: exact under rol_figura, which is what gets saved, and as
 * display text. ver_periodo loads a year, unlocks the months it has and notes them in meses_;
 * guardar sends just those months, so the grid's flags and meses_ must change together, as
 * inic_mstasa does when it empties both. FrmPeriodos creates the years ticked in its list, and
 * FrmTasaInt refills its combo once that dialog closes.
 */
#include "masters/ui/frm_tasa_int.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/auditoria.h"
#include "common/avisos.h"
#include "common/formato.h"
#include "common/registro.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/sesion_ventanas.h"
#include "masters/tasa_interes.h"

namespace {

// The exact figure of a cell; what it shows is that figure at the column's
// decimals.
constexpr int rol_figura = Qt::UserRole;

// Columns count from the month column at 0, so 1 is "%", 2 is "Utilidad" and 3 is "Vacaciones";
// moving a column means changing this test.
int decimales_columna(int columna)
{
    return columna == 2 ? 5 : 2;  // "Utilidad" 5, "%" and "Vacaciones" 2
}

// The figure with the column's decimals at least: one that has more shows
// them all, never rounded ("Guardar" refuses what its column cannot hold).
QString texto_figura(const Decimal& v, int columna)
{
    // In the "%" column 12.5 equals itself rounded to 2 decimals and is shown with two; 12.345
    // does not, so all three of its decimals are shown. The user thus sees the figure that will be
    // sent.
    const int decimales = decimales_columna(columna);
    return v.redondeado(decimales) == v ? v.texto(decimales) : v.texto();
}

// Writes both roles in one go. Setting only the text would leave the old figure to be saved, and
// setting only the figure would leave the old text on screen.
void poner_figura(QTableWidgetItem* item, int columna, const Decimal& v)
{
    item->setData(rol_figura, QVariant::fromValue(v));
    item->setText(texto_figura(v, columna));
}

// Number cells: typed as a box takes a number ("1,5" or "1.5"); a text
// that is no number leaves the figure as it was and is said, naming it. What its column cannot
// hold is refused by "Guardar", naming the figure, the month and the limit.
class DelegadoFigura : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* padre, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        // A plain line edit, since a cell's figure is a Decimal and not a type Qt has an editor
        // for. The view disposes of the editor, and the casts below rely on its being a QLineEdit.
        return new QLineEdit(padre);
    }
    void setEditorData(QWidget* editor, const QModelIndex& i) const override
    {
        // Starts from the exact figure and not from the cell's text, so opening and closing an
        // editor does not depend on how the column is displayed.
        static_cast<QLineEdit*>(editor)->setText(numero_en_caja(i.data(rol_figura).value<Decimal>()));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& i) const override
    {
        // Named as "Guardar" names a figure: its column and its month.
        const QString campo = QStringLiteral("%1 del mes %2")
                                  .arg(modelo->headerData(i.column(), Qt::Horizontal).toString())
                                  .arg(i.row() + 1);
        // Typing in the first row under "Utilidad" is named "Utilidad del mes 1".
        const auto v = numero_de_campo(campo, static_cast<QLineEdit*>(editor)->text());
        if (!v) {
            mostrar_error(v.error());
            // Leaving before either write is what keeps the old figure and its text in step.
            return;
        }
        modelo->setData(i, QVariant::fromValue(*v), rol_figura);
        modelo->setData(i, texto_figura(*v, i.column()), Qt::DisplayRole);
    }
};

}  // namespace

FrmTasaInt::FrmTasaInt(QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmTasaInt"));
    setWindowTitle(QStringLiteral("Tasa de Interés"));
    setModal(true);

    cmbperiodo = new QComboBox(this);
    cmbperiodo->setObjectName(QStringLiteral("cmbperiodo"));
    cmbperiodo->setMinimumWidth(90);
    cmbVer = new QPushButton(QStringLiteral("Ver"), this);
    cmbVer->setObjectName(QStringLiteral("cmbVer"));
    cmdAdd = new QPushButton(QStringLiteral("+"), this);
    cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    cmdGuardar = new QPushButton(QStringLiteral("Guardar"), this);
    cmdGuardar->setObjectName(QStringLiteral("cmdGuardar"));
    // Push buttons in a QDialog are auto-default, so Enter could otherwise press one of them while
    // figures are being typed.
    for (QPushButton* b : {cmbVer, cmdAdd, cmdGuardar})
        b->setAutoDefault(false);
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(new QLabel(QStringLiteral("Periodo:"), this));
    arriba->addWidget(cmbperiodo);
    arriba->addWidget(cmbVer);
    arriba->addWidget(cmdAdd);
    arriba->addStretch();
    arriba->addWidget(cmdGuardar);

    fpTasa = new QTableWidget(12, 4, this);
    fpTasa->setObjectName(QStringLiteral("fpTasa"));
    fpTasa->setHorizontalHeaderLabels(
        {QStringLiteral("Mes"), QStringLiteral("%"), QStringLiteral("Utilidad"), QStringLiteral("Vacaciones")});
    fpTasa->verticalHeader()->hide();
    // The table does not take ownership of a delegate; making it the parent is what frees it.
    fpTasa->setItemDelegate(new DelegadoFigura(fpTasa));
    fpTasa->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int fila = 0; fila < 12; ++fila) {
        auto* mes = new QTableWidgetItem(QString::number(fila + 1));
        // Enabled only, so the month can be neither selected nor edited and the delegate does not
        // open on column 0.
        mes->setFlags(Qt::ItemIsEnabled);
        mes->setBackground(color_diseno_gris());
        mes->setTextAlignment(Qt::AlignCenter);
        fpTasa->setItem(fila, 0, mes);
        for (int col = 1; col < 4; ++col) {
            auto* figura = new QTableWidgetItem;
            figura->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Every cell gets its item here and keeps it; later code changes the items without
            // testing for null, so none may be removed.
            fpTasa->setItem(fila, col, figura);
        }
    }
    fpTasa->setWordWrap(false);
    fpTasa->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    fpTasa->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    fpTasa->setColumnWidth(0, 44);
    // Tall enough for all twelve months without scrolling: a header of 25 and rows of 30 would
    // give 25 + 360 + 4 = 389.
    fpTasa->setMinimumSize(380, fpTasa->horizontalHeader()->height() + 12 * fpTasa->rowHeight(0) + 4);

    auto* todo = new QVBoxLayout(this);
    todo->addSpacing(18);  // the company label
    todo->addLayout(arriba);
    todo->addWidget(fpTasa);
    todo->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmbVer, &QPushButton::clicked, this, &FrmTasaInt::ver_periodo);
    // Picking a year loads it at once, and the -1 of a cleared selection is passed over. "Ver" is
    // still needed to read the same year again, which drops figures typed but not saved.
    connect(cmbperiodo, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            ver_periodo();
    });
    connect(cmdAdd, &QPushButton::clicked, this, &FrmTasaInt::agregar_periodos);
    connect(cmdGuardar, &QPushButton::clicked, this, &FrmTasaInt::guardar);

    adjustSize();
    aplicar_estilo(this);
    mostrar_empresa(this);
    cargar_periodos_tasa();
    // Until this runs the new items are blank and have Qt's default flags, which allow editing.
    inic_mstasa();
    registrar_auditoria(QStringLiteral("Entró al formulario tasa de interes "), QString());
}

// Back to the state with no year shown: figures at zero, cells locked and no month noted for
// saving.
void FrmTasaInt::inic_mstasa()
{
    meses_.clear();
    for (int fila = 0; fila < 12; ++fila) {
        for (int col = 1; col < 4; ++col) {
            QTableWidgetItem* item = fpTasa->item(fila, col);
            poner_figura(item, col, Decimal());
            // Only the months of the year shown can be typed into.
            item->setFlags(Qt::NoItemFlags);
        }
    }
}

void FrmTasaInt::cargar_periodos_tasa()
{
    // Adding the first item to an empty combo selects it and would load that year unasked. The
    // blocker lifts itself on either return.
    const QSignalBlocker quieto(cmbperiodo);
    cmbperiodo->clear();
    const auto anios = periodos_tasa(conexion());
    if (!anios) {
        mostrar_error(anios.error());
        return;
    }
    for (const int anio : *anios)
        cmbperiodo->addItem(QString::number(anio));
    // No year is picked after a refill. The grid may still show the earlier year, but guardar
    // stops at the empty text until one is chosen.
    cmbperiodo->setCurrentIndex(-1);
}

void FrmTasaInt::ver_periodo()
{
    bool ok = false;
    const int anio = cmbperiodo->currentText().toInt(&ok);
    if (!ok)
        return;
    const auto meses = tasas_del_periodo(conexion(), anio);
    // Cleared before the result is tested, so after a failed read the grid does not show one
    // year's figures under another. That failure goes to the log and not to a message box.
    inic_mstasa();
    if (!meses) {
        qCWarning(registro_ventanas).noquote() << "tasa de interés de" << anio << ":" << meses.error().mensaje();
        return;
    }
    // Row n is month n: a month the year lacks stays greyed and is never
    // written.
    for (const TasaMes& m : *meses) {
        // A month outside 1 to 12 has no row, and item() would return null for it.
        if (m.mes < 1 || m.mes > 12)
            continue;
        const int fila = m.mes - 1;
        // In column order, so figuras[col - 1] fits: for month 3 the row is 2, and its utilidad,
        // figuras[1], lands in column 2.
        const Decimal figuras[3] = {m.porcentaje, m.utilidad, m.vacacion};
        for (int col = 1; col < 4; ++col) {
            QTableWidgetItem* item = fpTasa->item(fila, col);
            poner_figura(item, col, figuras[col - 1]);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        }
        // Noted together with the unlocking above; guardar skips a month missing from this set
        // even if its cells could be typed into.
        meses_.insert(m.mes);
    }
    registrar_auditoria(QStringLiteral("Visualizó los períodos de la tasa de interes "), QString());
}

void FrmTasaInt::guardar()
{
    if (!puede_escribir(this))
        return;
    if (cmbperiodo->currentText().isEmpty()) {
        mostrar_informacion(QStringLiteral("Seleccione un periodo para continuar"));
        return;
    }
    const int anio = cmbperiodo->currentText().toInt();
    std::vector<TasaMes> meses;
    for (int fila = 0; fila < 12; ++fila) {
        // A year holding only months 1 to 6 sends six entries; the zeros in the other rows are
        // filler and must not be stored as rates.
        if (!meses_.contains(fila + 1))
            continue;
        TasaMes m;
        m.mes = fila + 1;
        // Read from the exact figure, so the decimals shown have no effect on what is saved.
        m.porcentaje = fpTasa->item(fila, 1)->data(rol_figura).value<Decimal>();
        m.utilidad = fpTasa->item(fila, 2)->data(rol_figura).value<Decimal>();
        m.vacacion = fpTasa->item(fila, 3)->data(rol_figura).value<Decimal>();
        meses.push_back(m);
    }
    // The months go in a single call, changed or not. If it is refused the grid keeps the typed
    // figures.
    const auto r = guardar_tasas(conexion(), contexto_sesion(), anio, meses);
    if (!r) {
        mostrar_error(r.error());
        return;
    }
    mostrar_informacion(QStringLiteral("Proceso Completado"));
}

void FrmTasaInt::agregar_periodos()
{
    {
        // The inner block destroys the dialog before the combo is refilled. Its result is not
        // looked at, so the years are read again even after a cancel.
        FrmPeriodos periodos(this);
        periodos.exec();
    }
    cargar_periodos_tasa();
}

// ---- FrmPeriodos ----

FrmPeriodos::FrmPeriodos(QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmPeriodos"));
    setWindowTitle(QStringLiteral("Periodos"));
    setModal(true);

    Lista = new QTreeWidget(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setHeaderLabels({QStringLiteral("Años")});
    Lista->setRootIsDecorated(false);
    // Both boxes start empty and their raw text is handed to crear_periodos, so an empty or wrong
    // figure is answered there.
    txtUtilidad = crear_caja_numero(this, "txtUtilidad", QString());
    txtVacacion = crear_caja_numero(this, "txtVacacion", QString());
    cmdAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdAceptar->setAutoDefault(false);

    auto* cifras = new QFormLayout;
    cifras->addRow(QStringLiteral("Utilidad:"), txtUtilidad);
    cifras->addRow(QStringLiteral("Vacaciones:"), txtVacacion);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Lista);
    todo->addLayout(cifras);
    todo->addWidget(cmdAceptar, 0, Qt::AlignRight);

    connect(cmdAceptar, &QPushButton::clicked, this, &FrmPeriodos::aceptar);

    aplicar_estilo(this);
    for (const int anio : anios_periodos(QDate::currentDate().year())) {
        auto* item = new QTreeWidgetItem(Lista, {QString::number(anio)});
        // Not editable, because aceptar turns the row's text back into the year. The check state
        // set next is also needed: Qt draws no box for an item without one.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
    }
    registrar_auditoria(QStringLiteral("Entró al formulario períodos "), QString());
}

void FrmPeriodos::aceptar()
{
    if (!puede_escribir(this))
        return;
    std::vector<int> anios;
    for (int i = 0; i < Lista->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = Lista->topLevelItem(i);
        // The tick counts, not the selection, so several years can be created at once. With none
        // ticked the empty list still goes to crear_periodos.
        if (item->checkState(0) == Qt::Checked)
            anios.push_back(item->text(0).toInt());
    }
    const auto r = crear_periodos(conexion(), contexto_sesion(), anios, txtUtilidad->text(), txtVacacion->text());
    if (!r) {
        mostrar_error(r.error());
        return;
    }
    // A success can carry a notice, which is shown before the dialog closes. A refusal returned
    // earlier, leaving the ticks and figures in place for another try.
    if (!r->aviso.isEmpty())
        mostrar_informacion(r->aviso);
    accept();
}
