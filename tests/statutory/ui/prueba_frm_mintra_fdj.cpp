// The labour-ministry roster and pension-fund windows: opening, "Generar"
// with its checks and file, the remembered settings and folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDateEdit>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

#include "common/ajustes.h"
#include "common/sesion.h"
#include "common/carpetas.h"
#include "common/ui/carpeta_dialogo_ventana.h"
#include "common/ui/controles.h"
#include "common/ui/escritorio.h"
#include "common/ui/ventanas.h"
#include "hoja/hoja.h"
#include "hoja/ui/hoja_grid.h"
#include "statutory/apoyo_inces.h"
#include "statutory/ui/frm_fdj.h"
#include "statutory/ui/frm_mintra.h"
#include "statutory/ui/ventanas_statutory.h"
#include "support/herramientas.h"

// Checks the text files written by the roster and pension-fund windows, byte for byte where the
// content matters. The path is the same in both: verReporte fills the sheet, "Generar" makes its
// checks and writes the file into the folder in txtRuta, and a question then offers to open it.
// Answers are queued in avisos_ before the click that needs them. Opening a file on the desktop is
// replaced by a recorder, and a temporary folder receives the output. Reopening a window shows
// which settings were remembered.
class VentanasTxt : public PruebaInces {
protected:
    void preparar() override
    {
        registrar_ventanas_statutory();
        sql("insert into trab_cargos (id_cargo, descripcion) values (77,'SECRETARIA')");
        // Carmen has what the roster must convert: dots in the identity number, two names and two
        // surnames, accents and a salary with decimals. She joined and left within 2025.
        sql(QStringLiteral("insert into trabajador (id_trabajador, cedula, nombre, apellido, venezolano, sexo, "
                           "fecha_nac, tipocargo, empleado, fecha_ing, fecha_egr, sueldo, cond_laboral, "
                           "tipotrabajador, vendedor, instalador, cobrador, zurdo, nfaov, directivo) values "
                           "(1,'7.654.321','Carmen Elena','Rodríguez Páez','V','Femenino',?,77,0,?,?,1800.5,"
                           "'Egresado',1,0,0,0,0,0,0)"),
            {QDate(1985, 8, 15), QDate(2025, 5, 2), QDate(2025, 6, 30)});
        // Rosa, active since 2015, is the one who appears in the fund file; the roster file holds
        // Carmen alone.
        sql(QStringLiteral("insert into trabajador (id_trabajador, cedula, nombre, apellido, venezolano, fecha_ing, "
                           "tipocargo, sueldo, cond_laboral, tipotrabajador, vendedor, instalador, cobrador, zurdo, "
                           "nfaov, directivo) values (2,'10111222','Rosa','Mora','V',?,1,3000,'Activo',1,0,0,0,0,0,0)"),
            {QDate(2015, 3, 1)});
        // Records the local path and reports success, so no program is started during the tests.
        instalar_abridor_escritorio([this](const QUrl& u) {
            abiertos_.push_back(u.toLocalFile());
            return true;
        });
    }
    void TearDown() override
    {
        // The installed function captures this fixture, so it is removed before the fixture goes.
        instalar_abridor_escritorio({});
        PruebaInces::TearDown();
    }
    QTemporaryDir carpeta_;
    std::vector<QString> abiertos_;
};
TAZVEL_SOLO_ESCRITORIO(VentanasTxt);

