/*
 * Turns a failed database statement into a message a clerk can read, in Spanish, for both SQLite
 * and a MySQL-family server. The raw error comes in through error_base, which copies the driver's
 * code and text and reads the verb and table out of the SQL. motivo_fallo then reduces it to a
 * MotivoFallo, and traducir_fallo joins what could not be done (no_se_pudo) to why (razon). Two
 * static tables supply the words: one names the rows of a table, the other captions its columns.
 * Their keys are lower case, so names taken from SQL or driver text are lowered before lookup. The
 * driver's own text is not shown in the message but travels with the Fallo as its detail.
 */
#include "bd/fallos_base.h"

#include <sqlite3.h>

#include <QHash>
#include <QRegularExpression>
#include <QSqlError>

namespace {

// Both pointers refer to string literals, so nothing here owns or frees memory. The text is UTF-8
// with accents and has to be read with QString::fromUtf8. The leading article is also data:
// uno_cualquiera swaps it for an indefinite one and no_se_pudo reads the number of its verb from
// it, so a new phrase must open with "el ", "la ", "los " or "las ".
struct Registro {
    const char* uno;    // a row, with its article
    // Follows "está en uso en " when a row can't be deleted, so it has to read well there, as in
    // "está en uso en los contratos".
    const char* todos;  // the table's rows
};

// Every table of the company database by what its rows are.
const QHash<QString, Registro>& registros()
{
    // Built once, on the first call, and shared from then on. Keys must be lower case because
    // nombre_registro and nombre_registros lower the name they look up; a key with a capital would
    // not be found. Where the singular phrase is itself plural, as for "empresa" ("los datos de la
    // empresa"), the verb in no_se_pudo follows it: "No se pudieron guardar los datos de la
    // empresa".
    static const QHash<QString, Registro> r = {
        {QStringLiteral("activo_fijo"), {"el activo fijo", "los activos fijos"}},
        {QStringLiteral("activo_fijo_dep"),
         {"la depreciación del activo fijo", "las depreciaciones de los activos fijos"}},
        {QStringLiteral("adiccontrato"), {"el adicional del contrato", "los adicionales de los contratos"}},
        {QStringLiteral("age_usuario"),
         {"la entrada de la agenda del usuario", "las entradas de la agenda de los usuarios"}},
        {QStringLiteral("agenda"), {"la entrada de la agenda", "las entradas de la agenda"}},
        {QStringLiteral("alm_art"), {"el almacén", "los almacenes"}},
        {QStringLiteral("articulos"), {"el artículo", "los artículos"}},
        {QStringLiteral("autcliente"), {"el familiar del trabajador", "los familiares de los trabajadores"}},
        {QStringLiteral("autcontrato"), {"el beneficiario del contrato", "los beneficiarios de los contratos"}},
        {QStringLiteral("bajcontrato"), {"la baja del contrato", "las bajas de los contratos"}},
        {QStringLiteral("bancos"), {"el banco", "los bancos"}},
        {QStringLiteral("beneficiarios"), {"el beneficiario", "los beneficiarios"}},
        {QStringLiteral("campus"), {"la sucursal", "las sucursales"}},
        {QStringLiteral("cb_nro_cheques"), {"el número de cheque", "los números de cheque"}},
        {QStringLiteral("cc_ppto_mes"),
         {"el presupuesto mensual del centro de costo", "los presupuestos mensuales de los centros de costo"}},
        {QStringLiteral("celula"), {"la célula", "las células"}},
        {QStringLiteral("cementerio"), {"el cementerio", "los cementerios"}},
        {QStringLiteral("centro_costo"), {"el centro de costo", "los centros de costo"}},
        {QStringLiteral("cierre_adm"), {"el cierre administrativo", "los cierres administrativos"}},
        {QStringLiteral("cirugia"), {"la cirugía", "las cirugías"}},
        {QStringLiteral("ciudad"), {"la ciudad", "las ciudades"}},
        {QStringLiteral("clasificacion"), {"la clasificación", "las clasificaciones"}},
        {QStringLiteral("clientes"), {"el cliente", "los clientes"}},
        {QStringLiteral("cnotas"), {"la nota del escritorio", "las notas del escritorio"}},
        {QStringLiteral("cod_imp"), {"el código de impuesto", "los códigos de impuesto"}},
        {QStringLiteral("comision"), {"la comisión", "las comisiones"}},
        {QStringLiteral("consolidado"), {"el consolidado", "los consolidados"}},
        {QStringLiteral("contactos"), {"el contacto", "los contactos"}},
        {QStringLiteral("conversion"), {"la conversión de unidades", "las conversiones de unidades"}},
        {QStringLiteral("cppv"),
         {"la comisión del vendedor por artículo", "las comisiones de los vendedores por artículo"}},
        {QStringLiteral("cta_adicional"), {"el tipo de cuenta adicional", "los tipos de cuenta adicional"}},
        {QStringLiteral("cta_prod"), {"la cuenta de producción", "las cuentas de producción"}},
        {QStringLiteral("ctroc_ctac"),
         {"la cuenta contable del centro de costo", "las cuentas contables de los centros de costo"}},
        {QStringLiteral("cuentas_bancarias"), {"la cuenta bancaria", "las cuentas bancarias"}},
        {QStringLiteral("cuentas_bancarias_edo_cta"),
         {"el saldo del estado de cuenta", "los saldos de los estados de cuenta"}},
        {QStringLiteral("cy_art_prin"), {"el artículo principal", "los artículos principales"}},
        {QStringLiteral("cy_correlativos"), {"la numeración de los documentos", "las numeraciones de los documentos"}},
        {QStringLiteral("cy_dia"), {"el reporte Z del día", "los reportes Z de los días"}},
        {QStringLiteral("deduccion"), {"la deducción", "las deducciones"}},
        {QStringLiteral("destino"), {"el destino", "los destinos"}},
        {QStringLiteral("det_mov_inv"),
         {"la línea del movimiento de inventario", "las líneas de los movimientos de inventario"}},
        {QStringLiteral("det_serv_die"),
         {"la cuenta del diezmo por tipo de servicio", "las cuentas de los diezmos por tipo de servicio"}},
        {QStringLiteral("diezmos"), {"el diezmo", "los diezmos"}},
        {QStringLiteral("division"), {"la división", "las divisiones"}},
        {QStringLiteral("doc_personalizado"), {"el documento personalizado", "los documentos personalizados"}},
        {QStringLiteral("dpto"), {"el departamento", "los departamentos"}},
        {QStringLiteral("ejer_economico"), {"el ejercicio económico", "los ejercicios económicos"}},
        {QStringLiteral("empresa"), {"los datos de la empresa", "los datos de la empresa"}},
        {QStringLiteral("enc_asiento"), {"el asiento contable", "los asientos contables"}},
        {QStringLiteral("enc_compromiso"), {"el compromiso", "los compromisos"}},
        {QStringLiteral("enc_cxc"), {"el ingreso", "los ingresos"}},
        {QStringLiteral("enc_cxp"), {"el egreso", "los egresos"}},
        {QStringLiteral("enc_liquidacion"), {"la liquidación", "las liquidaciones"}},
        {QStringLiteral("enc_mov_inv"), {"el movimiento de inventario", "los movimientos de inventario"}},
        {QStringLiteral("enc_relmat"), {"la relación de materiales", "las relaciones de materiales"}},
        {QStringLiteral("enc_servicios"), {"el servicio realizado", "los servicios realizados"}},
        {QStringLiteral("enc_solicitud"), {"la solicitud de materiales", "las solicitudes de materiales"}},
        {QStringLiteral("enccomision"), {"la tabla de comisiones", "las tablas de comisiones"}},
        {QStringLiteral("enccomponente"), {"la lista de componentes", "las listas de componentes"}},
        {QStringLiteral("enccompra"), {"la compra", "las compras"}},
        {QStringLiteral("enccontrato"), {"el contrato", "los contratos"}},
        {QStringLiteral("encruta"), {"la ruta", "las rutas"}},
        {QStringLiteral("enctarifa"), {"la tarifa", "las tarifas"}},
        {QStringLiteral("encventa"), {"la venta", "las ventas"}},
        {QStringLiteral("estado"), {"el estado", "los estados"}},
        {QStringLiteral("fac_aduana"), {"el gasto de aduana de la factura", "los gastos de aduana de las facturas"}},
        {QStringLiteral("fletes"), {"el flete", "los fletes"}},
        {QStringLiteral("flujo_efectivo"), {"la partida del flujo de efectivo", "las partidas del flujo de efectivo"}},
        {QStringLiteral("fuentes"), {"la fuente", "las fuentes"}},
        {QStringLiteral("grupo_activo_fijo"), {"el grupo de activos fijos", "los grupos de activos fijos"}},
        {QStringLiteral("imp_mun"), {"el impuesto municipal", "los impuestos municipales"}},
        {QStringLiteral("ipc"), {"el índice de precios", "los índices de precios"}},
        {QStringLiteral("iva"), {"la tasa de IVA", "las tasas de IVA"}},
        {QStringLiteral("lae"), {"la actividad económica", "las actividades económicas"}},
        {QStringLiteral("lista_precio"), {"la lista de precios", "las listas de precios"}},
        {QStringLiteral("mano_obra"), {"el registro de mano de obra", "los registros de mano de obra"}},
        {QStringLiteral("maquinaria"), {"la máquina", "las máquinas"}},
        {QStringLiteral("marca"), {"la marca", "las marcas"}},
        {QStringLiteral("mas_usados"), {"la ventana más usada", "las ventanas más usadas"}},
        {QStringLiteral("med_cli"), {"la clínica", "las clínicas"}},
        {QStringLiteral("medico"), {"el médico", "los médicos"}},
        {QStringLiteral("menu"), {"la opción del menú", "las opciones del menú"}},
        {QStringLiteral("mes_lae"),
         {"la declaración mensual de actividades económicas", "las declaraciones mensuales de actividades económicas"}},
        {QStringLiteral("miembro"), {"el miembro", "los miembros"}},
        {QStringLiteral("modcontrato"), {"la modificación del contrato", "las modificaciones de los contratos"}},
        {QStringLiteral("nacionalidad"), {"la nacionalidad", "las nacionalidades"}},
        {QStringLiteral("ncomp"), {"la nota compartida", "las notas compartidas"}},
        {QStringLiteral("nota_mtto"), {"la nota del mantenimiento", "las notas de los mantenimientos"}},
        {QStringLiteral("notas"), {"la nota", "las notas"}},
        {QStringLiteral("obras"), {"la obra", "las obras"}},
        {QStringLiteral("oper_prod"), {"la operación de producción", "las operaciones de producción"}},
        {QStringLiteral("orden_prod"), {"la orden de producción", "las órdenes de producción"}},
        {QStringLiteral("ot_direccion"), {"la dirección del cliente", "las direcciones de los clientes"}},
        {QStringLiteral("parcontrato"), {"la parcela del contrato", "las parcelas de los contratos"}},
        {QStringLiteral("parentesco"), {"el parentesco", "los parentescos"}},
        {QStringLiteral("permisologia"), {"el permiso del usuario", "los permisos de los usuarios"}},
        {QStringLiteral("plan_cuentas"), {"la cuenta contable", "las cuentas contables"}},
        {QStringLiteral("plan_finan"), {"el plan de financiamiento", "los planes de financiamiento"}},
        {QStringLiteral("plan_finan_adic"),
         {"el adicional del plan de financiamiento", "los adicionales de los planes de financiamiento"}},
        {QStringLiteral("plan_finan_asoc"),
         {"el asociado del plan de financiamiento", "los asociados de los planes de financiamiento"}},
        {QStringLiteral("plan_finan_det"),
         {"el artículo del plan de financiamiento", "los artículos de los planes de financiamiento"}},
        {QStringLiteral("plan_mtto"), {"el plan de mantenimiento", "los planes de mantenimiento"}},
        {QStringLiteral("poliza"), {"la póliza", "las pólizas"}},
        {QStringLiteral("presentacion"), {"la presentación", "las presentaciones"}},
        {QStringLiteral("pro_usuario"), {"el proceso del usuario", "los procesos de los usuarios"}},
        {QStringLiteral("proceso"), {"el proceso", "los procesos"}},
        {QStringLiteral("profesion"), {"la profesión", "las profesiones"}},
        {QStringLiteral("proveedor"), {"el proveedor", "los proveedores"}},
        {QStringLiteral("rel_cob"), {"la relación de cobranza", "las relaciones de cobranza"}},
        {QStringLiteral("rel_gto"), {"la relación de gastos", "las relaciones de gastos"}},
        {QStringLiteral("religion"), {"la religión", "las religiones"}},
        {QStringLiteral("ren_asiento"), {"la línea del asiento contable", "las líneas de los asientos contables"}},
        {QStringLiteral("ren_cir"), {"la línea de la cirugía", "las líneas de las cirugías"}},
        {QStringLiteral("ren_compromiso"), {"la cuota del compromiso", "las cuotas de los compromisos"}},
        {QStringLiteral("ren_cxc"), {"la línea del ingreso", "las líneas de los ingresos"}},
        {QStringLiteral("ren_cxp"), {"la línea del egreso", "las líneas de los egresos"}},
        {QStringLiteral("ren_liquidacion"), {"la línea de la liquidación", "las líneas de las liquidaciones"}},
        {QStringLiteral("ren_mod"),
         {"la línea del registro de mano de obra", "las líneas de los registros de mano de obra"}},
        {QStringLiteral("ren_notas"), {"la nota del trabajador", "las notas de los trabajadores"}},
        {QStringLiteral("ren_op"), {"la línea de la orden de producción", "las líneas de las órdenes de producción"}},
        {QStringLiteral("ren_relmat"),
         {"la línea de la relación de materiales", "las líneas de las relaciones de materiales"}},
        {QStringLiteral("ren_servicios"),
         {"la línea del servicio realizado", "las líneas de los servicios realizados"}},
        {QStringLiteral("ren_solicitud"),
         {"la línea de la solicitud de materiales", "las líneas de las solicitudes de materiales"}},
        {QStringLiteral("rencomision"),
         {"el tramo de la tabla de comisiones", "los tramos de las tablas de comisiones"}},
        {QStringLiteral("rencomponente"), {"el componente", "los componentes"}},
        {QStringLiteral("rencompra"), {"la línea de la compra", "las líneas de las compras"}},
        {QStringLiteral("rencontrato"), {"la cuota del contrato", "las cuotas de los contratos"}},
        {QStringLiteral("renruta"), {"la línea de la ruta", "las líneas de las rutas"}},
        {QStringLiteral("rentarifa"), {"el tramo de la tarifa", "los tramos de las tarifas"}},
        {QStringLiteral("renventa"), {"la línea de la venta", "las líneas de las ventas"}},
        {QStringLiteral("requisicion"), {"la requisición", "las requisiciones"}},
        {QStringLiteral("responsable"), {"el responsable", "los responsables"}},
        {QStringLiteral("ret_anuladas"), {"la retención anulada", "las retenciones anuladas"}},
        {QStringLiteral("ret_islr"), {"la retención de ISLR", "las retenciones de ISLR"}},
        {QStringLiteral("ret_iva"), {"la retención de IVA", "las retenciones de IVA"}},
        {QStringLiteral("seriecontrato"), {"la serie de contratos", "las series de contratos"}},
        {QStringLiteral("seriecontrato_pers"),
         {"el campo impreso de la serie de contratos", "los campos impresos de las series de contratos"}},
        {QStringLiteral("serv_aduana"), {"el servicio de aduana", "los servicios de aduana"}},
        {QStringLiteral("serv_diarios"), {"el servicio diario", "los servicios diarios"}},
        {QStringLiteral("servicio"), {"el servicio", "los servicios"}},
        {QStringLiteral("sol_mtto"), {"la solicitud de mantenimiento", "las solicitudes de mantenimiento"}},
        {QStringLiteral("sub_articulos"), {"el subartículo", "los subartículos"}},
        {QStringLiteral("td_vend"), {"el tipo de documento del usuario", "los tipos de documento de los usuarios"}},
        {QStringLiteral("tipo_celula"), {"el tipo de célula", "los tipos de célula"}},
        {QStringLiteral("tipo_centro_costo"), {"el tipo de centro de costo", "los tipos de centro de costo"}},
        {QStringLiteral("tipo_doc"), {"el tipo de documento", "los tipos de documento"}},
        {QStringLiteral("tipo_doc_nro"),
         {"la numeración del tipo de documento", "las numeraciones de los tipos de documento"}},
        {QStringLiteral("tipo_doc_pers"),
         {"el campo impreso del tipo de documento", "los campos impresos de los tipos de documento"}},
        {QStringLiteral("tipo_servicio"), {"el tipo de servicio", "los tipos de servicio"}},
        {QStringLiteral("tipoart"), {"el tipo de artículo", "los tipos de artículo"}},
        {QStringLiteral("trab_acum"), {"la variable acumuladora", "las variables acumuladoras"}},
        {QStringLiteral("trab_ant_per"), {"el reporte de anticipos", "los reportes de anticipos"}},
        {QStringLiteral("trab_asistencia"), {"la asistencia del trabajador", "las asistencias de los trabajadores"}},
        {QStringLiteral("trab_auditoria"), {"la línea de la auditoría", "las líneas de la auditoría"}},
        {QStringLiteral("trab_cargos"), {"el cargo", "los cargos"}},
        {QStringLiteral("trab_conceptos"), {"el concepto", "los conceptos"}},
        {QStringLiteral("trab_conceptos_ppto"),
         {"la partida presupuestaria del concepto", "las partidas presupuestarias de los conceptos"}},
        {QStringLiteral("trab_constantes"), {"la constante", "las constantes"}},
        {QStringLiteral("trab_convenio"), {"el convenio del trabajador", "los convenios de los trabajadores"}},
        {QStringLiteral("trab_cta"),
         {"la cuenta adicional del trabajador", "las cuentas adicionales de los trabajadores"}},
        {QStringLiteral("trab_datos_adicionales"),
         {"los datos adicionales del trabajador", "los datos adicionales de los trabajadores"}},
        {QStringLiteral("trab_dia_feriado"), {"el día feriado", "los días feriados"}},
        {QStringLiteral("trab_dias_falto"),
         {"la inasistencia del trabajador", "las inasistencias de los trabajadores"}},
        {QStringLiteral("trab_dias_trabajados"), {"el día trabajado", "los días trabajados"}},
        {QStringLiteral("trab_dscto_prestamo"), {"el préstamo", "los préstamos"}},
        {QStringLiteral("trab_filtros"), {"el filtro de conceptos", "los filtros de conceptos"}},
        {QStringLiteral("trab_he"), {"los límites de las horas extra", "los límites de las horas extra"}},
        {QStringLiteral("trab_hist_sdo"),
         {"el cambio de sueldo del trabajador", "los cambios de sueldo de los trabajadores"}},
        {QStringLiteral("trab_intereses"), {"los intereses de prestaciones", "los intereses de prestaciones"}},
        {QStringLiteral("trab_liq_cuota"),
         {"la cuota que tomó la liquidación", "las cuotas que tomaron las liquidaciones"}},
        {QStringLiteral("trab_nomina"), {"el movimiento de nómina", "los movimientos de nómina"}},
        {QStringLiteral("trab_observacion"),
         {"la observación del trabajador", "las observaciones de los trabajadores"}},
        {QStringLiteral("trab_pago_unico"), {"el registro del pago", "los registros de los pagos"}},
        {QStringLiteral("trab_permisos"), {"el permiso del trabajador", "los permisos de los trabajadores"}},
        {QStringLiteral("trab_personalizado"), {"la lista de trabajadores", "las listas de trabajadores"}},
        {QStringLiteral("trab_ppto"), {"la partida del presupuesto", "las partidas del presupuesto"}},
        {QStringLiteral("trab_ppto_mes"),
         {"el presupuesto mensual de la partida", "los presupuestos mensuales de las partidas"}},
        {QStringLiteral("trab_pre_nomina"), {"la línea de la prenómina", "las líneas de la prenómina"}},
        {QStringLiteral("trab_proceso_calendario"), {"el período del calendario", "los períodos del calendario"}},
        {QStringLiteral("trab_resultados"), {"el resultado", "los resultados"}},
        {QStringLiteral("trab_retencion"), {"la retención", "las retenciones"}},
        {QStringLiteral("trab_si"),
         {"el sueldo integral del trabajador", "los sueldos integrales de los trabajadores"}},
        {QStringLiteral("trab_tasa_interes"), {"la tasa de interés", "las tasas de interés"}},
        {QStringLiteral("trab_the"), {"la hora extra del trabajador", "las horas extra de los trabajadores"}},
        {QStringLiteral("trab_tipo_empleado"), {"el tipo de trabajador", "los tipos de trabajador"}},
        {QStringLiteral("trab_tipo_nomina"), {"el tipo de nómina", "los tipos de nómina"}},
        {QStringLiteral("trab_turno"), {"el turno", "los turnos"}},
        {QStringLiteral("trab_turno_renglon"), {"el día del turno", "los días de los turnos"}},
        {QStringLiteral("trab_vacaciones"), {"las vacaciones del trabajador", "las vacaciones de los trabajadores"}},
        {QStringLiteral("trab_valor_manual"), {"el valor manual", "los valores manuales"}},
        {QStringLiteral("trab_variables"), {"la variable", "las variables"}},
        {QStringLiteral("trab_variables_formulas"),
         {"el valor de la variable de la fórmula", "los valores de las variables de las fórmulas"}},
        {QStringLiteral("trab_variables_sistema"), {"la variable del sistema", "las variables del sistema"}},
        {QStringLiteral("trabajador"), {"el trabajador", "los trabajadores"}},
        {QStringLiteral("transporte"), {"el transporte", "los transportes"}},
        {QStringLiteral("ubicacion"), {"la ubicación", "las ubicaciones"}},
        {QStringLiteral("unidad"), {"la unidad", "las unidades"}},
        {QStringLiteral("uti_te"),
         {"el valor de utilidades del tipo de trabajador", "los valores de utilidades de los tipos de trabajador"}},
        {QStringLiteral("vehiculo"), {"el vehículo", "los vehículos"}},
        {QStringLiteral("vendedores"), {"el usuario", "los usuarios"}},
        {QStringLiteral("zonas"), {"la zona", "las zonas"}},
    };
    // The reference matters: the lookups call registros() twice, once for constFind and once for
    // constEnd, and the two iterators can be compared because both belong to this one static hash.
    // Returning a copy would leave the first iterator dangling.
    return r;
}

// The fields a refusal may name (a value missing or too long), as the
// windows caption them, by table and column in lower case. A column not
// here is never named: the clerk reads "falta un dato obligatorio".
const QHash<QString, const char*>& campos()
{
    // The key is "tabla.columna", joined with a dot exactly as nombre_campo builds it. The table
    // is part of the key because the same column name is captioned differently from one table to
    // another: "codigo" is "Número de cuenta" in cuentas_bancarias but "Código" in plan_cuentas.
    // The captions are UTF-8 literals.
    static const QHash<QString, const char*> r = {
        {QStringLiteral("agenda.age_cat"), "Categoría"},
        {QStringLiteral("agenda.age_ini"), "Fecha de inicio"},
        {QStringLiteral("agenda.age_not"), "Nota"},
        {QStringLiteral("agenda.age_tem"), "Tema"},
        {QStringLiteral("agenda.age_tip"), "Tipo"},
        {QStringLiteral("bancos.descripcion"), "Descripción"},
        {QStringLiteral("beneficiarios.benef_descrip"), "Descripción"},
        {QStringLiteral("campus.cam_des"), "Descripción"},
        {QStringLiteral("centro_costo.descripcion"), "Descripción"},
        {QStringLiteral("ciudad.ciu_des"), "Descripción"},
        {QStringLiteral("ciudad.ciu_edo"), "Estado"},
        {QStringLiteral("clasificacion.cla_des"), "Descripción"},
        {QStringLiteral("cnotas.cno_des"), "Nota"},
        {QStringLiteral("cta_adicional.cta_des"), "Descripción"},
        {QStringLiteral("cuentas_bancarias.codigo"), "Número de cuenta"},
        {QStringLiteral("doc_personalizado.observacion"), "Observación"},
        {QStringLiteral("doc_personalizado.referencia"), "Referencia"},
        {QStringLiteral("doc_personalizado.ruta"), "Archivo"},
        {QStringLiteral("dpto.dpt_des"), "Descripción"},
        {QStringLiteral("enc_asiento.as_descripcion"), "Descripción"},
        {QStringLiteral("enc_cxp.beneficiario"), "Beneficiario"},
        {QStringLiteral("enc_cxp.fecha"), "Fecha"},
        {QStringLiteral("enc_cxp.nro_mov"), "Número"},
        {QStringLiteral("enc_liquidacion.liq_dia"), "Días"},
        {QStringLiteral("enc_liquidacion.liq_egr"), "Fecha de egreso"},
        {QStringLiteral("enc_liquidacion.liq_mov"), "Motivo"},
        {QStringLiteral("enc_liquidacion.liq_sdi"), "Sueldo diario"},
        {QStringLiteral("enc_liquidacion.liq_sdo"), "Sueldo mensual"},
        {QStringLiteral("enc_liquidacion.liq_sin"), "Sueldo integral"},
        {QStringLiteral("enc_liquidacion.liq_trab"), "Trabajador"},
        {QStringLiteral("estado.est_des"), "Descripción"},
        {QStringLiteral("maquinaria.maq_car"), "Características"},
        {QStringLiteral("maquinaria.maq_cod"), "Código"},
        {QStringLiteral("maquinaria.maq_des"), "Descripción"},
        {QStringLiteral("nacionalidad.nac_des"), "Descripción"},
        {QStringLiteral("notas.not_des"), "Descripción"},
        {QStringLiteral("obras.obr_des"), "Descripción"},
        {QStringLiteral("obras.obr_obs"), "Observación"},
        {QStringLiteral("parentesco.despar"), "Descripción"},
        {QStringLiteral("plan_cuentas.codigo"), "Código"},
        {QStringLiteral("plan_cuentas.descripcion"), "Descripción"},
        {QStringLiteral("profesion.pro_des"), "Descripción"},
        {QStringLiteral("religion.rel_des"), "Descripción"},
        {QStringLiteral("ren_cxp.descripcion"), "Descripción"},
        {QStringLiteral("ren_cxp.monto"), "Monto"},
        {QStringLiteral("ren_liquidacion.ren_cc"), "Cuenta contable"},
        {QStringLiteral("ren_liquidacion.ren_des"), "Descripción"},
        {QStringLiteral("ren_liquidacion.ren_dia"), "Días"},
        {QStringLiteral("ren_liquidacion.ren_mon"), "Monto"},
        {QStringLiteral("ren_notas.fecha"), "Fecha"},
        {QStringLiteral("ren_notas.observacion"), "Observación"},
        {QStringLiteral("sol_mtto.man_dpto"), "Departamento"},
        {QStringLiteral("sol_mtto.man_fecha"), "Fecha"},
        {QStringLiteral("sol_mtto.man_obs"), "Observación"},
        {QStringLiteral("sol_mtto.man_tipo"), "Tipo"},
        {QStringLiteral("sol_mtto.man_trab"), "Trabajador"},
        {QStringLiteral("trab_acum.acu_cod"), "Código"},
        {QStringLiteral("trab_acum.acu_con"), "Concepto"},
        {QStringLiteral("trab_acum.acu_des"), "Descripción"},
        {QStringLiteral("trab_cargos.descripcion"), "Descripción"},
        {QStringLiteral("trab_cargos.id_cargo"), "Código"},
        {QStringLiteral("trab_conceptos.descripcion"), "Descripción"},
        {QStringLiteral("trab_conceptos.formula"), "Fórmula"},
        {QStringLiteral("trab_conceptos.id_concepto"), "Código"},
        {QStringLiteral("trab_constantes.descripcion"), "Descripción"},
        {QStringLiteral("trab_constantes.id_constante"), "Código"},
        {QStringLiteral("trab_convenio.con_fecha"), "Fecha"},
        {QStringLiteral("trab_convenio.con_int"), "Interés"},
        {QStringLiteral("trab_convenio.con_trab"), "Trabajador"},
        {QStringLiteral("trab_cta.trc_cble"), "Cuenta contable"},
        {QStringLiteral("trab_cta.trc_cta"), "Cuenta adicional"},
        {QStringLiteral("trab_cta.trc_trab"), "Trabajador"},
        {QStringLiteral("trab_datos_adicionales.id_trabajador"), "Trabajador"},
        {QStringLiteral("trab_dia_feriado.dia_feriado"), "Fecha"},
        {QStringLiteral("trab_dias_trabajados.fecha"), "Fecha"},
        {QStringLiteral("trab_dias_trabajados.id_trabajador"), "Trabajador"},
        {QStringLiteral("trab_dscto_prestamo.fecha_dscto"), "Fecha de descuento"},
        {QStringLiteral("trab_dscto_prestamo.id_concepto"), "Concepto"},
        {QStringLiteral("trab_dscto_prestamo.id_proceso"), "Proceso"},
        {QStringLiteral("trab_dscto_prestamo.id_trabajador"), "Trabajador"},
        {QStringLiteral("trab_dscto_prestamo.monto"), "Monto"},
        {QStringLiteral("trab_filtros.tf_descrip"), "Descripción"},
        {QStringLiteral("trab_filtros.tf_filtro"), "Filtro"},
        {QStringLiteral("trab_intereses.ti_anio"), "Año"},
        {QStringLiteral("trab_intereses.ti_id_trabajador"), "Trabajador"},
        {QStringLiteral("trab_intereses.ti_periodo"), "Mes"},
        {QStringLiteral("trab_nomina.id_concepto"), "Concepto"},
        {QStringLiteral("trab_nomina.id_trabajador"), "Trabajador"},
        {QStringLiteral("trab_nomina.monto"), "Monto"},
        {QStringLiteral("trab_observacion.observacion"), "Observación"},
        {QStringLiteral("trab_permisos.tp_desde"), "Desde"},
        {QStringLiteral("trab_permisos.tp_hasta"), "Hasta"},
        {QStringLiteral("trab_permisos.tp_hora"), "Horas"},
        {QStringLiteral("trab_permisos.tp_nota"), "Nota"},
        {QStringLiteral("trab_permisos.tp_tipo"), "Tipo"},
        {QStringLiteral("trab_permisos.tp_trab"), "Trabajador"},
        {QStringLiteral("trab_pre_nomina.id_concepto"), "Concepto"},
        {QStringLiteral("trab_pre_nomina.id_trabajador"), "Trabajador"},
        {QStringLiteral("trab_pre_nomina.monto"), "Monto"},
        {QStringLiteral("trab_proceso_calendario.fecha_desde"), "Desde"},
        {QStringLiteral("trab_proceso_calendario.id_proceso"), "Proceso"},
        {QStringLiteral("trab_tasa_interes.tasa_mes"), "Mes"},
        {QStringLiteral("trab_tasa_interes.tasa_periodo"), "Año"},
        {QStringLiteral("trab_the.fecha_hora"), "Fecha y hora"},
        {QStringLiteral("trab_the.fecha_nomina"), "Fecha de nómina"},
        {QStringLiteral("trab_the.id_trabajador"), "Trabajador"},
        {QStringLiteral("trab_the.nota"), "Nota"},
        {QStringLiteral("trab_the.total_hora"), "Total de horas"},
        {QStringLiteral("trab_the.turno"), "Turno"},
        {QStringLiteral("trab_tipo_empleado.descripcion"), "Descripción"},
        {QStringLiteral("trab_tipo_empleado.id_tipo_e"), "Código"},
        {QStringLiteral("trab_tipo_empleado.variable"), "Variable"},
        {QStringLiteral("trab_tipo_nomina.descripcion"), "Descripción"},
        {QStringLiteral("trab_tipo_nomina.id_tipo_nomina"), "Código"},
        {QStringLiteral("trab_turno.descripcion"), "Descripción"},
        {QStringLiteral("trab_turno.id_turno"), "Código"},
        {QStringLiteral("trab_turno_renglon.id_dia"), "Día"},
        {QStringLiteral("trab_turno_renglon.id_turno"), "Turno"},
        {QStringLiteral("trab_vacaciones.tv_fecha_inicio"), "Fecha de inicio"},
        {QStringLiteral("trab_vacaciones.tv_id_trabajador"), "Trabajador"},
        {QStringLiteral("trab_valor_manual.id_concepto"), "Concepto"},
        {QStringLiteral("trab_valor_manual.id_tipo_nomina"), "Proceso"},
        {QStringLiteral("trab_valor_manual.id_trabajador"), "Trabajador"},
        {QStringLiteral("trabajador.apellido"), "Apellido"},
        {QStringLiteral("trabajador.cedula"), "Cédula"},
        {QStringLiteral("trabajador.direccion"), "Dirección"},
        {QStringLiteral("trabajador.nombre"), "Nombre"},
        {QStringLiteral("uti_te.uti_fecha"), "Fecha"},
        {QStringLiteral("uti_te.uti_monto"), "Monto"},
        {QStringLiteral("uti_te.uti_te"), "Tipo de trabajador"},
        {QStringLiteral("vendedores.codigo"), "Código"},
        {QStringLiteral("vendedores.nombre"), "Nombre"},
    };
    // Returned by reference for the same reason as registros(): nombre_campo compares iterators
    // obtained from two separate calls.
    return r;
}

// A row of the table, indefinite: "un departamento", "una cuenta bancaria".
QString uno_cualquiera(const QString& tabla)
{
    // A table without an entry comes back as "el registro", so it ends up as "un registro" below.
    const QString r = nombre_registro(tabla);
    // The space in the pattern is part of the test. "el departamento" loses its first 3 characters
    // and becomes "un departamento".
    if (r.startsWith(QLatin1String("el ")))
        return QStringLiteral("un ") + r.mid(3);
    // With the space, "la " does not match "las vacaciones del trabajador", which must reach the
    // plural case further down.
    if (r.startsWith(QLatin1String("la ")))
        return QStringLiteral("una ") + r.mid(3);
    // Plural articles are 4 characters long with their space, hence mid(4): "los datos de la
    // empresa" gives "unos datos de la empresa".
    if (r.startsWith(QLatin1String("los ")))
        return QStringLiteral("unos ") + r.mid(4);
    if (r.startsWith(QLatin1String("las ")))
        return QStringLiteral("unas ") + r.mid(4);
    // A phrase with none of these articles is used as it stands.
    return r;
}

// The first name the pattern captures in the driver's text.
QString capturar(const QRegularExpression& re, const QString& texto)
{
    // The pattern must have a capture group, since group 1 is what is returned. Only the first
    // match in the text counts: for a unique key over two columns, "failed: t.a, t.b", the SQLite
    // column pattern yields "a".
    const auto m = re.match(texto);
    // An empty string means no match. The callers test for it or pass it on to a lookup that has
    // its own fallback.
    return m.hasMatch() ? m.captured(1) : QString();
}

// The column a refusal names: SQLite's "...failed: tabla.columna", MariaDB's
// "... column 'columna' ..." or "Field 'columna' ...".
QString columna_de(const ErrorBase& e)
{
    // "NOT NULL constraint failed: trabajador.nombre" gives "nombre". A foreign key failure in
    // SQLite ends at the word "failed" with no colon or name after it, so it gives an empty
    // string.
    static const QRegularExpression sqlite(QStringLiteral("failed: \\w+\\.(\\w+)"));
    // Both openings are needed: error 1048 says "Column 'x' cannot be null", error 1406 says "...
    // for column 'x' at row 1", and error 1364 says "Field 'x' doesn't have a default value".
    static const QRegularExpression servidor(QStringLiteral("(?:[Cc]olumn|Field) '(\\w+)'"));
    // Unlike tabla_de, which lowers its result, this keeps the case of the driver's text;
    // nombre_campo lowers the column when it builds the key.
    return capturar(e.tipo == TipoBase::Servidor ? servidor : sqlite, e.texto);
}

// The table a refusal names: SQLite's "...failed: tabla.columna"; on the
// server the two tables of a foreign key ("(`base`.`hija`, CONSTRAINT ...
// REFERENCES `padre`").
QString tabla_de(const ErrorBase& e)
{
    // Captures the part before the dot, where columna_de takes the part after it: "failed:
    // trabajador.nombre" gives "trabajador".
    static const QRegularExpression sqlite(QStringLiteral("failed: (\\w+)\\."));
    // The pattern is tried whatever the database type. The server's column messages carry no
    // "failed: tabla." part, so they give an empty string, and campo_de then falls back on the
    // table the statement wrote.
    return capturar(sqlite, e.texto).toLower();
}
// The child is the table that holds the foreign key, so on a refused delete it is where the row is
// still in use. The server prints it in parentheses just before the word CONSTRAINT.
QString tabla_hija(const QString& texto)
{
    // The database name is matched as anything between backquotes, because a name such as
    // `mi-empresa` would not fit \w+. The table that follows is what gets captured.
    static const QRegularExpression re(QStringLiteral("\\(`[^`]+`\\.`(\\w+)`, CONSTRAINT"));
    // Lowered to match the keys of registros(). Empty when the server's message carries no table
    // names, as with 1217.
    return capturar(re, texto).toLower();
}
// The parent is the table the foreign key points at: the one lacking the row when an insert or
// update is refused.
QString tabla_padre(const QString& texto)
{
    static const QRegularExpression re(QStringLiteral("REFERENCES `(\\w+)`"));
    // Empty when the message has no REFERENCES part, as with 1216; razon then says "un registro"
    // instead of naming a table.
    return capturar(re, texto).toLower();
}

// Tries three sources from the most to the least exact: the extended result code, the primary code
// in its low byte, and then the English text of the error. The order matters because a plain
// SQLITE_CONSTRAINT says only that some constraint failed, and the text is then what tells which.
MotivoFallo motivo_sqlite(int codigo, const QString& texto)
{
    // Compares the whole code, since constraint failures share one primary code.
    // SQLITE_CONSTRAINT_UNIQUE is 2067, which is 19 + 8 * 256, and SQLITE_CONSTRAINT_NOTNULL is
    // 1299, which is 19 + 5 * 256; masked to a byte, both would be 19.
    switch (codigo) {
        case SQLITE_CONSTRAINT_UNIQUE:
        case SQLITE_CONSTRAINT_PRIMARYKEY:
            return MotivoFallo::Duplicado;
        case SQLITE_CONSTRAINT_FOREIGNKEY:
            return MotivoFallo::SinReferencia;  // which side: by the statement's verb
        case SQLITE_CONSTRAINT_NOTNULL:
            return MotivoFallo::Nulo;
        // Codes not listed above go on to the next step; returning Otro here would cut off the low
        // byte and text checks.
        default:
            break;
    }
    // The low byte of an extended code is its primary code, so the variants of an error land in
    // one case. SQLITE_BUSY_SNAPSHOT, 517, gives 517 & 0xff = 5, which is SQLITE_BUSY.
    switch (codigo & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return MotivoFallo::Ocupada;
        case SQLITE_TOOBIG:
            return MotivoFallo::Largo;
        // These share one reason because the trouble lies with the file or its disk and not with
        // the data. razon looks at the code again to choose the wording, so a code added here gets
        // the general read or write message unless it has a case there too.
        case SQLITE_FULL:
        case SQLITE_READONLY:
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return MotivoFallo::Archivo;
        // A bare SQLITE_CONSTRAINT, 19, leaves through here and is settled by its text below.
        default:
            break;
    }
    // A driver that gave no extended code: SQLite's own words.
    if (texto.contains(QLatin1String("UNIQUE constraint failed")) ||
        texto.contains(QLatin1String("PRIMARY KEY must be unique")))
        return MotivoFallo::Duplicado;
    // As with the code above, the text does not tell which side of the key failed; motivo_fallo
    // decides that from the verb.
    if (texto.contains(QLatin1String("FOREIGN KEY constraint failed")))
        return MotivoFallo::SinReferencia;
    if (texto.contains(QLatin1String("NOT NULL constraint failed")))
        return MotivoFallo::Nulo;
    // This text names no column, so razon uses its wording without a field.
    if (texto.contains(QLatin1String("string or blob too big")))
        return MotivoFallo::Largo;
    if (texto.contains(QLatin1String("database is locked")) || texto.contains(QLatin1String("database is busy")))
        return MotivoFallo::Ocupada;
    // Reached by, for example, a CHECK failure, which no step above recognises. The clerk then
    // gets the general message from the end of razon.
    return MotivoFallo::Otro;
}

// The server's numbers are compared whole; they have no primary part to mask as SQLite's do. A
// code of 0, which is what a missing number becomes in error_base, ends in Otro, and motivo_fallo
// then tries the text.
MotivoFallo motivo_servidor(int codigo)
{
    switch (codigo) {
        case 1062:  // ER_DUP_ENTRY
        case 1586:  // ER_DUP_ENTRY_WITH_KEY_NAME
        case 1022:  // ER_DUP_KEY
            return MotivoFallo::Duplicado;
        // The message for this number names the column but not its table, so the caption depends
        // on ErrorBase::tabla, filled in by sentencia.
        case 1406:  // ER_DATA_TOO_LONG
            return MotivoFallo::Largo;
        // The server has separate numbers for the two sides of a foreign key, so the verb of the
        // statement is not needed here. 1451 is the parent row that children still point at.
        case 1451:  // ER_ROW_IS_REFERENCED_2
        case 1217:  // ER_ROW_IS_REFERENCED
            return MotivoFallo::EnUso;
        // The opposite side: a row was written that points at a parent which does not exist.
        case 1452:  // ER_NO_REFERENCED_ROW_2
        case 1216:  // ER_NO_REFERENCED_ROW
            return MotivoFallo::SinReferencia;
        case 1048:  // ER_BAD_NULL_ERROR
        // 1364 is a column left out of an insert when it has no default, where 1048 is an explicit
        // NULL. To the clerk both are a value that is missing.
        case 1364:  // ER_NO_DEFAULT_FOR_FIELD
            return MotivoFallo::Nulo;
        // All three mean that another session holds the lock. They are grouped because
        // traducir_motivo answers them with one fixed message.
        case 1205:  // ER_LOCK_WAIT_TIMEOUT
        case 1213:  // ER_LOCK_DEADLOCK
        case 3572:  // ER_LOCK_NOWAIT
            return MotivoFallo::Ocupada;
        // Numbers in the 2000s come from the client library, not from the server. 1927 and 4031
        // are the server's own numbers for a connection it has closed, and they get the same
        // treatment.
        case 2002:  // CR_CONNECTION_ERROR
        case 2003:  // CR_CONN_HOST_ERROR
        case 2005:  // CR_UNKNOWN_HOST
        case 2006:  // CR_SERVER_GONE_ERROR
        case 2013:  // CR_SERVER_LOST
        case 2055:  // CR_SERVER_LOST_EXTENDED
        case 1927:  // ER_CONNECTION_KILLED
        case 4031:  // ER_CLIENT_INTERACTION_TIMEOUT
            return MotivoFallo::SinConexion;
        // Grouped as one reason, but razon separates 1045, a rejected login, from the others,
        // which are rights the logged-in user lacks.
        case 1044:  // ER_DBACCESS_DENIED_ERROR
        case 1045:  // ER_ACCESS_DENIED_ERROR
        case 1142:  // ER_TABLEACCESS_DENIED_ERROR
        case 1143:  // ER_COLUMNACCESS_DENIED_ERROR
        case 1227:  // ER_SPECIFIC_ACCESS_DENIED_ERROR
            return MotivoFallo::SinPermiso;
        // 1049 and 1007 also end here: they have no MotivoFallo of their own, and razon recognises
        // them by number.
        default:
            return MotivoFallo::Otro;
    }
}

// The field a refusal names, as the window captions it: the column the
// driver's text names, of the table it names (SQLite) or the statement
// wrote (the server); empty when no caption is known.
QString campo_de(const ErrorBase& e)
{
    // Without a column there is nothing to look up, so the table is not even sought.
    const QString columna = columna_de(e);
    if (columna.isEmpty())
        return {};
    // The table in the driver's text goes first because it is the one that refused, which may
    // differ from the one the statement names, for instance when a trigger writes to another
    // table. Example for the server: "Column 'nombre' cannot be null" has no table, and with
    // e.tabla "trabajador" the result is "Nombre".
    const QString tabla = tabla_de(e);
    return nombre_campo(tabla.isEmpty() ? e.tabla : tabla, columna);
}

// Gives the part of the message after the colon, so each text starts in lower case and has no
// final period. Cases with a return end here; those that break go on to the server numbers checked
// after the switch and then to the general text.
QString razon(const ErrorBase& e, MotivoFallo motivo)
{
    // Worked out once for the two reasons that use it, Largo and Nulo. Empty means that no column
    // was named or that it has no caption; both then use a wording without a field.
    const QString campo = campo_de(e);
    switch (motivo) {
        case MotivoFallo::Duplicado:
            return QStringLiteral("ya existe un registro con los mismos datos");
        case MotivoFallo::Largo:
            return campo.isEmpty() ? QStringLiteral("un valor es más largo de lo que admite la base de datos")
                                   : QStringLiteral("el valor del campo %1 es más largo de lo que admite").arg(campo);
        case MotivoFallo::EnUso: {
            // Only the server names the child table. For SQLite the empty name goes to
            // nombre_registros, which answers "otros registros". With `trabajador` as the child,
            // the server gives "está en uso en los trabajadores".
            const QString hija = e.tipo == TipoBase::Servidor ? tabla_hija(e.texto) : QString();
            return QStringLiteral("está en uso en ") + nombre_registros(hija);
        }
        case MotivoFallo::SinReferencia: {
            // With REFERENCES `plan_cuentas` in the server's text, the result is "hace referencia
            // a una cuenta contable que no existe".
            const QString padre = e.tipo == TipoBase::Servidor ? tabla_padre(e.texto) : QString();
            return QStringLiteral("hace referencia a %1 que no existe")
                .arg(padre.isEmpty() ? QStringLiteral("un registro") : uno_cualquiera(padre));
        }
        // For SQLite's "NOT NULL constraint failed: trabajador.nombre" this gives "falta el valor
        // del campo Nombre".
        case MotivoFallo::Nulo:
            return campo.isEmpty() ? QStringLiteral("falta un dato obligatorio")
                                   : QStringLiteral("falta el valor del campo %1").arg(campo);
        // The same failure calls for different advice: while opening there is no session yet, but
        // in later work the session is gone and the company has to be entered again. The test
        // reads the action in e, not the one in e.operacion.
        case MotivoFallo::SinConexion:
            return e.accion == AccionSentencia::Abrir
                       ? QStringLiteral("el servidor no responde")
                       : QStringLiteral("se perdió la conexión con el servidor; cierre la empresa y vuelva a entrar");
        // Only motivo_sqlite gives this reason, so the code can be read as an SQLite one. It is
        // masked again because e.codigo may hold an extended code.
        case MotivoFallo::Archivo:
            switch (e.codigo & 0xff) {
                case SQLITE_FULL:
                    return QStringLiteral("el disco de la empresa está lleno");
                case SQLITE_READONLY:
                    return QStringLiteral("el archivo de la empresa es de solo lectura");
                case SQLITE_CORRUPT:
                case SQLITE_NOTADB:
                    return QStringLiteral("el archivo de la empresa está dañado");
                // SQLITE_IOERR and SQLITE_CANTOPEN arrive here, along with their extended
                // variants.
                default:
                    return QStringLiteral("no se pudo leer o escribir el archivo de la empresa");
            }
        case MotivoFallo::SinPermiso:
            if (e.codigo == 1045)  // ER_ACCESS_DENIED_ERROR
                return QStringLiteral("el usuario o la clave no son válidos");
            return QStringLiteral("el usuario de la base de datos no tiene permiso para hacerlo");
        // traducir_motivo deals with Ocupada before it calls this method, so in practice it is
        // Otro that goes on below.
        case MotivoFallo::Ocupada:
        case MotivoFallo::Otro:
            break;
    }
    // The type is checked together with the number because e.codigo has a different meaning for
    // each database; the number alone would not identify a server error.
    if (e.tipo == TipoBase::Servidor && e.codigo == 1049)  // ER_BAD_DB_ERROR
        return QStringLiteral("la empresa no existe en el servidor");
    if (e.tipo == TipoBase::Servidor && e.codigo == 1007)  // ER_DB_CREATE_EXISTS
        return QStringLiteral("la empresa ya existe en el servidor");
    // Only a positive server number is shown, as in " (error 1054)". SQLite's code is left out of
    // the text but is still attached to the Fallo by traducir_motivo.
    const QString codigo =
        e.tipo == TipoBase::Servidor && e.codigo > 0 ? QStringLiteral(" (error %1)").arg(e.codigo) : QString();
    return QStringLiteral("la base de datos no pudo hacerlo") + codigo +
           QStringLiteral("; el detalle quedó anotado para el soporte técnico");
}

}  // namespace

