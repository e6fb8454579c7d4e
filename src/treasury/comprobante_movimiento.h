#pragma once
// The printable voucher of a recorded treasury movement (income or expense)
// laid out on a report sheet from a fixed 8-column, 28-row form: company
// heading (rows 1 to 5), the title on row 6, payee and date, movement,
// account and concept on rows 7 to 10, "Detalles del Comprobante" on row 12,
// the lines from row 13 with the total after them, an empty row, the four
// signature boxes and a closing ".". Lines from the twelfth on push the
// signature block down one row each.
//
// Options: the client's seller and pending balance ("Detalles del Cliente"),
// the company logo and a receipt block ("Incluir Detalles"), and the
// movement's observation before the concept ("Incluir Observación").
#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;
struct DatosEmpresa;
class Hoja;

// The kind of movement a voucher shows.
enum class TipoComprobante { Ingreso = 1, Egreso = 2 };

struct CabeceraComprobante {
    QString banco;
    QDate fecha;
    QString tipo_mov;
    QString nro_mov;
    QString beneficiario;
    QString concepto;
    QString comprobante;  // comp_ing of an income, comp_egr of an expense
    QString tipo_cliente;
    QString codigo_cliente;
    QString observacion;
};

struct LineaComprobante {
    QString cuenta;
    QString descripcion;
    Decimal monto;
};

struct DatosComprobante {
    std::optional<CabeceraComprobante> cabecera;  // nullopt: no such movement
    std::vector<LineaComprobante> lineas;         // in the database's order
    // An expense's bank charges, recorded apart with it
    // (lineas_cargos_registrados, treasury/cargos.h), listed after its total.
    QStringList cargos;
};

// The movement's header and lines, and an expense's bank charges.
Resultado<DatosComprobante> leer_comprobante(Conexion& c, TipoComprobante tipo, qint64 id_mov);

struct OpcionesComprobante {
    bool detalles_cliente = false;     // "Detalles del Cliente"
    bool incluir_detalles = false;     // "Incluir Detalles"
    bool incluir_observacion = false;  // "Incluir Observación"
};

// The client rows of "Detalles del Cliente".
struct ClienteComprobante {
    QString vendedor;
    Decimal saldo;
};

// What the voucher's client rows need: the movement's client and date.
struct ClienteMovimiento {
    QString tipo;
    QString codigo;
    QDate fecha;
};

// The sheet of one voucher, written step by step.
class HojaComprobante {
public:
    explicit HojaComprobante(Hoja& h) : h_(h) {}

    // The empty form, the company heading (logo when `con_logo`) and
    // ultima_fila back at 12; the logo is read on `c`.
    void restaurar_plantilla(Conexion& c, const DatosEmpresa& empresa, bool con_logo, const QColor& fondo = QColor());
    // Rows 6 to 10.
    void escribir_encabezado(const QString& titulo, const QString& beneficiario, const QString& fecha,
                             const QString& movimiento, const QString& cuenta, const QString& concepto);
    // The next line: account, description (columns 2 to 6), amount (column 8).
    void agregar_linea(const QString& cuenta, const QString& descripcion, const Decimal& monto);
    // The total row, the bank charges recorded apart with the movement
    // under a heading of their own, the client rows when given, the
    // receipt block when asked; the sheet locked.
    void escribir_totales(const std::optional<ClienteComprobante>& cliente, bool recibo,
                          const QStringList& cargos = {});

    int ultima_fila() const { return ultima_fila_; }

private:
    // The next row for a line or the total, inserting one above the empty
    // row over the signature block when the form is full.
    int siguiente_fila();
    // The empty row, the signature block and the "." from that row down.
    void escribir_pie(int fila_separador);

    Hoja& h_;
    int ultima_fila_ = 12;
    int fila_separador_ = 24;
};

// The title of the voucher: its prefix and number, the movement id when the
// voucher has no number.
QString titulo_comprobante(TipoComprobante tipo, const QString& comprobante, qint64 id_mov);

// The whole voucher from the movement's data: nullopt-free, it only writes.
// `cliente` is asked only when "Detalles del Cliente" is ticked.
void armar_comprobante(Conexion& c, const DatosEmpresa& empresa, Hoja& h, TipoComprobante tipo, qint64 id_mov,
                       const DatosComprobante& datos, const OpcionesComprobante& opciones,
                       const std::optional<ClienteComprobante>& cliente, const QColor& fondo = QColor());

// The client rows' values for the movement's client on its date.
Resultado<ClienteComprobante> datos_cliente_comprobante(Conexion& c, const ClienteMovimiento& cliente);
