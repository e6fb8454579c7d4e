#pragma once
// What the statutory room's database tests share: the company as the
// program makes it, and statements run or read in one line.
#include <QString>
#include <QVariant>
#include <initializer_list>

#include "bd/consulta.h"
#include "support/base_prueba.h"
#include "support/filas_guardadas.h"

class PruebaSalaLegal : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }
    bool necesita_base_propia() const override { return false; }

    void sql(const QString& texto, std::initializer_list<QVariant> valores = {})
    {
        Consulta q(c(), texto);
        ASSERT_TRUE(q.ejecutar(valores)) << q.error().toStdString() << "\n" << texto.toStdString();
    }
    QString uno(const QString& texto, std::initializer_list<QVariant> valores = {})
    {
        return filas_texto(c(), texto, valores).value(0);
    }
};
