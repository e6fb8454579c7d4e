#pragma once
// Creation of a new company, before anybody logs on.
//
// A server company is the MariaDB database "PWS" + name: created on a
// connection to the server, then filled on a second connection
// (conexion_creacion) with the base schema, its keys, the starting rows and
// the suite upgrade, in that order; then the user ODBC data source
// "PWS " + name points at it.
//
// A desktop company is the folder "PWS " + name under the program's data
// folder, holding a copy of the template file that the build makes beside
// the program (the same schema, keys, starting rows and suite upgrade), and a
// user ODBC data source of the same name that points at the copy.
//
// The operations show nothing: they return their outcome, and the window
// (schema/ui/frm_crear_empresa.h) shows the failure or the data source's
// and the success's messages.
#include <QDate>
#include <QString>
#include <functional>

#include "bd/conexion.h"
#include "schema/creacion.h"
#include "schema/llaves.h"
#include "schema/upgrade/actualizacion.h"

// Names derived from the company name.
QString prefijo_empresa();                          // "PWS"
QString base_de_empresa(const QString& nombre);     // "PWS" + name
QString origen_de_empresa(const QString& nombre);   // "PWS " + name
QString carpeta_de_empresa(const QString& nombre);  // data folder + "/PWS " + name
QString archivo_de_empresa(const QString& nombre);  // company folder + "/dbempresa.db"
// The desktop-company template beside the program.
QString ruta_plantilla_escritorio();
QString nombre_archivo_empresa();  // "dbempresa.db"

// A name goes into the database name, the folder and the data source: only
// letters, digits and "_", not empty.
bool nombre_empresa_valido(const QString& nombre);
// What the creation window says under the name, and when a character was
// left out of it: the company's legal name, with its commas and points,
// goes into the company record afterwards.
QString texto_nombre_empresa();
QString texto_caracter_rechazado();

// What the window hands over.
struct DatosEmpresaNueva {
    QString nombre;
    // Server kind: server, port, user and password (the base is ignored).
    ParametrosConexion servidor;
    // Password of the seeded user CONTABLE.
    QString clave_contable;
};

// The steps that lay a server company, in order; tests replace one to make
// it fail.
struct PasosCreacion {
    std::function<ResultadoScript(Conexion&)> tablas;
    std::function<ResultadoLlaves(Conexion&)> llaves;
    std::function<ResultadoScript(Conexion&, const QString& clave_contable)> semillas;
    std::function<Resultado<void>(Conexion&, const QString& nombre)> nombre;
    std::function<ResultadoActualizacion(Conexion&)> actualizacion;
    PasosCreacion();
};

struct ResultadoCreacion {
    // The suite upgrade's outcome (its failures are passed over; they are
    // written to the program's log).
    ResultadoActualizacion actualizacion;
};

// Creates the database `base` (latin1) on the server connection, then lays
// schema, keys, starting rows, the company record's name `nombre` and suite
// upgrade on a second connection to it, which is closed at the end. When any step after the CREATE DATABASE fails,
// the database is dropped again and the step's failure returned (the step
// goes to the log); a database that already existed is never touched.
Resultado<ResultadoCreacion> crear_base_datos(Conexion& servidor, const QString& base, const QString& nombre,
                                              const QString& clave_contable,
                                              const PasosCreacion& pasos = PasosCreacion());

// The company record of a new company takes the name typed at its creation
// (razonsocial), so that sheets, receipts and the main frame show it until
// the clerk completes the record; a record that has a name keeps it.
Resultado<void> nombrar_empresa(Conexion& c, const QString& nombre);

// Register the user data source; true when it was registered.
bool crear_dsn_mysql(const QString& origen, const ParametrosConexion& servidor, const QString& base);
bool crear_dsn_access(const QString& origen, const QString& archivo);
// What the window says of the company made, in the clerk's words (the data
// source is how the company is listed): "La empresa PWS <name> se ha creado
// correctamente.", or, when its data source could not be registered, that
// it was made but could not be added to the machine's list of companies.
QString aviso_empresa_creada(const QString& nombre, bool registrada);

// A company made: whether its data source was registered too (when not, the
// company stays and no success is claimed).
struct EmpresaCreada {
    bool origen_registrado = false;
};

// The two creation flows: the company made (the window then shows
// aviso_empresa_creada and closes; on the server kind, with the data source,
// "Proceso completado con éxito!!!" after it), or the failure when nothing
// was made and the window stays open: a name or password refused by its
// rule ("Debe especificar un nombre", ...), the server, the folder, the
// template or a step of the creation.
Resultado<EmpresaCreada> crear_empresa_mysql(const DatosEmpresaNueva& datos,
                                             const PasosCreacion& pasos = PasosCreacion());
Resultado<EmpresaCreada> crear_empresa_access(const DatosEmpresaNueva& datos,
                                              const QString& plantilla = ruta_plantilla_escritorio(),
                                              QDate hoy = QDate::currentDate());

// Makes the desktop-company template at `ruta` (the build runs it): schema,
// keys, starting rows with CONTABLE's password `clave_contable`, the suite
// upgrade; less the administrative close, whose date is that of the
// creation. Fails with the reason.
Resultado<void> generar_plantilla_escritorio(const QString& ruta, const QString& clave_contable);
