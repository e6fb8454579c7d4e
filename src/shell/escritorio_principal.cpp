/*
 * Prepares what the desktop window shows, with no widgets of its own: fixed tables of groups and
 * shortcuts, note lines, the day's agenda and some short texts. The agenda passes through three
 * steps that depend on one another. agenda_del_dia reads the occurrences sorted by type,
 * poner_agenda turns each change of type into a new block on the sheet, and eleccion_agenda later
 * reads a clicked row back through the id in the hidden last column. A change to the column count,
 * the line text or the sort order therefore touches more than one of them.
 */
#include "shell/escritorio_principal.h"

#include <QStringList>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"
#include "shell/principal.h"

namespace {

// Builds one row of the shortcut table. The texts come as plain literals and are read as UTF-8,
// which keeps accents such as the one in "Nómina". The default for entrega lets a row leave it out
// when nothing is handed to its window.
AccesoEscritorio a(int grupo, const char* clave, const char* titulo, int icono, const char* ventana, bool hija,
                   Entrega entrega = Entrega::Nada)
{
    return {grupo,  QString::fromUtf8(clave), QString::fromUtf8(titulo), icono, QString::fromUtf8(ventana), hija,
            entrega};
}

QString dia(const QDate& fecha)
{
    // An invalid date gives an empty text here. Agenda lines count on the ten characters of a
    // valid one, because eleccion_agenda cuts them off again.
    return fecha.toString(QStringLiteral("dd/MM/yyyy"));
}

// One line of the agenda sheet: its text over every column but the last,
// the entry id in the last, the look on the whole row.
void linea_agenda(Hoja& h, const QString& texto, bool negrita, double tamano, const QColor& fondo,
                  AlineacionH alineacion, bool tachada, int id_agenda)
{
    // The row is added before its number is asked for, so h.filas() is the new row.
    agregar_fila(h);
    const int f = h.filas();
    h.celda(1, f).texto(texto);
    // Joins columns 1 to 6 of the 7. The id column stays out of the join, so its number can still
    // be read on its own.
    h.unir(1, f, columnas_agenda - 1, 1);
    h.celda(columnas_agenda, f).numero(id_agenda);
    h.fila(f).alinear(alineacion).fondo(fondo).negrita(negrita).tamano(tamano).tachar(tachada);
}

}  // namespace

const std::vector<GrupoEscritorio>& grupos_escritorio()
{
    static const std::vector<GrupoEscritorio> g = {
        {QStringLiteral("ImgMas"), 0, QStringLiteral("Formularios Maestros del Sistema"), QStringLiteral("Maestros")},
        {QStringLiteral("ImgPro"), 1, QStringLiteral("Procesos Principales de Nóminas"), QStringLiteral("Procesos")},
        {QStringLiteral("ImgRep"), 2, QStringLiteral("Reportes más usados"), QStringLiteral("Reportes")},
        {QStringLiteral("ImgCon"), 3, QStringLiteral("Configuración básica del sistema"),
         QStringLiteral("Configuración")},
        {QStringLiteral("ImgNota"), grupo_notas,
         QStringLiteral("Haz clic sobre la imagen para ver las notas y doble clic si quieres agregar una nueva"),
         QStringLiteral("Notas")},
    };
    return g;
}

const std::vector<AccesoEscritorio>& accesos_escritorio()
{
    // Built on the first call and constant afterwards, so the pointers that acceso_escritorio
    // hands out into it stay good for the rest of the run.
    static const std::vector<AccesoEscritorio> t = {
        a(0, "M1", "Procesos de Nómina", 2, "FrmNomina", true),
        a(0, "M2", "Cargos del trabajador", 2, "FrmCargo", false),
        a(0, "M3", "Tipos de Empleados", 2, "Frm_tipo_empleado", false),
        a(0, "M4", "Turnos ", 2, "FrmTurno", false),
        a(0, "M5", "Listado de Trabajadores", 6, "frmtrabdet", true),
        a(1, "F1", "Conceptos", 4, "FrmConceptos", false),
        a(1, "F2", "Valores Manuales", 4, "FrmValorManual", true),
        a(1, "F3", "Pre-Nómina", 7, "FrmPreNomina", true, Entrega::SoloProcesosPeriodicos),
        a(1, "F4", "Nómina Procesada", 7, "FrmNominaProcesada", true),
        a(1, "F5", "Vacaciones", 7, "FrmProVacaciones", true),
        a(1, "F6", "Procesar Pago", 8, "FrmPagoNomina", false),
        a(2, "R1", "Listado de Empleados", 10, "FrmRepEmpleados", true),
        a(2, "R2", "Total a pagar por Trabajadores", 10, "FrmRepTe", true),
        a(2, "R3", "Prestaciones", 10, "FrmRepPrestacion", true),
        a(2, "R4", "Préstamos", 10, "FrmRepPrestamo", true),
        a(2, "R5", "Generar Archivo al Banco", 8, "FrmTxt", false),
        a(3, "C1", "Datos de la Empresa", 7, "FrmEmpresa", false),
        a(3, "C2", "Tasa de Interés", 2, "FrmTasaInt", false),
        a(3, "C3", "Días Feriados", 4, "FrmDiasF", false),
        a(3, "C4", "Variación de Sueldo", 2, "FrmVarSdo", true),
    };
    return t;
}

