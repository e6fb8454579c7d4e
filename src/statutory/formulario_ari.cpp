/*
 * Lays a tax form out on a sheet from constant tables keyed by cell name, then writes the inputs
 * and leaves the derived boxes to cell formulas. preparar_formulario_ari has to run first, because
 * it sizes the grid and sets the merges, formats and formulas that the writers rely on. After it,
 * escribir_generales_ari and escribir_personales_ari can be called in either order and repeated,
 * since they fill different cells and overwrite their earlier values. The sheet is the state they
 * share: a new amount in C26 or I32 reaches the later boxes through the formulas, without any
 * arithmetic here.
 */
#include "statutory/formulario_ari.h"

#include <QColor>

#include "common/formato.h"
#include "hoja/hoja.h"
#include "hoja/hoja_formula.h"
#include "hoja/impresion.h"

namespace {

// The mark beside each box letter.
const char* const flecha = "→";

// The cell name is plain letters and digits, while the text is UTF-8 and has to be decoded as
// such, or the accented letters and the division sign would break.
struct TextoAri {
    const char* celda;
    const char* texto;
};

// The form's fixed texts.
constexpr TextoAri textos[] = {
    {"A8", "IMPUESTO SOBRE LA RENTA"},
    {"A9", "APLICABLE SOBRE SUELDOS, SALARIOS Y DEMAS REMUNERACIONES, CUANDO EL"},
    {"A10", "ENRIQUECIMIENTO ANUAL EXCEDA DE 1,000 UNIDADES TRIBUTARIAS A PERCIBIR POR LAS"},
    {"A11", "PERSONAS NATURALES RESIDENCIADAS EN EL PAIS"},
    {"A13", "1.  APELLIDOS Y NOMBRES"},
    {"I13", "2.  CEDULA DE IDENTIDAD"},
    {"S13", "3.  No. DE RIF DEL CONTRIBUYENTE"},
    {"I14", "V"},
    {"I15", "E"},
    {"A16", "4.  NOMBRE DE LAS EMPRESAS U ORGANISMOS DONDE TRABAJA"},
    {"P16", "5.  SI ES VARIACION MARQUE X EN EL"},
    {"Z16", "6.  AÑO"},
    {"A17", "a."},
    {"G17", "c."},
    {"P17", "MES QUE CORRESPONDE"},
    {"Z17", "GRAVABLE"},
    {"P18", "MARZO"},
    {"S18", "JUNIO"},
    {"U18", "SEPT."},
    {"X18", "DIC."},
    {"A19", "b."},
    {"G19", "d."},
    {"A21", "  A     ESTIMACION DE LAS REMUNERACIONES POR RECIBIR EN EL AÑO GRAVABLE"},
    {"A22", "                  INCLUYA: "},
    {"C22",
     "SUELDO,  SALARIO,  PRIMAS DE TRANSPORTE,  DE RESIDENCIA,  GASTOS DE ALIMENTACION,  HORAS EXTRAS,  "
     "BONO VACACIONAL,  DE ESTIMULO,  PAGOS ESPECIALES,  COMISIONES POR"},
    {"C23",
     "VENTA BAJO RELACION DE DEPENDENCIA, PENSIONES DISTINTAS A JUBILACIONES O SIMILARES, UTILIDADES, "
     "AGUINALDOS, OBVENCIONES Y OTROS DIFERENTES A VIATICOS QUE ESTIME"},
    {"C24", "DEVENGAR EN EL AÑO GRAVABLE"},
    {"A25", "a)  CANTIDAD POR PERCIBIR DE LA EMPRESA U ORGANISMO"},
    {"I25", "c)   CANTIDAD POR PERCIBIR DE LA EMPRESA U ORGANISMO"},
    {"B26", "Bs."},
    {"K26", "Bs."},
    {"A27", "b)  CANTIDAD POR PERCIBIR DE LA EMPRESA U ORGANISMO"},
    {"I27", "d)   CANTIDAD POR PERCIBIR DE LA EMPRESA U ORGANISMO"},
    {"B28", "Bs."},
    {"K28", "Bs."},
    {"E29", "TOTAL QUE ESTIMA PERCIBIR"},
    {"I29", "a) ..................... + d)"},
    {"Q29", "A"},
    {"A30", "  B     CONVERSION DE LAS REMUNERACIONES ESTIMADAS EN     A     A UNIDADES TRIBUTARIAS   (U.T.)"},
    {"C31", "TOTAL REMUNERACIONES ESTIMADAS EN      A"},
    {"H31", "VALOR UNIDAD TRIBUTARIA PARA EL AÑO GRAVABLE"},
    {"C32", "Bs."},
    {"G32", "÷"},
    {"H32", "Bs."},
    {"P32", "="},
    {"Q32", "B"},
    {"AA32", "U.T."},
    {"A33",
     "  C     DESGRAVAMENES QUE ESTIMA PAGARA PARA EL AÑO GRAVABLE   (NO LLENE ESTE CUADRO NI EL CUADRO   D   , "
     "SI OPTA POR EL DESGRAVAMEN UNICO"},
    {"A34", "          DE 750 UNIDADES TRIBUTARIAS        VER CUADRO     E"},
    {"A35", "C O N C E P T O S"},
    {"T35", "B O L I V A R E S"},
    {"A36", "1."},
    {"B36", "INSTITUTOS DOCENTES POR LA EDUCACION DEL CONTRIBUYENTE Y DESCENDIENTES NO MAYORES DE 25 AÑOS"},
    {"A37", "2."},
    {"B37", "PRIMAS DE SEGUROS DE HOSPITALIZACION, CIRUGIA Y MATERNIDAD"},
    {"A38", "3."},
    {"B38", "SERVICIOS MEDICOS ODONTOLOGICOS Y DE HOSPITALIZACION  (INCLUYE CARGA FAMILIAR)"},
    {"A39", "4."},
    {"B39",
     "INTERESES PARA LA ADQUISICION DE LA VIVIENDA PRINCIPAL O DE LO PAGADO POR ALQUILER DE LA VIVIENDA QUE LE "
     "SIRVE DE ASIENTO PERMANENTE DEL HOGAR"},
    {"E40", "TOTAL DESGRAVAMENES"},
    {"I40", "(SUMA DEL 1 + ...................... + 4 )"},
    {"Q40", "C"},
    {"A41", "  D     CONVERSION DE LOS DESGRAVAMENES ESTIMADOS EN     C    A UNIDADES TRIBUTARIAS  (U.T.)"},
    {"C42", "TOTAL DESGRAVAMENES ESTIMADOS EN     C"},
    {"H42", "VALOR UNIDAD TRIBUTARIA PARA EL AÑO GRAVABLE"},
    {"C43", "Bs."},
    {"G43", "÷"},
    {"H43", "Bs."},
    {"P43", "="},
    {"Q43", "D"},
    {"AA43", "U.T."},
    {"A44", "  E     DESGRAVAMEN UNICO   (NO CONSIDERE OTRO DESGRAVAMEN )"},
    {"A45", "1."},
    {"B45", "MONTO FIJO DEL DESGRAVAMEN   (ART. 61 DE LA LEY )"},
    {"Q45", "E"},
    {"AA45", " U.T."},
    {"B46", "REMUNERACIONES DETERMINADAS EN    B"},
    {"G46", "DESGRAVAMENES DETERMINADOS EN    D    O EN    E"},
    {"E47", "U.T."},
    {"F47", "-"},
    {"J47", " U.T. "},
    {"P47", "="},
    {"Q47", "F"},
    {"AA47", "U.T."},
    {"B48",
     "NOTA:   SI EL MONTO RESULTANTE EN    F    ES NEGATIVO, FIRME EL FORMULARIO Y ENTREGUELO A SU AGENTE DE "
     "RETENCION"},
    {"A49", "  G     CALCULO DEL IMPUESTO ESTIMADO PARA EL AÑO GRAVABLE"},
    {"A50", "          NOTA:"},
    {"C50",
     "PARA ESTE FIN, BUSQUE EN LA TABLA LA FRACCION DE ENRIQUECIMIENTO DONDE SE UBIQUE EL MONTO DE LA CASILLA    "
     "F   MULTIPLIQUE ESTE POR EL PORCENTAJE"},
    {"C51", "QUE CORRESPONDA Y RESTE EL SUSTRAENDO RESPECTIVO Y ESCRIBA SEGUIDAMENTE EL RESULTADO"},
    {"E52", "TOTAL DE IMPUESTO DEL AÑO GRAVABLE"},
    {"Q52", "G"},
    {"AA52", "U.T."},
    {"A53", "  H     REBAJAS AL IMPUESTO DETERMINADO EN     G     (EXPRESADAS EN UNIDADES TRIBUTARIAS   U.T.)"},
    {"A54", "1."},
    {"B54", "REBAJA PERSONA NATURAL"},
    {"E54", "(ART.  63 DE LA LEY)"},
    {"R54", "  U.T."},
    {"A55", "2."},
    {"B55", "CARGA FAMILIAR  (VER INSTRUCTIVO )   CANTIDAD"},
    {"H55", "   X   ="},
    {"R55", "  U.T."},
    {"A56", "3."},
    {"B56", "IMPUESTOS RETENIDOS DE MAS EN AÑOS ANTERIORES"},
    {"B57", "Bs. "},
    {"G57", " Bs."},
    {"J57", "="},
    {"R57", "  U.T."},
    {"E58", "TOTAL REBAJAS    (1 + 2 + 3)"},
    {"Q58", "H"},
    {"AA58", "U.T."},
    {"A59", "  I     IMPUESTO   (ESTIMADO )   A RETENER EN EL AÑO GRAVABLE"},
    {"M59", "G"},
    {"N59", "-"},
    {"O59", "H"},
    {"P59", "="},
    {"Q59", "I"},
    {"AA59", "U.T."},
    {"A60", "  J    PORCENTAJE DE RETENCION INICIAL"},
    {"B61",
     "CALCULE EL PORCENTAJE INICIAL DE RETENCION APLICABLE SOBRE CADA PAGO O ABONO EN CUENTA QUE LE EFECTUEN "
     "EN EL AÑO GRAVABLE MEDIANTE LA SIGUIENTE EXPRESION"},
    {"C62", "J"},
    {"E62", "%"},
    {"F62", "  TOTAL CASILLA   I           TOTAL CASILLA   B"},
    {"H62", " X 100  ="},
    {"O62", "X 100 ="},
    {"U62", "%"},
    {"X62", "0"},
    {"A64",
     "EN CASO DE PRESENTAR VARIACION EN LOS DATOS DETERMINANTES DEL PORCENTAJE INICIAL   J   , CALCULE EL NUEVO "
     "PORCENTAJE APLICABLE PARA EL RESTO DEL AÑO"},
    {"A65", "GRAVABLE, EN EL RECUADRO      K"},
    {"A66", "  K     PORCENTAJE POR VARIACION EN LOS DATOS APLICABLES PARA EL RESTO DEL AÑO GRAVABLE"},
    {"A67", "           EN CASO DE VARIACION DE LOS DATOS, INDIQUE A CONTINUACION LA SIGUIENTE INFORMACION:"},
    {"A68", "1."},
    {"B68", "TOTAL DE IMPUESTO QUE LE HAN RETENIDO HASTA LA FECHA"},
    {"Q68", "1"},
    {"A69", "2."},
    {"B69", "TOTAL REMUNERACIONES PERCIBIDAS HASTA LA FECHA"},
    {"Q69", "2"},
    {"A71", "DETERMINACION DEL PORCENTAJE  K"},
    {"F71", "TOTAL   I   x   VALOR  U.T.  - TOTAL 1     TOTAL   A  -   TOTAL   2"},
    {"I71", "x"},
    {"J71", "100"},
    {"P71", " * "},
    {"T71", "-"},
    {"W71", "*"},
    {"X71", "100"},
    {"Y71", "="},
    {"AB71", "%"},
    {"R72", "-"},
    {"B73", "POR LA FRACCION COMPRENDIDA HASTA Bs."},
    {"I73", "TASA O ALICUOTA"},
    {"W73", "SUSTRAENDO EN U.T."},
    {"A82", "  L     CONTRIBUYENTE O SU REPRESENTANTE CONSTANCIA DE ENTREGA DE LA DETERMINACION DEL"},
    {"I82", "  M     CONSTANCIA DE RECEPCION Y VERIFICACION DE LA INFORMACION POR EL  AGENTE DE"},
    {"A83", "                     PORCENTAJE DE RETENCION AL AGENTE DE RETENCION"},
    {"J83", "  RETENCION"},
    {"B86", "LUGAR"},
    {"E86", "FECHA"},
    {"G86", "FIRMA DEL CONTRIBUYENTE"},
    {"K86", "LUGAR"},
    {"Q86", "FECHA"},
    {"X86", "FIRMA"},
};

// The cells beside a box letter that carry the arrow.
constexpr const char* flechas[] = {"R29", "R32", "R40", "R43", "R45", "R47", "R52",
                                   "R58", "R59", "D62", "R68", "R69", "E71"};

// Holds sizes, not end coordinates: {"A2", 5, 4} covers A2 to E5. The named cell is the top left
// one, and it carries the content of the merged range.
struct UnionAri {
    const char* celda;
    int columnas;
    int filas;
};

// D32 covers D32 to F32, yet E32 and F32 have formulas of their own in the table below; F32 is the
// cell that the percentage formulas of T36 and T39 read, so it must keep its value although it
// lies inside the merge.
constexpr UnionAri uniones[] = {
    {"A2", 5, 4},   {"H4", 5, 4},  {"A8", 26, 1},  {"A9", 26, 1}, {"A10", 26, 1}, {"A11", 26, 1}, {"I13", 10, 1},
    {"S13", 10, 1}, {"A14", 8, 2}, {"K14", 8, 1},  {"K15", 8, 1}, {"S14", 1, 2},  {"T14", 1, 2},  {"U14", 1, 2},
    {"V14", 1, 2},  {"W14", 1, 2}, {"X14", 1, 2},  {"Y14", 1, 2}, {"Z14", 1, 2},  {"AA14", 1, 2}, {"AB14", 1, 2},
    {"A18", 6, 1},  {"V18", 2, 1}, {"X18", 2, 1},  {"Z18", 3, 3}, {"P19", 3, 2},  {"S19", 2, 2},  {"U19", 2, 2},
    {"W19", 3, 2},  {"C26", 3, 1}, {"C28", 3, 1},  {"L26", 7, 1}, {"L28", 7, 1},  {"T29", 5, 1},  {"D32", 3, 1},
    {"I32", 5, 1},  {"T32", 5, 1}, {"A35", 19, 1}, {"T35", 9, 1}, {"T36", 9, 1},  {"T37", 9, 1},  {"T38", 9, 1},
    {"T39", 9, 1},  {"T40", 9, 1}, {"B39", 18, 1}, {"D43", 3, 1}, {"I43", 5, 1},  {"T43", 5, 1},  {"T45", 5, 1},
    {"T47", 5, 1},  {"B47", 3, 1}, {"G47", 3, 1},  {"T52", 5, 1}, {"T58", 5, 1},  {"T59", 5, 1},  {"K54", 4, 1},
    {"K55", 4, 1},  {"K57", 4, 1}, {"C57", 3, 1},  {"F62", 2, 2}, {"I62", 5, 1},  {"I63", 5, 1},  {"Q62", 4, 1},
    {"T68", 5, 1},  {"T69", 5, 1}, {"L71", 4, 1},  {"Q71", 3, 1}, {"U71", 2, 1},  {"Z71", 2, 1},  {"N72", 4, 1},
    {"S72", 4, 1},
};

// The tariff's brackets: upper limit (none for the last), rate, subtrahend.
struct TramoAri {
    // Also the exclusive lower limit of the next entry, so the entries must stay in ascending
    // order with the open one last.
    int hasta;  // 0: no upper limit
    int porcentaje;
    // In tax units, taken off after the rate is applied; 0 leaves the subtraction out of the
    // formula.
    int sustraendo;
};
// The subtrahends make the brackets meet without a jump: at 1000 the first gives 1000 x 6% = 60
// and the second 1000 x 9% - 30 = 60; at 6000 both neighbours give 1165. Changing a rate or a
// limit means recomputing the subtrahends from there on.
constexpr TramoAri tarifa[] = {{1000, 6, 0},    {1500, 9, 30},   {2000, 12, 75},  {2500, 16, 155},
                               {3000, 20, 255}, {4000, 24, 375}, {6000, 29, 575}, {0, 34, 875}};
// Bracket i stands in row 74 + i, so the eight brackets fill rows 74 to 81, between the headings
// of row 73 and the texts of row 82. The table printed on the form and the formula both count from
// here and must agree.
constexpr int fila_tarifa = 74;

// The tariff formula of G: nested IF and AND over F (T47) in bracket order.
QString formula_tarifa()
{
    // Grows from left to right as IF(T47<=1000,T47*J74,IF(AND(T47>1000,T47<=1500),T47*J75-Z75,...
    // and ends with IF(T47>6000,T47*J81-Z81 and its closing brackets.
    QString r;
    int cierres = 0;
    int desde = 0;
    for (size_t i = 0; i < std::size(tarifa); ++i) {
        const int fila = fila_tarifa + static_cast<int>(i);
        // Points at the rate in column J and the subtrahend in column Z of the printed table
        // instead of repeating the figures, so the tax follows what those cells hold.
        QString valor = QStringLiteral("T47*J%1").arg(fila);
        if (tarifa[i].sustraendo)
            valor += QStringLiteral("-Z%1").arg(fila);
        // The first test has no lower limit, so a negative F also falls in it: -100 gives -6,
        // which T59 turns into 0 as long as the rebates in T58 are not below that.
        QString prueba;
        if (i == 0)
            prueba = QStringLiteral("T47<=%1").arg(tarifa[i].hasta);
        else if (tarifa[i].hasta)
            prueba = QStringLiteral("AND(T47>%1,T47<=%2)").arg(desde).arg(tarifa[i].hasta);
        else
            prueba = QStringLiteral("T47>%1").arg(desde);
        // Each IF is opened here and left open, so that the next one becomes its "otherwise"
        // argument.
        r += QStringLiteral("IF(") + prueba + QLatin1Char(',') + valor;
        if (i + 1 < std::size(tarifa))
            r += QLatin1Char(',');
        // One bracket is owed for each IF opened; they are all closed together at the end, eight
        // for the present table.
        ++cierres;
        // A limit belongs to the lower bracket: exactly 1500 is taxed at 9% and the 12% bracket
        // starts above it.
        desde = tarifa[i].hasta;
    }
    return r + QString(cierres, QLatin1Char(')'));
}

// The texts carry no leading equals sign. A null formula makes preparar_formulario_ari call
// formula_tarifa, because that text is built from the tariff table and can't be a constant here.
struct FormulaAri {
    const char* celda;
    const char* formula;  // nullptr: the tariff's
};

// The boxes and the cells that repeat them.
constexpr FormulaAri formulas[] = {
    {"T29", "C26+C28+L26+L28"},
    {"D32", "T29"},
    {"E32", "T29"},
    {"F32", "T29"},
    {"T32", "D32/I32"},
    {"T40", "SUM(T36:AB39)"},
    {"D43", "T40"},
    {"I43", "I32"},
    {"T43", "D43/I43"},
    {"T45", "IF(T40>0,0,774)"},
    {"B47", "T32"},
    {"G47", "IF(T43=0,T45,T43)"},
    {"T47", "B47-G47"},
    {"T52", nullptr},
    {"K55", "G55*10"},
    {"C57", "0"},
    {"H57", "I43"},
    {"K57", "C57/H57"},
    {"T58", "K57+K55+K54"},
    {"T59", "IF(T52<T58,0,T52-T58)"},
    {"I62", "T59"},
    {"I63", "T32"},
    {"Q62", "T59/T32*100"},
    {"L71", "T59"},
    {"Q71", "I32"},
    {"U71", "T68"},
    {"N72", "T29"},
    {"S72", "T69"},
    {"Z71", "(T59*I43-T68)/(C26-T69)*100"},
};

// The number cells that only hold a value the window writes, or 0.
constexpr const char* valores[] = {"C26", "C28", "L26", "L28", "I32", "T36", "T37",
                                   "T38", "T39", "K54", "G55", "T68", "T69"};

// The boxes drawn with a frame.
constexpr const char* cajas[] = {"C26", "C28", "L26", "L28", "T29", "D32", "I32", "T32", "T36", "T37", "T38",
                                 "T39", "T40", "D43", "I43", "T43", "T45", "B47", "G47", "T47", "T52", "K54",
                                 "K55", "C57", "K57", "T58", "T59", "Q62", "T68", "T69", "Z71"};

// In calendar order, March to December, because escribir_generales_ari picks the entry by the
// quarter's index.
constexpr const char* trimestres[] = {"P19", "S19", "U19", "W19"};

// Column widths in characters, A to AB.
constexpr double anchos_ari[columnas_ari] = {2.87, 2.87, 6.62, 6.62, 5.50, 6.25, 6.25, 6.25, 3.25, 2.87,
                                             2.25, 2.25, 2.25, 2.25, 2.25, 2.25, 2.25, 2.25, 2.25, 2.25,
                                             2.25, 2.25, 2.25, 2.25, 2.25, 3.37, 2.25, 2.25};

// Rows that hold values are taller than the rows of text.
constexpr int filas_altas[] = {14, 15, 18, 19, 20, 26, 28, 29, 32, 36, 37, 38, 39, 40, 43,
                               45, 47, 52, 54, 55, 57, 58, 59, 62, 63, 68, 69, 71, 72};

// The base height for the whole grid; the rows in filas_altas are then raised to alto_valor.
constexpr double alto_texto = 11;
constexpr double alto_valor = 17;
constexpr double letra_texto = 6;
constexpr double letra_valor = 10;
constexpr double letra_cedula = 6;

// Shared by amounts, formula boxes and subtrahends. G55 is a count, so it gets its own format
// again after each step that applies this one.
const QString formato_monto = QStringLiteral("#,##0.00");

// Turns a form name into a one-cell block, so that format, value and style can be chained on it.
Bloque celda(Hoja& h, const char* nombre)
{
    const auto [col, fila] = celda_ari(nombre);
    return h.celda(col, fila);
}

// Sets format and style along with the value, because preparar_formulario_ari leaves these cells
// in the small, plain letter of the form. It also replaces any special format the cell had.
void numero_ari(Hoja& h, const char* nombre, const Decimal& valor)
{
    celda(h, nombre).formato(formato_monto).numero(valor).negrita().tamano(letra_valor);
}

// Takes column and row instead of a name, so that a caller can step to neighbouring cells, as the
// tax id and the card number need.
void texto_ari(Hoja& h, int col, int fila, const QString& texto, double tamano)
{
    h.celda(col, fila).texto(texto).negrita().tamano(tamano);
}

}  // namespace

