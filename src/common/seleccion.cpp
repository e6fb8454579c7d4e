/*
 * Fills selection lists and reads back what was picked. cargar_seleccion handles modes 7, 8, 12
 * and 13 itself and hands the others to the function registrar_modo_seleccion stored for them,
 * which must therefore be registered before the list is loaded. aceptar_seleccion needs the same
 * mode, because the mode decides whether the answer is a position or the entry's data. Failures
 * met while listing databases or preselecting are put on the list through fallo, not returned.
 */
#include "common/seleccion.h"

#include "common/archivo_login.h"

#include <QDate>
#include <QDir>
#include <QHash>
#include <QTextStream>
#include <cmath>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/carpetas.h"
#include "common/listas.h"
#include "common/registro.h"

namespace {

const QString seleccione = QStringLiteral("(Seleccione)");

void llenar_fija(ControlLista& lista, const QStringList& entradas)
{
    lista.habilitar(true);
    lista.limpiar();
    for (int i = 0; i < entradas.size(); ++i)
        lista.agregar(entradas[i], i);
}

// The entry of index V (0 when V is empty or out of the list).
void seleccionar_indice(ControlLista& lista, const QVariant& v)
{
    bool ok = false;
    const int i = v.toString().trimmed().toInt(&ok);
    // In a list of four, " 2 " selects 2, while "7", "-1" and "abc" select 0.
    lista.seleccionar(ok && i >= 0 && i < lista.cantidad() ? i : 0);
}

// Lists company databases over a connection of its own, opened with the parameters of the login
// file and gone when the function returns. With a filter the name must match whole; without one it
// must begin with "PWS". Both tests ignore case.
void listar_servidor(ControlLista& lista)
{
    const QString ruta = ruta_archivo_login();
    DatosLogin datos;
    if (const auto leido = leer_archivo_login(ruta, datos); !leido) {
        lista.fallo(leido.error());
        return;
    }
    const ParametrosConexion p = datos.parametros();
    const bool con_nombre = datos.con_filtro();
    const QString nombre = datos.filtro().trimmed().toUpper();

    Conexion propia;
    if (!propia.abrir(p)) {
        lista.fallo(propia.fallo());
        return;
    }
    Consulta q(propia, QStringLiteral("SHOW DATABASES"));
    if (!q.ejecutar()) {
        lista.fallo(q.fallo());
        return;
    }
    while (q.siguiente()) {
        const QString base = q.texto(0);
        const QString mayusculas = base.toUpper();
        const bool vale = con_nombre ? mayusculas == nombre : mayusculas.startsWith(QLatin1String("PWS"));
        // The entry shows capitals but carries the name as the server gave it: "pws01" is shown as
        // "PWS01" with data "pws01".
        if (vale)
            lista.agregar(mayusculas, base);
    }
}

void listar_carpetas(ControlLista& lista)
{
    const QDir datos(carpeta_datos());
    const QStringList carpetas = datos.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& c : carpetas) {
        if (c.toUpper().startsWith(QLatin1String("PWS")))
            lista.agregar(c, c);
    }
}

QHash<int, LlenadoSeleccion>& modos()
{
    // Created on the first call, so a mode can be registered even while other static objects are
    // still being built.
    static QHash<int, LlenadoSeleccion> m;
    return m;
}

}  // namespace

bool es_valor_numerico(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return false;
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    return ok && std::isfinite(d);
}

QString juntar_columnas(const Dialecto& d, const QStringList& columnas)
{
    return d.concat_inicio + columnas.join(d.concat_separador) + d.concat_fin;
}

void llenar_lista_seleccion(Conexion& c, ControlLista& lista, const QString& sql,
                            std::initializer_list<QVariant> valores)
{
    llenar_combo(c, seleccione, lista, sql, valores);
}

