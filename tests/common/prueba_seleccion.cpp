// The selection dialog's modes: what each lists and preselects, what
// "Aceptar" returns, the company databases of mode 12 and the stock line.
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
    CarpetaDatos() : previa_(qgetenv("TAZVEL_CARPETA")) { qputenv("TAZVEL_CARPETA", dir_.path().toLocal8Bit()); }
    ~CarpetaDatos()
    {
        if (previa_.isEmpty())
            qunsetenv("TAZVEL_CARPETA");
        else
            qputenv("TAZVEL_CARPETA", previa_);
    }
    QString ruta(const QString& nombre) const { return dir_.filePath(nombre); }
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

class Seleccion : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::PrimerIngreso; }
    bool necesita_base_propia() const override { return false; }
    void preparar() override
    {
        ASSERT_TRUE(ejecutar_sql(c(), "insert into cta_adicional (cta_id, cta_des) values (12,'Caja chica'),"
                                      "(3,'Anticipos')"));
        ASSERT_TRUE(ejecutar_sql(c(), "insert into obras (obr_id, obr_des, obr_obs, obr_ff) values "
                                      "(1,'Galpón','',NULL),(2,'Cerca','','2020-01-01')"));
        const char* trabajador = "insert into trabajador (id_trabajador, nombre, apellido, cond_laboral, chofer, "
                                 "vendedor, instalador, cobrador, zurdo) values (?,?,?,?,?,?,0,0,0)";
        ASSERT_TRUE(ejecutar_sql(c(), trabajador, {4, "Ana", "Mora", "Activo", -1, 0}));
        ASSERT_TRUE(ejecutar_sql(c(), trabajador, {5, "Luis", "Rey", "Liquidado", -1, -1}));
        ASSERT_TRUE(ejecutar_sql(c(), trabajador, {6, "Eva", "Sol", "Activo", 0, -1}));
    }
    // Loads the mode with the value (and the request's other inputs) and
    // answers the list.
    AspectoSeleccion cargar(int modo, const QVariant& valor, ListaEnMemoria& l)
    {
        peticion_.modo = modo;
        peticion_.valor = valor;
        return cargar_seleccion(c(), l, peticion_);
    }
    QVariant aceptar(const ListaEnMemoria& l) { return aceptar_seleccion(l, peticion_.modo); }
    PeticionSeleccion peticion_;
};
TAZVEL_AMBOS_TIPOS(Seleccion);

TEST_P(Seleccion, CuentasContablesConPreseleccion)
{
    ListaEnMemoria l;
    const AspectoSeleccion a = cargar(3, 12, l);
    EXPECT_EQ(a.titulo, "Cuentas Contables");
    EXPECT_EQ(a.boton, "Maquinarias");
    ASSERT_EQ(l.cantidad(), 3);
    EXPECT_EQ(l.texto(0), "(Seleccione)");
    EXPECT_EQ(l.texto(l.indice()), "Caja chica");
    EXPECT_EQ(aceptar(l), QVariant("12"));

    // No account 0, and no value at all: "(Seleccione)" stays, "Aceptar"
    // gives null, and nothing is shown.
    for (const QVariant& v : {QVariant(0), QVariant()}) {
        ListaEnMemoria m;
        cargar(3, v, m);
        EXPECT_EQ(m.indice(), 0);
        EXPECT_FALSE(aceptar(m).isValid());
    }
    EXPECT_TRUE(avisos_->mostrados.empty());
}

