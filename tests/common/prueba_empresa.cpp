// Company settings, typed readers and logo.
#include <QBuffer>
#include <QDate>
#include <QImage>

#include "bd/consulta.h"
#include "common/empresa.h"
#include "common/sesion.h"
#include "support/base_prueba.h"

class Empresa : public PruebaBD {
protected:
    // Creates the tables without the columns of the upgrade; a test that loads the whole company
    // or the logo has to add those itself.
    void preparar() override { crear_tablas_prueba(c(), {"empresa", "iva"}); }
    // The row mixes the cases the readers must tell apart: tel2 is NULL, centro_costo is a flag
    // stored as -1, and emp_monto_csta has decimals.
    void fila_completa()
    {
        ASSERT_TRUE(ejecutar_sql(c(),
                                 "insert into empresa (rif, razonsocial, dirfiscal, ciudad, tel1, tel2, "
                                 "centro_costo, emp_utilidad, emp_monto_csta, emp_cont_1, emp_cont_2, val_inv, "
                                 "servicio) values ('J-1','ACME C.A.','Av. 1','Caracas','0212',NULL,-1,"
                                 "30,12.5,3,4,0,0)"));
    }
    // The columns the log-on upgrade adds to empresa and the load reads.
    void columnas_de_la_actualizacion()
    {
        // The columns are added with no default, so a row inserted by fila_completa holds NULL in
        // them until a test updates it.
        for (const char* col : {"sdo_dig", "carta", "colectivo", "gobierno", "sdo_fijo", "nomina", "mesp"})
            ASSERT_TRUE(ejecutar_sql(c(), QStringLiteral("alter table empresa add %1 int").arg(col)));
        ASSERT_TRUE(ejecutar_sql(c(), "alter table empresa add intranet varchar(250)"));
        ASSERT_TRUE(ejecutar_sql(c(), "alter table empresa add foto longblob"));
    }
};
TAZVEL_AMBOS_TIPOS(Empresa);

// An empty table is not a failure. The full load falls back to its placeholder texts, while the
// single readers return false, 0, an empty text or a null image.
TEST_P(Empresa, SinFilaNoDisponibleYCeros)
{
    columnas_de_la_actualizacion();
    const DatosEmpresa e = leido(leer_datos_empresa(c()));
    EXPECT_EQ(e.empresa_rif, "No Disponible");
    EXPECT_EQ(e.empresa_razon_social, "No Disponible");
    EXPECT_EQ(texto_empresa(e), "No Disponible No Disponible");
    EXPECT_FALSE(leido(empresa_logico(c(), "centro_costo")));
    EXPECT_EQ(leido(empresa_entero(c(), "emp_cont_1")), 0);
    EXPECT_EQ(leido(empresa_numero(c(), "emp_utilidad")), 0);
    EXPECT_EQ(leido(empresa_texto(c(), "rif")), "");
    EXPECT_TRUE(leido(imagen_logo(c())).isNull());
    EXPECT_TRUE(avisos_->mostrados.empty());
}

