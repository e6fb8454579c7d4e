/*
 * Prepares report sheets and turns the user's printing choices into the sheet's ConfigImpresion,
 * which the paginator and imprimir_hoja later read. The helpers size a sheet, write the company
 * heading and style cells. Margins come from a single ValoresImpresion shared by the program and
 * are copied into each sheet when it is configured. imprimir_grid joins the last steps: choose the
 * scope, set the footer, print. aplicar_margenes resets the scope to all pages, so it belongs
 * before elegir_alcance.
 */
#include "hoja/impresion.h"

#include <QCoreApplication>
#include <QDate>
#include <QImage>
#include <QPagedPaintDevice>

#include "bd/conexion.h"
#include "bd/textos.h"
#include "common/contexto.h"
#include "common/empresa.h"
#include "common/formato.h"
#include "common/registro.h"
#include "hoja/hoja_pintura.h"

// Returns the shared object itself: a change through the reference counts for sheets configured
// afterwards, while those already configured keep the margins they copied.
ValoresImpresion& valores_impresion()
{
    static ValoresImpresion valores;
    return valores;
}

void reiniciar_valores_impresion()
{
    // Assigns over the same object, so references taken earlier remain valid and see the defaults.
    valores_impresion() = ValoresImpresion();
}

void preparar_hoja(Hoja& h, int filas, int columnas)
{
    h.poner_desbordar(true);
    h.poner_columnas(columnas);
    h.poner_filas(filas);
}

void encabezado_empresa(Conexion& c, const DatosEmpresa& e, Hoja& h, const QString& titulo, int /*columnas*/,
                        const QColor& fondo_ventana, bool con_logo, int col_logo, int columnas_logo, int fila_logo,
                        int filas_logo)
{
    h.poner_desbordar(true);
    h.poner_formato_numero(QStringLiteral("#,##0.00"));
    if (fondo_ventana.isValid())
        h.poner_color_exterior(fondo_ventana);
    if (con_logo) {
        // A logo that cannot be read leaves its cells blank on purpose (the
        // heading is still right); the log keeps why.
        const auto logo = imagen_logo(c);
        if (!logo)
            qCWarning(registro_datos) << "logo de la empresa:" << logo.error().mensaje();
        else if (!logo->isNull()) {
            // Counts below 1 are taken as 1, so the block has at least one cell. A logo at column
            // 1 and row 1, two columns by three rows, covers columns 1-2 and rows 1-3.
            Bloque b = h.bloque(col_logo, fila_logo, col_logo + std::max(1, columnas_logo) - 1,
                                fila_logo + std::max(1, filas_logo) - 1);
            h.celda(col_logo, fila_logo).imagen(*logo);
            b.unir();
        }
    }
    // With a logo two columns wide the heading starts in column 3, even when the logo could not be
    // read; without one it starts in column 1.
    const int col = con_logo ? columnas_logo + 1 : 1;
    h.celda(col, 2)
        .bloquear()
        .negrita()
        .alinear(AlineacionH::Izquierda)
        .texto(e.empresa_rif.trimmed() + QLatin1Char(' ') + e.empresa_razon_social.trimmed());
    h.celda(col, 3).bloquear().texto(e.empresa_direccion.trimmed()).alinear(AlineacionH::Izquierda).negrita();
    h.celda(col, 4).texto(titulo).alinear(AlineacionH::Izquierda).negrita().bloquear();
}

double ancho_digitos(const Hoja& h, double digitos)
{
    // The average width of a zero, taken over ten, times the digits wanted. The 4 pixels match the
    // padding of 2 that pintar_texto leaves on each side: 12 digits of 7 pixels give 88.
    return Hoja::ancho_texto(QString(10, QLatin1Char('0')), h.fuente()) / 10 * digitos + 4;
}

void agregar_fila(Hoja& h)
{
    const int n = h.filas();
    h.poner_filas(n + 1);
    // The new last row becomes the active one, in the column that was active.
    h.activar(h.col_activa(), n + 1);
}

