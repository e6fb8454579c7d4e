// The worker and family-member imports: ids for codes that are no number,
// the position and nationality rules, a short line undoing everything, the
// family ages and the lines left out and reported.
#include <QSqlRecord>
#include <QTemporaryDir>

#include "bd/consulta.h"
#include "support/avisos_guion.h"
#include "support/base_prueba.h"
#include "support/herramientas.h"
#include "workers/importacion_trabajadores.h"

namespace {

class ImportacionTrabajadores : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }
    // The position a 0 stands for.
    void preparar() override
    {
        ASSERT_TRUE(ejecutar_sql(c(), "insert into trab_cargos (id_cargo, descripcion) values (13,'Sin cargo')"));
    }
    QString archivo(const QByteArray& bytes) { return archivo_de_prueba(dir_.path(), bytes); }
    QStringList filas_import(const QString& sql)
    {
        QStringList r;
        Consulta q(c(), sql);
        EXPECT_TRUE(q.ejecutar()) << q.error().toStdString();
        while (q.siguiente()) {
            QStringList campos;
            for (int i = 0; i < q.qt().record().count(); ++i)
                campos << q.texto(i);
            r << campos.join(QLatin1Char('|'));
        }
        return r;
    }
    QTemporaryDir dir_;
};
TAZVEL_AMBOS_TIPOS(ImportacionTrabajadores);

// 20 fields: code, card, rif, name, surname, address, birth, phone, marital
// status, sex, entry, egress, salary, condition, nationality, type, dept,
// position, account kind, account number.
QByteArray linea_trabajador(const char* codigo, const char* egreso, const char* nacionalidad, const char* cargo,
                            const char* cedula = "V-1")
{
    return QByteArray(codigo) + ";" + cedula + ";J-1;Rosa;Núñez;Calle 1;30/11/1991;0212;Soltero;Femenino;2020-03-15;" +
           egreso + ";1.500,50;Activo;" + nacionalidad + ";1;1;" + cargo + ";CC;0102\r\n";
}

}  // namespace

TEST_P(ImportacionTrabajadores, CodigosCargosYNacionalidad)
{
    ASSERT_TRUE(ejecutar_sql(c(),
                             "insert into trabajador (id_trabajador, nombre, vendedor, instalador, cobrador, "
                             "zurdo) values (57,'A',0,0,0,0)"));
    // The cédula stored as its digits; the nationality is the field's, a
    // letter in front of the cédula says nothing of it.
    const QByteArray texto = "Codigo;...\n" + linea_trabajador("K9", "no", "Venezolano", "00", "V12345678") +
                             linea_trabajador("Z-2", "01/02/2024", "Extranjero", "5", "12.345.678") +
                             linea_trabajador("70", "", "Venezolano", "0", "E-81234567") +
                             linea_trabajador("71", "", "extranjero", "0", "V-1");
    const ResultadoImportacion r =
        cargar_archivo_importacion(c(), importacion_trabajadores(), archivo(texto), true, false);
    ASSERT_TRUE(r.estado.ok()) << describir_fallo_importacion(r).toStdString();
    EXPECT_EQ(r.guardadas, 4);
    EXPECT_EQ(filas_import("select id_trabajador, venezolano, tipocargo, case when sueldo=1500.5 then 'ok' end, "
                           "cedula, apellido from trabajador where id_trabajador>57 order by id_trabajador"),
              (QStringList{"58|V|13|ok|12345678|Núñez", "59|E|5|ok|12345678|Núñez", "70|V|13|ok|81234567|Núñez",
                           "71|E|13|ok|1|Núñez"}));
    Consulta q(c(), "select fecha_nac, fecha_ing, fecha_egr from trabajador where id_trabajador>57 order by 1");
    ASSERT_TRUE(q.ejecutar());
    const QDate egresos[] = {QDate(), QDate(2024, 2, 1), QDate(), QDate()};
    for (const QDate& egreso : egresos) {
        ASSERT_TRUE(q.siguiente());
        EXPECT_EQ(leer_fecha(q.valor(0)), QDate(1991, 11, 30));
        EXPECT_EQ(leer_fecha(q.valor(1)), QDate(2020, 3, 15));
        EXPECT_EQ(leer_fecha(q.valor(2)), egreso);
    }
}