TEST_P(Empresa, CargaCompletaYParadaEnUnNulo)
{
    columnas_de_la_actualizacion();
    fila_completa();
    ASSERT_TRUE(ejecutar_sql(c(),
                             "update empresa set sdo_dig=1, carta=0, colectivo=-1, gobierno=0, sdo_fijo=0, "
                             "nomina=2, mesp=5, intranet='http://i'"));
    DatosEmpresa e = leido(leer_datos_empresa(c()));
    EXPECT_EQ(e.empresa_rif, "J-1");
    EXPECT_EQ(e.empresa_razon_social, "ACME C.A.");
    // The same stored -1 stays a number here but becomes true in empresa_centro_costo.
    EXPECT_EQ(e.empresa_colectivo, -1);
    EXPECT_TRUE(e.empresa_centro_costo);
    EXPECT_EQ(e.empresa_monto_cesta, 12.5_d);
    EXPECT_EQ(e.empresa_mesp, 5);
    // The separator is written even when the second phone is NULL, hence the trailing " / ".
    EXPECT_EQ(e.empresa_telefonos, "0212 / ");
    EXPECT_EQ(e.empresa_telefonos_texto, "Telefonos 0212 / ");
    EXPECT_EQ(e.empresa_intranet, "http://i");

    // A NULL name ends the load there: earlier values are new, later ones stay.
    ASSERT_TRUE(ejecutar_sql(c(),
                             "update empresa set razonsocial=NULL, ciudad='Maracay', rif='J-2', mesp=9, "
                             "tel1=NULL"));
    // The previous values are passed in as the starting point, and fields the load doesn't reach
    // keep them. City and RIF are read before the name and change; mesp comes after it, so it
    // stays 5 although the row now says 9.
    e = leido(leer_datos_empresa(c(), e));
    EXPECT_EQ(e.empresa_ciudad, "Maracay");
    EXPECT_EQ(e.empresa_rif, "J-2");
    EXPECT_EQ(e.empresa_razon_social, "ACME C.A.");
    EXPECT_EQ(e.empresa_mesp, 5);

    // Both phones empty: the list is " / " and the cheque line keeps its text.
    ASSERT_TRUE(ejecutar_sql(c(), "update empresa set razonsocial='ACME'"));
    // The name is back, so the load runs to the end and now reaches tel1, set to NULL by the
    // earlier update.
    e = leido(leer_datos_empresa(c(), e));
    EXPECT_EQ(e.empresa_telefonos, " / ");
    // This text still dates from the first load, the only one that found a phone.
    EXPECT_EQ(e.empresa_telefonos_texto, "Telefonos 0212 / ");
    EXPECT_TRUE(avisos_->mostrados.empty());

    // A row that cannot be read is the failure, never a 0 or a blank.
    ASSERT_TRUE(ejecutar_sql(c(), "drop table empresa"));
    // Dropping the table comes last because every earlier step needs it. The check is on the start
    // of the message only, since the rest depends on the database.
    EXPECT_TRUE(mensaje_de(leer_datos_empresa(c(), e)).startsWith("No se pudieron leer los datos de la empresa: "));
    EXPECT_TRUE(fallo_con_mensaje(imagen_logo(c())));
}

TEST_P(Empresa, LectoresTipados)
{
    // The single readers work on the base table alone, so the upgrade's columns are not added
    // here.
    fila_completa();
    EXPECT_TRUE(leido(empresa_logico(c(), "centro_costo")));
    EXPECT_EQ(leido(empresa_entero(c(), "emp_cont_2")), 4);
    EXPECT_EQ(leido(empresa_numero(c(), "emp_monto_csta")), 12.5_d);
    EXPECT_EQ(leido(empresa_texto(c(), "ciudad")), "Caracas");
    EXPECT_EQ(leido(empresa_texto(c(), "tel2")), "");  // NULL text: empty, no message
    EXPECT_TRUE(avisos_->mostrados.empty());
    // Failures are returned, not shown.
    const auto nulo = empresa_logico(c(), "tel2");  // NULL where a flag is needed
    ASSERT_FALSE(nulo);
    EXPECT_EQ(nulo.error().mensaje(), "Uso no válido de Null en la columna tel2");
    EXPECT_FALSE(empresa_entero(c(), "no_existe"));
    // A column name cannot be bound as a parameter, so it has to be checked before it becomes part
    // of the statement. The count at the end proves that the table and its row are still there.
    const auto columna = empresa_texto(c(), "rif from empresa; drop table empresa; --");
    ASSERT_FALSE(columna);
    EXPECT_EQ(columna.error().mensaje(), "Columna no válida: rif from empresa; drop table empresa; --");
    EXPECT_TRUE(avisos_->mostrados.empty());
    EXPECT_EQ(valor_unico(c(), "select count(*) from empresa").toInt(), 1);
}

TEST_P(Empresa, Logo)
{
    columnas_de_la_actualizacion();
    fila_completa();
    // The row exists but foto is NULL, which gives a null image and no failure, as with no row at
    // all.
    EXPECT_TRUE(leido(imagen_logo(c())).isNull());
    // The unequal sides, 4 by 3, make the picture recognisable by size after its trip through the
    // database.
    QImage img(4, 3, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray png;
    QBuffer buf(&png);
    // The buffer must be open for writing before save, which then puts the encoded PNG into the
    // byte array bound below.
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    ASSERT_TRUE(ejecutar_sql(c(), "update empresa set foto=?", {png}));
    const QImage leida = leido(imagen_logo(c()));
    ASSERT_FALSE(leida.isNull());
    EXPECT_EQ(leida.size(), QSize(4, 3));
}
