/*
 * Lists payroll concepts in one block per process. The processes are read whole into a list, then
 * a single second statement brings the concepts of all of them, and the two are merged in one
 * forward pass. That works only while both statements sort by id_tipo_nomina first. Each concept
 * row also carries its id in a hidden numeric column, from which concepto_de_fila later tells
 * which concept a row of the sheet stands for.
 */
#include "reports/catalogo_conceptos.h"

#include <vector>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/consulta_reporte.h"
#include "common/contexto.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"

namespace {

// A process waiting for its block; the list keeps the statement's ascending id order, which the
// merge depends on.
struct ProcesoCatalogo {
    int id = 0;
    QString descripcion;
};

void encabezado_proceso(Hoja& h, const ProcesoCatalogo& p, const FiltroCatalogo& f)
{
    agregar_fila(h);
    h.celda(1, h.filas()).texto(p.descripcion).negrita().tamano(10);
    agregar_fila(h);
    const int r = h.filas();
    // The sixth caption is blank because that column holds the concept's id and stays 0 wide.
    const char* const titulos[columnas_catalogo] = {"Código", "Descripción", "Concepto",   "Valor Manual", "Tipo",
                                                    "",       "Cuenta",      "Descripción"};
    for (int col = 1; col <= columnas_catalogo; ++col)
        h.celda(col, r).texto(QString::fromUtf8(titulos[col - 1]));
    const double anchos[][2] = {{2, 40}, {3, 10}, {4, 10}, {5, 8}};
    for (const auto& [col, ancho] : anchos)
        h.poner_ancho_columna(static_cast<int>(col), ancho_digitos(h, ancho));
    // The account columns are hidden, not left out: their cells are filled whether or not
    // `cuentas` is set.
    h.poner_ancho_columna(7, f.cuentas ? ancho_digitos(h, 10) : 0);
    h.poner_ancho_columna(8, f.cuentas ? ancho_digitos(h, 18) : 0);
    h.fila(r).negrita().fondo(color_luz_3d());
    // With one process the block's name is row 6 and its captions row 7, so both can stay frozen.
    // With several, the freeze stays at row 5, as each block has captions of its own.
    if (f.id_proceso > 0)
        h.congelar(7, 0);
}

}  // namespace

Resultado<void> catalogo_conceptos(Conexion& c, const Contexto& contexto, Hoja& h, const FiltroCatalogo& f,
                                   const QColor& fondo)
{
    preparar_hoja(h, 0, columnas_catalogo);
    preparar_hoja(h, 5, columnas_catalogo);
    // Column 6 stays hidden for good. Columns 7 and 8 get their final width from
    // encabezado_proceso, so they remain hidden when no process is listed.
    for (int col = 6; col <= 8; ++col)
        h.poner_ancho_columna(col, 0);
    h.congelar(5, 0);
    encabezado_empresa(c, contexto.empresa, h, QStringLiteral("Listado de Conceptos"), columnas_catalogo, fondo, false);

    ConsultaReporte procesos(QStringLiteral("select id_tipo_nomina,descripcion from trab_tipo_nomina where 1=1"));
    procesos.igual(QStringLiteral("id_tipo_nomina"), f.id_proceso).texto(QStringLiteral(" order by id_tipo_nomina"));
    Consulta qp(c, procesos.sql());
    if (!qp.ejecutar(procesos.valores()))
        return qp.fallo();
    std::vector<ProcesoCatalogo> lista;
    while (qp.siguiente())
        lista.push_back({static_cast<int>(qp.entero(0)), qp.texto(1)});

    // Every concept of the listed processes at once, in block order.
    ConsultaReporte conceptos(QStringLiteral(
        "select c.id_tipo_nomina,c.id_concepto,c.descripcion,c.tipo_concepto,c.valor_manual,c.tipo_movimiento,"
        "c.id_concepto_nomina,c.cc_pasivo,p.descripcion from trab_conceptos as c "
        "left join plan_cuentas as p on p.codigo=c.cc_pasivo where 1=1"));
    // The same process filter as in the first statement. The left join keeps concepts whose
    // account is not in plan_cuentas, with an empty account description.
    conceptos.igual(QStringLiteral("c.id_tipo_nomina"), f.id_proceso)
        .igual(QStringLiteral("c.tipo_movimiento"), f.movimiento)
        .igual(QStringLiteral("c.tipo_concepto"), f.tipo)
        .texto(QStringLiteral(" order by c.id_tipo_nomina,c.prioridad,c.id_concepto_nomina"));
    Consulta qc(c, conceptos.sql());
    if (!qc.ejecutar(conceptos.valores()))
        return qc.fallo();
    // `hay` tells whether the cursor stands on a row and is tested before each read of it. With
    // processes 1 and 3 and concepts of 1, 1 and 3, the first block takes two rows and stops on
    // the third, which is still current when block 3 begins.
    bool hay = qc.siguiente();
    for (const ProcesoCatalogo& p : lista) {
        encabezado_proceso(h, p, f);
        // Concepts of processes not listed (none, as both read the same
        // processes) are passed over.
        while (hay && qc.entero(0) < p.id)
            hay = qc.siguiente();
        for (; hay && qc.entero(0) == p.id; hay = qc.siguiente()) {
            agregar_fila(h);
            const int r = h.filas();
            h.celda(1, r).texto(qc.texto(1));
            h.celda(2, r).texto(qc.texto(2));
            h.celda(3, r).texto(qc.texto(3));
            h.celda(4, r).texto(qc.entero(4) != 0 ? QStringLiteral("Si") : QStringLiteral("No"));
            h.celda(5, r).texto(qc.texto(5));
            // Written as a number because concepto_de_fila accepts only numeric cells.
            h.celda(col_id_catalogo, r).numero(static_cast<double>(qc.entero(6)));
            h.celda(7, r).texto(qc.texto(7));
            h.celda(8, r).texto(qc.texto(8));
        }
        // A blank row closes the block. A process without matching concepts still gets its name,
        // captions and this row.
        agregar_fila(h);
    }
    bloquear_hoja(h);
    return {};
}

// Returns 0 when the row stands for no concept. The range is tested first, so the cell is looked
// at only for rows the sheet has; a cell that is not numeric or gives no decimal also yields 0.
int concepto_de_fila(const Hoja& h, int fila)
{
    if (fila < 1 || fila > h.filas() || h.ver(col_id_catalogo, fila).tipo != TipoCelda::Numero)
        return 0;
    const auto id = h.decimal(col_id_catalogo, fila, 0);
    return id ? static_cast<int>(id->parte_entera()) : 0;
}
