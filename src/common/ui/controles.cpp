/*
 * Builds the windows' controls and lets core code fill them. The ControlLista adaptors pass a
 * filler's calls on to a combo, a list or a text box, and show its failures unless ListaCombo was
 * given a vector to collect them. The date helpers take a plain QDateEdit too, and find out by a
 * cast whether the box is a CajaFecha that can be empty. The company label takes its text from the
 * session, the logo its image through the database connection.
 */
#include "common/ui/controles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <algorithm>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/empresa.h"
#include "common/registro.h"
#include "common/sesion.h"
#include "common/ui/caja_fecha.h"

void ListaCombo::habilitar(bool si)
{
    c_->setEnabled(si);
}
void ListaCombo::limpiar()
{
    c_->clear();
}
void ListaCombo::agregar(const QString& texto, const QVariant& dato)
{
    c_->addItem(texto, dato);
}
int ListaCombo::cantidad() const
{
    return c_->count();
}
int ListaCombo::indice() const
{
    return c_->currentIndex();
}
void ListaCombo::seleccionar(int indice)
{
    c_->setCurrentIndex(indice);
}
QVariant ListaCombo::dato(int indice) const
{
    return c_->itemData(indice);
}
QString ListaCombo::texto(int indice) const
{
    return c_->itemText(indice);
}
void ListaCombo::poner_texto(const QString& texto)
{
    // An editable combo takes whatever text it is given. In the others the text must be an entry:
    // findText answers -1 for an unknown one, which leaves nothing chosen.
    if (c_->isEditable())
        c_->setEditText(texto);
    else
        c_->setCurrentIndex(c_->findText(texto));
}

void ListaCombo::fallo(const Fallo& f)
{
    if (fallos_)
        fallos_->push_back(f);
    else
        mostrar_error(f);
}

void ListaWidget::habilitar(bool si)
{
    l_->setEnabled(si);
}
void ListaWidget::limpiar()
{
    l_->clear();
}
void ListaWidget::agregar(const QString& texto, const QVariant& dato)
{
    // Built with the list as its parent, the item is added at the end and belongs to the list. The
    // data goes under Qt::UserRole, where dato looks for it.
    auto* item = new QListWidgetItem(texto, l_);
    item->setData(Qt::UserRole, dato);
}
int ListaWidget::cantidad() const
{
    return l_->count();
}
int ListaWidget::indice() const
{
    return l_->currentRow();
}
void ListaWidget::seleccionar(int indice)
{
    l_->setCurrentRow(indice);
}
QVariant ListaWidget::dato(int indice) const
{
    // The index must be a row from 0 to cantidad() - 1, here and in texto: item() gives null for
    // any other.
    return l_->item(indice)->data(Qt::UserRole);
}
QString ListaWidget::texto(int indice) const
{
    return l_->item(indice)->text();
}
void ListaWidget::poner_texto(const QString& texto)
{
    // An unknown text leaves the current row as it is, unlike in ListaCombo; of several equal rows
    // the first is taken.
    const auto hallados = l_->findItems(texto, Qt::MatchExactly);
    if (!hallados.isEmpty())
        l_->setCurrentItem(hallados.first());
}

void ListaWidget::fallo(const Fallo& f)
{
    mostrar_error(f);
}

void TextoLinea::habilitar(bool si)
{
    e_->setEnabled(si);
}
void TextoLinea::limpiar()
{
    e_->clear();
}
void TextoLinea::poner_texto(const QString& texto)
{
    e_->setText(texto);
}
void TextoLinea::fallo(const Fallo& f)
{
    mostrar_error(f);
}

namespace {

// The company label keeps the window's width: its text stays at the top
// right corner whatever size the window takes.
class SigueAncho : public QObject {
public:
    // The label owns this filter, so both go together.
    SigueAncho(QLabel* etiqueta, QWidget* ventana) : QObject(etiqueta), etiqueta_(etiqueta)
    {
        ventana->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        // A window 800 wide gives a label 786 wide; below 14 the width stays at 0.
        if (evento->type() == QEvent::Resize)
            etiqueta_->setGeometry(1, 3, qMax(0, static_cast<QWidget*>(objeto)->width() - 14), 17);
        // The event goes on, so the window still handles its own resize.
        return false;
    }

private:
    QLabel* etiqueta_;
};

}  // namespace

void rellenar_combo(QComboBox* c, const std::function<void(ControlLista&)>& llenar)
{
    // A null text stands for no entry chosen, and the search below is then skipped.
    const QString texto = c->currentIndex() >= 0 ? c->currentText() : QString();
    const QVariant dato = c->currentIndex() >= 0 ? c->currentData() : QVariant();
    // Holds until the function returns, so neither the filling nor the final choice sends a
    // signal.
    const QSignalBlocker silencio(c);
    ListaCombo lista(c);
    llenar(lista);
    int elegido = -1;
    // Text and data must both match, so an entry with the same name but other data is not taken
    // for the old one.
    if (!texto.isNull())
        for (int i = 0; i < c->count() && elegido < 0; ++i)
            if (c->itemText(i) == texto && c->itemData(i) == dato)
                elegido = i;
    // Set even when it is -1, because Qt chooses the first entry by itself when an empty combo
    // gets one.
    c->setCurrentIndex(elegido);
}

