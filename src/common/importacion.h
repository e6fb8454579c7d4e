#pragma once
// The import of semicolon-separated text files that the catalogue windows
// share, and every later import of the program with them: a code and a
// description per line (or more pieces), an optional title line, an
// optional delete of the table's rows first, and every line stored in one
// transaction that a refused line undoes whole, the delete included.
//
//     Importacion i;
//     i.pregunta_cargar = QStringLiteral("¿Desea registrar los cargos?");
//     i.pregunta_borrar = QStringLiteral("¿Confirma eliminar los cargos?");
//     i.tabla = QStringLiteral("trab_cargos");
//     i.guardar_linea = [](Conexion& c, const LineaImportacion& l) { ... };
//     const ResultadoImportacion r = cargar_archivo_importacion(i, ruta, con_titulo, borrar);
//
// The windows run the whole import with its information box and questions
// through importar_archivo (common/ui/importacion_ventana.h); the load
// itself asks and shows nothing.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <vector>

#include "bd/clase_error.h"
#include "bd/montos.h"
#include "bd/resultado.h"

class Conexion;

// One line of the file.
struct LineaImportacion {
    int numero = 0;      // its line number in the file, from 1 (a title line counts)
    QString texto;       // the line as read, without its line end
    QStringList campos;  // its pieces between ";"

    // Piece i (from 0); empty when the line has fewer.
    QString campo(int i) const { return campos.value(i); }
};

// Text of a file's bytes: UTF-8 when they are valid UTF-8 (a byte-order
// mark dropped); Windows-1252, as older files were written, when they hold
// no well-formed UTF-8 sequence of two bytes or more (every byte above 127
// stands alone: a single-byte file). Bytes that mix well-formed UTF-8 with
// bytes that are not are a UTF-8 file with damaged bytes: refused, naming
// the line of the first one ("La línea N del archivo tiene un carácter
// dañado (no es texto UTF-8 válido)").
Resultado<QString> decodificar_texto(const QByteArray& bytes);

// Splits text into lines at CR, LF or CRLF; the line end after the last
// line starts no line of its own.
QStringList separar_lineas(const QString& texto);

// The lines of the file, each split at every ";", the first one left out
// when `con_titulo`. Fails with the reason when the file cannot be read or
// decoded.
Resultado<std::vector<LineaImportacion>> leer_archivo_importacion(const QString& ruta, bool con_titulo);

struct LineaRechazada {
    int numero = 0;
    QString texto;
    QString motivo;
};

struct [[nodiscard]] ResultadoImportacion {
    // Every line stored and committed, or why nothing was stored when no
    // line is to blame (the lines to blame are in `rechazadas`).
    Resultado<void> estado = Fallo::regla(QStringLiteral("No se importó ninguna línea del archivo."));
    bool cancelada = false;  // the user answered No, chose no file or did not confirm: nothing done
    int guardadas = 0;       // lines stored
    // The lines that stopped the import: every line whose form is wrong
    // (found before anything is written), or the one line whose statements
    // failed.
    std::vector<LineaRechazada> rechazadas;
    // Lines left out by the import's own rule (`motivo_omision`) while the
    // rest went in, and lines whose refusal by the database the import
    // passes over (`clases_omitidas`).
    std::vector<LineaRechazada> omitidas;
    // Of `omitidas`, those refused by the database.
    int rechazos_omitidos = 0;
    // What the import did beyond its lines (its `aviso`), once stored.
    QString aviso;
};

// A row of another table that a line's row refers to (a key of the
// database): looked for before the line is written, so that a line whose
// row is missing is refused as the clerk reads it ("La línea 4: el cliente
// J 30123 no existe"), never with the database's own text.
struct ReferenciaImportada {
    QString nombre;        // "el cliente"
    QString tabla;         // a plain table name
    QStringList columnas;  // its key, plain column names
    // The line's values of those columns, in order (empty: the line refers
    // to no row: a key with a Null is not checked).
    std::function<QVariantList(const LineaImportacion&)> valores;
};

