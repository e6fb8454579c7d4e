/*
 * Reads the paper code stored for a document type and turns such a code into a Qt page size.
 */
#include "hoja/dialogo_impresora.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/registro.h"

int tamano_papel_tipo_documento(Conexion& c, const QString& tipo)
{
    Consulta q(c, QStringLiteral("select td_tamano from tipo_doc where td_tipo=?"));
    int tamano = 0;
    if (!q.ejecutar({tipo})) {
        // The default paper then; the reason goes to the log.
        qCWarning(registro_datos).noquote() << "tamaño de papel de" << tipo << q.fallo().mensaje();
        return 0;
    }
    if (q.siguiente() && !q.es_nulo(0)) {
        bool ok = false;
        const int t = q.valor(0).toInt(&ok);
        if (ok && t >= 1 && t <= 255)
            tamano = t;
    }
    return tamano;
}

QPageSize tamano_pagina(int codigo)
{
    if (codigo <= 0)
        return QPageSize();
    const QPageSize::PageSizeId id = QPageSize::id(codigo);
    // QPageSize::id() answers Custom for a code it does not know; that becomes the invalid size,
    // which callers can test with isValid().
    if (id == QPageSize::Custom)
        return QPageSize();
    return QPageSize(id);
}
