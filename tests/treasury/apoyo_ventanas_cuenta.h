#pragma once
// The fixture of the bank-account windows' tests (cheque layout, cheque
// books, opening balances): the seeded user with every right on "Cuentas
// Bancarias" and the audit rows read back; the prompts are the fixture's
// scripted ones (avisos_).
#include "apoyo_tesoreria.h"
#include "common/sesion.h"
#include "support/avisos_guion.h"
#include "support/herramientas.h"

class PruebaVentanasCuenta : public PruebaTesoreria {
protected:
    void preparar() override
    {
        PruebaTesoreria::preparar();
        sesion().usuario_tipo_codigo = QStringLiteral("V;000000000");
        sesion().usuario_actual = QStringLiteral("ANA");
        derechos_cuenta(0, -1, -1);
    }
    // The user's lectura, modificar and eliminar flags on "Cuentas Bancarias".
    void derechos_cuenta(int lectura, int modificar, int eliminar)
    {
        sql("delete from permisologia where men_id='11.004.006'");
        sql("insert into permisologia (men_id, tipo, codigo, lectura, incluir, modificar, eliminar) "
            "values ('11.004.006','V','000000000',?,0,?,?)",
            {lectura, modificar, eliminar});
    }
    qint64 cuantas(const QString& texto, std::initializer_list<QVariant> valores = {})
    {
        return valor_unico(c(), texto, valores).toLongLong();
    }
};
