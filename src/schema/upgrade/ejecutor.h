#pragma once
// What the upgrade runner needs of a database: run a statement, read a
// query's rows, and a transaction. The real one works on a Conexion; tests
// give the runner a scripted one.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

#include "bd/dialecto.h"
#include "bd/resultado.h"
#include "schema/upgrade/esquema_leido.h"

class Conexion;

struct FilaConsulta {
    QStringList columnas;  // lower case
    QVariantList valores;
    QVariant valor(const QString& columna) const;
};

struct ErrorSql {
    QString codigo;  // the database's own error number, when it gives one
    QString texto;   // the database's own words, which tell an expected failure
    static ErrorSql de(const Fallo& f) { return {f.codigo(), f.detalle().isEmpty() ? f.mensaje() : f.detalle()}; }
};

class Ejecutor {
public:
    virtual ~Ejecutor() = default;
    virtual TipoBase tipo() const = 0;
    // A failure carries the database's own error number (Fallo::codigo).
    virtual Hecho ejecutar(const QString& sql, const QVariantList& valores) = 0;
    virtual Resultado<std::vector<FilaConsulta>> consultar(const QString& sql, const QVariantList& valores) = 0;
    virtual bool iniciar() = 0;
    virtual bool confirmar() = 0;
    virtual void deshacer() = 0;
    // The schema of a server database, so that the runner passes over the
    // steps already done; false when it is not read (every step is sent).
    virtual bool leer_esquema(EsquemaLeido* esquema) { return false; }
};

class EjecutorConexion final : public Ejecutor {
public:
    explicit EjecutorConexion(Conexion& c) : c_(c) {}
    TipoBase tipo() const override;
    Hecho ejecutar(const QString& sql, const QVariantList& valores) override;
    Resultado<std::vector<FilaConsulta>> consultar(const QString& sql, const QVariantList& valores) override;
    bool iniciar() override;
    bool confirmar() override;
    void deshacer() override;
    bool leer_esquema(EsquemaLeido* esquema) override;

private:
    Conexion& c_;
};

class Tabla;
// True when the columns are the primary key or a unique key of the table as
// the database holds it now, or of `nueva` when the table is that one.
bool llave_unica_en_base(Ejecutor& e, const QString& tabla, const QStringList& columnas, const Tabla& nueva);
