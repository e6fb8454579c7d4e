#pragma once
// Workers of the custom documents' tests (a company after its first log-on,
// with a department, a position, a worker type, posted payroll lines and
// benefit months of their own), and .docx templates written by hand: a
// main text, a header and a text box, as Word lays them out.
#include <zip.h>

#include <QDate>
#include <QFile>
#include <QString>
#include <string>
#include <vector>

#include "engine/apoyo_motor.h"
#include "office/combinar_documento.h"

class PruebaDocumentos : public PruebaMotor {
protected:
    void preparar() override
    {
        sql(QStringLiteral("insert into dpto (dpt_id, dpt_des) values (41, 'ADMINISTRACION')"));
        sql(QStringLiteral("insert into trab_cargos (id_cargo, descripcion) values (51, 'ANALISTA')"));
        sql(QStringLiteral(
            "insert into trab_tipo_empleado (id_tipo_e, descripcion, variable) values (31, 'OBRERO', 0)"));
        proceso(20);
        concepto(20, "SUELDO", 901, sueldo_integral);
        concepto(20, "COMISION", 902, sueldo_integral | prestaciones);
    }

    // A worker with salary and egress date (none when invalid); the text
    // columns filled only with `completo`.
    void empleado(int id, const char* sueldo, const QDate& egreso = {}, bool completo = true)
    {
        const QVariant nulo;
        auto t = [&](const char* v) {
            return completo ? QVariant(QString::fromUtf8(v)) : nulo;
        };
        sql(QStringLiteral("insert into trabajador (id_trabajador, cedula, nombre, apellido, direccion, telefono_1, "
                           "telefono_2, edo_civil, sexo, fecha_ing, fecha_egr, cond_laboral, sueldo, tipotrabajador, "
                           "dpto, tipocargo, rif, vendedor, instalador, cobrador, zurdo) "
                           "values (?,?,?,?,?,?,?,?,?,?,?,?,?,31,41,51,?,0,0,0,0)"),
            {id, QString::number(id * 1000), QStringLiteral("Nombre%1").arg(id), QStringLiteral("Apellido%1").arg(id),
             t("Av. Urdaneta, Caracas"), t("0212-5551234"), t("0414-5554321"), t("Casado"), t("Masculino"),
             QDate(2020, 1, 6), egreso.isValid() ? QVariant(egreso) : nulo, t("Fijo"),
             *Decimal::de_sql(QString::fromLatin1(sueldo)), t("V-12345678-9")});
    }

    // A posted line of the month: the salary or the commission.
    void mes(int trabajador, int concepto, int anio, int mes, const char* monto)
    {
        const QDate d(anio, mes, 1);
        linea_nomina(trabajador, 20, concepto, d, d.addDays(14), mes, anio, monto);
    }
};

// A .docx written from the XML of its main text and of its header.
inline void escribir_docx(const QString& ruta, const std::string& cuerpo, const std::string& encabezado)
{
    const std::string ns = R"( xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main")"
                           R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")";
    const std::string partes[][2] = {
        {"[Content_Types].xml",
         R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
         R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
         R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
         R"(<Default Extension="xml" ContentType="application/xml"/>)"
         R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
         R"(<Override PartName="/word/header1.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml"/>)"
         R"(</Types>)"},
        {"_rels/.rels",
         R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
         R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
         R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>)"
         R"(</Relationships>)"},
        {"word/_rels/document.xml.rels",
         R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
         R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
         R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/header" Target="header1.xml"/>)"
         R"(</Relationships>)"},
        {"word/document.xml",
         R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><w:document)" + ns + "><w:body>" + cuerpo +
             R"(<w:sectPr><w:headerReference w:type="default" r:id="rId1"/></w:sectPr></w:body></w:document>)"},
        {"word/header1.xml",
         R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><w:hdr)" + ns + ">" + encabezado + "</w:hdr>"},
    };
    QFile::remove(ruta);
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(ruta).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_TRUE(z);
    for (const auto& p : partes) {
        zip_source_t* s = zip_source_buffer(z, p[1].data(), p[1].size(), 0);
        ASSERT_GE(zip_file_add(z, p[0].c_str(), s, ZIP_FL_OVERWRITE), 0);
    }
    ASSERT_EQ(zip_close(z), 0);
}

// One part of a .docx as text; empty when it cannot be read.
inline std::string parte_docx(const QString& ruta, const char* parte)
{
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(ruta).constData(), ZIP_RDONLY, &error);
    if (!z)
        return {};
    std::string datos;
    zip_stat_t st;
    if (zip_stat(z, parte, 0, &st) == 0) {
        datos.resize(st.size);
        zip_file_t* f = zip_fopen(z, parte, 0);
        if (f) {
            zip_fread(f, datos.data(), st.size);
            zip_fclose(f);
        }
    }
    zip_discard(z);
    return datos;
}

// A paragraph of one plain run.
inline std::string parrafo(const std::string& texto)
{
    return "<w:p><w:r><w:t xml:space=\"preserve\">" + texto + "</w:t></w:r></w:p>";
}

// Every merged document handed to the printer, as its main text's XML.
class ImpresionGrabada final : public ImpresionDocumento {
public:
    ImpresionGrabada() { instalar_impresion_documento(this); }
    ~ImpresionGrabada() override { instalar_impresion_documento(nullptr); }
    Resultado<void> imprimir(const QString& docx, const DestinoImpresion& destino) override
    {
        trabajos.push_back({parte_docx(docx, "word/document.xml"), destino.impresora, destino.copias});
        return {};
    }
    struct Trabajo {
        std::string xml;
        QString impresora;
        int copias;
    };
    std::vector<Trabajo> trabajos;
};
