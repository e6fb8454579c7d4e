#pragma once
// The worker record (table trabajador) as the worker window edits it: read
// in one go, saved in one transaction together with its photo, the parts of
// the record kept in other tables and the audit row, and deleted.
//
//     Trabajador t;                      // id 0: a new worker
//     t.nombre = "Rosa"; t.apellido = "Núñez"; t.sueldo = "2.750,40"; ...
//     const auto r = guardar_trabajador(c, t, std::nullopt, {});
//     if (!r) mostrar_error(r.error());   // else r->id names the worker
//
// The number boxes travel as the texts the window shows; the save reads
// them by the record's rules (see guardar_trabajador).
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "bd/resultado.h"

class Conexion;
struct Contexto;
struct CopiaMonto;

struct Trabajador {
    int id = 0;  // 0: a worker not yet saved

    QString cedula;
    QString nombre;
    QString apellido;
    QString direccion;
    QDate fecha_nac;  // an invalid date: none (NULL)
    QString telefono_1;
    QString telefono_2;
    QString edo_civil;
    QString sexo;
    QDate fecha_ing;
    QDate fecha_egr;
    QString cond_laboral;
    bool venezolano = true;  // "V", else "E"

    // Entries of the job lists: the row's id, -1 when none is chosen.
    int tipotrabajador = -1;
    int tipocargo = -1;
    int tipoturno = -1;
    int dpto = -1;
    QDate fecha_vcto;

    bool vendedor = false;
    bool cobrador = false;
    bool instalador = false;
    bool empleado = false;
    bool zurdo = false;
    bool chofer = false;
    bool lefp = false;
    bool directivo = false;
    bool convenio = false;
    bool discapa = false;
    bool nfaov = false;

    QString tipo_cb;  // payroll bank account: kind and number
    QString nro_cb;
    QString tipo_cf;  // trust bank account
    QString nro_cf;
    QString rif;
    QString email;
    QString nivss;

    // Ledger accounts.
    QString cc_ant;
    QString cc_pre;
    QString cc_pso;
    QString cc_cxp;

    // Entries chosen in the lists that begin with "(Seleccione)": the row's
    // id, 0 when none.
    int id_banco = 0;
    int cla_id = 0;  // branch
    int id_mun = 0;
    int id_par = 0;
    int id_obr = 0;
    QString id_sup;  // the supervisor's worker id as typed

    // Rest days, Monday to Sunday.
    std::array<bool, 7> descanso{};

    // Number boxes, as shown ("1.500,00", "1500", "12,5"); a load gives a
    // null text for a NULL column.
    QString sueldo;
    QString islr;
    QString diario;
    QString porc_con;
    QString dias_pendientes;  // shown only; the save never writes it

    // Sizes: height and weight are numbers, the others letters or sizes.
    QString estatura;
    QString peso;
    QString franela;
    QString chemise;
    QString camisa;
    QString pantalon;
    QString bota;

    // The stored photo (read only: the save takes a new one apart); empty
    // when the worker has none.
    QByteArray foto;
};

// A part of the worker's record kept in other tables (family members,
// accounts, agreements, ...): the save hands it its connection and the
// worker's id, a new worker's included, inside the worker's transaction.
class SateliteTrabajador {
public:
    virtual ~SateliteTrabajador() = default;
    // Writes the part's rows for the worker on the save's connection. A
    // failure undoes the whole save and is its answer. A part that keeps no
    // rows of its own leaves it as it is (it writes nothing).
    virtual Resultado<void> guardar_satelite(Conexion& c, int id_trabajador);
};

// The worker window's menu code ("Trabajadores"): the rights its deletes
// are checked against.
extern const QString menu_trabajadores;

// The required entries that are missing, by their captions ("Nombre",
// "Apellido", "Sueldo", "Tipo Trabajador", "Cargo Trabajador", "Turno",
// "Departamento", "Condición"); empty when all are there.
QStringList campos_trabajador_faltantes(const Trabajador& t);
bool campos_trabajador_completos(const Trabajador& t);

// The other workers whose cédula has the digits of the one typed (its
// letter and separators aside, leer_cedula), a worker's own record left out
// (`id_trabajador`): "1 Pérez María" each, by id; empty for none or for a
// cédula that does not read (the save names it). One statement.
Resultado<QStringList> titulares_cedula(Conexion& c, const QString& cedula, int id_trabajador);
// The question the window asks before saving a cédula another worker holds
// (a worker rehired may rightly have a second record), No by default: "La
// cédula 12345678 ya pertenece a 1 Pérez María; ¿desea continuar?".
QString pregunta_cedula_repetida(const QString& cedula, const QStringList& titulares);

// A worker saved without a cédula the files can carry is left out of every
// file that needs one: the state's (FAOV, IVSS, the labour ministry, RNET,
// the pension fund) and the banks' payment files. Why, in the files' one
// rule's words (cedula_archivos.h): none typed or no digit ("no tiene
// cédula"), or one the rule refuses ("su cédula «0» no es válida: es
// cero"); empty when they can carry it. The window asks before saving him
// so, No by default, naming why: "El trabajador Marta Gil no tiene cédula.
// ... ¿Desea guardarlo sin cédula?", "El trabajador Marta Gil no tiene una
// cédula que los archivos lleven: su cédula «0» no es válida: es cero. ...
// ¿Desea guardarlo con esa cédula?".
QString cedula_fuera_de_archivos(const Trabajador& t);
bool trabajador_sin_cedula(const Trabajador& t);
QString pregunta_sin_cedula(const Trabajador& t);
// A cédula some files carry and others do not, their field being
// narrower (more than 8 digits: cedula_larga, cedula_archivos.h): the
// window asks before saving it, No by default, naming those files with the
// digits each gives: "El trabajador Nora Díaz tiene una cédula de 10
// dígitos («1234567890»), más de los que le dan estos archivos, que lo
// dejarán fuera hasta que se corrija:\nde pago de los bancos: Mercantil
// (8), ...\n¿Desea guardarlo con esa cédula?". Empty when every file
// carries it, or when none does (pregunta_sin_cedula asks then).
QString pregunta_cedula_larga(const Trabajador& t);

