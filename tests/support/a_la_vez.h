#pragma once
// Two clerks at once, for the races of the server's tests: each on his own
// connection to the test's database, both starting together; whether he
// committed, and else why not.
#include <QString>
#include <latch>
#include <thread>
#include <utility>

#include "bd/conexion.h"

struct DesenlaceClerk {
    bool hecho = false;
    QString fallo;
};

// Runs `primero` and `segundo` (each taking the Conexion& of its clerk and
// answering a Resultado) on two threads started together, and waits for
// both.
template <class Primero, class Segundo>
std::pair<DesenlaceClerk, DesenlaceClerk> dos_a_la_vez(const ParametrosConexion& parametros, Primero primero,
                                                       Segundo segundo)
{
    std::latch juntos(2);
    const auto clerk = [&juntos, &parametros](DesenlaceClerk& k, auto hacer) {
        return std::thread([&k, &juntos, hacer, &parametros] {
            Conexion cx;
            const bool abierta = cx.abrir(parametros);
            juntos.arrive_and_wait();
            if (!abierta) {
                k.fallo = cx.fallo().mensaje();
                return;
            }
            const auto r = hacer(cx);
            k.hecho = r.ok();
            if (!r)
                k.fallo = r.error().mensaje();
        });
    };
    std::pair<DesenlaceClerk, DesenlaceClerk> r;
    std::thread uno = clerk(r.first, primero);
    std::thread dos = clerk(r.second, segundo);
    uno.join();
    dos.join();
    return r;
}
