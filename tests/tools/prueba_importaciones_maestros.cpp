// The master-data imports of the suite (retentions, components, fixed
// assets, average costs, menu) and the copy of template component lines,
// on both kinds.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <optional>

#include "bd/consulta.h"
#include "bd/decimal.h"
#include "support/base_prueba.h"
#include "support/filas_guardadas.h"
#include "support/herramientas.h"
#include "support/resultados.h"
#include "tools/importaciones_maestros.h"

namespace {

// Each test feeds a few lines to one of the master-data imports and compares the rows left in the
// tables. preparar supplies the group, machine, unit and asset group the lines refer to; importar
// loads a text with no title line and without emptying; filas and importe read the outcome as text
// or as an exact amount. A test that needs the emptying calls cargar_archivo_importacion directly.
class ImportacionMaestros : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }
    // Number 1 exists as machine, unit and asset group. The tests use 77 and 9 for a machine and a
    // group that are not there, so those numbers must stay free.
    void preparar() override
    {
        sql("insert into tipoart (codigo, descripcion) values ('00001','GENERAL')");
        sql("insert into maquinaria (maq_id, maq_cod, maq_des) values (1,'M1','MAQUINA')");
        sql("insert into unidad (uni_id, uni_des) values (1,'UNIDAD')");
        sql("insert into grupo_activo_fijo (act_id, act_Des) values (1,'VEHICULOS')");
    }

    // The assertion leaves this helper only; after a failed statement the test is marked as failed
    // but carries on.
    void sql(const QString& texto)
    {
        Consulta q(c(), texto);
        ASSERT_TRUE(q.ejecutar()) << q.error().toStdString() << "\n" << texto.toStdString();
    }
    // The code doubles as the description. The id matters where new codes are expected, since the
    // next free code without a group is the highest id plus one.
    void articulo(const char* codigo, int id)
    {
        Consulta q(c(), QStringLiteral("insert into articulos (codigo, descripcion, venta, id) values (?,?,0,?)"));
        ASSERT_TRUE(q.ejecutar({QString::fromUtf8(codigo), QString::fromUtf8(codigo), id})) << q.error().toStdString();
    }
    QStringList filas(const QString& texto) { return filas_texto(c(), texto); }
    // Compares amounts as decimals, not as text, so 12.5 and 12.50000 are equal. When no decimal
    // can be read the result is -999999, which no test expects, so a missing value cannot pass for
    // zero.
    Decimal importe(const QString& texto)
    {
        return Decimal::de_valor_sql(valor_unico(c(), texto), 5).value_or(Decimal::literal("-999999"));
    }
    ResultadoImportacion importar(const Importacion& i, const QByteArray& contenido)
    {
        return cargar_archivo_importacion(c(), i, archivo_de_prueba(carpeta.path(), contenido), false, false);
    }

    QTemporaryDir carpeta;
};

