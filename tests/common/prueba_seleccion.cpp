// The selection service: a registered mode's list and preselection, the fixed
// modes, what "Aceptar" returns and the company databases of mode 12.
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/listas.h"
#include "common/seleccion.h"
#include "support/base_prueba.h"

namespace {
// The data folder of the program, for one test.
class CarpetaDatos {
public:
    // The old value is taken in the initializer list, before the body overwrites the variable.
    CarpetaDatos() : previa_(qgetenv("TAZVEL_CARPETA")) { qputenv("TAZVEL_CARPETA", dir_.path().toLocal8Bit()); }
    ~CarpetaDatos()
    {
        // qgetenv gives an empty array both for an unset variable and for an empty one, so both
        // cases end as unset.
        if (previa_.isEmpty())
            qunsetenv("TAZVEL_CARPETA");
        else
            qputenv("TAZVEL_CARPETA", previa_);
    }
    QString ruta(const QString& nombre) const { return dir_.filePath(nombre); }
    // Each call replaces the whole file. The QFile closes on return, so the text is on disk before
    // the code under test reads it. The method returns void because ASSERT_TRUE can only be used
    // in such a function.
    void escribir(const QString& nombre, const QString& texto) const
    {
        QFile f(ruta(nombre));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texto.toUtf8());
    }

private:
    QTemporaryDir dir_;
    QByteArray previa_;
};
}  // namespace

// A mode of the test's own over the users of letter Z, its value preselected.
constexpr int modo_prueba = 90;
// Shows what a registered mode has to do: fill the list, select the entry of the request's value
// and answer the looks of the window. Only the title is set, so the button keeps its default text.
AspectoSeleccion usuarios_z(Conexion& c, ControlLista& lista, const PeticionSeleccion& p)
{
    AspectoSeleccion a;
    a.titulo = "Usuarios";
    llenar_lista_seleccion(c, lista, "select codigo, nombre from vendedores where tipo=? order by codigo", {"Z"});
    // A null value is not numeric and skips the look-up. 0 does reach it but finds no row; in both
    // cases the first entry stays selected.
    if (es_valor_numerico(p.valor))
        preseleccionar_seleccion(c, lista, "select codigo, nombre from vendedores where tipo=? and codigo=?",
                                 {"Z", p.valor});
    return a;
}

class Seleccion : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::PrimerIngreso; }
    bool necesita_base_propia() const override { return false; }
    void preparar() override
    {
        registrar_modo_seleccion(modo_prueba, usuarios_z);
        // The codes are text, so the order by puts '12' before '3': Caja chica is entry 1 and
        // Anticipos entry 2.
        ASSERT_TRUE(ejecutar_sql(c(),
                                 "insert into vendedores (tipo, codigo, nombre, activo) values "
                                 "('Z','12','Caja chica',-1),('Z','3','Anticipos',-1)"));
    }
    // Loads the mode with the value (and the request's other inputs) and
    // answers the list.
    AspectoSeleccion cargar(int modo, const QVariant& valor, ListaEnMemoria& l)
    {
        // The request is kept in the fixture because aceptar reads the mode from it.
        peticion_.modo = modo;
        peticion_.valor = valor;
        return cargar_seleccion(c(), l, peticion_);
    }
    // Uses the mode of the last cargar, so a list must be accepted before another mode is loaded.
    QVariant aceptar(const ListaEnMemoria& l) { return aceptar_seleccion(l, peticion_.modo); }
    PeticionSeleccion peticion_;
};
TAZVEL_AMBOS_TIPOS(Seleccion);