TEST_P(Seleccion, ModosPorTabla)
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
    const Caso casos[] = {
        {7, 2, "Lista de Precios", "Maquinarias", true, {"Precio 1", "Precio 2", "Precio 3", "Precio 4"}, "Precio 3"},
        {8, QVariant(), "Forma de Pago", "Forma de Pago", false,
         {"Efectivo", "Cheque", "Transferencia", "Depósito"}, "Efectivo"},
        {9, QVariant(), "Obras", "Obras", true, {"(Seleccione)", "Galpón"}, "(Seleccione)"},
        {10, QVariant(), "Choferes", "Choferes", false, {"(Seleccione)", "Ana Mora"}, "(Seleccione)"},
        {11, 6, "Vendedores", "Vendedores", false, {"(Seleccione)", "Eva Sol"}, "Eva Sol"},
        {13, QVariant(), "Maquinarias", "Maquinarias", true,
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
    EXPECT_EQ(aceptar(l), QVariant(0));
    l.seleccionar(4);
    EXPECT_EQ(aceptar(l), QVariant(4));
    cargar(11, QVariant(), l);
    l.seleccionar(1);
    EXPECT_EQ(aceptar(l), QVariant("6"));
    // An empty list: the empty text, not null.
    ListaEnMemoria vacia;
    cargar(16, 3, vacia);
    const QVariant v = aceptar(vacia);
    EXPECT_TRUE(v.isValid());
    EXPECT_EQ(v.toString(), "");
}

TEST_P(Seleccion, CuentaBancariaPreseleccionada)
{
    const QString codigo = valor_unico(c(), "select min(codigo) from cuentas_bancarias").toString();
    ASSERT_FALSE(codigo.isEmpty());
    ListaEnMemoria l;
    peticion_.cuenta = "";
    cargar(5, QVariant(), l);
    EXPECT_EQ(l.indice(), 0);
    peticion_.cuenta = codigo;
    cargar(5, QVariant(), l);
    EXPECT_EQ(aceptar(l), QVariant(codigo));
}

TEST_P(Seleccion, ExistenciaDeArticulo)
{
    ASSERT_TRUE(ejecutar_sql(c(), "insert into alm_art (id_alm, desc_alm) values (1,'Principal')"));
    ASSERT_TRUE(ejecutar_sql(c(), "insert into ubicacion (id_ubicacion, pasillo, estante, repisa, descripcion, venta, "
                                  "compra, id_almacen) values (1,'A','1','2','Fondo',0,0,1)"));
    const char* mov = "insert into enc_mov_inv (mi_id, mi_cod_alm, mi_tipo_mov, mi_fecha, mi_confirmado) "
                      "values (?,1,?,?,?)";
    ASSERT_TRUE(ejecutar_sql(c(), mov, {1, 1, QDate(2024, 2, 1), -1}));
    ASSERT_TRUE(ejecutar_sql(c(), mov, {2, -1, QDate(2024, 2, 20), -1}));
    ASSERT_TRUE(ejecutar_sql(c(), mov, {3, 1, QDate(2024, 2, 25), 0}));    // not confirmed
    ASSERT_TRUE(ejecutar_sql(c(), mov, {4, 1, QDate(2024, 3, 15), -1}));   // after the date
    const char* linea = "insert into det_mov_inv (mid_id_mov, mid_cod_alm, mid_tipo_mov, mid_cod_art, mid_cantidad, "
                        "mid_id_ubicacion) values (?,1,?,'ART-1',?,1)";
    ASSERT_TRUE(ejecutar_sql(c(), linea, {1, 1, 20}));
    ASSERT_TRUE(ejecutar_sql(c(), linea, {2, -1, 5}));
    ASSERT_TRUE(ejecutar_sql(c(), linea, {3, 1, 100}));
    ASSERT_TRUE(ejecutar_sql(c(), linea, {4, 1, 100}));
    // A line whose kind is not its header's belongs to another movement.
    ASSERT_TRUE(ejecutar_sql(c(), linea, {1, -1, 7}));

    peticion_.articulo = " ART-1 ";
    peticion_.fecha = QDate(2024, 3, 1);
    ListaEnMemoria l;
    const AspectoSeleccion a = cargar(2, QVariant(), l);
    EXPECT_EQ(a.titulo, "Existencia de Artículos");
    EXPECT_EQ(l.textos(), QStringList{"Existencia al 01/03/2024 de 15"});
    EXPECT_FALSE(l.habilitada);
    EXPECT_FALSE(aceptar(l).isValid());
    QString lote = "nUlL";
    EXPECT_EQ(leido(existencia_articulo(c(), "ART-1", QDate(2024, 3, 1), 0, 0, lote, 0, 3, "dmi.mid_cantidad", 0)),
              Decimal(15));
    EXPECT_TRUE(lote.isEmpty());
    const auto mala = existencia_articulo(c(), "ART-1", QDate(2024, 3, 1), 0, 0, lote, 0, 0, "1;drop table x", 0);
    ASSERT_FALSE(mala);
    EXPECT_EQ(mala.error().mensaje(), "Expresión de cantidad no válida: 1;drop table x");
    EXPECT_TRUE(avisos_->mostrados.empty());
}

TEST_P(Seleccion, BasesDeEmpresa)
{
    CarpetaDatos datos;
    ListaEnMemoria l;
    if (!es_servidor()) {
        ASSERT_TRUE(QDir(datos.ruta("")).mkpath("PWS Acme"));
        ASSERT_TRUE(QDir(datos.ruta("")).mkpath("Otra"));
        cargar(12, QVariant(), l);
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
    const QString sufijo = QString::number(QRandomGenerator::global()->bounded(1000000, 9999999));
    const QString pws = "pwsh13_" + sufijo;
    const QString otra = "otrah13_" + sufijo;
    ASSERT_TRUE(ejecutar_sql(admin, "create database " + pws));
    ASSERT_TRUE(ejecutar_sql(admin, "create database " + otra));
    const QString linea = QStringLiteral("%1:%2;%3;%4;/datos").arg(p.servidor).arg(p.puerto).arg(p.usuario, p.clave);

    // Four fields: the databases whose names begin with PWS, in upper case.
    datos.escribir("login.txt", "viejo;x;y\n" + linea + "\n");
    cargar(12, QVariant(), l);
    EXPECT_TRUE(l.textos().contains(pws.toUpper()));
    EXPECT_FALSE(l.textos().contains(otra.toUpper()));
    EXPECT_EQ(l.indice(), 0);

    // A fifth field names the one database listed.
    datos.escribir("login.txt", linea + ";" + otra.toUpper() + "\n");
    cargar(12, QVariant(), l);
    EXPECT_EQ(l.textos(), (QStringList{"(Ninguno)", otra.toUpper()}));
    l.seleccionar(1);
    EXPECT_EQ(aceptar(l), QVariant(otra));
    EXPECT_EQ(l.fallos.size(), 1u);

    // A last line without user and password: its failure is shown.
    datos.escribir("login.txt", linea + "\nsolo\n");
    cargar(12, QVariant(), l);
    EXPECT_EQ(l.textos(), QStringList{"(Ninguno)"});
    EXPECT_EQ(l.fallos.size(), 2u);
    EXPECT_TRUE(avisos_->mostrados.empty());

    (void)ejecutar_sql(admin, "drop database " + pws);
    (void)ejecutar_sql(admin, "drop database " + otra);
}
