// The worker's information sheet and the lists of his notes and treasury
// movements.
#include "bd/consulta.h"
#include "common/sesion.h"
#include "hoja/hoja.h"
#include "support/base_prueba.h"
#include "workers/ficha_trabajador.h"
#include "workers/notas_movimientos.h"

namespace {

class FichaNotasTrabajador : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }
    void preparar() override
    {
        // Position 4 "Instalador" and department 6 "INFORMATICA" come with the company.
        const auto r = ejecutar_sql(
            c(),
            "insert into trabajador (id_trabajador, cedula, nombre, apellido, direccion, telefono_1, telefono_2, "
            "edo_civil, sexo, fecha_nac, fecha_ing, cond_laboral, sueldo, tipocargo, dpto, venezolano, empleado, "
            "rif, email, vendedor, instalador, cobrador, zurdo) values "
            "(1,'10111222','Rosa','Núñez','Calle 1','','','Soltera','Femenino','1991-11-30','2020-03-15','Activo',"
            "1500.5,4,6,'E',0,null,'',0,0,0,-1),"
            "(2,'20111222','Luis','Pérez',null,'0212','0414',null,'Masculino',null,null,'Vacaciones',10,4,null,'V',-1,"
            "'J-2','l@x.ve',0,0,0,0)");
        ASSERT_TRUE(r.ok()) << r.error().mensaje().toStdString();
    }
    static QStringList valores_ficha(const Hoja& h)
    {
        QStringList r;
        for (int fila : {8, 9, 10, 11, 12, 13, 14, 18, 19, 22, 23, 24, 25, 26, 27, 28})
            r << h.texto(4, fila);
        return r;
    }
};
TAZVEL_AMBOS_TIPOS(FichaNotasTrabajador);

}  // namespace

TEST_P(FichaNotasTrabajador, FichaDelTrabajador)
{
    Hoja h;
    preparar_ficha_trabajador(h);
    ASSERT_EQ(h.columnas(), 10);
    ASSERT_EQ(h.filas(), 32);
    EXPECT_EQ(h.texto(1, 12), "Teléfonos");
    EXPECT_EQ(h.texto(1, 28), "Zurdo");

    const auto llena = llenar_ficha_trabajador(c(), sesion().empresa, h, 1);
    ASSERT_TRUE(llena.ok()) << llena.error().mensaje().toStdString();
    EXPECT_EQ(h.texto(1, 4), "Información del Trabajador ");
    EXPECT_NEAR(h.numero(4, 20), 1500.5, 1e-9);
    EXPECT_EQ(valores_ficha(h),
              (QStringList{"10111222", "Núñez Rosa", "30/11/1991", "Calle 1", " / ", "Soltera", "Femenino",
                           "15/03/2020", "Activo", "INFORMATICA", "Instalador", "Extranjero", "NO", "", "", "SI"}));
    EXPECT_TRUE(h.ver(4, 8).bloqueada);

    // A second worker overwrites every value; missing values are empty.
    ASSERT_TRUE(llenar_ficha_trabajador(c(), sesion().empresa, h, 2).ok());
    EXPECT_EQ(valores_ficha(h),
              (QStringList{"20111222", "Pérez Luis", "", "", "0212 / 0414", "", "Masculino", "", "Vacaciones", "",
                           "Instalador", "Venezolana", "SI", "J-2", "l@x.ve", "NO"}));
    EXPECT_NEAR(h.numero(4, 20), 10, 1e-9);

    // A worker not on file leaves the values as they were.
    ASSERT_TRUE(llenar_ficha_trabajador(c(), sesion().empresa, h, 99).ok());
    EXPECT_EQ(h.texto(4, 8), "20111222");
}

TEST_P(FichaNotasTrabajador, NotasYMovimientos)
{
    ASSERT_TRUE(ejecutar_sql(c(), "insert into notas (not_id, not_des) values (1,'Retardo'),(2,'Felicitación')"));
    ASSERT_TRUE(ejecutar_sql(c(),
                             "insert into ren_notas (id_mov, fecha, observacion, id_nota, id_trab) values "
                             "(10,'2024-03-01 00:00:00','a',1,1),(11,'2024-03-10 15:30:00','b',2,1),"
                             "(12,'2024-03-20 00:00:00','c',1,1),(13,'2024-03-05 00:00:00','otro',1,2)"));
    const auto ids = [](const Resultado<std::vector<NotaTrabajador>>& notas) {
        QList<int> r;
        for (const NotaTrabajador& n : notas.valor())
            r << n.id_mov;
        return r;
    };
    const auto todas = notas_trabajador(c(), 1);
    ASSERT_TRUE(todas);
    EXPECT_EQ(ids(todas), (QList<int>{12, 11, 10}));
    EXPECT_EQ(todas->at(1).motivo, "Felicitación");
    EXPECT_EQ(todas->at(1).fecha, QDate(2024, 3, 10));
    // Both bounds included, whatever time the note carries.
    EXPECT_EQ(ids(notas_trabajador(c(), 1, QDate(2024, 3, 1), QDate(2024, 3, 10))), (QList<int>{11, 10}));
    EXPECT_EQ(ids(notas_trabajador(c(), 1, QDate(2024, 3, 11), QDate(2024, 3, 19))), QList<int>{});
    EXPECT_EQ(rango_notas_trabajador(c(), 1).valor_o(std::nullopt),
              std::make_pair(QDate(2024, 3, 1), QDate(2024, 3, 20)));
    const auto sin_notas = rango_notas_trabajador(c(), 3);
    ASSERT_TRUE(sin_notas.ok());
    EXPECT_FALSE(*sin_notas);

    // An income and an expense with the same id both listed, newest first,
    // with their voucher, number and account (its code when it has no
    // description); an annulled one too, marked ("anulado " as any case
    // and blanks read).
    ASSERT_TRUE(ejecutar_sql(c(),
                             "insert into cuentas_bancarias (codigo, descripcion, caja, id_banco) values "
                             "('BANCO9','',0,1)"));
    ASSERT_TRUE(ejecutar_sql(c(),
                             "insert into enc_cxc (id_mov, fecha, concepto, comp_ing, nro_mov, banco, id_trabajador, "
                             "anticipo) values (5,'2024-01-10','Cobro','00000002','77','CAJA_PRINCIPAL',1,0),"
                             "(6,'2024-01-12','Otro',null,null,null,2,0)"));
    ASSERT_TRUE(ejecutar_sql(c(),
                             "insert into enc_cxp (id_mov, fecha, concepto, comp_egr, nro_mov, banco, status, "
                             "id_trabajador, anticipo) values (5,'2024-02-01',null,null,null,'BANCO9','PENDIENTE',1,"
                             "0),(7,'2023-12-31','Pago','00000004','123','CAJA_PRINCIPAL','anulado ',1,0)"));
    const auto movimientos = movimientos_trabajador(c(), 1);
    ASSERT_TRUE(movimientos.ok()) << movimientos.error().mensaje().toStdString();
    QStringList vistos;
    for (const MovimientoTrabajador& m : *movimientos)
        vistos << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                      .arg(m.fecha.toString(Qt::ISODate), m.concepto)
                      .arg(m.id_mov)
                      .arg(m.tipo(), m.comprobante, m.numero, m.cuenta, m.estado());
    EXPECT_EQ(vistos, (QStringList{"2024-02-01  5 Egreso   BANCO9 Vigente",
                                   "2024-01-10 Cobro 5 Ingreso 00000002 77 CAJA PRINCIPAL Vigente",
                                   "2023-12-31 Pago 7 Egreso 00000004 123 CAJA PRINCIPAL Anulado"}));
}
