// The cheque layout editor's rules: the presets, the boxes' texts read the
// office's way, the save of the 46 columns under the account's rights, and
// the stored layout read back as the cheque printer reads it.
#include <gtest/gtest.h>

#include "apoyo_ventanas_cuenta.h"
#include "treasury/configuracion_cheque.h"

namespace {

// Fixture for saving and reading an account's cheque layout. It supplies a complete set of box
// texts, so that a test changes just the boxes it is about.
class ConfiguracionCheque : public PruebaVentanasCuenta {
protected:
    // Every column of the layout with the text "1", switches clear.
    QHash<QString, QString> textos_base()
    {
        QHash<QString, QString> t;
        for (const QString& columna : columnas_formato_cheque())
            t.insert(columna, QStringLiteral("1"));
        // Inserting an existing key replaces its value, so these three switches go from "1" to "0"
        // and the other columns keep "1".
        for (const char* s : {"lineas", "debe_haber", "proveedor"})
            t.insert(QLatin1String(s), QStringLiteral("0"));
        return t;
    }
};
TAZVEL_AMBOS_TIPOS(ConfiguracionCheque);

TEST(FormatoPredeterminadoCheque, ValoresDeLosDosFormatos)
{
    // Looks a column up in a preset. No value means that the preset does not mention the column,
    // which is different from setting it to 0: pos_impreso_x is set to 0, while pos_entidad_x is
    // left alone.
    const auto valor = [](FormatoPredeterminado f, const char* columna) -> std::optional<int> {
        for (const auto& [c, v] : valores_formato_predeterminado(f))
            if (c == QLatin1String(columna))
                return v;
        return std::nullopt;
    };
    struct Caso {
        FormatoPredeterminado formato;
        const char* columna;
        std::optional<int> esperado;
    };
    const FormatoPredeterminado carta = FormatoPredeterminado::Carta, media = FormatoPredeterminado::MediaCarta;
    const Caso casos[] = {
        {carta, "pos_monto_ch_x", 145},
        {carta, "pos_monto_ch_y", 10},
        {carta, "pos_descrip_ch_y", 159},
        {carta, "pos_lineas", 5},
        {carta, "pos_impreso_x", 0},
        {carta, "pos_impreso_y", 0},
        {carta, "pos_comp_ch_y", 117},
        {media, "pos_cta_emp_x", 0},
        {media, "pos_cta_emp_y", 0},
        {media, "pos_comp_ch_y", 103},
        {media, "pos_monto_ch_x", 140},
        {media, "pos_total_importe_ch_y", 150},
        // Left as they are by both.
        {carta, "pos_entidad_x", {}},
        {carta, "pos_nro_cta_y", {}},
        {media, "pos_pagado_x", {}},
        {media, "pos_fecha_y", {}},
        {carta, "lineas", {}},
        {media, "debe_haber", {}},
        {carta, "proveedor", {}},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(valor(caso.formato, caso.columna), caso.esperado) << caso.columna;
    // Each preset has 35 entries for 46 layout columns, so applying one leaves at least eleven
    // boxes as the user had them.
    EXPECT_EQ(valores_formato_predeterminado(carta).size(), 35u);
    EXPECT_EQ(valores_formato_predeterminado(media).size(), 35u);
    // Every preset column is a layout column.
    for (const auto& [c, v] : valores_formato_predeterminado(carta))
        EXPECT_TRUE(columnas_formato_cheque().contains(c)) << c.toStdString();
    EXPECT_EQ(columnas_formato_cheque().size(), 46);
}

TEST_P(ConfiguracionCheque, GuardaLoQueElImpresorLee)
{
    QHash<QString, QString> t = textos_base();
    // These texts cover the number format: a comma for decimals, a point for thousands and blanks
    // around the digits. They must be stored as 12.5, 1234.25 and 7.
    t["pos_monto_ch_x"] = "12,5";
    t["pos_fecha_x"] = "1.234,25";
    t["pos_entidad_y"] = " 7 ";
    t["pos_lineas"] = "5";
    t["debe_haber"] = "-1";
    t["lineas"] = "-1";
    const ResultadoConfiguracionCheque r = guardar_configuracion_cheque(c(), contexto(), "BANCO1", t);
    ASSERT_TRUE(r.estado.ok()) << r.estado.error().mensaje().toStdString();
    // The two spaces after the first word belong to the audit text and must be kept for the count
    // to find it.
    EXPECT_EQ(auditorias("Modificó  Configuración de Cheques cuenta BANCO1"), 1);

    // Reads through the account's cheque data, while leer_formato_cheque further down reads the
    // layout alone; both have to see the same saved values.
    const auto cuenta = leer_cuenta_cheque(c(), "BANCO1");
    ASSERT_TRUE(cuenta);
    const FormatoCheque& f = cuenta->formato;
    EXPECT_EQ(f.monto_ch.x, 12.5);
    EXPECT_EQ(f.monto_ch.y, 1.0);
    EXPECT_EQ(f.fecha.x, 1234.25);
    EXPECT_EQ(f.entidad.y, 7.0);
    EXPECT_EQ(f.pos_lineas, 5);
    EXPECT_EQ(f.debe_haber, -1);
    EXPECT_EQ(f.lineas, -1);
    EXPECT_EQ(f.proveedor, 0);
    // Every column went to its own place.
    const auto leido = leer_formato_cheque(c(), "BANCO1");
    ASSERT_TRUE(leido && *leido);
    // Goes through all the columns and turns each stored value back into text. The result is in
    // the plain form, not as typed: "1.234,25" comes back as "1234,25" and " 7 " as "7".
    for (const QString& columna : columnas_formato_cheque())
        EXPECT_EQ(texto_posicion_cheque(valor_formato_cheque(**leido, columna)),
                  columna == "pos_monto_ch_x"                      ? "12,5"
                  : columna == "pos_fecha_x"                       ? "1234,25"
                  : columna == "pos_entidad_y"                     ? "7"
                  : columna == "pos_lineas"                        ? "5"
                  : columna == "debe_haber" || columna == "lineas" ? "-1"
                  : columna == "proveedor"                         ? "0"
                                                                   : "1")
            << columna.toStdString();
    // The other account untouched: its layout stays Null.
    EXPECT_EQ(cuantas("select count(*) from cuentas_bancarias where codigo='BANCO2' and pos_monto_ch_x is null"), 1);
}

TEST_P(ConfiguracionCheque, RechazosNoGuardanNiAuditan)
{
    struct Caso {
        const char* nombre;
        const char* cuenta;
        const char* columna;  // a box given this text
        const char* texto;
        int lectura;
        int modificar;
        const char* error;         // what is answered (a prefix)
        const char* columna_mala;  // the box to correct
    };
    // Each row spoils one thing: a box's text, the account or the rights. Only a bad text names a
    // column, so that the editor can lead the user to that box; the other refusals have no box to
    // correct.
    const Caso casos[] = {
        {"letras", "BANCO1", "pos_benef_ch_y", "abc", 0, -1,
         "Cada posición del cheque es un número (por ejemplo 12,5): «abc» no lo es", "pos_benef_ch_y"},
        {"vacía", "BANCO1", "pos_lineas", "", 0, -1, "", "pos_lineas"},
        {"cuenta inexistente", "NOHAY", "pos_lineas", "3", 0, -1, "No se encontró la cuenta bancaria NOHAY", ""},
        {"solo lectura", "BANCO1", "pos_lineas", "3", -1, -1, "No posee los suficientes permisos", ""},
        {"sin modificar", "BANCO1", "pos_lineas", "3", 0, 0, "No posee los suficientes permisos", ""},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Sets the rights for this row alone: a lectura of -1 refuses the save even when modificar
        // is -1, and a modificar of 0 refuses it as well.
        derechos_cuenta(caso.lectura, caso.modificar, 0);
        QHash<QString, QString> t = textos_base();
        // Starts from a complete valid set and replaces a single text, so the refusal can come
        // only from that box or from the account and rights of the row.
        t[caso.columna] = caso.texto;
        const ResultadoConfiguracionCheque r = guardar_configuracion_cheque(c(), contexto(), caso.cuenta, t);
        ASSERT_FALSE(r.estado.ok());
        EXPECT_FALSE(r.estado.error().mensaje().isEmpty());
        EXPECT_TRUE(r.estado.error().mensaje().startsWith(QString::fromUtf8(caso.error)))
            << r.estado.error().mensaje().toStdString();
        EXPECT_EQ(r.columna, QString::fromUtf8(caso.columna_mala));
    }
    // In the "letras" case pos_lineas held a valid "1". It must still be Null afterwards: one bad
    // box stops the save of all the columns, not just its own.
    EXPECT_EQ(cuantas("select count(*) from cuentas_bancarias where pos_lineas is not null"), 0);
    // The pattern stops before the accented letter and so matches the audit text of any saved
    // layout, whatever the account.
    EXPECT_EQ(cuantas("select count(*) from trab_auditoria where ta_accion like 'Modific%'"), 0);
}

TEST_P(ConfiguracionCheque, UnaCuentaSinFormatoSeMuestraEnCero)
{
    // The layout columns are not given and stay Null, and the account has no bank either; neither
    // may keep the layout from being read.
    sql("insert into cuentas_bancarias (codigo, descripcion, caja, id_banco) values ('SINBANCO','X',0,null)");
    const auto leido = leer_formato_cheque(c(), "SINBANCO");
    // Two levels are checked: that the read worked, and that the account exists.
    ASSERT_TRUE(leido && *leido);
    const FormatoCheque& f = **leido;
    for (const QString& columna : columnas_formato_cheque())
        EXPECT_EQ(texto_posicion_cheque(valor_formato_cheque(f, columna)), "0") << columna.toStdString();
    // The zero is only how the value is shown. The position itself stays without a value, so Null
    // can still be told from a stored 0.
    EXPECT_FALSE(f.monto_ch.x.has_value());
    // No such account: no layout, and no failure.
    const auto ninguna = leer_formato_cheque(c(), "NOHAY");
    ASSERT_TRUE(ninguna.ok());
    EXPECT_FALSE(*ninguna);
}

}  // namespace
