#pragma once
// The merge variables of a custom document: 29 rows (name, value, caption)
// whose names a template holds and whose values come from one worker's
// record, the catalogues, his salary bases and his benefit ledger.
//
//     VariablesDocumento v;                      // names and captions, no value
//     if (auto r = v.cargar_variables_documento(id, hasta); !r) ...  // the worker's values
//     v.fijar(QStringLiteral("TAZVEL_VAR01_TRA"), QStringLiteral("2024"));
//
// Amounts are written as formatear_monto writes them ("1.800,00"), their
// words by monto_en_letras, dates "DD/MM/YYYY".
#include <QDate>
#include <QString>
#include <vector>

#include "bd/resultado.h"

class Conexion;

struct VariableDocumento {
    QString nombre;       // as written in a template ("TAZVEL_NOMBRE_TRA")
    QString valor;        // empty: no value, the name stays in the document
    QString descripcion;  // the caption the variables window shows
};

class VariablesDocumento {
public:
    static constexpr int cantidad = 29;
    // Rows of the personal variables, set by the caller, never computed.
    static constexpr int fila_variable_01 = 20;
    static constexpr int fila_variable_02 = 21;

    VariablesDocumento() { cargar_lista_variables(); }

    // The 29 rows anew, every value empty.
    void cargar_lista_variables();
    // The values of every row but 20 and 21 for the worker: those rows are
    // emptied first, so nothing of an earlier worker remains. `hasta` (the
    // period end) gives the quarter and the benefit of rows 24 to 26; `hoy`
    // the month before it for the integral salary and, for a worker who has
    // not left, the commission months. An unknown worker or a failed read is
    // a failure (the rows computed so far keep their values).
    Resultado<void> cargar_variables_documento(Conexion& c, int id_trabajador, const QDate& hasta,
                                               const QDate& hoy = QDate::currentDate());
    // Sets the value of the row of that name (compared without regard to
    // case); false when there is none.
    bool fijar(const QString& nombre, const QString& valor);
    QString valor(const QString& nombre) const;

    const std::vector<VariableDocumento>& filas() const { return filas_; }

private:
    std::vector<VariableDocumento> filas_;
};

// The names of the month of `fecha` two months back, one month back and its
// own, joined by ", " ("Diciembre, Enero, Febrero" for a date in February).
QString meses_trimestre(const QDate& fecha);
