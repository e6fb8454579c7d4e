// The checks before a payroll payment, in the window's order; on both
// kinds.
#include "apoyo_pago_nomina.h"
#include "payment/pago_nomina.h"

class VerificacionPago : public PruebaPagoNomina {
protected:
    void preparar() override { pago_de_prueba(); }
    QString rechazo(const PagoNomina& p)
    {
        const auto r = rechazo_pago_nomina(c(), contexto_de(sesion()), p);
        return r ? QStringLiteral("bien") : r.error().mensaje();
    }
};
TAZVEL_AMBOS_TIPOS(VerificacionPago);

TEST_P(VerificacionPago, ChequeosEnOrden)
{
    // The last close is July's, whose month takes no more movements.
    sql("insert into cierre_adm (ca_fecha, ca_activo, ca_contable) values ('2024-07-31',0,0)");
    // Everything wrong: each check speaks only once the ones before it pass.
    PagoNomina p;
    derechos(-1, -1);
    EXPECT_EQ(rechazo(p), "No posee los suficientes permisos para realizar esta operación");
    derechos(0, 0);
    EXPECT_EQ(rechazo(p), "No posee los suficientes permisos para realizar esta operación");
    derechos(0, -1);
    EXPECT_EQ(rechazo(p), "Debe Seleccionar una forma de pago, para poder continuar");
    p.forma_pago = QStringLiteral("TR");
    EXPECT_EQ(rechazo(p), "Debe Seleccionar un Banco o Caja, para poder continuar");
    p.cuenta = QStringLiteral("BANCO1");
    EXPECT_EQ(rechazo(p), "Debe visualizar un proceso.");
    FilaPago f;
    f.codigo = QStringLiteral("1");
    p.filas = {f};
    EXPECT_EQ(rechazo(p), "Debe seleccionar al menos un trabajador");
    p.filas.front().marcada = true;
    EXPECT_EQ(rechazo(p), "Seleccione una fecha de pago");
    p.fecha = QDate(2024, 8, 1);
    EXPECT_EQ(rechazo(p), "La fecha seleccionada es mayor al ultimo cierre");
    p.fecha = QDate(2024, 7, 15);
    EXPECT_EQ(rechazo(p), "Debe seleccionar un beneficiario");
    p.codigo_beneficiario = QStringLiteral("7");
    EXPECT_EQ(rechazo(p),
              "Ya existe un cierre administrativo superior a esta fecha por favor consulte con "
              "administración");
    p.fecha = QDate(2024, 6, 15);
    EXPECT_EQ(rechazo(p), "bien");
}