std::vector<AccesoEscritorio> accesos_del_grupo(int grupo)
{
    std::vector<AccesoEscritorio> r;
    for (const AccesoEscritorio& x : accesos_escritorio())
        if (x.grupo == grupo)
            r.push_back(x);
    return r;
}

const AccesoEscritorio* acceso_escritorio(const QString& clave)
{
    // The loop must go by reference: the address returned is that of the table's own element, and
    // a copy would be gone on return.
    for (const AccesoEscritorio& x : accesos_escritorio())
        if (x.clave == clave)
            return &x;
    return nullptr;
}

QString texto_nota(const QString& login, const QString& autor, const QDate& fecha, const QString& descripcion)
{
    QString t;
    // Both logins are put in capitals, so author "ANA" and login "ana" count as the same person.
    // An empty author differs from a login that is not empty and gets the shared prefix with no
    // name in it.
    if (autor.toUpper() != login.toUpper())
        t = QStringLiteral("Nota compartida por ") + autor + QLatin1Char(' ');
    // The dots are added whatever the length: "Comprar papel" gives "Comprar pa..." and "Pagar"
    // gives "Pagar...".
    return t + QStringLiteral("fecha ") + dia(fecha) + QLatin1Char(' ') + descripcion.left(10) + QStringLiteral("...");
}

Resultado<std::vector<NotaEscritorio>> notas_del_login(Conexion& c, const QString& login)
{
    // The columns are read below by position (0 text, 1 author, 2 id, 3 date), so the select list
    // and the reading loop must change together. A row with a NULL nco_ver does not meet the
    // condition and is left out.
    Consulta q(c, QStringLiteral("select a.cno_des, a.cno_usu, a.cno_id, a.cno_fec from cnotas as a "
                                 "inner join ncomp as b on a.cno_id=b.nco_id "
                                 "where b.nco_usu=? and b.nco_ver<>0 order by a.cno_id"));
    if (!q.ejecutar({login}))
        return q.fallo();
    std::vector<NotaEscritorio> r;
    while (q.siguiente())
        r.push_back({static_cast<int>(q.entero(2)), texto_nota(login, q.texto(1), q.fecha(3), q.texto(0))});
    return r;
}

Resultado<std::vector<OcurrenciaAgenda>> agenda_del_dia(Conexion& c, const QString& usuario, const QDate& hoy)
{
    // "On or before the day" is "before the next day", so that a date kept
    // with its time of day still counts on its own day.
    const QDate manana = hoy.addDays(1);
    // Two ways in. With hoy the 10th, an occurrence that starts and ends on the 10th enters by the
    // first. One begun on the 3rd enters by the second while au_fs is null or falls within the
    // 10th, 16:00 included; with au_fs on the 9th it is out.
    Consulta q(c, QStringLiteral("select b.age_tip, b.age_tem, a.au_fi, a.au_fp, a.au_id, a.au_pu "
                                 "from agenda as b inner join age_usuario as a on a.au_id=b.age_id "
                                 "where a.au_us=? and ((a.au_ff<? and a.au_fi>=?) or "
                                 "(a.au_fi<? and (a.au_fs is null or (a.au_fs>=? and a.au_fs<?)))) "
                                 "order by b.age_tip, a.au_fi, a.au_id"));
    // One value for each question mark, in the order of the text; hoy and manana alternate, so
    // moving a condition means moving its value too.
    if (!q.ejecutar({usuario, manana, hoy, manana, hoy, manana}))
        return q.fallo();
    std::vector<OcurrenciaAgenda> r;
    while (q.siguiente()) {
        OcurrenciaAgenda o;
        o.tipo = static_cast<int>(q.entero(0));
        o.tema = q.texto(1);
        o.inicio = q.fecha(2);
        o.procesada = q.fecha(3).isValid();
        o.id_agenda = static_cast<int>(q.entero(4));
        // Trimmed so that a column holding only blanks reads as nobody, and poner_agenda adds no
        // "Procesado por".
        o.procesado_por = q.texto(5).trimmed();
        r.push_back(o);
    }
    return r;
}