void preseleccionar_seleccion(Conexion& c, ControlLista& lista, const QString& sql,
                              std::initializer_list<QVariant> valores)
{
    Consulta q(c, sql);
    if (!q.ejecutar(valores)) {
        lista.fallo(q.fallo());
        return;
    }
    // No row leaves the selection as it was, and so does an id that matches no entry.
    if (!q.siguiente())
        return;
    const QString id = q.texto(0).trimmed();
    // Starts at 1 because entry 0 is the "(Seleccione)" prompt, not a record.
    for (int i = 1; i < lista.cantidad(); ++i) {
        if (lista.dato(i).toString().trimmed() == id) {
            lista.seleccionar(i);
            return;
        }
    }
}

void registrar_modo_seleccion(int modo, LlenadoSeleccion llenar)
{
    // An empty function withdraws the mode, so the table never holds one that cannot be called.
    if (llenar)
        modos()[modo] = std::move(llenar);
    else
        modos().remove(modo);
}

AspectoSeleccion cargar_seleccion(Conexion& c, ControlLista& lista, const PeticionSeleccion& p)
{
    const QVariant v = p.valor;
    AspectoSeleccion a;
    // The dialect's true value is turned into -1, so a filler registered under -1 is found
    // whatever number the dialect uses.
    const int modo = p.modo == c.dialecto().valor_verdadero ? -1 : p.modo;
    switch (modo) {
        case 7:
            a.titulo = QStringLiteral("Lista de Precios");
            llenar_fija(lista, {QStringLiteral("Precio 1"), QStringLiteral("Precio 2"), QStringLiteral("Precio 3"),
                                QStringLiteral("Precio 4")});
            seleccionar_indice(lista, v);
            return a;
        case 8:
            a.titulo = QStringLiteral("Forma de Pago");
            a.boton = QStringLiteral("Forma de Pago");
            a.boton_habilitado = false;
            llenar_fija(lista, {QStringLiteral("Efectivo"), QStringLiteral("Cheque"), QStringLiteral("Transferencia"),
                                QStringLiteral("Depósito")});
            seleccionar_indice(lista, v);
            return a;
        case 12:
            listar_bases_empresa(c, lista);
            return a;
        case 13:
            llenar_tipos_costo(lista);
            return a;
        default:
            break;
    }
    const auto llenar = modos().constFind(modo);
    if (llenar == modos().cend()) {
        // Like a mode outside the list, on purpose: a window of a room below
        // the mode's owner may open it in a program that lacks that room.
        qCWarning(registro_datos).noquote() << "selección sin registrar:" << modo;
        return a;
    }
    return (*llenar)(c, lista, p);
}

QVariant aceptar_seleccion(const ControlLista& lista, int modo)
{
    const int i = lista.indice();
    // The fixed lists answer with the position itself, and no selection counts as the first entry.
    if (modo == 7 || modo == 8 || modo == 13)
        return qMax(i, 0);
    // Two kinds of nothing are kept apart: no selection gives an empty string, while the prompt at
    // 0 gives an invalid QVariant.
    if (i < 0)
        return QString(QLatin1String(""));
    if (i == 0)
        return QVariant();
    return lista.dato(i).toString().trimmed();
}

void listar_bases_empresa(Conexion& c, ControlLista& lista)
{
    lista.habilitar(true);
    lista.limpiar();
    // Added before the search, so there is an entry 0 to select even when the server cannot be
    // read or no name matches.
    lista.agregar(QStringLiteral("(Ninguno)"), QVariant());
    if (c.es_servidor())
        listar_servidor(lista);
    else
        listar_carpetas(lista);
    lista.seleccionar(0);
}

void llenar_tipos_costo(ControlLista& lista)
{
    llenar_fija(lista,
                {QStringLiteral("(Seleccione Tipo)"), QStringLiteral("Materia Prima"), QStringLiteral("Mano de Obra"),
                 QStringLiteral("Carga Fabril"), QStringLiteral("Gastos Operativos")});
    lista.seleccionar(0);
}
