/*
 * Holds the frame's fixed tables (menus, commands, right-code groups, toolbar buttons) and the
 * lookups that run over them. Control names link the tables: a submenu row's `control` is the
 * `menu` of the rows under it, and grupos_menu() uses the same names when menus_habilitados()
 * turns the user's rights rows into controls. Each table is a function-local static built on first
 * call and handed out as const, so references and pointers into it stay valid while the program
 * runs. Hand-over values are only computed here; entregar() writes them.
 */
#include "shell/principal.h"

#include <QDate>

#include "bd/consulta.h"
#include "common/ajustes.h"
#include "common/auditoria.h"
#include "common/permisos.h"

namespace {

// Builds one row of comandos_menu() from plain literals. fromUtf8 carries the accents of captions
// such as "Préstamos", so this source has to stay encoded as UTF-8. Rows without a hand-over leave
// out the last argument.
ComandoMenu c(const char* menu, const char* control, const char* titulo, const char* permiso, const char* ventana,
              char tipo, Entrega entrega = Entrega::Nada)
{
    return {QString::fromUtf8(menu),
            QString::fromUtf8(control),
            QString::fromUtf8(titulo),
            QString::fromUtf8(permiso),
            QString::fromUtf8(ventana),
            tipo,
            entrega};
}

}  // namespace

// Only the fields a case assigns hold a value; an empty optional tells entregar() to leave that
// session field alone, while a 0 is a real value that overwrites it. `hoy` comes from the caller,
// so the result depends on the arguments alone.
ValoresEntrega valores_entrega(Entrega entrega, const QDate& hoy)
{
    ValoresEntrega v;
    switch (entrega) {
        case Entrega::Nada:
            break;
        case Entrega::SoloProcesosPeriodicos:
            v.filtro_procesos = 6;
            break;
        case Entrega::NingunTrabajador:
            v.id_trabajador = 0;
            break;
        // Clears the worker as well as setting the dates. With `hoy` on 17 March the range is 1
        // March to 17 March; on the first of a month both ends are the same day, so `desde` never
        // falls after `hasta`.
        case Entrega::MesEnCurso:
            v.id_trabajador = 0;
            v.desde = QDate(hoy.year(), hoy.month(), 1);
            v.hasta = hoy;
            break;
    }
    return v;
}

// Rows that omit the third value are visible, by the default in MenuPrincipal. The two hidden
// menus still have commands under their control names in comandos_menu().
const std::vector<MenuPrincipal>& menus_principales()
{
    static const std::vector<MenuPrincipal> m = {
        {QStringLiteral("mn_01"), QStringLiteral("Maestros")},
        {QStringLiteral("mn_02"), QStringLiteral("Procesos")},
        {QStringLiteral("mn_03"), QStringLiteral("Reportes")},
        {QStringLiteral("mn_04"), QStringLiteral("Configuración")},
        {QStringLiteral("mn_05"), QStringLiteral("Usuario")},
        {QStringLiteral("mn_31"), QStringLiteral("Ventanas")},
        {QStringLiteral("mn_ayuda"), QStringLiteral("Ayuda")},
        {QStringLiteral("mv_01"), QStringLiteral("Menú"), false},
        {QStringLiteral("mn_000"), QStringLiteral("Rnomina"), false},
    };
    return m;
}