TEST_P(ImportacionTrabajadores, LineaCortaDeshaceElBorrado)
{
    ASSERT_TRUE(ejecutar_sql(c(),
                             "insert into trabajador (id_trabajador, nombre, vendedor, instalador, cobrador, "
                             "zurdo) values (4,'A',0,0,0,0)"));
    // After the delete the first code that is no number gets 1; a 12-field
    // line refuses the whole file, the delete too.
    QByteArray texto = linea_trabajador("X", "", "Venezolano", "1") + "1;2;3;4;5;6;7;8;9;10;11;12\n";
    ResultadoImportacion r = cargar_archivo_importacion(c(), importacion_trabajadores(), archivo(texto), false, true);
    EXPECT_FALSE(r.estado.ok());
    ASSERT_EQ(r.rechazadas.size(), 1u);
    EXPECT_EQ(r.rechazadas[0].numero, 2);
    EXPECT_EQ(r.rechazadas[0].motivo, "La línea 2 tiene 12 campos; se esperan 20");
    EXPECT_EQ(filas_import("select id_trabajador from trabajador"), QStringList{"4"});

    // A salary that is no number stops it as well.
    texto = linea_trabajador("X", "", "Venezolano", "1").replace("1.500,50", "mucho");
    r = cargar_archivo_importacion(c(), importacion_trabajadores(), archivo(texto), false, true);
    EXPECT_FALSE(r.estado.ok());
    ASSERT_EQ(r.rechazadas.size(), 1u);
    EXPECT_EQ(r.rechazadas[0].motivo, "El sueldo «mucho» no es un número");
    EXPECT_EQ(filas_import("select id_trabajador from trabajador"), QStringList{"4"});

    texto = linea_trabajador("X", "", "Venezolano", "1");
    r = cargar_archivo_importacion(c(), importacion_trabajadores(), archivo(texto), false, true);
    ASSERT_TRUE(r.estado.ok()) << describir_fallo_importacion(r).toStdString();
    EXPECT_EQ(filas_import("select id_trabajador from trabajador"), QStringList{"1"});
}

// Every line is checked before anything is written: its fields counted,
// its texts against their columns; one bad line refuses the file, the
// delete too.
TEST_P(ImportacionTrabajadores, LineasRechazadasSinEscribirNada)
{
    ASSERT_TRUE(ejecutar_sql(c(),
                             "insert into trabajador (id_trabajador, nombre, vendedor, instalador, cobrador, "
                             "zurdo) values (4,'A',0,0,0,0)"));
    const QByteArray bien = linea_trabajador("X", "", "Venezolano", "1");
    QByteArray largo = bien;
    largo.replace("Núñez", QByteArray(60, 'z'));
    QByteArray sobra = bien;
    sobra.replace("\r\n", ";a;b;c;d;e\r\n");
    QByteArray roto = bien;
    roto.replace("Rosa", "Ro\xff");
    QByteArray raya = bien;
    raya.replace("Rosa", "Ros\xd0\xb0");  // Cyrillic a: the server's latin1 has no such letter
    const QByteArray letra = linea_trabajador("X", "", "Venezolano", "1", "J-12345678");
    const QByteArray cedula_larga = linea_trabajador("X", "", "Venezolano", "1", "V-12.345.678.901");
    const QByteArray colombiano = linea_trabajador("X", "", "Colombiano", "1");
    QByteArray sin_sueldo = bien;
    sin_sueldo.replace("1.500,50", "0");
    QByteArray sueldo_negativo = bien;
    sueldo_negativo.replace("1.500,50", "-1");
    // The salary as the worker's save takes it: as the salary history keeps
    // it (8 whole digits) and as the record shows it (2 decimals).
    QByteArray sueldo_enorme = bien;
    sueldo_enorme.replace("1.500,50", "100.000.000,00");
    QByteArray sueldo_decimales = bien;
    sueldo_decimales.replace("1.500,50", "1.500,505");
    struct Caso {
        QByteArray archivo;
        QString motivo;       // of its line 3; empty: stored
        QString en_servidor;  // when it differs
    } casos[] = {
        {"Titulo\n" + bien + largo, "El campo Apellido admite 50 caracteres", ""},
        {"Titulo\n" + bien + sobra, "La línea 3 tiene 25 campos; se esperan 20", ""},
        {"Titulo\n" + bien + bien.left(bien.size() - 2) + ";\r\n", "", ""},
        // A damaged byte in a UTF-8 file ("Núñez" on line 2).
        {"Titulo\n" + bien + roto, "La línea 3 del archivo tiene un carácter dañado (no es texto UTF-8 válido)", ""},
        {"Titulo\n" + bien + raya, "", "El campo Nombre tiene el carácter «а», que la base de datos no puede guardar"},
        {"Titulo\n" + bien + letra, "El campo Cédula admite solo dígitos, con una V o una E delante: «J-12345678»", ""},
        {"Titulo\n" + bien + cedula_larga, "El campo Cédula admite 10 caracteres", ""},
        {"Titulo\n" + bien + colombiano, "El campo Nacionalidad «Colombiano» debe ser Venezolano o Extranjero", ""},
        // 0 or less is no salary.
        {"Titulo\n" + bien + sin_sueldo, "El campo Sueldo «0» debe ser mayor que 0", ""},
        {"Titulo\n" + bien + sueldo_negativo, "El campo Sueldo «-1» debe ser mayor que 0", ""},
        {"Titulo\n" + bien + sueldo_enorme, "El campo Sueldo admite hasta 99.999.999,99", ""},
        {"Titulo\n" + bien + sueldo_decimales, "El campo Sueldo admite 2 decimales", ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.archivo.toStdString());
        ResultadoImportacion r =
            cargar_archivo_importacion(c(), importacion_trabajadores(), archivo(k.archivo), true, true);
        const QString motivo = es_servidor() && !k.en_servidor.isEmpty() ? k.en_servidor : k.motivo;
        if (motivo.isEmpty()) {
            // A ";" at the end of a line is harmless; so is a letter the
            // desktop file holds.
            ASSERT_TRUE(r.estado.ok()) << describir_fallo_importacion(r).toStdString();
            ASSERT_TRUE(ejecutar_sql(c(), "delete from trabajador where id_trabajador<>4"));
            ASSERT_TRUE(ejecutar_sql(c(),
                                     "insert into trabajador (id_trabajador, nombre, vendedor, instalador, "
                                     "cobrador, zurdo) values (4,'A',0,0,0,0)"));
            continue;
        }
        EXPECT_FALSE(r.estado.ok());
        const QString aviso = describir_fallo_importacion(r);
        EXPECT_TRUE(aviso.contains(motivo)) << aviso.toStdString();
        for (const LineaRechazada& l : r.rechazadas)
            EXPECT_EQ(l.numero, 3);
        EXPECT_EQ(filas_import("select id_trabajador from trabajador"), QStringList{"4"});
    }

    // No line to import: said so, and the workers stay.
    for (const QByteArray& vacio : {QByteArray(), QByteArray("Codigo;Cedula;RIF\r\n")}) {
        const ResultadoImportacion r =
            cargar_archivo_importacion(c(), importacion_trabajadores(), archivo(vacio), !vacio.isEmpty(), true);
        EXPECT_FALSE(r.estado.ok());
        EXPECT_EQ(describir_fallo_importacion(r),
                  "No se importó ninguna línea del archivo.\nEl archivo no tiene líneas para importar");
        EXPECT_EQ(filas_import("select id_trabajador from trabajador"), QStringList{"4"});
    }
}

