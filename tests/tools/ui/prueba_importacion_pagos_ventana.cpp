// The payment import as the window runs it: its two questions, and the rows
// left out told in one box at the end, the others committed.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "bd/consulta.h"
#include "common/ui/importacion_ventana.h"
#include "support/base_prueba.h"
#include "support/herramientas.h"
#include "tools/importaciones_pagos.h"

namespace {

// No window is built here: the test calls importar_archivo directly and follows its questions and
// boxes through avisos_.
class VentanaImportacionPagos : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }
};

TEST_P(VentanaImportacionPagos, LasFilasOmitidasSeDicenUnaVez)
{
    // Account BCO2 and client C07 are what the second line of the file refers to, so that it can
    // be saved. C98 and C99 are not inserted and make the other two lines fail.
    for (const char* s :
         {"insert into cuentas_bancarias (codigo, descripcion, caja, id_banco) values ('BCO2','DOS',0,1)",
          "insert into clientes (tipo, codigo, nombre, juridico, fec_ncto, codcli) values "
          "('V','14567890','MARIA PEREZ',0,'2020-01-01','C07')"}) {
        Consulta q(c(), QString::fromUtf8(s));
        ASSERT_TRUE(q.ejecutar()) << q.error().toStdString();
    }
    QTemporaryDir carpeta;
    const QString ruta = archivo_de_prueba(carpeta.path(),
                                           "FV;1;C98;A;02/11/2024;5;BCO2;1\r\n"
                                           "FV;2;C07;B;02/11/2024;5;BCO2;1\r\n"
                                           "FV;3;C99;C;02/11/2024;5;BCO2;1\r\n");
    avisos_->responder(true);
    avisos_->responder(false);
    // Capturing by reference is enough because the path is asked for during this call, while ruta
    // is still alive. ANA is the user the saved rows will carry.
    const ResultadoImportacion r = importar_archivo(importacion_pagos(QStringLiteral("ANA")), [&] { return ruta; });
    ASSERT_TRUE(r.estado);
    EXPECT_EQ(avisos_->preguntas, std::vector<QString>({QStringLiteral("¿Desea cargar los detalles del pago?"),
                                                        QStringLiteral("¿El archivo tiene título?")}));
    const std::vector<QString> textos = avisos_->textos();
    // Two boxes for two rejected lines: the first describes the format and the second names both
    // missing clients together.
    ASSERT_EQ(textos.size(), 2u);
    EXPECT_TRUE(textos[0].contains(QStringLiteral("(5) monto\n"))) << textos[0].toStdString();
    EXPECT_TRUE(textos[1].contains(QStringLiteral("El cliente C98 no existe"))) << textos[1].toStdString();
    EXPECT_TRUE(textos[1].contains(QStringLiteral("El cliente C99 no existe"))) << textos[1].toStdString();
    // Of three lines one is saved, the one between the two failures, so a rejected line neither
    // stops the import nor undoes the others.
    EXPECT_EQ(valor_unico(c(), QStringLiteral("select count(*) from enc_cxc where usuario='ANA'")).toInt(), 1);
}

TAZVEL_AMBOS_TIPOS(VentanaImportacionPagos);

}  // namespace