// Row order matters beyond display: comando_de_ventana() takes the first suitable row, so moving
// or inserting a row for a window listed twice can change the right code it gets. Nesting is by
// name, not position: "mn_20" is an 'S' row inside "mn_03", and "Resumido" names "mn_20" as its
// menu. Right codes need not be unique; "Préstamos" and "Anticipos en Nóminas" share 11.003.005.
const std::vector<ComandoMenu>& comandos_menu()
{
    static const std::vector<ComandoMenu> t = {
        c("mn_01", "mn_06", "Procesos de Nóminas", "11.001.001", "FrmNomina", 'C'),
        c("mn_01", "mn_par", "Parentesco", "11.001.002", "FrmParentesco", 'D'),
        c("mn_01", "mn_07", "Cargos", "11.001.003", "FrmCargo", 'D'),
        c("mn_01", "mn_08", "Tipo de Empleados", "11.001.004", "Frm_tipo_empleado", 'D'),
        c("mn_01", "mn_09", "Turnos", "11.001.005", "FrmTurno", 'D'),
        c("mn_01", "mn_10", "Trabajadores", "11.001.006", "frmtrabdet", 'C'),
        c("mn_02", "mn_12", "Constantes", "11.002.001", "FrmConstantes", 'D'),
        c("mn_02", "mn_13", "Conceptos", "11.002.002", "FrmConceptos", 'D'),
        c("mn_02", "mn_ppn", "Procesar Pago", "11.002.003", "FrmPagoNomina", 'D'),
        c("mn_02", "mn_16", "Valores Manuales", "11.002.004", "FrmValorManual", 'C'),
        c("mn_02", "mn_pre", "Préstamos", "11.002.005", "FrmPrestamos", 'C'),
        c("mn_02", "mn_32", "Vacaciones", "11.002.006", "FrmProVacaciones", 'C'),
        c("mn_02", "mn_35", "Utilidades", "11.002.007", "FrmUtilidades", 'C'),
        c("mn_02", "mn_18", "Pre-Nómina", "79.599.430", "FrmPreNomina", '0', Entrega::SoloProcesosPeriodicos),
        c("mn_02", "mn_19", "Nómina", "11.002.009", "FrmNominaProcesada", 'C'),
        c("mn_02", "mn_34", "Liquidación", "11.002.010", "FrmLiquidacion", 'C'),
        c("mn_02", "mn_g02", "-", "", "", '-'),
        c("mn_02", "mn_cac", "Configuración Avanzada Conceptos", "11.002.011", "FrmCAC", 'D'),
        c("mn_02", "mn_msi", "Sueldo Integral", "11.002.012", "FrmSi", 'C'),
        c("mn_03", "mn_20", "Listado de Empleados", "11.003.001", "", 'S'),
        c("mn_20", "mn_ler", "Resumido", "11.003.001.001", "FrmRepEmpleados", 'C'),
        c("mn_20", "mn_led", "Detallado", "11.003.001.002", "FrmListEmp", 'C'),
        c("mn_20", "mn_rgp", "Grupo Familiar", "11.003.001.003", "FrmRepGF", 'C'),
        c("mn_03", "mn_21", "Total a Pagar a Trabajadores", "11.003.002", "FrmRepTe", '0'),
        c("mn_03", "mn_22", "Total a Pagar por Conceptos", "11.003.003", "FrmRepTc", '0'),
        c("mn_03", "mn_23", "Prestaciones", "11.003.004", "", 'S'),
        c("mn_23", "mn_pfi", "Fideicomiso", "11.003.004.001", "FrmRepPrestacion", 'C'),
        c("mn_23", "mn_lott", "LOTTT", "11.003.004.002", "FrmPrestacionLot", 'C'),
        c("mn_23", "mn_gla", "Garantía Literales A y B", "11.003.004.003", "FrmPrestFijo", 'C'),
        c("mn_03", "mn_24", "Préstamos", "11.003.005", "FrmRepPrestamo", 'C'),
        c("mn_03", "mn_aen", "Anticipos en Nóminas", "11.003.005", "FrmTrabAntRep", 'C'),
        c("mn_03", "mn_rnp", "Nóminas", "11.003.006", "FrmRNP", 'C'),
        c("mn_03", "mn_nomgcia", "Nómina Gerencia", "11.003.006", "FrmNominaGte", 'C'),
        c("mn_03", "mn_atxt", "Generar Archivo al Banco", "11.003.007", "FrmTxt", 'D'),
        c("mn_03", "mn_c01", "Conceptos", "11.003.008", "", 'S'),
        c("mn_c01", "mn_l01", "Listado", "11.003.008.001", "FrmRepConceptos", 'C'),
        c("mn_c01", "mn_l02", "Fórmulas", "11.003.008.002", "FrmRepFormula", '0'),
        c("mn_c01", "mn_ce", "Conceptos Especiales", "11.003.008.003", "FrmRepCE", 'C'),
        c("mn_c01", "mn_cgt", "Generados por Trabajador", "11.003.008.004", "FrmEmpxCon", '0', Entrega::MesEnCurso),
        c("mn_03", "mn_g1", "-", "", "", '-'),
        c("mn_03", "mn_ince", "INCES", "11.003.009", "FrmInces", 'C'),
        c("mn_03", "mn_islr", "ISLR", "11.003.010", "FrmRetenciones", 'C'),
        c("mn_03", "mn_rpa", "Registro Patronal de Asegurado", "11.003.011", "FrmRPA", 'C'),
        c("mn_03", "mn_libvac", "Libro de Vacaciones", "11.003.012", "FrmLibroVac", 'C'),
        c("mn_03", "mn_lgr", "Listado General", "11.003.013", "FrmRepGen", 'C'),
        c("mn_03", "mn_rhe", "Horas Extras", "11.003.014", "", 'S'),
        c("mn_rhe", "mn_rlhe", "Libro de Horas Extras", "11.003.014.001", "FrmLibroHE", 'C'),
        c("mn_rhe", "mn_rhepp", "Por Periodos", "11.003.014.002", "FrmRepHe", 'C'),
        c("mn_03", "mn_txtmf", "TXT", "11.003.015", "", 'S'),
        c("mn_txtmf", "mn_mintra", "Mintra", "11.003.015.001", "FrmMintra", 'C'),
        c("mn_txtmf", "mn_csivss", "Cambio de Salarios IVSS", "11.003.015.002", "FrmASIvss", 'C'),
        c("mn_txtmf", "mn_rnet", "RNET(Datos Laborales Fijos)", "11.003.015.003", "FrmRnet", 'C'),
        c("mn_txtmf", "mn_rnet2", "RNET(Datos Laborales Variables)", "11.003.015.004", "FrmRnet02", 'C'),
        c("mn_txtmf", "mn_faov", "FAOV", "11.003.015.005", "FrmFaov", 'C'),
        c("mn_txtmf", "mn_fdjp", "Fondo de Jubiliación y Pensión", "11.003.015.006", "FrmFdJ", 'C'),
        c("mn_03", "mn_arc", "ARC", "11.003.016", "FrmIslrProv", 'C'),
        c("mn_03", "mn_ari", "ARI", "11.003.017", "FrmAri", 'M', Entrega::NingunTrabajador),
        c("mn_03", "mn_g2", "-", "", "", '-'),
        c("mn_03", "mn_sys", "Sueldos y Salarios", "11.003.018", "FrmSdosBonos", 'C'),
        c("mn_03", "mn_aye", "Activos y Egresados", "11.003.019", "FrmActEgr", 'C'),
        c("mn_03", "mn_pyr", "Permisos y Reposos", "11.003.020", "FrmRepPer", 'C'),
        c("mn_03", "mn_cdm", "Cumpleañeros del Mes", "11.003.021", "FrmRepCum", 'C'),
        c("mn_03", "mn_con01", "Contabilidad", "11.003.022", "FrmContabilidad", 'C'),
        c("mn_03", "mn_hda", "Hoja de Asistencias", "11.003.023", "FrmAsistencia", 'C'),
        c("mn_03", "mn_tym", "Tallas y Medidas", "11.003.024", "FrmRepTallas", 'C'),
        c("mn_04", "mn_25", "Empresa", "11.004.001", "FrmEmpresa", 'D'),
        c("mn_04", "mn_26", "Tasa de Interés", "11.004.002", "FrmTasaInt", 'D'),
        c("mn_04", "mn_do", "Dólar", "06.009", "FrmDolar", 'M'),
        c("mn_04", "au_te", "Alícuota de Utilidades por Tipo Empleado", "", "FrmUtTE", 'D'),
        c("mn_04", "mn_27", "Días Feriados", "11.004.003", "FrmDiasF", 'D'),
        c("mn_04", "mn_vars", "Variación de Sueldos", "11.004.004", "FrmVarSdo", 'C'),
        c("mn_04", "mn_dt", "Días Trabajados", "11.004.005", "FrmDiastrab", 'C'),
        c("mn_04", "mn_cb", "Cuentas Bancarias", "11.004.006", "FrmCtaDetalles", 'C'),
        c("mn_04", "mn_acl", "Asignación Cuentas Contables en Lotes (Trabajadores)", "11.004.007", "FrmCtaTrab", 'D'),
        c("mn_04", "mn_acc", "Asignación Cuentas Contables en Lotes (Conceptos)", "11.004.008", "FrmConSCta", 'D'),
        c("mn_04", "mn_adl", "Asignar Descuento en Lotes", "11.004.009", "FrmDctoLote", 'D'),
        c("mn_05", "mn_28", "Crear Usuarios", "11.005.001", "FrmVend", 'D'),
        c("mn_05", "mn_29", "Cambiar de Empresa", "11.005.002", "frmODBCLogon", 'M'),
        c("mn_05", "mn_30", "Auditoría", "11.005.003", "FrmRepAuditoria", 'C'),
        c("mn_05", "mn_smt", "Solicitud de Mantenimiento", "11.005.004", "FrmDetMtto", 'C'),
        c("mn_ayuda", "mn_vayuda", "Ver Ayuda", "", "FrmVayuda", 'M'),
        c("mn_ayuda", "mn_acerca", "Acerca de", "", "frmAcercade", 'M'),
        c("mv_01", "mv_02", "Datos Adicionales", "", "FrmVacDes", 'D'),
        // Counted as "FrmTrab"; the worker record is "frmTrab".
        c("mv_01", "mv_03", "Datos del Trabajador", "", "FrmTrab", 'D'),
        c("mn_000", "mn_001", "Imprimir Recibo", "", "FrmNominaProcesada", 'O'),
    };
    return t;
}