void bloquear_hoja(Hoja& h)
{
    // Covers the rows and columns the sheet has at this moment, so call it once the sheet has its
    // final size.
    h.bloque(1, 1, h.columnas(), h.filas()).bloquear();
}

void aplicar_margenes(Hoja& h)
{
    const ValoresImpresion& v = valores_impresion();
    ConfigImpresion& cfg = h.impresion();
    cfg.margen_izq = v.margen_izq;
    cfg.margen_inf = v.margen_inf;
    cfg.margen_sup = v.margen_sup;
    cfg.margen_der = v.margen_der;
    cfg.encabezados_fila = false;
    cfg.cuadricula = true;
    cfg.encabezados_columna = false;
    cfg.borde = false;
    cfg.color = true;
    // Drops any scope chosen earlier. The footer, the fit rule and the stored range and page
    // numbers are left as they were.
    cfg.tipo = TipoImpresion::Todas;
}

void configurar_impresion(Hoja& h)
{
    aplicar_margenes(h);
    // Lets the paginator turn a sheet that is too wide to landscape and, if that is not enough,
    // shrink it.
    h.impresion().ajustar_pagina = true;
}

QColor gris_encabezado()
{
    return QColor(192, 192, 192);
}

QColor color_luz_3d()
{
    return QColor(227, 227, 227);
}

QColor color_texto_gris()
{
    return QColor(109, 109, 109);
}

void escribir_celda(Hoja& h, int col, int fila, const QString& texto, bool negrita, double tamano, bool bloqueada,
                    bool ajustar, bool centrado, bool sombreado)
{
    h.activar(col, fila);
    Bloque b = h.celda(col, fila);
    if (ajustar) {
        // The font goes on before the row is measured, so that the row fits
        // the text as it will be shown.
        b.ajustar().texto(texto.left(2000)).tamano(tamano).negrita(negrita);
        // Sets the row's height from the measured text plus a little slack, half a unit under size
        // 10 and one from there on.
        h.poner_alto_fila(fila, h.alto_necesario(fila) + (tamano < 10 ? 0.5 : 1));
    } else {
        b.texto(texto);
    }
    b.alinear_v(AlineacionV::Centro);
    // When not centred, the cell keeps the horizontal alignment it had.
    if (centrado)
        b.alinear(AlineacionH::Centro);
    if (sombreado)
        b.fondo(color_luz_3d());
    // For wrapped text this repeats the size and weight set before measuring; for the rest it is
    // where they are first set.
    b.tamano(tamano).negrita(negrita).bloquear(bloqueada);
}

void formato_celda_numero(Hoja& h, int col, int fila, const Decimal& valor, bool negrita, double tamano, bool bloqueada,
                          bool centrado)
{
    h.activar(col, fila);
    Bloque b = h.celda(col, fila);
    // The Numero type also affects painting: unless aligned otherwise the value stands at the
    // right, and one too wide for its cell shows as "###".
    b.tipo(TipoCelda::Numero)
        .formato(QStringLiteral("#,##0.00"))
        .limites(-9999999999999.99, 9999999999999.99)
        .numero(valor)
        .tamano(tamano)
        .negrita(negrita)
        .bloquear(bloqueada)
        .alinear_v(AlineacionV::Centro);
    if (centrado)
        b.alinear(AlineacionH::Centro);
}

QString pie_pagina()
{
    // The codes are filled in by PaginadorHoja::pie_de_pagina: page 2 of 5 reads "Página 2 de 5"
    // at the left.
    return QStringLiteral("/l") + QStringLiteral(" Página ") + QStringLiteral("/p") + QStringLiteral(" de ") +
           QStringLiteral("/pc");
}

