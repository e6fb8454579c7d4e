// The bank-file window: opened by name, its list of layouts and document
// label, "Ver" with its checks, the document number kept between openings,
// and "Generar": the file of the lines listed, built from the boxes as they
// show, never the lines of a build that stopped nor a file that credits
// nobody.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPdfWriter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>
#include <memory>
#include <utility>

#include "common/carpetas.h"
#include "common/sesion.h"
#include "common/ui/controles.h"
#include "common/ui/escritorio.h"
#include "common/ui/ventanas.h"
#include "hoja/ui/impresion_ventana.h"
#include "payment/apoyo_archivo_banco.h"
#include "payment/ui/frm_pago_b.h"
#include "payment/ui/frm_txt.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"
#include "hoja/ui/hoja_grid.h"
#include "support/herramientas.h"
#include "treasury/ui/enlace_pago_banco.h"
#include "payment/ui/ventanas_payment.h"

// Fixture for the window's tests: preparar() sets up the data and the catcher for opened files,
// abrir() makes the window, elegir() fills its boxes, and the tests then click "Ver" and "Generar"
// and read back the list, the folder and the notices kept in avisos_.
class VentanaTxt : public PruebaArchivoBanco {
protected:
    void preparar() override
    {
        archivo_de_prueba();
        registrar_ventanas_payment();
        // The desktop opener is replaced by one that notes the path and reports success, so
        // answering Yes to opening a file launches nothing. It captures this fixture, which is why
        // TearDown() must take it out again.
        instalar_abridor_escritorio([this](const QUrl& u) {
            abiertos_ << u.toLocalFile();
            return true;
        });
    }
    void TearDown() override
    {
        // The window goes first, while the opener and whatever the base class set up still exist;
        // the base class is torn down last.
        ventana_.reset();
        instalar_abridor_escritorio(nullptr);
        PruebaArchivoBanco::TearDown();
    }
    FrmTxt& abrir()
    {
        // The name goes through the registry filled in preparar(), and the cast gives null if it
        // makes another class. The new window is built before reset() destroys the one held, so
        // both exist for a moment; references from an earlier call are dead afterwards.
        ventana_.reset(qobject_cast<FrmTxt*>(crear_ventana(QStringLiteral("FrmTxt"))));
        EXPECT_TRUE(ventana_);
        return *ventana_;
    }
    // Process 10's run, the account BANCO1, the layout, a document number,
    // the files into the test's folder.
    void elegir(FrmTxt& v, int diseno)
    {
        // findText() and findData() give -1 when nothing matches, which would leave the box with
        // no selection. Nómina, Sucursal and Fecha Pago are not touched here, so a test that
        // changes them must put them back itself.
        v.cmbProceso->setCurrentIndex(v.cmbProceso->findText(QStringLiteral("PROCESO 10")));
        v.DTPDesde->setDate(desde_prueba());
        v.DTPHasta->setDate(hasta_prueba());
        v.cmbidcb->setCurrentIndex(v.cmbidcb->findData(QStringLiteral("BANCO1")));
        // The layout constant is used directly as the position in the box, so the constants must
        // keep the order of the names checked in AbreConSusDisenos.
        v.cmbBanco->setCurrentIndex(diseno);
        v.txtNroDoc->setText(QStringLiteral("LOTE 7"));
        // This fixed date is the one to look for in the expected results: 02092024 or 20240902
        // inside lines, 02sep24 in a file name.
        v.dtpFechaEnvio->setDate(QDate(2024, 9, 2));
        v.txtRuta->setText(carpeta_.path());
    }
    QStringList lineas(const FrmTxt& v) const
    {
        QStringList r;
        for (int i = 0; i < v.lwTxt->count(); ++i)
            r << v.lwTxt->item(i)->text();
        return r;
    }
    // QDir sorts by name, not by time, so the newest file is not necessarily the last in the list.
    QStringList archivos() const { return QDir(carpeta_.path()).entryList(QDir::Files); }

    // Owned here so that TearDown() can destroy it early. Left to the member destructors it would
    // go after carpeta_, as they run in reverse order of declaration.
    std::unique_ptr<FrmTxt> ventana_;
    // Each test has its own fixture object and so its own folder, deleted with its files when the
    // fixture ends; a count of files therefore starts from zero.
    QTemporaryDir carpeta_;
    // Paths handed to the desktop opener, in order. It stays empty when the question about opening
    // the file is answered No.
    QStringList abiertos_;
};
TAZVEL_SOLO_ESCRITORIO(VentanaTxt);