// A single pass that returns at once on a match with a right code and otherwise remembers the
// first match without one. "FrmNominaProcesada" is named by "mn_19" (11.002.009) and by "mn_001"
// (no code), and gets "mn_19"; "FrmTrab" matches only "mv_03" and gets that row, whose code is
// empty. The pointer refers to the static table, so the caller must not delete it.
const ComandoMenu* comando_de_ventana(const QString& ventana)
{
    const ComandoMenu* primero = nullptr;
    for (const ComandoMenu& c : comandos_menu()) {
        // Submenus and separators have an empty window name, so without the type test an empty
        // `ventana` would match them, and "mn_20" with its group code would be returned instead of
        // nullptr.
        if (c.tipo == 'S' || c.tipo == '-' || c.ventana.compare(ventana, Qt::CaseInsensitive) != 0)
            continue;
        if (!c.permiso.isEmpty())
            return &c;
        if (!primero)
            primero = &c;
    }
    return primero;
}

// These names need their own test because the command table does not restrict them: "FrmVayuda"
// has a row with an empty right code and "FrmVentAyuda" has no row at all. The answer concerns the
// window only; the caller still has to look at the user's type.
bool solo_administradores(const QString& ventana)
{
    return ventana.compare(QLatin1String("FrmVayuda"), Qt::CaseInsensitive) == 0 ||
           ventana.compare(QLatin1String("FrmVentAyuda"), Qt::CaseInsensitive) == 0;
}

