// A database's refusal in the clerk's words on both kinds, provoked for real
// on the banks and their accounts: what record was not written and why,
// never the driver's text, which stays as the failure's detail; what the
// operation declared it does names it, whichever statement met the refusal;
// every table of a company has its name; the windows' prefix joined as one
// sentence.
#include <sqlite3.h>

#include <QSet>
#include <functional>

#include "bd/consulta.h"
#include "bd/fallos_base.h"
#include "bd/sentencia_nativa.h"
#include "support/base_prueba.h"

// Each test makes real statements fail and compares the Fallo they return with the wording
// expected on that kind of database. The connection must report the same failure as the result, so
// both are checked together. The naming tests declare an operation or a transaction around a
// failing statement and see which of them gives the message its verb and record. A second fixture
// walks the schema and asks for a name for each table it finds. The last test needs no database
// and checks how prefix and description are joined.
class FallosBase : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::Inicial; }
    void preparar() override
    {
        // The bank goes in first because the account refers to it. Together they set up the
        // refusals: 900 is the key that gets repeated, and the account '0102-01' is what keeps the
        // bank from being deleted.
        ASSERT_TRUE(ejecutar_sql(c(), "insert into bancos (id_banco, descripcion) values (900, 'Banco del Sur')"));
        ASSERT_TRUE(
            ejecutar_sql(c(), "insert into cuentas_bancarias (codigo, caja, id_banco) values ('0102-01', 0, 900)"));
    }
};
TAZVEL_AMBOS_TIPOS(FallosBase);

TEST_P(FallosBase, CadaRechazoEnPalabrasDelUsuario)
{
    // One character over the 5000 set below as the desktop file's length limit, so the value
    // itself is what gets refused there.
    const QString largo(5001, QLatin1Char('x'));
    struct Caso {
        const char* causa;
        const char* sql;
        QVariantList valores;
        // The texts differ where SQLite's own error names neither the column nor the other table:
        // the server's version can say "las cuentas bancarias", the desktop's only "otros
        // registros".
        QString servidor, escritorio;  // the message on each kind
        TipoFallo tipo;
    } casos[] = {
        {"ya existe",
         "insert into bancos (id_banco, descripcion) values (?,?)",
         {900, "Otro"},
         "No se pudo guardar el banco: ya existe un registro con los mismos datos",
         "No se pudo guardar el banco: ya existe un registro con los mismos datos",
         TipoFallo::Duplicado},
        {"demasiado largo",
         "update bancos set descripcion=? where id_banco=900",
         {largo},
         "No se pudo guardar el banco: el valor del campo Descripción es más largo de lo que admite",
         "No se pudo guardar el banco: un valor es más largo de lo que admite la base de datos",
         TipoFallo::BaseDatos},
        {"en uso",
         "delete from bancos where id_banco=?",
         {900},
         "No se pudo eliminar el banco: está en uso en las cuentas bancarias",
         "No se pudo eliminar el banco: está en uso en otros registros",
         TipoFallo::BaseDatos},
        {"referencia inexistente",
         "insert into cuentas_bancarias (codigo, caja, id_banco) values (?,?,?)",
         {"0102-02", 0, 999},
         "No se pudo guardar la cuenta bancaria: hace referencia a un banco que no existe",
         "No se pudo guardar la cuenta bancaria: hace referencia a un registro que no existe",
         TipoFallo::BaseDatos},
    };
    // The server refuses a value longer than its column only in strict
    // mode; the desktop file only past its length limit.
    if (es_servidor())
        ASSERT_TRUE(ejecutar_sql(c(), "set session sql_mode='STRICT_ALL_TABLES'"));
    else
        sqlite3_limit(manejador_sqlite(c()), SQLITE_LIMIT_LENGTH, 5000);
    // Each statement here is refused, so no case changes the rows the next one depends on.
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.causa);
        // A new Consulta for each case, so the duplicate and missing-reference flags read below
        // can only come from this case's statement.
        Consulta q(c(), QString::fromUtf8(k.sql));
        const Resultado<void> r = q.ejecutar(k.valores);
        ASSERT_FALSE(r);
        const Fallo& f = r.error();
        EXPECT_EQ(f.mensaje(), es_servidor() ? k.servidor : k.escritorio);
        EXPECT_EQ(f.tipo(), k.tipo);
        // The driver's words are the detail, for the log only.
        EXPECT_FALSE(f.detalle().isEmpty());
        // An empty detail would fail here too, since a string always contains the empty one; the
        // check before it tells that case apart.
        EXPECT_FALSE(f.mensaje().contains(f.detalle()));
        EXPECT_EQ(c().ultimo_error(), f.detalle());
        EXPECT_EQ(c().fallo().mensaje(), f.mensaje());
        // The labels in causa decide which flag is expected, so rewording "ya existe" or
        // "referencia inexistente" in the table means changing it here as well.
        EXPECT_EQ(q.clave_duplicada(), QString::fromUtf8(k.causa) == "ya existe");
        EXPECT_EQ(q.referencia_inexistente(), QString::fromUtf8(k.causa) == "referencia inexistente");
    }
    if (es_servidor())
        ASSERT_TRUE(ejecutar_sql(c(), "set session sql_mode=''"));
    else
        sqlite3_limit(manejador_sqlite(c()), SQLITE_LIMIT_LENGTH, 1000000000);
    // The duplicate insert, the overlong update and the delete all aimed at bank 900; finding its
    // first description shows that none of them left a trace.
    EXPECT_EQ(valor_unico(c(), "select descripcion from bancos where id_banco=900").toString(), "Banco del Sur");
}

