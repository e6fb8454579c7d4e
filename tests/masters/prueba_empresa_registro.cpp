// The company row as its window reads and writes it: every column in one
// update of the one row, or in one insert into an empty table; the numbers
// checked before anything is written; the company values read again.
#include <QVariant>

#include "bd/consulta.h"
#include "common/contexto.h"
#include "common/empresa.h"
#include "common/formato.h"
#include "common/sesion.h"
#include "masters/empresa_registro.h"
#include "support/base_prueba.h"
#include "support/textos_prueba.h"

namespace {

// Every field away from what a new record or the starting row holds.
RegistroEmpresa completo()
{
    RegistroEmpresa r;
    r.rif = "J-31";
    // The apostrophe would end a quoted SQL string if the name were pasted into the statement, so
    // reading it back whole shows that it was passed intact.
    r.razonsocial = "ACME, C.A. l'Oriental";
    r.dirfiscal = "Av. Bolívar 1";
    r.tel1 = "0212-1";
    r.tel2 = "0212-2";
    r.tel3 = "0212-3";
    // Goes through the reading of typed text, with its decimal comma; the update test expects 1.5
    // in the column.
    r.emp_utilidad = numero_escrito("1,5");
    r.emp_dia_adic_tope = 2;
    r.emp_monto_csta = 12.34567_d;
    r.emp_dias_vac_ley = 15;
    r.emp_bono_vac_ley = 7;
    r.emp_dias_vac_ley_tope = 30;
    r.emp_bono_vac_ley_tope = 21;
    r.emp_cont_1 = 3;
    r.emp_cont_2 = 4;
    r.sdo_dig = 3;
    r.mesp = 5;
    r.nro_afil = "AF-9";
    r.vpac = r.vbanco = r.colectivo = r.gobierno = r.sdo_fijo = r.carta = true;
    // The accounts, like the kind ids below, all differ from one another, so two columns swapped
    // in the save or in the load would show up in the comparison.
    r.cc_sso = "2.1.01";
    r.cc_spf = "2.1.02";
    r.cc_fao = "2.1.03";
    r.cc_inc = "2.1.04";
    r.cc_tic = "5.1.01";
    r.cc_vac = "5.1.02";
    r.cc_bva = "5.1.03";
    r.cc_uti = "5.1.04";
    r.id_ctt = 1;
    r.id_vac = 2;
    r.id_bva = 3;
    r.id_uti = 4;
    r.intranet = "http://intranet";
    r.emailweb = "nomina@acme.test";
    r.remitente = "Nómina";
    r.mensaje = "Línea 1\nLínea 2";
    return r;
}

// The fields in a form test messages can show.
QString describir(const RegistroEmpresa& r)
{
    // A missing number becomes "-", which keeps it apart from a stored 0 when two records are
    // compared.
    auto n = [](const std::optional<Decimal>& v) {
        return v ? v->texto_sql() : QStringLiteral("-");
    };
    auto i = [](const std::optional<int>& v) {
        return v ? QString::number(*v) : QStringLiteral("-");
    };
    // Joining the fields into one string lets a single EXPECT_EQ compare two records and print
    // both. The six switches run together as digits: completo() gives 111111, and the same record
    // with vpac and carta off gives 011110. A field added to RegistroEmpresa has to be added here
    // and in completo(), or the round trips will not notice that it is lost.
    return QStringList{r.rif,
                       r.razonsocial,
                       r.dirfiscal,
                       r.tel1,
                       r.tel2,
                       r.tel3,
                       n(r.emp_utilidad),
                       n(r.emp_dia_adic_tope),
                       n(r.emp_monto_csta),
                       n(r.emp_dias_vac_ley),
                       n(r.emp_bono_vac_ley),
                       n(r.emp_dias_vac_ley_tope),
                       n(r.emp_bono_vac_ley_tope),
                       n(r.emp_cont_1),
                       n(r.emp_cont_2),
                       n(r.sdo_dig),
                       QString::number(r.mesp),
                       r.nro_afil,
                       QString::number(r.vpac) + QString::number(r.vbanco) + QString::number(r.colectivo) +
                           QString::number(r.gobierno) + QString::number(r.sdo_fijo) + QString::number(r.carta),
                       r.cc_sso,
                       r.cc_spf,
                       r.cc_fao,
                       r.cc_inc,
                       r.cc_tic,
                       r.cc_vac,
                       r.cc_bva,
                       r.cc_uti,
                       i(r.id_ctt),
                       i(r.id_vac),
                       i(r.id_bva),
                       i(r.id_uti),
                       r.intranet,
                       r.emailweb,
                       r.remitente,
                       r.mensaje}
        .join(QStringLiteral(" | "));
}

}  // namespace

