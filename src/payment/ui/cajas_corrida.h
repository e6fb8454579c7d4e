#pragma once
// The run's controls of the payment windows: the process, the worker type,
// the process's period and its two dates, as both windows lay and tie them.
#include <QString>
#include <functional>

#include "payroll/total_pagado.h"

class ControlLista;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QWidget;

struct CajasCorrida {
    QComboBox* cmbProceso;
    QComboBox* cmbNomina;
    QComboBox* cmbProCan;
    QDateEdit* DTPDesde;
    QDateEdit* DTPHasta;
};

// What fills the periods of a process.
using LlenarPeriodos = std::function<void(int id_proceso, ControlLista& periodos)>;

// Makes the controls, named as the windows' code names them, lays them on
// the first two rows of `rejilla` ("Proceso:", "Nómina:", "Calendario:" and
// the dates) and ties them: choosing a process refills the periods by
// `periodos`, choosing a period puts its dates in the date boxes.
CajasCorrida crear_cajas_corrida(QWidget* ventana, QGridLayout* rejilla, LlenarPeriodos periodos);
// Fills the processes and the worker types, "(Todos)" first and chosen.
void llenar_cajas_corrida(const CajasCorrida& cajas);
// The run the controls show ("(Todos)": 0).
CorridaPago corrida_elegida(const CajasCorrida& cajas);