// A table the clerk never writes is "el registro".
TEST_P(FallosBase, UnaTablaSinNombreEsElRegistro)
{
    ASSERT_TRUE(ejecutar_sql(c(), "create table t_prueba (id int primary key)"));
    ASSERT_TRUE(ejecutar_sql(c(), "insert into t_prueba values (1)"));
    // The key 1 is already taken, so the reason is as exact as for a known table; only the record
    // falls back to the general name.
    const auto repetida = ejecutar_sql(c(), "insert into t_prueba values (1)");
    ASSERT_FALSE(repetida);
    EXPECT_EQ(repetida.error().mensaje(), "No se pudo guardar el registro: ya existe un registro con los mismos datos");
}

// What the operation declared names the refusal of any statement inside it;
// without one, a transaction's reads are named by the first record it
// saved, and a statement that writes by its own record.
TEST_P(FallosBase, LaOperacionNombraElRechazo)
{
    // The table does not exist, so the read fails on both kinds and has no record of its own to
    // offer: any name in the message comes from what surrounds it.
    const char* ausente = "select x from tabla_ausente";
    // Alone, this insert would be reported as "guardar el banco", as the first test shows, so
    // another verb or record in the message proves that a declaration took precedence.
    const auto repetido = [this] {
        return ejecutar_sql(c(), "insert into bancos (id_banco, descripcion) values (900, 'Otro')");
    };
    struct Caso {
        const char* que;
        std::function<Resultado<void>()> hacer;
        QString inicio;  // the message starts so (the reason may differ by kind)
    } casos[] = {
        {"una lectura de un guardado",
         [&] {
             // The declaration lasts as long as this object, so it has to be a named local that is
             // still alive when the statement runs.
             const OperacionEnCurso op(c(), AccionSentencia::Guardar, "trab_cargos");
             return ejecutar_sql(c(), ausente);
         },
         "No se pudo guardar el cargo: la base de datos no pudo hacerlo"},
        {"anidadas: la de afuera",
         [&] {
             const OperacionEnCurso op(c(), AccionSentencia::Pagar, "enc_liquidacion");
             // Three names compete here: the payment, this transaction's "egreso" and the insert's
             // "banco". The outermost declaration wins.
             Transaccion t(c(), ModoTransaccion::Escritura, {AccionSentencia::Guardar, "enc_cxp"});
             return repetido();
         },
         "No se pudo pagar la liquidación: ya existe un registro con los mismos datos"},
        {"un paso aparte",
         [&] {
             const OperacionEnCurso op(c(), AccionSentencia::Pagar, "enc_liquidacion");
             // The final true sets this transaction apart from the operation around it, so its own
             // "guardar el egreso" is used instead of the payment.
             Transaccion t(c(), ModoTransaccion::Diferida, {AccionSentencia::Guardar, "enc_cxp", true});
             return repetido();
         },
         "No se pudo guardar el egreso: ya existe un registro con los mismos datos"},
        {"nombra el movimiento",
         [&] {
             // The clave is added as it stands after the record's name: "el egreso" becomes "el
             // egreso Id Movimiento 12".
             const OperacionEnCurso op(
                 c(), OperacionEscritura{
                          .accion = AccionSentencia::Anular, .tabla = "enc_cxp", .clave = "Id Movimiento 12"});
             return ejecutar_sql(c(), ausente);
         },
         "No se pudo anular el egreso Id Movimiento 12: la base de datos no pudo hacerlo"},
        {"con el prefijo de su ventana, una vez",
         [&]() -> Resultado<void> {
             const OperacionEnCurso op(c(), operacion_con_prefijo(AccionSentencia::Guardar, "trab_cargos"));
             // The operation has already put the prefix on the failure, so fallo_sql must leave it
             // alone. The loop below also compares the result with the connection's own failure,
             // which never went through this call.
             if (auto r = ejecutar_sql(c(), ausente); !r)
                 return fallo_sql(r.error());
             return {};
         },
         "Ha sucedido el siguiente error: no se pudo guardar el cargo: la base de datos no pudo hacerlo"},
        {"anidadas, en plural",
         [&] {
             // The outer declaration wins between two plain operations too. Its record is plural,
             // so the verb must agree: "pudieron", not "pudo".
             const OperacionEnCurso op(c(), AccionSentencia::Eliminar, "trab_datos_adicionales");
             const OperacionEnCurso anular(c(), AccionSentencia::Anular, "enc_cxp");
             return ejecutar_sql(c(), ausente);
         },
         "No se pudieron eliminar los datos adicionales del trabajador: la base de datos no pudo hacerlo"},
        {"sin declarar: el primer registro guardado",
         [&]() -> Resultado<void> {
             Transaccion t(c());
             // This delete matches no row and must not give the transaction its name, or the
             // message would speak of the bank account. The update after it does, even though it
             // sets the same value.
             if (auto r = ejecutar_sql(c(), "delete from cuentas_bancarias where codigo='no-hay'"); !r)
                 return r;
             if (auto r = ejecutar_sql(c(), "update bancos set descripcion=descripcion where id_banco=900"); !r)
                 return r;
             return ejecutar_sql(c(), ausente);
         },
         "No se pudo guardar el banco: la base de datos no pudo hacerlo"},
        {"sin declarar: una escritura dice lo suyo",
         [&]() -> Resultado<void> {
             Transaccion t(c());
             if (auto r = ejecutar_sql(c(), "update bancos set descripcion=descripcion where id_banco=900"); !r)
                 return r;
             // Bank 999 does not exist. The expected text stops at "hace referencia a " because
             // the server goes on with "un banco" and the desktop file with "un registro".
             return ejecutar_sql(c(), "insert into cuentas_bancarias (codigo, caja, id_banco) values ('x', 0, 999)");
         },
         "No se pudo guardar la cuenta bancaria: hace referencia a "},
        {"sin declarar, después de la transacción",
         [&] {
             {
                 // The inner braces end the transaction before the read runs, so the bank saved
                 // inside must no longer name anything.
                 Transaccion t(c());
                 EXPECT_TRUE(ejecutar_sql(c(), "update bancos set descripcion=descripcion where id_banco=900"));
             }
             return ejecutar_sql(c(), ausente);
         },
         "No se pudieron leer los datos: la base de datos no pudo hacerlo"},
        {"una transacción que no abrió el programa",
         [&] {
             // Started on the connection directly, without a Transaccion object, so the update
             // that follows does not lend its record to the failed read.
             EXPECT_TRUE(c().iniciar_transaccion());
             EXPECT_TRUE(ejecutar_sql(c(), "update bancos set descripcion=descripcion where id_banco=900"));
             auto r = ejecutar_sql(c(), ausente);
             // No object closes this transaction, so it is undone by hand before returning. The
             // connection must still hold the read's failure afterwards, because the loop compares
             // it with r.
             c().deshacer_transaccion();
             return r;
         },
         "No se pudieron leer los datos: la base de datos no pudo hacerlo"},
        {"una lectura que nombra lo que lee",
         [&] {
             // A read that declares its table is reported with that record, instead of the general
             // "No se pudieron leer los datos".
             const OperacionEnCurso op(c(), AccionSentencia::Leer, "permisologia");
             return ejecutar_sql(c(), ausente);
         },
         "No se pudo leer el permiso del usuario: la base de datos no pudo hacerlo"},
        {"esa lectura dentro de un guardado",
         [&] {
             const OperacionEnCurso op(c(), AccionSentencia::Guardar, "trab_cargos");
             // The declared read gives way to the save around it: the user was saving a position,
             // and that is what the message says failed.
             const OperacionEnCurso leer(c(), AccionSentencia::Leer, "permisologia");
             return ejecutar_sql(c(), ausente);
         },
         "No se pudo guardar el cargo: la base de datos no pudo hacerlo"},
        {"falta un valor que la ventana nombra",
         [&] { return ejecutar_sql(c(), "insert into trab_dia_feriado (dia_feriado) values (null)"); },
         "No se pudo guardar el día feriado: falta el valor del campo Fecha"},
        {"falta un valor que ninguna ventana muestra",
         [&] {
             // The account is the one preparar adds, so the null numero is what is refused. That
             // column has no caption to show, hence "un dato obligatorio" where the holiday's case
             // names Fecha.
             return ejecutar_sql(c(), "insert into cb_nro_cheques (id_cb, numero, usado) values ('0102-01', null, 0)");
         },
         "No se pudo guardar el número de cheque: falta un dato obligatorio"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        // The operations and transactions a case declares are locals of its function and are gone
        // by the time it returns, so the message has to be complete by then.
        const Resultado<void> r = k.hacer();
        ASSERT_FALSE(r);
        EXPECT_TRUE(r.error().mensaje().startsWith(k.inicio)) << r.error().mensaje().toStdString();
        EXPECT_EQ(c().fallo().mensaje(), r.error().mensaje());
        EXPECT_FALSE(r.error().detalle().isEmpty());
    }
    // Nothing may outlive the cases: an operation left in place would go on naming the failures of
    // later statements.
    EXPECT_EQ(c().transacciones_abiertas(), 0);
    EXPECT_EQ(c().operacion(), nullptr);
}

// Every table of a company as the program makes it has its record's name,
// and every field a refusal names is a column of the company.
class NombresRegistros : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }
    // The test below only reads, so it can do without a database of its own.
    bool necesita_base_propia() const override { return false; }
};
TAZVEL_AMBOS_TIPOS(NombresRegistros);