// What one import does, with its own texts and statements.
struct Importacion {
    // What the opening information box lists, one per line.
    QStringList columnas{QStringLiteral("Código"), QStringLiteral("Descripción")};
    QString pregunta_cargar;  // asked first; No ends the import
    QString pregunta_borrar;  // Yes deletes every row of `tabla` first; empty: not asked
    QString tabla;            // a plain table name (es_identificador)
    // The delete that a Yes runs in place of every row of `tabla` (rows of
    // one kind only, or a dependent table first). Inside the import's
    // transaction.
    std::function<Resultado<void>(Conexion&)> borrar;
    QString exito = QStringLiteral("¡Proceso realizado con éxito!");
    // The success text followed by how many lines were stored.
    bool contar_guardadas = false;
    // The fields of a line: fewer, or more that are not empty (a ";" at the
    // end is harmless), refuse it ("La línea N tiene M campos; se esperan
    // K").
    int campos = 2;
    // More fields than `campos` are left out, whatever they hold (formats
    // whose lines may carry more after their last field).
    bool campos_de_mas_ignorados = false;
    // The fields written as text into a column of `tabla`: a value the
    // column cannot hold as it stands (too long, a character the database
    // cannot store) refuses its line before anything is written, named by
    // its heading in `columnas` ("El campo Apellido admite 50 caracteres").
    struct TextoImportado {
        int campo;        // from 0
        QString columna;  // of `tabla`
    };
    std::vector<TextoImportado> textos;
    // The fields written as amounts into a column of `tabla`, read as a
    // clerk types them (numero_escrito): one the column cannot hold as it
    // stands (too large, more decimals than it keeps) refuses its line
    // before anything is written, named by its heading ("El campo Sueldos
    // admite hasta 9.999.999.999,99999"). A field that is no number is the
    // import's own rule to refuse (`motivo_rechazo`); a line left out by
    // `motivo_omision` is not checked.
    // `decimales_vistos` and `copias` as in MontoColumna (bd/montos.h): the
    // decimals the record shows it with, the columns it is copied to later.
    struct MontoImportado {
        int campo;                          // from 0
        QString columna;                    // of `tabla_columna`
        QString tabla_columna = QString();  // empty: `tabla` (the lines of a movement whose header is `tabla`)
        int decimales_vistos = -1;
        std::vector<CopiaMonto> copias = {};
    };
    std::vector<MontoImportado> montos;
    // The rows the lines refer to, looked for in order before each line is
    // stored (inside the transaction: a row an earlier line stored counts).
    // A missing one refuses the line or, when the import passes the
    // database's refused rows over (ClaseError::FilaRechazada among
    // `clases_omitidas`), leaves it out, naming it.
    std::vector<ReferenciaImportada> referencias;
    // Stores one line on the connection, inside the import's transaction.
    std::function<Resultado<void>(Conexion&, const LineaImportacion&)> guardar_linea;
    // Why a line is left out while the others go in (empty: it is stored);
    // asked before guardar_linea. Unset: every line is stored.
    std::function<QString(const LineaImportacion&)> motivo_omision;
    // Asks "¿El archivo tiene título?"; false: the file never has one.
    bool pregunta_titulo = true;
    // Why a line's own form is wrong (empty: it is right), asked of every
    // line with the pieces check, before anything is written: every such
    // line is named and nothing is stored.
    std::function<QString(const LineaImportacion&)> motivo_rechazo;
    // Asked once the lines passed the checks, before anything is written
    // (a question to the user, for one); false stores nothing and the
    // import counts as cancelled.
    std::function<bool(const std::vector<LineaImportacion>&)> confirmar;
    // Run inside the transaction before anything is written (the delete
    // included), with the file's lines: the locks on what they write, taken
    // first; a failure undoes everything.
    std::function<Resultado<void>(Conexion&, const std::vector<LineaImportacion>&)> al_empezar;
    // Run inside the transaction after the last line (the audit row); a
    // failure undoes everything.
    std::function<Resultado<void>(Conexion&, const QString& ruta, int guardadas)> al_terminar;
    // What the import did beyond its lines (what al_terminar changed
    // elsewhere), asked once stored and said after the success text; empty:
    // nothing.
    std::function<QString()> aviso;

    // The opening box numbers its field lines from 0: "(0) Código".
    bool columnas_numeradas = false;
    // A line as the file should hold it ("1;2.500,00"), which the opening
    // box shows after the fields with the separator; empty: not shown.
    QString ejemplo;
    // The title question's own text.
    QString pregunta_titulo_texto = QStringLiteral("¿El archivo tiene título?");
    // The database refusals the import passes over (clase_error): the line
    // is left out, named among `omitidas`, and the rest goes in. Each line
    // then runs inside a savepoint. The line's statements tell the class
    // through guardar_linea_clasificada, set in place of guardar_linea.
    std::vector<ClaseError> clases_omitidas;
    std::function<Resultado<void>(Conexion&, const LineaImportacion&, ClaseError& clase)> guardar_linea_clasificada;
    // Asked before the commit when the table was emptied and the database
    // refused lines that were passed over; false undoes everything, and the
    // import counts as cancelled.
    std::function<bool(const ResultadoImportacion&)> guardar_con_rechazos;
    // The transaction begins as a writer (lines that read what they are
    // about to write: the next id of a table, say).
    bool escritura = false;
};

// The opening box of an import: "El archivo a migrar debe tener lo
// siguiente:" and its fields, one a line (numbered when the import says so);
// with an `ejemplo`, then how a line holds them: "Una línea por registro,
// los campos en ese orden separados por «;». Por ejemplo: 1;2.500,00".
QString texto_campos_importacion(const Importacion& importacion);

// The checks of a file's lines made before anything is written: an empty
// line, the wrong number of fields, a text its column cannot hold, a line
// the import's `motivo_rechazo` refuses, an amount its column cannot hold;
// every such line in file order
// (none: the file may be stored). The failure of a statement that checks
// the texts. For imports that list the file before storing it.
Resultado<std::vector<LineaRechazada>> revisar_lineas_importacion(Conexion& c, const Importacion& importacion,
                                                                  const std::vector<LineaImportacion>& lineas);

// Stores the file in one transaction on `c`: the table's rows
// deleted first when `borrar`, then each line (the title line left out
// when `con_titulo`). A file without lines (empty, or its title alone)
// fails with "El archivo no tiene líneas para importar". An empty line, one
// with the wrong number of fields, a text its column cannot hold or a line
// its import's `motivo_rechazo` refuses refuses the file before anything
// is written, then `confirmar` is asked; a line whose statements fail
// undoes everything. Shows nothing of its own.
ResultadoImportacion cargar_archivo_importacion(Conexion& c, const Importacion& importacion, const QString& ruta,
                                                bool con_titulo, bool borrar);

// The warning of an import that stored nothing: the lines refused, each
// with its number, its text and why (the first few of many), or the
// failure's description.
QString describir_fallo_importacion(const ResultadoImportacion& r);
// The warning of an import that stored some lines and left others out.
QString describir_omisiones_importacion(const ResultadoImportacion& r);

// A code piece read as a whole number (blanks around it allowed); refused
// with "El código «x» no es un número" otherwise.
Resultado<qint64> codigo_importado(const QString& pieza);