QString direccion_enlaces()
{
    return leer_ajuste(QStringLiteral("Tazvel"), QStringLiteral("Enlaces"), QStringLiteral("Direccion"),
                       QStringLiteral("https://www.tazvel.com/enlaces.html"));
}

// Codes must be spelled exactly as in menu.codigo, because menus_habilitados() compares whole
// strings. The submenu entries repeat the code and control of their 'S' rows in comandos_menu()
// (11.003.001 with "mn_20"), so a new submenu needs a row in both tables before its right can
// enable it. "Ventanas", "Ayuda" and the context menus have no entry and so never come out of
// menus_habilitados().
const std::vector<GrupoMenu>& grupos_menu()
{
    static const std::vector<GrupoMenu> g = {
        {QStringLiteral("11.001"), QStringLiteral("mn_01"), QStringLiteral("Maestros")},
        {QStringLiteral("11.002"), QStringLiteral("mn_02"), QStringLiteral("Procesos")},
        {QStringLiteral("11.003"), QStringLiteral("mn_03"), QStringLiteral("Reportes")},
        {QStringLiteral("11.004"), QStringLiteral("mn_04"), QStringLiteral("Configuración")},
        {QStringLiteral("11.005"), QStringLiteral("mn_05"), QStringLiteral("Usuario")},
        {QStringLiteral("11.003.001"), QStringLiteral("mn_20"), QStringLiteral("Listado de Empleados")},
        {QStringLiteral("11.003.004"), QStringLiteral("mn_23"), QStringLiteral("Prestaciones")},
        {QStringLiteral("11.003.008"), QStringLiteral("mn_c01"), QStringLiteral("Conceptos")},
        {QStringLiteral("11.003.014"), QStringLiteral("mn_rhe"), QStringLiteral("Horas Extras")},
        {QStringLiteral("11.003.015"), QStringLiteral("mn_txtmf"), QStringLiteral("TXT")},
    };
    return g;
}

