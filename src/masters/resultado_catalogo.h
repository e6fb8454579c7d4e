#pragma once
// The outcome of a change to one of the company's catalogues.
#include <QString>

struct ResultadoCatalogo {
    bool hecho = false;
    QString error;  // why nothing was written
    qint64 id = 0;  // the row written (a new row's id)

    static ResultadoCatalogo fallo(const QString& error)
    {
        ResultadoCatalogo r;
        r.error = error;
        return r;
    }
    static ResultadoCatalogo exito(qint64 id = 0)
    {
        ResultadoCatalogo r;
        r.hecho = true;
        r.id = id;
        return r;
    }
};
