#pragma once
// Fixtures of the pre-payroll run's tests: concepts with formulas and
// flags, manual values, loan instalments, the lines a run wrote, and runs
// with variable families the test fills itself.
#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "apoyo_motor.h"
#include "bd/consulta.h"
#include "engine/prenomina.h"

// The run did not complete, and not at the caller's word.
inline bool fallida(const ResultadoPrenomina& r)
{
    return !r.completada() && !r.cancelada;
}

// Its failure's text (empty when it completed).
inline QString mensaje_fallo(const ResultadoPrenomina& r)
{
    return r.completada() ? QString() : r.estado.error().mensaje();
}

class PruebaPrenomina : public PruebaMotor {
protected:
    // Further marks of a concept, beside PruebaMotor's.
    static constexpr int manual = 512;
    static constexpr int base_islr = 1024;
    static constexpr int base_ivss = 2048;
    static constexpr int base_faov = 4096;

    // A concept of the process with its formula (NULL when null).
    void concepto_formula(int proceso, const QString& codigo, int id, int prioridad, const QString& formula,
                          int marcas = 0)
    {
        concepto_formula(c(), proceso, codigo, id, prioridad, formula, marcas);
    }
    void concepto_formula(Conexion& cx, int proceso, const QString& codigo, int id, int prioridad,
                          const QString& formula, int marcas = 0)
    {
        concepto(cx, proceso, codigo, id, marcas, prioridad);
        const int v = cx.dialecto().valor_verdadero;
        auto marca = [&](int m) {
            return (marcas & m) ? v : 0;
        };
        sql(cx,
            QStringLiteral("update trab_conceptos set formula=?,valor_manual=?,base_islr=?,base_ivss=?,base_faov=? "
                           "where id_concepto_nomina=?"),
            {formula.isNull() ? QVariant() : QVariant(formula), marca(manual), marca(base_islr), marca(base_ivss),
             marca(base_faov), id});
    }

    // The worker's manual value of a concept of the process.
    void valor_manual(int trabajador, int proceso, const QString& codigo, int id_concepto, const char* valor)
    {
        valor_manual(c(), trabajador, proceso, codigo, id_concepto, valor);
    }
    void valor_manual(Conexion& cx, int trabajador, int proceso, const QString& codigo, int id_concepto,
                      const char* valor)
    {
        sql(cx,
            QStringLiteral("insert into trab_valor_manual (id_trabajador,id_concepto,id_tipo_nomina,descripcion,valor,"
                           "id_concepto_nomina,v_ant) values (?,?,?,?,?,?,0)"),
            {trabajador, codigo, proceso, QStringLiteral("CONCEPTO ") + codigo,
             valor ? QVariant(*Decimal::de_sql(QString::fromLatin1(valor))) : QVariant(), id_concepto});
    }

    // A loan instalment of the worker.
    void cuota(int trabajador, const QString& codigo, int proceso, const QDate& fecha, const char* monto,
               int id_prestamo, bool procesada = false)
    {
        sql(QStringLiteral("insert into trab_dscto_prestamo (id_trabajador,id_concepto,fecha_dscto,id_proceso,monto,"
                           "procesado,id_prestamo) values (?,?,?,?,?,?,?)"),
            {trabajador, codigo, fecha, proceso, *Decimal::de_sql(QString::fromLatin1(monto)),
             procesada ? c().dialecto().valor_verdadero : 0, id_prestamo});
    }

    // The run of the process over the first half of March 2024.
    static ParametrosPrenomina corrida(int proceso, int tipo = 0)
    {
        ParametrosPrenomina p;
        p.desde = QDate(2024, 3, 1);
        p.hasta = QDate(2024, 3, 15);
        p.id_proceso = proceso;
        p.tipo_trabajador = tipo;
        return p;
    }

    using Familias = std::vector<std::shared_ptr<FamiliaVariables>>;

    static std::shared_ptr<FamiliaEnMemoria> familia(OrdenFamilia orden, const QStringList& nombres)
    {
        return std::make_shared<FamiliaEnMemoria>(orden, nombres);
    }