TEST_P(VentanaTxt, AbreConSusDisenos)
{
    FrmTxt& v = abrir();
    EXPECT_EQ(v.windowTitle(), "Generar TXT");
    QStringList textos;
    QList<int> disponibles;
    // Whether an entry can be chosen is a flag of the model's items, not of the combo box, so the
    // model has to be a QStandardItemModel for this check to work.
    const auto* modelo = qobject_cast<QStandardItemModel*>(v.cmbBanco->model());
    ASSERT_TRUE(modelo);
    for (int i = 0; i < v.cmbBanco->count(); ++i) {
        textos << v.cmbBanco->itemText(i);
        if (modelo->item(i)->isEnabled())
            disponibles << i;
    }
    EXPECT_EQ(textos, QStringList({"Banesco", "Fondo Común", "Bicentenario", "Provincial", "B.O.D.", "Mercantil",
                                   "Venezuela", "Exterior", "Sofitasa", "Bancaribe", "Provincial 2", "Del Tesoro",
                                   "Banesco(Cesta Tickets)", "Bicentenario(Cesta Tickets)", "Provincial 3",
                                   "Mercantil 2", "Abono Tarjetas", "Banplus", "Bicentenario(Nuevo Formato)"}));
    EXPECT_EQ(disponibles,
              QList<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}));  // all nineteen
    // Neither layout nor account is preselected, which is what lets the two checks of "Ver" be
    // reached further down.
    EXPECT_EQ(v.cmbBanco->currentIndex(), -1);
    EXPECT_EQ(v.cmbidcb->currentIndex(), -1);
    EXPECT_EQ(v.cmbProceso->currentText(), "(Todos)");
    // An optional date that is not set reads as an invalid QDate; the test of changed boxes passes
    // QDate() to return to this state.
    EXPECT_FALSE(fecha_opcional(v.DtpFecha).isValid());
    EXPECT_EQ(v.txtRuta->text(), carpeta_recordada(QStringLiteral("TXT Bancos")));
    EXPECT_TRUE(v.cmdImp->isEnabled());
    EXPECT_EQ(v.lblDoc->text(), "Nro. Doc:");
    // The label follows the layout: one text before any choice, another for the affiliation layout
    // and a third, ending in a point, for the document layout.
    v.cmbBanco->setCurrentIndex(diseno_afiliacion);
    EXPECT_EQ(v.lblDoc->text(), "Nro. Afiliación");
    v.cmbBanco->setCurrentIndex(diseno_banesco);
    EXPECT_EQ(v.lblDoc->text(), "Nro. Doc.");

    // "Ver" without a layout, then without an account.
    v.cmbBanco->setCurrentIndex(-1);
    // The first click stops at the layout check, although the account is not chosen either, and
    // gives one notice. The second passes that check and stops at the account, so the two notices
    // also fix the order of the checks.
    v.cmdVer->click();
    v.cmbBanco->setCurrentIndex(diseno_banesco);
    v.cmdVer->click();
    EXPECT_EQ(avisos_->textos(),
              std::vector<QString>({"Debe seleccionar el banco", "Debe seleccionar una cuenta bancaria"}));
}