TEST_P(VentanasTxt, MintraGeneraConLosTitulos)
{
    std::unique_ptr<FrmMintra> v(qobject_cast<FrmMintra*>(crear_ventana(QStringLiteral("FrmMintra"))));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->windowTitle(), "Mintra");
    const QDate hoy = QDate::currentDate();
    // The period offered is the whole current month, from its first day to its last.
    EXPECT_EQ(v->DTPDesde->date(), QDate(hoy.year(), hoy.month(), 1));
    EXPECT_EQ(v->DTPHasta->date().day(), hoy.daysInMonth());
    // The folder box is live and starts in the folder offered for its files.
    EXPECT_TRUE(v->txtRuta->isEnabled());
    EXPECT_EQ(v->txtRuta->text(), carpeta_recordada(QStringLiteral("Mintra")));
    v->txtRuta->setText(carpeta_.path());
    // The folder is valid here, so the refusal comes from not having built the sheet yet.
    v->cmdGenerar->click();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>({"Visualize y luego genere el archivo"}));

    v->DTPDesde->setDate(QDate(2025, 6, 1));
    v->DTPHasta->setDate(QDate(2025, 6, 30));
    v->verReporte();
    // Row 7 holds the first worker. The number loses its dots, dates become day, month and year
    // without separators (15 August 1985 gives 15081985), and the salary loses its decimal mark:
    // 1800.5 gives 180050.
    EXPECT_EQ(v->Linea(7), "Carmen;Elena;Rodríguez;Páez;1;7654321;2;15081985;SECRETARIA;2;02052025;2;180050");
    // The name follows the dates standing when "Generar" is pressed.
    v->DTPHasta->setDate(QDate(2025, 7, 31));
    // Queued before the click, which asks whether to open the file; with this "no", abiertos_ must
    // stay empty.
    avisos_->responder(false);
    v->cmdGenerar->click();
    // Both dates are written as ddMMyy. The end is 31 July although the sheet was built up to 30
    // June.
    const QString ruta = carpeta_.filePath(QStringLiteral("NominaMintra010625al310725.txt"));
    EXPECT_EQ(avisos_->preguntas.back(),
              QStringLiteral("Se generó el documento ") + ruta + QStringLiteral("\n¿Desea abrir el archivo?"));
    // The file has one byte for each accented letter, as in Latin-1: C9 is É, ED is í and E1 is á.
    // The literals are split after the escapes because a hexadecimal escape takes in any hex digit
    // that follows, such as the D of "DULA" or the e of "ez". Lines end in CR LF.
    EXPECT_EQ(contenido_archivo(ruta),
              QByteArray("1ER_NOMBRE;2DO_NOMBRE;1ER_APELLIDO;2DO_APELLIDO;NACIONALIDAD;C\xC9"
                         "DULA;SEXO;"
                         "FECHA_NACIMIENTO;CARGO;TIPO_TRABAJADOR;FECHA_INGRESO;ESTADO_EMPLEADO;SALARIO\r\n"
                         "Carmen;Elena;Rodr\xED"
                         "guez;P\xE1"
                         "ez;1;7654321;2;15081985;SECRETARIA;2;02052025;2;"
                         "180050\r\n"));
    EXPECT_TRUE(abiertos_.empty());
}

TEST_P(VentanasTxt, FondoDeJubilacionComprobacionesYArchivo)
{
    // The folder is stored before the window is created, because it is read at opening.
    guardar_ajuste(QStringLiteral("SistNPW"), QStringLiteral("RegDsn"), QStringLiteral("RutaFdjp"), carpeta_.path());
    std::unique_ptr<FrmFdJ> v(qobject_cast<FrmFdJ*>(crear_ventana(QStringLiteral("FrmFdJ"))));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->windowTitle(), "Fondo de Jubilación  y Pensión");
    EXPECT_EQ(v->txtRuta->text(), carpeta_.path());
    EXPECT_EQ(v->txtPorc->text(), "3");
    EXPECT_EQ(v->txtCod->text(), "");
    // The date starts blank, so that a missing date can be told from a chosen one; the second
    // check below depends on it.
    EXPECT_FALSE(fecha_opcional(v->DTPHasta).isValid());
    EXPECT_EQ(v->cmbTipo->currentText(), "(Todos)");
    EXPECT_EQ(v->cmbOrdenar->currentText(), "Cédula");

    // The four checks in their order, each in the warning box.
    v->cmdGenerar->click();
    // The spaces around the code are deliberate: they must reach the file and the stored setting
    // untouched.
    v->txtCod->setText(QStringLiteral(" FJP-9 "));
    v->cmdGenerar->click();
    poner_fecha_opcional(v->DTPHasta, QDate(2025, 3, 31));
    v->cmdGenerar->click();
    v->txtPorc->setText(QStringLiteral("2"));
    // The sheet is built with a valid percentage first, so that the next click gets past the check
    // for a built sheet and fails on the percentage.
    v->verReporte();
    v->txtPorc->setText(QStringLiteral("dos"));
    v->cmdGenerar->click();
    EXPECT_EQ(avisos_->textos(),
              std::vector<QString>({"Especifique el código del organismo", "Seleccione una fecha para generar el TXT",
                                    "Visualize y luego genere el archivo", "El porcentaje debe ser númerico"}));
    for (const auto& m : avisos_->mostrados)
        EXPECT_EQ(m.tipo, TipoAviso::Advertencia);
    // Four refused attempts have left the code unsaved, even though it was typed before the
    // second.
    EXPECT_EQ(leer_ajuste(QStringLiteral("SistNPW"), QStringLiteral("RegDsn"), QStringLiteral("codorg")), "");

    v->txtPorc->setText(QStringLiteral("2"));
    QFocusEvent salida(QEvent::FocusOut);
    // setText alone does not leave the box, so the loss of focus is sent by hand.
    QApplication::sendEvent(v->txtPorc, &salida);
    avisos_->responder(true);
    v->cmdGenerar->click();
    const QString ruta = carpeta_.filePath(QStringLiteral("31032025.txt"));
    // 3000 at 2 percent is 60,00. The amounts use a dot for thousands and a comma for decimals,
    // and Carmen, marked "Egresado", is not in the file.
    EXPECT_EQ(contenido_archivo(ruta), QByteArray("10111222|31/03/2025|Rosa Mora| FJP-9 |3.000,00|60,00|60,00\r\n"));
    // This time the queued answer was yes, so the path reaches the recorder.
    EXPECT_EQ(abiertos_, std::vector<QString>({ruta}));

    // The folder dialog: a cancel keeps the folder, a choice is remembered.
    QTemporaryDir otra;
    al_mostrarse<FrmDirectorio>([](FrmDirectorio* d) { d->reject(); });
    v->cmddir->click();
    EXPECT_EQ(v->txtRuta->text(), carpeta_.path());
    al_mostrarse<FrmDirectorio>([&otra](FrmDirectorio* d) {
        d->abrir(otra.path());
        d->findChild<QPushButton*>(QStringLiteral("cmdAceptar"))->click();
    });
    v->cmddir->click();
    // Compared as folders and not as text, so a difference in how the path is spelled does not
    // matter.
    EXPECT_EQ(QDir(v->txtRuta->text()), QDir(otra.path()));

    // The code, the percentage and the folder at the next opening.
    std::unique_ptr<FrmFdJ> otra_vez(qobject_cast<FrmFdJ*>(crear_ventana(QStringLiteral("FrmFdJ"))));
    EXPECT_EQ(otra_vez->txtCod->text(), " FJP-9 ");
    EXPECT_EQ(otra_vez->txtPorc->text(), "2");
    EXPECT_EQ(QDir(otra_vez->txtRuta->text()), QDir(otra.path()));
}

