/*
 * Builds yearly withholding certificates, one below the other, on a single sheet. construir_arc
 * checks the options, prepares the sheet, reads the data and then appends four blocks for each
 * beneficiary: heading, agent, address and month table. The sheet's row count is the state they
 * share: agregar adds rows at the bottom and answers the first, and the blocks place their cells
 * relative to it. The blocks therefore have to be called in printing order, after
 * preparar_hoja_arc has set the columns and the font.
 */
#include "statutory/hoja_arc.h"

#include <QFont>

#include "hoja/hoja.h"
#include "hoja/impresion.h"

namespace {

// Rows of 9 points, in pixels of a 96 dpi screen.
constexpr double alto_fila_arc = 9.0 * 96.0 / 72.0;
// In points, as setPointSizeF takes it.
constexpr double tamano_letra_arc = 7.8;

// Indexed from 0, in step with the months of MesesArc.
const char* const meses_arc[12] = {"ENERO", "FEBRERO", "MARZO",      "ABRIL",   "MAYO",      "JUNIO",
                                   "JULIO", "AGOSTO",  "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};

// Decodes the literals as UTF-8, which the accented headings need.
QString t(const char* texto)
{
    return QString::fromUtf8(texto);
}

// Appends `filas` rows; answers the first of them.
int agregar(Hoja& h, int filas = 1)
{
    // Rows count from 1, so the first new one is the present count plus 1: on a sheet of 10 rows,
    // asking for 2 answers 11 and leaves 12 as the last.
    const int primera = h.filas() + 1;
    for (int i = 0; i < filas; ++i)
        agregar_fila(h);
    return primera;
}

// One cell over the columns (and rows), its text in its first cell.
Bloque unida(Hoja& h, int col1, int fila1, int col2, int fila2, const QString& texto = QString())
{
    // An empty text writes nothing, but the merge below still happens, so the layout is the same
    // whether or not there is a value.
    if (!texto.isEmpty())
        h.celda(col1, fila1).texto(texto);
    return h.bloque(col1, fila1, col2, fila2).unir();
}

// Answers the merged block, so that a caller such as etiqueta can go on styling it.
Bloque centrada(Hoja& h, int col1, int fila1, int col2, int fila2, const QString& texto)
{
    return unida(h, col1, fila1, col2, fila2, texto).alinear(AlineacionH::Centro);
}

// A label of the form: centred, light 3-D shading.
void etiqueta(Hoja& h, int col1, int fila, int col2, const QString& texto)
{
    centrada(h, col1, fila, col2, fila, texto).fondo(color_luz_3d());
}

void celda_centrada(Hoja& h, int col, int fila, const QString& texto)
{
    h.celda(col, fila).texto(texto).alinear(AlineacionH::Centro);
}

void en_caja(Hoja& h, int col1, int fila1, int col2, int fila2)
{
    h.bloque(col1, fila1, col2, fila2).borde(LadosTodos);
}

void contorno(Hoja& h, int col1, int fila1, int col2, int fila2)
{
    h.bloque(col1, fila1, col2, fila2).contorno();
}

// An empty text starts with no letter, so an agent without a tax id matches none of the types and
// its value cells stay blank.
bool empieza(const QString& texto, QChar letra)
{
    return texto.startsWith(letra, Qt::CaseSensitive);
}

// V and E are the letters taken as a natural person; they decide both the type 1 box and the
// residence address.
bool natural(const QString& rif)
{
    return empieza(rif, QLatin1Char('V')) || empieza(rif, QLatin1Char('E'));
}

// A label row of the agent block: the three labels over 2-8, 9-11 and
// 12-18, boxed; answers the row.
int etiquetas_agente(Hoja& h, const char* nombre, const char* tercera)
{
    // The row is answered because callers need it later as the top of the outline round column 1.
    const int fila = agregar(h);
    etiqueta(h, 2, fila, 8, t(nombre));
    etiqueta(h, 9, fila, 11, t("NUMERO DE RIF"));
    etiqueta(h, 12, fila, 18, t(tercera));
    en_caja(h, 2, fila, 18, fila);
    return fila;
}

// The two value rows under it: name and tax id over both rows, 2-18 boxed;
// answers the first.
int valores_agente(Hoja& h, const QString& nombre, const QString& rif)
{
    // Callers use the answer as the first of two rows, so fila + 1 is the last row of the block.
    const int fila = agregar(h, 2);
    centrada(h, 2, fila, 8, fila + 1, nombre);
    centrada(h, 9, fila, 11, fila + 1, rif);
    en_caja(h, 2, fila, 18, fila + 1);
    return fila;
}

// The identity-card box of two rows: "V" and "E" in column 12, a mark in 13
// where one is given and the number cells 14-18 of each row.
void caja_cedula(Hoja& h, int fila, const QString& marca_v, const QString& marca_e, const QString& numero_v,
                 const QString& numero_e)
{
    // Both letters and both number ranges are laid out each time, with empty texts giving blank
    // cells. The caller must have appended fila and fila + 1 already.
    celda_centrada(h, 12, fila, QStringLiteral("V"));
    celda_centrada(h, 12, fila + 1, QStringLiteral("E"));
    if (!marca_v.isEmpty())
        celda_centrada(h, 13, fila, marca_v);
    if (!marca_e.isEmpty())
        celda_centrada(h, 13, fila + 1, marca_e);
    unida(h, 14, fila, 18, fila, numero_v);
    unida(h, 14, fila + 1, 18, fila + 1, numero_e);
}

// The labels of a city / postal zone / state / phone row.
void etiquetas_lugar(Hoja& h, int fila)
{
    // These spans (2-3, 4-5, 6-8, 9-10) have to match those in valores_lugar, or labels and values
    // would no longer line up.
    etiqueta(h, 2, fila, 3, t("CIUDAD / LUGAR  "));
    etiqueta(h, 4, fila, 5, t("ZONA POSTAL "));
    etiqueta(h, 6, fila, 8, t("ESTADO O ENTIDAD FEDERAL"));
    etiqueta(h, 9, fila, 10, t("TELEFONO"));
}

// Takes two rows, fila and fila + 1. When lleno is false the cells are still merged but blank,
// which lets parts A and B both be printed while the agent's data goes where it belongs.
void valores_lugar(Hoja& h, int fila, const AgenteArc& a, bool lleno)
{
    centrada(h, 2, fila, 3, fila + 1, lleno ? a.ciudad : QString());
    centrada(h, 4, fila, 5, fila + 1, lleno ? a.zona : QString());
    centrada(h, 6, fila, 8, fila + 1, lleno ? a.estado : QString());
    centrada(h, 9, fila, 10, fila + 1, lleno ? a.telefonos : QString());
}

// The six cells of a month-table row (1; 2-3; 4; 5-6; 7-8; 9-10).
constexpr int columnas_meses[6][2] = {{1, 1}, {2, 3}, {4, 4}, {5, 6}, {7, 8}, {9, 10}};

// The array reference fixes the length at six, the number of spans in columnas_meses that the loop
// walks.
void fila_titulos_meses(Hoja& h, const char* const (&textos)[6])
{
    const int r = agregar(h);
    for (int i = 0; i < 6; ++i)
        centrada(h, columnas_meses[i][0], r, columnas_meses[i][1], r, t(textos[i]));
    en_caja(h, 1, r, 10, r);
}

// Each amount takes two columns. Called with 2, 5, 7 and 9, it gives the same spans as the
// two-column headings of columnas_meses.
void importe(Hoja& h, int col, int fila, const Decimal& valor)
{
    h.celda(col, fila).numero(valor);
    h.bloque(col, fila, col + 1, fila).unir();
}

}  // namespace

// Sets up what the certificates have in common. It drops the existing rows, so it runs once before
// the first certificate and not between them.
void preparar_hoja_arc(Hoja& h)
{
    h.poner_filas(0);
    h.poner_columnas(columnas_arc);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(tamano_letra_arc);
    h.poner_fuente(f);
    // Pairs of column and width in digits. Columns 2, 3, 5 to 9 and 11 are missing on purpose of
    // the pairs and get no width here.
    const std::pair<int, double> anchos[] = {{1, 6.75},  {4, 12.33}, {10, 6.5},  {12, 6.12}, {13, 3.62},
                                             {14, 3.62}, {15, 4.87}, {16, 3.62}, {17, 3.62}, {18, 5.12}};
    for (const auto& [col, digitos] : anchos)
        h.poner_ancho_columna(col, ancho_digitos(h, digitos));
}

// Opens a certificate with the form's titles, the period and the beneficiary. Its sheet-wide
// settings are repeated each time with the same values, so later certificates don't alter earlier
// ones.
void agregar_encabezado_arc(Hoja& h, const QString& nombre, const QString& nacionalidad, const QString& cedula,
                            const QString& rif, const QString& anio)
{
    h.poner_alto_defecto(alto_fila_arc);
    // Starts from the sheet's current font and changes the family alone, which keeps the point
    // size set in preparar_hoja_arc.
    QFont f = h.fuente();
    f.setFamily(QStringLiteral("Arial"));
    h.poner_fuente(f);
    h.poner_formato_numero(QStringLiteral("#,##0.00"));

    int r = agregar(h);
    unida(h, 1, r, 4, r, t("REPÚBLICA BOLIVARIANA DE VENEZUELA"));
    centrada(h, 5, r, 10, r, t("COMPROBANTE DE RETENCIÓN"));
    centrada(h, 13, r, 15, r, t("DESDE"));
    centrada(h, 16, r, 18, r, t("HASTA"));
    en_caja(h, 13, r, 18, r);

    r = agregar(h);
    unida(h, 1, r, 4, r, t("MINISTERIO DE HACIENDA"));
    centrada(h, 5, r, 10, r, t("DE IMPUESTO SOBRE LA RENTA ANUAL O DE CESE DE ACTIVIDADES"));
    // Columns 13 to 15 fall under DESDE and 16 to 18 under HASTA, one letter to a column.
    const char* const dma[] = {"D", "M", "A", "D", "M", "A"};
    for (int i = 0; i < 6; ++i)
        celda_centrada(h, 13 + i, r, t(dma[i]));
    en_caja(h, 13, r, 18, r);

    r = agregar(h);
    unida(h, 1, r, 4, r, t("DIRECCION GENERAL SECTORIAL DE RENTAS"));
    centrada(h, 5, r, 10, r, t("PARA PERSONAS RESIDENTES PERCEPTORES DE SUELDOS, SALARIO"));
    celda_centrada(h, 12, r, t("PERIODO"));
    // The period is the full year, whatever months have amounts: for "2020" columns 13 to 18 read
    // 01, 01, 2020, 31, 12, 2020.
    const QString periodo[] = {QStringLiteral("01"), QStringLiteral("01"), anio,
                               QStringLiteral("31"), QStringLiteral("12"), anio};
    for (int i = 0; i < 6; ++i)
        celda_centrada(h, 13 + i, r, periodo[i]);
    en_caja(h, 12, r, 18, r);

    r = agregar(h);
    unida(h, 1, r, 4, r, t("IMPUESTO SOBRE LA RENTA"));
    centrada(h, 5, r, 10, r, t("Y DEMAS REMUNERACIONES SIMILARES"));

    r = agregar(h);
    h.celda(1, r).texto(t("BENEFICIARIO DE LAS REMUNERACIONES"));
    h.poner_desbordar(true);
    contorno(h, 1, r, 18, r);

    r = agregar(h);
    centrada(h, 1, r, 8, r, t("APELLIDOS Y NOMBRES"));
    centrada(h, 9, r, 11, r, t("NUMERO DE RIF"));
    centrada(h, 12, r, 18, r, t("CEDULA DE IDENTIDAD No."));
    en_caja(h, 1, r, 18, r);
    h.bloque(1, r, 18, r).fondo(color_luz_3d());

    r = agregar(h, 2);
    centrada(h, 1, r, 8, r + 1, nombre.toUpper());
    // Without a tax id, this cell shows nationality and card number instead, such as "V 1234567".
    centrada(h, 9, r, 11, r + 1, rif.isEmpty() ? nacionalidad + QLatin1Char(' ') + cedula : rif);
    // An exact comparison: any value other than "V" or "E" leaves both rows unmarked.
    const bool v = nacionalidad == QLatin1String("V");
    const bool e = nacionalidad == QLatin1String("E");
    const QString x = QStringLiteral("X");
    // The X depends on the nationality alone, but the number is written here only when there is a
    // tax id, because otherwise it already stands in the cell beside it.
    caja_cedula(h, r, v ? x : QString(), e ? x : QString(), v && !rif.isEmpty() ? cedula : QString(),
                e && !rif.isEmpty() ? cedula : QString());
    en_caja(h, 1, r, 18, r + 1);
}

// Prints the three agent types in full each time and fills at most one: type 1 for a tax id
// starting with V or E, type 2 for J. Type 3 gets labels and blank cells.
void agregar_bloque_agente(Hoja& h, const AgenteArc& a)
{
    const bool tipo1 = natural(a.rif);
    const bool tipo2 = empieza(a.rif, QLatin1Char('J'));

    int r = agregar(h);
    unida(h, 1, r, 8, r, t("TIPO DE AGENTE DE RETENCION"));
    unida(h, 9, r, 18, r);
    en_caja(h, 1, r, 18, r);

    // Kept apart from r, which moves on to the value rows, so that the outline of column 1 can run
    // from the label row to the second value row.
    const int tipo_1 = etiquetas_agente(h, "PERSONA NATURAL- APELLIDOS Y NOMBRES", "CEDULA DE IDENTIDAD No.");
    r = valores_agente(h, tipo1 ? a.razon_social : QString(), tipo1 ? a.rif : QString());
    celda_centrada(h, 1, r, QStringLiteral("1"));
    // Marks the V or E row but passes no number, as the agent's tax id is already in columns 9 to
    // 11.
    caja_cedula(h, r, empieza(a.rif, QLatin1Char('V')) ? QStringLiteral("X") : QString(),
                empieza(a.rif, QLatin1Char('E')) ? QStringLiteral("X") : QString(), QString(), QString());
    contorno(h, 1, tipo_1, 1, r + 1);

    const int tipo_2 = etiquetas_agente(h, "PERSONA JURIDICA O COMUNIDAD - NOMBRES", "CONTRIBUYENTE No.");
    r = valores_agente(h, tipo2 ? a.razon_social : QString(), tipo2 ? a.rif : QString());
    celda_centrada(h, 1, r, QStringLiteral("2"));
    // A single blank cell over both value rows, where type 1 has the two-row identity-card box.
    unida(h, 12, r, 18, r + 1);
    contorno(h, 1, tipo_2, 1, r + 1);

    // This type has two pairs of label and values, six rows in all. The outline at the end spans
    // them, and the 3 goes beside the second label row.
    const int tipo_3 =
        etiquetas_agente(h, "DEPENDENCIA OFICIAL, ORGANISMO INTERNACIONAL Y OTROS", "AGENTE DE RETENCION No.");
    r = valores_agente(h, QString(), QString());
    unida(h, 12, r, 18, r + 1);
    r = etiquetas_agente(h, "FUNCIONARIO AUTORIZADO PARA HACER LA RETENCION - APELLIDOS Y NOMBRES",
                         "CEDULA DE IDENTIDAD No.");
    celda_centrada(h, 1, r, QStringLiteral("3"));
    r = valores_agente(h, QString(), QString());
    caja_cedula(h, r, QString(), QString(), QString(), QString());
    contorno(h, 1, tipo_3, 1, r + 1);
}

// Prints a part A for companies and a part B for residences, one below the other, and fills them
// according to the first letter of the agent's tax id.
void agregar_bloque_direccion(Hoja& h, const AgenteArc& a)
{
    const bool juridica = empieza(a.rif, QLatin1Char('J'));
    const bool direccion_a = a.rif.left(1).toUpper() == QLatin1String("J");
    const bool parte_b = natural(a.rif);

    int r = agregar(h);
    unida(h, 1, r, 8, r, t("DIRECCION DEL AGENTE DE RETENCION"));
    unida(h, 9, r, 18, r);
    en_caja(h, 1, r, 10, r);

    // Remembered as the top of part A: r is reused for each group of rows, while the outline of
    // column 1 has to cover all six.
    const int parte_a = agregar(h);
    etiqueta(h, 2, parte_a, 18, t("DE LA SOCIEDAD, COMUNIDAD, DEPENDENCIA OFICIAL, ORGANISMO INTERNACIONAL Y OTROS"));
    r = agregar(h, 2);
    centrada(h, 2, r, 18, r + 1, direccion_a ? a.direccion : QString());
    contorno(h, 2, parte_a, 10, r + 1);

    r = agregar(h);
    celda_centrada(h, 1, r, QStringLiteral("A"));
    etiquetas_lugar(h, r);
    r = agregar(h, 2);
    valores_lugar(h, r, a, juridica);
    en_caja(h, 2, r, 10, r + 1);
    contorno(h, 1, parte_a, 1, r + 1);

    // The top of part B, six rows like part A; its address spans columns 2 to 10, where that of
    // part A reaches 18.
    const int parte_b_fila = agregar(h);
    etiqueta(h, 2, parte_b_fila, 10, t("DE LA RESIDENCIA (PARA TIPO 1 Y 3)"));
    r = agregar(h, 2);
    centrada(h, 2, r, 10, r + 1, parte_b ? a.direccion : QString());
    en_caja(h, 2, parte_b_fila, 10, r + 1);

    const int lugar_b = agregar(h);
    celda_centrada(h, 1, lugar_b, QStringLiteral("B"));
    etiquetas_lugar(h, lugar_b);
    en_caja(h, 2, lugar_b, 10, lugar_b);
    r = agregar(h, 2);
    valores_lugar(h, r, a, parte_b);
    unida(h, 12, r + 1, 18, r + 1);
    en_caja(h, 2, lugar_b, 10, r + 1);
    contorno(h, 1, parte_b_fila, 1, r + 1);
}

// Adds two heading rows, twelve month rows, the signature lines and the row with the page break.
void agregar_tabla_meses_arc(Hoja& h, const MesesArc& meses)
{
    fila_titulos_meses(h, {"1", "2", "3", "4", "5", "6"});
    fila_titulos_meses(h, {"Mes", "REM/ABONAD", "PORCENT.", "IMP/RET", "REM/ACUM", "IMP/ACUM"});
    // Local to the call, so the running totals start from 0 for each beneficiary.
    Decimal rem_acum;
    Decimal imp_acum;
    for (int mes = 0; mes < 12; ++mes) {
        const int r = agregar(h);
        h.celda(1, r).texto(t(meses_arc[mes])).tipo(TipoCelda::Texto);
        // Indexed by position, so meses must hold January first and December last.
        const MontosMesArc& m = meses[mes];
        importe(h, 2, r, m.rem);
        // The percentage comes as text and is shown as given; aligning it right puts it in line
        // with the numbers.
        h.celda(4, r).texto(m.porc).alinear(AlineacionH::Derecha);
        importe(h, 5, r, m.imp);
        // Added before the totals are written, so a month's row includes its own amounts: 100 in
        // January and 150 in February show 100 and then 250.
        rem_acum += m.rem;
        imp_acum += m.imp;
        importe(h, 7, r, rem_acum);
        importe(h, 9, r, imp_acum);
        en_caja(h, 1, r, 10, r);
    }
    agregar(h);
    const QString linea(33, QLatin1Char('_'));
    int r = agregar(h);
    // Uses the same column spans as the captions two rows below, so each line stands over its own
    // caption.
    centrada(h, 4, r, 8, r, linea);
    centrada(h, 10, r, 15, r, linea);
    agregar(h);
    r = agregar(h);
    centrada(h, 4, r, 8, r, t("FIRMA DEL AGENTE DE RETENCION"));
    centrada(h, 10, r, 15, r, t("FIRMA DEL CONTRIBUYENTE"));
    // The next certificate starts on a page of its own.
    r = agregar(h);
    // The break sits on an extra blank row, the last of the certificate, so no printed row has to
    // carry it. The final certificate gets one too.
    h.poner_salto_fila(r);
}

// Fails early for bad options or a failed read. A failure recorded inside the reading is answered
// at the end, after the beneficiaries that came with it have been written.
Resultado<void> construir_arc(Conexion& c, Hoja& h, const OpcionesArc& o, const AgenteArc& agente)
{
    // Checked before the sheet is touched, so bad options leave its present content as it was.
    const auto anio = revisar_opciones_arc(o);
    if (!anio)
        return anio.error();
    // Comes before the read, so when that fails the sheet has already lost its old rows.
    preparar_hoja_arc(h);
    const auto lectura = leer_arc(c, o);
    if (!lectura)
        return lectura.error();
    // Without beneficiaries the loop adds nothing, and the sheet keeps its columns but no rows.
    for (const BeneficiarioArc& b : lectura->beneficiarios) {
        agregar_encabezado_arc(h, b.nombre, b.nacionalidad, b.cedula, b.rif, o.anio);
        agregar_bloque_agente(h, agente);
        agregar_bloque_direccion(h, agente);
        agregar_tabla_meses_arc(h, b.meses);
    }
    // The caller gets an error although the sheet may hold certificates, so an error here doesn't
    // mean an empty sheet.
    if (lectura->fallo)
        return *lectura->fallo;
    return {};
}