// Splits the name at the first character that is not a letter: "AA32" becomes column 27, row 32.
// Both numbers count from 1, like the sheet's.
std::pair<int, int> celda_ari(const char* nombre)
{
    const QString t = QString::fromLatin1(nombre);
    qsizetype i = 0;
    while (i < t.size() && t[i].isLetter())
        ++i;
    // toInt gives 0 when the digits are missing or malformed, and 0 is no row of the form, so the
    // names in the tables must be well formed.
    return {columna_de_letras(t.left(i)), t.mid(i).toInt()};
}

// Works in layers: grid and sizes, merges, fixed texts, zeroed inputs, tariff, formulas, frames
// and finally the lock. Later layers override the styles of earlier ones, so their order matters.
void preparar_formulario_ari(Hoja& h)
{
    // Shrinking to nothing before growing again is what drops the old content; setting the final
    // size alone would keep cells that fit in it.
    h.poner_filas(0);
    h.poner_columnas(0);
    h.poner_columnas(columnas_ari);
    h.poner_filas(filas_ari);
    h.poner_desbordar(true);
    h.poner_sin_numero_vacio(true);
    h.poner_formato_numero(formato_monto);
    // Sheet columns count from 1 and the width table from 0, hence the col - 1.
    for (int col = 1; col <= columnas_ari; ++col)
        h.poner_ancho_columna(col, ancho_digitos(h, anchos_ari[col - 1]));
    for (int fila = 1; fila <= filas_ari; ++fila)
        h.poner_alto_fila(fila, alto_texto);
    // Has to follow the loop over all rows, which would otherwise flatten these back to the text
    // height.
    for (int fila : filas_altas)
        h.poner_alto_fila(fila, alto_valor);
    // The default letter for the whole form; titles and values written later get their larger size
    // on top of it.
    h.bloque(1, 1, columnas_ari, filas_ari).tamano(letra_texto);
    // Merging comes before the frames, which ask the sheet for these ranges through union_en.
    for (const UnionAri& u : uniones) {
        const auto [col, fila] = celda_ari(u.celda);
        h.unir(col, fila, u.columnas, u.filas);
    }
    for (const TextoAri& t : textos)
        celda(h, t.celda).texto(QString::fromUtf8(t.texto));
    for (const char* f : flechas)
        celda(h, f).texto(QString::fromUtf8(flecha));
    // Column A of these rows is merged across 26 columns, so the centring applies from A to Z.
    for (int fila : {8, 9, 10, 11})
        h.celda(1, fila).negrita().tamano(letra_valor).alinear(AlineacionH::Centro);
    // A 0 gives the formulas a number to work with before anything is entered. The limits allow
    // amounts up to 99,999,999.99 on either side of zero.
    for (const char* v : valores)
        celda(h, v).formato(formato_monto).numero(Decimal()).limites(-99999999.99, 99999999.99);
    // Replaces the money format that the loop above has just given to this cell, since it holds a
    // whole count.
    celda(h, "G55").formato(QStringLiteral("0"));
    for (size_t i = 0; i < std::size(tarifa); ++i) {
        const int fila = fila_tarifa + static_cast<int>(i);
        const TramoAri& t = tarifa[i];
        h.celda(3, fila).texto(QStringLiteral(" POR LA FRACCION QUE EXCEDA DE "));
        h.celda(5, fila).texto(QStringLiteral("."));
        // A row states its lower limit from the previous entry: the second reads " 1000,00 HASTA "
        // followed by "1500,00". The first has no lower limit to show.
        h.celda(6, fila).texto(i == 0 ? QStringLiteral("   HASTA ")
                                      : QStringLiteral(" %1,00 HASTA ").arg(tarifa[i - 1].hasta));
        // The open bracket leaves this cell without text, because its 0 stands for no limit and
        // must not be printed as an amount.
        if (t.hasta)
            h.celda(7, fila).texto(QStringLiteral("%1,00").arg(t.hasta));
        // Stored as a fraction, 6 becoming 0.06 and showing as 6.00%, because the tariff formula
        // multiplies by this cell directly. Two decimals lose nothing while the rates are whole
        // percentages.
        h.celda(10, fila).formato(QStringLiteral("0.00%")).numero(dividir(Decimal(t.porcentaje), 100, 2));
        // Fills M to Y with dots that lead the eye to the subtrahend in Z.
        for (int col = 13; col <= 25; ++col)
            h.celda(col, fila).texto(QStringLiteral("."));
        // Z74 stays without a number, and formula_tarifa leaves it out of the first bracket too.
        if (i > 0)
            h.celda(26, fila).formato(formato_monto).numero(Decimal(t.sustraendo));
    }
    // Example with C26 = 30000, I32 = 10, K54 = 10 and no deductions: B = 3000; T45 gives 774, so
    // F = 2226; G = 2226 x 16% - 155 = 201.16; less H = 10, I = 191.16; and J = 191.16 / 3000 x
    // 100 = 6.372, shown with two decimals.
    for (const FormulaAri& f : formulas)
        celda(h, f.celda).formato(formato_monto).formula(f.formula ? QString::fromLatin1(f.formula) : formula_tarifa());
    // The table names the first cell of a box, while the frame must go round the whole merged
    // range.
    for (const char* c : cajas) {
        const auto [col, fila] = celda_ari(c);
        const UnionCeldas* u = h.union_en(col, fila);
        // Turns a start and a size into the last column: T29 is column 20 with 5 columns, so the
        // frame ends at 24, column X. A cell outside any merge is framed alone.
        const int c2 = u ? u->col + u->columnas - 1 : col;
        const int f2 = u ? u->fila + u->filas - 1 : fila;
        h.bloque(col, fila, c2, f2).contorno();
    }
    // Columns S to AB, the ten tax id boxes, each merged over rows 14 and 15.
    for (int col = 19; col <= 28; ++col)
        h.bloque(col, 14, col, 15).contorno().alinear(AlineacionH::Centro);
    for (const char* t : trimestres)
        celda(h, t).alinear(AlineacionH::Centro);
    // Covers the input cells as well; the functions below write to them afterwards from code.
    h.bloque(1, 1, columnas_ari, filas_ari).bloquear();
}

