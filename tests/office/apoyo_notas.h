#pragma once
// A company of the program with three more users (Ana "ana", Luis "luis",
// Beto "beto") and two note motives, with helpers to read the rows back.
#include <gtest/gtest.h>

#include <QDate>
#include <QString>
#include <QVariant>
#include <tuple>
#include <utility>
#include <vector>

#include "bd/consulta.h"
#include "common/sesion.h"
#include "office/notas.h"
#include "support/base_prueba.h"

class PruebaNotas : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }

    void preparar() override
    {
        int n = 0;
        for (const auto& [nombre, login] :
             std::vector<std::pair<const char*, const char*>>{{"Ana", "ana"}, {"Luis", "luis"}, {"Beto", "beto"}})
            sql("insert into vendedores (tipo, codigo, nombre, id_login, activo) values ('V',?,?,?,1)",
                {QStringLiteral("NT%1").arg(++n), QString::fromUtf8(nombre), QString::fromUtf8(login)});
        sql("insert into notas (not_id, not_des) values (1,'Retardo'),(2,'Felicitación')");
        sesion().usuario_login = QStringLiteral("ana");
    }

    void sql(const char* texto, const QVariantList& valores = {})
    {
        Consulta q(c(), QString::fromUtf8(texto));
        ASSERT_TRUE(q.ejecutar(valores)) << q.error().toStdString() << "\n" << texto;
    }

    // (id, text, author, date) of every desktop note, by id.
    using Nota = std::tuple<int, QString, QString, QDate>;
    std::vector<Nota> notas()
    {
        Consulta q(c(), QStringLiteral("select cno_id, cno_des, cno_usu, cno_fec from cnotas order by cno_id"));
        EXPECT_TRUE(q.ejecutar()) << q.error().toStdString();
        std::vector<Nota> r;
        while (q.siguiente())
            r.emplace_back(static_cast<int>(q.entero(0)), q.texto(1), q.texto(2), q.fecha(3));
        return r;
    }

    // (note, login, nco_ver) of every sharing row, by note and login.
    using Compartida = std::tuple<int, QString, int>;
    std::vector<Compartida> compartidas()
    {
        Consulta q(c(), QStringLiteral("select nco_id, nco_usu, nco_ver from ncomp order by nco_id, nco_usu"));
        EXPECT_TRUE(q.ejecutar()) << q.error().toStdString();
        std::vector<Compartida> r;
        while (q.siguiente())
            r.emplace_back(static_cast<int>(q.entero(0)), q.texto(1), static_cast<int>(q.entero(2)));
        return r;
    }

    // A worker note as stored: date, observation, motive, contract columns
    // (null read as "NULL"), worker (0 when null).
    struct FilaNota {
        QDate fecha;
        QString observacion;
        int motivo = 0;
        QString tipo_doc;
        QString numero;
        int trabajador = 0;
        bool operator==(const FilaNota&) const = default;
    };
    FilaNota nota_trabajador(int id_mov)
    {
        Consulta q(c(), QStringLiteral("select fecha, observacion, id_nota, tipo_doc, numero, id_trab from ren_notas "
                                       "where id_mov=?"));
        EXPECT_TRUE(q.ejecutar({id_mov}) && q.siguiente()) << q.error().toStdString();
        const auto nulo = [&q](int i) {
            return q.es_nulo(i) ? QStringLiteral("NULL") : q.texto(i);
        };
        return {q.fecha(0), q.texto(1), static_cast<int>(q.entero(2)),
                nulo(3),    nulo(4),    q.es_nulo(5) ? 0 : static_cast<int>(q.entero(5))};
    }
};
