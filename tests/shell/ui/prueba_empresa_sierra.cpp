// A new company as a clerk sets it up, on both kinds: the default payroll
// set-up laid before or after the workers are typed (the fortnight runs
// either way), a formula whose variable a worker lacks refused in the
// clerk's words, profit sharing paid on a daily salary with the receipt
// saying whose days, the loan grant offering the set-up's repayment concept,
// and the vacation process saying what pays each figure. The workers are
// the company's three: Pedro, hired 10/01/2019 at 300.000,00 a month,
// María, 01/06/2022 at 180.000,00, and José, 15/03/2025 at 130.000,00.
#include <gtest/gtest.h>

#include <QDate>
#include <map>

#include "annual/base_utilidades.h"
#include "annual/pago_vacaciones.h"
#include "annual/prenomina_utilidades.h"
#include "annual/recibos_vacaciones.h"
#include "annual/sueldos_utilidades.h"
#include "bd/consulta.h"
#include "common/formato.h"
#include "common/sesion.h"
#include "engine/prenomina.h"
#include "hoja/hoja.h"
#include "loans/prestamo.h"
#include "payroll/conversion_nomina.h"
#include "support/base_prueba.h"
#include "support/herramientas.h"
#include "support/resultados.h"
#include "tools/variables_defecto.h"
#include "workers/datos_adicionales.h"
#include "workers/trabajador.h"

namespace prueba_empresa_sierra {

// The default set-up's processes and concepts.
constexpr int quincenal = 1;
constexpr int vacaciones = 3;
constexpr int utilidades = 6;
constexpr int sueldo_utilidades = 186;      // PUT_SDOU, "SUELDO UTILIDADES"
constexpr int total_utilidades = 180;       // PUT_BONO1, "TOTAL UTILIDADES"
constexpr int abono_prestamo = 20;          // PNE_TAP, "ABONO A PRESTAMO"
constexpr int prestamo_trabajadores = 163;  // PPR_PRE, "PRÉSTAMOS A TRABAJADORES"

struct Empleado {
    const char* nombre;
    const char* cedula;
    QDate ingreso;
    const char* sueldo;
};
const Empleado pedro{"Pedro", "11111111", QDate(2019, 1, 10), "300.000,00"};
const Empleado maria{"María", "22222222", QDate(2022, 6, 1), "180.000,00"};
const Empleado jose{"José", "33333333", QDate(2025, 3, 15), "130.000,00"};

class EmpresaSierra : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }

    void preparar() override
    {
        sesion().usuario_actual = QStringLiteral("CONTABLE");
        sesion().usuario_tipo_codigo = QStringLiteral("V;000000000");
        // The company record's "Utilidad:".
        ASSERT_TRUE(ejecutar_sql(c(), "update empresa set emp_utilidad=30").ok());
    }

    // A worker typed as the worker window saves him, with the additional
    // data its tab gives a new worker.
    int trabajador(const Empleado& e)
    {
        Trabajador t;
        t.cedula = QString::fromLatin1(e.cedula);
        t.nombre = QString::fromUtf8(e.nombre);
        t.apellido = QStringLiteral("Sierra");
        t.fecha_ing = e.ingreso;
        t.cond_laboral = QStringLiteral("Activo");
        t.tipotrabajador = 1;
        t.tipocargo = 1;
        t.tipoturno = 1;
        t.dpto = 1;
        t.sueldo = QString::fromLatin1(e.sueldo);
        const auto r = guardar_trabajador(c(), contexto_de(sesion()), t, std::nullopt, {});
        EXPECT_TRUE(r) << mensaje_de(r).toStdString();
        if (!r)
            return 0;
        EXPECT_TRUE(crear_adicionales(c(), r->id).ok());
        return r->id;
    }

    std::map<QString, int> tres()
    {
        std::map<QString, int> ids;
        for (const Empleado* e : {&pedro, &maria, &jose})
            ids[QString::fromUtf8(e->nombre)] = trabajador(*e);
        return ids;
    }

    int adicionales(int id)
    {
        return valor_unico(c(), "select count(*) from trab_datos_adicionales where id_trabajador=?", {id}).toInt();
    }

    ResultadoPrenomina correr_quincena(const QDate& desde, const QDate& hasta)
    {
        ParametrosPrenomina p;
        p.desde = desde;
        p.hasta = hasta;
        p.id_proceso = quincenal;
        return calcular_prenomina(c(), p);
    }

    // The fortnight run and converted.
    void quincena(const QDate& desde, const QDate& hasta, int trabajadores)
    {
        const ResultadoPrenomina r = correr_quincena(desde, hasta);
        ASSERT_TRUE(r.completada()) << mensaje_de(r.estado).toStdString();
        ASSERT_EQ(r.trabajadores, trabajadores);
        SeleccionPrenomina s;
        s.id_proceso = quincenal;
        s.desde = desde;
        s.hasta = hasta;
        const auto convertida = convertir_en_nomina(c(), s, false);
        ASSERT_TRUE(convertida) << mensaje_de(convertida).toStdString();
    }

    Decimal monto(int trabajador, int concepto)
    {
        Consulta q(c(), "select monto from trab_pre_nomina where id_trabajador=? and id_concepto=?");
        EXPECT_TRUE(q.ejecutar({trabajador, concepto}) && q.siguiente()) << trabajador << " " << concepto;
        return q.decimal(0, 2).value_or(Decimal(-1));
    }
};
TAZVEL_AMBOS_TIPOS(EmpresaSierra);