TEST_P(NombresRegistros, CadaTablaTieneNombre)
{
    // SQLite's internal tables are left out because they are no records of the company. The
    // server's list also includes views, so a view there would need a name as well.
    Consulta tablas(c(), es_servidor() ? "select table_name from information_schema.tables where "
                                         "table_schema=database()"
                                       : "select name from sqlite_master where type='table' and "
                                         "name not like 'sqlite_%'");
    ASSERT_TRUE(tablas.ejecutar());
    // Holds "table.column" in lower case, such as "bancos.descripcion"; the entries of
    // campos_con_nombre must be written the same way to be found.
    QSet<QString> columnas;
    int vistas = 0;
    while (tablas.siguiente()) {
        const QString tabla = tablas.texto(0).toLower();
        ++vistas;
        // "el registro" and "otros registros" are the fallbacks for an unknown table, so getting
        // one back means the name is missing. A new table needs both its singular and its plural
        // form.
        EXPECT_NE(nombre_registro(tabla), "el registro") << tabla.toStdString();
        EXPECT_NE(nombre_registros(tabla), "otros registros") << tabla.toStdString();
        Consulta cols(c(), es_servidor() ? QStringLiteral("select column_name from information_schema.columns "
                                                          "where table_schema=database() and table_name=?")
                                         : QStringLiteral("select name from pragma_table_info(?)"));
        ASSERT_TRUE(cols.ejecutar({tabla}));
        while (cols.siguiente())
            columnas.insert(tabla + QLatin1Char('.') + cols.texto(0).toLower());
    }
    // Keeps the test from passing on an empty or partial list, where the loop would have checked
    // little or nothing.
    EXPECT_GT(vistas, 150);
    // The opposite direction: a column renamed or dropped from the schema, or a misspelt entry,
    // shows up here.
    for (const QString& campo : campos_con_nombre())
        EXPECT_TRUE(columnas.contains(campo)) << campo.toStdString();
}