// Saves go through guardar_registro_empresa and are then checked from several sides: the raw
// columns, the record that leer() returns, and the company values that the save hands back. The
// starting state has one empresa row with rif J000000000, which the failing saves use as proof
// that nothing was written.
class RegistroEmpresaBD : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::PrimerIngreso; }
    Contexto ctx() const { return contexto_de(sesion()); }

    qint64 filas() { return valor_unico(c(), "select count(*) from empresa").toLongLong(); }
    // Compares the whole text of the action, so a test has to spell out the rif and the name as
    // the audit row shows them.
    qint64 auditorias(const QString& accion)
    {
        return valor_unico(c(), "select count(*) from trab_auditoria where ta_accion=?", {accion}).toLongLong();
    }
    // A column of the row as the table holds it.
    QVariant columna(const char* nombre)
    {
        // A column name cannot be bound as a parameter, so it is written into the statement; pass
        // fixed names only. There is no where clause, which relies on the table holding a single
        // row.
        return valor_unico(c(), QStringLiteral("select %1 from empresa").arg(QLatin1String(nombre)));
    }
    Decimal decimal(const char* nombre)
    {
        // Reads the figure as a Decimal with 5 decimals, so the comparison does not depend on how
        // a double rounds. A NULL comes out as -999, a value that none of the tests expects.
        Consulta q(c(), QStringLiteral("select %1 from empresa").arg(QLatin1String(nombre)));
        EXPECT_TRUE(q.ejecutar() && q.siguiente());
        return q.decimal(0, 5).value_or(Decimal::de_entero(-999).value());
    }
    // The company row as read; a read that fails fails the test.
    std::optional<RegistroEmpresa> leer()
    {
        // The result has two layers: a failed read is an error, while an empty table is a success
        // without a record. Both reach the caller as nullopt, but only the failure marks the test
        // as failed.
        const auto r = leer_registro_empresa(c());
        EXPECT_TRUE(r) << r.error().mensaje().toStdString();
        return r.valor_o(std::nullopt);
    }
};
TAZVEL_AMBOS_TIPOS(RegistroEmpresaBD);

TEST_P(RegistroEmpresaBD, ActualizaTodasLasColumnasDeLaUnicaFila)
{
    const RegistroEmpresa r = completo();
    const auto hecho = guardar_registro_empresa(c(), ctx(), r);
    ASSERT_TRUE(hecho.ok()) << hecho.error().mensaje().toStdString();
    EXPECT_FALSE(hecho->insertada);
    EXPECT_EQ(filas(), 1);

    // What the table holds, column by column where the form matters.
    EXPECT_EQ(decimal("emp_utilidad"), 1.5_d);
    EXPECT_EQ(decimal("emp_monto_csta"), 12.34567_d);
    EXPECT_EQ(columna("sdo_dig").toInt(), 3);
    EXPECT_EQ(columna("mesp").toInt(), 5);
    // A switch that is on is stored as -1 and one that is off as 0, although the load also takes 1
    // as on.
    for (const char* interruptor : {"vpac", "vbanco", "colectivo", "gobierno", "sdo_fijo", "carta"})
        EXPECT_EQ(columna(interruptor).toInt(), -1) << interruptor;
    EXPECT_EQ(columna("id_uti").toInt(), 4);
    EXPECT_EQ(columna("razonsocial").toString(), "ACME, C.A. l'Oriental");
    EXPECT_EQ(columna("mensaje").toString(), "Línea 1\nLínea 2");

    // Read back whole.
    const auto leido = leer();
    ASSERT_TRUE(leido);
    EXPECT_EQ(describir(*leido), describir(r));

    // The company values read again are the new ones; the audit row names
    // the company.
    ASSERT_TRUE(hecho->empresa);
    EXPECT_EQ(hecho->empresa->empresa_razon_social, r.razonsocial);
    EXPECT_EQ(hecho->empresa->empresa_rif, "J-31");
    EXPECT_EQ(hecho->empresa->empresa_dias_utilidad, 1.5_d);
    EXPECT_EQ(hecho->empresa->empresa_sdo_dig, 3);
    EXPECT_EQ(texto_empresa(*hecho->empresa), "J-31 ACME, C.A. l'Oriental");
    EXPECT_EQ(auditorias("Creó la Empresa J-31 ACME, C.A. l'Oriental"), 1);

    // Saved again unchanged: the update still matches the row, no second one.
    const auto otra = guardar_registro_empresa(c(), ctx(), r);
    ASSERT_TRUE(otra.ok()) << otra.error().mensaje().toStdString();
    EXPECT_FALSE(otra->insertada);
    EXPECT_EQ(filas(), 1);

    // Switches off and kinds cleared are written too.
    RegistroEmpresa apagado = r;
    apagado.vpac = apagado.carta = false;
    // A cleared kind is stored as NULL, while a month that is not chosen is stored as the number
    // -1; the load has to give both back as they were.
    apagado.id_ctt.reset();
    apagado.mesp = -1;
    ASSERT_TRUE(guardar_registro_empresa(c(), ctx(), apagado).ok());
    EXPECT_EQ(columna("vpac").toInt(), 0);
    EXPECT_EQ(columna("carta").toInt(), 0);
    EXPECT_TRUE(columna("id_ctt").isNull());
    EXPECT_EQ(columna("mesp").toInt(), -1);
    EXPECT_EQ(describir(leer().value()), describir(apagado));
    EXPECT_TRUE(avisos_->mostrados.empty());
}