// "Núñez" from a UTF-8 file and from a Windows-1252 one, stored and read
// back as written.
TEST_P(ImportacionTrabajadores, NunezEnAmbasCodificaciones)
{
    const QByteArray utf8 = linea_trabajador("1", "", "Venezolano", "1");
    QByteArray cp1252 = linea_trabajador("2", "", "Venezolano", "1");
    cp1252.replace("Núñez",
                   "N\xfa\xf1"
                   "ez");
    for (const QByteArray& texto : {utf8, cp1252}) {
        const ResultadoImportacion r =
            cargar_archivo_importacion(c(), importacion_trabajadores(), archivo(texto), false, false);
        ASSERT_TRUE(r.estado.ok()) << describir_fallo_importacion(r).toStdString();
    }
    EXPECT_EQ(filas_import("select id_trabajador, apellido from trabajador order by id_trabajador"),
              (QStringList{"1|Núñez", "2|Núñez"}));
}

TEST_P(ImportacionTrabajadores, FamiliaresEdadesYLineasOmitidas)
{
    ASSERT_TRUE(ejecutar_sql(c(),
                             "insert into autcliente (codcli, nomcli, adicional, id_trab) values "
                             "('1','Viejo',0,3)"));
    const QByteArray texto =
        "Cedula;Nombre;Par;Fecha;Sexo;Edad;Trab\n"
        "V-10;Ana;2;1991-11-30;F;0;3\n"
        "V-11;Luis;hijo;30/11/1991;M;7;3\n"
        "V-12;Eva;1;31/02/2001;F;5;3\n"
        "V-13;Pia;1;01/01/2001;F;;3\n";
    const QString ruta = archivo(texto);
    const ResultadoImportacion r =
        cargar_archivo_importacion(c(), importacion_familiares(QDate(2024, 6, 1)), ruta, true, true);
    ASSERT_TRUE(r.estado.ok()) << describir_fallo_importacion(r).toStdString();
    EXPECT_EQ(r.guardadas, 2);
    ASSERT_EQ(r.omitidas.size(), 2u);
    EXPECT_EQ(r.omitidas[0].numero, 4);
    EXPECT_EQ(r.omitidas[1].numero, 5);
    EXPECT_EQ(filas_import("select codcli, nomcli, coalesce(codpar,-1), edad, sexo, id_trab from autcliente "
                           "order by codcli"),
              (QStringList{"V-10|Ana|2|33|F|3", "V-11|Luis|-1|7|M|3"}));
    // Lines left out: the window's warning names them, never the success
    // text (it shows describir_omisiones_importacion in its place).
    const QString ultimo = describir_omisiones_importacion(r);
    EXPECT_TRUE(ultimo.contains("Registros importados: 2")) << ultimo.toStdString();
    EXPECT_TRUE(ultimo.contains("Línea 4 «V-12;Eva;1;31/02/2001;F;5;3»")) << ultimo.toStdString();
    EXPECT_FALSE(ultimo.contains("Éxito")) << ultimo.toStdString();
}