// The record shows its amounts again with two decimals (the salary, the
// daily wage and "% ISLR" as "###,###.00"; the commission, height and
// weight to two places): the save refuses a third, naming the field, so
// that what is stored is what the window shows (the boxes keep every key
// typed for the save to name).
constexpr int decimales_montos_trabajador = 2;
// Where the salary is copied to when it changes (the salary history's
// previous and new salary): the save checks it against those columns too.
const std::vector<CopiaMonto>& copias_sueldo_trabajador();

struct TrabajadorGuardado {
    bool nuevo = false;  // a new worker was inserted
    int id = 0;          // the worker saved
};

// Saves the worker in one transaction: a new one (id 0) is inserted with
// the largest id plus one, an existing one updated (a worker no longer on
// file is refused); then the photo when one is given (its bytes as chosen),
// each satellite in order, and the audit row "Incluyó al Trabajador " or
// "Actualizó al Trabajador " with the name and surname. Any failure undoes
// it all and answers the reason: a value refused by the rules below, a
// worker no longer on file, a satellite's failure or the statement's.
//
// The rules of the values: the cédula stored as its digits, a "V" or "E"
// typed before it taken as the nationality and any other letter refused
// (leer_cedula, common/identidad.h); the two bank account numbers as their
// digits, the separators typed between their groups dropped, a savings or
// current account's ("CA", "CC") of 20 digits (numero_cuenta_de_tipo,
// common/numero_cuenta.h); texts as typed, each refused before anything
// is written when its column cannot hold it as it stands (verificar_textos:
// "El campo Nombre admite 50 caracteres"); sizes (franela, chemise, camisa,
// pantalon, bota) in upper case; the salary read by numero_escrito
// ("2.750,40" or "2750.4", refused when it is no number, and at 0 or
// below: "El campo Sueldo «0» debe ser mayor que 0", and when it has more
// decimals than the record shows or the salary history cannot hold it:
// "El campo Sueldo admite 2 decimales", "... admite hasta 99.999.999,99");
// the daily wage
// likewise, empty being 0; the ISLR percentage, commission, height and
// weight likewise (numero_de_campo), empty being 0 and anything else that
// is no number refused naming its box ("El campo % ISLR «3,5%» no es un
// número válido"), nothing written; bank and works
// 0 and branch, municipality and parish NULL when none is chosen; the
// supervisor NULL unless its text is a whole number; dates NULL when none.
// The audit row is the context user's.
//
// verificar_trabajador refuses as the save refuses a value by those rules,
// writing nothing: the window asks it before its question on a cédula
// another worker holds.
Resultado<void> verificar_trabajador(Conexion& c, const Trabajador& t);
Resultado<TrabajadorGuardado> guardar_trabajador(Conexion& c, const Contexto& contexto, const Trabajador& t,
                                                 const std::optional<QByteArray>& foto,
                                                 const std::vector<SateliteTrabajador*>& satelites);

// The worker's row; nullopt when there is none, a failure when it cannot be
// read. NULL texts read as null texts; the salary, ISLR and daily wage come
// shaped "###,###.00", the commission, pending days, height and weight as
// numero_en_caja writes them; a flag is on when its column is not 0.
Resultado<std::optional<Trabajador>> leer_trabajador(Conexion& c, int id);

// The checks of a worker's delete in their order: the context user's right
// to delete on the workers' menu item "11.001.006" and no read-only right
// there ("No posee los suficientes permisos para realizar esta
// operación"), the worker on file ("No hay ningún trabajador que
// eliminar"), then no line of the processed payroll or the pre-payroll
// naming him ("No se puede eliminar al Trabajador 7 Díaz Ana: tiene líneas
// de nómina procesada registradas", "...: tiene líneas de pre-nómina
// registradas; elimine antes su pre-nómina"). The window asks them before
// its question.
Resultado<void> verificar_eliminacion_trabajador(Conexion& c, const Contexto& contexto, int id);

// Deletes the worker, in one write transaction that asks the checks of
// verificar_eliminacion_trabajador again first, with the audit row
// "Eliminó al Trabajador " and the name and surname.
Resultado<void> eliminar_trabajador(Conexion& c, const Contexto& contexto, int id);

// Stores an empty photo for the worker at once (the worker then has none).
Resultado<void> borrar_foto_trabajador(Conexion& c, int id);

class ControlLista;
// The job lists of the worker window, each emptied first with the row's id
// as the entry's data: departments and positions (no first entry), shifts
// ("(3) Nocturno"), banks by description after "(Seleccione)". The
// departments come in id order, after `primero` (id 0) when one is given.
// The positions and shifts answer their read's failure (the list stays
// empty); the departments and banks go through llenar_combo.
void cargar_departamentos(Conexion& c, ControlLista& control, const QString& primero = QString());
Resultado<void> cargar_cargos(Conexion& c, ControlLista& control);
Resultado<void> cargar_turnos(Conexion& c, ControlLista& control);
void cargar_bancos(Conexion& c, ControlLista& control);

// The sizes on file, distinct, for the lists of typed sizes.
struct MedidasTrabajador {
    QStringList estatura;
    QStringList peso;
    QStringList pantalon;
    QStringList bota;
};
Resultado<MedidasTrabajador> medidas_en_archivo(Conexion& c);