// A folder that does not exist yet is made for the file and kept for the
// next opening; an empty box says what to do and writes nothing.
TEST_P(VentanasTxt, LaCarpetaQueNoExisteSeCreaYSeRecuerda)
{
    std::unique_ptr<FrmMintra> v(qobject_cast<FrmMintra*>(crear_ventana(QStringLiteral("FrmMintra"))));
    v->DTPDesde->setDate(QDate(2025, 6, 1));
    v->DTPHasta->setDate(QDate(2025, 6, 30));
    v->verReporte();
    avisos_->responder(false);
    // Spaces alone count as an empty folder; the sheet is already built, so no other check can be
    // the one that refuses.
    v->txtRuta->setText(QStringLiteral("  "));
    v->cmdGenerar->click();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>({"Indique la carpeta donde se guardará el archivo"}));
    EXPECT_TRUE(avisos_->preguntas.empty());

    // Two levels are missing, so both have to be created for the file to be written.
    const QString nueva = carpeta_.filePath(QStringLiteral("Archivos/Mintra"));
    v->txtRuta->setText(nueva);
    v->cmdGenerar->click();
    EXPECT_TRUE(QFile::exists(nueva + QStringLiteral("/NominaMintra010625al300625.txt")));
    // Still the one warning from the empty box: making the folder is not announced.
    EXPECT_EQ(avisos_->textos().size(), 1u);
    std::unique_ptr<FrmMintra> otra(qobject_cast<FrmMintra*>(crear_ventana(QStringLiteral("FrmMintra"))));
    EXPECT_EQ(otra->txtRuta->text(), nueva);

    // The folder window opens on the nearest folder that exists.
    otra->txtRuta->setText(carpeta_.filePath(QStringLiteral("Otra/Mas")));
    QString abierta;
    al_mostrarse<FrmDirectorio>([&abierta](FrmDirectorio* d) {
        abierta = d->carpeta_abierta();
        d->reject();
    });
    otra->cmddir->click();
    EXPECT_EQ(QDir(abierta), QDir(carpeta_.path()));
    // Cancelling leaves the typed path as it was and does not put the folder the dialog opened on
    // in its place.
    EXPECT_EQ(otra->txtRuta->text(), carpeta_.filePath(QStringLiteral("Otra/Mas")));
}

TEST_P(VentanasTxt, FondoSinTrabajadoresEscribeUnArchivoVacio)
{
    // Puts both workers in a state that the fund's list does not take, so nobody is left to write.
    sql("update trabajador set cond_laboral='Vacaciones'");
    std::unique_ptr<FrmFdJ> v(qobject_cast<FrmFdJ*>(crear_ventana(QStringLiteral("FrmFdJ"))));
    v->txtRuta->setText(carpeta_.path());
    v->txtCod->setText(QStringLiteral("X"));
    poner_fecha_opcional(v->DTPHasta, QDate(2025, 3, 31));
    v->verReporte();
    // The sheet still has seven rows without any worker, and having been built it lets "Generar"
    // go ahead.
    EXPECT_EQ(v->fpReporte->hoja().filas(), 7);
    avisos_->responder(false);
    v->cmdGenerar->click();
    // Having no workers is not refused: the file is written with no content at all, not even a
    // line end.
    EXPECT_EQ(contenido_archivo(carpeta_.filePath(QStringLiteral("31032025.txt"))), QByteArray());
}