// Safe to repeat is a matter of overwriting: each cell it handles is written again in full,
// including the style that an earlier call may have changed.
void escribir_generales_ari(Hoja& h, const GeneralesAri& g)
{
    // Empties all four boxes first, or moving from March to June would leave two marks. The style
    // set here also serves the X written next.
    for (const char* t : trimestres)
        celda(h, t).texto(QString()).negrita().tamano(letra_valor);
    // Months 1 to 3 give index 0 (P19), 4 to 6 give 1, and 12 gives 11 / 3 = 3 (W19). Month 0,
    // nothing chosen, marks no box.
    if (g.mes >= 1 && g.mes <= 12)
        celda(h, trimestres[(g.mes - 1) / 3]).texto(QStringLiteral("X"));
    const auto [c18, f18] = celda_ari("A18");
    texto_ari(h, c18, f18, g.empresa, letra_valor);
    const auto [cz, fz] = celda_ari("Z18");
    texto_ari(h, cz, fz, g.anio, letra_valor);
    // Written once: I43 and Q71 copy it, and H57 copies I43.
    numero_ari(h, "I32", g.unidad_tributaria);
    numero_ari(h, "K54", g.rebaja_personal);
    numero_ari(h, "G55", g.carga);
    // numero_ari has just applied the money format, so the whole-number one is set again. K55
    // multiplies this count by 10: 3 dependants give 30 tax units.
    celda(h, "G55").formato(QStringLiteral("0"));
    // The two shares of A, as formulas over F32 with the number as typed.
    const auto porcentaje = [&h](const char* nombre, const Decimal& pct) {
        // With A = 30000, a percentage of 5 becomes F32*5/100 = 1500, and it follows A when the
        // estimate changes. A total above 0 in T40 also makes T45 drop its fixed 774, and G47 then
        // uses the converted deductions.
        Bloque b = celda(h, nombre).formato(formato_monto);
        // A zero is a plain number in the small letter; bold and size are reset because an earlier
        // percentage may have left them on.
        if (pct.es_cero())
            b.numero(Decimal()).negrita(false).tamano(letra_texto);
        else
            b.formula(QStringLiteral("F32*") + pct.texto_sql() + QStringLiteral("/100")).negrita().tamano(letra_valor);
    };
    porcentaje("T36", g.pct_educacion);
    // Put back to 0 because T40 adds T36 to T39, and a value left here would enter the deductions.
    celda(h, "T37").formato(formato_monto).numero(Decimal()).negrita(false).tamano(letra_texto);
    celda(h, "T38").formato(formato_monto).numero(Decimal()).negrita(false).tamano(letra_texto);
    porcentaje("T39", g.pct_medicos);
}

