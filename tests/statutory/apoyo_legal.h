#pragma once
// The statutory tests' base: the company as the program makes it, each
// test inside one transaction on the server, and two statement helpers.
#include <gtest/gtest.h>

#include <QString>
#include <QVariant>
#include <initializer_list>

#include "bd/consulta.h"
#include "support/base_prueba.h"
#include "support/filas_guardadas.h"

class PruebaLegal : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }
    bool necesita_base_propia() const override { return false; }

    void sql(const QString& texto, std::initializer_list<QVariant> valores = {})
    {
        Consulta q(c(), texto);
        ASSERT_TRUE(q.ejecutar(valores)) << q.error().toStdString() << "\n" << texto.toStdString();
    }
    // The first column of the first row as text.
    QString uno(const QString& texto, std::initializer_list<QVariant> valores = {})
    {
        return filas_texto(c(), texto, valores).value(0);
    }
};
