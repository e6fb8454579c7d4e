/*
 * Provides a date box that is typed digit by digit and may be empty. Emptiness is stored as a
 * fixed minimum date shown as a blank; vacia and fecha translate it, so callers should read
 * fecha(), not date(). Typed characters gather in tecleo_ while tecleando_ is set and reach the
 * date only through terminar_tecleo, which runs when the date is complete, or on Tab, a mouse
 * press, loss of focus or another key. Until then the box still holds the previous date.
 */
#include "common/ui/caja_fecha.h"

#include <QCalendarWidget>
#include <QChildEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStyle>

namespace {

// The date an empty box holds underneath, never shown.
const QDate fecha_vacia(1900, 1, 1);

bool es_separador(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('-') || c == QLatin1Char('.');
}

// A year of two digits is of this century.
int anio_completo(int anio, qsizetype cifras)
{
    // Goes by the digits typed, not the value: "25" gives 2025 and "99" gives 2099, while "1998"
    // stays as it is.
    return cifras <= 2 ? 2000 + anio : anio;
}

}  // namespace

QLocale locale_venezuela()
{
    return QLocale(QLocale::Spanish, QLocale::Venezuela);
}

CajaFecha::CajaFecha(QWidget* padre, bool puede_vaciarse)
    : QDateEdit(QDate::currentDate(), padre), puede_vaciarse_(puede_vaciarse)
{
    setLocale(locale_venezuela());
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setCalendarPopup(true);
    if (puede_vaciarse_) {
        // Qt shows the special text only while the date equals the minimum, so the minimum must be
        // the empty date. The text is a blank because an empty one would turn the feature off.
        setMinimumDate(fecha_vacia);
        setSpecialValueText(QStringLiteral(" "));
        vaciar();
        // A date picked with the mouse is taken back with the mouse too.
        // An icon alone on the button; its words in the tip.
        accion_vaciar_ = new QAction(style()->standardIcon(QStyle::SP_LineEditClearButton), QString(), this);
        accion_vaciar_->setObjectName(QStringLiteral("vaciar"));
        accion_vaciar_->setToolTip(QStringLiteral("Quitar la fecha"));
        // Hidden by hand: the box was emptied before dateChanged is connected below, so no signal
        // does it for this first state.
        accion_vaciar_->setVisible(false);
        lineEdit()->addAction(accion_vaciar_, QLineEdit::TrailingPosition);
        connect(accion_vaciar_, &QAction::triggered, this, [this] { poner_fecha(QDate()); });
        connect(this, &QDateEdit::dateChanged, this, [this] { accion_vaciar_->setVisible(!vacia()); });
    }
}

bool CajaFecha::vacia() const
{
    // In a box that can be emptied, 1 January 1900 therefore cannot be held as a real date; in the
    // others it is a date like the rest.
    return puede_vaciarse_ && date() == fecha_vacia;
}

QDate CajaFecha::fecha() const
{
    return vacia() ? QDate() : date();
}

void CajaFecha::poner_fecha(const QDate& fecha)
{
    // Pending typing is dropped first; otherwise the next loss of focus would write it over the
    // date set here. An invalid date empties the box where that is allowed and leaves the date
    // alone elsewhere.
    tecleando_ = false;
    tecleo_.clear();
    if (fecha.isValid())
        setDate(fecha);
    else if (puede_vaciarse_)
        vaciar();
}

void CajaFecha::vaciar()
{
    if (puede_vaciarse_)
        setDate(fecha_vacia);
}

// Reads a typed date, taking the missing parts from base. With base 15/03/2024, "7" gives
// 07/03/2024, "7/5" and "0705" give 07/05/2024, and "070525" gives 07/05/2025. Three, five or
// seven digits without separators give a null date, and an impossible day such as 31/02 gives an
// invalid one, so callers must check isValid().
QDate CajaFecha::leer_fecha(const QString& texto, const QDate& base)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {};
    int dia = base.day();
    int mes = base.month();
    int anio = base.year();
    static const QRegularExpression con_separador(
        QStringLiteral("^(\\d{1,2})(?:[/.-](\\d{1,2})(?:[/.-](\\d{2}|\\d{4}))?)?$"));
    static const QRegularExpression sin_separador(QStringLiteral("^\\d+$"));
    if (const auto m = con_separador.match(t); m.hasMatch()) {
        dia = m.captured(1).toInt();
        if (m.hasCaptured(2))
            mes = m.captured(2).toInt();
        if (m.hasCaptured(3))
            anio = anio_completo(m.captured(3).toInt(), m.captured(3).size());
    } else if (sin_separador.match(t).hasMatch() && (t.size() == 4 || t.size() == 6 || t.size() == 8)) {
        dia = t.left(2).toInt();
        mes = t.mid(2, 2).toInt();
        if (t.size() > 4)
            anio = anio_completo(t.mid(4).toInt(), t.size() - 4);
    } else {
        return {};
    }
    return QDate(anio, mes, dia);
}

void CajaFecha::mostrar_tecleo()
{
    // The line shows what is typed; the box takes it when it is complete.
    const QSignalBlocker bloqueo(lineEdit());
    // The line's signals are blocked meanwhile, so the base class does not try to read the
    // half-typed text as a date.
    lineEdit()->setText(tecleo_);
    lineEdit()->setCursorPosition(static_cast<int>(tecleo_.size()));
}

