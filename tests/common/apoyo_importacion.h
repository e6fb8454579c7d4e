/*
 * Gives import tests a ready fixture: preparar builds the table and wires an import whose accepted
 * lines become rows, archivo turns raw bytes into an input file, and filas reads the table back in
 * code order as text such as "1=Uno" to compare.
 */
#pragma once
// A table of code and description ("cat", rows 1=Uno and 2=Dos) with an
// import that stores each line's code and description into it.
#include <QTemporaryDir>

#include "bd/consulta.h"
#include "common/importacion.h"
#include "support/base_prueba.h"
#include "support/herramientas.h"

class PruebaImportacionCatalogo : public PruebaBD {
protected:
    void preparar() override
    {
        ASSERT_TRUE(ejecutar_sql(c(), "create table cat (id int not null primary key, des varchar(100))"));
        ASSERT_TRUE(ejecutar_sql(c(), "insert into cat values (1,'Uno'),(2,'Dos')"));
        importacion_.pregunta_cargar = "¿Desea cargar?";
        importacion_.pregunta_borrar = "¿Confirma borrar?";
        importacion_.tabla = "cat";
        // A first field that codigo_importado rejects returns its error before any insert runs. As
        // id is the primary key, a line with code 1 or 2 collides with a seeded row and returns
        // the insert's failure.
        importacion_.guardar_linea = [](Conexion& c, const LineaImportacion& l) -> Resultado<void> {
            const auto codigo = codigo_importado(l.campo(0));
            if (!codigo)
                return codigo.error();
            return ejecutar_sql(c, "insert into cat (id, des) values (?,?)", {*codigo, l.campo(1)});
        };
    }
    QString archivo(const QByteArray& bytes) { return archivo_de_prueba(dir_.path(), bytes); }
    QStringList filas()
    {
        QStringList r;
        Consulta q(c(), "select id, des from cat order by id");
        EXPECT_TRUE(q.ejecutar());
        while (q.siguiente())
            r << q.texto(0) + "=" + q.texto(1);
        return r;
    }

    Importacion importacion_;
    QTemporaryDir dir_;
};