void mostrar_empresa(QWidget* ventana)
{
    // Only direct children count, so a label inside a nested widget does not stop this window from
    // getting its own.
    if (!ventana || ventana->findChild<QLabel*>(QStringLiteral("lblDinamic"), Qt::FindDirectChildrenOnly))
        return;
    auto* etiqueta = new QLabel(ventana);
    new SigueAncho(etiqueta, ventana);
    etiqueta->setObjectName(QStringLiteral("lblDinamic"));
    etiqueta->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont f = etiqueta->font();
    f.setBold(true);
    f.setUnderline(true);
    etiqueta->setFont(f);
    etiqueta->setForegroundRole(QPalette::Dark);
    // Clicks pass through to whatever lies under the label.
    etiqueta->setAttribute(Qt::WA_TransparentForMouseEvents);
    etiqueta->setText(texto_empresa(sesion().empresa));
    // The filter acts on later resizes, so the first placing is done here with the same measures.
    etiqueta->setGeometry(1, 3, qMax(0, ventana->width() - 14), 17);
    // A child added to a window already on screen stays hidden until it is shown.
    etiqueta->show();
}

void mostrar_logo(QLabel* imagen)
{
    if (!imagen)
        return;
    // A logo that cannot be read leaves the picture empty on purpose (it
    // only decorates); the log keeps why.
    const auto logo = imagen_logo(conexion());
    if (!logo) {
        qCWarning(registro_ventanas) << "logo de la empresa:" << logo.error().mensaje();
        return;
    }
    // A null image is no error, so nothing is logged.
    if (logo->isNull())
        return;
    // Scaled to the label's present size, which must be set before the call: a 400 x 400 logo in a
    // 200 x 100 label becomes 100 x 100.
    imagen->setPixmap(QPixmap::fromImage(*logo).scaled(imagen->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

QPushButton* crear_boton(QWidget* padre, const char* nombre, const QString& texto, const QString& ayuda)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QLatin1String(nombre));
    // A button in a QDialog is auto-default unless told otherwise, and Enter could then press it.
    b->setAutoDefault(false);
    if (!ayuda.isEmpty())
        b->setToolTip(ayuda);
    return b;
}

QHBoxLayout* fila_botones(std::initializer_list<QPushButton*> botones)
{
    auto* fila = new QHBoxLayout;
    fila->addStretch();
    for (QPushButton* b : botones)
        fila->addWidget(b);
    return fila;
}

QDateEdit* crear_fecha(QWidget* padre, const char* nombre)
{
    auto* f = new CajaFecha(padre);
    f->setObjectName(QLatin1String(nombre));
    return f;
}

QDateEdit* crear_fecha_opcional(QWidget* padre, const char* nombre)
{
    auto* f = new CajaFecha(padre, true);
    f->setObjectName(QLatin1String(nombre));
    return f;
}

QDate fecha_opcional(const QDateEdit* fecha)
{
    const auto* caja = qobject_cast<const CajaFecha*>(fecha);
    // A plain QDateEdit has no empty state, so its date is given as it is.
    return caja ? caja->fecha() : fecha->date();
}

void poner_fecha_opcional(QDateEdit* fecha, const QDate& valor)
{
    // An invalid date does nothing to a plain QDateEdit.
    if (auto* caja = qobject_cast<CajaFecha*>(fecha))
        caja->poner_fecha(valor);
    else if (valor.isValid())
        fecha->setDate(valor);
}

void vaciar_fecha(QDateEdit* fecha)
{
    poner_fecha_opcional(fecha, QDate());
}

QLineEdit* crear_caja(QWidget* padre, const char* nombre, int largo, bool solo_lectura)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(QLatin1String(nombre));
    // With 0 or less, Qt's own limit stays.
    if (largo > 0)
        e->setMaxLength(largo);
    e->setReadOnly(solo_lectura);
    return e;
}

CajaMonto* crear_caja_numero(QWidget* padre, const char* nombre, const QString& inicial, bool con_signo)
{
    auto* c = new CajaMonto(padre, con_signo);
    c->setObjectName(QLatin1String(nombre));
    // setText leaves the box unmodified, so CajaMonto does not rewrite "0,00" when the clerk
    // passes through without typing.
    c->setText(inicial);
    return c;
}

QLineEdit* crear_caja_cuenta(QWidget* padre, const char* nombre)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(QLatin1String(nombre));
    // The separators are let in here so that a number pasted with them is not refused whole; the
    // handler below takes them out.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 .-]*")), e));
    // textEdited comes from the user's edits and not from setText, so the setText below does not
    // call this again.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& texto) {
        // The separators go, the cursor stays after the same digit.
        const auto separador = [](QChar ch) {
            return ch == QLatin1Char(' ') || ch == QLatin1Char('.') || ch == QLatin1Char('-');
        };
        if (std::none_of(texto.begin(), texto.end(), separador))
            return;
        // Read before setText, which moves the cursor to the end. In "0102-03" with the cursor at
        // 5, one separator lies before it, so the text becomes "010203" and the cursor goes to 4.
        const int posicion = e->cursorPosition();
        int cursor = posicion;
        QString digitos;
        for (int i = 0; i < texto.size(); ++i) {
            if (!separador(texto.at(i)))
                digitos += texto.at(i);
            else if (i < posicion)
                --cursor;
        }
        e->setText(digitos);
        e->setCursorPosition(cursor);
    });
    return e;
}

QComboBox* crear_combo(QWidget* padre, const char* nombre)
{
    auto* c = new QComboBox(padre);
    c->setObjectName(QLatin1String(nombre));
    return c;
}

QCheckBox* crear_casilla(QWidget* padre, const char* nombre, const QString& texto)
{
    auto* c = new QCheckBox(texto, padre);
    c->setObjectName(QLatin1String(nombre));
    return c;
}
