#pragma once
// The outcome of a change of the accounting room: done, refused with the
// message the window shows as it stands, or failed with the database's
// description.
#include <QString>

struct ResultadoContable {
    bool hecho = false;
    QString rechazo;  // a refusal shown as it stands ("Debe ...")
    QString error;    // a failure's description

    static ResultadoContable exito()
    {
        ResultadoContable r;
        r.hecho = true;
        return r;
    }
    static ResultadoContable rechazado(const QString& rechazo)
    {
        ResultadoContable r;
        r.rechazo = rechazo;
        return r;
    }
    static ResultadoContable fallido(const QString& error)
    {
        ResultadoContable r;
        r.error = error;
        return r;
    }
    // What the window shows when it is not done.
    QString mensaje() const { return rechazo.isEmpty() ? error : rechazo; }
};
