#include "liquidation/recibo_liquidacion.h"

#include "common/formato.h"
#include "common/letras.h"
#include "hoja/hoja.h"
#include "liquidation/hoja_liquidacion.h"

namespace {

constexpr int col_declaracion = 1;
constexpr int col_trabajador = 2;
constexpr int col_empresa = 5;

QString declaracion(const QString& en_letras, const Decimal& neto, const DatosReciboLiquidacion& d)
{
    // The pieces run into each other as the printed form has them: the
    // blanks for the name into "y de este", "de:" into the words (which
    // bring their blanks), the words into "(Bs. 1.234,56)".
    return QStringLiteral(
               "Yo, __________________Venezolano (a), mayor de edad, titular de la Cédula de Identidad "
               "Nro. ________________") +
           QStringLiteral(
               "y de este domicilio, declaro que: He recibido en mi entera y cabal satisfacción de la "
               "Empresa ") +
           d.razon_social + QStringLiteral(" La  cantidad ") + QStringLiteral("de:") + en_letras +
           QStringLiteral("(Bs. ") + formatear_monto(neto) + QStringLiteral("), ") +
           QStringLiteral(
               "por concepto de LIQUIDACIÓN DE PRESTACIONES SOCIALES Y BENEFICIOS LABORALES, así "
               "declaro que  la empresa antes mencionada, no me adeuda ningún ") +
           QStringLiteral(
               "otro concepto. Además renuncio expresamente a intentar en su contra cualquier acción "
               "judicial o extrajudicial, en lo anterior, se otorga el ") +
           QStringLiteral("presente documento en la ciudad de ") + d.ciudad +
           QStringLiteral(" a los ____ días del mes de __________ de");
}

// The paragraph's row: two blank rows, then the text in one cell joined
// over every column, wrapped.
int parrafo(HojaLiquidacion& hoja, const QString& texto)
{
    Hoja& h = hoja.hoja();
    const int f = hoja.agregar_filas(3);
    h.celda(col_declaracion, f).texto(texto).ajustar();
    h.unir(col_declaracion, f, h.columnas(), 1);
    return f;
}

// The columns hold the sheet's figures and texts whole before the
// paragraph takes its height over them, so that the grid has nothing to
// widen afterwards and a sheet drawn again lays it out the same.
void ajustar_parrafo(Hoja& h, int f)
{
    h.ajustar_anchos_numeros();
    h.ajustar_anchos_textos();
    h.poner_alto_fila(f, h.alto_necesario(f) + 2);
}

}  // namespace

QString sin_recibo_liquidacion(const QString& adeudo)
{
    return QStringLiteral("Esta liquidación no tiene recibo de pago: el trabajador no recibe nada. ") + adeudo +
           QLatin1Char('.');
}

Resultado<void> texto_recibo_liquidacion(HojaLiquidacion& hoja, const Decimal& neto,
                                         const DatosReciboLiquidacion& datos)
{
    Hoja& h = hoja.hoja();
    // Nothing to receive (a net of 0,00 or below in cents): what he owes and
    // why, no declaration to sign.
    if (centimos(neto).signo() <= 0) {
        ajustar_parrafo(h, parrafo(hoja, sin_recibo_liquidacion(adeudo_liquidacion(neto, hoja.lineas_pago()))));
        return {};
    }
    Decimal copia = neto;
    const auto en_letras = monto_en_letras(copia);
    const int f = parrafo(hoja, declaracion(en_letras ? *en_letras : QString(), neto, datos));

    const QString firma(39, QLatin1Char('_'));
    const int firmas = hoja.agregar_filas(3);
    h.celda(col_trabajador, firmas).texto(firma);
    h.celda(col_empresa, firmas).texto(firma);
    const int leyendas = hoja.agregar_filas(1);
    h.celda(col_trabajador, leyendas).texto(QStringLiteral("Recibido por: (Trabajador y C.I.)"));
    h.celda(col_empresa, leyendas).texto(QStringLiteral("Entregado por: (Dpto. Recursos Humanos)"));
    const int nombre = hoja.agregar_filas(1);
    h.celda(col_trabajador, nombre).texto(datos.nombre);

    ajustar_parrafo(h, f);

    if (!en_letras)
        return en_letras.error();
    return {};
}