// Works out the action and the table from the start of the SQL. A write sets both, a read sets
// only accion, and any other text leaves the object as it was, so an action set beforehand
// survives an empty or unrecognised statement. Returns the same object so calls can be chained.
ErrorBase& ErrorBase::sentencia(const QString& sql)
{
    // The modifiers and INTO or FROM must be consumed before the last group, or they would be
    // captured as the table. "INSERT OR REPLACE INTO trabajador (...)" gives the verb "insert" and
    // the table "trabajador"; "UPDATE `bancos` SET ..." has no INTO or FROM and gives "bancos".
    // The name may be bare or opened by a backquote or a double quote.
    static const QRegularExpression re(
        QStringLiteral("^\\s*(insert|replace|update|delete)\\b(?:\\s+or\\s+\\w+|\\s+ignore|\\s+low_priority)*"
                       "(?:\\s+into|\\s+from)?\\s+[`\"]?(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    // Allows one opening parenthesis, as in "(SELECT ...) UNION (SELECT ...)", and counts a
    // statement that opens with WITH as a read.
    static const QRegularExpression lectura(QStringLiteral("^\\s*\\(?\\s*(select|with)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(sql);
    if (!m.hasMatch()) {
        // No table is taken from a read: it may join several, and traducir_motivo would clear the
        // name anyway unless an operation was declared.
        if (lectura.match(sql).hasMatch())
            accion = AccionSentencia::Leer;
        return *this;
    }
    // Lowered because the pattern ignores case, while the comparison that follows does not.
    const QString verbo = m.captured(1).toLower();
    // Insert, replace and update all become Guardar, since to the clerk each of them is saving.
    // Only delete must stay apart: motivo_fallo relies on it to tell the two sides of an SQLite
    // foreign key.
    accion = verbo == QLatin1String("delete") ? AccionSentencia::Eliminar : AccionSentencia::Guardar;
    tabla = m.captured(2).toLower();
    return *this;
}

// Fills everything that can be known from the driver and the SQL. The operation is not set here; a
// caller that knows what the clerk was doing has to add it before traducir_fallo, or the message
// is built from the verb and table of the statement.
ErrorBase error_base(const QSqlError& e, TipoBase tipo, const QString& sql)
{
    ErrorBase b;
    b.tipo = tipo;
    // toInt gives 0 for an empty or non-numeric code. The rest of the file takes 0 as "no number"
    // and turns to the text.
    b.codigo = e.nativeErrorCode().toInt();
    b.texto = e.text();
    // Must be given the statement that failed, since both its verb and its table may end up in the
    // message.
    b.sentencia(sql);
    return b;
}

// Chooses the rules by database type: whatever is not Servidor is treated as SQLite. It adds what
// the two code tables can't settle alone, namely a server error without a number and the side of
// an SQLite foreign key.
MotivoFallo motivo_fallo(const ErrorBase& e)
{
    if (e.tipo == TipoBase::Servidor) {
        // A recognised number is final. The text is consulted only when the number is 0, so an
        // unlisted number stays Otro even if its text mentions a lock.
        const MotivoFallo m = motivo_servidor(e.codigo);
        // Without a number (a connection that never came), the words.
        if (m == MotivoFallo::Otro && e.codigo == 0 &&
            (e.texto.contains(QLatin1String("Lock wait timeout")) || e.texto.contains(QLatin1String("Deadlock"))))
            return MotivoFallo::Ocupada;
        return m;
    }
    // The verb tested below is the one in e.accion, which comes from the statement, and not the
    // declared operation's: an operation declared as Anular may well run a delete or an update
    // underneath.
    const MotivoFallo m = motivo_sqlite(e.codigo, e.texto);
    // SQLite names neither side of a foreign key: deleting a row others
    // point at is the row in use; a row written that points at none, the
    // missing reference.
    if (m == MotivoFallo::SinReferencia && e.accion == AccionSentencia::Eliminar)
        return MotivoFallo::EnUso;
    // For an insert or update the foreign key failure stays SinReferencia, the reading
    // motivo_sqlite gave it.
    return m;
}

namespace {

// The failure in the clerk's words, before the operation's prefix.
Fallo traducir_motivo(const ErrorBase& e)
{
    // The reason is settled first because a busy database leaves early and the rest of the method
    // depends on it.
    const MotivoFallo motivo = motivo_fallo(e);
    // Empty instead of "0" when the driver gave no number, so that no false code is attached.
    const QString codigo = e.codigo != 0 ? QString::number(e.codigo) : QString();
    // A lock is temporary and has nothing to do with the record, so the message names neither the
    // action nor the reason. Only a server number goes along as the code; for SQLite it is left
    // empty. The driver's text is kept as the detail in both cases.
    if (motivo == MotivoFallo::Ocupada)
        return Fallo::ocupada().con_codigo(e.tipo == TipoBase::Servidor ? codigo : QString()).con_detalle(e.texto);
    // The operation's action and record when it is known, else the
    // statement's own.
    OperacionEscritura o = e.operacion ? *e.operacion : OperacionEscritura{e.accion, e.tabla};
    // The last resort is the table in SQLite's own text. This must run before the read is handled
    // below: in the other order, the name just cleared could be filled in again.
    if (o.tabla.isEmpty())
        o.tabla = tabla_de(e);
    // An undeclared read names no record.
    if (o.accion == AccionSentencia::Leer && !e.operacion)
        o.tabla.clear();
    // With a declared operation its action gives the verb, so a refused update inside a payment
    // reads "No se pudo pagar ..." and not "guardar".
    const QString que = no_se_pudo(o);
    // For example, deleting a department that workers still point at gives, on the server, "No se
    // pudo eliminar el departamento: está en uso en los trabajadores".
    const QString mensaje = que + QStringLiteral(": ") + razon(e, motivo);
    // A duplicate is built as its own kind of Fallo; the other reasons that get this far share
    // base_datos and differ only in their message.
    const Fallo f = motivo == MotivoFallo::Duplicado ? Fallo::duplicado(mensaje) : Fallo::base_datos(mensaje);
    // Here the SQLite code is attached too, unlike in the busy case above, next to the driver's
    // untouched text.
    return f.con_codigo(codigo).con_detalle(e.texto);
}

}  // namespace

// Builds the first half of the message from the action, the record and its key. It needs no error,
// only the operation, and it puts no period at the end because traducir_motivo adds a colon and
// the reason.
QString no_se_pudo(const OperacionEscritura& o)
{
    // Takes a plain infinitive. It is read as Latin-1, so the verb has to be ASCII; an accented
    // literal in a UTF-8 source would come out garbled.
    const auto verbo = [&o](const char* accion) {
        // A record phrase given by the caller wins over the one for the table. It should open with
        // an article as the table's phrases do, since the next line reads the number from it.
        const QString registro = !o.registro.isEmpty() ? o.registro : nombre_registro(o.tabla);
        // "las vacaciones del trabajador" is plural and gives "No se pudieron guardar las
        // vacaciones del trabajador"; "el egreso" gives "No se pudo guardar el egreso".
        const bool varios = registro.startsWith(QLatin1String("los ")) || registro.startsWith(QLatin1String("las "));
        // The key goes last, after a space: Anular on enc_cxp with the key "125" gives "No se pudo
        // anular el egreso 125". An empty key leaves no trailing space.
        return (varios ? QStringLiteral("No se pudieron ") : QStringLiteral("No se pudo ")) + QLatin1String(accion) +
               QLatin1Char(' ') + registro + (o.clave.isEmpty() ? QString() : QLatin1Char(' ') + o.clave);
    };
    switch (o.accion) {
        case AccionSentencia::Guardar:
            return verbo("guardar");
        case AccionSentencia::Eliminar:
            return verbo("eliminar");
        case AccionSentencia::Pagar:
            return verbo("pagar");
        case AccionSentencia::Anular:
            return verbo("anular");
        case AccionSentencia::Corregir:
            return verbo("corregir");
        case AccionSentencia::Leer:
            // A read declared with its record names it.
            return o.tabla.isEmpty() && o.registro.isEmpty() ? QStringLiteral("No se pudieron leer los datos")
                                                             : verbo("leer");
        // Has no verb to offer, so it shares the general sentence after the switch, and the record
        // is not named even if one is set.
        case AccionSentencia::Otra:
            break;
        // Names no record, because nothing has been read or written yet. With razon's text for
        // SinConexion it reads "No se pudo conectar con la base de datos: el servidor no
        // responde".
        case AccionSentencia::Abrir:
            return QStringLiteral("No se pudo conectar con la base de datos");
    }
    return QStringLiteral("No se pudo completar la operación");
}

// The way in for callers that hold an ErrorBase: translates it and then applies the prefix of the
// declared operation, if there is one.
Fallo traducir_fallo(const ErrorBase& e)
{
    const Fallo f = traducir_motivo(e);
    // operacion is tested before it is dereferenced, as it may not be set. Without an operation,
    // or with an empty prefix, the translated failure is returned unchanged.
    return e.operacion && !e.operacion->prefijo.isEmpty() ? fallo_sql(f, e.operacion->prefijo) : f;
}

// Lookup for one row, with an answer for unknown tables too, so callers can put the result
// straight into a sentence. An empty name also gives "el registro".
QString nombre_registro(const QString& tabla)
{
    // The name is lowered because table names may arrive in any case, from a caller or from a
    // server's message.
    const auto it = registros().constFind(tabla.toLower());
    return it == registros().constEnd() ? QStringLiteral("el registro") : QString::fromUtf8(it->uno);
}

// The plural counterpart. Its fallback is "otros registros" because its use in razon is to tell
// where a row is still in use, and "está en uso en otros registros" reads well without a table.
QString nombre_registros(const QString& tabla)
{
    const auto it = registros().constFind(tabla.toLower());
    return it == registros().constEnd() ? QStringLiteral("otros registros") : QString::fromUtf8(it->todos);
}

// Gives the "tabla.columna" keys, not the captions. They come in QHash order, which is arbitrary
// and can change between runs, so a caller that needs a stable list has to sort it.
QStringList campos_con_nombre()
{
    return campos().keys();
}

// Unlike the row names, this has no fallback phrase: an empty string tells the caller that the
// field must not be named. Example: "Trabajador" and "Cedula" become the key "trabajador.cedula",
// which gives "Cédula".
QString nombre_campo(const QString& tabla, const QString& columna)
{
    const auto it = campos().constFind(tabla.toLower() + QLatin1Char('.') + columna.toLower());
    // The hash stores bare const char* captions, so the iterator is dereferenced directly and the
    // bytes are decoded as UTF-8 to keep the accents.
    return it == campos().constEnd() ? QString() : QString::fromUtf8(*it);
}