void limpiar_personales_ari(Hoja& h)
{
    // Clears both nationality rows, since escribir_personales_ari fills just one of them and the
    // previous worker may have used the other.
    for (const char* c : {"A14", "J14", "K14", "J15", "K15"})
        celda(h, c).texto(QString());
    const auto [s, f] = celda_ari("S14");
    for (int col = s; col <= columnas_ari; ++col)
        h.celda(col, f).texto(QString());
    // Set to 0 instead of emptied, so that the formulas reading them still find numbers.
    for (const char* c : {"C26", "T68", "T69"})
        numero_ari(h, c, Decimal());
}

void escribir_personales_ari(Hoja& h, const PersonalesAri& p)
{
    // Needed before writing: a shorter tax id or a change of nationality row would otherwise leave
    // the previous worker's characters in place.
    limpiar_personales_ari(h);
    const auto [ca, fa] = celda_ari("A14");
    texto_ari(h, ca, fa, p.nombre, letra_valor);
    // Spaces and case don't matter, so " v " counts as V. Anything else, an empty text included,
    // goes to the E row.
    const bool venezolano = p.venezolano.trimmed().toUpper() == QLatin1String("V");
    const auto [cx, fx] = celda_ari(venezolano ? "J14" : "J15");
    texto_ari(h, cx, fx, QStringLiteral("X"), letra_cedula);
    // The number goes in the column right of the mark, K14 or K15.
    texto_ari(h, cx + 1, fx, p.cedula, letra_cedula);
    // Reaches A through T29, which adds C26, C28, L26 and L28; neither writer here touches the
    // last three, so with their initial 0 A equals this amount.
    numero_ari(h, "C26", p.percibir);
    numero_ari(h, "T68", p.retencion);
    numero_ari(h, "T69", p.pagado);
    // One character a box, the ten boxes S14 to AB14 and no further.
    const auto [s, f] = celda_ari("S14");
    // S is column 19 and the last is 28, so i stops at 9: a text of 12 characters loses its last
    // two, and a shorter one leaves the remaining boxes as cleared above.
    for (int i = 0; i < p.rif.size() && s + i <= columnas_ari; ++i)
        texto_ari(h, s + i, f, QString(p.rif[i]), letra_cedula);
}
