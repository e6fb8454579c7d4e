#pragma once
// What the receipt windows share: the run their opener hands them, the
// company heading of the receipts and their print through the preview
// without the user's footer.
#include <QDate>
#include <functional>

#include "payroll/recibos_nomina.h"

class Hoja;
class QWidget;

// The run whose receipts a window opens, handed through abrir_ventana to the
// payroll receipts ("FrmNominaC", "FrmNominaMC") and to the vacation and
// profit-sharing receipts ("FrmRecVac"). Empty: the values below.
struct EntregaRecibos {
    // Payroll receipts: 2 the one worker typed, else the run's workers
    // (limited to id_trabajador when not 0). Vacation receipts: 1
    // vacations, else profit sharing.
    int modo = 0;
    bool procesada = false;  // trab_nomina, else trab_pre_nomina
    int id_proceso = 0;
    int id_nomina = 0;  // worker type; 0 every type
    QDate desde;
    QDate hasta;
    int id_trabajador = 0;
    int id_dpto = 0;
    int id_sucursal = 0;
    int filtro_web = 0;  // 0 all workers, 1 only those with an e-mail address, 2 only those without
};

// The payroll receipts' selection of the hand-over.
SeleccionRecibos seleccion_recibos_entregada(const EntregaRecibos& e);

// The receipts' format with the company's tax id, name and address.
FormatoRecibos formato_empresa_recibos();

// Clears pie_con_usuario, shows the preview of the sheet (`vista`: the
// page set-up and the preview), then puts the switch back as it was.
void imprimir_sin_usuario(Hoja& h, QWidget* ventana, const std::function<void(Hoja&, QWidget*)>& vista);
