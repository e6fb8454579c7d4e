#pragma once
// Fixtures of the bank-file tests: process 10's fortnight of January 2024
// with an assignment, a deduction and a contribution concept; workers 1
// (GONZALEZ MARIA, V-20481357, savings account 01910001230000456789 of
// bank 191, branch 7), 2 (PEREZ JOSE, 81234567, foreign, current account
// 01050002000300040005 of bank 105, branch 8) and 3 (MORA ANA, paid in cash,
// bank 191, branch 7); the company accounts BANCO1 (bank 191, number
// 01910000000000000555) and BANCO2 (bank 105, number 01050000110000456789).
// Each test lays the lines it needs.
#include <QDate>
#include <QString>
#include <QTime>
#include <functional>

#include "payment/archivo_banco.h"
#include "payment/pago_nomina.h"
#include "payroll/apoyo_nomina_procesada.h"
#include "support/resultados.h"

class PruebaArchivoBanco : public PruebaNominaProcesada {
protected:
    bool necesita_base_propia() const override { return false; }
    void archivo_de_prueba()
    {
        proceso(10);
        concepto(10, QStringLiteral("A01"), 9101);
        concepto(10, QStringLiteral("D01"), 9102, deduccion);
        concepto(10, QStringLiteral("AP1"), 9103, aportes);
        for (int t = 1; t <= 3; ++t)
            trabajador(t);
        sql("update trabajador set apellido='GONZALEZ', nombre='MARIA', cedula='V-20481357', tipo_cb='CA', "
            "nro_cb='01910001230000456789', venezolano='V', cla_id=7, id_banco=191 where id_trabajador=1");
        sql("update trabajador set apellido='PEREZ', nombre='JOSE', cedula='81234567', tipo_cb='CC', "
            "nro_cb='01050002000300040005', venezolano='E', cla_id=8, id_banco=105 where id_trabajador=2");
        sql("update trabajador set apellido='MORA', nombre='ANA', cedula='12345678', tipo_cb='EF', nro_cb=null, "
            "venezolano='V', cla_id=7, id_banco=191 where id_trabajador=3");
        sql("insert into bancos (id_banco, descripcion) values (191,'BANESCO'),(105,'MERCANTIL')");
        sql("insert into cuentas_bancarias (codigo, descripcion, caja, id_banco, nro_cuenta) values "
            "('BANCO1','BANESCO NOMINA',0,191,'01910000000000000555'),"
            "('BANCO2','MERCANTIL',0,105,'01050000110000456789')");
    }

    // A line of process 10's run; its id.
    int linea(int trabajador, int concepto, const char* monto)
    {
        return linea_procesada(trabajador, 1, concepto, monto, "1", 10);
    }
    void pagada(int linea, const QDate& fecha)
    {
        sql("update trab_nomina set fecha_pago=? where id_principal=?", {fecha, linea});
    }
    // Net pay 1800 for worker 1 and 1300.25 for worker 2 (run total 3100.25).
    void dos_cobros()
    {
        linea(1, 9101, "2000");
        linea(1, 9102, "-200");
        linea(1, 9103, "500");  // the employer's contribution
        linea(2, 9101, "1300.25");
    }

    // The run's line rows paid as "Procesar Pago" pays them, those `si`
    // takes, from the account in that form with that number, on
    // 15/01/2024, to the payee 7 ("NOMINA"); the movement's id.
    qint64 pagar(const QString& cuenta, const QString& forma, const QString& numero,
                 const std::function<bool(const FilaPago&)>& si)
    {
        sql("delete from beneficiarios where benef_id=7");
        sql("insert into beneficiarios (benef_id, benef_descrip) values (7,'NOMINA')");
        sql("delete from cierre_adm");
        OpcionesListadoPago o;
        o.corrida = {10, 0, desde_prueba(), hasta_prueba()};
        PagoNomina p;
        p.cuenta = cuenta;
        p.forma_pago = forma;
        p.fecha = QDate(2024, 1, 15);
        p.numero = numero;
        p.codigo_beneficiario = QStringLiteral("7");
        p.beneficiario = QStringLiteral("NOMINA");
        p.corrida = o.corrida;
        p.filas = listar_pagos_trabajador(c(), o).filas;
        for (FilaPago& f : p.filas)
            f.marcada = si(f);
        return leido(procesar_pago(c(), p));
    }

    static DatosArchivoBanco datos(int diseno, const QString& documento = QStringLiteral("LOTE 7"))
    {
        DatosArchivoBanco d;
        d.diseno = diseno;
        d.cuenta_empresa = QStringLiteral("01340001110000222333");
        d.corrida = {10, 0, desde_prueba(), hasta_prueba()};
        d.documento = documento;
        d.fecha_envio = QDate(2024, 9, 2);
        d.empresa_rif = QStringLiteral("J-12345678-9");
        d.empresa_razon_social = QStringLiteral("INVERSIONES EL SAMAN, C.A.");
        d.hora = QTime(14, 30, 5);
        return d;
    }
    // The selection of the window's values; the company account given by
    // its number.
    static SeleccionArchivoBanco seleccion(const DatosArchivoBanco& d)
    {
        SeleccionArchivoBanco s;
        s.cuenta_empresa = d.cuenta_empresa;
        s.numero_cuenta = d.cuenta_empresa;
        s.corrida = d.corrida;
        return s;
    }
    // The build of the layout; a refusal fails the test.
    ArchivoBanco construido(const DatosArchivoBanco& d)
    {
        auto r = construir_archivo_banco(c(), d, seleccion(d));
        if (!r) {
            ADD_FAILURE() << r.error().mensaje().toStdString();
            return {};
        }
        return *r;
    }
};