TEST_P(Seleccion, ModoRegistradoConPreseleccion)
{
    ListaEnMemoria l;
    const AspectoSeleccion a = cargar(modo_prueba, 12, l);
    EXPECT_EQ(a.titulo, "Usuarios");
    EXPECT_EQ(a.boton, "Maquinarias");
    EXPECT_EQ(l.textos(), (QStringList{"(Seleccione)", "Caja chica", "Anticipos"}));
    EXPECT_EQ(l.texto(l.indice()), "Caja chica");
    // The value went in as the number 12 and comes back as the code of the row, a text.
    EXPECT_EQ(aceptar(l), QVariant("12"));

    // No row 0, and no value at all: "(Seleccione)" stays, "Aceptar"
    // gives null, and nothing is shown.
    for (const QVariant& v : {QVariant(0), QVariant()}) {
        ListaEnMemoria m;
        cargar(modo_prueba, v, m);
        EXPECT_EQ(m.indice(), 0);
        EXPECT_FALSE(aceptar(m).isValid());
    }
    EXPECT_TRUE(avisos_->mostrados.empty());
}

// Modes 7, 8 and 13 bring their own fixed entries. Modes 1 and 16 have nothing registered here and
// answer an empty list with the default title and button.
TEST_P(Seleccion, ModosFijosYSinRegistrar)
{
    struct Caso {
        int modo;
        QVariant valor;
        QString titulo;
        QString boton;
        bool boton_habilitado;
        QStringList entradas;
        QString elegida;  // "" when nothing is selected
    };
    // For mode 7 the value is a position counted from 0, so 2 selects "Precio 3". Modes 8 and 13
    // get no value and select their first entry.
    const Caso casos[] = {
        {7, 2, "Lista de Precios", "Maquinarias", true, {"Precio 1", "Precio 2", "Precio 3", "Precio 4"}, "Precio 3"},
        {8,
         QVariant(),
         "Forma de Pago",
         "Forma de Pago",
         false,
         {"Efectivo", "Cheque", "Transferencia", "Depósito"},
         "Efectivo"},
        {13,
         QVariant(),
         "Maquinarias",
         "Maquinarias",
         true,
         {"(Seleccione Tipo)", "Materia Prima", "Mano de Obra", "Carga Fabril", "Gastos Operativos"},
         "(Seleccione Tipo)"},
        {1, 3, "Maquinarias", "Maquinarias", true, {}, ""},
        {16, 3, "Maquinarias", "Maquinarias", true, {}, ""},
    };
    for (const Caso& k : casos) {
        ListaEnMemoria l;
        const AspectoSeleccion a = cargar(k.modo, k.valor, l);
        EXPECT_EQ(a.titulo, k.titulo) << k.modo;
        EXPECT_EQ(a.boton, k.boton) << k.modo;
        EXPECT_EQ(a.boton_habilitado, k.boton_habilitado) << k.modo;
        EXPECT_EQ(l.textos(), k.entradas) << k.modo;
        // An empty list has a negative index, and its text must not be asked for; the empty string
        // stands for no selection.
        EXPECT_EQ(l.indice() >= 0 ? l.texto(l.indice()) : QString(), k.elegida) << k.modo;
    }
    EXPECT_TRUE(avisos_->mostrados.empty());
}

TEST_P(Seleccion, ValorDeAceptar)
{
    ListaEnMemoria l;
    cargar(7, 2, l);
    EXPECT_EQ(aceptar(l), QVariant(2));
    cargar(13, QVariant(), l);
    // A fixed mode answers the position as a number, so its first entry gives 0, where the first
    // entry of a registered mode gives null.
    EXPECT_EQ(aceptar(l), QVariant(0));
    l.seleccionar(4);
    EXPECT_EQ(aceptar(l), QVariant(4));
    ListaEnMemoria filas;
    cargar(modo_prueba, QVariant(), filas);
    filas.seleccionar(2);
    EXPECT_EQ(aceptar(filas), QVariant("3"));
    // An empty list: the empty text, not null.
    ListaEnMemoria vacia;
    cargar(16, 3, vacia);
    const QVariant v = aceptar(vacia);
    EXPECT_TRUE(v.isValid());
    EXPECT_EQ(v.toString(), "");
}