// A key already in the table is neither overwritten nor an error: the line is left out, counted in
// rechazos_omitidos, and the rest of the file is stored. Each table starts with the key that the
// second line repeats.
TEST_P(ImportacionMaestros, ClaveExistenteSePasaPorAltoYSeCuenta)
{
    sql("insert into ret_islr (ret_id, ret_descripcion) values (2,'YA ESTA')");
    sql("insert into ret_iva (ret_id, ret_descripcion) values (2,'YA ESTA')");
    sql("insert into menu (codigo, descripcion, principal) values ('99','YA ESTA',0)");
    struct Caso {
        const char* tabla;
        // Holds the function that builds the import, so that it is called inside the loop under
        // the trace of its own case.
        std::function<Importacion()> importacion;
        QByteArray contenido;
        const char* consulta;
        QStringList filas;
    };
    // The first line also tests the reading: blanks around " 1.1 " and " 01" are trimmed, the
    // leading zero of 01 is kept, and the apostrophe of D'Amico is stored unchanged, unlike in the
    // document imports.
    const QByteArray retenciones = "1;D'Amico;3; 1.1 ;2.2 ; 01;1.000,50;10\r\n2;OTRA;5;a;b;002;0;0\r\n";
    const char* consulta_retencion =
        "select ret_id, ret_descripcion, ret_porc, ret_cc_vta, ret_cc_cpra, ret_cod_fiscal "
        "from %1 order by ret_id";
    const Caso casos[] = {
        {"ret_islr",
         importacion_retenciones_islr,
         retenciones,
         consulta_retencion,
         {"1|D'Amico|3|1.1|2.2|01", "2|YA ESTA|NULL|NULL|NULL|NULL"}},
        {"ret_iva",
         importacion_retenciones_iva,
         retenciones,
         consulta_retencion,
         {"1|D'Amico|3|1.1|2.2|01", "2|YA ESTA|NULL|NULL|NULL|NULL"}},
        {"menu",
         importacion_menu,
         "98;NUEVO;-1\r\n99;OTRO;0\r\n",
         "select codigo, descripcion, principal from %1 where codigo in ('98','99') order by codigo",
         {"98|NUEVO|-1", "99|YA ESTA|0"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.tabla);
        const ResultadoImportacion r = importar(k.importacion(), k.contenido);
        ASSERT_TRUE(r.estado) << describir_fallo_importacion(r).toStdString();
        EXPECT_EQ(r.guardadas, 1);
        EXPECT_EQ(r.rechazos_omitidos, 1);
        ASSERT_EQ(r.omitidas.size(), 1u);
        EXPECT_EQ(r.omitidas[0].numero, 2);
        // The nulls of key 2 show that nothing of the repeated line reached the row, not even the
        // columns that were empty.
        EXPECT_EQ(filas(QString::fromUtf8(k.consulta).arg(QLatin1String(k.tabla))), k.filas);
    }
    // 1.000,50 is read with the dot as thousands separator and the comma as decimal mark.
    EXPECT_EQ(importe("select ret_min_monto from ret_iva where ret_id=1"), Decimal::literal("1000.5"));
}

// A withholding's minimum and subtrahend are money: beyond the cent the
// line is refused naming the field, nothing stored; its percentage keeps
// the decimals of its column.
TEST_P(ImportacionMaestros, RetencionesConMontosEnCentimos)
{
    // Three decimals in an amount are refused even when rounding would be harmless: 0,004 is not
    // taken as 0. The percentage 3,12345 passes with five.
    const struct {
        const char* linea;
        const char* motivo;  // empty: stored
    } casos[] = {
        {"5;UNA;3,12345;a;b;01;1.000,50;10,25", ""},
        {"6;DOS;3;a;b;01;1.000,505;10", "El campo Monto Minimo Retención admite 2 decimales"},
        {"7;TRES;3;a;b;01;1.000,50;0,004", "El campo Sustraendo admite 2 decimales"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.linea);
        const ResultadoImportacion r = importar(importacion_retenciones_islr(), QByteArray(k.linea) + "\r\n");
        // An empty reason marks the case that must be stored; the others have to be refused with
        // exactly that text.
        if (*k.motivo) {
            ASSERT_EQ(r.rechazadas.size(), 1u);
            EXPECT_EQ(r.rechazadas[0].numero, 1);
            EXPECT_EQ(r.rechazadas[0].motivo, QString::fromUtf8(k.motivo));
            continue;
        }
        ASSERT_TRUE(r.estado) << describir_fallo_importacion(r).toStdString();
    }
    EXPECT_EQ(filas("select ret_id from ret_islr where ret_id>=5"), QStringList({"5"}));
    EXPECT_EQ(importe("select ret_stndo from ret_islr where ret_id=5"), Decimal::literal("10.25"));
}

// A component file may name articles that do not exist yet. They are created on the way, under the
// code without its blanks, and the headers and lines then point to that shortened code.
TEST_P(ImportacionMaestros, ComponentesNombranElArticuloCreadoSinBlancos)
{
    articulo("EXISTE", 7);
    // Id 7 is the highest, so the next is 8; the article created below for PAN 1 must receive it.
    EXPECT_EQ(leido(proximo_codigo_articulo(c(), QString(), QString())), "8");
    ResultadoImportacion r = importar(importacion_encabezados_componentes(),
                                      "1;PAN 1;1;2,5;1;1,5;30;obs;abc\r\n"
                                      "2;PAN 1;1;1;1;0;0;;2\r\n"
                                      "3;EXISTE;1;1;1;0;0;;\r\n");
    ASSERT_TRUE(r.estado) << describir_fallo_importacion(r).toStdString();
    // Two lines name PAN 1, yet one article results: the first creates PAN1 and the second finds
    // it.
    EXPECT_EQ(filas("select codigo, descripcion, tipoiva, tipoart, gruart, precio, venta, id from articulos "
                    "where codigo like 'PAN%'"),
              QStringList({"PAN1|PAN1|A|Inventario|00001|0|-1|8"}));
    // The lot is 0 when the field is empty or no number (abc), and 2 when it says so.
    EXPECT_EQ(filas("select enc_id, enc_art, enc_maq, enc_uni, enc_min, enc_obser, enc_lote from enccomponente "
                    "order by enc_id"),
              QStringList({"1|PAN1|1|1|30|obs|0", "2|PAN1|1|1|0||2", "3|EXISTE|1|1|0||0"}));
    EXPECT_EQ(importe("select enc_cant from enccomponente where enc_id=1"), Decimal::literal("2.5"));

    // A line whose header is not there is passed over; the article is
    // created once, its description the line's without blanks.
    r = importar(importacion_renglones_componentes(),
                 "1;HARINA X;Harina  de 'trigo';1;2.5\r\n"
                 "99;HARINA X;otra;1;1\r\n"
                 "2;HARINA X;Harina;1;0,125\r\n");
    ASSERT_TRUE(r.estado) << describir_fallo_importacion(r).toStdString();
    ASSERT_EQ(r.omitidas.size(), 1u);
    EXPECT_EQ(r.omitidas[0].numero, 2);
    // The description of the new article loses its blanks as the code does, and its quotes become
    // acute accents.
    EXPECT_EQ(filas("select codigo, descripcion, id from articulos where codigo like 'HARINA%'"),
              QStringList({"HARINAX|Harinade´trigo´|9"}));
    // The component line itself keeps the blanks of its description; only the article created from
    // it loses them.
    EXPECT_EQ(filas("select ren_com, ren_art, ren_des, ren_uni from rencomponente order by ren_id"),
              QStringList({"1|HARINAX|Harina  de ´trigo´|1", "2|HARINAX|Harina|1"}));
    // 2.5 and 0,125 are both read as decimals, with a dot or a comma, and add up to 2.625. The
    // line for header 99 adds nothing.
    EXPECT_EQ(importe("select sum(ren_cant) from rencomponente"), Decimal::literal("2.625"));

    // A header whose machine is not there undoes the file, named.
    r = importar(importacion_encabezados_componentes(), "4;NUEVO;1;1;1;0;0;;0\r\n5;NUEVO;77;1;1;0;0;;0\r\n");
    EXPECT_FALSE(r.estado);
    ASSERT_EQ(r.rechazadas.size(), 1u);
    EXPECT_EQ(r.rechazadas[0].motivo, "La línea 2: la maquinaria «77» no existe");
    EXPECT_EQ(filas("select count(*) from enccomponente"), QStringList({"3"}));
    // The good first line had already created NUEVO; the refusal of the second undoes the article
    // along with the header.
    EXPECT_EQ(filas("select count(*) from articulos where codigo='NUEVO'"), QStringList({"0"}));
}

// Without a group the next code comes from the highest id; with one it comes from the codes of
// that group, and a group without articles starts at 1.
TEST_P(ImportacionMaestros, ProximoCodigoYArticuloExistente)
{
    EXPECT_EQ(leido(proximo_codigo_articulo(c(), QString(), QString())), "1");
    sql("insert into tipoart (codigo, descripcion) values ('G2','LETRAS')");
    sql("insert into articulos (codigo, descripcion, gruart, venta, id) values "
        "('00012','A','00001',0,3),('00009','B','00001',0,4),('AB-0012','C','G2',0,5),('SIN DESC',NULL,NULL,0,6)");
    EXPECT_EQ(leido(proximo_codigo_articulo(c(), QString(), QString())), "7");
    // The largest code counts, not the latest article: 00012 has id 3 and 00009 id 4, yet the
    // result follows 12. With no pattern given it comes out as 13, without leading zeros.
    EXPECT_EQ(leido(proximo_codigo_articulo(c(), QStringLiteral("00001"), QString())), "13");
    // For a code with a prefix the number grows and the prefix and width stay: AB-0012 gives
    // AB-0013, whether or not the pattern is passed.
    EXPECT_EQ(leido(proximo_codigo_articulo(c(), QStringLiteral("G2"), QStringLiteral("AB-0000"))), "AB-0013");
    EXPECT_EQ(leido(proximo_codigo_articulo(c(), QStringLiteral("G2"), QString())), "AB-0013");
    EXPECT_EQ(leido(proximo_codigo_articulo(c(), QStringLiteral("G9"), QString())), "1");
    // An article without a description is there all the same: named as
    // written, nothing created.
    EXPECT_EQ(leido(descripcion_articulo(c(), QStringLiteral("SIN DESC"))), std::optional<QString>(QString()));
    EXPECT_EQ(leido(descripcion_articulo(c(), QStringLiteral("NO HAY"))), std::nullopt);
    // The blank stays because the article is found under the code as written; the shortening seen
    // with PAN 1 applies to codes that have to be created.
    EXPECT_EQ(leido(articulo_importado(c(), QStringLiteral("SIN DESC"))), "SIN DESC");
    EXPECT_EQ(filas("select count(*) from articulos"), QStringList({"4"}));
}

// The article 4.5 takes its lines from the template P-45 of the same lot. Header 10 is in lot 2
// and so copies from header 11, not from header 12, which is lot 1. SOLO has no template and gains
// no lines.
TEST_P(ImportacionMaestros, PlantillaDeLaMismaLoteDosVeces)
{
    for (const char* a : {"4.5", "P-45", "SOLO", "HARINA", "SAL"})
        articulo(a, 1);
    sql("insert into enccomponente (enc_id, enc_art, enc_maq, enc_cant, enc_uni, enc_hora, enc_min, enc_obser, "
        "enc_lote) values (10,'4.5',1,1,1,0,0,'',2),(11,'P-45',1,1,1,0,0,'',2),(12,'P-45',1,1,1,0,0,'',1),"
        "(13,'SOLO',1,1,1,0,0,'',0)");
    sql("insert into rencomponente (ren_com, ren_art, ren_des, ren_uni, ren_cant) values "
        "(11,'HARINA','Harina',1,2.5),(11,'SAL','Sal',1,0.125),(12,'SAL','Otro lote',1,9)");
    QStringList vistos;
    // The copy does not look for lines already copied, so running it a second time adds them
    // again.
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        EXPECT_EQ(leido(copiar_renglones_plantilla(c(), [&](const QString& a) { vistos << a; })), 2);
    }
    // The callback receives the articles that are not templates, SOLO included although nothing is
    // copied for it; P-45 is never reported.
    EXPECT_EQ(vistos, QStringList({"4.5", "SOLO", "4.5", "SOLO"}));
    EXPECT_EQ(filas("select ren_com, ren_art, ren_des, ren_uni from rencomponente order by ren_com, ren_id"),
              QStringList({"10|HARINA|Harina|1", "10|SAL|Sal|1", "10|HARINA|Harina|1", "10|SAL|Sal|1",
                           "11|HARINA|Harina|1", "11|SAL|Sal|1", "12|SAL|Otro lote|1"}));
    // Two passes of 2.5 + 0.125 give 5.25. Had the line of the other lot been copied, its 9 would
    // show here.
    EXPECT_EQ(importe("select sum(ren_cant) from rencomponente where ren_com=10"), Decimal::literal("5.25"));
}

