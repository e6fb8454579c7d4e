#pragma once
// An upgrade executor that passes everything on to a real connection; a
// test derives from it to change the one thing it looks at.
#include "schema/upgrade/ejecutor.h"

class EjecutorReal : public Ejecutor {
public:
    explicit EjecutorReal(Conexion& c) : real_(c) {}
    TipoBase tipo() const override { return real_.tipo(); }
    Hecho ejecutar(const QString& sql, const QVariantList& v) override { return real_.ejecutar(sql, v); }
    Resultado<std::vector<FilaConsulta>> consultar(const QString& sql, const QVariantList& v) override
    {
        return real_.consultar(sql, v);
    }
    bool iniciar() override { return real_.iniciar(); }
    bool confirmar() override { return real_.confirmar(); }
    void deshacer() override { real_.deshacer(); }
    bool leer_esquema(EsquemaLeido* e) override { return real_.leer_esquema(e); }

protected:
    EjecutorConexion real_;
};