// The windows' prefix and a description read as one sentence.
TEST(PrefijoError, SeUneComoUnaOracion)
{
    // The cases cover the joint: spaces at the prefix's end go, a colon already there is not
    // doubled, and an empty description adds none. The first letter is lowered ("El" to "el")
    // except in an acronym such as IVSS.
    struct Caso {
        QString prefijo, descripcion, unido;
    } casos[] = {
        {prefijo_error_sql(), "No se pudo guardar el cargo: se perdió la conexión",
         "Ha sucedido el siguiente error: no se pudo guardar el cargo: se perdió la conexión"},
        {prefijo_error_sql(), "IVSS no responde", "Ha sucedido el siguiente error: IVSS no responde"},
        {prefijo_error_sql(), "", "Ha sucedido el siguiente error"},
        {"Ha sucedido el siguiente error no se proceso la información ", "El período ya existe",
         "Ha sucedido el siguiente error no se proceso la información: el período ya existe"},
        {"Total de la nómina:", "Falta", "Total de la nómina: falta"},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(unir_error(k.prefijo, k.descripcion), k.unido) << k.descripcion.toStdString();
    // Only the message may change when the prefix is added; type, code and detail must come
    // through, since callers can still decide by them.
    const Fallo f = fallo_sql(Fallo::duplicado("Ya existe").con_codigo("1062").con_detalle("Duplicate"));
    EXPECT_EQ(f.mensaje(), "Ha sucedido el siguiente error: ya existe");
    EXPECT_EQ(f.tipo(), TipoFallo::Duplicado);
    EXPECT_EQ(f.codigo(), "1062");
    EXPECT_EQ(f.detalle(), "Duplicate");
    // Once: a failure that has a prefix takes no other.
    EXPECT_EQ(fallo_sql(f, "Ha sucedido el siguiente error no se proceso la información ").mensaje(), f.mensaje());
    // The same joining for a plain text that never was a Fallo.
    EXPECT_EQ(texto_error_sql("Falla desconocida"), "Ha sucedido el siguiente error: falla desconocida");
}
