/*
 * Turns what a clerk types in a payee's code or name box into a chosen payee. Events enter through
 * filtrar(), searches run through buscar_desde(), and they end in poner() with a code or in
 * sin_eleccion() without one. Both ends clear nombre_escrito_, the mark that the name box holds
 * typed text; a failed read leaves it set, so leaving the box searches again. The signal handler
 * keeps a pointer to the CajasPagado object, which must therefore stay in place while the name box
 * lives.
 */
#include "treasury/ui/busqueda_pagado.h"

#include <QComboBox>
#include <algorithm>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/busqueda.h"
#include "common/ui/busqueda_ventana.h"
#include "treasury/edicion_movimiento.h"
#include "treasury/eleccion_pagado.h"
#include "treasury/ui/frm_bancos.h"

void llenar_tipos_pagado(QComboBox* lista, int tipo)
{
    lista->clear();
    // Kinds are added in enum order without gaps because the row index is later read back as the
    // kind.
    for (int t = beneficiario_cliente; t <= beneficiario_otros; ++t)
        lista->addItem(nombre_tipo_beneficiario(t));
    lista->setCurrentIndex(tipo);
}

std::optional<QString> elegir_pagado(int tipo, const QString& texto, QWidget* padre)
{
    const auto eleccion = elegir_busqueda(busqueda_tipo_beneficiario(tipo), texto, padre);
    if (!eleccion)
        return std::nullopt;
    if (tipo == beneficiario_cliente)
        return eleccion->tipo + QLatin1Char(' ') + eleccion->codigo;
    return eleccion->codigo;
}

void nombrar_pagado(int tipo, const QLineEdit* codigo, QLineEdit* nombre)
{
    // Without a code the name stays as it is, so a caller that wants it emptied clears it first,
    // as sin_eleccion() does.
    if (codigo->text().trimmed().isEmpty())
        return;
    const auto r = nombre_por_tipo_beneficiario(conexion(), tipo, codigo->text());
    if (r)
        nombre->setText(*r);
}

namespace {

// The clerk left the box (a message or a window over it is no leaving).
bool deja_la_caja(const QEvent* evento)
{
    if (evento->type() != QEvent::FocusOut)
        return false;
    // The cast holds only for focus events, hence the type test first. Were a window opening over
    // the box counted as leaving, the search window opened by Enter would start a second search.
    const Qt::FocusReason motivo = static_cast<const QFocusEvent*>(evento)->reason();
    return motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason;
}

}  // namespace

CajasPagado::CajasPagado(QComboBox* tipo, QLineEdit* codigo, QLineEdit* nombre, QWidget* ventana)
    : tipo_(tipo), codigo_(codigo), nombre_(nombre), ventana_(ventana)
{
    codigo_->setToolTip(ayuda_codigo_pagado);
    codigo_->setPlaceholderText(QStringLiteral("código o nombre; F4 busca, F5 registra"));
    nombre_->setToolTip(QStringLiteral("El nombre del beneficiario: escriba parte de él y pulse Enter para buscarlo"));
    // textEdited comes from the clerk's typing only; the setText() calls that write the payee's
    // name do not raise the mark.
    QObject::connect(nombre_, &QLineEdit::textEdited, nombre_, [this] { nombre_escrito_ = true; });
}

int CajasPagado::tipo() const
{
    // A window that starts with no kind chosen searches the first.
    return std::max(tipo_->currentIndex(), 0);
}

void CajasPagado::buscar()
{
    const auto escrito = leer_escrito_pagado(conexion(), tipo(), codigo_->text());
    if (!escrito) {
        mostrar_error(escrito.error());
        return;
    }
    buscar_desde(filtro_busqueda_pagado(*escrito, codigo_->text()), false);
}

void CajasPagado::buscar_desde(const QString& filtro, bool desde_nombre)
{
    const int t = tipo();
    const auto hay = hay_pagados(conexion(), t, filtro, todos_los_trabajadores());
    if (!hay) {
        mostrar_error(hay.error());
        return;
    }
    if (!*hay) {
        // Declining the question and closing the editor without registering anybody both fall
        // through to sin_eleccion().
        if (preguntar(pregunta_sin_pagados(t, filtro)))
            if (const auto registrado = abrir_editor_beneficiarios()) {
                poner(beneficiario_otros, QString::number(*registrado));
                return;
            }
        sin_eleccion(desde_nombre);
        return;
    }
    const auto codigo = elegir_pagado(t, filtro, ventana_);
    if (!codigo || codigo->trimmed().isEmpty()) {
        sin_eleccion(desde_nombre);
        return;
    }
    poner(t, *codigo);
}

void CajasPagado::registrar()
{
    if (const auto registrado = abrir_editor_beneficiarios())
        poner(beneficiario_otros, QString::number(*registrado));
}

void CajasPagado::poner(int tipo, const QString& codigo)
{
    // The kind first: a window may empty the boxes when it changes.
    if (tipo_->currentIndex() != tipo)
        tipo_->setCurrentIndex(tipo);
    codigo_->setText(codigo);
    // Cleared before al_elegir moves the focus: with the mark still set, leaving the name box
    // would search again for the payee just chosen.
    nombre_escrito_ = false;
    nombrar();
    if (al_elegir)
        al_elegir();
}

void CajasPagado::sin_eleccion(bool desde_nombre)
{
    // A search from the name box keeps the code, since the name put back below is looked up from
    // it.
    if (vaciar_sin_eleccion && !desde_nombre)
        codigo_->clear();
    // A name typed and not found is no payee's: the code's comes back.
    if (nombre_escrito_) {
        nombre_escrito_ = false;
        nombre_->clear();
        nombrar();
    }
}

void CajasPagado::nombrar()
{
    // Unlike tipo(), which turns index -1 into 0, naming does nothing while no kind is chosen.
    if (tipo_->currentIndex() >= 0)
        nombrar_pagado(tipo_->currentIndex(), codigo_, nombre_);
}

void CajasPagado::salir_codigo()
{
    const auto escrito = leer_escrito_pagado(conexion(), tipo(), codigo_->text());
    if (!escrito) {
        mostrar_error(escrito.error());
        return;
    }
    if (*escrito == EscritoPagado::Nombre)
        buscar_desde(filtro_busqueda_pagado(*escrito, codigo_->text()), false);
    else
        nombrar();
}

bool CajasPagado::filtrar(const QObject* objeto, const QEvent* evento)
{
    if (objeto == codigo_) {
        if (pide_busqueda(evento)) {
            buscar();
            return true;
        }
        if (evento->type() == QEvent::KeyPress && static_cast<const QKeyEvent*>(evento)->key() == Qt::Key_F5) {
            registrar();
            return true;
        }
        if (evento->type() == QEvent::FocusIn && mostrar_ayuda)
            mostrar_ayuda(ayuda_codigo_pagado);
        if (deja_la_caja(evento))
            salir_codigo();
        return false;
    }
    if (objeto == nombre_ && nombre_escrito_) {
        const bool pide = pide_busqueda(evento);
        if (pide || deja_la_caja(evento)) {
            const QString filtro = nombre_->text().trimmed();
            // A name box the clerk emptied is not searched for; it gets the code's name back.
            if (filtro.isEmpty())
                sin_eleccion(true);
            else
                buscar_desde(filtro, true);
            // Enter or F4 is consumed, but a focus change goes on to the box so that Qt completes
            // its own handling.
            return pide;
        }
    }
    return false;
}
