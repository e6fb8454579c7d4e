/*
 * Keeps a worker's record: reads it, checks and saves it, deletes it, words the questions about
 * his cédula, and fills the window's lists. Save and dry check both go through
 * leer_valores_trabajador, which normalizes what was typed, turns it into column values and
 * measures them against the table before anything is written. guardar_y_auditar then writes the
 * row, the photo, the satellites and the audit row in one transaction. The column list and the
 * value list are matched by position alone, so they change together. A delete runs its checks once
 * for the window and again inside its own transaction.
 */
#include "workers/trabajador.h"

#include <QVariantList>
#include <algorithm>
#include <functional>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/datos.h"
#include "bd/montos.h"
#include "bd/textos.h"
#include "common/auditoria.h"
#include "common/catalogos.h"
#include "common/contexto.h"
#include "common/formato.h"
#include "common/identidad.h"
#include "common/numero_cuenta.h"
#include "common/listas.h"
#include "common/permisos.h"
#include "masters/cargos.h"
#include "masters/turnos.h"
#include "workers/cedula_archivos.h"

// The menu under which trabajador_eliminable asks for the right to delete.
const QString menu_trabajadores = QStringLiteral("11.001.006");

namespace {

// The columns the save writes, in the order of their values (the id first).
const QStringList& columnas_trabajador()
{
    // 65 columns. The insert names them all; the update starts at index 1, since the id goes in
    // its where clause. Neither foto nor dias_pendientes is here: the photo has its own statement,
    // and the pending days are read but left alone by the save.
    static const QStringList c = {
        QStringLiteral("Id_trabajador"),  QStringLiteral("Cedula"),     QStringLiteral("Nombre"),
        QStringLiteral("Apellido"),       QStringLiteral("Direccion"),  QStringLiteral("fecha_nac"),
        QStringLiteral("Telefono_1"),     QStringLiteral("Telefono_2"), QStringLiteral("edo_civil"),
        QStringLiteral("sexo"),           QStringLiteral("fecha_ing"),  QStringLiteral("fecha_egr"),
        QStringLiteral("cond_laboral"),   QStringLiteral("sueldo"),     QStringLiteral("venezolano"),
        QStringLiteral("tipotrabajador"), QStringLiteral("tipocargo"),  QStringLiteral("tipoturno"),
        QStringLiteral("fecha_vcto"),     QStringLiteral("vendedor"),   QStringLiteral("cobrador"),
        QStringLiteral("instalador"),     QStringLiteral("tipo_cb"),    QStringLiteral("nro_cb"),
        QStringLiteral("empleado"),       QStringLiteral("zurdo"),      QStringLiteral("dpto"),
        QStringLiteral("chofer"),         QStringLiteral("rif"),        QStringLiteral("islr"),
        QStringLiteral("diario"),         QStringLiteral("lefp"),       QStringLiteral("id_banco"),
        QStringLiteral("cc_ant"),         QStringLiteral("cc_pre"),     QStringLiteral("cc_pso"),
        QStringLiteral("directivo"),      QStringLiteral("dddlu"),      QStringLiteral("dddma"),
        QStringLiteral("dddmi"),          QStringLiteral("dddju"),      QStringLiteral("dddvi"),
        QStringLiteral("dddsa"),          QStringLiteral("ddddo"),      QStringLiteral("porc_con"),
        QStringLiteral("convenio"),       QStringLiteral("cla_id"),     QStringLiteral("cc_cxp"),
        QStringLiteral("id_sup"),         QStringLiteral("tipo_cf"),    QStringLiteral("nro_cf"),
        QStringLiteral("discapa"),        QStringLiteral("nfaov"),      QStringLiteral("nivss"),
        QStringLiteral("estatura"),       QStringLiteral("peso"),       QStringLiteral("franela"),
        QStringLiteral("chemise"),        QStringLiteral("camisa"),     QStringLiteral("pantalon"),
        QStringLiteral("bota"),           QStringLiteral("email"),      QStringLiteral("id_mun"),
        QStringLiteral("id_par"),         QStringLiteral("id_obr"),
    };
    return c;
}

// leer_trabajador reads the rest days by position in this list: index 0 of `descanso` is dddlu,
// index 6 is ddddo. The same seven stand in that order in columnas_trabajador, where the save
// writes them, so a change of order in one place alone would shift the days.
const QStringList dias_descanso = {QStringLiteral("dddlu"), QStringLiteral("dddma"), QStringLiteral("dddmi"),
                                   QStringLiteral("dddju"), QStringLiteral("dddvi"), QStringLiteral("dddsa"),
                                   QStringLiteral("ddddo")};

// A null that still carries its type, for integer columns left without a value.
QVariant nulo_entero()
{
    return QVariant(QMetaType(QMetaType::Int));
}

// A text as typed; never NULL.
QVariant texto(const QString& s)
{
    // A null QString and an empty one are different values: the one built from "" is empty but not
    // null, so a field nobody touched is stored as an empty text.
    return s.isNull() ? QVariant(QString(QLatin1String(""))) : QVariant(s);
}

// An invalid QDate, the form an empty date box takes, goes as a typed null; a leaving date not
// given stays NULL instead of becoming some day.
QVariant fecha(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

// For ids where "none chosen" is kept as NULL (cla_id, id_mun, id_par). leer_trabajador reads that
// NULL back as 0, which is saved as NULL again. id_banco and id_obr keep 0 for none instead.
QVariant id_o_nulo(int id)
{
    return id > 0 ? QVariant(id) : nulo_entero();
}

// The whole number in a text, blanks around it ignored: " 12 " gives 12, while "", "12a" or a
// number beyond int give nullopt, so that "no number" is never confused with 0.
std::optional<int> entero(const QString& s)
{
    bool ok = false;
    const int n = s.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// The values of every column but the id, in the order of the columns, and
// the amounts among them for their columns' check; refused when a number
// the record needs is not one, or is below what its field takes.
Resultado<QVariantList> valores_trabajador(const Trabajador& t, std::vector<MontoColumna>& montos)
{
    // A hire date nobody gave is no hire: the antiquity, vacations and
    // benefits all count from it.
    if (!t.fecha_ing.isValid())
        return Fallo::regla(QStringLiteral("Debe especificar la fecha de ingreso"));
    // Read by the one reader of typed numbers: what it cannot read (out of
    // range included) is refused naming the field, never taken as 0.
    const auto sueldo = numero_de_campo(QStringLiteral("Sueldo"), t.sueldo);
    if (!sueldo)
        return sueldo.error();
    // 0 or less is no salary: every deduction worked on it would turn into
    // a payment.
    if (const QString motivo = motivo_no_positivo(QStringLiteral("Sueldo"), *sueldo, t.sueldo); !motivo.isEmpty())
        return Fallo::regla(motivo);
    // Unlike the salary, the daily wage may be left empty: the Decimal() passed last stands in for
    // it.
    const auto diario = numero_de_campo(QStringLiteral("Sueldo Diario"), t.diario, Decimal());
    if (!diario)
        return diario.error();
    // The boxes the record may leave empty are 0 then; what is typed in
    // them is a number or the save is refused naming the box.
    const auto islr = numero_de_campo(QStringLiteral("% ISLR"), t.islr, Decimal());
    if (!islr)
        return islr.error();
    const auto comision = numero_de_campo(QStringLiteral("% Comisión"), t.porc_con, Decimal());
    if (!comision)
        return comision.error();
    const auto estatura = numero_de_campo(QStringLiteral("Estatura"), t.estatura, Decimal());
    if (!estatura)
        return estatura.error();
    const auto peso = numero_de_campo(QStringLiteral("Peso"), t.peso, Decimal());
    if (!peso)
        return peso.error();
    // A percentage, a wage or a size below 0 means nothing; the boxes show
    // the "-" typed, the save names it.
    const struct {
        // Kept as UTF-8 bytes and turned into a QString only for the message; "% Comisión" needs
        // fromUtf8 for its accent.
        const char* campo;
        Decimal valor;
        // Refers to the text inside `t`, which outlives this table; the refusal can quote what was
        // typed.
        const QString& escrito;
    } sin_negativo[] = {{"Sueldo Diario", *diario, t.diario},
                        {"% ISLR", *islr, t.islr},
                        {"% Comisión", *comision, t.porc_con},
                        {"Estatura", *estatura, t.estatura},
                        {"Peso", *peso, t.peso}};
    // The first one below 0, in the order of the table, stops the save; 0 itself passes here,
    // though not for the salary above.
    for (const auto& n : sin_negativo)
        if (const QString motivo = motivo_negativo(QString::fromUtf8(n.campo), n.valor, n.escrito); !motivo.isEmpty())
            return Fallo::regla(motivo);
    // Each as the record shows it again (two decimals), the salary also as
    // the salary history keeps it when it changes: what one of them cannot
    // hold is refused now, never later nor shown rounded.
    const int d = decimales_montos_trabajador;
    // Filled only once every number has been read and accepted; a refusal above leaves the
    // caller's list as it was. Nothing is measured here: leer_valores_trabajador hands the list to
    // verificar_montos.
    montos = {{QStringLiteral("sueldo"), QStringLiteral("Sueldo"), *sueldo, d, copias_sueldo_trabajador()},
              {QStringLiteral("diario"), QStringLiteral("Sueldo Diario"), *diario, d},
              {QStringLiteral("islr"), QStringLiteral("% ISLR"), *islr, d},
              {QStringLiteral("porc_con"), QStringLiteral("% Comisión"), *comision, d},
              {QStringLiteral("estatura"), QStringLiteral("Estatura"), *estatura, d},
              {QStringLiteral("peso"), QStringLiteral("Peso"), *peso, d}};
    // The supervisor is typed as text; what is not a whole number, an empty box included, is
    // stored as NULL.
    const std::optional<int> supervisor = entero(t.id_sup);
    // The order is that of columnas_trabajador from its second column on: 36 values here, Cedula
    // to directivo, then the 7 rest days, then 21 more from porc_con to id_obr. That makes 64,
    // plus the id 65. A new column needs its value at the same place, or each value after it lands
    // in the wrong column.
    QVariantList v{texto(t.cedula),
                   texto(t.nombre),
                   texto(t.apellido),
                   texto(t.direccion),
                   fecha(t.fecha_nac),
                   texto(t.telefono_1),
                   texto(t.telefono_2),
                   texto(t.edo_civil),
                   texto(t.sexo),
                   fecha(t.fecha_ing),
                   fecha(t.fecha_egr),
                   texto(t.cond_laboral),
                   QVariant::fromValue(*sueldo),
                   QString(t.venezolano ? QStringLiteral("V") : QStringLiteral("E")),
                   t.tipotrabajador,
                   t.tipocargo,
                   t.tipoturno,
                   fecha(t.fecha_vcto),
                   t.vendedor,
                   t.cobrador,
                   t.instalador,
                   texto(t.tipo_cb),
                   texto(t.nro_cb),
                   t.empleado,
                   t.zurdo,
                   t.dpto,
                   t.chofer,
                   texto(t.rif),
                   QVariant::fromValue(*islr),
                   QVariant::fromValue(*diario),
                   t.lefp,
                   t.id_banco > 0 ? t.id_banco : 0,
                   texto(t.cc_ant),
                   texto(t.cc_pre),
                   texto(t.cc_pso),
                   t.directivo};
    // Has to add exactly seven values, for dddlu to ddddo, or the ones after them shift.
    for (bool d : t.descanso)
        v.append(d);
    // Clothing sizes are stored in capitals, so "xl" and "XL" do not become two sizes.
    // textos_trabajador applies the same toUpper for its check.
    v += QVariantList{QVariant::fromValue(*comision),
                      t.convenio,
                      id_o_nulo(t.cla_id),
                      texto(t.cc_cxp),
                      supervisor ? QVariant(*supervisor) : nulo_entero(),
                      texto(t.tipo_cf),
                      texto(t.nro_cf),
                      t.discapa,
                      t.nfaov,
                      texto(t.nivss),
                      QVariant::fromValue(*estatura),
                      QVariant::fromValue(*peso),
                      texto(t.franela.toUpper()),
                      texto(t.chemise.toUpper()),
                      texto(t.camisa.toUpper()),
                      texto(t.pantalon.toUpper()),
                      texto(t.bota.toUpper()),
                      texto(t.email),
                      id_o_nulo(t.id_mun),
                      id_o_nulo(t.id_par),
                      t.id_obr > 0 ? t.id_obr : 0};
    return v;
}

// The texts of the record as the window names them, with their columns.
std::vector<TextoColumna> textos_trabajador(const Trabajador& t)
{
    // Each entry holds the column, the name the user knows it by, and the text as it will be
    // stored. The sizes are put in capitals here too because that can lengthen a text ("ß" becomes
    // "SS"), and the check has to measure what is written. Type and number of an account share one
    // label. A text column added to the save belongs here as well.
    return {
        {QStringLiteral("Cedula"), QStringLiteral("Cédula"), t.cedula},
        {QStringLiteral("Nombre"), QStringLiteral("Nombre"), t.nombre},
        {QStringLiteral("Apellido"), QStringLiteral("Apellido"), t.apellido},
        {QStringLiteral("Direccion"), QStringLiteral("Dirección"), t.direccion},
        {QStringLiteral("Telefono_1"), QStringLiteral("Teléfono #1"), t.telefono_1},
        {QStringLiteral("Telefono_2"), QStringLiteral("Teléfono #2"), t.telefono_2},
        {QStringLiteral("edo_civil"), QStringLiteral("Edo. Civil"), t.edo_civil},
        {QStringLiteral("sexo"), QStringLiteral("Sexo"), t.sexo},
        {QStringLiteral("cond_laboral"), QStringLiteral("Condición"), t.cond_laboral},
        {QStringLiteral("rif"), QStringLiteral("Rif"), t.rif},
        {QStringLiteral("email"), QStringLiteral("Correo"), t.email},
        {QStringLiteral("tipo_cb"), QStringLiteral("Cta. Bancaria Nómina"), t.tipo_cb},
        {QStringLiteral("nro_cb"), QStringLiteral("Cta. Bancaria Nómina"), t.nro_cb},
        {QStringLiteral("tipo_cf"), QStringLiteral("Cta. Bancaria Fideicomiso"), t.tipo_cf},
        {QStringLiteral("nro_cf"), QStringLiteral("Cta. Bancaria Fideicomiso"), t.nro_cf},
        {QStringLiteral("cc_pre"), QStringLiteral("Cta Cble Préstamo"), t.cc_pre},
        {QStringLiteral("cc_ant"), QStringLiteral("Cta. Contable Anticipo"), t.cc_ant},
        {QStringLiteral("cc_pso"), QStringLiteral("Cta. Contable Prestaciones"), t.cc_pso},
        {QStringLiteral("cc_cxp"), QStringLiteral("Cuentas por Pagar"), t.cc_cxp},
        {QStringLiteral("nivss"), QStringLiteral("Número de Registo I.V.S.S"), t.nivss},
        {QStringLiteral("franela"), QStringLiteral("Franelas"), t.franela.toUpper()},
        {QStringLiteral("chemise"), QStringLiteral("Chemises"), t.chemise.toUpper()},
        {QStringLiteral("camisa"), QStringLiteral("Camisas"), t.camisa.toUpper()},
        {QStringLiteral("pantalon"), QStringLiteral("Pantalones"), t.pantalon.toUpper()},
        {QStringLiteral("bota"), QStringLiteral("Botas"), t.bota.toUpper()},
    };
}

// The worker as the audit rows name him, on saving and on deleting; the names go untrimmed, unlike
// in nombre_pregunta.
QString nombre_y_apellido(const Trabajador& t)
{
    return t.nombre + QLatin1Char(' ') + t.apellido;
}

}  // namespace

// The default part of a satellite: it writes nothing and succeeds, so the save goes on.
// guardar_y_auditar calls it with the worker's id, inside the transaction; an error returned from
// an override ends the save before it is confirmed.
Resultado<void> SateliteTrabajador::guardar_satelite(Conexion&, int)
{
    return {};
}

// The columns outside trabajador that also hold a salary. valores_trabajador attaches them to the
// amount of `sueldo`, so the check covers them along with the worker's own column.
const std::vector<CopiaMonto>& copias_sueldo_trabajador()
{
    // Built on the first call and kept for the whole run, so the reference returned stays valid.
    static const std::vector<CopiaMonto> copias = {
        {QStringLiteral("trab_hist_sdo"), QStringLiteral("ths_sdo_act")},
        {QStringLiteral("trab_hist_sdo"), QStringLiteral("ths_sdo_ant")},
    };
    return copias;
}

namespace {
// True for an empty cédula and also for one such as "V-", which has a letter but no number.
bool cedula_sin_digitos(const Trabajador& t)
{
    return std::none_of(t.cedula.begin(), t.cedula.end(), [](QChar ch) { return ch.isDigit(); });
}
}  // namespace

// The reason the files would leave this worker out, worded to fit inside a sentence; empty when
// they can carry his cédula. The case without digits is answered first, with its own words, and
// the rest is left to cedula_archivo, which also gets the nationality letter.
QString cedula_fuera_de_archivos(const Trabajador& t)
{
    if (cedula_sin_digitos(t))
        return QStringLiteral("no tiene cédula");
    return cedula_archivo(t.cedula, t.venezolano ? QStringLiteral("V") : QStringLiteral("E")).falta;
}

// Wider than its name: also true for a cédula that has digits but that the files cannot carry.
// When true, pregunta_sin_cedula has something to ask.
bool trabajador_sin_cedula(const Trabajador& t)
{
    return !cedula_fuera_de_archivos(t).isEmpty();
}

namespace {
// "Marta Gil": the worker as a question names him.
QString nombre_pregunta(const Trabajador& t)
{
    // The outer trim is for a missing name: "Marta" with no surname would otherwise end in a
    // blank.
    return (t.nombre.trimmed() + QLatin1Char(' ') + t.apellido.trimmed()).trimmed();
}

// "Mercantil (8), B.O.D. (9)": files and the digits each gives the cédula.
QString campos_nombrados(const std::vector<CampoCedula>& campos)
{
    QStringList r;
    // Each file carries its own width, since the files do not all give the cédula the same room.
    for (const CampoCedula& x : campos)
        r << x.archivo + QStringLiteral(" (%1)").arg(x.digitos);
    return r.join(QStringLiteral(", "));
}
}  // namespace

// The question to ask before saving a cédula longer than some files can hold. An empty answer
// means there is nothing to ask.
QString pregunta_cedula_larga(const Trabajador& t)
{
    const CedulaLarga larga = cedula_larga(t.cedula, t.venezolano ? QStringLiteral("V") : QStringLiteral("E"));
    if (larga.vacia())
        return QString();
    // The arg call belongs to its own literal and runs before the pieces are joined, so a "%1"
    // inside a name or a typed cédula is left as it is.
    QString r = QStringLiteral("El trabajador ") + nombre_pregunta(t) +
                QStringLiteral(" tiene una cédula de %1 dígitos (").arg(larga.digitos) + citar(t.cedula.trimmed()) +
                QStringLiteral("), más de los que le dan estos archivos, que lo dejarán fuera hasta que se corrija:");
    // Payment and trust files each get a line only when they have some file to name, so no heading
    // is left without a list.
    if (!larga.pago.empty())
        r += QStringLiteral("\nde pago de los bancos: ") + campos_nombrados(larga.pago);
    if (!larga.fideicomiso.empty())
        r += QStringLiteral("\nde fideicomiso: ") + campos_nombrados(larga.fideicomiso);
    return r + QStringLiteral("\n¿Desea guardarlo con esa cédula?");
}

// Meant for a worker for whom trabajador_sin_cedula is true: for another, cedula_fuera_de_archivos
// gives an empty reason and the second wording would have a gap. A cédula without digits and one
// the files cannot carry get different texts, since the first is missing and the second has to be
// corrected.
QString pregunta_sin_cedula(const Trabajador& t)
{
    const QString nombre = nombre_pregunta(t);
    // Ends in a comma and a blank because both wordings go on from it with their own verb.
    const QString archivos = QStringLiteral(
        "Los archivos del FAOV, el IVSS, el Ministerio del Trabajo, el RNET y el fondo de jubilación, y los "
        "archivos de pago de los bancos, ");
    if (cedula_sin_digitos(t))
        return QStringLiteral("El trabajador ") + nombre + QStringLiteral(" no tiene cédula. ") + archivos +
               QStringLiteral("la necesitan: lo dejarán fuera hasta que la tenga.\n¿Desea guardarlo sin cédula?");
    return QStringLiteral("El trabajador ") + nombre +
           QStringLiteral(" no tiene una cédula que los archivos lleven: ") + cedula_fuera_de_archivos(t) +
           QStringLiteral(". ") + archivos +
           QStringLiteral("lo dejarán fuera hasta que se corrija.\n¿Desea guardarlo con esa cédula?");
}

// The other workers who already have this cédula, each as "15 Gil Marta" (id, surname, name), for
// pregunta_cedula_repetida. `id_trabajador` keeps the worker being edited from matching himself. A
// cédula that cannot be read or is empty gives an empty list: the first is refused by the save's
// own reading, and workers without a cédula are not duplicates of one another.
Resultado<QStringList> titulares_cedula(Conexion& c, const QString& cedula, int id_trabajador)
{
    // Only the digits are used below, so the "V" passed here does not narrow the search to one
    // nationality.
    const auto identidad = leer_cedula(cedula, QStringLiteral("V"));
    if (!identidad || identidad->cedula.isEmpty())
        return QStringList();
    // The digits as the record keeps them, and as older rows may hold them
    // with their letter.
    const QString d = identidad->cedula;
    // Five spellings are searched. For 12345678: "12345678", "V12345678", "V-12345678",
    // "E12345678" and "E-12345678". The same digits under the other nationality therefore count as
    // a match too.
    Consulta q(c, QStringLiteral("select id_trabajador,apellido,nombre from trabajador "
                                 "where id_trabajador<>? and cedula in (?,?,?,?,?) order by id_trabajador"));
    if (!q.ejecutar({id_trabajador, d, QStringLiteral("V") + d, QStringLiteral("V-") + d, QStringLiteral("E") + d,
                     QStringLiteral("E-") + d}))
        return q.fallo();
    QStringList r;
    while (q.siguiente())
        r << QString::number(q.entero(0)) + QLatin1Char(' ') + q.texto(1).trimmed() + QLatin1Char(' ') +
                 q.texto(2).trimmed();
    return r;
}

// Expects at least one holder, as titulares_cedula found them; with an empty list the sentence
// would name nobody.
QString pregunta_cedula_repetida(const QString& cedula, const QStringList& titulares)
{
    const auto identidad = leer_cedula(cedula, QStringLiteral("V"));
    // Shows the digits as they would be stored, or the text as typed when it cannot be read.
    return QStringLiteral("La cédula ") + (identidad ? identidad->cedula : cedula.trimmed()) +
           QStringLiteral(" ya pertenece a ") + titulares.join(QStringLiteral(", ")) +
           QStringLiteral("; ¿desea continuar?");
}

// The names of the required fields still empty, in the order listed, for the window to show.
// Cédula and hire date are not among them: the first has its own questions, the second is refused
// by valores_trabajador. guardar_trabajador does not call this, so a caller that wants the list
// asks for it before saving.
QStringList campos_trabajador_faltantes(const Trabajador& t)
{
    // Each pair says whether the field is given and what it is called. For the lists, -1 means
    // nothing chosen and 0 is a valid choice, hence >= 0. Texts are not trimmed: a single blank
    // counts as given.
    const std::pair<bool, const char*> campos[] = {
        {!t.nombre.isEmpty(), "Nombre"},
        {!t.apellido.isEmpty(), "Apellido"},
        {!t.cond_laboral.isEmpty(), "Condición"},
        {!t.sueldo.isEmpty(), "Sueldo"},
        {t.tipotrabajador >= 0, "Tipo Trabajador"},
        {t.tipocargo >= 0, "Cargo Trabajador"},
        {t.tipoturno >= 0, "Turno"},
        {t.dpto >= 0, "Departamento"},
    };
    QStringList faltan;
    for (const auto& [hay, nombre] : campos)
        if (!hay)
            faltan << QString::fromUtf8(nombre);
    return faltan;
}

// The yes-or-no form of the list above, so the two cannot disagree.
bool campos_trabajador_completos(const Trabajador& t)
{
    return campos_trabajador_faltantes(t).isEmpty();
}

namespace {

// The worker as stored and the values of its columns, by the rules of
// guardar_trabajador; refused before anything is written.
struct TrabajadorLeido {
    // The record after normalizing: cédula and account numbers as they go to the table, not as
    // typed.
    Trabajador t;
    // One value for each column but the id, in the order of columnas_trabajador.
    QVariantList valores;
};
// The steps depend on their order: cédula and accounts are normalized first, the values are built
// from the result, and only then are texts and amounts checked against the table. The first
// refusal ends it. verificar_trabajador and the save share this function, so they refuse the same
// records for the same reasons.
Resultado<TrabajadorLeido> leer_valores_trabajador(Conexion& c, const Trabajador& tecleado)
{
    // The cédula is stored as its digits; a letter typed before it is the
    // nationality.
    const auto identidad =
        leer_cedula(tecleado.cedula, tecleado.venezolano ? QStringLiteral("V") : QStringLiteral("E"));
    if (!identidad)
        return identidad.error();
    // A copy, so the caller's record keeps what was typed. `t` below refers into it: what is
    // changed there is what gets returned.
    TrabajadorLeido r{tecleado, {}};
    Trabajador& t = r.t;
    // With "E-84123456" typed while the record says Venezuelan, the cédula becomes "84123456" and
    // the next line turns the nationality to foreign: the typed letter wins over the box.
    t.cedula = identidad->cedula;
    t.venezolano = identidad->nacionalidad == QLatin1String("V");
    // The account numbers are kept as their digits; a savings or current
    // account's has 20.
    const auto nomina = numero_cuenta_de_tipo(t.nro_cb, t.tipo_cb, QStringLiteral("Cta. Bancaria Nómina"));
    if (!nomina)
        return nomina.error();
    t.nro_cb = *nomina;
    // The same rule as for the payroll account, with its own label so that a refusal says which of
    // the two boxes to correct.
    const auto fideicomiso = numero_cuenta_de_tipo(t.nro_cf, t.tipo_cf, QStringLiteral("Cta. Bancaria Fideicomiso"));
    if (!fideicomiso)
        return fideicomiso.error();
    t.nro_cf = *fideicomiso;

    // Filled by valores_trabajador and used by verificar_montos below, so the numbers are read
    // only once.
    std::vector<MontoColumna> montos;
    auto leidos = valores_trabajador(t, montos);
    if (!leidos)
        return leidos.error();
    r.valores = std::move(*leidos);

    // Built from the normalized `t`, so it measures the texts that will be written: a cédula typed
    // with its letter is measured without it.
    if (auto textos = verificar_textos(c, QStringLiteral("trabajador"), textos_trabajador(t)); !textos)
        return textos.error();
    if (auto cifras = verificar_montos(c, QStringLiteral("trabajador"), montos); !cifras)
        return cifras.error();
    return r;
}

}  // namespace

// The save of guardar_trabajador; `auditar` writes its audit row.
static Resultado<TrabajadorGuardado> guardar_y_auditar(Conexion& c, const Trabajador& tecleado,
                                                       const std::optional<QByteArray>& foto,
                                                       const std::vector<SateliteTrabajador*>& satelites,
                                                       const std::function<void(const QString&)>& auditar)
{
    // Done before the transaction opens: a record that is refused starts none.
    auto leido = leer_valores_trabajador(c, tecleado);
    if (!leido)
        return leido.error();
    // Refers into `leido`, as does `valores`, so that has to live until the end of the function.
    const Trabajador& t = leido->t;
    QVariantList& valores = leido->valores;
    // From here on each early return leaves the transaction unconfirmed; the writes below hold
    // together only because confirmar is the last step.
    Transaccion tr(c);
    if (!tr.iniciada())
        return tr.fallo();
    TrabajadorGuardado r;
    const QStringList& columnas = columnas_trabajador();
    // An id of 0 marks a worker not yet on file.
    if (t.id == 0) {
        // One mark per column, 65 with the id, while `valores` holds 64: the id, first in the
        // list, is left to insertar_con_id_nuevo.
        QStringList marcas;
        for (qsizetype i = 0; i < columnas.size(); ++i)
            marcas << QStringLiteral("?");
        const QString sql = QStringLiteral("insert into trabajador (%1) values (%2)")
                                .arg(columnas.join(QLatin1Char(',')), marcas.join(QLatin1Char(',')));
        const auto id =
            insertar_con_id_nuevo(c, QStringLiteral("id_trabajador"), QStringLiteral("trabajador"), sql, valores);
        if (!id)
            return id.error();
        r.id = static_cast<int>(*id);
        r.nuevo = true;
    } else {
        QStringList asignaciones;
        // Starts at 1 to skip the id, which gives 64 assignments for the 64 values.
        for (qsizetype i = 1; i < columnas.size(); ++i)
            asignaciones << columnas.at(i) + QStringLiteral("=?");
        Consulta q(
            c,
            QStringLiteral("update trabajador set %1 where id_trabajador=?").arg(asignaciones.join(QLatin1Char(','))));
        // The id goes last because its mark, the one in the where clause, is the last in the
        // statement.
        valores.append(t.id);
        if (!q.ejecutar(valores))
            return q.fallo();
        // No row touched is taken to mean that the worker was deleted after the window read him;
        // the save is refused instead of reported as done.
        if (q.filas_afectadas() < 1)
            return Fallo::regla(QStringLiteral("El Trabajador %1 ya no existe").arg(t.id));
        r.id = t.id;
    }
    // Without a photo given (nullopt) the stored one is kept; given but empty, it clears it.
    if (foto) {
        Consulta q(c, QStringLiteral("update trabajador set foto=? where id_trabajador=?"));
        // A null QByteArray is replaced by an empty one that is not null, the same value
        // borrar_foto_trabajador writes.
        const QByteArray bytes = foto->isNull() ? QByteArray("") : *foto;
        if (!q.ejecutar({bytes, r.id}))
            return q.fallo();
    }
    // They come after the worker's row because they need its id, which a new worker gets only from
    // the insert. They run in the order given, and the first failure stops the rest. The pointers
    // must not be null.
    for (SateliteTrabajador* s : satelites) {
        if (const auto parte = s->guardar_satelite(c, r.id); !parte)
            return parte.error();
    }
    // Written before confirmar, so the audit row belongs to the same transaction as the change it
    // tells of.
    auditar((r.nuevo ? QStringLiteral("Incluyó al Trabajador ") : QStringLiteral("Actualizó al Trabajador ")) +
            nombre_y_apellido(t));
    if (const auto hecho = tr.confirmar(); !hecho)
        return hecho.error();
    return r;
}

// Runs the reading and checks of the save without writing, so a window can learn of a refusal
// beforehand. It does not look at the photo or the satellites, nor at whether the worker still
// exists; those can still stop the real save.
Resultado<void> verificar_trabajador(Conexion& c, const Trabajador& t)
{
    const OperacionEnCurso guardando(c, AccionSentencia::Guardar, QStringLiteral("trabajador"));
    if (const auto leido = leer_valores_trabajador(c, t); !leido)
        return leido.error();
    return {};
}

Resultado<TrabajadorGuardado> guardar_trabajador(Conexion& c, const Contexto& contexto, const Trabajador& t,
                                                 const std::optional<QByteArray>& foto,
                                                 const std::vector<SateliteTrabajador*>& satelites)
{
    const OperacionEnCurso guardando(c, AccionSentencia::Guardar, QStringLiteral("trabajador"));
    // The audit is passed in as a function, which leaves guardar_y_auditar without any need of the
    // context. It is called before this function returns, so capturing by reference holds.
    return guardar_y_auditar(c, t, foto, satelites,
                             [&](const QString& accion) { registrar_auditoria(c, contexto, accion, QString()); });
}

// Three outcomes: the query's failure, an empty optional when no worker has that id, or the
// worker. Callers have to test both levels.
Resultado<std::optional<Trabajador>> leer_trabajador(Conexion& c, int id)
{
    // The columns are read by name below, so their order in the table does not matter.
    Consulta q(c, QStringLiteral("select * from trabajador where id_trabajador=?"));
    if (!q.ejecutar({id}))
        return q.fallo();
    if (!q.siguiente())
        return std::optional<Trabajador>();
    // A NULL column becomes a null QString, which the cédula check below tells apart from an empty
    // text.
    const auto txt = [&q](const char* col) {
        const QString nombre = QLatin1String(col);
        return q.es_nulo(nombre) ? QString() : q.texto(nombre);
    };
    const auto sino = [&q](const char* col) {
        return q.valor(QLatin1String(col)).toLongLong() != 0;
    };
    const auto dia = [&q](const char* col) {
        return leer_fecha(q.valor(QLatin1String(col)));
    };
    // NULL reads as 0 here; columns where 0 is a valid choice are tested for NULL before calling
    // it.
    const auto num = [&q](const char* col) {
        return q.valor(QLatin1String(col)).toInt();
    };
    // A number: shaped as an amount or as a box shows it; null when NULL.
    const auto cifra = [&q](const char* col, int decimales, bool monto) {
        const std::optional<Decimal> d =
            q.es_nulo(QLatin1String(col)) ? std::nullopt : q.decimal(QLatin1String(col), decimales);
        if (!d)
            return QString();
        return monto ? formatear_monto(*d) : numero_en_caja(*d);
    };
    Trabajador t;
    t.id = num("id_trabajador");
    t.cedula = txt("cedula");
    t.nombre = txt("nombre");
    t.apellido = txt("apellido");
    t.direccion = txt("direccion");
    t.fecha_nac = dia("fecha_nac");
    t.telefono_1 = txt("telefono_1");
    t.telefono_2 = txt("telefono_2");
    t.edo_civil = txt("edo_civil");
    t.sexo = txt("sexo").trimmed();
    t.fecha_ing = dia("fecha_ing");
    t.fecha_egr = dia("fecha_egr");
    t.cond_laboral = txt("cond_laboral");
    // Whatever is not exactly "V", NULL included, reads as foreign, unless the cédula says
    // otherwise just below.
    t.venezolano = txt("venezolano") == QLatin1String("V");
    // An older row may keep the nationality in front of the cédula.
    if (!t.cedula.isNull())
        if (const auto identidad = leer_cedula(t.cedula, txt("venezolano")); identidad) {
            // A stored "V-12345678" is shown as "12345678" and marked Venezuelan. A cédula that
            // cannot be read skips this and is shown as stored, so that it can be corrected.
            t.cedula = identidad->cedula;
            t.venezolano = identidad->nacionalidad == QLatin1String("V");
        }
    // NULL becomes -1, nothing chosen, and not 0, which would pass as a choice.
    // campos_trabajador_faltantes then names the field as missing.
    t.tipotrabajador = q.es_nulo(QStringLiteral("tipotrabajador")) ? -1 : num("tipotrabajador");
    t.tipocargo = q.es_nulo(QStringLiteral("tipocargo")) ? -1 : num("tipocargo");
    t.tipoturno = q.es_nulo(QStringLiteral("tipoturno")) ? -1 : num("tipoturno");
    t.dpto = q.es_nulo(QStringLiteral("dpto")) ? -1 : num("dpto");
    t.fecha_vcto = dia("fecha_vcto");
    t.vendedor = sino("vendedor");
    t.cobrador = sino("cobrador");
    t.instalador = sino("instalador");
    t.empleado = sino("empleado");
    t.zurdo = sino("zurdo");
    t.chofer = sino("chofer");
    t.lefp = sino("lefp");
    t.directivo = sino("directivo");
    t.convenio = sino("convenio");
    t.discapa = sino("discapa");
    t.nfaov = sino("nfaov");
    t.tipo_cb = txt("tipo_cb");
    t.nro_cb = txt("nro_cb");
    t.tipo_cf = txt("tipo_cf");
    t.nro_cf = txt("nro_cf");
    t.rif = txt("rif");
    t.email = txt("email");
    t.nivss = txt("nivss");
    t.cc_ant = txt("cc_ant");
    t.cc_pre = txt("cc_pre");
    t.cc_pso = txt("cc_pso");
    t.cc_cxp = txt("cc_cxp");
    // For these ids 0 means none, so NULL and 0 need no telling apart.
    t.id_banco = num("id_banco");
    t.cla_id = num("cla_id");
    t.id_mun = num("id_mun");
    t.id_par = num("id_par");
    t.id_obr = num("id_obr");
    // Kept as text because its field is typed; the save turns it into a number with `entero`.
    t.id_sup = txt("id_sup");
    for (int i = 0; i < 7; ++i)
        t.descanso[static_cast<size_t>(i)] = q.valor(dias_descanso.at(i)).toLongLong() != 0;
    // The first three are read with five decimals and shaped as amounts; the rest with two, as a
    // box shows them. A NULL gives an empty text, not "0", so an unset salary counts as missing.
    t.sueldo = cifra("sueldo", 5, true);
    t.islr = cifra("islr", 5, true);
    t.diario = cifra("diario", 5, true);
    t.porc_con = cifra("porc_con", 2, false);
    // Only read: columnas_trabajador does not have this column, so changing it in the record has
    // no effect on a save.
    t.dias_pendientes = cifra("dias_pendientes", 2, false);
    t.estatura = cifra("estatura", 2, false);
    t.peso = cifra("peso", 2, false);
    t.franela = txt("franela");
    t.chemise = txt("chemise");
    t.camisa = txt("camisa");
    t.pantalon = txt("pantalon");
    t.bota = txt("bota");
    t.foto = q.valor(QStringLiteral("foto")).toByteArray();
    return std::optional<Trabajador>(std::move(t));
}

namespace {

// The checks of a delete in their order; the worker when none refuses.
Resultado<Trabajador> trabajador_eliminable(Conexion& c, const Contexto& contexto, int id)
{
    // The right is asked first, so a user without it is refused before any of the worker's data is
    // read.
    if (const auto derecho = exigir_permiso(c, contexto.tipo_codigo, permiso_eliminar, menu_trabajadores); !derecho)
        return derecho.error();
    // Not const, so that the worker can be moved out at the end.
    auto t = leer_trabajador(c, id);
    if (!t)
        return t.error();
    if (!*t)
        return Fallo::regla(QStringLiteral("No hay ningún trabajador que eliminar"));
    // Payroll lines that keep a worker from being deleted, each table with the end of its message.
    // The second also says what to do: delete the pre-payroll first.
    const std::pair<const char*, const char*> lineas[] = {
        {"trab_nomina", "de nómina procesada registradas"},
        {"trab_pre_nomina", "de pre-nómina registradas; elimine antes su pre-nómina"},
    };
    for (const auto& [tabla, cuales] : lineas) {
        // A table name cannot be bound as a parameter, so it is put into the text; it comes only
        // from the fixed list above.
        Consulta q(c, QStringLiteral("select count(*) from %1 where id_trabajador=?").arg(QLatin1String(tabla)));
        // A count always answers one row, so getting none is treated as a failure too.
        if (!q.ejecutar({id}) || !q.siguiente())
            return q.fallo();
        // A single line is enough to refuse. The three values go in one arg call, which replaces
        // them in one pass, so a "%2" inside a surname is not taken for a mark.
        if (q.entero(0) > 0)
            return Fallo::regla(QStringLiteral("No se puede eliminar al Trabajador %1 %2 %3: tiene líneas ")
                                    .arg(QString::number(id), (*t)->apellido.trimmed(), (*t)->nombre.trimmed()) +
                                QString::fromUtf8(cuales));
    }
    // Hands the worker over so the delete can name him in the audit without reading him again.
    return std::move(**t);
}

}  // namespace

// Asks whether the delete would be allowed, without deleting, so the window can refuse before it
// asks for confirmation. The answer can age: eliminar_trabajador checks again.
Resultado<void> verificar_eliminacion_trabajador(Conexion& c, const Contexto& contexto, int id)
{
    const OperacionEnCurso eliminando(c, AccionSentencia::Eliminar, QStringLiteral("trabajador"));
    if (const auto t = trabajador_eliminable(c, contexto, id); !t)
        return t.error();
    return {};
}

Resultado<void> eliminar_trabajador(Conexion& c, const Contexto& contexto, int id)
{
    // Opened before the checks, and for writing from the start, so that checks, delete and audit
    // row share one transaction.
    Transaccion tr(c, ModoTransaccion::Escritura,
                   OperacionEscritura{AccionSentencia::Eliminar, QStringLiteral("trabajador")});
    if (!tr.iniciada())
        return tr.fallo();
    // Asked again inside the transaction: lines written since the window
    // asked refuse the delete.
    const auto t = trabajador_eliminable(c, contexto, id);
    if (!t)
        return t.error();
    Consulta q(c, QStringLiteral("delete from trabajador where id_trabajador=?"));
    if (!q.ejecutar({id}))
        return q.fallo();
    // The name comes from the record read before the delete; by now the row is gone.
    registrar_auditoria(c, contexto, QStringLiteral("Eliminó al Trabajador ") + nombre_y_apellido(*t), QString());
    return tr.confirmar();
}

// Writes an empty value, not NULL, just as the save does for a photo given empty.
Resultado<void> borrar_foto_trabajador(Conexion& c, int id)
{
    return ejecutar_sql(c, QStringLiteral("update trabajador set foto=? where id_trabajador=?"), {QByteArray(""), id});
}

// The heights, weights, trouser and boot sizes already used by some worker, each once, to be
// offered as choices. The first query that fails gives up the whole result.
Resultado<MedidasTrabajador> medidas_en_archivo(Conexion& c)
{
    MedidasTrabajador m;
    // Pairs each column with the list it fills; the pointers lead into `m`, which is returned once
    // all are filled.
    const std::pair<const char*, QStringList*> listas[] = {
        {"estatura", &m.estatura}, {"peso", &m.peso}, {"pantalon", &m.pantalon}, {"bota", &m.bota}};
    for (const auto& [columna, lista] : listas) {
        // Height and weight are numbers and need shaping; the two sizes are texts and go as
        // stored.
        const bool numero = qstrcmp(columna, "estatura") == 0 || qstrcmp(columna, "peso") == 0;
        Consulta q(
            c, QStringLiteral("select distinct %1 from trabajador where %1 is not null").arg(QLatin1String(columna)));
        if (!q.ejecutar())
            return q.fallo();
        while (q.siguiente()) {
            const QString v = numero ? numero_en_caja(q.decimal(0, 2).value_or(Decimal())) : q.texto(0);
            // "distinct" compares stored values, while the list holds shaped texts: two heights
            // that differ only past the second decimal can end up as the same text, and this check
            // keeps it single.
            if (!lista->contains(v))
                lista->append(v);
        }
    }
    return m;
}

// `primero` is the text of the entry put ahead of the departments, as "(Seleccione)" is for the
// banks. A failure is not reported to the caller.
void cargar_departamentos(Conexion& c, ControlLista& control, const QString& primero)
{
    llenar_combo(c, primero, control, QStringLiteral("select dpt_id, dpt_des from dpto order by dpt_id"));
}

Resultado<void> cargar_cargos(Conexion& cx, ControlLista& control)
{
    // Cleared before reading, so a failure leaves the list empty instead of showing old positions.
    control.limpiar();
    const auto cargos = listar_cargos(cx);
    if (!cargos)
        return cargos.error();
    // Each entry carries its id, which is what the record keeps in tipocargo, not its place in the
    // list.
    for (const Cargo& c : *cargos)
        control.agregar(c.descripcion, static_cast<int>(c.id));
    return {};
}

// Works as cargar_cargos does, but shows the id with the description: shift 3 called "Noche" is
// listed as "(3) Noche".
Resultado<void> cargar_turnos(Conexion& c, ControlLista& control)
{
    control.limpiar();
    const auto turnos = listar_turnos(c);
    if (!turnos)
        return turnos.error();
    for (const Turno& t : *turnos)
        control.agregar(QStringLiteral("(%1) %2").arg(t.id).arg(t.descripcion), t.id);
    return {};
}

// Ordered by name for whoever looks for a bank, while the departments go by their id. The first
// entry stands for no bank, which the save keeps as 0.
void cargar_bancos(Conexion& c, ControlLista& control)
{
    llenar_combo(c, QStringLiteral("(Seleccione)"), control,
                 QStringLiteral("select id_banco, descripcion from bancos order by descripcion"));
}