void poner_agenda(Hoja& h, const QDate& hoy, const std::vector<OcurrenciaAgenda>& ocurrencias, const QColor& fondo)
{
    // Every line below is appended, so the sheet is emptied first and a second call does not pile
    // up on the earlier agenda.
    h.poner_filas(0);
    preparar_hoja(h, 1, columnas_agenda);
    h.poner_color_exterior(fondo);
    h.ocultar_columna(columnas_agenda);
    h.celda(1, 1).texto(QStringLiteral("AGENDA DEL DÍA ") + dia(hoy));
    h.fila(1).negrita();

    const QColor naranja(255, 165, 0);
    const QColor celeste(135, 206, 250);
    const QColor blanco(255, 255, 255);
    // Needed besides tipo, which starts at 0: without it a first occurrence of type 0 would look
    // like a continued block and get no empty row before it.
    bool primera = true;
    int tipo = 0;
    for (const OcurrenciaAgenda& o : ocurrencias) {
        // Relies on occurrences of one type being together. Types 1, 1, 3 give row 1 the title, 2
        // empty, 3 type line, 4 and 5 entries, 6 empty, 7 type line, 8 entry, 9 and 10 empty.
        if (primera || o.tipo != tipo) {
            primera = false;
            tipo = o.tipo;
            agregar_fila(h);
            // Another type still has its empty row above, but no type line. The id 0 passed for a
            // type line keeps eleccion_agenda from taking it for an entry.
            if (tipo >= 1 && tipo <= 3)
                linea_agenda(h, nombre_tipo_agenda(tipo), true, 11, tipo == 1 ? naranja : celeste, AlineacionH::Centro,
                             false, 0);
        }
        QString texto = dia(o.inicio) + QStringLiteral(" - ") + o.tema;
        if (!o.procesado_por.isEmpty())
            texto += QStringLiteral(" Procesado por ") + o.procesado_por;
        linea_agenda(h, texto, false, 8, blanco, AlineacionH::Izquierda, o.procesada, o.id_agenda);
    }
    agregar_fila(h);
    agregar_fila(h);
    // Comes after the last row is added, so that the lock finds all of them in place.
    bloquear_hoja(h);
}

EleccionAgenda eleccion_agenda(const Hoja& h, int fila)
{
    EleccionAgenda e;
    // The title row is answered before the id column is looked at, since it carries no entry id.
    if (fila == 1) {
        e.agenda = true;
        return e;
    }
    if (fila < 1 || fila > h.filas())
        return e;
    const double id = h.numero(columnas_agenda, fila);
    // Type lines hold 0 and fall through, leaving the empty choice: agenda false and id_agenda 0.
    if (id >= 1) {
        e.id_agenda = static_cast<int>(id);
        // Takes the date back from the front of the line poner_agenda wrote ("DD/MM/YYYY -
        // subject"). Changing that beginning, or the format in dia, breaks this cut.
        e.inicio = h.texto(1, fila).left(10);
    }
    return e;
}

QString texto_info_sistema(const InfoSistema& info)
{
    // The join puts a line break between the five lines and none after the last. The AP mark makes
    // hh count on twelve hours, so 15:07 shows 03 as its hour.
    return QStringList{
        QStringLiteral("Version: ") + info.version,
        QStringLiteral("Hora: ") + dia(info.ahora.date()) + QLatin1Char(' ') +
            info.ahora.time().toString(QStringLiteral("hh:mm AP")),
        QStringLiteral("Ruta: ") + info.carpeta,
        QStringLiteral("Base de Datos: ") + info.base,
        QStringLiteral("Producto: ") + info.producto,
    }
        .join(QLatin1Char('\n'));
}

QString base_de_datos(const Conexion& c)
{
    return c.es_servidor() ? c.parametros().base : c.parametros().archivo;
}

EncabezadoEscritorio encabezado_escritorio(const DatosEmpresa& e)
{
    // The blank between the two parts is put in even when one is empty, so a company without tax
    // id gets a heading that starts with a blank.
    return {e.empresa_rif.trimmed() + QLatin1Char(' ') + e.empresa_razon_social.trimmed(),
            e.empresa_direccion.trimmed()};
}
