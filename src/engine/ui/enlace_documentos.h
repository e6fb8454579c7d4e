#pragma once
// The merge of custom documents for a room that does not see the office
// room (the trust window): the office room's window registration installs
// the maker, with the documents list that the caller's command opens first;
// until then there is no maker and that command stays disabled.
//
//     auto combinacion = crear_combinacion_documentos(hasta, this);
//     const auto impresos = documentos_fideicomiso(ruta, ids, hasta, *combinacion);
#include <QDate>
#include <functional>
#include <memory>

#include "engine/combinacion_documentos.h"

class QWidget;

// A merge run: the workers valued for the period ending `hasta`, the
// printer dialog shown over `padre`.
using FabricaCombinacionDocumentos =
    std::function<std::unique_ptr<CombinacionDocumentos>(const QDate& hasta, QWidget* padre)>;

// Installs the maker (an empty one withdraws it).
void instalar_combinacion_documentos(FabricaCombinacionDocumentos fabrica);
// A new run; nullptr when no maker is installed.
std::unique_ptr<CombinacionDocumentos> crear_combinacion_documentos(const QDate& hasta, QWidget* padre);