// Mode 12 has two sources: on the desktop kind the folders inside the data folder, on the server
// kind the databases reached through login.txt. The list is reused throughout, so its count of
// failures goes from 1 for the missing file to 2 for the bad last line, and the good loads between
// them add none.
TEST_P(Seleccion, BasesDeEmpresa)
{
    // Must exist before the first load, because it points TAZVEL_CARPETA at the folder that the
    // mode reads.
    CarpetaDatos datos;
    ListaEnMemoria l;
    if (!es_servidor()) {
        ASSERT_TRUE(QDir(datos.ruta("")).mkpath("PWS Acme"));
        ASSERT_TRUE(QDir(datos.ruta("")).mkpath("Otra"));
        cargar(12, QVariant(), l);
        // "Otra" is left out because its name does not begin with PWS.
        EXPECT_EQ(l.textos(), (QStringList{"(Ninguno)", "PWS Acme"}));
        EXPECT_EQ(l.indice(), 0);
        l.seleccionar(1);
        EXPECT_EQ(aceptar(l), QVariant("PWS Acme"));
        return;
    }

    // Without login.txt.
    cargar(12, QVariant(), l);
    EXPECT_EQ(l.textos(), QStringList{"(Ninguno)"});
    ASSERT_EQ(l.fallos.size(), 1u);
    EXPECT_EQ(l.fallos[0].mensaje(), "No se ha encontrado el archivo " + datos.ruta("login.txt"));
    EXPECT_TRUE(avisos_->mostrados.empty());

    ParametrosConexion p;
    ASSERT_TRUE(servidor_de_prueba(p));
    Conexion admin;
    ASSERT_TRUE(admin.abrir(p));
    // A random suffix keeps the databases of this run apart from those of another run on the same
    // server.
    const QString sufijo = QString::number(QRandomGenerator::global()->bounded(1000000, 9999999));
    const QString pws = "pwsh13_" + sufijo;
    const QString otra = "otrah13_" + sufijo;
    ASSERT_TRUE(ejecutar_sql(admin, "create database " + pws));
    ASSERT_TRUE(ejecutar_sql(admin, "create database " + otra));
    // The last arg call fills user and password in one pass, so a percent sign in the user name is
    // not taken for a place mark.
    const QString linea = QStringLiteral("%1:%2;%3;%4;/datos").arg(p.servidor).arg(p.puerto).arg(p.usuario, p.clave);

    // Four fields: the databases whose names begin with PWS, in upper case.
    datos.escribir("login.txt", "viejo;x;y\n" + linea + "\n");
    // The last line of the file is the one that counts; the "viejo" line before it is passed over.
    cargar(12, QVariant(), l);
    EXPECT_TRUE(l.textos().contains(pws.toUpper()));
    EXPECT_FALSE(l.textos().contains(otra.toUpper()));
    EXPECT_EQ(l.indice(), 0);

    // A fifth field names the one database listed.
    datos.escribir("login.txt", linea + ";" + otra.toUpper() + "\n");
    cargar(12, QVariant(), l);
    // The named database is listed although its name does not begin with PWS.
    EXPECT_EQ(l.textos(), (QStringList{"(Ninguno)", otra.toUpper()}));
    l.seleccionar(1);
    // The list shows the name in upper case, but accepting gives it in lower case, as the database
    // was created.
    EXPECT_EQ(aceptar(l), QVariant(otra));
    EXPECT_EQ(l.fallos.size(), 1u);

    // A last line without user and password: its failure is shown.
    datos.escribir("login.txt", linea + "\nsolo\n");
    // The good line above does not help: "solo" is the last line, so it is the one read, and only
    // the first entry is left.
    cargar(12, QVariant(), l);
    EXPECT_EQ(l.textos(), QStringList{"(Ninguno)"});
    EXPECT_EQ(l.fallos.size(), 2u);
    EXPECT_TRUE(avisos_->mostrados.empty());

    (void)ejecutar_sql(admin, "drop database " + pws);
    (void)ejecutar_sql(admin, "drop database " + otra);
}
