#pragma once
// The texts every save of typed or imported text is tried with, and what
// each kind answers: too long and broken text (a lone surrogate) are
// refused alike on both kinds, a character the server's latin1 column has
// not (Chinese, an emoji, a right-to-left mark) is refused there and kept
// on the desktop file (which holds any text); whatever passes reads back
// exactly as written, and a refusal writes nothing.
//
//     probar_textos(es_servidor(), "Tema", 255,
//                   [&](const QString& t) { return guardar(t); },      // Resultado<...>
//                   [&] { return leer(); }, [&] { return filas(); });
#include <gtest/gtest.h>

#include <QString>
#include <functional>
#include <vector>

#include "bd/resultado.h"

struct TextoDePrueba {
    QString texto;
    QString escritorio;  // the refusal on each kind; empty: stored
    QString servidor;
};

// For a column of `ancho` characters (0: one without a width) shown as
// `campo`.
inline std::vector<TextoDePrueba> textos_de_prueba(const QString& campo, int ancho)
{
    const QString largo = QStringLiteral("El campo %1 admite %2 caracteres").arg(campo).arg(ancho);
    const QString roto = QStringLiteral("El campo %1 tiene caracteres no válidos").arg(campo);
    const QString chino =
        QStringLiteral("El campo %1 tiene el carácter «中», que la base de datos no puede guardar").arg(campo);
    // A right-to-left mark: no character of latin1, invisible in the
    // message that names it.
    const QString marca = QString(QChar(0x200F));
    const QString derecha_izquierda =
        QStringLiteral("El campo %1 tiene el carácter «%2», que la base de datos no puede guardar").arg(campo, marca);
    std::vector<TextoDePrueba> r{
        {QStringLiteral("中文 😀 ž"), QString(), chino},
        {QStringLiteral("x") + QChar(0xD800) + QStringLiteral("y"), roto, roto},
        {QStringLiteral("D'Angelo; -- ñ € "), QString(), QString()},
        {QStringLiteral("Ana") + marca + QStringLiteral(" Pérez"), QString(), derecha_izquierda},
    };
    if (ancho > 0) {
        // The column's whole width, of characters the server keeps.
        r.push_back({QStringLiteral("Ñ").repeated(ancho), QString(), QString()});
        r.push_back({QStringLiteral("Ñ").repeated(ancho + 1), largo, largo});
        if (ancho < 301)
            r.push_back({QString(301, QLatin1Char('a')), largo, largo});
    }
    return r;
}

// Tries each text through `guardar`: a refusal is the kind's, a rule's, and
// leaves `filas()` as it was; a text that passes reads back (`leer`) as
// written.
template <class Guardar>
void probar_textos(bool servidor, const QString& campo, int ancho, Guardar guardar,
                   const std::function<QString()>& leer, const std::function<qint64()>& filas)
{
    for (const TextoDePrueba& k : textos_de_prueba(campo, ancho)) {
        SCOPED_TRACE(campo.toStdString() + ": " + k.texto.left(20).toStdString());
        const QString& esperado = servidor ? k.servidor : k.escritorio;
        const qint64 antes = filas();
        const auto r = guardar(k.texto);
        if (!esperado.isEmpty()) {
            ASSERT_FALSE(r.ok());
            EXPECT_EQ(r.error().mensaje(), esperado);
            EXPECT_TRUE(r.error().es_regla());
            EXPECT_EQ(filas(), antes);
            continue;
        }
        ASSERT_TRUE(r.ok()) << r.error().mensaje().toStdString();
        EXPECT_EQ(leer(), k.texto);
    }
}