    static ResultadoPrenomina correr(const ParametrosPrenomina& p, const Familias& familias = {},
                                     ModoEvaluacion modo = ModoEvaluacion::Lotes, int por_bloque = 400)
    {
        OpcionesPrenomina o;
        o.familias = familias;
        o.modo = modo;
        o.trabajadores_por_bloque = por_bloque;
        return calcular_prenomina(conexion(), p, o);
    }

    // A run whose question on a worker's run that is there already is
    // answered `respuesta`, each question kept in `preguntas`.
    static ResultadoPrenomina correr_respondiendo(const ParametrosPrenomina& p, bool respuesta,
                                                  std::vector<QString>* preguntas = nullptr,
                                                  const Familias& familias = {})
    {
        OpcionesPrenomina o;
        o.familias = familias;
        o.confirmar_recalculo = [respuesta, preguntas](const QString& pregunta) {
            if (preguntas)
                preguntas->push_back(pregunta);
            return respuesta;
        };
        return calcular_prenomina(conexion(), p, o);
    }

    struct LineaLeida {
        int trabajador = 0;
        int concepto = 0;
        Decimal monto;
        Decimal cantidad;
        int id_nomina = 0;
        QVariant id_prestamo;
    };

    // The lines written (in the shared company unless another's connection
    // is given), in the order they went in.
    std::vector<LineaLeida> lineas() { return lineas(c()); }
    std::vector<LineaLeida> lineas(Conexion& cx)
    {
        Consulta q(cx, QStringLiteral("select id_trabajador,id_concepto,monto,cantidad,id_nomina,id_prestamo "
                                      "from trab_pre_nomina order by id_pre_nomina"));
        EXPECT_TRUE(q.ejecutar()) << q.error().toStdString();
        std::vector<LineaLeida> r;
        while (q.siguiente()) {
            LineaLeida l;
            l.trabajador = q.valor(0).toInt();
            l.concepto = q.valor(1).toInt();
            l.monto = q.decimal(2, 5).value_or(Decimal());
            l.cantidad = q.decimal(3, 5).value_or(Decimal());
            l.id_nomina = q.valor(4).toInt();
            l.id_prestamo = q.es_nulo(5) ? QVariant() : QVariant(q.valor(5).toInt());
            r.push_back(l);
        }
        return r;
    }

    // The worker's line of the concept; nullopt when there is none.
    std::optional<LineaLeida> linea(int trabajador, int concepto)
    {
        for (const LineaLeida& l : lineas()) {
            if (l.trabajador == trabajador && l.concepto == concepto)
                return l;
        }
        return std::nullopt;
    }

    // Every column of every line, as text, in the order they went in.
    QStringList lineas_completas()
    {
        Consulta q(c(), QStringLiteral("select id_proceso,id_nomina,id_trabajador,id_concepto,fecha_inicio,fecha_fin,"
                                       "monto,cantidad,periodo,anio,dpto,id_par,porc_islr,suc_id,id_prestamo,"
                                       "sdo_prom,bon_prom,dolar,id_obr from trab_pre_nomina order by id_pre_nomina"));
        EXPECT_TRUE(q.ejecutar()) << q.error().toStdString();
        QStringList r;
        const QList<int> decimales = {6, 7, 12, 15, 16, 17};
        while (q.siguiente()) {
            QStringList fila;
            for (int i = 0; i < 19; ++i) {
                if (q.es_nulo(i))
                    fila << QStringLiteral("NULL");
                else if (decimales.contains(i))
                    fila << q.decimal(i, 5).value_or(Decimal()).texto_sql(5);
                else if (i == 4 || i == 5)
                    fila << q.fecha(i).toString(Qt::ISODate);
                else
                    fila << q.texto(i);
            }
            r << fila.join(QLatin1Char('|'));
        }
        return r;
    }

    int cuenta_lineas() { return valor_unico(c(), QStringLiteral("select count(*) from trab_pre_nomina")).toInt(); }
};