// Each asset line also writes its instalments: the amount divided by their number, on dates that
// start at the second date of the line and advance by its period.
TEST_P(ImportacionMaestros, ActivosFijosConSusCuotas)
{
    const ResultadoImportacion r = importar(importacion_activos_fijos(),
                                            "1;AF1;Camión;900;m;01/08/2024;31/08/2024;3;6.1;6.2\r\n"
                                            "1;AF2;Silla;300;w;01/03/2024;04/03/2024;3;6.1;6.2\r\n"
                                            "1;AF3;Mesa;200;y;01/01/2024;15/01/2024;2;6.1;6.2\r\n"
                                            "1;AF4;Lámpara;100;ww;01/03/2024;01/03/2024;3;6.1;6.2\r\n");
    ASSERT_TRUE(r.estado) << describir_fallo_importacion(r).toStdString();
    // The stored period reads Mensual for all four assets, whichever letter the line brought; the
    // letter shows only in the spacing of the instalments.
    EXPECT_EQ(filas("select af_art, af_des, Date_Format(af_fecha,'%d/%m/%Y'), af_cantidad, af_periodo, af_debe, "
                    "af_haber, Date_Format(af_adqui,'%d/%m/%Y') from activo_fijo order by af_art"),
              QStringList({"AF1|Camión|31/08/2024|3|Mensual|6.1|6.2|01/08/2024",
                           "AF2|Silla|04/03/2024|3|Mensual|6.1|6.2|01/03/2024",
                           "AF3|Mesa|15/01/2024|2|Mensual|6.1|6.2|01/01/2024",
                           "AF4|Lámpara|01/03/2024|3|Mensual|6.1|6.2|01/03/2024"}));
    // m adds a month to the previous date, so after 31/08 comes 30/09 and then 30/10, not 31/10. w
    // adds 7 days, y a year, and ww 15 days: 01/03, 16/03, 31/03.
    EXPECT_EQ(filas("select afd_art, Date_Format(afd_fecha,'%d/%m/%Y') from activo_fijo_dep "
                    "order by afd_art, afd_fecha"),
              QStringList({"AF1|31/08/2024", "AF1|30/09/2024", "AF1|30/10/2024", "AF2|04/03/2024", "AF2|11/03/2024",
                           "AF2|18/03/2024", "AF3|15/01/2024", "AF3|15/01/2025", "AF4|01/03/2024", "AF4|16/03/2024",
                           "AF4|31/03/2024"}));
    // The smallest and the largest are both 300, so the three instalments of 900 are equal.
    EXPECT_EQ(importe("select min(afd_monto) from activo_fijo_dep where afd_art='AF1'"), Decimal(300));
    EXPECT_EQ(importe("select max(afd_monto) from activo_fijo_dep where afd_art='AF1'"), Decimal(300));
    // 100 divided by 3 is kept to five decimals.
    EXPECT_EQ(importe("select max(afd_monto) from activo_fijo_dep where afd_art='AF4'"), Decimal::literal("33.33333"));

    // A line that cannot be scheduled refuses the file, named.
    struct Caso {
        const char* linea;
        const char* motivo;
    };
    // The number of instalments must be above 0 because the amount is divided by it and the dates
    // are counted with it. The amount itself takes two decimals at most, so 900,005 is refused.
    const Caso casos[] = {
        {"1;AF9;X;900;m;01/08/2024;31/08/2024;0;6.1;6.2", "Los meses a depreciar deben ser más de 0"},
        {"1;AF9;X;900;q;01/08/2024;31/08/2024;3;6.1;6.2", "La depreciación «q» no es m, w, y ni ww"},
        {"9;AF9;X;900;m;01/08/2024;31/08/2024;3;6.1;6.2", "La línea 1: el grupo de activos «9» no existe"},
        {"1;AF9;X;900,005;m;01/08/2024;31/08/2024;3;6.1;6.2", "El campo MONTO admite 2 decimales"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.linea);
        const ResultadoImportacion f = importar(importacion_activos_fijos(), QByteArray(k.linea) + "\r\n");
        ASSERT_EQ(f.rechazadas.size(), 1u);
        EXPECT_EQ(f.rechazadas[0].motivo, QString::fromUtf8(k.motivo));
    }
    // None of the refused lines left an asset behind; the four are those of the first file.
    EXPECT_EQ(filas("select count(*) from activo_fijo"), QStringList({"4"}));

    // The emptying takes the instalments with their assets.
    const ResultadoImportacion otra = cargar_archivo_importacion(
        c(), importacion_activos_fijos(),
        archivo_de_prueba(carpeta.path(), "1;AF1;Camión;900;m;01/08/2024;31/08/2024;3;6.1;6.2\r\n"), false, true);
    ASSERT_TRUE(otra.estado) << describir_fallo_importacion(otra).toStdString();
    // The first file had left 11 instalments. Only the 3 of the newly loaded AF1 remain, so none
    // is left without its asset.
    EXPECT_EQ(filas("select count(*) from activo_fijo_dep"), QStringList({"3"}));
}