TEST_P(VentanaTxt, VerYGenerar)
{
    // 850.75 is written without its decimal point: the expected line ends in 85075, then the
    // sending date 02092024. The total box shows the same amount with a decimal comma.
    linea(1, 9101, "850.75");
    FrmTxt& v = abrir();
    elegir(v, diseno_banesco_ct);
    v.cmdGenerar->click();  // nothing built yet
    v.cmdVer->click();
    EXPECT_EQ(lineas(v), QStringList({"V020481357  00000000000000008507502092024"}));
    EXPECT_EQ(v.txtTotal->text(), "850,75");
    EXPECT_EQ(v.lwTxt->font().family(), "Courier New");
    // Answers are queued before the click that asks for them, because the question is asked and
    // answered inside click().
    avisos_->responder(true);
    v.cmdGenerar->click();
    ASSERT_EQ(archivos().size(), 1);
    const QString nombre = archivos().at(0);
    EXPECT_TRUE(nombre.startsWith(QStringLiteral("ABONOS"))) << nombre.toStdString();
    QFile f(QDir(carpeta_.path()).filePath(nombre));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Compared as raw bytes to fix the line ending: CR LF, also after the last line.
    EXPECT_EQ(f.readAll(), QByteArray("V020481357  00000000000000008507502092024\r\n"));
    EXPECT_EQ(abiertos_, QStringList({f.fileName()}));
    ASSERT_EQ(avisos_->preguntas.size(), 1u);
    EXPECT_EQ(avisos_->preguntas.at(0),
              QStringLiteral("Se generó el documento ") + f.fileName() + QStringLiteral("\n¿Desea abrir el archivo?"));

    // Another layout chosen after "Ver": the list the boxes no longer
    // build is gone, and "Generar" writes no file of the layout they no
    // longer show.
    v.cmbBanco->setCurrentIndex(diseno_banesco);
    // Changing the box is enough to empty the list and the total; no click on "Ver" is needed. The
    // next "Generar" then finds no build and the folder keeps its single file.
    EXPECT_EQ(v.lwTxt->count(), 0);
    EXPECT_TRUE(v.txtTotal->text().isEmpty());
    v.cmdGenerar->click();
    EXPECT_EQ(archivos(), QStringList({nombre}));
    // Banesco without a document number: refused.
    v.txtNroDoc->clear();
    // The refused build must also leave the list empty, so there is nothing for "Generar" to take.
    v.cmdVer->click();
    EXPECT_EQ(v.lwTxt->count(), 0);
    // Seen again: the file of the layout shown, with the lines listed.
    v.txtNroDoc->setText(QStringLiteral("LOTE 7"));
    v.cmdVer->click();
    const QStringList banesco = lineas(v);
    // Four lines frame the file (header, document, debit, totals), as the run without payments in
    // GuardaElNumeroDeDocumento shows, and one credits the worker: 4 + 1 = 5.
    ASSERT_EQ(banesco.size(), 5);
    avisos_->responder(false);
    v.cmdGenerar->click();
    ASSERT_EQ(archivos().size(), 2);
    // Of the two names sorted alphabetically, take the one that is not the first file's.
    const QString otro = archivos().at(archivos().at(0) == nombre ? 1 : 0);
    EXPECT_TRUE(otro.startsWith(QStringLiteral("BNom_Banesco_"))) << otro.toStdString();
    QFile g(QDir(carpeta_.path()).filePath(otro));
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    // join() puts CR LF only between lines, so the one that closes the last line is added by hand.
    EXPECT_EQ(QString::fromLatin1(g.readAll()), banesco.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    // In order: "Generar" before any "Ver", "Generar" after the layout changed, and "Ver" without
    // the document number. Questions are kept apart and do not show up here.
    EXPECT_EQ(avisos_->textos(),
              std::vector<QString>({"Visualize y luego genere el archivo", "Visualize y luego genere el archivo",
                                    "Debe colocar el número de documento"}));
}

// Every box the build reads, changed after "Ver", takes its lines away:
// "Generar" asks for "Ver" again and writes nothing.
TEST_P(VentanaTxt, UnaCajaCambiadaDespuesDeVerQuitaLasLineas)
{
    linea(1, 9101, "850.75");
    sql("insert into clasificacion (cla_id, cla_des, cla_cod) values (7,'CENTRO',4)");
    FrmTxt& v = abrir();
    // Each entry pairs a label for the failure trace with one change to one box. The lambdas hold
    // v by reference, so abrir() must not be called again while the table is in use.
    const std::vector<std::pair<const char*, std::function<void()>>> cambios = {
        {"Proceso",
         [&v] {
             v.cmbProceso->setCurrentIndex(0);
         }},
        {"Nómina",
         [&v] {
             // Selecting the index already shown is no change in Qt and emits no signal. The last
             // entry must therefore differ from index 0, which the loop selects before each build.
             v.cmbNomina->setCurrentIndex(v.cmbNomina->count() - 1);
         }},
        {"Desde",
         [&v] {
             v.DTPDesde->setDate(desde_prueba().addDays(1));
         }},
        {"Hasta",
         [&v] {
             v.DTPHasta->setDate(hasta_prueba().addDays(-1));
         }},
        {"Sucursal",
         [&v] {
             // Index 1 has to exist and differ from the 0 set before the build, otherwise this
             // step would not test a change to another branch.
             v.cmbSucursal->setCurrentIndex(1);
         }},
        {"Fecha Pago",
         [&v] {
             v.poner_fecha_pago(QDate(2024, 1, 31));
         }},
        {"Cuenta Bancaria",
         [&v] {
             v.cmbidcb->setCurrentIndex(v.cmbidcb->findData(QStringLiteral("BANCO2")));
         }},
        {"Banco",
         [&v] {
             v.cmbBanco->setCurrentIndex(diseno_banesco);
         }},
        {"Nro. Doc",
         [&v] {
             v.txtNroDoc->setText(QStringLiteral("LOTE 8"));
         }},
        {"Fecha Envío",
         [&v] {
             v.dtpFechaEnvio->setDate(QDate(2024, 9, 3));
         }},
    };
    for (const auto& [caja, cambiar] : cambios) {
        SCOPED_TRACE(caja);
        // The previous round left one box changed, so each round restores them: elegir() sets
        // seven, and the three it leaves alone are set below. Without this a later round would
        // build from another selection.
        elegir(v, diseno_banesco_ct);
        v.cmbNomina->setCurrentIndex(0);
        v.cmbSucursal->setCurrentIndex(0);
        v.poner_fecha_pago(QDate());
        v.cmdVer->click();
        // A line must be listed before the change; an empty list afterwards would otherwise prove
        // nothing.
        ASSERT_EQ(v.lwTxt->count(), 1);
        cambiar();
        EXPECT_EQ(v.lwTxt->count(), 0);
        EXPECT_TRUE(v.txtTotal->text().isEmpty());
        v.cmdGenerar->click();
        EXPECT_TRUE(archivos().isEmpty());
    }
    // One notice per entry, ten in total, each from "Generar". The exact match also shows that no
    // "Ver" in the loop complained. The count follows the table when an entry is added.
    EXPECT_EQ(avisos_->textos(), std::vector<QString>(cambios.size(), "Visualize y luego genere el archivo"));
}

TEST_P(VentanaTxt, BanplusEnWindows1252)
{
    linea(1, 9101, "850.75");
    // The surname carries two special letters to tell the conversions apart: Ñ is replaced by N,
    // while Ú is kept.
    sql("update trabajador set apellido='NÚÑEZ', nombre='ANA', email='ana@correo.com' where id_trabajador=1");
    sesion().empresa.empresa_rif = QStringLiteral("J-30298765-1");
    FrmTxt& v = abrir();
    elegir(v, diseno_banplus);
    // The random draw is replaced by a fixed number so the header can be compared whole; it comes
    // out as the last field, 654321. It must be set before "Ver", which is when the lines are
    // built.
    v.poner_sorteo([](qint64, qint64) { return qint64{654321}; });
    v.cmdVer->click();
    EXPECT_EQ(lineas(v), QStringList({"J-30298765-1;01910000000000000555;1;85075;20240902;654321",
                                      "01;20481357;NÚNEZ ANA;01910001230000456789;85075;;ana@correo.com;SI"}));
    avisos_->responder(false);
    v.cmdGenerar->click();
    ASSERT_EQ(archivos().size(), 1);
    EXPECT_TRUE(archivos().at(0).startsWith(QStringLiteral("BNom_Banplus_"))) << archivos().at(0).toStdString();
    // The date in the name is the one in the sending date box, 2 September 2024, not today's.
    EXPECT_TRUE(archivos().at(0).contains(QStringLiteral("_02sep24"))) << archivos().at(0).toStdString();
    // The folder written into is the one the window opens on next time.
    EXPECT_EQ(carpeta_recordada(QStringLiteral("TXT Bancos")), carpeta_.path());
    QFile f(QDir(carpeta_.path()).filePath(archivos().at(0)));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Ú must be the single byte DA, as in Windows-1252; UTF-8 would write two bytes, C3 9A. The
    // neighbouring letters are escaped too because a hex escape in C++ swallows any hex digits
    // that follow it, such as E.
    EXPECT_EQ(f.readAll(), QByteArray("J-30298765-1;01910000000000000555;1;85075;20240902;654321\r\n"
                                      "01;20481357;\x4E\xDA\x4E\x45\x5A ANA;01910001230000456789;85075;;"
                                      "ana@correo.com;SI\r\n"));
    EXPECT_TRUE(avisos_->textos().empty());
}

// A file that credits nobody is not written, headed or not: "Ver" and
// "Generar" say why.
TEST_P(VentanaTxt, SinAbonosNoGeneraArchivo)
{
    const QString vacio = QStringLiteral(
        "Este archivo no abona a ningún trabajador: la nómina elegida no tiene nada que abonar desde esta cuenta, y "
        "no se genera un archivo vacío.");
    // No payment line is inserted, so nobody can be credited. The first two layouts then list
    // nothing, while the third still lists its four framing lines.
    for (const int diseno : {diseno_bancaribe, diseno_tarjetas, diseno_banesco}) {
        // A new window for each layout; v is declared inside the loop because the window of the
        // previous round is destroyed here.
        FrmTxt& v = abrir();
        elegir(v, diseno);
        v.cmdVer->click();
        EXPECT_EQ(v.lwTxt->count(), diseno == diseno_banesco ? 4 : 0) << diseno;
        // With four lines listed "Generar" still refuses, so the decision rests on whether someone
        // is credited and not on the list being empty.
        v.cmdGenerar->click();
        EXPECT_TRUE(archivos().isEmpty()) << diseno;
    }
    // Three layouts, each with one notice from "Ver" and the same one from "Generar": 3 × 2 = 6.
    EXPECT_EQ(avisos_->textos(), std::vector<QString>(6, vacio));
}

TEST_P(VentanaTxt, NoGeneraUnaConstruccionInterrumpida)
{
    linea(1, 9101, "850.75");
    linea(2, 9101, "10");
    // Both at the paying account's bank, which Mercantil's ten digits name;
    // the second one's account no account.
    sql("update trabajador set id_banco=191, nro_cb='0105000200030004000X' where id_trabajador=2");
    FrmTxt& v = abrir();
    elegir(v, diseno_mercantil);
    v.cmdVer->click();
    EXPECT_EQ(v.lwTxt->count(), 2);  // the header and the first worker's line stay
    // The two lines still on view do not count as a finished build: "Generar" asks for "Ver"
    // again, just as with an empty list.
    v.cmdGenerar->click();
    EXPECT_TRUE(archivos().isEmpty());
    EXPECT_EQ(avisos_->textos(),
              std::vector<QString>({"Trabajador 2 PEREZ JOSE: La cuenta «0105000200030004000X» tiene caracteres que "
                                    "no son dígitos",
                                    "Visualize y luego genere el archivo"}));
}

TEST_P(VentanaTxt, ProvincialMarcaLaCuentaIncompleta)
{
    linea(1, 9101, "850.75");
    // Nineteen digits, one short of the usual twenty. Unlike a character that is not a digit, this
    // does not stop the build: the line is listed with a marker at its end and a notice names the
    // worker.
    sql("update trabajador set nro_cb='0191000123000045678' where id_trabajador=1");
    FrmTxt& v = abrir();
    elegir(v, diseno_provincial);
    v.cmdVer->click();
    const QString marcada = QStringLiteral(
        "V00204813570191000123000045678000000000085075GONZALEZ MARIA"
        " **Cuenta Bancaria Incompleta** ");
    EXPECT_EQ(lineas(v), QStringList({marcada}));
    ASSERT_EQ(avisos_->textos().size(), 1u);
    EXPECT_TRUE(avisos_->textos().at(0).endsWith(QStringLiteral("\n1 GONZALEZ MARIA")))
        << avisos_->textos().at(0).toStdString();
    // The marker reaches the file.
    avisos_->responder(false);
    v.cmdGenerar->click();
    ASSERT_EQ(archivos().size(), 1);
    QFile f(QDir(carpeta_.path()).filePath(archivos().at(0)));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The comparison includes the blank after the marker, so the line must reach the file
    // untrimmed.
    EXPECT_EQ(f.readAll(), marcada.toLatin1() + "\r\n");
    EXPECT_TRUE(abiertos_.isEmpty());
}

TEST_P(VentanaTxt, GuardaElNumeroDeDocumento)
{
    FrmTxt& v = abrir();
    elegir(v, diseno_banesco);
    // Replaces the number elegir() typed, so the value found later can only come from this window.
    v.txtNroDoc->setText(QStringLiteral("DOC-2024-09"));
    v.cmdVer->click();
    EXPECT_EQ(v.lwTxt->count(), 4);  // no line in the run: header, document, debit, totals
    // Destroyed before the next abrir(), which would otherwise build the new window while this one
    // was still open and had not yet had its chance to save on closing.
    ventana_.reset();
    EXPECT_EQ(abrir().txtNroDoc->text(), "DOC-2024-09");
}

TEST_P(VentanaTxt, Mercantil2NombraElArchivoPorSuLote)
{
    linea(1, 9101, "850.75");
    sql("insert into cuentas_bancarias (codigo, descripcion, caja, id_banco, nro_cuenta) values "
        "('MERCANTIL_NOM','MERCANTIL NOMINA',0,105,'01340070215544038221')");
    sesion().empresa.empresa_rif = QStringLiteral("J-30298765-1");
    FrmTxt& v = abrir();
    elegir(v, diseno_mercantil2);
    // elegir() chose BANCO1; the account just inserted takes its place, and its code must be in
    // the box or findData() would clear the selection.
    v.cmbidcb->setCurrentIndex(v.cmbidcb->findData(QStringLiteral("MERCANTIL_NOM")));
    // Each build draws twice. The first takes 4567891 and 654321, the second 7654321 and 123456.
    // The first draw of a build ends the file name, the second goes into the header. There are
    // exactly four: a fifth draw would read from an empty vector.
    std::vector<qint64> sorteos{4567891, 654321, 7654321, 123456};
    v.poner_sorteo([&sorteos](qint64, qint64) {
        const qint64 n = sorteos.front();
        sorteos.erase(sorteos.begin());
        return n;
    });
    const QDate hoy = QDate::currentDate();
    // Day and month go in without leading zeros: 5 March 2024 gives 532024. Today's date is used
    // here, not the sending date typed in the window.
    const QString dia = QStringLiteral("%1%2%3").arg(hoy.day()).arg(hoy.month()).arg(hoy.year());
    v.cmdVer->click();
    ASSERT_EQ(v.lwTxt->count(), 2);
    // The second draw of the first build, 654321, filled with zeros to eight digits.
    EXPECT_EQ(v.lwTxt->item(0)->text().mid(119, 8), "00654321");
    // A second build draws a new batch; "Generar" takes the last one once
    // the clerk says the file may pay worker 1 (of another bank).
    v.cmdVer->click();
    // Two questions come in this order: whether to pay a worker of another bank, answered Yes, and
    // whether to open the file, answered No.
    avisos_->responder(true);
    avisos_->responder(false);
    v.cmdGenerar->click();
    EXPECT_EQ(archivos(), QStringList({dia + "7654321.txt"}));
    QFile f(QDir(carpeta_.path()).filePath(archivos().value(0)));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Two lines of 400 characters, each followed by the two bytes of CR LF.
    EXPECT_EQ(bytes.size(), 2 * 402);
    // The batch is the file's name without extension, filled with zeros to 15 digits:
    // 5320247654321 would become 005320247654321. The tax number J-30298765-1 loses its hyphens
    // and is filled in the same way after its letter.
    EXPECT_TRUE(bytes.startsWith("1BAMRVECA    " + (dia + "7654321").rightJustified(15, '0').toLatin1() +
                                 "NOMIN0000000222J000000302987651"));
    EXPECT_EQ(bytes.mid(400, 2), "\r\n");
    EXPECT_TRUE(abiertos_.isEmpty());
    EXPECT_TRUE(avisos_->textos().empty());
}

TEST_P(VentanaTxt, CestaTicketsBicentenarioSinCobroNoGenera)
{
    linea(1, 9101, "100");
    // The two concepts cancel out, 100 - 100 = 0, so the worker is in the run but has nothing to
    // receive.
    linea(1, 9102, "-100");
    FrmTxt& v = abrir();
    elegir(v, diseno_bicentenario_ct);
    v.txtNroDoc->setText(QStringLiteral("5"));
    v.cmdVer->click();
    EXPECT_EQ(v.lwTxt->count(), 0);
    v.cmdGenerar->click();
    EXPECT_TRUE(archivos().isEmpty());
    // Both clicks give the same text. As someone in the run was left out, it names the worker and
    // the reason instead of using the general wording of SinAbonosNoGeneraArchivo.
    EXPECT_EQ(avisos_->textos(),
              std::vector<QString>(2,
                                   "Este archivo no abona a ningún trabajador, y no se genera un archivo vacío.\n\n"
                                   "Estos trabajadores de la nómina no van en el archivo:\n"
                                   "1 GONZALEZ MARIA: su neto es 0,00 y no hay nada que abonar"));
}

// A file of whole accounts (Banesco's, paid from BANCO1) pays the Mercantil
// worker too: "Generar" names him, and the cash worker it leaves out, and
// writes nothing unless the clerk says Yes (Enter says No). A file of ten
// digits (Mercantil's, from BANCO2) never carries the Banesco worker: "Ver"
// names him and why, nothing is asked, no line holds his digits, and the
// file written names him again. With "Validar Cuenta Bancaria" a file of
// whole accounts leaves him out as well, asking nothing.
TEST_P(VentanaTxt, PreguntaAntesDePagarAOtroBanco)
{
    dos_cobros();
    // An account whose last ten digits, 9876543210, are easy to search for: finding them in a line
    // or in the file would mean worker 1 was included.
    sql("update trabajador set nro_cb='01910001239876543210' where id_trabajador=1");
    linea(3, 9101, "700");  // paid in cash
    FrmTxt& v = abrir();
    elegir(v, diseno_banesco);
    v.cmdVer->click();
    EXPECT_TRUE(lineas(v).join(QLatin1Char('\n')).contains(QStringLiteral("01050002000300040005")));
    avisos_->responder(false);
    v.cmdGenerar->click();
    EXPECT_TRUE(archivos().isEmpty());
    // preguntas_no holds the questions whose default is No; they are counted in preguntas as well,
    // which is why the totals below grow faster.
    ASSERT_EQ(avisos_->preguntas_no.size(), 1u);
    const QString pregunta = avisos_->preguntas_no.at(0);
    EXPECT_TRUE(pregunta.startsWith(
        QStringLiteral("Estos trabajadores tienen su cuenta en otro banco que el de la cuenta que paga (BANESCO) "
                       "y van en este archivo:\n2 PEREZ JOSE (MERCANTIL)\n\n")))
        << pregunta.toStdString();
    EXPECT_TRUE(pregunta.contains(QStringLiteral("\"Validar Cuenta Bancaria\" marcado (Configuración → Empresa)")));
    EXPECT_TRUE(pregunta.contains(QStringLiteral("no van en el archivo:\n3 MORA ANA: cobra en efectivo\n")));
    EXPECT_TRUE(pregunta.endsWith(QStringLiteral("¿Desea generar el archivo de todos modos?")));

    avisos_->responder(true);
    avisos_->responder(false);
    v.cmdGenerar->click();
    EXPECT_EQ(archivos().size(), 1);
    EXPECT_EQ(avisos_->preguntas_no.size(), 2u);
    // One from the refused attempt, then two from this one: 1 + 2 = 3. The cash worker was already
    // named in the question before writing, so the one about opening the file does not repeat him.
    ASSERT_EQ(avisos_->preguntas.size(), 3u);  // the second time, then whether to open it
    EXPECT_FALSE(avisos_->preguntas.back().contains(QStringLiteral("MORA")));

    // Empties the folder between the three parts of the test, so that each can expect exactly one
    // file and take it as the first.
    const auto sin_archivos = [this] {
        for (const QString& f : archivos())
            QFile::remove(QDir(carpeta_.path()).filePath(f));
    };
    sin_archivos();
    v.cmbBanco->setCurrentIndex(diseno_mercantil);
    v.cmbidcb->setCurrentIndex(v.cmbidcb->findData(QStringLiteral("BANCO2")));
    v.cmdVer->click();
    EXPECT_EQ(v.lwTxt->count(), 2);  // the header and worker 2
    EXPECT_FALSE(lineas(v).join(QLatin1Char('\n')).contains(QStringLiteral("9876543210")));
    const QString banesco = QStringLiteral(
        "no van en el archivo:\n1 GONZALEZ MARIA: su cuenta es del banco BANESCO\n3 MORA ANA: cobra en efectivo\n");
    EXPECT_TRUE(avisos_->textos().back().contains(banesco)) << avisos_->textos().back().toStdString();
    EXPECT_TRUE(avisos_->textos().back().contains(QStringLiteral("solo sus diez últimos dígitos")));
    avisos_->responder(false);
    v.cmdGenerar->click();
    ASSERT_EQ(archivos().size(), 1);
    EXPECT_EQ(avisos_->preguntas_no.size(), 2u);  // nothing asked before writing
    ASSERT_EQ(avisos_->preguntas.size(), 4u);
    // Since nothing was asked before writing, the question about opening the file is the one that
    // carries the names left out; this brings the total to 3 + 1 = 4.
    EXPECT_TRUE(avisos_->preguntas.back().contains(banesco)) << avisos_->preguntas.back().toStdString();
    QFile escrito(QDir(carpeta_.path()).filePath(archivos().at(0)));
    ASSERT_TRUE(escrito.open(QIODevice::ReadOnly));
    EXPECT_FALSE(escrito.readAll().contains("9876543210"));

    // Changed in the database with the window still open: the next "Ver" must already obey it,
    // without the window being opened again.
    sql("update empresa set vbanco=-1");
    sin_archivos();
    v.cmbBanco->setCurrentIndex(diseno_banesco);
    v.cmbidcb->setCurrentIndex(v.cmbidcb->findData(QStringLiteral("BANCO1")));
    v.cmdVer->click();
    const QString mercantil = QStringLiteral(
        "no van en el archivo:\n2 PEREZ JOSE: su cuenta es del banco MERCANTIL\n3 MORA ANA: cobra en efectivo\n");
    // The same layout and account that included worker 2 at the start now leave him out, so the
    // setting alone makes the difference.
    EXPECT_TRUE(avisos_->textos().back().contains(mercantil)) << avisos_->textos().back().toStdString();
    avisos_->responder(false);
    v.cmdGenerar->click();
    EXPECT_EQ(archivos().size(), 1);
    EXPECT_EQ(avisos_->preguntas_no.size(), 2u);  // nothing more asked before writing
    ASSERT_EQ(avisos_->preguntas.size(), 5u);
    EXPECT_TRUE(avisos_->preguntas.back().contains(mercantil)) << avisos_->preguntas.back().toStdString();
    EXPECT_TRUE(avisos_->preguntas.back().endsWith(QStringLiteral("¿Desea abrir el archivo?")));
}

TEST_P(VentanaTxt, ImprimirAbreElListadoConLoDeLaVentana)
{
    dos_cobros();
    linea(3, 9101, "700");  // paid in cash: not listed
    // Both at the paying account's bank, which Mercantil's ten digits name.
    sql("update trabajador set id_banco=191 where id_trabajador=2");
    std::vector<SeleccionPagoBanco> pedidos;
    // The hand-over is caught instead of opening the listing. The lambda refers to the local
    // pedidos, so the real opener is put back right after the click, before the checks can end the
    // test early.
    instalar_abridor_pago_banco([&](const SeleccionPagoBanco& s, QWidget*) { pedidos.push_back(s); });
    FrmTxt& v = abrir();
    elegir(v, diseno_mercantil);
    v.txtNroDoc->setText(QStringLiteral("45"));
    v.cmdImp->click();
    instalar_abridor_pago_banco(mostrar_pago_banco);
    ASSERT_EQ(pedidos.size(), 1u);
    const SeleccionPagoBanco& s = pedidos.front();
    EXPECT_TRUE(s.es_nomina_procesada);
    // The process travels through the session and not in the selection, so it is checked there.
    EXPECT_EQ(sesion().id_proceso_actual, 10);
    EXPECT_EQ(s.desde, desde_prueba());
    EXPECT_EQ(s.hasta, hasta_prueba());
    EXPECT_EQ(s.documento, "45");
    EXPECT_EQ(s.fecha_envio, QDate(2024, 9, 2));
    EXPECT_EQ(s.cuenta_empresa, "01910000000000000555");
    // The sum of the two workers listed; the 700 of the one paid in cash would have made it
    // 3800.25.
    EXPECT_EQ(s.total, 3100.25_d);
    ASSERT_EQ(s.registros.size(), 2u);
    EXPECT_EQ(s.registros[1].cedula, "E81234567");

    // The listing of that hand-over, its margins, and its print.
    sesion().empresa.empresa_razon_social = QStringLiteral("INVERSIONES EL SAMAN, C.A.");
    FrmPagoB listado(s);
    EXPECT_EQ(listado.windowTitle(), "Reporte Pago");
    // Set to zero first so that the 450 read after show() is known to come from opening the
    // listing and not from an earlier value.
    valores_impresion().margen_izq = 0;
    listado.show();
    EXPECT_EQ(valores_impresion().margen_izq, 450);
    EXPECT_EQ(valores_impresion().margen_der, 450);
    EXPECT_EQ(valores_impresion().margen_sup, 100);
    EXPECT_EQ(valores_impresion().margen_inf, 100);
    const Hoja& h = listado.fpReporte->hoja();
    // The workers take rows 8 and 9 in the order of the hand-over, and the count follows directly
    // in row 10, leaving no row for a third.
    EXPECT_EQ(h.texto(1, 8), "GONZALEZ MARIA");
    EXPECT_EQ(h.texto(1, 9), "PEREZ JOSE");
    EXPECT_EQ(h.texto(1, 10), "Total Trabajadores 2");

    const QString ruta = carpeta_.filePath(QStringLiteral("listado.pdf"));
    // The preview is replaced by a print to PDF with the sheet's own page layout, so the page
    // count checked below depends on the margins and paper the listing chose.
    listado.vista_previa = [&](Hoja& hoja, QWidget*) {
        QPdfWriter pdf(ruta);
        pdf.setResolution(96);
        pdf.setPageLayout(hoja.impresion().pagina);
        EXPECT_TRUE(imprimir_grid(hoja, true, false, false, QString(), QString(), 1, pdf).ok());
    };
    listado.cmdImprimir->click();
    const auto paginas = paginas_pdf(ruta);
    ASSERT_TRUE(paginas);
    ASSERT_EQ(paginas->size(), 1);
    // The labels are UTF-8 literals, and fromUtf8() keeps the accent of "Nómina" intact for the
    // search.
    for (const char* texto : {"Pago de Nómina", "Nombre del Empleado", "Cuenta a acreditar", "GONZALEZ MARIA",
                              "PEREZ JOSE", "Total Trabajadores 2"})
        EXPECT_TRUE(paginas->front().contains(QString::fromUtf8(texto))) << texto;
    EXPECT_FALSE(paginas->front().contains(QStringLiteral("MORA")));
    EXPECT_TRUE(avisos_->textos().empty());
}
