// Choosing a payee on the company the program makes: what a code box
// holds (a code of the kind or part of a name), whether the kind's search
// lists anybody (a new company has no payee of «Otros» nor supplier), and
// what the search says when it lists nobody.
#include <gtest/gtest.h>

#include "apoyo_tesoreria.h"
#include "masters/consultas_masters.h"
#include "treasury/consultas_treasury.h"
#include "treasury/eleccion_pagado.h"
#include "treasury/movimientos.h"

class EleccionPagado : public PruebaTesoreria {
protected:
    bool necesita_base_propia() const override { return false; }
    void preparar() override
    {
        PruebaTesoreria::preparar();
        registrar_consultas_treasury();
        registrar_consultas_masters();
    }
};
TAZVEL_AMBOS_TIPOS(EleccionPagado);

TEST_P(EleccionPagado, CodigoONombreEnLaCaja)
{
    pagado(beneficiario_proveedor, "P-001", "PROVEEDOR");
    const struct {
        int tipo;
        const char* texto;
        EscritoPagado esperado;
    } casos[] = {
        {beneficiario_otros, "  ", EscritoPagado::Vacio},
        {beneficiario_otros, "7", EscritoPagado::Codigo},
        // A number in its form names a code even when nobody has it: the
        // payment's check refuses it, naming the box.
        {beneficiario_otros, "99", EscritoPagado::Codigo},
        {beneficiario_otros, "0", EscritoPagado::Nombre},
        {beneficiario_otros, "BANAVIH", EscritoPagado::Nombre},
        {beneficiario_trabajador, " 15 ", EscritoPagado::Codigo},
        {beneficiario_trabajador, "Torres Ana", EscritoPagado::Nombre},
        {beneficiario_cliente, "J 30123", EscritoPagado::Codigo},
        {beneficiario_cliente, "V-4711", EscritoPagado::Codigo},
        {beneficiario_cliente, "ACME", EscritoPagado::Nombre},
        // A supplier's code is any text: the one of a supplier there is.
        {beneficiario_proveedor, "P-001", EscritoPagado::Codigo},
        {beneficiario_proveedor, "PROVEE", EscritoPagado::Nombre},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(std::to_string(k.tipo) + " " + k.texto);
        EXPECT_EQ(leido(leer_escrito_pagado(c(), k.tipo, QString::fromUtf8(k.texto))), k.esperado);
    }
    // The search starts from part of a name, and from nothing for a code.
    EXPECT_EQ(filtro_busqueda_pagado(EscritoPagado::Nombre, " Torres Ana "), "Torres Ana");
    EXPECT_EQ(filtro_busqueda_pagado(EscritoPagado::Codigo, "15"), "");
}

TEST_P(EleccionPagado, UnaEmpresaNuevaNoTieneOtrosNiProveedores)
{
    for (const int tipo : {beneficiario_proveedor, beneficiario_otros})
        EXPECT_FALSE(leido(hay_pagados(c(), tipo, QString(), false))) << tipo;
    EXPECT_EQ(pregunta_sin_pagados(beneficiario_otros, QString()),
              "No hay beneficiarios de «Otros» registrados.\n"
              "¿Desea registrar uno en el editor de beneficiarios (F5)?");
    EXPECT_EQ(pregunta_sin_pagados(beneficiario_proveedor, " PROVEE "),
              "No hay proveedores que coincidan con «PROVEE».\n"
              "¿Desea registrar un beneficiario de «Otros» en el editor de beneficiarios (F5)?");

    pagado(beneficiario_otros, "4", "BANAVIH");
    pagado(beneficiario_proveedor, "P-001", "PROVEEDOR UNO");
    const struct {
        int tipo;
        const char* texto;
        bool hay;
    } casos[] = {
        {beneficiario_otros, "", true},          {beneficiario_otros, "banavih", true},
        {beneficiario_otros, "zzz", false},      {beneficiario_proveedor, "uno", true},
        {beneficiario_proveedor, "P-001", true}, {beneficiario_cliente, "", false},
    };
    for (const auto& k : casos)
        EXPECT_EQ(leido(hay_pagados(c(), k.tipo, QString::fromUtf8(k.texto), false)), k.hay)
            << k.tipo << " " << k.texto;
}