QString pie_con_fecha_usuario(const QString& usuario)
{
    // The date is that of this call and becomes plain text in the footer. With no other position
    // code before them, date and user follow the page count in the left part.
    return pie_pagina() + QLatin1Char(' ') + fecha_visible(QDate::currentDate()) + QLatin1Char(' ') + usuario;
}

Resultado<int> leer_numero_pagina(const QString& texto)
{
    bool ok = false;
    const qlonglong n = texto.trimmed().toLongLong(&ok);
    if (!ok)
        return Fallo::regla(texto.trimmed().isEmpty()
                                ? QStringLiteral("Escriba el número de la página")
                                : citar(texto.trimmed()) + QStringLiteral(" no es un número de página"));
    // The limits are those of a signed 16-bit number. Zero and negatives pass, and paginas_pedidas
    // later raises the start of the range to 1.
    if (n < -32768 || n > 32767)
        return Fallo::regla(QStringLiteral("La página ") + texto.trimmed() +
                            QStringLiteral(" está fuera del rango de páginas (hasta 32767)"));
    return static_cast<int>(n);
}

Resultado<void> elegir_alcance(Hoja& h, AlcanceImpresion alcance, int pagina, const QString& desde,
                               const QString& hasta)
{
    ConfigImpresion& cfg = h.impresion();
    cfg.nombre_trabajo = QCoreApplication::organizationName();
    cfg.ajustar_pagina = true;
    switch (alcance) {
        case AlcanceImpresion::Todas:
            cfg.tipo = TipoImpresion::Todas;
            break;
        case AlcanceImpresion::Seleccion:
            // The selection is copied now; selecting other cells afterwards does not change what
            // is printed.
            cfg.rango = h.seleccion();
            cfg.tipo = TipoImpresion::Rango;
            break;
        case AlcanceImpresion::PaginaActual:
            // A page above zero is printed as a range of one; otherwise the page is looked up from
            // the active cell at printing time.
            if (pagina > 0) {
                cfg.pagina_desde = cfg.pagina_hasta = pagina;
                cfg.tipo = TipoImpresion::Paginas;
            } else {
                cfg.tipo = TipoImpresion::PaginaActual;
            }
            break;
        case AlcanceImpresion::Paginas: {
            // Both numbers are read before either is stored, so a bad one leaves the previous
            // scope and pages in place, though the job name and fit rule are already set.
            const auto d = leer_numero_pagina(desde);
            if (!d)
                return d.error();
            const auto a = leer_numero_pagina(hasta);
            if (!a)
                return a.error();
            cfg.pagina_desde = *d;
            cfg.pagina_hasta = *a;
            cfg.tipo = TipoImpresion::Paginas;
            break;
        }
    }
    return {};
}

Resultado<void> imprimir_grid(const Contexto& contexto, Hoja& hoja, bool todas, bool rango, bool pagina_actual,
                              const QString& desde, const QString& hasta, int copias, QPagedPaintDevice& destino)
{
    // The first flag that is set wins, in this order; with none set, the page numbers typed in
    // `desde` and `hasta` are used.
    const AlcanceImpresion alcance = todas           ? AlcanceImpresion::Todas
                                     : rango         ? AlcanceImpresion::Seleccion
                                     : pagina_actual ? AlcanceImpresion::PaginaActual
                                                     : AlcanceImpresion::Paginas;
    // Page 0 makes the current page the one that holds the active cell.
    if (const auto elegido = elegir_alcance(hoja, alcance, 0, desde, hasta); !elegido)
        return elegido;
    ConfigImpresion& cfg = hoja.impresion();
    // Without this option the sheet keeps the footer it already has.
    if (contexto.pie_con_usuario)
        cfg.pie = pie_con_fecha_usuario(contexto.usuario);
    // Only a device that does not start is an error; a sheet with nothing to print returns 0 and
    // counts as success.
    if (imprimir_hoja(hoja, destino, copias) < 0)
        return Fallo::regla(QStringLiteral("No se pudo iniciar la impresión"));
    return {};
}
