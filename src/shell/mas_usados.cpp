/*
 * Reads a login's most-used windows in the order the database ranks them, and separately computes
 * where a window of a given size fits near the mouse.
 */
#include "shell/mas_usados.h"

#include <algorithm>

#include "bd/consulta.h"

QString sistema_programa()
{
    return QStringLiteral("Personal");
}

Resultado<std::vector<UsoVentana>> ventanas_mas_usadas(Conexion& c, const QString& login)
{
    Consulta q(c, QStringLiteral("select modal, formulario, nombre from mas_usados where sistema=? and id_login=? "
                                 "order by uso desc limit 8"));
    if (!q.ejecutar({sistema_programa(), login}))
        return q.fallo();
    std::vector<UsoVentana> r;
    while (q.siguiente())
        r.push_back({q.texto(1), q.texto(2), static_cast<int>(q.entero(0))});
    return r;
}

QPoint posicion_mas_usados(const QPoint& raton, int alto_barra, const QSize& ventana, const QRect& pantalla)
{
    QPoint p(raton.x() - ventana.width(), raton.y() + alto_barra);
    if (pantalla.isValid()) {
        // right() is the last pixel inside, hence the + 1: a 512-wide window on a 0..1919 screen
        // stops at x = 1408. The inner max keeps the bounds ordered for std::clamp when the window
        // is wider than the screen.
        p.setX(std::clamp(p.x(), pantalla.left(), std::max(pantalla.left(), pantalla.right() + 1 - ventana.width())));
        p.setY(std::clamp(p.y(), pantalla.top(), std::max(pantalla.top(), pantalla.bottom() + 1 - ventana.height())));
    }
    return p;
}
