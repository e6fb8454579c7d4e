#pragma once
// A company of the program with three users (ana, beto, carla) and helpers
// to lay agenda entries and occurrences and read them back.
#include <gtest/gtest.h>

#include <QDate>
#include <QString>
#include <QVariant>
#include <tuple>
#include <vector>

#include "bd/consulta.h"
#include "common/contexto.h"
#include "common/sesion.h"
#include "office/agenda.h"
#include "support/base_prueba.h"

class PruebaAgenda : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }

    void preparar() override
    {
        int n = 0;
        for (const char* u : {"ana", "beto", "carla"})
            sql("insert into vendedores (tipo, codigo, nombre, id_login, activo) values ('V',?,?,?,1)",
                {QStringLiteral("AG%1").arg(++n), QString::fromUtf8(u), QStringLiteral("login_") + u});
        sesion().usuario_actual = QStringLiteral("ana");
    }
    // The logged-in user as the windows hand him to the core.
    Contexto ctx() const { return contexto_de(sesion()); }

    void sql(const char* texto, const QVariantList& valores = {})
    {
        Consulta q(c(), QString::fromUtf8(texto));
        ASSERT_TRUE(q.ejecutar(valores)) << q.error().toStdString() << "\n" << texto;
    }

    // An entry owned by ana; answers its id.
    int entrada(int repeticion, const QDate& inicio, const QDate& recordatorio = {}, const QDate& caduca = {},
                int tipo = 1, const QString& nota = QStringLiteral("Revisar nómina"))
    {
        EntradaAgenda e;
        e.tipo = tipo;
        e.tema = QStringLiteral("Nómina quincenal");
        e.inicio = inicio;
        e.nota = nota;
        e.recordatorio = recordatorio;
        e.repeticion = repeticion;
        e.caduca = caduca;
        const auto r = guardar_agenda(c(), e, QStringLiteral("ana"));
        EXPECT_TRUE(r) << r.error().mensaje().toStdString();
        return r.valor_o(0);
    }

    void ocurrencia(int id, const char* usuario, const QDate& fecha, const QDate& recordatorio = {})
    {
        sql("insert into age_usuario (au_id, au_us, au_fi, au_ff, au_nota) values (?,?,?,?,'')",
            {id, QString::fromUtf8(usuario), fecha,
             recordatorio.isValid() ? QVariant(recordatorio) : QVariant(QMetaType(QMetaType::QDate))});
    }

    // (user, date, reminder, done, observation, closer, stamped) of every
    // occurrence of the entry, by date and user.
    using Fila = std::tuple<QString, QDate, QDate, QDate, QString, QString, QDate>;
    std::vector<Fila> ocurrencias(int id)
    {
        Consulta q(c(), QStringLiteral("select au_us, au_fi, au_ff, au_fp, au_nota, au_pu, au_fs from age_usuario "
                                       "where au_id=? order by au_fi, au_us"));
        EXPECT_TRUE(q.ejecutar({id})) << q.error().toStdString();
        std::vector<Fila> r;
        while (q.siguiente())
            r.emplace_back(q.texto(0), q.fecha(1), q.fecha(2), q.fecha(3), q.texto(4), q.texto(5), q.fecha(6));
        return r;
    }
    // Pending row.
    static Fila pendiente(const char* u, const QDate& fecha, const QDate& recordatorio = {})
    {
        return {QString::fromUtf8(u), fecha, recordatorio, QDate(), QString(), QString(), QDate()};
    }
};