TEST_P(RegistroEmpresaBD, TablaVaciaRecibeTodasLasColumnas)
{
    // The suite's upgrade adds nomina, which the session's load reads
    // before the month and the intranet.
    if (!valor_unico(c(), "select nomina from empresa").isValid()) {
        ASSERT_TRUE(ejecutar_sql(c(), "alter table empresa add nomina int not null default 0"));
    }
    ASSERT_TRUE(ejecutar_sql(c(), "delete from empresa"));
    // An empty table is not an error: leer() would fail the test if the read did, so this expects
    // a good read without a record.
    EXPECT_FALSE(leer());
    const RegistroEmpresa r = completo();
    const auto hecho = guardar_registro_empresa(c(), ctx(), r);
    ASSERT_TRUE(hecho.ok()) << hecho.error().mensaje().toStdString();
    // With no row to update, the save has to insert, and insertada tells the caller which of the
    // two happened.
    EXPECT_TRUE(hecho->insertada);
    EXPECT_EQ(filas(), 1);
    // Switches, accounts, kinds, month, digit and mail settings included.
    const auto leido = leer();
    ASSERT_TRUE(leido);
    EXPECT_EQ(describir(*leido), describir(r));
    ASSERT_TRUE(hecho->empresa);
    EXPECT_EQ(hecho->empresa->empresa_razon_social, r.razonsocial);
    EXPECT_EQ(hecho->empresa->empresa_mesp, 5);
    EXPECT_EQ(hecho->empresa->empresa_intranet, "http://intranet");

    // The next save finds the row.
    const auto otra = guardar_registro_empresa(c(), ctx(), r);
    ASSERT_TRUE(otra.ok());
    EXPECT_FALSE(otra->insertada);
    EXPECT_EQ(filas(), 1);
}

TEST_P(RegistroEmpresaBD, DigitoDelSueldoYDiasEnteros)
{
    // A digit left empty is stored as 6, and so is 1000, which is out of range but not refused. 0
    // is a valid digit and stays 0. 2.5 gives 3, so halves go up and not to the nearest even
    // number, while 2.4 gives 2. The cases share one row: 1000 comes after a stored 2, so the 6
    // must really be written.
    struct Caso {
        std::optional<Decimal> escrito;
        int guardado;
    } casos[] = {
        {std::nullopt, 6}, {3, 3}, {0, 0}, {2.5_d, 3}, {2.4_d, 2}, {1000, 6},
    };
    for (const auto& caso : casos) {
        RegistroEmpresa r = completo();
        r.sdo_dig = caso.escrito;
        ASSERT_TRUE(guardar_registro_empresa(c(), ctx(), r).ok());
        EXPECT_EQ(columna("sdo_dig").toInt(), caso.guardado)
            << (caso.escrito ? caso.escrito->texto_sql().toStdString() : "vacío");
    }
    // Whole-day columns take the rounded number, both kinds alike; figures
    // keep their 5 decimals as given.
    RegistroEmpresa r = completo();
    r.emp_dias_vac_ley = 2.5_d;
    r.emp_cont_2 = 1.5_d;
    // The largest figure that fits, ten whole digits and five decimals. The next test has
    // emp_utilidad refused at 10000000000, just above it.
    r.emp_monto_csta = 9999999999.99999_d;
    ASSERT_TRUE(guardar_registro_empresa(c(), ctx(), r).ok());
    EXPECT_EQ(decimal("emp_dias_vac_ley"), 3);
    EXPECT_EQ(decimal("emp_cont_2"), 2);
    EXPECT_EQ(decimal("emp_monto_csta"), 9999999999.99999_d);
}

