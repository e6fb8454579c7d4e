// Treasury look-ups, on both kinds.
#include <functional>

#include "apoyo_tesoreria.h"
#include "common/listas.h"
#include "masters/catalogos.h"
#include "support/resultados.h"
#include "treasury/busquedas_tesoreria.h"

// Seeds rows in pairs, one with a name and one with a null, then checks what each look-up answers
// for a value, a null and an absent row. The three answers differ by look-up, so they are held in
// a table of cases rather than derived from one rule. A last test fills two parallel lists and
// reads the database back to prove that entry i of one belongs to entry i of the other.
class BusquedasTesoreria : public PruebaTesoreria {
protected:
    void preparar() override
    {
        PruebaTesoreria::preparar();
        // The second row of each seeded pair has a null name, which the null cases below depend
        // on.
        sql("insert into clientes (tipo, codigo, razonsocial, juridico, fec_ncto) values "
            "('J','30123','CLIENTE UNO',0,'2000-01-01'),('V','4711',null,0,'2000-01-01')");
        sql("insert into proveedor (codprov, nombre) values ('P-001','PROVEEDOR UNO'),('P-002',null)");
        sql("insert into beneficiarios (benef_id, benef_descrip) values (7,'OTRO'),(8,null)");
        sql("insert into centro_costo (cc_id, descripcion) values (3,'ADMINISTRACION'),(4,null)");
        sql("insert into plan_cuentas (codigo, descripcion) values ('1.1.01','CAJA'),('1.1.02',null)");
        // An update, so BANCO1 must already exist after the base preparation. BANCO2 gets no
        // cc_banco here and is expected to answer with empty text.
        sql("update cuentas_bancarias set cc_banco='1.1.05' where codigo='BANCO1'");
    }
};
TAZVEL_AMBOS_TIPOS(BusquedasTesoreria);

// An absent row and a null are successful results with a text, not errors. A null client name
// gives "NO TIENE NOMBRE" while an absent client gives empty text; for an account it is the
// reverse, with empty text for the null and "NO ESPECIFICADA" for the absent row.
TEST_P(BusquedasTesoreria, SinFilaYNuloTienenSusRespuestas)
{
    using Busqueda = std::function<Resultado<QString>()>;
    struct Caso {
        const char* nombre;
        Busqueda busqueda;
        const char* esperado;
    };
    Conexion& k = c();
    // The apostrophe case passes a code that would match rows if it were pasted into the SQL, so
    // the empty answer shows that it is compared as one value. A cost centre id may come as a
    // number or as text, and a null or empty id finds nothing.
    const Caso casos[] = {
        {"cliente", [&] { return nombre_cliente(k, "J", "30123"); }, "CLIENTE UNO"},
        {"cliente nulo", [&] { return nombre_cliente(k, "V", "4711"); }, "NO TIENE NOMBRE"},
        {"cliente sin fila", [&] { return nombre_cliente(k, "J", "99"); }, ""},
        {"cliente apostrofo", [&] { return nombre_cliente(k, "J", "30123' or '1'='1"); }, ""},
        {"proveedor nulo", [&] { return nombre_proveedor(k, "P-002"); }, "NO TIENE NOMBRE"},
        {"proveedor sin fila", [&] { return nombre_proveedor(k, "P-999"); }, ""},
        {"beneficiario", [&] { return nombre_beneficiario(k, 7); }, "OTRO"},
        {"beneficiario nulo", [&] { return nombre_beneficiario(k, 8); }, ""},
        {"cuenta", [&] { return descripcion_cuenta(c(), QStringLiteral("1.1.01")); }, "CAJA"},
        {"cuenta nula", [&] { return descripcion_cuenta(c(), QStringLiteral("1.1.02")); }, ""},
        {"cuenta sin fila", [&] { return descripcion_cuenta(c(), QStringLiteral("9.9")); }, "NO ESPECIFICADA"},
        {"centro", [&] { return descripcion_centro_costo(k, 3); }, "ADMINISTRACION"},
        {"centro de texto", [&] { return descripcion_centro_costo(k, QString("3")); }, "ADMINISTRACION"},
        {"centro nulo", [&] { return descripcion_centro_costo(k, 4); }, ""},
        {"centro de id nulo", [&] { return descripcion_centro_costo(k, QVariant()); }, ""},
        {"centro de id vacio", [&] { return descripcion_centro_costo(k, QString("")); }, ""},
        {"banco contable", [&] { return cuenta_contable_banco(k, "BANCO1", 0); }, "1.1.05"},
        {"banco contable nulo", [&] { return cuenta_contable_banco(k, "BANCO2", 0); }, ""},
        {"banco id", [&] { return cuenta_contable_banco(k, "BANCO1", 1); }, "1"},
        {"banco sin fila", [&] { return cuenta_contable_banco(k, "NO", 1); }, ""},
        {"cuenta bancaria", [&] { return descripcion_cuenta_bancaria(k, "BANCO2"); }, "DOS"},
        {"cuenta bancaria sin fila", [&] { return descripcion_cuenta_bancaria(k, "NO"); }, ""},
    };
    for (const Caso& caso : casos) {
        const auto r = caso.busqueda();
        // Stops the test on an error, because the next line dereferences the result.
        ASSERT_TRUE(r) << caso.nombre << " " << r.error().mensaje().toStdString();
        EXPECT_EQ(*r, QString(caso.esperado)) << caso.nombre;
    }
}

TEST_P(BusquedasTesoreria, CentroDeCostoPorDescripcion)
{
    EXPECT_EQ(id_centro_costo(c(), "ADMINISTRACION"), 3);
    // An unknown description answers 0, so 0 cannot stand for a real cost centre.
    EXPECT_EQ(id_centro_costo(c(), "NINGUNO"), 0);
}

TEST_P(BusquedasTesoreria, ListasDeBancosParejas)
{
    // An id of 12 helps to tell ids from list positions, which need not coincide.
    sql("insert into bancos (id_banco, descripcion) values (12,'BANCO DOCE')");
    struct Caso {
        // 0 lists bancos by id_banco; 1 lists cuentas_bancarias by codigo.
        int tipo;
        bool todos;
        const char* primero;
        const char* primer_id;
        const char* tabla;  // the rows each pair must name
    };
    const Caso casos[] = {
        {1, true, "(Todos)", "0", "select descripcion from cuentas_bancarias where codigo=?"},
        {0, false, "", "", "select descripcion from bancos where id_banco=?"},
    };
    for (const Caso& k : casos) {
        ListaEnMemoria nombres;
        ListaEnMemoria ids;
        const auto llenas = llenar_combo_bancos(c(), nombres, ids, k.tipo, k.todos);
        ASSERT_TRUE(llenas) << llenas.error().mensaje().toStdString();
        const int filas =
            valor_unico(c(), k.tipo == 0 ? "select count(*) from bancos" : "select count(*) from cuentas_bancarias")
                .toInt();
        // One more than the table's rows, for the leading entry that both lists carry.
        ASSERT_EQ(nombres.cantidad(), filas + 1);
        ASSERT_EQ(ids.cantidad(), filas + 1);
        EXPECT_EQ(nombres.texto(0), QString(k.primero));
        EXPECT_EQ(ids.texto(0), QString(k.primer_id));
        // Starts at 1 to skip the leading entry, then looks up the description by the id at the
        // same position. This proves the pairing without fixing the order of the rows.
        for (int i = 1; i <= filas; ++i)
            EXPECT_EQ(valor_unico(c(), k.tabla, {ids.texto(i)}).toString(), nombres.texto(i)) << k.tipo << " " << i;
    }
}