// One cost goes to two places: the stock movements of the article and the article itself. B is in
// no line and shows that other articles are not touched.
TEST_P(ImportacionMaestros, CostoPromedioEnLineasYArticulo)
{
    articulo("A-1", 1);
    articulo("B", 2);
    sql("insert into det_mov_inv (mid_cod_art, mid_precio) values ('A-1',0),('A-1',7),('B',0)");
    QStringList vistos;
    const ResultadoImportacion r =
        importar(importacion_costos_articulos([&](const QString& a) { vistos << a; }), "A-1;12,5\r\n;\r\n");
    ASSERT_TRUE(r.estado) << describir_fallo_importacion(r).toStdString();
    // The callback is also given the empty code of the second line, which matches no article and
    // changes nothing.
    EXPECT_EQ(vistos, QStringList({"A-1", ""}));
    // The movement with price 0 takes the cost and the one that already had 7 keeps it: 12.5 + 7 =
    // 19.5.
    EXPECT_EQ(importe("select sum(mid_precio) from det_mov_inv where mid_cod_art='A-1'"), Decimal::literal("19.5"));
    // The average is written to both movements, whatever their price; equal minimum and maximum
    // prove it.
    EXPECT_EQ(importe("select min(mid_precio_prom) from det_mov_inv where mid_cod_art='A-1'"),
              Decimal::literal("12.5"));
    EXPECT_EQ(importe("select max(mid_precio_prom) from det_mov_inv where mid_cod_art='A-1'"),
              Decimal::literal("12.5"));
    EXPECT_EQ(importe("select max(mid_precio) + max(mid_precio_prom) from det_mov_inv where mid_cod_art='B'"),
              Decimal(0));
    EXPECT_EQ(importe("select pro_costo from articulos where codigo='A-1'"), Decimal::literal("12.5"));
    EXPECT_EQ(importe("select pro_costo from articulos where codigo='B'"), Decimal(0));
}

// Runs the tests above on both kinds of database; a TEST_P without an instantiation is not
// executed.
TAZVEL_AMBOS_TIPOS(ImportacionMaestros);

}  // namespace