TEST_P(RegistroEmpresaBD, NumeroFaltanteOFueraDeRangoNoEscribeNada)
{
    // Each case spoils one field of a record that is otherwise valid, so the refusal can only come
    // from that field. 3000000000 is above 2147483647, the top of a 32-bit integer.
    // 10000000.000007 needs a sixth decimal. The product 100000000 by 10000000 is 10 to the 15th,
    // just past the largest amount the message names. The division by zero yields a Decimal that
    // carries its own error, and the save reports that reason instead of storing a number.
    struct Caso {
        std::optional<Decimal> RegistroEmpresa::*campo;
        std::optional<Decimal> valor;
        const char* titulo;
    } casos[] = {
        {&RegistroEmpresa::emp_utilidad, std::nullopt, "Utilidad:"},
        {&RegistroEmpresa::emp_dia_adic_tope, std::nullopt, "Días de Prestaciones:"},
        {&RegistroEmpresa::emp_monto_csta, std::nullopt, "Hora Cesta Tickets:"},
        {&RegistroEmpresa::emp_dias_vac_ley, std::nullopt, "Vacaciones por Ley:"},
        {&RegistroEmpresa::emp_bono_vac_ley, std::nullopt, "Bono Vacaciones por Ley:"},
        {&RegistroEmpresa::emp_dias_vac_ley_tope, std::nullopt, "Tope Vacaciones por Ley:"},
        {&RegistroEmpresa::emp_bono_vac_ley_tope, std::nullopt, "Tope Bono Vacaciones por Ley:"},
        {&RegistroEmpresa::emp_cont_1, std::nullopt, "Contrato Colectivo 1:"},
        {&RegistroEmpresa::emp_cont_2, std::nullopt, "Contrato Colectivo 2:"},
        {&RegistroEmpresa::emp_cont_1, 3000000000_d, "El campo Contrato Colectivo 1 admite hasta 2.147.483.647"},
        {&RegistroEmpresa::emp_utilidad, 10000000000_d, "El campo Utilidad admite hasta 9.999.999.999,99999"},
        // A sixth decimal is refused, never rounded into the fifth.
        {&RegistroEmpresa::emp_monto_csta, 10000000.000007_d, "El campo Hora Cesta Tickets admite 5 decimales"},
        // Out of every range: too large, never "negative".
        {&RegistroEmpresa::emp_monto_csta, 100000000_d * 10000000_d,
         "El campo Hora Cesta Tickets es demasiado grande: un monto llega hasta 999.999.999.999.999,999999"},
        {&RegistroEmpresa::emp_dias_vac_ley, 100000000_d * 10000000_d,
         "El campo Vacaciones por Ley es demasiado grande"},
        // Days below 0 are none: the box shows the "-" typed, the save names it.
        {&RegistroEmpresa::emp_cont_2, -1.5_d, "El campo Contrato Colectivo 2 «-1,5» no puede ser negativo"},
        {&RegistroEmpresa::emp_monto_csta, dividir(1, 0, 2),
         "El campo Hora Cesta Tickets no tiene un monto que se pueda guardar: división entre cero"},
    };
    // The session gets its company values before the loop, so that the check at the end can tell
    // whether a refused save replaced them.
    sesion().empresa = leer_datos_empresa(c()).valor_o(DatosEmpresa());
    const DatosEmpresa antes = sesion().empresa;
    for (const auto& caso : casos) {
        RegistroEmpresa r = completo();
        // The member pointer picks the field, so one loop covers fields that differ only in name
        // and limits.
        r.*caso.campo = caso.valor;
        const auto hecho = guardar_registro_empresa(c(), ctx(), r);
        EXPECT_FALSE(hecho.ok()) << caso.titulo;
        // Looks for a part of the message, since the cases with a missing number give just the
        // field's title with its colon.
        EXPECT_TRUE(hecho.error().mensaje().contains(QString::fromUtf8(caso.titulo)))
            << hecho.error().mensaje().toStdString();
    }
    // Checked once after the loop: a write by any of the cases would have left J-31 here, as they
    // all start from completo().
    EXPECT_EQ(columna("rif").toString(), "J000000000");
    EXPECT_EQ(sesion().empresa.empresa_rif, antes.empresa_rif);
    EXPECT_EQ(auditorias("Creó la Empresa J-31 ACME, C.A. l'Oriental"), 0);
}