// Turns what was typed into the box's date. It does nothing when no typing is under way, so the
// event handlers can call it freely.
void CajaFecha::terminar_tecleo()
{
    if (!tecleando_)
        return;
    // The typing state is cleared before setDate, so that a listener of dateChanged finds the box
    // out of typing and cannot make it take the same text twice.
    tecleando_ = false;
    const QString t = tecleo_;
    tecleo_.clear();
    if (t.trimmed().isEmpty() && puede_vaciarse_) {
        vaciar();
        return;
    }
    // An empty box completes partial dates from today, not from the 1900 date it holds underneath.
    const QDate base = vacia() ? QDate::currentDate() : date();
    const QDate f = leer_fecha(t, base);
    // A date outside the box's range is refused like an unreadable one: the previous date stays
    // and is shown again below.
    if (f.isValid() && f >= minimumDate() && f <= maximumDate()) {
        setDate(f);
    }
    // The date shown again as the box writes it (also when the text was no date).
    const QSignalBlocker bloqueo(lineEdit());
    lineEdit()->setText(vacia() ? specialValueText() : textFromDateTime(dateTime()));
}

bool CajaFecha::event(QEvent* e)
{
    // Tab moves on before keyPressEvent sees it: what was typed is taken first.
    if (e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Tab || tecla == Qt::Key_Backtab)
            terminar_tecleo();
    }
    return QDateEdit::event(e);
}

// Takes over digits, separators and the erasing keys, so that typing replaces the whole date
// instead of editing one section of it. Read-only boxes and key combinations with Ctrl, Alt or
// Meta go to the base class.
void CajaFecha::keyPressEvent(QKeyEvent* e)
{
    const QString texto = e->text();
    const bool sin_control = !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const QChar c = texto.size() == 1 ? texto.at(0) : QChar();
    // A separator counts only once a digit or an erasing key has started the typing.
    if (sin_control && !isReadOnly() && (c.isDigit() || (tecleando_ && es_separador(c)))) {
        if (!tecleando_) {
            tecleando_ = true;
            tecleo_.clear();
        }
        // Ten characters hold "dd/MM/yyyy"; further ones are swallowed.
        if (tecleo_.size() < 10)
            tecleo_ += es_separador(c) ? QLatin1Char('/') : c;
        mostrar_tecleo();
        // Complete once the year has its four digits.
        static const QRegularExpression completa(QStringLiteral("^(\\d{1,2}/\\d{1,2}/\\d{4}|\\d{8})$"));
        // "15/03/2024" and "15032024" are taken at once. "150324" waits for the user to leave the
        // box, since two more digits could still follow.
        if (completa.match(tecleo_).hasMatch()) {
            terminar_tecleo();
            lineEdit()->selectAll();
        }
        e->accept();
        return;
    }
    if (sin_control && !isReadOnly() && (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete)) {
        // The first Backspace or Delete blanks the whole line. Leaving it blank empties the box if
        // that is allowed, else the old date returns. During typing, Backspace removes the last
        // character and Delete changes nothing.
        if (!tecleando_) {
            tecleando_ = true;
            tecleo_.clear();
        } else if (e->key() == Qt::Key_Backspace) {
            tecleo_.chop(1);
        }
        mostrar_tecleo();
        e->accept();
        return;
    }
    // Escape during typing only restores the date shown and is consumed, so it does not also close
    // the dialog around the box. Without typing it goes to the base class.
    if (tecleando_ && e->key() == Qt::Key_Escape) {
        tecleando_ = false;
        tecleo_.clear();
        const QSignalBlocker bloqueo(lineEdit());
        lineEdit()->setText(vacia() ? specialValueText() : textFromDateTime(dateTime()));
        e->accept();
        return;
    }
    // Other keys act on the date just typed: an arrow, for instance, steps from it and not from
    // the previous one.
    terminar_tecleo();
    QDateEdit::keyPressEvent(e);
}

void CajaFecha::focusOutEvent(QFocusEvent* e)
{
    // Taken before the base class handles the event, so listeners told that editing finished find
    // the new date.
    terminar_tecleo();
    QDateEdit::focusOutEvent(e);
}

void CajaFecha::mousePressEvent(QMouseEvent* e)
{
    // A click on the box's arrow likewise starts from the date typed.
    terminar_tecleo();
    QDateEdit::mousePressEvent(e);
}

void CajaFecha::childEvent(QChildEvent* e)
{
    QDateEdit::childEvent(e);
    // The calendar's pop-up is a child window made when first needed.
    if (e->added() && e->child()->isWidgetType())
        e->child()->installEventFilter(this);
}

bool CajaFecha::eventFilter(QObject* objeto, QEvent* e)
{
    // The filter is on every child widget, but only one shown as a window and holding a calendar
    // is the pop-up.
    if (e->type() == QEvent::Show && objeto->isWidgetType() && static_cast<QWidget*>(objeto)->isWindow()) {
        if (QCalendarWidget* cal = objeto->findChild<QCalendarWidget*>()) {
            cal->setLocale(locale());
            cal->setFirstDayOfWeek(Qt::Monday);
            // Without this an empty box would open its calendar at January 1900.
            const QDate abre = vacia() ? QDate::currentDate() : date();
            cal->setCurrentPage(abre.year(), abre.month());
        }
    }
    return QDateEdit::eventFilter(objeto, e);
}
