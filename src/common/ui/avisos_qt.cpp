/*
 * Asks and tells the user things through modal Qt dialogs, each blocking its caller until it is
 * closed. The two yes/no questions share preguntar_con and differ in the button Enter presses. The
 * text and list prompts return an empty optional when cancelled, so callers can tell that from an
 * answer.
 */
#include "common/ui/avisos_qt.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {
// Resolved at each prompt, not once: without a fixed parent, the dialog goes over whichever window
// is active at that moment.
QWidget* padre_de(QWidget* p)
{
    return p ? p : QApplication::activeWindow();
}
}  // namespace

void AvisosQt::mensaje(TipoAviso tipo, const QString& titulo, const QString& texto)
{
    QMessageBox::Icon icono = QMessageBox::Warning;
    if (tipo == TipoAviso::Informacion)
        icono = QMessageBox::Information;
    else if (tipo == TipoAviso::Critico)
        icono = QMessageBox::Critical;
    QMessageBox caja(icono, titulo, texto, QMessageBox::Ok, padre_de(padre_));
    caja.exec();
}

namespace {
bool preguntar_con(QWidget* padre, const QString& titulo, const QString& texto, QMessageBox::StandardButton omision)
{
    QMessageBox caja(QMessageBox::Question, titulo, texto, QMessageBox::Yes | QMessageBox::No, padre_de(padre));
    caja.button(QMessageBox::Yes)->setText(QStringLiteral("Sí"));
    caja.button(QMessageBox::No)->setText(QStringLiteral("No"));
    caja.setDefaultButton(omision);
    // Escape or closing the box answers No, even where Yes is the default button.
    caja.setEscapeButton(QMessageBox::No);
    return caja.exec() == QMessageBox::Yes;
}
}  // namespace

bool AvisosQt::pregunta(const QString& titulo, const QString& texto)
{
    return preguntar_con(padre_, titulo, texto, QMessageBox::Yes);
}

bool AvisosQt::pregunta_no(const QString& titulo, const QString& texto)
{
    return preguntar_con(padre_, titulo, texto, QMessageBox::No);
}

std::optional<QString> AvisosQt::entrada(const QString& titulo, const QString& texto, const QString& inicial,
                                         bool oculto)
{
    bool ok = false;
    const QString r = QInputDialog::getText(padre_de(padre_), titulo, texto,
                                            oculto ? QLineEdit::Password : QLineEdit::Normal, inicial, &ok);
    // Only a cancel gives no value; accepting an empty box returns an empty text.
    if (!ok)
        return std::nullopt;
    return r;
}

std::optional<int> AvisosQt::eleccion(const QString& titulo, const QString& texto, const QStringList& opciones)
{
    bool ok = false;
    const QString r = QInputDialog::getItem(padre_de(padre_), titulo, texto, opciones, 0, false, &ok);
    if (!ok)
        return std::nullopt;
    // The dialog returns the text, not its position, so it is looked up again: with duplicate
    // options the first one's index is returned. An empty list gives no match, hence no value.
    const int i = static_cast<int>(opciones.indexOf(r));
    return i >= 0 ? std::optional<int>(i) : std::nullopt;
}