TEST_P(RegistroEmpresaBD, FallaDeLaSentenciaNoEscribeNiRecarga)
{
    // The save names each column in its statement, so without this one the database itself refuses
    // it. The record is valid, which means that the failure comes after the checks on the numbers.
    ASSERT_TRUE(ejecutar_sql(c(), "alter table empresa drop column remitente"));
    sesion().empresa = leer_datos_empresa(c()).valor_o(DatosEmpresa());
    const auto hecho = guardar_registro_empresa(c(), ctx(), completo());
    EXPECT_FALSE(hecho.ok());
    EXPECT_FALSE(hecho.error().mensaje().isEmpty());
    // The row, the session and the audit are checked apart, because a save that went on after the
    // failed statement could still change the last two.
    EXPECT_EQ(columna("rif").toString(), "J000000000");
    EXPECT_EQ(sesion().empresa.empresa_rif, "J000000000");
    EXPECT_EQ(auditorias("Creó la Empresa J-31 ACME, C.A. l'Oriental"), 0);
}

TEST_P(RegistroEmpresaBD, CargaColumnaPorColumna)
{
    // The starting row: numbers NULL, read as what they stand for (15 for
    // the two caps, else 0), defaults elsewhere.
    auto r = leer();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->rif, "J000000000");
    EXPECT_EQ(r->emp_utilidad, Decimal());
    EXPECT_EQ(r->emp_cont_1, Decimal());
    EXPECT_EQ(r->emp_dias_vac_ley_tope, Decimal(15));
    EXPECT_EQ(r->emp_bono_vac_ley_tope, Decimal(15));
    // A row that still has NULL numbers can be opened and saved without typing anything: the load
    // has turned them into figures, and a number left missing would have been refused.
    EXPECT_TRUE(guardar_registro_empresa(c(), ctx(), *r).ok());
    EXPECT_EQ(r->sdo_dig, Decimal(6));
    // Month 0 is kept as a value of its own; -1 is the one that means no month is chosen.
    EXPECT_EQ(r->mesp, 0);
    EXPECT_FALSE(r->colectivo);
    EXPECT_FALSE(r->id_ctt);
    EXPECT_EQ(r->cc_sso, "");

    // A switch is on at 1 or -1; a month outside 0 to 12 chooses none.
    ASSERT_TRUE(ejecutar_sql(c(),
                             "update empresa set colectivo=1, gobierno=-1, carta=2, mesp=13, id_vac=7, "
                             "emp_utilidad=30, emp_cont_1=5"));
    r = leer();
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->colectivo);
    EXPECT_TRUE(r->gobierno);
    // The column holds 2, which is not 0 and still reads as off, so a plain test for non-zero
    // would give a different answer.
    EXPECT_FALSE(r->carta);
    EXPECT_EQ(r->mesp, -1);
    EXPECT_EQ(r->id_vac, 7);
    EXPECT_EQ(r->emp_utilidad, Decimal(30));
    EXPECT_EQ(r->emp_cont_1, Decimal(5));
}

TEST_P(RegistroEmpresaBD, LosTextosSeRevisanContraSuColumna)
{
    // The last two functions read the stored name back, once as text and once as a number. qHash
    // gives the same number for the same text within one run, so it serves to see whether the
    // column has changed.
    probar_textos(
        es_servidor(), "Nombre", 200,
        [&](const QString& t) {
            // The other fields stay valid, so whether the save is accepted or refused depends on
            // the text alone.
            RegistroEmpresa r = completo();
            r.razonsocial = t;
            return guardar_registro_empresa(c(), ctx(), r);
        },
        [&] { return columna("razonsocial").toString(); },
        [&] { return static_cast<qint64>(qHash(columna("razonsocial").toString())); });
}