TEST_P(EmpresaSierra, ConfiguracionAntesDeTeclearLosTrabajadores)
{
    ASSERT_TRUE(cargar_variables_defecto(c()).ok());
    const auto ids = tres();
    // Nobody to copy the items from: the first gets the set-up's own.
    for (const auto& [nombre, id] : ids)
        EXPECT_EQ(adicionales(id), 16) << nombre.toStdString();
    quincena(QDate(2026, 11, 1), QDate(2026, 11, 15), 3);
}

TEST_P(EmpresaSierra, ConfiguracionLuegoDeTeclearLosTrabajadores)
{
    const auto ids = tres();
    ASSERT_TRUE(cargar_variables_defecto(c()).ok());
    for (const auto& [nombre, id] : ids)
        EXPECT_EQ(adicionales(id), 16) << nombre.toStdString();
    // One typed afterwards takes the others' items.
    const int ana = trabajador({"Ana", "44444444", QDate(2024, 2, 1), "150.000,00"});
    EXPECT_EQ(adicionales(ana), 16);
    quincena(QDate(2026, 11, 1), QDate(2026, 11, 15), 4);
}

TEST_P(EmpresaSierra, UnaVariableQueFaltaSeDiceEnPalabrasDelOficinista)
{
    ASSERT_TRUE(cargar_variables_defecto(c()).ok());
    ASSERT_GT(trabajador(pedro), 0);
    // A worker put in without the window (an import) has none of the items.
    ASSERT_TRUE(ejecutar_sql(c(),
                             "insert into trabajador (id_trabajador, cedula, nombre, apellido, fecha_ing, "
                             "cond_laboral, tipotrabajador, tipocargo, tipoturno, dpto, sueldo, vendedor, instalador, "
                             "cobrador, zurdo) values (90,'90000000','Luis','Sierra',?,'Activo',1,1,1,1,90000,0,0,0,0)",
                             {QDate(2024, 1, 8)})
                    .ok());
    struct Caso {
        const char* nombre;
        const char* inicio;
    } casos[] = {
        {"otro trabajador lo tiene",
         "La fórmula del concepto ASIGNACIÓN POR VEHÍCULO (PNQ_APV) nombra AAPV, un dato adicional que el "
         "trabajador Sierra Luis no tiene: agrégueselo o corrija la fórmula"},
        {"nadie lo tiene",
         "La fórmula del concepto ASIGNACIÓN POR VEHÍCULO (PNQ_APV) nombra AAPV, que no es una variable del sistema"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        if (QLatin1String(k.nombre) == QLatin1String("nadie lo tiene")) {
            ASSERT_TRUE(ejecutar_sql(c(), "delete from trab_datos_adicionales").ok());
        }
        const ResultadoPrenomina r = correr_quincena(QDate(2026, 11, 1), QDate(2026, 11, 15));
        ASSERT_FALSE(r.completada());
        const QString mensaje = mensaje_de(r.estado);
        EXPECT_TRUE(mensaje.startsWith(QString::fromUtf8(k.inicio))) << mensaje.toStdString();
        EXPECT_FALSE(mensaje.contains(QStringLiteral("column"), Qt::CaseInsensitive)) << mensaje.toStdString();
        EXPECT_EQ(valor_unico(c(), "select count(*) from trab_pre_nomina").toInt(), 0);
    }
}

TEST_P(EmpresaSierra, UtilidadesPaganUnSalarioDiario)
{
    ASSERT_TRUE(cargar_variables_defecto(c()).ok());
    const auto ids = tres();
    quincena(QDate(2026, 11, 1), QDate(2026, 11, 15), 3);

    // The grid of November, paid on 15/12/2026: each worker's daily salary
    // is November's pay over 30, never the month's pay itself.
    EntradaSueldosUtilidades g;
    g.desde = QDate(2026, 11, 1);
    g.hasta = QDate(2026, 11, 30);
    g.fecha_pago = QDate(2026, 12, 15);
    g.hoy = QDate(2026, 12, 15);
    Hoja h;
    const auto grilla = verReporte(c(), g, h);
    ASSERT_TRUE(grilla) << mensaje_de(grilla).toStdString();
    ASSERT_EQ(grilla->filas.size(), 3u);
    for (const FilaSueldoUtilidad& f : grilla->filas) {
        SCOPED_TRACE(f.trabajador.toStdString());
        EXPECT_EQ(f.salario(), dividir(f.total, 30, Decimal::escala));
    }
    const FilaSueldoUtilidad& de_maria = grilla->filas[1];
    EXPECT_EQ(de_maria.id_trabajador, ids.at(QStringLiteral("María")));
    EXPECT_EQ(de_maria.total, 90002.5_d);  // the fortnight: 15 days of 6.000,00 and the transport bonus

    EntradaPrenominaUtil e;
    e.id_proceso = utilidades;
    e.proceso = QStringLiteral("UTILIDADES");
    e.fecha_pago = g.fecha_pago;
    e.sueldo_desde = g.desde;
    e.sueldo_hasta = g.hasta;
    const ResultadoPrenominaVac r = procesar_prenomina_util(c(), e, filas_prenomina_util(*grilla, h));
    ASSERT_TRUE(r.estado) << mensaje_de(r.estado).toStdString();

    // Daily salary and total: the formulas take the greater of the grid's
    // daily salary and the worker's with the bonus aliquot
    // (30 + years + 360) / 360, times the formula's 110 days.
    struct Caso {
        const char* nombre;
        Decimal diario;  // "SUELDO UTILIDADES"
        Decimal total;   // "TOTAL UTILIDADES"
    } casos[] = {
        {"Pedro", 10000_d, 1213055.56_d},  // 7 years: 10.000,00 x 397/360 x 110
        {"María", 6000_d, 722333.33_d},    // 4 years: 6.000,00 x 394/360 x 110
        {"José", 4333.33_d, 517712.96_d},  // 1 year: 4.333,33 x 391/360 x 110
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        const int id = ids.at(QString::fromUtf8(k.nombre));
        EXPECT_EQ(monto(id, sueldo_utilidades), k.diario);
        EXPECT_EQ(monto(id, total_utilidades), k.total);
    }

    // The receipt says the days and whose they are.
    EntradaRecibosVac re;
    re.seleccion.modo_recibo = 0;
    re.seleccion.id_proceso = utilidades;
    re.seleccion.desde = g.fecha_pago;
    re.seleccion.hasta = g.fecha_pago;
    Hoja recibos;
    ASSERT_TRUE(recibos_utilidades(c(), recibos, re));
    int filas_dias = 0;
    for (int f = 1; f <= recibos.filas(); ++f) {
        if (recibos.texto(1, f) != QStringLiteral("Días de Utilidades:"))
            continue;
        ++filas_dias;
        EXPECT_EQ(recibos.numero(3, f), 110.0);
        EXPECT_EQ(recibos.texto(8, f), "Según:");
        EXPECT_EQ(recibos.texto(9, f), "la fórmula de DÍAS DE UTILIDADES (la empresa registra 30 días)");
    }
    EXPECT_EQ(filas_dias, 3);

    // And so does the window, with the column the run takes.
    const auto base = base_utilidades(c(), utilidades);
    ASSERT_TRUE(base);
    const QString texto = texto_base_utilidades(*base, DisenoUtilidades::Meses, false);
    EXPECT_TRUE(texto.contains(QStringLiteral("«Salario Diario»"))) << texto.toStdString();
    EXPECT_TRUE(
        texto.contains(QStringLiteral("DÍAS DE UTILIDADES (PUT_DIAS1), "
                                      "IF(TASERV>=1;IF(ANU_DDU>0;ANU_DDU;110);")))
        << texto.toStdString();
    EXPECT_TRUE(texto.endsWith(QStringLiteral("la empresa registra Utilidad: 30 días."))) << texto.toStdString();
}

TEST_P(EmpresaSierra, LaTablaYElReciboMuestranElDiarioQuePaga)
{
    ASSERT_TRUE(cargar_variables_defecto(c()).ok());
    const auto ids = tres();

    // December, the payment month, takes each monthly salary: the grid's
    // "Salario Diario" is that over 30 ("Calcular salario integral" off).
    EntradaSueldosUtilidades g;
    g.desde = QDate(2026, 12, 1);
    g.hasta = QDate(2026, 12, 31);
    g.fecha_pago = QDate(2026, 12, 15);
    g.hoy = QDate(2026, 12, 15);
    Hoja h;
    const auto grilla = verReporte(c(), g, h);
    ASSERT_TRUE(grilla) << mensaje_de(grilla).toStdString();
    ASSERT_EQ(grilla->filas.size(), 3u);
    EntradaPrenominaUtil e;
    e.id_proceso = utilidades;
    e.proceso = QStringLiteral("UTILIDADES");
    e.fecha_pago = g.fecha_pago;
    e.sueldo_desde = g.desde;
    e.sueldo_hasta = g.hasta;
    const ResultadoPrenominaVac r = procesar_prenomina_util(c(), e, filas_prenomina_util(*grilla, h));
    ASSERT_TRUE(r.estado) << mensaje_de(r.estado).toStdString();

    // The grid's last column, as the window fills it after the run.
    const auto base = base_utilidades(c(), utilidades);
    ASSERT_TRUE(base);
    const auto pagados = diarios_pagados(c(), *base, utilidades, g.fecha_pago);
    ASSERT_TRUE(pagados) << mensaje_de(pagados).toStdString();
    escribir_diarios_pagados(h, *grilla, *pagados);
    EXPECT_EQ(h.titulo_columna(grilla->columna_pagado), "Diario Pagado");

    EntradaRecibosVac re;
    re.seleccion.modo_recibo = 0;
    re.seleccion.id_proceso = utilidades;
    re.seleccion.desde = g.fecha_pago;
    re.seleccion.hasta = g.fecha_pago;
    Hoja recibos;
    ASSERT_TRUE(recibos_utilidades(c(), recibos, re));
    // A worker's receipt row under `etiqueta`, after his name.
    auto fila_recibo = [&](const QString& trabajador, const QString& etiqueta) {
        int f = 1;
        while (f <= recibos.filas() && recibos.texto(3, f) != trabajador)
            ++f;
        while (f <= recibos.filas() && recibos.texto(1, f) != etiqueta)
            ++f;
        return f <= recibos.filas() ? f : 0;
    };

    // The formula pays the greater of the grid's daily salary and the
    // worker's with the aliquots (30 + years + 360) / 360: what the grid
    // shows as paid is what the receipt pays on, and 110 days of it the
    // total.
    struct Caso {
        const char* nombre;
        double diario;       // "Salario Diario", what the run hands over
        const char* pagado;  // "Diario Pagado", on screen and paper
        Decimal total;       // "TOTAL UTILIDADES"
    } casos[] = {
        {"Pedro", 10000.0, "11.027,78", 1213055.56_d},  // 7 years
        {"María", 6000.0, "6.566,67", 722333.33_d},     // 4 years
        {"José", 4333.33, "4.706,48", 517712.96_d},     // 1 year
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        const int id = ids.at(QString::fromUtf8(k.nombre));
        int fila = 0;
        while (fila < static_cast<int>(grilla->filas.size()) &&
               grilla->filas[static_cast<size_t>(fila)].id_trabajador != id)
            ++fila;
        ++fila;
        ASSERT_LE(fila, static_cast<int>(grilla->filas.size()));
        EXPECT_NEAR(h.numero(grilla->columna_pagado - 1, fila), k.diario, 0.005);
        const double pagado = h.numero(grilla->columna_pagado, fila);
        EXPECT_EQ(formatear_monto(pagados->at(id)), QString::fromUtf8(k.pagado));

        const QString trabajador = QStringLiteral("Sierra ") + QString::fromUtf8(k.nombre);
        const int diario = fila_recibo(trabajador, QStringLiteral("Diario Pagado:"));
        ASSERT_GT(diario, 0);
        EXPECT_EQ(recibos.numero(3, diario), pagado);
        EXPECT_EQ(recibos.texto(8, diario), "Según:");
        EXPECT_EQ(recibos.texto(9, diario), "la fórmula de TOTAL UTILIDADES (PUT_BONO1)");
        EXPECT_EQ(recibos.texto(3, fila_recibo(trabajador, QStringLiteral("Promedio Diario:"))),
                  QString::fromUtf8(k.pagado));

        EXPECT_EQ(monto(id, total_utilidades), k.total);
        EXPECT_EQ(redondear(pagados->at(id) * Decimal(110), 2), k.total);
    }

    // The window names the formula that pays and where its daily salary shows.
    const QString texto = texto_base_utilidades(*base, DisenoUtilidades::Meses, false);
    EXPECT_TRUE(texto.contains(QStringLiteral("Paga la fórmula de TOTAL UTILIDADES (PUT_BONO1), IF(TSDOINTV>")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("«Diario Pagado»"))) << texto.toStdString();
}

TEST_P(EmpresaSierra, LaConcesionOfreceElAbonoDeLaConfiguracion)
{
    ASSERT_TRUE(cargar_variables_defecto(c()).ok());
    const auto ids = tres();
    const auto lista = listar_conceptos_abono(c(), quincenal);
    ASSERT_TRUE(lista) << mensaje_de(lista).toStdString();
    ASSERT_EQ(lista->size(), 1u);
    EXPECT_EQ(lista->front().codigo, "PNE_TAP");
    EXPECT_EQ(lista->front().descripcion, "ABONO A PRESTAMO");

    // Pedro's loan, deducted by it in the second fortnight.
    const int id = ids.at(QStringLiteral("Pedro"));
    ASSERT_TRUE(ejecutar_sql(c(),
                             "insert into trab_personalizado (id_trabajador,nombre,apellido,cond_laboral,vendedor,"
                             "cobrador,instalador,vacacion,prestamo) values (?,'Pedro','Sierra','Activo',0,0,0,0,?)",
                             {id, c().dialecto().valor_verdadero})
                    .ok());
    ConcesionPrestamo k;
    k.seleccion = {id,
                   30000_d,
                   QStringLiteral("PRÉSTAMOS A TRABAJADORES"),
                   QString::number(prestamo_trabajadores),
                   4,
                   QDate(2026, 11, 10)};
    k.id_proceso_descuento = quincenal;
    k.codigo_abono = lista->front().codigo;
    k.cuotas = generar_cuotas(k.seleccion.monto, 2, QDate(2026, 11, 16), PeriodoDescuento::Quincenal);
    k.trabajador = QStringLiteral("Pedro Sierra");
    const auto concedido = procesar_prestamo(c(), contexto_de(sesion()), k);
    ASSERT_TRUE(concedido) << mensaje_de(concedido).toStdString();
    const ResultadoPrenomina r = correr_quincena(QDate(2026, 11, 16), QDate(2026, 11, 30));
    ASSERT_TRUE(r.completada()) << mensaje_de(r.estado).toStdString();
    EXPECT_EQ(monto(id, abono_prestamo), -15000_d);
    EXPECT_EQ(valor_unico(c(), "select id_prestamo from trab_pre_nomina where id_trabajador=? and id_concepto=?",
                          {id, abono_prestamo})
                  .toInt(),
              prestamo_trabajadores);
    EXPECT_EQ(monto(ids.at(QStringLiteral("María")), abono_prestamo), 0_d);
}

// Pedro's loan of 1.000.000,00 in 12 fortnightly instalments, deducted by
// the set-up's repayment concept: the plan is eleven of 83.333,33 and a
// last one of 83.333,37, and each fortnight deducts its instalment as
// stored, the first and the last.
TEST_P(EmpresaSierra, UnPrestamoDeUnMillonSeDescuentaEnCentimos)
{
    ASSERT_TRUE(cargar_variables_defecto(c()).ok());
    const int id = tres().at(QStringLiteral("Pedro"));
    ASSERT_TRUE(ejecutar_sql(c(),
                             "insert into trab_personalizado (id_trabajador,nombre,apellido,cond_laboral,vendedor,"
                             "cobrador,instalador,vacacion,prestamo) values (?,'Pedro','Sierra','Activo',0,0,0,0,?)",
                             {id, c().dialecto().valor_verdadero})
                    .ok());
    ConcesionPrestamo k;
    k.seleccion = {
        id, 1000000_d,          QStringLiteral("PRÉSTAMOS A TRABAJADORES"), QString::number(prestamo_trabajadores),
        4,  QDate(2026, 11, 10)};
    k.id_proceso_descuento = quincenal;
    k.codigo_abono = QStringLiteral("PNE_TAP");
    k.cuotas = generar_cuotas(k.seleccion.monto, 12, QDate(2026, 11, 16), PeriodoDescuento::Quincenal);
    k.trabajador = QStringLiteral("Pedro Sierra");
    const auto concedido = procesar_prestamo(c(), contexto_de(sesion()), k);
    ASSERT_TRUE(concedido) << mensaje_de(concedido).toStdString();
    EXPECT_EQ(valor_unico(c(),
                          "select count(*) from trab_dscto_prestamo where id_trabajador=? and monto>83333.325 "
                          "and monto<83333.335",
                          {id})
                  .toInt(),
              11);

    const struct {
        QDate desde;
        QDate hasta;
        Decimal cuota;
    } quincenas[] = {
        {QDate(2026, 11, 16), QDate(2026, 11, 30), -83333.33_d},
        {QDate(2027, 5, 1), QDate(2027, 5, 15), -83333.37_d},
    };
    for (const auto& q : quincenas) {
        SCOPED_TRACE(q.desde.toString().toStdString());
        ASSERT_TRUE(ejecutar_sql(c(), "delete from trab_pre_nomina").ok());
        const ResultadoPrenomina r = correr_quincena(q.desde, q.hasta);
        ASSERT_TRUE(r.completada()) << mensaje_de(r.estado).toStdString();
        EXPECT_EQ(monto(id, abono_prestamo), q.cuota);
    }
}

TEST_P(EmpresaSierra, LasVacacionesDicenQuePagaCadaCifra)
{
    ASSERT_TRUE(cargar_variables_defecto(c()).ok());
    const auto pagos = pagos_vacacion(c(), vacaciones);
    ASSERT_TRUE(pagos) << mensaje_de(pagos).toStdString();
    std::vector<QString> vistos;
    for (const PagoFiguraVacacion& p : *pagos)
        vistos.push_back(p.figura + QStringLiteral("|") + p.concepto + QStringLiteral("|") + p.formula +
                         (p.paga_cero ? QStringLiteral("|0") : QString()));
    EXPECT_EQ(vistos, (std::vector<QString>{
                          "Días Ley|VACACIONES (ART 191 LOTTT)|NV_DIASVAC*(TSUELDOMES/30)",
                          "Bono Vac.|BONO VACACIONAL (ART 192 LOTTT)|NV_DIABOND*(TSUELDOMES/30)",
                          "Días Adic Ley|DÍAS ADICIONALES VACACIONES|NV_DIAADID*(TSUELDOMES/30)",
                          "Bono Adic Ley|DÍAS ADICIONALES DE BONO VACACIONAL|TSUELDODIA*(sBonoVacaT)*0|0",
                      }));
    EXPECT_TRUE(texto_pagos_vacacion(*pagos, false, false)
                    .contains(QStringLiteral("TSUELDODIA*(sBonoVacaT)*0 (multiplica por 0: no los paga")));
}

}  // namespace prueba_empresa_sierra