// An error means the key or the query failed; an empty set without error means the user has none
// of the listed groups, and callers must tell the two apart. A key that cannot be made from
// `tipo_codigo` returns before the query runs.
Resultado<QSet<QString>> menus_habilitados(Conexion& c, const QString& tipo_codigo)
{
    const auto clave = clave_usuario(tipo_codigo);
    if (!clave)
        return clave.error();
    // Named so that it lives until the function returns, spanning the query and the reading of its
    // rows; an unnamed temporary would be destroyed on this line.
    const LecturaPermisos leyendo(c);
    Consulta q(c, QStringLiteral("select b.codigo from permisologia as a\r\n"
                                 "inner join menu as b\r\n"
                                 "on a.men_id=b.codigo\r\n"
                                 "where principal=-1\r\n"
                                 "and b.codigo like '11%'\r\n"
                                 "and a.codigo=?\r\n"
                                 "and a.tipo=?\r\n"));
    // The placeholders take codigo first and tipo second, the reverse of the order in which the
    // key holds them.
    if (!q.ejecutar({clave->second, clave->first}))
        return q.fallo();
    QSet<QString> r;
    while (q.siguiente()) {
        const QString codigo_menu = q.texto(0);
        // Matching is exact: a row for 11.003 enables "mn_03" and not its submenus, which need
        // rows of their own. Codes absent from the table add nothing, and repeated rows collapse
        // in the set.
        for (const GrupoMenu& g : grupos_menu()) {
            if (g.codigo == codigo_menu)
                r.insert(g.control);
        }
    }
    return r;
}

void registrar_entrada(Conexion& c, const Contexto& contexto)
{
    registrar_auditoria(c, contexto, QStringLiteral("Entró al Sistema"), QStringLiteral("Maestros"));
}

// `imagen` is independent of the row's position, so rows can move without renumbering: "Guardar"
// comes fifth and uses picture 2. Look buttons up by key, not caption, as the two can differ
// ("usados" for "Más Usados").
const std::vector<BotonBarra>& botones_barra()
{
    static const std::vector<BotonBarra> b = {
        {QStringLiteral("Ver"), QStringLiteral("Ver"), QStringLiteral("Ver información del reporte seleccionado"), 15},
        {QStringLiteral("Imprimir"), QStringLiteral("Imprimir"),
         QStringLiteral("Imprimir información del reporte seleccionado"), 16},
        {QStringLiteral("Exportar"), QStringLiteral("Exportar Excel"), QStringLiteral("Exporta los reportes a Excel"),
         17},
        {QString(), QString(), QString(), 0},
        {QStringLiteral("Guardar"), QStringLiteral("Guardar"), QStringLiteral("Guarda los registros seleccionados"), 2},
        {QStringLiteral("Eliminar"), QStringLiteral("Eliminar"), QStringLiteral("Elimina la información seleccionada"),
         4},
        {QStringLiteral("Inicio"), QStringLiteral("Inicio"), QStringLiteral("Vuelve al menú principal"), 18},
        {QStringLiteral("Enlaces"), QStringLiteral("Enlaces"), QString(), 9},
        {QStringLiteral("usados"), QStringLiteral("Más Usados"), QStringLiteral("Formularios más usados en el sistema"),
         3},
        {QStringLiteral("Salir"), QStringLiteral("Salir"), QStringLiteral("Salir del Sistema Tazvel Payroll"), 19},
    };
    return b;
}
