/*
 * Prepares one cheque twice over, as rows in the database and as the values in datos, so that a
 * test can hand datos to the cheque code and find the matching account and movement stored.
 * preparar() builds on the treasury fixture's accounts, and linea_cuenta() then adds the
 * movement's account lines that a test wants.
 */
#pragma once
// The cheque tests' fixture: account BANCO1 with the "Carta" layout, a
// company town and the values of a cheque of 1.500,00 for movement 7.
#include "apoyo_tesoreria.h"
#include "treasury/cheque.h"

class PruebaCheque : public PruebaTesoreria {
protected:
    void preparar() override
    {
        // The base has to run first because it inserts BANCO1. Without that row the positions
        // update would match nothing and still succeed, leaving the account with no layout.
        PruebaTesoreria::preparar();
        sql("update empresa set ciudad='VALENCIA'");
        sql("update cuentas_bancarias set pos_monto_ch_x=145, pos_monto_ch_y=10, pos_benef_ch_x=35, "
            "pos_benef_ch_y=23, pos_monto_ch_lt_x=35, pos_monto_ch_lt_y=30, pos_dia_mes_ch_x=60, "
            "pos_dia_mes_ch_y=42, pos_ano_ch_x=90, pos_ano_ch_y=42, pos_lugar_ch_x=20, pos_lugar_ch_y=42, "
            "pos_descrip_ch_x=40, pos_descrip_ch_y=159, pos_descrip_monto_ch_x=155, pos_descrip_monto_ch_y=159, "
            "pos_lineas=5, pos_total_importe_ch_x=175, pos_total_importe_ch_y=200, pos_numero_ch_x=32, "
            "pos_numero_ch_y=117, pos_banco_ch_x=75, pos_banco_ch_y=117, pos_cta_emp_x=25, pos_cta_emp_y=110, "
            "pos_cta_end_x=76, pos_cta_end_y=65, pos_comp_ch_x=155, pos_comp_ch_y=117, pos_cta_ch_x=20, "
            "pos_cta_ch_y=159, pos_concepto_x=25, pos_concepto_y=130, pos_impreso_x=0, pos_impreso_y=0 "
            "where codigo='BANCO1'");
        // Movement, account, date and number are repeated in datos below; a change to one side
        // needs the same change on the other.
        egreso(7, QStringLiteral("BANCO1"), QDateTime(QDate(2024, 3, 15), QTime(0, 0)), QStringLiteral("112233"),
               QStringLiteral("CH"));
        datos.codigo_cuenta = QStringLiteral("BANCO1");
        datos.monto_cheque = Decimal::literal("1500");
        datos.beneficiario_cheque = QStringLiteral("Pedro Pérez");
        datos.fecha_cheque = QDate(2024, 3, 15);
        datos.id_movimiento = 7;
        datos.numero_cheque = QStringLiteral("112233");
        datos.texto_cuenta = QStringLiteral("Uno");
        datos.numero_comprobante = QStringLiteral("0000004567");
        datos.concepto_cheque = QStringLiteral("Pago de factura");
        datos.codigo_beneficiario = QStringLiteral("P01");
        // The name has a blank at each end and no accent, unlike beneficiario_cheque, so a test
        // can tell which of the two was used and whether it was trimmed.
        datos.nombre_pagado = QStringLiteral(" PEDRO PEREZ ");
        datos.empresa = QStringLiteral("Empresa Demo");
    }

    // The amount is SQL text with a decimal point, such as "1000.25". It must be a number de_sql
    // can read, since the result is dereferenced at once.
    void linea_cuenta(int id_mov, const QString& cuenta, const QString& descripcion, const char* monto)
    {
        sql(QStringLiteral("insert into ren_cxp (id_mov, cc_mov, descripcion, monto) values (?,?,?,?)"),
            {id_mov, cuenta, descripcion, *Decimal::de_sql(QString::fromLatin1(monto))});
    }

    // Filled anew by preparar(); a test changes just the fields its case is about.
    DatosCheque datos;
};
